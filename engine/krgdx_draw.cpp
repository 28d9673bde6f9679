// 2D drawing both builds share: the panel origin and the "At" forms drawn
// from it, and the fills of memory bitmaps for the kit textures (rows stored
// bottom-up).
#include <algorithm>
#include <cstring>

#include "engine/krgdx.h"

TPanelOrigin PanelOrigin = {0, 0};
int32_t PanelHeight = 0;

void FillRectAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour) {
  FillRect(x + PanelOrigin.x, y + PanelOrigin.y, width, height, colour);
}

void FillImageRect(int32_t slot, int32_t x, int32_t y, int32_t width, int32_t height,
                   uint8_t colour) {
  if (slot < 0 || slot >= ImageBank.count || slot >= ImageSlots) return;
  uint8_t* page = ImageBank.memory[slot];
  const TImageSize size = ImageBank.sizes[slot];
  if (page == nullptr) return;
  // Picture rows y .. y + height - 1 from the top, cut to the bitmap.
  const int32_t left = std::max(x, 0), right = std::min(x + width, size.width);
  const int32_t top = std::max(y, 0), bottom = std::min(y + height, size.height);
  if (left >= right) return;
  for (int32_t row = top; row < bottom; ++row)
    std::memset(page + static_cast<std::ptrdiff_t>(size.height - 1 - row) * size.width + left,
                colour, static_cast<size_t>(right - left));
}

void DrawRaisedBoxAt(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour) {
  DrawRaisedRect(x + PanelOrigin.x, y + PanelOrigin.y, width, height, colour);
}
