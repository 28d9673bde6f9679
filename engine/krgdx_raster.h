// Shared internals of the flat and textured fillers (not part of the unit's
// interface).
#pragma once

#include <cstdint>

#include "engine/krgdx.h"

namespace raster {

// IntToFixed for positions that may lie far off the screen.
inline int64_t WideFixed(int32_t a) { return static_cast<int64_t>(a) * 65536; }
inline int32_t WidePixel(int64_t a) { return static_cast<int32_t>((a + 0xEFFF) >> 16); }

// Writes count bytes of the fill word's pattern (its low byte for the tail).
void FillRowBytes(uint8_t* row, int32_t count, uint32_t fill);
// The pixels a row from left to right (16.16) covers, cut to the screen;
// false when none remain.
bool SpanOnScreen(int64_t left, int64_t right, int32_t& start, int32_t& count);
// The trapezoid filler on 64-bit edges; rows are always kept to the screen.
void FillTrapezoidWide(int64_t& leftX, int64_t& rightX, int32_t& y, int64_t leftSlope,
                       int64_t rightSlope, int32_t height, uint32_t fill);
// Sorts n points by y (a stable insertion sort).
void SortedByY(const TScreenPoint* const* in, int n, const TScreenPoint** out);
// False when the polygon is rejected; otherwise whether it is clipped.
bool DecideClip(const TScreenPoint* const* sorted, int n, bool& clip);

// The left and right boundary of a quadrilateral whose points are sorted by
// y: chains of vertices from the first point to the last.
struct Chain {
  int count;
  const TScreenPoint* vertex[4];
};
struct QuadLayout {
  Chain left, right;
};
QuadLayout LayOutQuad(const TScreenPoint* const* sorted);

}  // namespace raster
