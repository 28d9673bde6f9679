// The board's side of the scene: the projection in singles (snapped to the
// board's 1/16 pixel), the dispatch of each listed polygon and its shadow
// onto the primitives by type, the cut of the pitch markings at the near
// limit, and the faces the objects built in code are given.
//
// The rule a reader must know: a polygon with a tested depth below the near
// limit is skipped, except the markings (type 21), which are cut there.
#include <algorithm>

#include "engine-glide/glide.h"
#include "engine/krgdx_faces.h"
#include "engine/krgdx_scene.h"

namespace {

using scene::Linked;
using scene::ShadowLinked;

constexpr uint8_t ShadowColour = 18;

bool Deep(const TPoint3D& p) { return p.y >= NearPlane; }

// Whether the first count view (or shadow) points are all deep enough.
bool InFront(const TPolygonRecord& poly, int32_t count, bool shadow) {
  for (int k = 0; k < count; ++k)
    if (!Deep(shadow ? poly.ShadowPoint(k) : poly.ViewPoint(k))) return false;
  return true;
}

int32_t Depth(const TPolygonRecord& poly, int k) { return poly.ViewPoint(k).y; }
int32_t ShadowDepth(const TPolygonRecord& poly, int k) { return poly.ShadowPoint(k).y; }

// The radius of a capsule or a disc: the low byte of the fourth index, signed.
int32_t ByteRadius(const TPolygonRecord& poly) {
  return static_cast<int8_t>(poly.vertices[3] & 0xFF);
}

uint8_t ColourByte(const TPolygonRecord& poly) { return static_cast<uint8_t>(poly.colour & 0xFF); }

float CapsuleWidth(int32_t radius, int32_t d0, int32_t d1) {
  return static_cast<float>(ProjScale) * 4.0f * static_cast<float>(radius) /
         static_cast<float>(int64_t{d0} + d1);
}

int32_t DiscDiameter(int32_t radius, int32_t depth) {
  return static_cast<int32_t>(int64_t{ProjScale} * 2 * radius / depth);
}

void ChooseClipping(const TPolygonRecord& poly) {
  ClipTriangles = FreeCamera || poly.crossesEdge ? 1 : 0;
}

void ChooseClipper() { TriangleClipper = FreeCamera ? ClipTriangleUtility : ClipTriangleTopBottom; }

}  // namespace

TScreenPoint ProjectPoint(const TPoint3D& v) {
  if (v.y == 0) {
    return {static_cast<float>(ScreenCentre.x + int64_t{ProjScale} * v.x),
            static_cast<float>(ScreenCentre.y + int64_t{ProjScale} * v.z)};
  }
  const float r = 1.0f / static_cast<float>(v.y);
  return {Snap(static_cast<float>(v.x) * ProjScaleF * r + ScreenCentreF.x),
          Snap(static_cast<float>(v.z) * ProjScaleF * r + ScreenCentreF.y)};
}

void ClipPolygonNear(TPolygonRecord& poly) {
  if (!Linked(poly, 4)) return;
  bool near[4];
  int count = 0;
  for (int k = 0; k < 4; ++k) {
    near[k] = Depth(poly, k) <= NearPlane;
    count += near[k];
  }
  if (count != 2) return;
  // Each near vertex moves along the edge to its far neighbour.
  int from[2], toward[2];
  if (near[1] && near[2]) {
    from[0] = 1, toward[0] = 0, from[1] = 2, toward[1] = 3;
  } else if (near[0] && near[1]) {
    from[0] = 0, toward[0] = 3, from[1] = 1, toward[1] = 2;
  } else if (near[0] && near[3]) {
    from[0] = 0, toward[0] = 1, from[1] = 3, toward[1] = 2;
  } else if (near[2] && near[3]) {
    from[0] = 2, toward[0] = 1, from[1] = 3, toward[1] = 0;
  } else {
    return;  // a diagonal pair
  }
  TScreenPoint s[4];
  for (int k = 0; k < 4; ++k) s[k] = poly.ScreenPoint(k);
  for (int c = 0; c < 2; ++c)
    s[from[c]] = ProjectPoint(ClipSegmentNear(poly.ViewPoint(from[c]), poly.ViewPoint(toward[c])));
  ShadeQuadGraded(s[0], s[1], s[2], s[3], ColourByte(poly));
}

void DrawPolygon(TPolygonRecord& poly) {
  ChooseClipping(poly);
  const int32_t count = PolygonVertexCount(poly.type);
  if (!Linked(poly, count)) return;
  auto sp = [&poly](int k) -> const TScreenPoint& { return poly.ScreenPoint(k); };
  const uint8_t colour = ColourByte(poly);
  switch (poly.type) {
    case 1:
      if (InFront(poly, 4, false))
        FillQuadFlat(sp(0), sp(1), sp(2), sp(3), static_cast<uint32_t>(LightTable[poly.light][colour]));
      break;
    case 2:
      if (InFront(poly, 2, false)) DrawLine(sp(0), sp(1), colour);
      break;
    case 4:
      if (InFront(poly, 3, false))
        TextureTriangle(sp(0), sp(1), sp(2), poly.texels[0], poly.texels[1], poly.texels[2],
                        Depth(poly, 0), Depth(poly, 1), Depth(poly, 2), poly.colour);
      break;
    case 5:
      if (InFront(poly, 4, false))
        TextureQuad(sp(0), sp(1), sp(2), sp(3), poly.texels[0], poly.texels[1], poly.texels[2],
                    poly.texels[3], Depth(poly, 0), Depth(poly, 1), Depth(poly, 2), Depth(poly, 3),
                    poly.colour);
      break;
    case 14:
      if (InFront(poly, 2, false)) {
        const float width = CapsuleWidth(ByteRadius(poly), Depth(poly, 0), Depth(poly, 1));
        if (width > 0.0f)
          DrawCapsuleFilled(sp(0), sp(1), static_cast<uint32_t>(LightTable[poly.light][colour]), width);
      }
      break;
    case 15:
      if (InFront(poly, 1, false)) {
        const int32_t diameter = DiscDiameter(ByteRadius(poly), Depth(poly, 0));
        if (diameter > 0)
          DrawDiscTextured(sp(0), static_cast<uint8_t>(diameter), colour);
        else
          DrawDiscFilled(sp(0), static_cast<uint8_t>(-diameter), colour);
      }
      break;
    case 17:
      if (InFront(poly, 4, false)) ShadeQuadGraded(sp(0), sp(1), sp(2), sp(3), 208);
      break;
    case 20:
      if (InFront(poly, 3, false)) ShadeTriangle(sp(0), sp(1), sp(2), colour);
      break;
    case 21:
      if (InFront(poly, 4, false))
        ShadeQuadGraded(sp(0), sp(1), sp(2), sp(3), colour);
      else
        ClipPolygonNear(poly);
      break;
    case 22:
      if (InFront(poly, 2, false)) DrawLinePolygon(sp(0), sp(1), colour);
      break;
    default:
      break;  // type 0 and the rest have no drawing on the board
  }
}

void DrawShadowPolygon(TPolygonRecord& poly) {
  ChooseClipping(poly);
  const int32_t count = PolygonVertexCount(poly.type);
  if (!ShadowLinked(poly, count)) return;
  auto ss = [&poly](int k) -> const TScreenPoint& { return poly.ShadowScreenPoint(k); };
  switch (poly.type) {
    case 1:
    case 5:
      if (InFront(poly, 4, true))
        FillQuadFlat(ss(0), ss(1), ss(2), ss(3), static_cast<uint32_t>(LightTable[128][ShadowColour]));
      break;
    case 2:
      if (InFront(poly, 2, true)) DrawLine(ss(0), ss(1), ShadowColour);
      break;
    case 14:
      if (InFront(poly, 2, true)) {
        const float width = CapsuleWidth(ByteRadius(poly), ShadowDepth(poly, 0), ShadowDepth(poly, 1));
        if (width > 0.0f)
          DrawCapsuleFilled(ss(0), ss(1), static_cast<uint32_t>(PaletteRgb[ShadowColour]), width);
      }
      break;
    case 15:
      if (InFront(poly, 1, true)) {
        // The whole 16-bit radius here. A negative one casts no shadow (the
        // low byte of its diameter would draw a huge disc), and a diameter
        // past a byte is held at 255 rather than wrapped.
        const int32_t diameter = DiscDiameter(poly.vertices[3], ShadowDepth(poly, 0));
        if (diameter > 0)
          DrawDiscFilled(ss(0), static_cast<uint8_t>(std::min(diameter, 255)), ShadowColour);
      }
      break;
    default:
      break;
  }
}

void DrawStaticPolygons() {
  ChooseClipper();
  for (int i = 0; i < StaticPolygonCount; ++i) DrawPolygon(*StaticPolygonList[i]);
}

void DrawScenePolygons() {
  ChooseClipper();
  for (int i = 0; i < ScenePolygonCount; ++i)
    if (ScenePolygonList[i]->shadowVisible) DrawShadowPolygon(*ScenePolygonList[i]);
  for (int i = 0; i < ScenePolygonCount; ++i)
    if (ScenePolygonList[i]->visible) DrawPolygon(*ScenePolygonList[i]);
}

// ---- The faces of the objects built in code: translucent overlays

TBuiltFace MarkerFace() { return {20, 104}; }

TBuiltFace RingFace(bool band, int32_t) { return {static_cast<uint8_t>(band ? 21 : 22), 192}; }

TBuiltFace ArcBandFace(int32_t) { return {21, 192}; }

// The board always draws the textured pitch.
bool PitchTilesWanted() { return true; }
