// Stand-ins for the 2D drawing and surface blits that the scene calls, until
// the display's own are built. The back-buffer operations write straight
// through DrawBuffer; the surface blits do nothing.
#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <cstring>

#include "engine/krgdx.h"

void ClearScreen(uint8_t colour) { FillRect(0, 0, ScreenWidth, ScreenHeight, colour); }

void ClearScreenSky() {
  FillRect(0, 0, ScreenWidth, ScreenHeight / 8, 146);
  FillRect(0, ScreenHeight / 8, ScreenWidth, ScreenHeight - ScreenHeight / 8, 0);
}

void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour) {
  if (DrawBuffer == nullptr) return;
  const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int32_t x1 = std::min(x + width, ScreenWidth), y1 = std::min(y + height, ScreenHeight);
  for (int32_t row = y0; row < y1; ++row)
    if (x1 > x0) std::memset(DrawBuffer + static_cast<ptrdiff_t>(row) * DrawPitch + x0, colour, x1 - x0);
}

void BlitImageRect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

void StretchBlitImage(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                      int32_t, int32_t) {}

namespace {
void Plot(int32_t x, int32_t y, uint8_t colour) {
  if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight)
    DrawBuffer[static_cast<ptrdiff_t>(y) * DrawPitch + x] = colour;
}
}  // namespace

void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour) {
  if (DrawBuffer == nullptr) return;
  // A plain line walk kept to the screen; the far end is not drawn.
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const int64_t steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0 || steps > 8192) return;
  for (int64_t k = 0; k < steps; ++k)
    Plot(static_cast<int32_t>(x0 + dx * k / steps), static_cast<int32_t>(y0 + dy * k / steps), colour);
}
