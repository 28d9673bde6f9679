// What the 8-bit display build gives its own types (included by krgdx.h):
// screen points in whole pixels, image slots that are off-screen surfaces or
// memory bitmaps, the larger arena (it holds the shade table and spans), and
// the forms of DrawLine, DrawTextOnSurface and ProjectPoint that go with them.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int32_t ArenaSize = 1441792;

struct TScreenPoint {
  int32_t sx, sy;
};

struct TImageBank {
  int32_t count;         // slots in use; the next load takes slot count
  int32_t surfaceLoads;  // slots created as surfaces
  uint8_t* memory[ImageSlots];     // memory bitmaps in the arena, rows bottom-up
  TSurface* surfaces[ImageSlots];  // surface slots
  TImageSize sizes[ImageSlots];
  char names[ImageSlots][ImageNameLength + 1];  // the file a surface slot was loaded from
};

// Direct writes into the locked back buffer.
void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour);
// Text onto any surface, two rows below y; the width.
int32_t DrawTextOnSurface(TSurface* surface, int32_t x, int32_t y, std::string_view text,
                          uint8_t style);
TScreenPoint ProjectPoint(const TPoint3D& v);
