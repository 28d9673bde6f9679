// The 8-bit display's side of the scene: the pitch background of the top-down
// view and the per-type polygon dispatch onto the software rasterizer.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/krgdx.h"
#include "engine/krgdx_scene.h"

using scene::Linked;
using scene::ShadowLinked;

// Paints the top-down pitch background and draws the listed polygons with the software rasterizer.
// DrawPitchBackground culls first, then alternates background pieces with slices of
// CullAndTransform, so the polygon list is complete when it returns. DrawScenePolygons then goes
// through that list twice, shadows before bodies, and DrawStaticPolygons goes through the
// stadium's list once. DrawPolygon and DrawShadowPolygon set ClipEnabled, gather the projected
// points and choose a fill routine by polygon type. SetFpuSinglePrecision, which CullAndTransform
// calls, does nothing for this display.
void SetFpuSinglePrecision() {}

// ---- The top-down view

void DrawPitchBackground() {
  const int32_t type = std::clamp(PitchType, 0, 5);
  const uint8_t* colours = PitchColourSets[type];
  const int64_t h = CameraPosition.z;
  // Heights of 1 and less end here because the code below divides by h and by h / 2.
  if (PitchMode == 1 || h <= 1) {
    CullAndTransform(-1, 0);
    ClearScreen(colours[1]);
    CullAndTransform(0, InstanceSortCount);
    return;
  }
  const int64_t p = ProjScale;
  // Screen pixels from the pitch reference point to the left edge: 1000 units right of it, with p
  // 400, h 2000 and centre 160, the scroll is 200 - 160 = 40.
  const int64_t scrollX = (CameraPosition.x - 1536) * p / h - ScreenCentre.x;
  const int64_t scrollY = (CameraPosition.y - 2048) * p / h - ScreenCentre.y;
  const int32_t w = ScreenWidth, hh = ScreenHeight;
  if (PitchMode == 3) {
    // The image's repeat length in 1/256 pixel. 786432 is 3072 * 256, and halving h doubles the
    // span to 6144 units: p 512 and h 3072 give 262144, or 1024 pixels.
    const int64_t e = p * 786432 / (h / 2);
    if (e <= 0) {
      CullAndTransform(-1, 0);
      CullAndTransform(0, InstanceSortCount);
      return;
    }
    auto phase = [e](int64_t scroll) {
      // The remainder of a negative scroll is negative, so one period is added: with a period of
      // 1024 pixels, scroll -10 becomes 1014.
      int64_t m = (scroll * 256) % e;
      if (m < 0) m += e;
      return static_cast<int32_t>(m / 256);
    };
    const int32_t px = phase(scrollX), py = phase(scrollY);
    CullAndTransform(-1, 0);
    const int32_t q = InstanceSortCount / 4;
    const int32_t vw = VisibleSize.w, vh = VisibleSize.h;
    // The four copies meet at (w - px, hh - py) and between them cover the screen with the wrapped
    // image.
    BlitImageRect(0, w - px, hh - py, w - vw, hh - vh, px, py);
    CullAndTransform(0, q);
    BlitImageRect(0, w - px, 0, w - vw, py, px, hh - py);
    CullAndTransform(q, 2 * q);
    BlitImageRect(0, 0, hh - py, px, hh - vh, w - px, py);
    CullAndTransform(2 * q, 3 * q);
    BlitImageRect(0, 0, 0, px, py, w - px, hh - py);
    // The last slice runs to the end of the list and so takes the remainder: 10 instances are
    // split 2, 2, 2 and 4.
    CullAndTransform(3 * q, InstanceSortCount);
    return;
  }
  // The checks of three shades.
  const int64_t e = p * 786432 / h;
  CullAndTransform(-1, 0);
  // A zero check size would make split and the column count divide by zero.
  if (e <= 0) {
    ClearScreen(colours[1]);
    CullAndTransform(0, InstanceSortCount);
    return;
  }
  auto split = [e](int64_t scroll, int32_t& phase, int32_t& parity) {
    const int64_t s = scroll * 256;
    int64_t index = s / e;
    // Plain division rounds towards zero, which would repeat check 0 on both sides of the origin.
    // With checks of 512 pixels, scroll -10 gives index -1, phase 502 and parity 1.
    if (s % e != 0 && s < 0) --index;  // floor
    phase = static_cast<int32_t>((s - index * e) / 256);
    parity = static_cast<int32_t>(index & 1);
  };
  int32_t phaseX, parityX, phaseY, parityY;
  split(scrollX, phaseX, parityX);
  split(scrollY, phaseY, parityY);
  // Rounded up, and the loops run one step further, because the first check may be mostly off
  // screen: 640 pixels at phase 502 show 10, 512 and 118 pixels of three checks.
  const int32_t columns = static_cast<int32_t>((int64_t{w} * 256 + e - 1) / e);
  const int32_t rows = static_cast<int32_t>((int64_t{hh} * 256 + e - 1) / e);
  const float share = static_cast<float>(InstanceSortCount) / static_cast<float>((columns + 1) * (rows + 1));
  float done = 0.0f;
  // One pixel more than the truncated size, so that rounding leaves no gaps between checks.
  const int32_t size = static_cast<int32_t>(e / 256) + 1;
  for (int32_t i = 0; i <= columns; ++i) {
    parityX = 1 - parityX;
    for (int32_t j = 0; j <= rows; ++j) {
      // The two parities add up to 0, 1 or 2, so the middle shade lies between the light and dark
      // checks in both directions.
      const uint8_t colour = colours[parityX + parityY];
      parityY = 1 - parityY;
      int32_t x0 = static_cast<int32_t>(e * i / 256) - phaseX;
      int32_t y0 = static_cast<int32_t>(e * j / 256) - phaseY;
      int32_t x1 = x0 + size, y1 = y0 + size;
      x0 = std::max(x0, 0);
      y0 = std::max(y0, 0);
      x1 = std::min(x1, w);
      y1 = std::min(y1, hh);
      if (x1 > x0 && y1 > y0) FillRect(x0, y0, x1 - x0, y1 - y0, colour);
      // Each slice starts at the rounded sum where the one before ended, so no instance is skipped
      // or done twice: a share of 0.4 gives the ranges 0-0, 0-1 and 1-1.
      const int32_t from = static_cast<int32_t>(std::nearbyintf(done));
      const int32_t to = static_cast<int32_t>(std::nearbyintf(done + share));
      CullAndTransform(from, to);
      done += share;
    }
    // An even row count means an odd number of flips above, which would leave the next column
    // starting on the wrong parity.
    if (rows % 2 == 0) parityY = 1 - parityY;
  }
  // The slices add up in single precision; whatever they left out is
  // transformed last, so that no instance is drawn with last frame's points.
  const int32_t reached = static_cast<int32_t>(std::nearbyintf(done));
  if (reached < InstanceSortCount) CullAndTransform(reached, InstanceSortCount);
}

// ---- Drawing

namespace {

bool InFront(const TPoint3D* const* points, int32_t count) {
  // A vertex exactly on the near plane counts as in front here, while ClipPolygonNear counts it as
  // near.
  for (int k = 0; k < count; ++k)
    if (points[k]->y < NearPlane) return false;
  return true;
}

// Types 14 and 15 keep a radius in the fourth vertex slot. Its low byte is read as signed, so 200
// becomes -56, and the sign chooses between the textured and the filled shape.
int8_t ByteRadius(const TPolygonRecord& poly) { return static_cast<int8_t>(poly.vertices[3] & 0xFF); }

uint8_t Shaded(const TPolygonRecord& poly) {
  if (ShadeTable == nullptr) return 0;
  // One row of 256 entries per light level: light 84 and colour 10 read entry 21514.
  return ShadeTable[poly.light * 256 + (poly.colour & 255)];
}

}  // namespace

void ClipPolygonNear(TPolygonRecord& poly) {
  if (!Linked(poly, 4)) return;
  bool near[4];
  int count = 0;
  for (int k = 0; k < 4; ++k) {
    near[k] = poly.ViewPoint(k).y <= NearPlane;
    count += near[k];
  }
  // Just the case of two neighbouring near vertices is cut; with one, three or four of them near,
  // nothing is drawn.
  if (count != 2) return;
  // Each near vertex moves along the edge to its far neighbour.
  int cutFrom[2], cutToward[2];
  if (near[1] && near[2]) {
    cutFrom[0] = 1, cutToward[0] = 0, cutFrom[1] = 2, cutToward[1] = 3;
  } else if (near[0] && near[1]) {
    cutFrom[0] = 0, cutToward[0] = 3, cutFrom[1] = 1, cutToward[1] = 2;
  } else if (near[0] && near[3]) {
    cutFrom[0] = 0, cutToward[0] = 1, cutFrom[1] = 3, cutToward[1] = 2;
  } else if (near[2] && near[3]) {
    cutFrom[0] = 2, cutToward[0] = 1, cutFrom[1] = 3, cutToward[1] = 0;
  } else {
    return;  // a diagonal pair
  }
  TScreenPoint s[4];
  for (int k = 0; k < 4; ++k) s[k] = poly.ScreenPoint(k);
  for (int c = 0; c < 2; ++c) {
    const TPoint3D cut = ClipSegmentNear(poly.ViewPoint(cutFrom[c]), poly.ViewPoint(cutToward[c]));
    // The far vertices keep their projected points, so the result is still a quad in the original
    // order.
    s[cutFrom[c]] = ProjectPoint(cut);
  }
  FillQuad(s[0], s[1], s[2], s[3], ColourFillWords[Shaded(poly)]);
}

void DrawPolygon(TPolygonRecord& poly) {
  ClipEnabled = FreeCamera || poly.crossesEdge ? 1 : 0;
  const int32_t count = PolygonVertexCount(poly.type);
  // Nothing may read the points before this check, as unlinked polygons have null arrays.
  if (!Linked(poly, count)) return;
  const uint8_t shaded = Shaded(poly);
  const uint32_t fill = ColourFillWords[shaded];
  const TScreenPoint* s[4] = {};
  const TPoint3D* v[4] = {};
  for (int k = 0; k < count; ++k) {
    s[k] = &poly.ScreenPoint(k);
    v[k] = &poly.ViewPoint(k);
  }
  switch (poly.type) {
    case 0:
      if (InFront(v, 3)) FillTriangle(*s[0], *s[1], *s[2], fill);
      break;
    // The flat quad is the one type cut at the near plane; the others are left out once a vertex
    // comes too close.
    case 1:
      if (InFront(v, 4))
        FillQuad(*s[0], *s[1], *s[2], *s[3], fill);
      else
        ClipPolygonNear(poly);
      break;
    case 2:
      if (InFront(v, 2)) DrawLine(s[0]->sx, s[0]->sy, s[1]->sx, s[1]->sy, shaded);
      break;
    case 4:
      if (InFront(v, 3))
        TextureTriangle(*s[0], *s[1], *s[2], poly.texels[0], poly.texels[1], poly.texels[2],
                        poly.light, poly.colour);
      break;
    case 5:
      if (InFront(v, 4))
        TextureQuad(*s[0], *s[1], *s[2], *s[3], poly.texels[0], poly.texels[1], poly.texels[2],
                    poly.texels[3], poly.light, poly.colour);
      break;
    case 14:
      if (InFront(v, 2) && poly.viewNormal != nullptr) {
        // The width is the diameter at the mean depth: scale 400, radius 10 and depths 900 and
        // 1100 give 16000 / 2000 = 8. A width of zero draws nothing.
        const int64_t w = 4 * int64_t{ProjScale} * ByteRadius(poly) / (int64_t{v[0]->y} + v[1]->y);
        if (w > 0)
          DrawCapsuleTextured(*s[0], *s[1], *poly.viewNormal, shaded, static_cast<int32_t>(w));
        else if (w < 0)
          DrawCapsuleFilled(*s[0], *s[1], *poly.viewNormal, fill, static_cast<int32_t>(-w));
      }
      break;
    case 15:
      if (InFront(v, 1)) {
        const int64_t w = 2 * int64_t{ProjScale} * ByteRadius(poly) / v[0]->y;
        if (w > 0)
          DrawDiscTextured(*s[0], static_cast<int32_t>(std::min<int64_t>(w, INT32_MAX)), shaded);
        else
          DrawDiscFilled(*s[0], static_cast<int32_t>(std::min<int64_t>(-w, INT32_MAX)), fill);
      }
      break;
    case 17:
      if (InFront(v, 4)) TextureQuadAlt(*s[0], *s[1], *s[2], *s[3], poly.light, poly.colour);
      break;
    default:
      break;
  }
}

void DrawShadowPolygon(TPolygonRecord& poly) {
  ClipEnabled = 1;
  const int32_t count = PolygonVertexCount(poly.type);
  if (!ShadowLinked(poly, count)) return;
  const uint8_t shade = ShadeTable == nullptr ? 0 : ShadeTable[128 * 256 + 18];
  const uint32_t dark = ColourFillWords[shade];
  const TScreenPoint* s[4] = {};
  const TPoint3D* v[4] = {};
  for (int k = 0; k < count; ++k) {
    s[k] = &poly.ShadowScreenPoint(k);
    v[k] = &poly.ShadowPoint(k);
  }
  switch (poly.type) {
    case 1:
    case 5:
      // Quad shadows take colour 18 directly, while the other shapes use its shaded entry.
      if (InFront(v, 4)) FillQuad(*s[0], *s[1], *s[2], *s[3], ColourFillWords[18]);
      break;
    case 2:
      if (InFront(v, 2)) DrawLine(s[0]->sx, s[0]->sy, s[1]->sx, s[1]->sy, shade);
      break;
    case 14:
      if (InFront(v, 2) && poly.viewNormal != nullptr) {
        const int64_t w = 4 * int64_t{ProjScale} * ByteRadius(poly) / (int64_t{v[0]->y} + v[1]->y);
        if (w != 0)
          DrawCapsuleFilled(*s[0], *s[1], *poly.viewNormal, dark, static_cast<int32_t>(std::abs(w)));
      }
      break;
    case 15:
      // A disc with a negative radius casts no shadow, and here the whole slot is read instead of
      // its low byte.
      if (InFront(v, 1) && poly.vertices[3] >= 0) {
        const int64_t w = 2 * int64_t{ProjScale} * poly.vertices[3] / v[0]->y;
        DrawDiscFilled(*s[0], static_cast<int32_t>(std::min<int64_t>(w, INT32_MAX)), dark);
      }
      break;
    default:
      break;
  }
}

void DrawScenePolygons() {
  // All shadows go first, so that none falls over a body drawn earlier.
  for (int i = 0; i < ScenePolygonCount; ++i)
    if (ScenePolygonList[i]->shadowVisible) DrawShadowPolygon(*ScenePolygonList[i]);
  for (int i = 0; i < ScenePolygonCount; ++i)
    if (ScenePolygonList[i]->visible) DrawPolygon(*ScenePolygonList[i]);
}

void DrawStaticPolygons() {
  // RenderStaticScene lists just what passed ShadeLevel, so no flag is tested here.
  for (int i = 0; i < StaticPolygonCount; ++i) DrawPolygon(*StaticPolygonList[i]);
}
