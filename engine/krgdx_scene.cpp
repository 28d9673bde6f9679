// Scene rendering: culling, ordering, transforming, lighting and shadowing
// the scene instances and the static stadium, the pitch background of the
// top-down view, and the per-type polygon dispatch.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cmath>

#include "engine/krgdx.h"

TSortPair InstanceSortList[128] = {};
int32_t InstanceSortCount = 0;
TPolygonRecord* ScenePolygonList[ScenePolygonLimit] = {};
int32_t ScenePolygonCount = 0;
TPolygonRecord* StaticPolygonList[StaticPolygonLimit] = {};
int32_t StaticPolygonCount = 0;
const uint8_t PitchColourSets[6][3] = {{112, 113, 115}, {107, 109, 111}, {93, 94, 95},
                                       {112, 113, 115}, {161, 173, 175}, {73, 76, 178}};
uint8_t FreeCamera = 0;
uint8_t PitchMode = 0;
int32_t PitchType = 0;

// ---- Sorting

void SortByKey(TSortPair* list, int32_t lo, int32_t hi) {
  while (lo < hi) {
    const TSortPair pivot = list[lo];
    int32_t j = lo, i = hi;  // the hole is at j
    while (j < i) {
      while (i > j && list[i].key < pivot.key) --i;
      list[j] = list[i];
      while (j < i && list[j].key >= pivot.key) ++j;
      list[i] = list[j];
    }
    list[j] = pivot;
    SortByKey(list, lo, j - 1);
    lo = j + 1;
  }
}

void SetFpuSinglePrecision() {}

namespace {

// Whether the polygon is linked and has at least count vertices to read.
bool Linked(const TPolygonRecord& poly, int32_t count) {
  return poly.views != nullptr && poly.screens != nullptr && PolygonVertexCount(poly.type) >= count;
}

bool ShadowLinked(const TPolygonRecord& poly, int32_t count) {
  return poly.shadows != nullptr && poly.shadowScreens != nullptr &&
         PolygonVertexCount(poly.type) >= count;
}

int64_t Dot(const TPoint3D& a, const TPoint3D& b) {
  return int64_t{a.x} * b.x + int64_t{a.y} * b.y + int64_t{a.z} * b.z;
}

uint8_t LightFrom(int64_t d, const TPolygonRecord& poly) {
  const int64_t d0 = poly.ViewPoint(0).y, d2 = poly.ViewPoint(2).y;
  const int64_t divisor = 32 * std::abs(d0 + d2) + 240000;
  return static_cast<uint8_t>(64 + std::abs(d) / divisor);
}

void AppendScenePolygon(TPolygonRecord& poly) {
  if (ScenePolygonCount < ScenePolygonLimit) ScenePolygonList[ScenePolygonCount++] = &poly;
}

int32_t InstanceCount() { return std::min(SceneObjectCount, SceneObjectLimit); }

// The rotation record of an object's angles added to the camera's.
TCameraMatrix ObjectRotation(const TObjectRecord& object) {
  return RotationFor(object.pitch + Camera.pitch, object.roll + Camera.roll, object.yaw + Camera.yaw);
}

const TPoint3D& ModelNormal(const TObjectRecord& object, int32_t i) {
  // Read from the object's current point array, so that a pose the
  // animation put in place lights with its own normals.
  return object.modelPoints[object.pointCount + i];
}

bool ObjectReady(const TObjectRecord& object) {
  return object.modelPoints != nullptr && object.viewPoints != nullptr &&
         (object.polygonCount == 0 || object.polygons != nullptr);
}

// The free camera's test of an object's bounding square against the four
// side planes of the view, and its distance key.
bool InView(const TPoint3D& v, int32_t r) {
  const int64_t p = ProjScale, cx = ScreenCentre.x, cy = ScreenCentre.y;
  return -cx * v.y < p * (int64_t{v.x} + r) && p * (int64_t{v.x} - r) < cx * v.y &&
         -cy * v.y < p * (int64_t{v.z} + r) && p * (int64_t{v.z} - r) < cy * v.y;
}

int32_t DistanceKey(const TPoint3D& v) {
  const int32_t x = v.x >> 1, y = v.y >> 1, z = v.z >> 1;
  return WrapAdd(WrapAdd(WrapMul(x, x), WrapMul(y, y)), WrapMul(z, z));
}

}  // namespace

// ---- Lighting

bool ShadeLevel(TPolygonRecord& poly) {
  switch (poly.type) {
    case 2:
    case 15:
    case 20:
    case 22:
      poly.light = 128;
      return true;
    case 14:
      poly.light = 118;
      return true;
    default:
      break;
  }
  if (poly.viewNormal == nullptr || !Linked(poly, 3)) return false;
  const int64_t d = Dot(*poly.viewNormal, poly.ViewPoint(1));
  if (poly.type == 17) {
    poly.light = LightFrom(d, poly);
    return true;
  }
  if (d >= -1048576) return false;
  poly.light = LightFrom(d, poly);
  return true;
}

bool ShadowTest(const TPolygonRecord& poly) {
  if ((poly.type & 3) == 2 || (poly.type & 3) == 3) return true;
  if (poly.viewNormal == nullptr) return false;
  return Dot(*poly.viewNormal, LightVector) < -8388608;
}

// ---- The top-down view

void CullAndTransform(int32_t first, int32_t last) {
  if (first == -1) {
    const TVector2 tl = ScreenToPitch({0, 0});
    const TVector2 br = ScreenToPitch({ScreenWidth - 1, ScreenHeight - 1});
    InstanceSortCount = 0;
    for (int i = 0; i < InstanceCount(); ++i) {
      TObjectRecord& o = SceneObjects[i];
      const int64_t x = o.x, y = o.y, r = o.radius;
      int32_t key;
      if (r != 0) {
        if (!(x + r > tl.x && x - r < br.x && y + r > tl.y && y - r < br.y)) continue;
        key = -o.z;
        const bool inside = x + r <= br.x && x - r >= tl.x && y + r <= br.y && y - r >= tl.y;
        o.needsClipping = inside ? 0 : 1;
      } else if (o.alwaysDrawn) {
        key = 0;
        o.needsClipping = 1;
      } else {
        if (!(tl.x < x && x < br.x && tl.y < y && y < br.y)) continue;
        key = -o.z;
        o.needsClipping = 0;
      }
      InstanceSortList[InstanceSortCount++] = {static_cast<uint8_t>(i), key};
    }
    SortByKey(InstanceSortList, 0, InstanceSortCount - 1);
    ScenePolygonCount = 0;
    return;
  }
  SetFpuSinglePrecision();
  first = std::max(first, 0);
  last = std::min(last, InstanceSortCount);
  for (int32_t n = first; n < last; ++n) {
    TObjectRecord& o = SceneObjects[InstanceSortList[n].index];
    if (!ObjectReady(o)) continue;
    const TPoint3D offset = {WrapAdd(o.x, -CameraPosition.x), WrapAdd(CameraPosition.z, -o.z),
                             WrapAdd(o.y, -CameraPosition.y)};
    const TCameraMatrix rot = ObjectRotation(o);
    for (int i = 0; i < o.pointCount; ++i) {
      const TPoint3D p = RotateObjectPoint(rot, o.modelPoints[i]);
      TPoint3D& v = o.viewPoints[i];
      v = {WrapAdd(p.x, offset.x), WrapAdd(p.y, offset.y), WrapAdd(p.z, offset.z)};
      o.screenPoints[i] = ProjectPoint(v);
      o.shadowPoints[i] = ShadowPoint(v);
      o.shadowScreenPoints[i] = ProjectPoint(o.shadowPoints[i]);
    }
    for (int i = 0; i < o.polygonCount; ++i) {
      TPolygonRecord& poly = o.polygons[i];
      poly.crossesEdge = o.needsClipping;
      if (poly.viewNormal != nullptr) *poly.viewNormal = RotateObjectPoint(rot, ModelNormal(o, i));
      poly.visible = ShadeLevel(poly);
      poly.shadowVisible = poly.castsShadow && o.z != 0 && ShadowTest(poly);
      if (poly.visible || poly.shadowVisible) AppendScenePolygon(poly);
    }
  }
}

void DrawPitchBackground() {
  const int32_t type = std::clamp(PitchType, 0, 5);
  const uint8_t* colours = PitchColourSets[type];
  const int64_t h = CameraPosition.z;
  if (PitchMode == 1 || h <= 1) {
    CullAndTransform(-1, 0);
    ClearScreen(colours[1]);
    CullAndTransform(0, InstanceSortCount);
    return;
  }
  const int64_t p = ProjScale;
  const int64_t scrollX = (CameraPosition.x - 1536) * p / h - ScreenCentre.x;
  const int64_t scrollY = (CameraPosition.y - 2048) * p / h - ScreenCentre.y;
  const int32_t w = ScreenWidth, hh = ScreenHeight;
  if (PitchMode == 3) {
    const int64_t e = p * 786432 / (h / 2);
    if (e <= 0) {
      CullAndTransform(-1, 0);
      CullAndTransform(0, InstanceSortCount);
      return;
    }
    auto phase = [e](int64_t scroll) {
      int64_t m = (scroll * 256) % e;
      if (m < 0) m += e;
      return static_cast<int32_t>(m / 256);
    };
    const int32_t px = phase(scrollX), py = phase(scrollY);
    CullAndTransform(-1, 0);
    const int32_t q = InstanceSortCount / 4;
    const int32_t vw = VisibleSize.w, vh = VisibleSize.h;
    BlitImageRect(0, w - px, hh - py, w - vw, hh - vh, px, py);
    CullAndTransform(0, q);
    BlitImageRect(0, w - px, 0, w - vw, py, px, hh - py);
    CullAndTransform(q, 2 * q);
    BlitImageRect(0, 0, hh - py, px, hh - vh, w - px, py);
    CullAndTransform(2 * q, 3 * q);
    BlitImageRect(0, 0, 0, px, py, w - px, hh - py);
    CullAndTransform(3 * q, InstanceSortCount);
    return;
  }
  // The checks of three shades.
  const int64_t e = p * 786432 / h;
  CullAndTransform(-1, 0);
  if (e <= 0) {
    ClearScreen(colours[1]);
    CullAndTransform(0, InstanceSortCount);
    return;
  }
  auto split = [e](int64_t scroll, int32_t& phase, int32_t& parity) {
    const int64_t s = scroll * 256;
    int64_t index = s / e;
    if (s % e != 0 && s < 0) --index;  // floor
    phase = static_cast<int32_t>((s - index * e) / 256);
    parity = static_cast<int32_t>(index & 1);
  };
  int32_t phaseX, parityX, phaseY, parityY;
  split(scrollX, phaseX, parityX);
  split(scrollY, phaseY, parityY);
  const int32_t columns = static_cast<int32_t>((int64_t{w} * 256 + e - 1) / e);
  const int32_t rows = static_cast<int32_t>((int64_t{hh} * 256 + e - 1) / e);
  const float share = static_cast<float>(InstanceSortCount) / static_cast<float>((columns + 1) * (rows + 1));
  float done = 0.0f;
  const int32_t size = static_cast<int32_t>(e / 256) + 1;
  for (int32_t i = 0; i <= columns; ++i) {
    parityX = 1 - parityX;
    for (int32_t j = 0; j <= rows; ++j) {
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
      const int32_t from = static_cast<int32_t>(std::nearbyintf(done));
      const int32_t to = static_cast<int32_t>(std::nearbyintf(done + share));
      CullAndTransform(from, to);
      done += share;
    }
    if (rows % 2 == 0) parityY = 1 - parityY;
  }
  // The slices add up in single precision; whatever they left out is
  // transformed last, so that no instance is drawn with last frame's points.
  const int32_t reached = static_cast<int32_t>(std::nearbyintf(done));
  if (reached < InstanceSortCount) CullAndTransform(reached, InstanceSortCount);
}

// ---- The free camera

namespace {

int32_t CullObjects(const TPoint3D* positions, const int32_t* radii, const uint8_t* always, int32_t n,
                    TSortPair* list) {
  int32_t count = 0;
  for (int i = 0; i < n; ++i) {
    const TPoint3D v = CameraTransform(CameraMatrix, positions[i]);
    if (always[i]) {
      list[count++] = {static_cast<uint8_t>(i), INT32_MAX};
    } else if (InView(v, radii[i])) {
      list[count++] = {static_cast<uint8_t>(i), DistanceKey(v)};
    }
  }
  SortByKey(list, 0, count - 1);
  return count;
}

uint32_t staticFrame = 0;
uint32_t staticStamp[StaticPointLimit] = {};

void TransformStaticPoint(int32_t i) {
  if (i < 0 || i >= StaticPointCount || staticStamp[i] == staticFrame) return;
  staticStamp[i] = staticFrame;
  StaticRotatedPoints[i] = CameraTransform(CameraMatrix, StaticPoints[i]);
  StaticScreenPoints[i] = ProjectPoint(StaticRotatedPoints[i]);
  StaticShadowPoints[i] = ShadowPoint(StaticRotatedPoints[i]);
  StaticShadowScreenPoints[i] = ProjectPoint(StaticShadowPoints[i]);
}

}  // namespace

void RenderSceneObjects() {
  const int32_t n = InstanceCount();
  TPoint3D positions[SceneObjectLimit];
  int32_t radii[SceneObjectLimit];
  uint8_t always[SceneObjectLimit];
  for (int i = 0; i < n; ++i) {
    positions[i] = {SceneObjects[i].x, SceneObjects[i].y, SceneObjects[i].z};
    radii[i] = SceneObjects[i].radius;
    always[i] = SceneObjects[i].alwaysDrawn;
  }
  InstanceSortCount = CullObjects(positions, radii, always, n, InstanceSortList);
  ScenePolygonCount = 0;
  for (int32_t k = 0; k < InstanceSortCount; ++k) {
    TObjectRecord& o = SceneObjects[InstanceSortList[k].index];
    if (!ObjectReady(o)) continue;
    const TPoint3D v = CameraTransform(CameraMatrix, {o.x, o.y, o.z});
    const TCameraMatrix rot = ObjectRotation(o);
    for (int i = 0; i < o.pointCount; ++i) {
      const TPoint3D p = RotateYawPitch(rot, o.modelPoints[i]);
      TPoint3D& view = o.viewPoints[i];
      view = {WrapAdd(p.x, v.x), WrapAdd(p.y, v.y), WrapAdd(p.z, v.z)};
      o.screenPoints[i] = ProjectPoint(view);
      o.shadowPoints[i] = ShadowPoint(view);
      o.shadowScreenPoints[i] = ProjectPoint(o.shadowPoints[i]);
    }
    TSortPair order[ObjectPolygonLimit];
    const int32_t polygons = std::min<int32_t>(o.polygonCount, ObjectPolygonLimit);
    for (int i = 0; i < polygons; ++i) {
      const TPolygonRecord& poly = o.polygons[i];
      order[i] = {static_cast<uint8_t>(i),
                  RotateYawPitch(rot, {poly.centreX, poly.centreY, poly.centreZ}).y};
    }
    SortByKey(order, 0, polygons - 1);
    for (int i = 0; i < polygons; ++i) {
      const int32_t index = order[i].index;
      TPolygonRecord& poly = o.polygons[index];
      if (poly.viewNormal != nullptr) *poly.viewNormal = RotateYawPitch(rot, ModelNormal(o, index));
      poly.visible = ShadeLevel(poly);
      poly.shadowVisible = o.z != 0 && ShadowTest(poly);
      if (poly.visible || poly.shadowVisible) AppendScenePolygon(poly);
    }
  }
}

void RenderStaticScene() {
  const int32_t n = std::min(StaticObjectCount, StaticObjectLimit);
  TPoint3D positions[StaticObjectLimit];
  int32_t radii[StaticObjectLimit];
  uint8_t always[StaticObjectLimit];
  for (int i = 0; i < n; ++i) {
    positions[i] = {StaticObjects[i].x, StaticObjects[i].y, StaticObjects[i].z};
    radii[i] = StaticObjects[i].radius;
    always[i] = StaticObjects[i].alwaysDrawn;
  }
  TSortPair list[StaticObjectLimit];
  const int32_t listed = CullObjects(positions, radii, always, n, list);
  StaticPolygonCount = 0;
  ++staticFrame;
  if (staticFrame == 0) {
    std::fill(std::begin(staticStamp), std::end(staticStamp), 0u);
    staticFrame = 1;
  }
  for (int32_t k = 0; k < listed; ++k) {
    TStaticObject& o = StaticObjects[list[k].index];
    if (o.points == nullptr) continue;
    for (int i = 0; i < o.polygonCount; ++i) {
      TPolygonRecord& poly = o.polygons[i];
      if (poly.viewNormal == nullptr || poly.normal == nullptr || !poly.Linked()) continue;
      *poly.viewNormal = RotateFull(CameraMatrix, *poly.normal);
      const int32_t count = PolygonVertexCount(poly.type);
      for (int v = 0; v < count; ++v) TransformStaticPoint(poly.vertices[v]);
      if (ShadeLevel(poly) && StaticPolygonCount < StaticPolygonLimit)
        StaticPolygonList[StaticPolygonCount++] = &poly;
    }
  }
}

// ---- Drawing

namespace {

bool InFront(const TPoint3D* const* points, int32_t count) {
  for (int k = 0; k < count; ++k)
    if (points[k]->y < NearPlane) return false;
  return true;
}

int8_t ByteRadius(const TPolygonRecord& poly) { return static_cast<int8_t>(poly.vertices[3] & 0xFF); }

uint8_t Shaded(const TPolygonRecord& poly) {
  if (ShadeTable == nullptr) return 0;
  return ShadeTable[poly.light * 256 + (poly.colour & 255)];
}

}  // namespace

TPoint3D ClipSegmentNear(const TPoint3D& a, const TPoint3D& b) {
  const float t = static_cast<float>(NearPlane - a.y) / static_cast<float>(b.y - a.y);
  return {a.x + static_cast<int32_t>(std::nearbyintf(static_cast<float>(b.x - a.x) * t)), NearPlane,
          a.z + static_cast<int32_t>(std::nearbyintf(t * static_cast<float>(b.z - a.z)))};
}

void ClipPolygonNear(TPolygonRecord& poly) {
  if (!Linked(poly, 4)) return;
  bool near[4];
  int count = 0;
  for (int k = 0; k < 4; ++k) {
    near[k] = poly.ViewPoint(k).y <= NearPlane;
    count += near[k];
  }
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
    s[cutFrom[c]] = ProjectPoint(cut);
  }
  FillQuad(s[0], s[1], s[2], s[3], ColourFillWords[Shaded(poly)]);
}

void DrawPolygon(TPolygonRecord& poly) {
  ClipEnabled = FreeCamera || poly.crossesEdge ? 1 : 0;
  const int32_t count = PolygonVertexCount(poly.type);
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
  for (int i = 0; i < ScenePolygonCount; ++i)
    if (ScenePolygonList[i]->shadowVisible) DrawShadowPolygon(*ScenePolygonList[i]);
  for (int i = 0; i < ScenePolygonCount; ++i)
    if (ScenePolygonList[i]->visible) DrawPolygon(*ScenePolygonList[i]);
}

void DrawStaticPolygons() {
  for (int i = 0; i < StaticPolygonCount; ++i) DrawPolygon(*StaticPolygonList[i]);
}
