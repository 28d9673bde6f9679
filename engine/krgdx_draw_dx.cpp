// The 8-bit display's 2D drawing on the back buffer: colour fills, frames
// and raised boxes, tiled panels, image blits, lines and runs written into
// the locked buffer, and the shading of the kit textures.
//
// Fills and blits go through the display, which refuses a rectangle that
// leaves its surface whole: the callers' clipping (or the lack of it) decides
// what shows at the screen's edges.
#include <algorithm>
#include <cstring>
#include <cstdlib>

#include "engine/krgdx.h"
#include "engine/krx.h"

namespace {

TSurface* SlotSurface(int32_t slot) {
  if (slot < 0 || slot >= ImageBank.count || slot >= ImageSlots) return nullptr;
  return ImageBank.surfaces[slot];
}

// A colour fill of (x, y, width, height) on the back buffer.
void Fill(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour) {
  FillSurface(BackBuffer, {x, y, x + width, y + height}, colour);
}

// The one-pixel frame of DrawRectOutline, in any colour.
void Outline(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour) {
  Fill(x, y, width - 1, 1, colour);
  Fill(x + width - 1, y, 1, height, colour);
  Fill(x, y + height - 1, width - 1, 1, colour);
  Fill(x, y, 1, height, colour);
}

bool OnScreen(int32_t x, int32_t y) {
  return x >= 0 && y >= 0 && x < ScreenWidth && y < ScreenHeight;
}

void Plot(int32_t x, int32_t y, uint8_t colour) {
  if (DrawBuffer != nullptr && OnScreen(x, y))
    DrawBuffer[static_cast<std::ptrdiff_t>(y) * DrawPitch + x] = colour;
}

// Moves end a of a line along it to the given value of its first
// coordinate (x for a vertical edge, y for a horizontal one), b fixed.
void MoveEnd(int32_t& aAlong, int32_t& aAcross, int32_t bAlong, int32_t bAcross, int32_t target) {
  const int64_t delta = static_cast<int64_t>(target - bAlong) * (aAcross - bAcross) / (aAlong - bAlong);
  aAcross = static_cast<int32_t>(bAcross + delta);
  aAlong = target;
}

}  // namespace

// ---- Fills

void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour) {
  if (x + width > ScreenWidth) width = ScreenWidth - x;
  Fill(x, y, width, height, static_cast<uint8_t>(colour));
}

void FillSurfaceRect(TSurface* surface, int32_t x, int32_t y, int32_t width, int32_t height,
                     uint8_t colour) {
  FillSurface(surface, {x, y, x + width, y + height}, colour);
}

void ClearScreen(uint8_t colour) { FillSurface(BackBuffer, BackBufferRect, colour); }

void ClearScreenSky() {
  const int32_t sky = ScreenHeight / 8;
  Fill(0, 0, ScreenWidth, sky, 146);
  Fill(0, sky, ScreenWidth, ScreenHeight - sky, 0);
}

// ---- Memory bitmaps (rows stored bottom-up)

void ShadeImageColumns(int32_t slot) {
  if (slot < 0 || slot >= ImageBank.count || slot >= ImageSlots) return;
  uint8_t* page = ImageBank.memory[slot];
  const TImageSize size = ImageBank.sizes[slot];
  if (page == nullptr || ShadeTable == nullptr) return;
  // The 64 picture rows from the first kit block's top (160) down, which
  // hold both sides' kit blocks; columns 0 to 20 from level 78 to 178.
  constexpr int32_t FirstRow = 160, Rows = 64, Columns = 21;
  for (int32_t row = FirstRow; row < FirstRow + Rows && row < size.height; ++row) {
    uint8_t* line = page + static_cast<std::ptrdiff_t>(size.height - 1 - row) * size.width;
    for (int32_t column = 0; column < Columns && column < size.width; ++column)
      line[column] = ShadeTable[(78 + 5 * column) * 256 + line[column]];
  }
}

// ---- Image blits to the back buffer

void BlitImagePart(int32_t slot, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY,
                   int32_t width, int32_t height) {
  BlitSurface(BackBuffer, x, y, SlotSurface(slot),
              {sourceX, sourceY, sourceX + width, sourceY + height}, true);
}

void BlitImagePartClipped(int32_t slot, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY,
                          int32_t width, int32_t height) {
  if (x > ScreenWidth || y > ScreenHeight) return;
  if (x + width > ScreenWidth) width = ScreenWidth - x;
  if (y + height > ScreenHeight) height = ScreenHeight - y;
  BlitImagePart(slot, x, y, sourceX, sourceY, width, height);
}

void BlitImageRect(int32_t slot, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY,
                   int32_t width, int32_t height) {
  if (x > ScreenWidth || y > ScreenHeight) return;
  if (x + width > ScreenWidth) width = ScreenWidth - x;
  if (y + height > ScreenHeight) height = ScreenHeight - y;
  BlitSurface(BackBuffer, x, y, SlotSurface(slot),
              {sourceX, sourceY, sourceX + width, sourceY + height}, false);
}

// ---- Panels and frames

void FillTiled(int32_t x, int32_t y, int32_t width, int32_t height, int32_t slot) {
  int32_t u = 236, v = 172;
  if (slot != 2) {
    // The offset drifts along a closed curve as the frames count.
    const uint32_t frame = static_cast<uint32_t>(FrameCounter);
    u = (SineTable[(frame & 1023) * 2] + 16384) >> 7;
    v = (CosineTable[(3 * frame) & 2047] + 16384) >> 7;
  }
  int32_t sourceY = v;
  for (int32_t top = y, rowsLeft = height; rowsLeft > 0;) {
    const int32_t bandHeight = std::min(256 - sourceY, rowsLeft);
    int32_t sourceX = u;
    for (int32_t left = x, columnsLeft = width; columnsLeft > 0;) {
      const int32_t pieceWidth = std::min(256 - sourceX, columnsLeft);
      BlitImageRect(slot, left, top, sourceX, sourceY, pieceWidth, bandHeight);
      left += pieceWidth;
      columnsLeft -= pieceWidth;
      sourceX = 0;
    }
    top += bandHeight;
    rowsLeft -= bandHeight;
    sourceY = 0;
  }
}

void DrawPanel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t slot) {
  FillTiled(x, y, width, height, slot);
  FillRect(x + 1, y + 1, width, 1, 0);
  FillRect(x + 1, y + 1, 1, height, 0);
  FillRect(x + width, y + 1, 1, height, 0);
  FillRect(x + 1, y + height, width, 1, 0);
  FillRect(x, y, width, 1, 255);
  FillRect(x, y, 1, height, 255);
  FillRect(x + width - 1, y, 1, height, 255);
  FillRect(x, y + height - 1, width, 1, 255);
}

void DrawWindowFrame() {
  const int32_t x = PanelOrigin.x, y = PanelOrigin.y;
  const int32_t width = ScreenWidth - x, height = PanelHeight;
  FillTiled(x, y, width, height, 6);
  FillRect(x + 1, y + 1, width, 1, 0);
  FillRect(x + 1, y + 1, 1, height, 0);
  FillRect(x + 1, y + height, width, 1, 0);
  FillRect(x, y, width, 1, 255);
  FillRect(x, y, 1, height, 255);
  FillRect(x, y + height - 1, width, 1, 255);
}

void DrawRectOutline(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t) {
  Outline(x, y, width, height, 255);
}

void DrawRaisedRect(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t) {
  if (x + width > ScreenWidth) width = ScreenWidth - x + 1;
  Outline(x + 1, y + 1, width, height, 0);
  Outline(x, y, width, height, 255);
}

// ---- Lines and runs in the locked back buffer

void VLine(int32_t x, int32_t y, int32_t count, uint8_t colour) {
  if (DrawBuffer == nullptr || x < 0 || x >= ScreenWidth || y >= ScreenHeight) return;
  if (y < 0) {
    count += y;
    y = 0;
  }
  count = std::min(count, ScreenHeight - y);
  uint8_t* pixel = DrawBuffer + static_cast<std::ptrdiff_t>(y) * DrawPitch + x;
  for (int32_t i = 0; i < count; ++i, pixel += DrawPitch) *pixel = colour;
}

void HLine(int32_t x, int32_t y, int32_t count, uint32_t fillWord) {
  if (DrawBuffer == nullptr || y < 0 || y >= ScreenHeight || x >= ScreenWidth) return;
  if (x < 0) {
    count += x;
    x = 0;
  }
  count = std::min(count, ScreenWidth - x);
  if (count <= 0) return;
  uint8_t* pixel = DrawBuffer + static_cast<std::ptrdiff_t>(y) * DrawPitch + x;
  const uint8_t bytes[4] = {static_cast<uint8_t>(fillWord), static_cast<uint8_t>(fillWord >> 8),
                            static_cast<uint8_t>(fillWord >> 16), static_cast<uint8_t>(fillWord >> 24)};
  for (int32_t word = 0; word < count / 4; ++word, pixel += 4) std::memcpy(pixel, bytes, 4);
  for (int32_t i = 0; i < (count & 3); ++i) pixel[i] = bytes[0];
}

void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour) {
  if (x0 == x1) {
    VLine(x0, std::min(y0, y1), std::abs(y1 - y0), colour);
    return;
  }
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  if (y0 == y1) {
    HLine(x0, y0, x1 - x0, colour * 0x01010101u);
    return;
  }
  // Clip to the screen, moving each end that lies outside along the line.
  const int32_t right = ScreenWidth - 1, bottom = ScreenHeight - 1;
  if (x1 < 0 || x0 > right) return;
  if (x0 < 0) MoveEnd(x0, y0, x1, y1, 0);
  if (x1 > right) MoveEnd(x1, y1, x0, y0, right);
  if ((y0 < 0 && y1 < 0) || (y0 > bottom && y1 > bottom)) return;
  if (y0 < 0) MoveEnd(y0, x0, y1, x1, 0);
  if (y1 < 0) MoveEnd(y1, x1, y0, x0, 0);
  if (y0 > bottom) MoveEnd(y0, x0, y1, x1, bottom);
  if (y1 > bottom) MoveEnd(y1, x1, y0, x0, bottom);
  if (x0 < 0 || x0 > right || x1 < 0 || x1 > right) return;

  const int32_t dx = x1 - x0, dy = std::abs(y1 - y0), step = y1 > y0 ? 1 : -1;
  int32_t e = 0, x = x0, y = y0;
  if (dx < dy) {
    for (int32_t i = 0; i < dy; ++i) {
      if (e > 0) {
        ++x;
        e += dx - dy;
      } else {
        e += dx;
      }
      Plot(x, y, colour);
      y += step;
    }
  } else {
    for (int32_t i = 0; i <= dx; ++i) {
      if (e > 0) {
        y += step;
        e -= dx - dy;
      } else {
        e += dy;
      }
      Plot(x, y, colour);
      ++x;
    }
  }
}
