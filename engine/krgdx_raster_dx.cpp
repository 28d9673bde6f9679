// The software rasterizer's flat fillers (triangles and quadrilaterals
// through one trapezoid filler), the shaded capsules and discs, and the
// shade tables they light with.
//
// Edge positions are 16.16 values held 64 bits wide, so points projected far
// off a large screen still step exactly. Every row is kept to the screen:
// the clipped path cuts rows at the borders as it always did, and the path
// for polygons that lie on the screen cannot stray off it either (an edge
// that lags a fraction of a pixel behind its end point once wrote the pixel
// before the row).
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krgdx_raster.h"
#include "platform/files.h"

uint8_t* ShadeTable = nullptr;
uint8_t* ShadeSpans = nullptr;
uint8_t ClipEnabled = 0;

// ---- Shade tables

void LoadShadeTable(const std::string& name) {
  if (ShadeTable == nullptr) return;
  platform::FileHandle file = platform::OpenFile(name, platform::FileMode::Read);
  if (file) {
    for (int row = 0; row < 256; ++row) {
      if (std::fread(ShadeTable + row * 256, 1, 256, file.get()) != 256) break;
    }
  }
  BuildShadeSpans();
}

void BuildShadeSpans() {
  if (ShadeSpans == nullptr || ShadeTable == nullptr) return;
  for (int c = 0; c < 256; ++c) {
    uint8_t* block = ShadeSpans + c * ShadeSpanBlock;
    for (int length = 1; length <= ShadeSpanLongest; ++length) {
      uint8_t* span = block + length * (length - 1) / 2;
      for (int k = 0; k < length; ++k) span[k] = ShadeTable[(208 - (192 * k) / length) * 256 + c];
    }
  }
}

namespace raster {

void FillRowBytes(uint8_t* row, int32_t count, uint32_t fill) {
  const uint8_t b0 = static_cast<uint8_t>(fill);
  if (fill == b0 * 0x01010101u) {
    std::memset(row, b0, static_cast<size_t>(count));
    return;
  }
  int32_t k = 0;
  for (; k + 4 <= count; k += 4) std::memcpy(row + k, &fill, 4);
  for (; k < count; ++k) row[k] = b0;
}

bool SpanOnScreen(int64_t left, int64_t right, int32_t& start, int32_t& count) {
  const int64_t limit = static_cast<int64_t>(ScreenWidth) * 65536 - 1;
  if (left < 0) left = 0;
  if (right > limit) right = limit;
  const int64_t width = right + 0xFFFF - left;
  if (width < 0x10000) return false;
  start = static_cast<int32_t>(left >> 16);
  count = static_cast<int32_t>(width >> 16);
  return true;
}

void FillTrapezoidWide(int64_t& leftX, int64_t& rightX, int32_t& y, int64_t leftSlope,
                       int64_t rightSlope, int32_t height, uint32_t fill) {
  if (height <= 0) return;
  if (leftX == rightX && leftSlope == 0 && rightSlope == 0) rightX += 1;
  int64_t l = leftX, r = rightX;
  const int32_t top = y;
  y += height;
  leftX += height * leftSlope;
  rightX += height * rightSlope;
  const int32_t first = std::max(top, 0);
  const int32_t end = std::min(top + height, ScreenHeight);
  if (first >= end) return;
  l += (first - top) * leftSlope;
  r += (first - top) * rightSlope;
  uint8_t* row = DrawBuffer + static_cast<ptrdiff_t>(first) * DrawPitch;
  for (int32_t line = first; line < end; ++line) {
    if (r + 0xFFFF - l < 0) break;  // the edges crossed
    int32_t start, count;
    if (SpanOnScreen(l, r, start, count)) FillRowBytes(row + start, count, fill);
    row += DrawPitch;
    l += leftSlope;
    r += rightSlope;
  }
}

void SortedByY(const TScreenPoint* const* in, int n, const TScreenPoint** out) {
  for (int i = 0; i < n; ++i) out[i] = in[i];
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && out[j]->sy < out[j - 1]->sy; --j) std::swap(out[j], out[j - 1]);
}

bool DecideClip(const TScreenPoint* const* sorted, int n, bool& clip) {
  int32_t minX = sorted[0]->sx, maxX = sorted[0]->sx;
  for (int i = 1; i < n; ++i) {
    minX = std::min(minX, sorted[i]->sx);
    maxX = std::max(maxX, sorted[i]->sx);
  }
  const int32_t top = sorted[0]->sy, bottom = sorted[n - 1]->sy;
  if (ClipEnabled) {
    if (bottom < 1 || top >= ScreenHeight || maxX < 0 || minX >= ScreenWidth) return false;
    clip = top < 0 || bottom >= ScreenHeight - 1 || minX < 0 || maxX >= ScreenWidth;
    return true;
  }
  // Marked as lying on the screen, but a point projected past a border (a
  // tall figure at the edge of the top-down view) is clipped all the same.
  clip = top < 0 || bottom > ScreenHeight || minX < 0 || maxX >= ScreenWidth;
  return true;
}

QuadLayout LayOutQuad(const TScreenPoint* const* sorted) {
  QuadLayout layout{};
  const int32_t fx = sorted[0]->sx, fy = sorted[0]->sy;
  const int64_t dx = sorted[3]->sx - fx, dy = sorted[3]->sy - fy;
  auto side = [&](const TScreenPoint* p) {
    // Positive right of the first-to-last diagonal.
    return (p->sx - fx) * dy - dx * (p->sy - fy) >= 0;
  };
  const bool right1 = side(sorted[1]), right2 = side(sorted[2]);
  const TScreenPoint* diagonal[2] = {sorted[0], sorted[3]};
  const TScreenPoint* chain[4] = {sorted[0], sorted[1], sorted[2], sorted[3]};
  if (right1 == right2) {
    Chain& outer = right1 ? layout.right : layout.left;
    Chain& inner = right1 ? layout.left : layout.right;
    outer.count = 4;
    for (int i = 0; i < 4; ++i) outer.vertex[i] = chain[i];
    inner.count = 2;
    inner.vertex[0] = diagonal[0];
    inner.vertex[1] = diagonal[1];
  } else {
    const TScreenPoint* r = right1 ? sorted[1] : sorted[2];
    const TScreenPoint* l = right1 ? sorted[2] : sorted[1];
    layout.left.count = layout.right.count = 3;
    layout.left.vertex[0] = layout.right.vertex[0] = sorted[0];
    layout.left.vertex[1] = l;
    layout.right.vertex[1] = r;
    layout.left.vertex[2] = layout.right.vertex[2] = sorted[3];
  }
  return layout;
}

}  // namespace raster

using namespace raster;

void FillTrapezoid(bool, int32_t& leftX, int32_t& rightX, int32_t& y, int32_t leftSlope,
                   int32_t rightSlope, int32_t height, uint32_t fill) {
  int64_t l = leftX, r = rightX;
  FillTrapezoidWide(l, r, y, leftSlope, rightSlope, height, fill);
  leftX = static_cast<int32_t>(l);
  rightX = static_cast<int32_t>(r);
}

namespace {

// The 16.16 slope of an edge by the reciprocal of its height; 0 for an edge
// with no height (it is never stepped).
int64_t ReciprocalSlope(int32_t delta, int32_t dy) {
  if (dy <= 0) return 0;
  return static_cast<int64_t>(delta) * EdgeStepReciprocal(static_cast<uint32_t>(dy));
}

int64_t DividedSlope(int32_t dx, int32_t dy) {
  if (dy <= 0) return 0;
  return (static_cast<int64_t>(dx) * 65536) / dy;
}

// One side of a flat quadrilateral: its chain, the edge in use and where it
// stands. At each vertex of its chain the side takes the next edge and
// carries its position over; an edge with no height moves it to its end.
struct QuadSide {
  QuadSide(const raster::Chain& c, int32_t startX) : chain(c), x(WideFixed(startX)) { Take(0); }
  void Take(int next) {
    segment = next;
    const TScreenPoint &a = *chain.vertex[next], &b = *chain.vertex[next + 1];
    slope = DividedSlope(b.sx - a.sx, b.sy - a.sy);
    if (b.sy == a.sy) x = WideFixed(b.sx);
  }
  void Pass(const TScreenPoint* vertex) {
    if (segment + 2 < chain.count && chain.vertex[segment + 1] == vertex) Take(segment + 1);
  }
  const raster::Chain& chain;
  int segment = 0;
  int64_t x, slope = 0;
};

}  // namespace

void FillTriangle(const TScreenPoint& p0, const TScreenPoint& p1, const TScreenPoint& p2,
                  uint32_t fill) {
  const TScreenPoint* in[3] = {&p0, &p1, &p2};
  const TScreenPoint* s[3];
  SortedByY(in, 3, s);
  bool clip = false;
  if (!DecideClip(s, 3, clip)) return;
  const TScreenPoint &top = *s[0], &mid = *s[1], &bottom = *s[2];
  const int32_t h1 = mid.sy - top.sy, h2 = bottom.sy - mid.sy;
  if (h1 + h2 <= 0) return;
  const int64_t longSlope = ReciprocalSlope(bottom.sx - top.sx, bottom.sy - top.sy);
  const int64_t short1 = ReciprocalSlope(mid.sx - top.sx, h1);
  const int64_t short2 = ReciprocalSlope(bottom.sx - mid.sx, h2);
  int32_t y = top.sy;
  if (h1 == 0) {
    // A flat top: the edges start at the two top points.
    int64_t longX = WideFixed(top.sx), shortX = WideFixed(mid.sx);
    if (top.sx <= mid.sx)
      FillTrapezoidWide(longX, shortX, y, longSlope, short2, h2, fill);
    else
      FillTrapezoidWide(shortX, longX, y, short2, longSlope, h2, fill);
    return;
  }
  int64_t longX = WideFixed(top.sx), shortX = longX;
  if (longSlope >= short1) {
    FillTrapezoidWide(shortX, longX, y, short1, longSlope, h1, fill);
    FillTrapezoidWide(shortX, longX, y, short2, longSlope, h2, fill);
  } else {
    FillTrapezoidWide(longX, shortX, y, longSlope, short1, h1, fill);
    FillTrapezoidWide(longX, shortX, y, longSlope, short2, h2, fill);
  }
}

void FillQuad(const TScreenPoint& p0, const TScreenPoint& p1, const TScreenPoint& p2,
              const TScreenPoint& p3, uint32_t fill) {
  const TScreenPoint* in[4] = {&p0, &p1, &p2, &p3};
  const TScreenPoint* s[4];
  SortedByY(in, 4, s);
  bool clip = false;
  if (!DecideClip(s, 4, clip)) return;
  if (s[0]->sy == s[3]->sy) {
    int32_t minX = s[0]->sx, maxX = s[0]->sx;
    for (const TScreenPoint* p : s) {
      minX = std::min(minX, p->sx);
      maxX = std::max(maxX, p->sx);
    }
    int64_t l = WideFixed(minX), r = WideFixed(maxX);
    int32_t y = s[0]->sy;
    FillTrapezoidWide(l, r, y, 0, 0, 1, fill);
    return;
  }
  const QuadLayout layout = LayOutQuad(s);
  QuadSide left(layout.left, s[0]->sx), right(layout.right, s[0]->sx);
  int32_t y = s[0]->sy;
  for (int band = 0; band < 3; ++band) {
    if (band > 0) {
      left.Pass(s[band]);
      right.Pass(s[band]);
    }
    const int32_t height = s[band + 1]->sy - s[band]->sy;
    if (height <= 0) continue;
    if (band == 1) {
      const int64_t sl = left.slope, width = sl < 0 ? -sl : sl;
      const int64_t topWidth = right.x - left.x;
      const int64_t bottomWidth = topWidth + height * (right.slope - left.slope);
      if (topWidth < width || bottomWidth < width) {
        // A sliver whose rows would come out empty: drawn |s| wide along
        // the left edge's slope.
        int64_t l = sl >= 0 ? left.x : right.x - width;
        int64_t r = sl >= 0 ? left.x + width : right.x;
        int32_t rowY = y;
        FillTrapezoidWide(l, r, rowY, sl, sl, height, fill);
        left.x += height * sl;
        right.x += height * sl;
        y += height;
        continue;
      }
    }
    FillTrapezoidWide(left.x, right.x, y, left.slope, right.slope, height, fill);
  }
}

// ---- Capsules and discs

namespace {

// The shade span of a colour for a row of the given length; rows longer
// than the longest span take it stretched.
void CopyShadeRow(uint8_t* row, int32_t length, uint8_t colour) {
  if (ShadeSpans == nullptr || length <= 0) return;
  const uint8_t* block = ShadeSpans + colour * ShadeSpanBlock;
  if (length <= ShadeSpanLongest) {
    std::memcpy(row, block + length * (length - 1) / 2, static_cast<size_t>(length));
    return;
  }
  const uint8_t* longest = block + ShadeSpanLongest * (ShadeSpanLongest - 1) / 2;
  for (int32_t k = 0; k < length; ++k) row[k] = longest[k * ShadeSpanLongest / length];
}

template <typename RowWriter>
void DrawCapsule(const TScreenPoint& p, const TScreenPoint& q, const TPoint3D& axis, int32_t w,
                 RowWriter write) {
  const TScreenPoint& a = p.sy <= q.sy ? p : q;
  const TScreenPoint& b = p.sy <= q.sy ? q : p;
  if (a.sx < 1 || a.sx > ScreenWidth - 1 || b.sx < 1 || b.sx > ScreenWidth - 1) return;
  if (a.sy < 1 || b.sy >= ScreenHeight) return;
  const int32_t dx = b.sx - a.sx;
  int32_t h = b.sy - a.sy;
  const int32_t m = SqrtLookup(static_cast<int64_t>(dx) * dx + static_cast<int64_t>(h) * h);
  int32_t o = h == 0 ? m : static_cast<int32_t>(static_cast<int64_t>(w) * m / h);
  o = std::min(o, m);
  o = std::max(o, w);
  h = std::max(h, w);
  const int64_t tilt = (std::abs(static_cast<int64_t>(axis.x) * axis.z)) >> 10;
  const int32_t t = static_cast<int32_t>(dx * tilt / 28000);
  const int32_t t2 = t / 2;
  const int32_t f = (a.sy + b.sy) / 2 - h / 2;
  const int32_t c = (a.sx + b.sx) / 2 - t2;
  if (f < 0 || f + h >= ScreenHeight) return;
  if (c + std::min(t, 0) - o < 0 || c + std::max(t, 0) + o >= ScreenWidth) return;
  const int32_t step = 65536 / (h + 1);
  int64_t x = static_cast<int64_t>(c) * 65536;
  uint8_t* row = DrawBuffer + static_cast<ptrdiff_t>(f) * DrawPitch;
  for (int32_t i = h; i >= 0; --i) {
    const int32_t width = (o * CapsuleProfile[(step >> 6) * i]) >> 10;
    const int32_t start = static_cast<int32_t>(((x >> 15) - (width + 1)) / 2);
    write(row + start, width + 1);
    row += DrawPitch;
    x += static_cast<int64_t>(t) * step;
  }
}

template <typename RowWriter>
void DrawDisc(const TScreenPoint& centre, int32_t d, RowWriter write) {
  if (d <= 0 || d > 255 || DiscRowWidths[d] == nullptr) return;
  const int32_t h = d / 2;
  if (centre.sx - h < 0 || centre.sx + d - h >= ScreenWidth) return;
  if (centre.sy - h < 0 || centre.sy - h + d >= ScreenHeight) return;
  const uint8_t* widths = DiscRowWidths[d];
  uint8_t* row = DrawBuffer + static_cast<ptrdiff_t>(centre.sy - h) * DrawPitch;
  for (int32_t j = 0; j < d; ++j, row += DrawPitch) {
    const int32_t length = widths[j];
    int32_t x = centre.sx - length / 2;
    // Even discs from 14 up have middle rows one pixel wider than the box
    // tested above; that pixel is not written off the left edge.
    int32_t skip = x < 0 ? -x : 0;
    if (length - skip <= 0) continue;
    write(row + x + skip, length - skip, length, skip);
  }
}

}  // namespace

void DrawCapsuleTextured(const TScreenPoint& a, const TScreenPoint& b, const TPoint3D& axis,
                         uint8_t colour, int32_t width) {
  DrawCapsule(a, b, axis, width, [colour](uint8_t* row, int32_t n) { CopyShadeRow(row, n, colour); });
}

void DrawCapsuleFilled(const TScreenPoint& a, const TScreenPoint& b, const TPoint3D& axis,
                       uint32_t fill, int32_t width) {
  DrawCapsule(a, b, axis, width, [fill](uint8_t* row, int32_t n) { FillRowBytes(row, n, fill); });
}

void DrawDiscTextured(const TScreenPoint& centre, int32_t diameter, uint8_t colour) {
  DrawDisc(centre, diameter, [colour](uint8_t* row, int32_t n, int32_t length, int32_t skip) {
    uint8_t span[256];
    CopyShadeRow(span, length, colour);
    std::memcpy(row, span + skip, static_cast<size_t>(n));
  });
}

void DrawDiscFilled(const TScreenPoint& centre, int32_t diameter, uint32_t fill) {
  DrawDisc(centre, diameter,
           [fill](uint8_t* row, int32_t n, int32_t, int32_t) { FillRowBytes(row, n, fill); });
}
