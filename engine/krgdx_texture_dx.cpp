// Textured polygons: affine mapping from 256 x 256 pages, unshaded, and the
// see-through mesh quadrilateral. Band layout and clipping follow the flat
// fillers.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krgdx_raster.h"

using namespace raster;

// Draws triangles and quadrilaterals into DrawBuffer row by row, filled with texels from a 256 x
// 256 page or with an alternating mesh. The polygon calls sort their corners by sy, let DecideClip
// reject the shape or choose the span variant, and then work down horizontal bands between a left
// and a right edge. For textured shapes TextureRows carries both edges through a band and hands
// the visible rows to a span function, which derives the texel steps for SpanWriter. The edges
// keep their state between bands, so bands must be drawn from top to bottom. A slot without a page
// of exactly that size draws no polygon.
const uint8_t* TexturePage(int32_t slot) {
  if (slot < 0 || slot >= ImageSlots) return nullptr;
  if (ImageBank.memory[slot] == nullptr) return nullptr;
  if (ImageBank.sizes[slot].width != 256 || ImageBank.sizes[slot].height != 256) return nullptr;
  return ImageBank.memory[slot];
}

namespace {

// Writes pixels from x on, four at a time gathered into one word. Only the
// low 8 bits of the coordinates' integer parts pick a texel, so they are
// stepped in 32 bits, wrapping.
struct SpanWriter {
  uint8_t* row;
  const uint8_t* page;
  // The texel index is v's integer part times 256 plus u's, so u = 3.0 and v = 2.0 read page[515].
  // Masking both parts to 8 bits makes the texture repeat and keeps the index below 65536. The
  // caller must already have limited x and count to the row.
  void Run(int32_t x, int32_t count, int64_t u64, int64_t v64, int64_t du64, int64_t dv64) const {
    uint32_t u = static_cast<uint32_t>(u64), v = static_cast<uint32_t>(v64);
    const uint32_t du = static_cast<uint32_t>(du64), dv = static_cast<uint32_t>(dv64);
    auto texel = [this, &u, &v, du, dv] {
      const uint8_t t = page[((v >> 8) & 0xFF00u) | ((u >> 16) & 0xFFu)];
      u += du;
      v += dv;
      return t;
    };
    uint8_t* out = row + x;
    int32_t k = 0;
    for (; k + 4 <= count; k += 4) {
      // A braced list is evaluated from left to right, so the four calls step u and v in pixel
      // order.
      const uint8_t quad[4] = {texel(), texel(), texel(), texel()};
      std::memcpy(out + k, quad, 4);
    }
    for (; k < count; ++k) out[k] = texel();
  }
};

// Gives 2^32 / a + 1 for a positive 16.16 width, which WideMul turns into a step per pixel. A
// width of 4.0 (262144) gives 16385, and a difference of 8.0 across it becomes 524288 * 16385 >>
// 16 = 131080, just over 2.0.
int64_t Reciprocal(int64_t a) { return (static_cast<int64_t>(0x100000000ll) + a) / a; }
int64_t WideMul(int64_t a, int64_t b) { return (a * b) >> 16; }

void SpanUnclippedWide(int64_t x0, int64_t x1, int64_t uL, int64_t uR, int64_t vL, int64_t vR,
                       int32_t y, const uint8_t* page) {
  int32_t s = WidePixel(x0);
  const int32_t n = WidePixel(x1 - x0);
  if (n < 0) return;
  const int64_t r = Reciprocal(x1 - x0 + 65536);
  const int64_t du = WideMul(uR - uL, r), dv = WideMul(vR - vL, r);
  // Sampling starts half a step in from the left edge.
  int64_t u = uL + du / 2, v = vL + dv / 2;
  int32_t count = n + 1;
  // An edge that lags behind its end point can reach a pixel past a border;
  // such pixels are left out, the rest drawn as they were.
  if (s < 0) {
    // Skipped pixels still step u and v, so the remaining ones keep their texels. With s = -3 and
    // count = 10, three steps are taken and seven pixels are left, starting at column 0.
    const int32_t skip = std::min(-s, count);
    u += skip * du;
    v += skip * dv;
    count -= skip;
    s = 0;
  }
  if (s + count > ScreenWidth) count = ScreenWidth - s;
  if (count <= 0 || y < 0 || y >= ScreenHeight) return;
  SpanWriter{DrawBuffer + static_cast<ptrdiff_t>(y) * DrawPitch, page}.Run(s, count, u, v, du, dv);
}

// Used when DecideClip asks for clipping. Unlike the unclipped variant, it drops a span whose ends
// fall on the same pixel, starts u and v right at the edge, and moves the left end to the border
// before working out the steps.
void SpanClippedWide(int64_t x0, int64_t x1, int64_t uL, int64_t uR, int64_t vL, int64_t vR,
                     int32_t y, const uint8_t* page) {
  int32_t s = WidePixel(x0);
  int32_t e = WidePixel(x1);
  if (y < 0 || y >= ScreenHeight || e < 0 || s >= ScreenWidth) return;
  // Only the last pixel is limited here. x1 stays where it was, so the steps below still spread
  // the texture over the span's full width.
  e = std::min(e, ScreenWidth - 1);
  if (e <= s) return;
  if (s < 0) {
    // f is negative here, so subtracting moves uL and vL towards the right end. With x0 = -10.0,
    // x1 = 30.0 and u running from 0 to 40, f is -0.25 and uL becomes 10.
    const float f = static_cast<float>(x0) / static_cast<float>(x1 - x0);
    uL -= static_cast<int64_t>(std::nearbyintf(static_cast<float>(uR - uL) * f));
    vL -= static_cast<int64_t>(std::nearbyintf(static_cast<float>(vR - vL) * f));
    x0 = 0;
    s = 0;
  }
  const int64_t r = Reciprocal(x1 - x0 + 0xFFFF);
  const int64_t du = WideMul(uR - uL, r), dv = WideMul(vR - vL, r);
  SpanWriter{DrawBuffer + static_cast<ptrdiff_t>(y) * DrawPitch, page}.Run(s, e - s + 1, uL, vL,
                                                                           du, dv);
}

struct TexPoint {
  const TScreenPoint* p;
  int64_t u, v;  // 16.16
};

// An edge of a textured polygon: x, u and v stepping per row.
struct TexEdge {
  int64_t x = 0, u = 0, v = 0;
  int64_t dx = 0, du = 0, dv = 0;
  void StartAt(const TexPoint& a) {
    x = WideFixed(a.p->sx);
    u = a.u;
    v = a.v;
  }
  // Sets only the steps and leaves x, u and v alone, so an edge can turn at a corner without a
  // jump. An edge that doesn't go down gets zero steps, as it has no rows to spread over. Corner
  // coordinates are whole texels, so the shift loses nothing and puts them on the same scale as
  // sx.
  void Toward(const TexPoint& a, const TexPoint& b) {
    const int32_t dy = b.p->sy - a.p->sy;
    if (dy <= 0) {
      dx = du = dv = 0;
      return;
    }
    const int64_t step = EdgeStepReciprocal(static_cast<uint32_t>(dy));
    dx = static_cast<int64_t>(b.p->sx - a.p->sx) * step;
    du = ((b.u - a.u) >> 16) * step;
    dv = ((b.v - a.v) >> 16) * step;
  }
  void Advance(int64_t rows) {
    x += rows * dx;
    u += rows * du;
    v += rows * dv;
  }
};

// Draws rows y .. y + height - 1 between two edges and advances them.
void TextureRows(TexEdge& left, TexEdge& right, int32_t& y, int32_t height, bool clip,
                 const uint8_t* page) {
  if (height <= 0) return;
  int32_t row = y;
  const int32_t end = y + height;
  // Whichever rows are visible, y and both edges must finish at the bottom of the band, because
  // the next band starts from them. For y = -5 and height 12, the edges skip five rows, rows 0 to
  // 6 are drawn and y becomes 7.
  y = end;
  if (row < 0) {
    const int32_t skip = std::min(-row, height);
    left.Advance(skip);
    right.Advance(skip);
    row += skip;
  }
  for (; row < end; ++row) {
    if (row >= ScreenHeight) {
      left.Advance(end - row);
      right.Advance(end - row);
      return;
    }
    if (clip)
      SpanClippedWide(left.x, right.x, left.u, right.u, left.v, right.v, row, page);
    else
      SpanUnclippedWide(left.x, right.x, left.u, right.u, left.v, right.v, row, page);
    left.Advance(1);
    right.Advance(1);
  }
}

// The low byte of texel is u and the high byte v, so 0x2010 becomes u = 16.0 and v = 32.0. The
// result points at p, and TexSide recognises corners by that address, so p must outlive it.
TexPoint MakeTexPoint(const TScreenPoint& p, uint16_t texel) {
  return {&p, static_cast<int64_t>(texel & 255) << 16, static_cast<int64_t>(texel >> 8) << 16};
}

// An insertion sort: corners on the same row keep the order they were given in.
void SortTexPoints(TexPoint* t, int n) {
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && t[j].p->sy < t[j - 1].p->sy; --j) std::swap(t[j], t[j - 1]);
}

}  // namespace

void TextureSpanUnclipped(int32_t x0, int32_t x1, int32_t uL, int32_t uR, int32_t vL, int32_t vR,
                          int32_t y, uint8_t, const uint8_t* page) {
  SpanUnclippedWide(x0, x1, uL, uR, vL, vR, y, page);
}

void TextureSpan(int32_t x0, int32_t x1, int32_t uL, int32_t uR, int32_t vL, int32_t vR, int32_t y,
                 uint8_t, const uint8_t* page) {
  SpanClippedWide(x0, x1, uL, uR, vL, vR, y, page);
}

void TextureTriangle(const TScreenPoint& p0, const TScreenPoint& p1, const TScreenPoint& p2,
                     uint16_t t0, uint16_t t1, uint16_t t2, uint8_t, int32_t slot) {
  const uint8_t* page = TexturePage(slot);
  if (page == nullptr) return;
  TexPoint t[3] = {MakeTexPoint(p0, t0), MakeTexPoint(p1, t1), MakeTexPoint(p2, t2)};
  SortTexPoints(t, 3);
  const TScreenPoint* sorted[3] = {t[0].p, t[1].p, t[2].p};
  bool clip = false;
  if (!DecideClip(sorted, 3, clip)) return;
  const TexPoint &top = t[0], &mid = t[1], &bottom = t[2];
  const int32_t h1 = mid.p->sy - top.p->sy, h2 = bottom.p->sy - mid.p->sy;
  if (h1 + h2 <= 0) return;
  TexEdge longEdge, shortEdge;
  longEdge.StartAt(top);
  longEdge.Toward(top, bottom);
  int32_t y = top.p->sy;
  // With a flat top the two edges start at different corners of one row, so the corners' sx
  // decides which is left, not the slopes.
  if (h1 == 0) {
    shortEdge.StartAt(mid);
    shortEdge.Toward(mid, bottom);
    if (mid.p->sx > top.p->sx)
      TextureRows(longEdge, shortEdge, y, h2, clip, page);
    else
      TextureRows(shortEdge, longEdge, y, h2, clip, page);
    return;
  }
  shortEdge.StartAt(top);
  shortEdge.Toward(top, mid);
  // Both edges leave the same point, so the one with the larger step per row lies on the right.
  // left and right are references: turning shortEdge at the middle corner also turns the side it
  // stands for, while its position carries on from the first band.
  const bool longRight = longEdge.dx >= shortEdge.dx;
  TexEdge& left = longRight ? shortEdge : longEdge;
  TexEdge& right = longRight ? longEdge : shortEdge;
  TextureRows(left, right, y, h1, clip, page);
  shortEdge.Toward(mid, bottom);
  TextureRows(left, right, y, h2, clip, page);
}

namespace {

// One side of a textured quadrilateral, as QuadSide of the flat filler.
struct TexSide {
  // The chain holds only screen points, so texture coordinates are found by comparing addresses
  // with those in points. Both must therefore refer to the same TScreenPoint objects. The chain is
  // kept by reference and has to outlive the side.
  TexSide(const Chain& c, const TexPoint* points, int n) : chain(c) {
    for (int i = 0; i < c.count; ++i)
      for (int k = 0; k < n; ++k)
        if (points[k].p == c.vertex[i]) vertex[i] = points[k];
    edge.StartAt(vertex[0]);
    Take(0);
  }
  void Take(int next) {
    segment = next;
    edge.Toward(vertex[next], vertex[next + 1]);
    // A flat segment covers no rows, so the edge jumps to its far end, where the next segment
    // begins.
    if (vertex[next + 1].p->sy == vertex[next].p->sy) edge.StartAt(vertex[next + 1]);
  }
  // Turns only if p ends the current segment and another one follows. Both sides can thus be told
  // of a corner, and a side whose chain doesn't turn there stays on its course.
  void Pass(const TScreenPoint* p) {
    if (segment + 2 < chain.count && chain.vertex[segment + 1] == p) Take(segment + 1);
  }
  const Chain& chain;
  TexPoint vertex[4] = {};
  int segment = 0;
  TexEdge edge;
};

}  // namespace

void TextureQuad(const TScreenPoint& p0, const TScreenPoint& p1, const TScreenPoint& p2,
                 const TScreenPoint& p3, uint16_t t0, uint16_t t1, uint16_t t2, uint16_t t3,
                 uint8_t, int32_t slot) {
  const uint8_t* page = TexturePage(slot);
  if (page == nullptr) return;
  TexPoint t[4] = {MakeTexPoint(p0, t0), MakeTexPoint(p1, t1), MakeTexPoint(p2, t2),
                   MakeTexPoint(p3, t3)};
  SortTexPoints(t, 4);
  const TScreenPoint* sorted[4] = {t[0].p, t[1].p, t[2].p, t[3].p};
  bool clip = false;
  if (!DecideClip(sorted, 4, clip)) return;
  if (sorted[0]->sy == sorted[3]->sy) return;
  const QuadLayout layout = LayOutQuad(sorted);
  TexSide left(layout.left, t, 4), right(layout.right, t, 4);
  int32_t y = sorted[0]->sy;
  // Four sorted corners bound three bands. A band of no height draws nothing, but its corner must
  // still be passed so that the side there turns.
  for (int band = 0; band < 3; ++band) {
    if (band > 0) {
      left.Pass(sorted[band]);
      right.Pass(sorted[band]);
    }
    TextureRows(left.edge, right.edge, y, sorted[band + 1]->sy - sorted[band]->sy, clip, page);
  }
}

// ---- The mesh

namespace {

uint32_t RotateRight8(uint32_t word) { return (word >> 8) | (word << 24); }

// Fills the even screen rows of a band with the rotating pattern.
void MeshTrapezoid(int64_t& leftX, int64_t& rightX, int32_t& y, int64_t leftSlope,
                   int64_t rightSlope, int32_t height, uint32_t& pattern) {
  if (height <= 0) return;
  if (leftX == rightX && leftSlope == 0 && rightSlope == 0) rightX += 1;
  // Drawing works on copies, while the caller's y and edges move to the bottom of the band at
  // once. Leaving the loop early therefore doesn't upset the next band.
  int64_t l = leftX, r = rightX;
  int32_t row = y;
  const int32_t end = std::min(y + height, ScreenHeight);
  y += height;
  leftX += height * leftSlope;
  rightX += height * rightSlope;
  // A band that starts on an odd row starts one row lower, its edges where
  // they stood.
  if (row & 1) ++row;
  if (row < 0) {
    // row is even here, so whole pairs land exactly on row 0: -6 gives three pairs, and the edges
    // move down by six rows.
    const int32_t pairs = (-row + 1) / 2;
    row += 2 * pairs;
    l += 2 * pairs * leftSlope;
    r += 2 * pairs * rightSlope;
  }
  for (; row < end; row += 2, l += 2 * leftSlope, r += 2 * rightSlope) {
    // Edges that have crossed by a whole pixel or more end the band.
    if (r + 0xFFFF - l < 0) break;
    int32_t start, count;
    if (!SpanOnScreen(l, r, start, count)) continue;
    // The pattern turns by one byte per drawn row, 0x17401740 becoming 0x40174017, which swaps the
    // columns. It is passed by reference, so the alternation runs on across bands.
    pattern = RotateRight8(pattern);
    uint8_t* out = DrawBuffer + static_cast<ptrdiff_t>(row) * DrawPitch + start;
    int32_t k = 0;
    for (; k + 4 <= count; k += 4) std::memcpy(out + k, &pattern, 4);
    const int32_t rest = count - k;
    if (rest >= 2) {
      out[k] = static_cast<uint8_t>(pattern);
      out[k + 1] = static_cast<uint8_t>(pattern >> 8);
    } else if (rest == 1) {
      out[k] = static_cast<uint8_t>(pattern);
    }
  }
}

// The 16.16 change of x per row, truncated towards zero: dx = 3 over dy = 2 gives 98304, or 1.5. A
// flat side yields 0 instead of dividing by zero.
int64_t MeshSlope(int32_t dx, int32_t dy) {
  return dy <= 0 ? 0 : (static_cast<int64_t>(dx) * 65536) / dy;
}

}  // namespace

void TextureQuadAlt(const TScreenPoint& p0, const TScreenPoint& p1, const TScreenPoint& p2,
                    const TScreenPoint& p3, uint8_t light, int32_t) {
  if (ShadeTable == nullptr) return;
  const TScreenPoint* in[4] = {&p0, &p1, &p2, &p3};
  const TScreenPoint* s[4];
  SortedByY(in, 4, s);
  bool clip = false;
  if (!DecideClip(s, 4, clip)) return;
  if (s[0]->sy == s[3]->sy) return;
  // Takes the last of the 256 entries in the shade table's row for this light.
  const uint32_t white = ShadeTable[light * 256 + 255];
  // Repeats one 16-bit pair in both halves of the word: a white of 0x40 gives 0x17401740.
  uint32_t pattern = (white + 0x1700) + ((white + 0x1700) << 16);
  const QuadLayout layout = LayOutQuad(s);
  struct Side {
    const Chain& chain;
    int segment;
    int64_t x, slope;
    // Follows the same rule as TexSide, without texture coordinates: x is kept at a turn, and
    // moved to the far end only for a flat segment.
    void Take(int next) {
      segment = next;
      const TScreenPoint &a = *chain.vertex[next], &b = *chain.vertex[next + 1];
      slope = MeshSlope(b.sx - a.sx, b.sy - a.sy);
      if (b.sy == a.sy) x = WideFixed(b.sx);
    }
    void Pass(const TScreenPoint* p) {
      if (segment + 2 < chain.count && chain.vertex[segment + 1] == p) Take(segment + 1);
    }
  } left{layout.left, 0, WideFixed(s[0]->sx), 0}, right{layout.right, 0, WideFixed(s[0]->sx), 0};
  left.Take(0);
  right.Take(0);
  int32_t y = s[0]->sy;
  for (int band = 0; band < 3; ++band) {
    if (band > 0) {
      left.Pass(s[band]);
      right.Pass(s[band]);
    }
    MeshTrapezoid(left.x, right.x, y, left.slope, right.slope, s[band + 1]->sy - s[band]->sy,
                  pattern);
  }
}
