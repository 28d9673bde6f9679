// The static stadium: pitch tiles, stands with their boards and corner
// stands, built from four templates and merged into one list of shared world
// points, so that the free camera turns each corner once per frame.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krgdx_faces.h"
#include "engine/krgdx_records.h"

// Builds the stadium's geometry and joins its pieces into one world-space point list. A template
// gets its arrays from the arena, PrepareStaticObject adds radius, normals and centres, and
// BuildStaticScene then moves the corners into StaticPoints and rewrites the polygons' vertex
// numbers to match. Each object's point array holds its corners, then one model normal per
// polygon, then one view normal per polygon. Preparation has to come before BuildStaticScene,
// because it reads vertex numbers as the object's own, and BuildStaticScene must not run twice
// over the same polygons for the same reason.
TStaticObject StaticObjects[StaticObjectLimit] = {};
int32_t StaticObjectCount = 0;
// World corners, each stored once. The rotated, screen and shadow arrays below use the same index.
TPoint3D StaticPoints[StaticPointLimit] = {};
int32_t StaticPointCount = 0;
TPoint3D StaticRotatedPoints[StaticPointLimit] = {};
TScreenPoint StaticScreenPoints[StaticPointLimit] = {};
TPoint3D StaticShadowPoints[StaticPointLimit] = {};
TScreenPoint StaticShadowScreenPoints[StaticPointLimit] = {};

namespace {

bool IndexOk(int16_t index, int32_t count) { return index >= 0 && index < count; }

// The vertices a static polygon's preparation reads, in range.
bool StaticVerticesOk(const TPolygonRecord& poly, int32_t pointCount) {
  const int32_t count = PolygonVertexCount(poly.type);
  // A type 15 polygon stands on one corner and line-like types on two. The rest need at least
  // three, since their normal is taken from three corners.
  const int32_t used = poly.type == 15 ? 1 : ((poly.type & 3) == 2 ? 2 : std::max(3, count));
  for (int k = 0; k < used; ++k)
    if (!IndexOk(poly.vertices[k], pointCount)) return false;
  return true;
}

void LinkStatic(TPolygonRecord& poly) {
  // These arrays are indexed by world point, so a prepared polygon is linked but its vertex
  // numbers fit only after BuildStaticScene.
  poly.views = StaticRotatedPoints;
  poly.shadows = StaticShadowPoints;
  poly.screens = StaticScreenPoints;
  poly.shadowScreens = StaticShadowScreenPoints;
}

// Null arrays make the drawing code's link checks fail, which keeps the polygon out of every list
// and draw call.
void Unlink(TPolygonRecord& poly) { poly.views = poly.shadows = nullptr, poly.screens = poly.shadowScreens = nullptr; }

bool EntriesFit(const TStaticObject& object) {
  return object.pointCount + 2 * object.polygonCount == 0 || object.points != nullptr;
}

}  // namespace

bool AllocStaticArrays(TStaticObject& object) {
  // One entry per corner and two per polygon, for the model and the view normal: 10 corners and 3
  // polygons take 16 entries of 12 bytes, 192 in all.
  const int32_t entries = object.pointCount + 2 * object.polygonCount;
  void* points = entries > 0 ? AllocBottom(12 * entries) : nullptr;
  void* polygons = object.polygonCount > 0
                       ? AllocRecords(static_cast<int32_t>(sizeof(TPolygonRecord)) * object.polygonCount)
                       : nullptr;
  // On failure the counts are zeroed too, so loops over the object do nothing.
  if ((entries > 0 && points == nullptr) || (object.polygonCount > 0 && polygons == nullptr)) {
    object.points = nullptr;
    object.polygons = nullptr;
    object.pointCount = object.polygonCount = 0;
    return false;
  }
  object.points = static_cast<TPoint3D*>(points);
  object.polygons = static_cast<TPolygonRecord*>(polygons);
  return true;
}

bool CloneStaticObject(const TStaticObject& source, TStaticObject& destination) {
  // Works on a copy that is stored last, so source and destination may be the same object.
  TStaticObject copy = source;
  if (!EntriesFit(source)) copy.pointCount = copy.polygonCount = 0;
  if (!AllocStaticArrays(copy)) {
    destination = copy;
    return false;
  }
  // The copied records still point at the source's normals until PrepareStaticObject is run on the
  // clone.
  if (copy.polygonCount > 0)
    std::memcpy(copy.polygons, source.polygons, sizeof(TPolygonRecord) * copy.polygonCount);
  // Corners and model normals are copied; the view normals are not, as RenderStaticScene writes
  // them before use.
  if (copy.pointCount + copy.polygonCount > 0)
    std::memcpy(copy.points, source.points,
                sizeof(TPoint3D) * static_cast<size_t>(copy.pointCount + copy.polygonCount));
  destination = copy;
  return true;
}

void PrepareStaticObject(TStaticObject& object) {
  if (!EntriesFit(object) || object.points == nullptr) return;
  // Starting at 1 keeps the radius above zero even for an object without corners.
  int64_t m = 1;
  for (int i = 0; i < object.pointCount; ++i) {
    const TPoint3D& p = object.points[i];
    m = std::max(m, int64_t{p.x} * p.x + int64_t{p.y} * p.y + int64_t{p.z} * p.z);
  }
  // A tenth is added to the farthest corner's distance from the object's origin: (7680, -7680,
  // 4000) lies about 11574 away, giving 12732.
  object.radius = static_cast<int32_t>(std::nearbyintf(1.1f * std::sqrt(static_cast<float>(m))));
  for (int i = 0; i < object.polygonCount; ++i) {
    TPolygonRecord& poly = object.polygons[i];
    // With 10 corners and 3 polygons, polygon 1 has its normal in entry 11 and its view normal in
    // entry 14.
    poly.normal = object.points + object.pointCount + i;
    poly.viewNormal = object.points + object.pointCount + object.polygonCount + i;
    if (!StaticVerticesOk(poly, object.pointCount)) {
      Unlink(poly);
      continue;
    }
    const TPoint3D* pts = object.points;
    const TPoint3D p0 = pts[poly.vertices[0]];
    if (poly.type == 2 || poly.type == 14) {
      const TPoint3D p1 = pts[poly.vertices[1]];
      *poly.normal = NormaliseVector({p1.x - p0.x, p1.y - p0.y, p1.z - p0.z});
      // Fills the third slot with a valid corner, because BuildStaticScene renumbers at least
      // three. The fourth is left alone, as DrawPolygon reads a radius there.
      poly.vertices[2] = poly.vertices[0];
      // Added in 64 bits so that large coordinates cannot overflow; halves round to the even
      // number, so 2.5 gives 2.
      poly.centreX = static_cast<int32_t>(std::nearbyint((int64_t{p0.x} + p1.x) / 2.0));
      poly.centreY = static_cast<int32_t>(std::nearbyint((int64_t{p0.y} + p1.y) / 2.0));
      poly.centreZ = static_cast<int32_t>(std::nearbyint((int64_t{p0.z} + p1.z) / 2.0));
    } else if (poly.type == 15) {
      *poly.normal = FaceNormal(p0, {p0.x + 1, p0.y - 1, p0.z - 1}, {p0.x + 1, p0.y + 1, p0.z + 1});
      poly.vertices[1] = poly.vertices[2] = poly.vertices[0];
      poly.centreX = p0.x;
      poly.centreY = p0.y;
      poly.centreZ = p0.z;
    } else {
      // The other types as an instance's polygons are prepared.
      const TPoint3D p1 = pts[poly.vertices[1]];
      const bool line = (poly.type & 3) == 2;
      // A line has no third corner, so a point beside the second one stands in to give FaceNormal
      // a plane.
      const TPoint3D p2 = line ? TPoint3D{p1.x + 1, p1.y + 1, p1.z + 1} : pts[poly.vertices[2]];
      *poly.normal = FaceNormal(p0, p1, p2);
      const int32_t n = PolygonVertexCount(poly.type);
      const TPoint3D corners[4] = {p0, p1, p2, n == 4 ? pts[poly.vertices[3]] : p0};
      // The made-up third point of a line is kept out of the average.
      const int32_t used = line ? 2 : n;
      int64_t sx = 0, sy = 0, sz = 0;
      for (int k = 0; k < used; ++k) {
        sx += corners[k].x;
        sy += corners[k].y;
        sz += corners[k].z;
      }
      poly.centreX = static_cast<int32_t>(std::nearbyint(static_cast<double>(sx) / used));
      poly.centreY = static_cast<int32_t>(std::nearbyint(static_cast<double>(sy) / used));
      poly.centreZ = static_cast<int32_t>(std::nearbyint(static_cast<double>(sz) / used));
    }
    // Reached just by polygons whose vertices passed the check above.
    LinkStatic(poly);
  }
}

void CentreObjectPoints(const TStaticObject& source, TStaticObject& destination) {
  // The corners are shifted in place, so the source's array changes although the reference is
  // const, while the matching move of the position goes to the destination alone. Run it before
  // PrepareStaticObject, which measures the radius from the origin. The shift is added without
  // turning, so the object keeps its world place only while its yaw is zero.
  TStaticObject result = source;
  if (source.pointCount > 0 && source.points != nullptr) {
    TPoint3D lo = source.points[0], hi = source.points[0];
    for (int i = 1; i < source.pointCount; ++i) {
      const TPoint3D& p = source.points[i];
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // The middle of the bounding box: the board's x from 0 to 7680 gives 3840 and its z from 0 to
    // 5500 gives 2750.
    const TPoint3D c = {static_cast<int32_t>((int64_t{hi.x} + lo.x) / 2),
                        static_cast<int32_t>((int64_t{hi.y} + lo.y) / 2),
                        static_cast<int32_t>((int64_t{hi.z} + lo.z) / 2)};
    for (int i = 0; i < source.pointCount; ++i) {
      source.points[i].x -= c.x;
      source.points[i].y -= c.y;
      source.points[i].z -= c.z;
    }
    result.x += c.x;
    result.y += c.y;
    result.z += c.z;
  }
  destination = result;
}

namespace {

void StartTemplate(TStaticObject& object, int32_t points, int32_t polygons) {
  object = TStaticObject{};
  // Counts are cut to a byte, so a template can have at most 255 of each. If the allocation fails,
  // points stays null, which the builders test.
  object.pointCount = static_cast<uint8_t>(points);
  object.polygonCount = static_cast<uint8_t>(polygons);
  AllocStaticArrays(object);
}

void TexturedQuad(TPolygonRecord& poly, int v0, int v1, int v2, int v3, int slot, int u0, int w0,
                  int u1, int w1, int u2, int w2, int u3, int w3) {
  SetTexturedPolygon(5, v0, v1, v2, v3, slot, PackTexel(u0, w0), PackTexel(u1, w1),
                     PackTexel(u2, w2), PackTexel(u3, w3), poly);
}

void FlatQuad(TPolygonRecord& poly, int v0, int v1, int v2, int v3, int colour) {
  // The colour goes where a textured polygon has its image slot, and no texels are used.
  SetTexturedPolygon(1, v0, v1, v2, v3, colour, 0, 0, 0, 0, poly);
}

void BuildPitchTile(TStaticObject& object, int32_t rowShift) {
  // Without tiles the object is left empty, and BuildStaticScene passes over it.
  if (!PitchTilesWanted()) {
    object = TStaticObject{};
    return;
  }
  StartTemplate(object, 12, 6);
  if (object.points == nullptr) return;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) object.points[col + 3 * row] = {3072 * col, 3072 * row, 0};
  int i = 0;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 2; ++c, ++i) {
      // The corner's number in a grid three wide, so k, k + 1, k + 4, k + 3 goes round one square.
      const int k = c + 3 * r;
      // Rows alternate between the upper and lower half of the image: 0, 1, 0 for object A and 1,
      // 0, 1 for B, so B laid after A continues the pattern.
      const int q = (r + rowShift) % 2;
      const int u = 128 * c, v = 128 * q;
      TexturedQuad(object.polygons[i], k, k + 1, k + 4, k + 3, 3, u, v, u + 127, v, u + 127, v + 127,
                   u, v + 127);
    }
  }
}

}  // namespace

void BuildBoardObject(TStaticObject& object) {
  StartTemplate(object, 10, 3);
  if (object.points == nullptr) return;
  const TPoint3D points[10] = {{0, -4000, 5500}, {7680, -4000, 5500}, {0, -1000, 4000},
                               {7680, -1000, 4000}, {0, -7680, 4000}, {7680, -7680, 4000},
                               {0, 0, 500},        {7680, 0, 500},     {0, 0, 0},
                               {7680, 0, 0}};
  // The table must have as many corners as StartTemplate was given, here 10, or the copy would run
  // into the normals.
  std::memcpy(object.points, points, sizeof points);
  TexturedQuad(object.polygons[0], 4, 5, 9, 8, 4, 0, 0, 255, 0, 255, 255, 0, 255);
  // The low strip in front, from height 500 down to the ground, shows the top 64 rows of its
  // image.
  TexturedQuad(object.polygons[1], 6, 7, 9, 8, 5, 0, 0, 255, 0, 255, 63, 0, 63);
  FlatQuad(object.polygons[2], 0, 1, 5, 4, 0);
}

void BuildCornerBoardObject(TStaticObject& object) {
  StartTemplate(object, 5, 2);
  if (object.points == nullptr) return;
  const TPoint3D points[5] = {{0, 0, 0}, {0, -7680, 4000}, {7680, 0, 4000}, {0, -4000, 5500},
                              {4000, 0, 5500}};
  std::memcpy(object.points, points, sizeof points);
  // A triangle: the ground corner takes the middle of the image's bottom edge and the two raised
  // corners its top corners.
  SetTexturedPolygon(4, 0, 1, 2, 0, 4, PackTexel(128, 255), PackTexel(0, 0), PackTexel(255, 0), 0,
                     object.polygons[0]);
  FlatQuad(object.polygons[1], 4, 2, 1, 3, 0);
}

void BuildPitchTileObjectA(TStaticObject& object) { BuildPitchTile(object, 0); }
void BuildPitchTileObjectB(TStaticObject& object) { BuildPitchTile(object, 1); }

void BuildStaticScene() {
  // The list is rebuilt from empty, which makes vertex numbers from an earlier build meaningless.
  StaticPointCount = 0;
  for (int o = 0; o < StaticObjectCount; ++o) {
    TStaticObject& object = StaticObjects[o];
    if (!EntriesFit(object) || object.points == nullptr) continue;
    int16_t merged[256];
    bool complete = true;
    for (int i = 0; i < object.pointCount; ++i) {
      // Turned about the object's own origin first and then moved to its place; yaw is the one
      // angle applied.
      TPoint3D p = RotateZ(object.yaw, object.points[i]);
      p = {WrapAdd(p.x, object.x), WrapAdd(p.y, object.y), WrapAdd(p.z, object.z)};
      int32_t found = -1;
      // Corners are shared only when all three coordinates are equal, so pieces that should join
      // must meet exactly.
      for (int k = 0; k < StaticPointCount && found < 0; ++k)
        if (StaticPoints[k].x == p.x && StaticPoints[k].y == p.y && StaticPoints[k].z == p.z) found = k;
      // A corner already in the list is still found when the list is full, so a piece made of
      // shared corners fits.
      if (found < 0 && StaticPointCount < StaticPointLimit) {
        found = StaticPointCount++;
        StaticPoints[found] = p;
      }
      if (found < 0) complete = false;
      merged[i] = static_cast<int16_t>(found);
    }
    if (!complete) {
      // No room for this piece's corners: it is left out of the scene.
      object.polygonCount = 0;
      continue;
    }
    for (int i = 0; i < object.polygonCount; ++i) {
      TPolygonRecord& poly = object.polygons[i];
      TPoint3D& normal = object.points[object.pointCount + i];
      // Turned to world direction like the corners, so that RenderStaticScene needs just the
      // camera's matrix.
      normal = RotateZ(object.yaw, normal);
      if (!StaticVerticesOk(poly, object.pointCount)) {
        Unlink(poly);  // names corners it does not have: never drawn
        continue;
      }
      const int32_t used = std::max(3, PolygonVertexCount(poly.type));
      // From the object's own numbering to the shared one: if corner 4 was stored as world point
      // 37, the vertex becomes 37. A line type passed the check with two corners, so its third
      // slot is tested again here.
      for (int k = 0; k < used; ++k)
        if (IndexOk(poly.vertices[k], object.pointCount)) poly.vertices[k] = merged[poly.vertices[k]];
      LinkStatic(poly);
    }
    // The turn is now in the world points and normals. The position stays, because
    // RenderStaticScene culls by it.
    object.pitch = object.roll = object.yaw = 0;
  }
}
