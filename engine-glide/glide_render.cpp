// The board's render modes, the submission of triangles and quads with
// their rejection and the four-edge clipper, and the polygon primitives the
// scene and the 2D drawing are built from.
//
// The rules a reader must know: the board's state is changed only by
// SetRenderMode (and, inside mode 4, by the black-or-white colour function),
// so CurrentRenderMode always says what the board is set to; and a cut vertex
// is snapped, so a piece cut at an edge lies exactly on it and is not cut
// there again.
#include <algorithm>
#include <cmath>

#include "engine-glide/glide.h"

using namespace glide;

// Starts at a value that stands for no mode, so the first SetRenderMode with a real mode sets the
// board up instead of being taken as redundant.
uint8_t CurrentRenderMode = RenderNone;
// Indexed by the Counter values below; they only count up here and steer nothing.
int32_t RenderCounters[4] = {};
// Zero sends triangles straight to the board without any screen test. BlitImagePart clears this
// and does not put it back, so drawing that may leave the screen has to set it again afterwards.
uint8_t ClipTriangles = 0;
// The clipper in use, replaceable at run time. Cut pieces go back in through this pointer too, so
// a replacement takes the same three vertices in any order.
TTriangleClipper TriangleClipper = ClipTriangleTopBottom;

namespace {

enum Counter { TrianglesSubmitted, TrianglesClipped, ModeCalls, ModeRedundant };

void FlatColourCombine() {
  grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_ONE, GR_COMBINE_LOCAL_CONSTANT,
                 GR_COMBINE_OTHER_CONSTANT, false);
}

// Undoes only what the next mode would not replace: colour key and filter after sprites, alpha
// combine and blending after translucency. The other modes change nothing but the colour combine,
// which the next drawing mode sets for itself or finds already right.
void LeaveMode(uint8_t mode) {
  if (mode == RenderSprite) {
    grChromakeyMode(GR_CHROMAKEY_DISABLE);
    grTexFilterMode(GR_TMU0, GR_TEXTUREFILTER_BILINEAR, GR_TEXTUREFILTER_BILINEAR);
  } else if (mode == RenderTranslucent) {
    grAlphaCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_ONE, GR_COMBINE_LOCAL_CONSTANT,
                   GR_COMBINE_OTHER_CONSTANT, true);
    grAlphaBlendFunction(GR_BLEND_ONE, GR_BLEND_ZERO, GR_BLEND_ONE, GR_BLEND_ZERO);
  }
}

// Sets only what differs from the state LeaveMode restores: bilinear filter, no colour key, opaque
// blending. A new mode that touches anything else needs a matching branch in LeaveMode, or its
// settings leak into the modes after it.
void EnterMode(uint8_t mode, uint8_t previous) {
  switch (mode) {
    case RenderFlat:
      FlatColourCombine();
      break;
    case RenderTexture:
      grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_ONE,
                     GR_COMBINE_LOCAL_CONSTANT, GR_COMBINE_OTHER_TEXTURE, false);
      break;
    case RenderSprite:
      grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL,
                     GR_COMBINE_LOCAL_ITERATED, GR_COMBINE_OTHER_TEXTURE, false);
      grTexFilterMode(GR_TMU0, GR_TEXTUREFILTER_POINT_SAMPLED, GR_TEXTUREFILTER_POINT_SAMPLED);
      grChromakeyMode(GR_CHROMAKEY_ENABLE);
      break;
    case RenderTranslucent:
      // The flat colour is kept when coming from the flat mode.
      if (previous != RenderFlat) FlatColourCombine();
      grAlphaCombine(GR_COMBINE_FUNCTION_LOCAL, GR_COMBINE_FACTOR_NONE, GR_COMBINE_LOCAL_ITERATED,
                     GR_COMBINE_OTHER_ITERATED, false);
      grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_ZERO,
                           GR_BLEND_ZERO);
      break;
    case RenderGouraud:
      grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_ONE,
                     GR_COMBINE_LOCAL_CONSTANT, GR_COMBINE_OTHER_ITERATED, false);
      break;
    default:
      break;
  }
}

float ScreenW() { return static_cast<float>(ScreenWidth); }
float ScreenH() { return static_cast<float>(ScreenHeight); }

// Rejection of a polygon wholly beyond one screen edge (strict tests, in
// this order: below, above, right, left).
bool Rejected(std::initializer_list<const TGlideVertex*> vertices) {
  auto all = [&](auto test) {
    return std::all_of(vertices.begin(), vertices.end(), [&](const TGlideVertex* v) { return test(*v); });
  };
  // A vertex exactly on an edge counts as inside. A polygon that passes a corner diagonally, with
  // some vertices beyond the right edge and the rest below, is not rejected here; the clipper cuts
  // it away.
  const float w = ScreenW(), h = ScreenH();
  return all([h](const TGlideVertex& v) { return v.y > h; }) ||
         all([](const TGlideVertex& v) { return v.y < 0.0f; }) ||
         all([w](const TGlideVertex& v) { return v.x > w; }) ||
         all([](const TGlideVertex& v) { return v.x < 0.0f; });
}

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

// The attributes a cut vertex takes in the current mode: interpolated, or
// (1/w, and alpha at a horizontal edge) copied from p.
void CutAttributes(TGlideVertex& out, const TGlideVertex& p, const TGlideVertex& q, float t,
                   bool alphaInterpolated) {
  switch (CurrentRenderMode) {
    case RenderFlat:
    case RenderGouraud:
      out.r = Lerp(p.r, q.r, t);
      out.g = Lerp(p.g, q.g, t);
      out.b = Lerp(p.b, q.b, t);
      break;
    case RenderTexture:
      out.tmu[0].sow = Lerp(p.tmu[0].sow, q.tmu[0].sow, t);
      out.tmu[0].tow = Lerp(p.tmu[0].tow, q.tmu[0].tow, t);
      out.oow = p.oow;
      break;
    case RenderSprite:
      out.tmu[0].sow = Lerp(p.tmu[0].sow, q.tmu[0].sow, t);
      out.tmu[0].tow = Lerp(p.tmu[0].tow, q.tmu[0].tow, t);
      out.r = Lerp(p.r, q.r, t);
      out.g = Lerp(p.g, q.g, t);
      out.b = Lerp(p.b, q.b, t);
      out.oow = p.oow;
      break;
    case RenderTranslucent:
      // At a horizontal edge the alpha is that of the vertex passed first, so the argument order
      // of the CutAtY calls decides the result.
      out.a = alphaInterpolated ? Lerp(p.a, q.a, t) : p.a;
      break;
    default:
      break;
  }
}

// The clipper's pieces are cut again from the start; a piece is never cut
// at an edge it already lies on, so this depth is never reached by pieces of
// one triangle. It stops a run-away on values the snapping cannot hold
// (coordinates far beyond any screen).
constexpr int ClipDepthLimit = 64;
// Counts the nested calls of ClipTriangleTopBottom over all its pieces and is back at zero when
// the outermost call returns.
int clipDepth = 0;

// Lowers the depth on every way out of the clipper, which has many early returns.
struct DepthGuard {
  DepthGuard() { ++clipDepth; }
  ~DepthGuard() { --clipDepth; }
};

}  // namespace

// A request for the current mode costs only the two counters, so the primitives can call this
// before every polygon.
void SetRenderMode(uint8_t mode) {
  ++RenderCounters[ModeCalls];
  if (mode == CurrentRenderMode) {
    ++RenderCounters[ModeRedundant];
    return;
  }
  LeaveMode(CurrentRenderMode);
  EnterMode(mode, CurrentRenderMode);
  // Stored last, because both calls above need the old mode: one to undo it, the other to see
  // whether the flat colour combine is already in place.
  CurrentRenderMode = mode;
}

void SubmitTriangle(const TGlideVertex& a, const TGlideVertex& b, const TGlideVertex& c) {
  ++RenderCounters[TrianglesSubmitted];
  if (!ClipTriangles) {
    grDrawTriangle(&a, &b, &c);
    return;
  }
  // Counts what enters the clipping path, including triangles that are then rejected whole.
  ++RenderCounters[TrianglesClipped];
  if (Rejected({&a, &b, &c})) return;
  TriangleClipper(a, b, c);
}

// The corners go round the outline: the quad is split along a-c into abc and acd, so a crossed
// order would draw a bow tie.
void SubmitQuad(const TGlideVertex& a, const TGlideVertex& b, const TGlideVertex& c,
                const TGlideVertex& d) {
  RenderCounters[TrianglesSubmitted] += 2;
  if (!ClipTriangles) {
    grDrawTriangle(&a, &b, &c);
    grDrawTriangle(&a, &c, &d);
    return;
  }
  RenderCounters[TrianglesClipped] += 2;
  // Tested once for all four corners; a half that lies outside by itself is dropped by the
  // clipper.
  if (Rejected({&a, &b, &c, &d})) return;
  TriangleClipper(a, b, c);
  TriangleClipper(a, c, d);
}

// The height of p and q must differ. The clipper ensures it by passing one vertex strictly beyond
// the edge and one on or inside it. With p at y -10, q at y 30 and edge 0, t is 0.25, so an x
// running from 0 to 40 gives 10.
void ClipVertexAtY(TGlideVertex& out, const TGlideVertex& p, const TGlideVertex& q, float edge) {
  const float t = (edge - p.y) / (q.y - p.y);
  out.x = Snap(p.x + (q.x - p.x) * t);
  out.y = Snap(p.y + (q.y - p.y) * t);
  CutAttributes(out, p, q, t, false);
}

void ClipVertexAtX(TGlideVertex& out, const TGlideVertex& p, const TGlideVertex& q, float edge) {
  const float t = (edge - p.x) / (q.x - p.x);
  out.x = Snap(p.x + (q.x - p.x) * t);
  out.y = Snap(p.y + (q.y - p.y) * t);
  CutAttributes(out, p, q, t, true);
}

namespace {

// A cut vertex in a record of the call's own; the fields its mode does not
// set are p's.
TGlideVertex CutAtY(const TGlideVertex& p, const TGlideVertex& q, float edge) {
  // Starting from a copy of p matters because CutAttributes fills only the fields of the current
  // mode; the rest would otherwise be undefined.
  TGlideVertex out = p;
  ClipVertexAtY(out, p, q, edge);
  return out;
}

TGlideVertex CutAtX(const TGlideVertex& p, const TGlideVertex& q, float edge) {
  TGlideVertex out = p;
  ClipVertexAtX(out, p, q, edge);
  return out;
}

}  // namespace

// Cuts by y first and then by x, each time on sorted vertices so that only a few cases remain.
// Where an edge leaves a four-sided shape, it is split into two triangles: one piece is sent off
// and the other goes on, or both are sent back in.
void ClipTriangleTopBottom(const TGlideVertex& a0, const TGlideVertex& b0, const TGlideVertex& c0) {
  // At the limit the piece is dropped without being drawn.
  if (clipDepth >= ClipDepthLimit) return;
  const DepthGuard guard;
  // 1. By y: A on top, C at the bottom.
  TGlideVertex a = a0, b = b0, c = c0;
  // Three swaps sort fully: heights 20, 30, 10 become 10, 30, 20 after the first and 10, 20, 30
  // after the last. The winding of the input is lost, so nothing later may depend on it.
  if (c.y < a.y) std::swap(a, c);
  if (b.y < a.y) std::swap(a, b);
  if (c.y < b.y) std::swap(b, c);
  const float h = ScreenH(), w = ScreenW();

  // 2. The top edge.
  if (a.y < 0.0f) {
    // Only A is above the screen. The part left is the four-sided p, b, c, q: the triangle p, q, b
    // is submitted by itself, and q, b, c carries on below as the current triangle, still in order
    // of y.
    if (b.y >= 0.0f) {
      const TGlideVertex p = CutAtY(a, b, 0.0f), q = CutAtY(a, c, 0.0f);
      // Going through SubmitTriangle counts the piece again and repeats the rejection test, so the
      // counters exceed the number of triangles the callers handed in.
      SubmitTriangle(p, q, b);
      a = q;
    } else if (c.y < 0.0f) {
      return;
    } else {
      // A and B are both above, so only the tip at C is left. The two new vertices lie on the top
      // edge, which keeps the order by y.
      const TGlideVertex p = CutAtY(b, c, 0.0f), q = CutAtY(a, c, 0.0f);
      a = p;
      b = q;
    }
  }

  // 3. The bottom edge.
  if (c.y > h) {
    // Only C is below. The four-sided rest a, b, e, d is split along a-e, and both halves start
    // again from the top, now with no vertex below the edge.
    if (b.y <= h) {
      const TGlideVertex d = CutAtY(a, c, h), e = CutAtY(b, c, h);
      TriangleClipper(a, d, e);
      TriangleClipper(a, b, e);
      return;
    }
    if (a.y > h) return;
    // B and C are both below, so the rest is the single triangle from A down to the bottom edge.
    const TGlideVertex e = CutAtY(a, b, h), d = CutAtY(a, c, h);
    TriangleClipper(a, d, e);
    return;
  }

  // 4. By x: L leftmost, R rightmost.
  TGlideVertex l = a, m = b, r = c;
  // Sorting by x can wait until here because a cut at a side edge interpolates y between two
  // heights already within the screen, so it cannot bring back a vertex above or below it.
  if (r.x < l.x) std::swap(l, r);
  if (m.x < l.x) std::swap(l, m);
  if (r.x < m.x) std::swap(m, r);

  // 5. The left edge.
  if (l.x < 0.0f) {
    if (m.x >= 0.0f) {
      // Only L is off to the left. The piece q, m, p goes back through the clipper since M may
      // still be beyond the right edge, while q, m, r continues with q as its leftmost vertex.
      const TGlideVertex p = CutAtX(l, m, 0.0f), q = CutAtX(l, r, 0.0f);
      TriangleClipper(q, m, p);
      l = q;
    } else if (r.x < 0.0f) {
      return;
    } else {
      const TGlideVertex p = CutAtX(m, r, 0.0f), q = CutAtX(l, r, 0.0f);
      l = p;
      m = q;
    }
  }

  // 6. The right edge.
  if (r.x <= w) {
    grDrawTriangle(&l, &m, &r);
  } else if (m.x <= w) {
    // Only R is beyond the right edge. The rest l, m, k, g is split along m-g; the piece k, m, g
    // needs no further cut and goes straight to the board.
    const TGlideVertex g = CutAtX(l, r, w), k = CutAtX(m, r, w);
    TriangleClipper(l, g, m);
    grDrawTriangle(&k, &m, &g);
  } else if (l.x > w) {
    return;
  } else {
    // The outer vertex is passed first here, so in the textured modes the 1/w of the new vertices
    // comes from R and M, not from L.
    const TGlideVertex g = CutAtX(r, l, w), k = CutAtX(m, l, w);
    grDrawTriangle(&l, &g, &k);
  }
}

void ClipTriangleUtility(const TGlideVertex& a, const TGlideVertex& b, const TGlideVertex& c) {
  guDrawTriangleWithClip(&a, &b, &c);
}

// ---- Primitives

namespace {

// The empty braces zero colour, alpha, 1/w and texture coordinates, so a primitive sets only what
// its mode reads.
TGlideVertex At(const TScreenPoint& p) {
  TGlideVertex v{};
  v.x = p.sx;
  v.y = p.sy;
  return v;
}

TGlideVertex At(float x, float y) {
  TGlideVertex v{};
  v.x = x;
  v.y = y;
  return v;
}

void SetRgb(TGlideVertex& v, float r, float g, float b) {
  v.r = r;
  v.g = g;
  v.b = b;
}

void SetRgb(TGlideVertex& v, const TRgbF& c) { SetRgb(v, c.r, c.g, c.b); }

// The board takes texture coordinates already multiplied by 1/w: at 1/w 0.25 texel column 100 is
// stored as 25. A 1/w of 1 leaves them as they are, for flat pictures.
void SetTexel(TGlideVertex& v, float s, float t, float oow) {
  v.oow = oow;
  v.tmu[0].sow = s * oow;
  v.tmu[0].tow = t * oow;
}

// A palette colour at a light level, channel by channel.
void SetLit(TGlideVertex& v, uint8_t colour, int32_t level) {
  const TPaletteEntry& e = GamePalette[colour];
  SetRgb(v, static_cast<float>(std::min(e.red * level / 128, 255)),
         static_cast<float>(std::min(e.green * level / 128, 255)),
         static_cast<float>(std::min(e.blue * level / 128, 255)));
}

// The translucent overlays: white from level 128 up, black below.
void ChooseOverlay(bool white) {
  guColorCombineFunction(white ? GR_COLORCOMBINE_ONE : GR_COLORCOMBINE_ZERO);
}

}  // namespace

void SetVertexXY(TScreenPoint& point, float x, float y) {
  point.sx = x;
  point.sy = y;
}

// Does not check the slot, so the primitives below test Drawable first. An address of 0 says
// nothing about whether the page was sent.
void SelectTexture(int32_t slot) {
  grTexSource(GR_TMU0, ImageBank.textureAddress[slot], GR_MIPMAPLEVELMASK_EVEN, &TTextureInfo);
}

void FillQuadLit(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                 const TScreenPoint& d, int32_t la, int32_t lb, int32_t lc, int32_t ld,
                 uint8_t colour) {
  SetRenderMode(RenderGouraud);
  TGlideVertex v[4] = {At(a), At(b), At(c), At(d)};
  SetLit(v[0], colour, la);
  SetLit(v[1], colour, lb);
  SetLit(v[2], colour, lc);
  SetLit(v[3], colour, ld);
  SubmitQuad(v[0], v[1], v[2], v[3]);
}

void FillQuadFlat(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                  const TScreenPoint& d, uint32_t rgb) {
  SetRenderMode(RenderFlat);
  // In flat mode the colour comes from this constant, not from the vertices, which therefore carry
  // none.
  grConstantColorValue(rgb);
  SubmitQuad(At(a), At(b), At(c), At(d));
}

// Below 128 the black overlay fades as the level rises: level 0 gives 256, held at 255, and 127
// gives 2. From 128 the white one does the same, from 254 at level 128 down to 0 at 255.
int32_t QuadAlpha(uint8_t level, bool& white) {
  white = level >= 128;
  const int32_t alpha = white ? (255 - level) * 2 : (128 - level) * 2;
  return std::min(alpha, 255);
}

void ShadeQuad(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
               const TScreenPoint& d, uint8_t level) {
  SetRenderMode(RenderTranslucent);
  bool white = false;
  const float alpha = static_cast<float>(QuadAlpha(level, white));
  // Has to follow SetRenderMode, since entering the translucent mode can set the colour combine
  // and would overwrite the choice. It is repeated for each polygon because black and white share
  // one mode.
  ChooseOverlay(white);
  TGlideVertex v[4] = {At(a), At(b), At(c), At(d)};
  for (TGlideVertex& vertex : v) vertex.a = alpha;
  SubmitQuad(v[0], v[1], v[2], v[3]);
}

// Spreads the alpha of QuadAlpha by 32 to each side. Level 100 gives 56 there, so corners a and c
// get 24 and b and d get 88. When the upper value is held at 255, the lower one is still 64
// beneath it: level 128 gives 191 and 255.
TCornerAlphas GradedAlphas(uint8_t level) {
  bool white = false;
  const int32_t alpha = std::min(QuadAlpha(level, white) + 32, 255);
  return {alpha - 64, alpha};
}

void ShadeQuadGraded(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                     const TScreenPoint& d, uint8_t level) {
  SetRenderMode(RenderTranslucent);
  bool white = false;
  // Called only for the black-or-white choice; the alphas come from GradedAlphas, which keeps that
  // choice to itself.
  QuadAlpha(level, white);
  ChooseOverlay(white);
  const TCornerAlphas alphas = GradedAlphas(level);
  TGlideVertex v[4] = {At(a), At(b), At(c), At(d)};
  v[0].a = v[2].a = static_cast<float>(alphas.ac);
  v[1].a = v[3].a = static_cast<float>(alphas.bd);
  SubmitQuad(v[0], v[1], v[2], v[3]);
}

// Grows with the distance from 128 on both sides: 100 gives black at 56, 128 gives 0 and 200 gives
// white at 144. QuadAlpha differs from 128 up, so the two cannot be exchanged.
int32_t TriangleAlpha(uint8_t level, bool& white) {
  white = level >= 128;
  return white ? (level - 128) * 2 : (128 - level) * 2;
}

void ShadeTriangle(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                   uint8_t level) {
  SetRenderMode(RenderTranslucent);
  bool white = false;
  const float alpha = static_cast<float>(TriangleAlpha(level, white));
  ChooseOverlay(white);
  TGlideVertex v[3] = {At(a), At(b), At(c)};
  for (TGlideVertex& vertex : v) vertex.a = alpha;
  SubmitTriangle(v[0], v[1], v[2]);
}

void DrawLinePolygon(const TScreenPoint& a, const TScreenPoint& b, uint8_t level) {
  SetRenderMode(RenderTranslucent);
  bool white = false;
  const float alpha = static_cast<float>(TriangleAlpha(level, white) & 255);
  ChooseOverlay(white);
  TGlideVertex v[2] = {At(a), At(b)};
  for (TGlideVertex& vertex : v) {
    SetRgb(vertex, 255.0f, 255.0f, 255.0f);
    vertex.a = alpha;
  }
  // Goes to the board directly, so lines are neither cut by ClipTriangles nor counted.
  grDrawLine(&v[0], &v[1]);
}

namespace {

// A textured vertex: column u (low byte) and bottom-up row v (high byte) of
// the page, over the depth.
TGlideVertex Textured(const TScreenPoint& p, uint16_t texel, int32_t depth) {
  // A texel of 0x1234 means column 52 and row 18. The depth is a divisor and must not be zero.
  TGlideVertex v = At(p);
  SetTexel(v, static_cast<float>(texel & 255), static_cast<float>(texel >> 8),
           1.0f / static_cast<float>(depth));
  return v;
}

bool Drawable(int32_t slot) { return SlotPage(slot) != nullptr; }

}  // namespace

void TextureTriangle(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                     uint16_t ta, uint16_t tb, uint16_t tc, int32_t da, int32_t db, int32_t dc,
                     int32_t slot) {
  // Tested before any state is touched, so a slot without a full page leaves the mode and the
  // selected texture as they were.
  if (!Drawable(slot)) return;
  SetRenderMode(RenderTexture);
  SelectTexture(slot);
  SubmitTriangle(Textured(a, ta, da), Textured(b, tb, db), Textured(c, tc, dc));
}

void TextureQuad(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                 const TScreenPoint& d, uint16_t ta, uint16_t tb, uint16_t tc, uint16_t td,
                 int32_t da, int32_t db, int32_t dc, int32_t dd, int32_t slot) {
  if (!Drawable(slot)) return;
  SetRenderMode(RenderTexture);
  SelectTexture(slot);
  SubmitQuad(Textured(a, ta, da), Textured(b, tb, db), Textured(c, tc, dc), Textured(d, td, dd));
}

// A rectangle around the line, longer by the same distance at both ends as it is wide to each
// side. With width 29 from (0, 0) to (100, 0) that distance is about 10, giving corners near (-10,
// -10) and (110, 10).
void DrawCapsuleFilled(const TScreenPoint& p0, const TScreenPoint& p1, uint32_t rgb, float width) {
  SetRenderMode(RenderFlat);
  grConstantColorValue(rgb);
  const float dx = p1.sx - p0.sx, dy = p1.sy - p0.sy;
  const float lengthSquared = dx * dx + dy * dy;
  // Two equal points have no direction and would divide by zero below. Nothing is drawn, but the
  // mode and the constant colour have already changed.
  if (lengthSquared == 0.0f) return;
  const float k = width / (2.9f * std::sqrt(lengthSquared));
  const float ex = Snap(dx * k), ey = Snap(dy * k);
  // The offset along the line and the same offset turned by 90 degrees, added and subtracted;
  // these two sums give all four corners.
  const float u = ex - ey, v = ex + ey;
  SubmitQuad(At(p0.sx - u, p0.sy - v), At(p1.sx + v, p1.sy - u), At(p1.sx + u, p1.sy + v),
             At(p0.sx - v, p0.sy + u));
}

// The page holds one disc per size in cells of 32 texels, eight to a row, largest first. Diameter
// 10 gives k 22, so column 192, row 64 and size 10; from 32 up it is the first cell, at (0, 0).
TDiscSquare DiscSquare(int32_t diameter) {
  const int32_t size = std::min(diameter, 32);
  const int32_t k = 32 - size;
  return {(k % 8) * 32, (k / 8) * 32, size};
}

namespace {

constexpr int32_t CircleSlot = 9;

void DrawDisc(const TScreenPoint& p, uint8_t diameter, const TRgbF& topLeft, const TRgbF& right,
              const TRgbF& bottomLeft) {
  if (!Drawable(CircleSlot)) return;
  // Taken from the full diameter and not from the square's size, so a disc wider than 32 is the
  // largest picture stretched.
  const float half = static_cast<float>(diameter) * 0.5f;
  const TDiscSquare square = DiscSquare(diameter);
  const float cx = static_cast<float>(square.column), cy = static_cast<float>(square.row);
  const float s = static_cast<float>(square.size);
  SelectTexture(CircleSlot);
  SetRenderMode(RenderSprite);
  TGlideVertex v[4] = {At(p.sx - half, p.sy - half), At(p.sx + half, p.sy - half),
                       At(p.sx + half, p.sy + half), At(p.sx - half, p.sy + half)};
  // Sprite mode multiplies the texture by these colours, so differing corners shade the disc
  // across its face.
  SetRgb(v[0], topLeft);
  SetRgb(v[1], right);
  SetRgb(v[2], right);
  SetRgb(v[3], bottomLeft);
  SetTexel(v[0], cx, cy, 1.0f);
  SetTexel(v[1], cx + s, cy, 1.0f);
  SetTexel(v[2], cx + s, cy + s, 1.0f);
  SetTexel(v[3], cx, cy + s, 1.0f);
  for (TGlideVertex& vertex : v) vertex.a = 255.0f;
  SubmitQuad(v[0], v[1], v[2], v[3]);
}

}  // namespace

void DrawDiscTextured(const TScreenPoint& p, uint8_t diameter, uint8_t colour) {
  // Bright at the top left, dark along the whole right side and plain at the bottom left, which
  // makes the disc look lit from the upper left.
  DrawDisc(p, diameter, BrightRgb[colour], DarkRgb[colour], PlainRgb[colour]);
}

void DrawDiscFilled(const TScreenPoint& p, uint8_t diameter, uint8_t colour) {
  // The same colour at all corners leaves only the shading of the picture itself.
  DrawDisc(p, diameter, PlainRgb[colour], PlainRgb[colour], PlainRgb[colour]);
}
