// Scene rendering: culling, ordering, transforming, lighting and shadowing
// the scene instances and the static stadium, and the near limit's cut. Each
// build draws the listed polygons and the pitch background its own way.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cmath>

#include "engine/krgdx.h"
#include "engine/krgdx_scene.h"

// Turns the match's instances and the stadium's objects into lists of lit polygons ready to draw.
// For the top-down view, CullAndTransform is first called with -1, which fills and sorts
// InstanceSortList and empties ScenePolygonList, and then with index ranges that transform those
// instances and append their polygons. RenderSceneObjects does both steps in one call for the free
// camera, and RenderStaticScene fills StaticPolygonList from the shared stadium points. Points are
// projected and normals turned before ShadeLevel and ShadowTest read them. The lists hold pointers
// into the objects' own records, in the order the drawing code walks them.
TSortPair InstanceSortList[128] = {};
int32_t InstanceSortCount = 0;
TPolygonRecord* ScenePolygonList[ScenePolygonLimit] = {};
int32_t ScenePolygonCount = 0;
TPolygonRecord* StaticPolygonList[StaticPolygonLimit] = {};
int32_t StaticPolygonCount = 0;
// Three palette shades per pitch type: the checks pick one by a sum of two parities, 0 to 2, and a
// plain pitch is cleared with the middle one.
const uint8_t PitchColourSets[6][3] = {{112, 113, 115}, {107, 109, 111}, {93, 94, 95},
                                       {112, 113, 115}, {161, 173, 175}, {73, 76, 178}};
uint8_t FreeCamera = 0;
// DrawPitchBackground takes 1 as a plain clear, 3 as the scrolling image and other values as
// checks.
uint8_t PitchMode = 0;
int32_t PitchType = 0;

// ---- Sorting

void SortByKey(TSortPair* list, int32_t lo, int32_t hi) {
  // Sorts by descending key: 3, 7, 5 becomes 5, 7, 3 after the first pass and then 7, 5, 3. The
  // left part recurses while the right part goes round the loop. Equal keys may change places, and
  // an empty list (hi below lo) is left alone.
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

namespace {

using scene::Linked;

int64_t Dot(const TPoint3D& a, const TPoint3D& b) {
  return int64_t{a.x} * b.x + int64_t{a.y} * b.y + int64_t{a.z} * b.z;
}

uint8_t LightFrom(int64_t d, const TPolygonRecord& poly) {
  const int64_t d0 = poly.ViewPoint(0).y, d2 = poly.ViewPoint(2).y;
  // The light falls off with depth: for d = -8000000 and depths adding up to 5000 the divisor is
  // 400000, giving 64 + 20 = 84. The constant keeps the divisor above zero.
  const int64_t divisor = 32 * std::abs(d0 + d2) + 240000;
  return static_cast<uint8_t>(64 + std::abs(d) / divisor);
}

void AppendScenePolygon(TPolygonRecord& poly) {
  // A full list drops the polygon, so what is appended last goes missing first.
  if (ScenePolygonCount < ScenePolygonLimit) ScenePolygonList[ScenePolygonCount++] = &poly;
}

int32_t InstanceCount() { return std::min(SceneObjectCount, SceneObjectLimit); }

// The rotation record of an object's angles added to the camera's.
TCameraMatrix ObjectRotation(const TObjectRecord& object) {
  return RotationFor(object.pitch + Camera.pitch, object.roll + Camera.roll, object.yaw + Camera.yaw);
}

// The normals follow the points in the same array, one per polygon: with 12 points, polygon 2 has
// entry 14.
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
  // Both sides are multiplied by the depth instead of divided, so depth zero is harmless and an
  // object behind the camera passes only if its radius reaches into the view. With p 400, cx 320
  // and depth 1000 the half width is 800, so a radius of 50 passes while x is between -850 and
  // 850.
  const int64_t p = ProjScale, cx = ScreenCentre.x, cy = ScreenCentre.y;
  return -cx * v.y < p * (int64_t{v.x} + r) && p * (int64_t{v.x} - r) < cx * v.y &&
         -cy * v.y < p * (int64_t{v.z} + r) && p * (int64_t{v.z} - r) < cy * v.y;
}

int32_t DistanceKey(const TPoint3D& v) {
  // Halving first keeps the squared sum within 32 bits up to a distance of about 92000; beyond
  // that the key wraps and no longer follows the distance.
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
  // The remaining types need a turned normal and three vertices, because LightFrom reads the depth
  // of vertex 2.
  if (poly.viewNormal == nullptr || !Linked(poly, 3)) return false;
  const int64_t d = Dot(*poly.viewNormal, poly.ViewPoint(1));
  // Type 17 is lit from both sides, so it skips the facing test below.
  if (poly.type == 17) {
    poly.light = LightFrom(d, poly);
    return true;
  }
  // A negative product means the face looks towards the camera; the margin also drops faces seen
  // nearly edge-on.
  if (d >= -1048576) return false;
  poly.light = LightFrom(d, poly);
  return true;
}

bool ShadowTest(const TPolygonRecord& poly) {
  // Types such as 2, 14 and 15 are lines, capsules and discs with no face to hold against the
  // light, so they pass without a normal.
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
        // The radius is tested before alwaysDrawn here, so an always-drawn instance with a radius
        // is still culled. CullObjects has it the other way round.
        if (!(x + r > tl.x && x - r < br.x && y + r > tl.y && y - r < br.y)) continue;
        // The keys sort descending, so the lowest instance comes first and higher ones, nearer the
        // camera, are drawn over it: heights 0 and 500 give keys 0 and -500.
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
    // Emptied here and not in the slices below, which add to one list over several calls.
    ScenePolygonCount = 0;
    return;
  }
  SetFpuSinglePrecision();
  // The caller may pass a range that runs past the list; it is cut to the listed instances.
  first = std::max(first, 0);
  last = std::min(last, InstanceSortCount);
  for (int32_t n = first; n < last; ++n) {
    TObjectRecord& o = SceneObjects[InstanceSortList[n].index];
    if (!ObjectReady(o)) continue;
    // The camera looks straight down, so world height becomes depth (view y) and world y becomes
    // view z: a camera at height 5000 sees an instance at 200 at depth 4800.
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
      // An instance at height 0 gets no shadow. A polygon with a shadow but no visible face is
      // still listed, and the drawing passes test each flag.
      poly.shadowVisible = poly.castsShadow && o.z != 0 && ShadowTest(poly);
      if (poly.visible || poly.shadowVisible) AppendScenePolygon(poly);
    }
  }
}

// ---- The free camera

namespace {

int32_t CullObjects(const TPoint3D* positions, const int32_t* radii, const uint8_t* always, int32_t n,
                    TSortPair* list) {
  int32_t count = 0;
  for (int i = 0; i < n; ++i) {
    const TPoint3D v = CameraTransform(CameraMatrix, positions[i]);
    // The largest key sorts first, so these are drawn before, and thus behind, the others.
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
  // Neighbouring polygons share corners, so the stamp lets the first user in a frame do the work
  // and the others return at once. RenderStaticScene must have raised staticFrame beforehand, or
  // last frame's points would be kept.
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
      // The key is the depth of the turned centre, farthest first. The object's own offset is left
      // out, as it is the same for all its polygons.
      order[i] = {static_cast<uint8_t>(i),
                  RotateYawPitch(rot, {poly.centreX, poly.centreY, poly.centreZ}).y};
    }
    SortByKey(order, 0, polygons - 1);
    for (int i = 0; i < polygons; ++i) {
      const int32_t index = order[i].index;
      TPolygonRecord& poly = o.polygons[index];
      if (poly.viewNormal != nullptr) *poly.viewNormal = RotateYawPitch(rot, ModelNormal(o, index));
      poly.visible = ShadeLevel(poly);
      // Unlike the top-down view, castsShadow is not asked here. Nor is crossesEdge set, since
      // DrawPolygon clips whenever FreeCamera is on.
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
  // After the counter wraps, old stamps could match new frames, so they are cleared and counting
  // restarts at 1, leaving 0 to mean not yet transformed.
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
      // Must run before ShadeLevel, which reads the depths of these points.
      for (int v = 0; v < count; ++v) TransformStaticPoint(poly.vertices[v]);
      if (ShadeLevel(poly) && StaticPolygonCount < StaticPolygonLimit)
        StaticPolygonList[StaticPolygonCount++] = &poly;
    }
  }
}

// ---- The near limit

TPoint3D ClipSegmentNear(const TPoint3D& a, const TPoint3D& b) {
  // The ends must differ in depth; ClipPolygonNear passes a near and a far vertex, so the divisor
  // is positive. With NearPlane 100, a.y 50 and b.y 250, t is 0.25 and x moves a quarter of the
  // way.
  const float t = static_cast<float>(NearPlane - a.y) / static_cast<float>(b.y - a.y);
  return {a.x + static_cast<int32_t>(std::nearbyintf(static_cast<float>(b.x - a.x) * t)), NearPlane,
          a.z + static_cast<int32_t>(std::nearbyintf(t * static_cast<float>(b.z - a.z)))};
}
