// What the 3D board build gives its own types (included by krgdx.h): screen
// points of two singles snapped to 1/16 pixel, image slots that are 16-bit
// pictures written into the frame buffer or 256 x 256 pages downloaded as
// textures, the smaller arena (no shade table), and the forms of DrawLine,
// DrawTextOnSurface and ProjectPoint that go with them.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int32_t ArenaSize = 1310720;

struct TScreenPoint {
  float sx, sy;
};

struct TImageBank {
  int32_t count;         // slots in use; the next load takes slot count
  int32_t surfaceLoads;  // slots made by CreateImageSurface and LoadImageSurface
  uint8_t* memory[ImageSlots];   // 256 x 256 pages in the arena, rows bottom-up
  uint16_t* images[ImageSlots];  // X1R5G5B5 pictures, rows top-down
  TImageSize sizes[ImageSlots];
  char names[ImageSlots][ImageNameLength + 1];
  // Where DownloadTextures put each page in texture memory (0 is a valid
  // address: whether a slot is a texture is told by its page alone).
  uint32_t textureAddress[ImageSlots];
};

// A line of one pixel between two points, in a palette colour.
void DrawLine(const TScreenPoint& p0, const TScreenPoint& p1, uint8_t colour);
// Text into page 6 with the glyphs of page 7; the width. The caller sends
// the pages to the board afterwards.
int32_t DrawTextOnSurface(int32_t x, int32_t y, std::string_view text, uint8_t style);
TScreenPoint ProjectPoint(const TPoint3D& v);
