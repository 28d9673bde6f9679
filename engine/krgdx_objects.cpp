// The 3D object model: object and polygon records, the object files and
// their reader, the library, the scene instances, in-between poses, and the
// objects built in code (markers, rings, arcs).
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krgdx_faces.h"
#include "engine/krgdx_records.h"
#include "engine/krx.h"
#include "platform/files.h"

// Holds the 3D objects from file to scene. ReadObjectFile parses and checks a file in ordinary
// memory before it takes arena arrays, and library slots filled this way are cloned into
// SceneObjects. Built markers, rings and arcs go straight into the scene array. PrepareObject must
// follow whenever points or records change, as it computes radius, normals and centres and links
// each polygon to its object's arrays. The arrays live in the arena, and nothing here frees them
// singly.
TObjectRecord ObjectLibrary[LibrarySlots] = {};
TObjectRecord SceneObjects[SceneObjectLimit] = {};
int32_t SceneObjectCount = 0;
TPoint3D* InbetweenPoses[InbetweenLimit] = {};
// The number of points and normals in the pose of the same index, the normals following the
// points.
uint8_t InbetweenEntryCounts[InbetweenLimit] = {};
int32_t InbetweenCount = 0;
// Carries the order from SortObjectPolygons to ReorderObjectPolygons, so another sort between the
// two calls replaces it.
TSortPair PolygonSortList[ObjectPolygonLimit] = {};

namespace {

// The reason the last ReadObjectFile failed, or empty after one that succeeded.
std::string lastError;

// Puts the number together from its lowest byte up, so neither the machine's byte order nor the
// address matters. The shifts are unsigned because a high byte of 128 or more would not fit a
// signed one.
int32_t ReadInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
int16_t ReadInt16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}
uint16_t ReadUint16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

int32_t RoundToInt(float value) { return static_cast<int32_t>(std::nearbyintf(value)); }
int32_t RoundToInt(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// Whether every vertex index the preparation and the drawing read for this
// type names one of the points.
bool VerticesInRange(uint8_t type, const int16_t* v, int32_t pointCount) {
  auto ok = [pointCount](int16_t index) { return index >= 0 && index < pointCount; };
  if (!ok(v[0])) return false;
  // One point is enough for type 15. This test has to come before the masks, because 15 & 3 is 3
  // and would otherwise ask for three points.
  if (type == 15) return true;
  if (!ok(v[1])) return false;
  // The low two bits tell how many points are used: 2 means two points, 1 means four and the rest
  // three. Type 14 therefore counts as a two-point type.
  if ((type & 3) == 2) return true;
  if (!ok(v[2])) return false;
  return (type & 3) != 1 || ok(v[3]);
}

// The farthest a point of an object file may lie from the object's origin
// on any axis. The game's own objects reach about 22000; inside this bound
// the squared distances of the radius, the edges of the normals and the
// near-plane cutting of the view points are all formed without overflow.
constexpr int32_t ObjectCoordinateLimit = 1 << 20;

bool CoordinateInRange(int32_t c) { return c >= -ObjectCoordinateLimit && c <= ObjectCoordinateLimit; }

bool PointInRange(const TPoint3D& p) {
  return CoordinateInRange(p.x) && CoordinateInRange(p.y) && CoordinateInRange(p.z);
}

// The in-between poses keep an object's point and normal count in one byte.
bool EntriesFitPoseTable(int32_t pointCount, int32_t polygonCount) {
  // 130 points with 125 polygons just fit; 128 with 128 would make 256, which a byte stores as 0.
  return pointCount + polygonCount <= 255;
}

// Returns false in every case, so that a reader can record the reason and leave in one statement.
bool Fail(const std::string& name, const std::string& reason) {
  lastError = reason;
  DebugLog("object file " + name + ": " + reason);
  return false;
}

// The polygon fields an object file holds, before they go into a record.
struct FilePolygon {
  uint16_t texels[4];
  int32_t centre[3];
  int16_t colour;
  uint8_t type;
  int16_t vertices[4];
  // record images only
  uint8_t crosses, light, castsShadow, visible, shadowVisible;
};

// A file's contents in ordinary memory, so that a file that is refused has taken nothing from the
// arena.
struct FileObject {
  int32_t x, y, z;
  int16_t pitch, roll, yaw;
  uint8_t polygonCount, pointCount;
  int32_t radius;
  uint8_t firstCarried, secondCarried, alwaysDrawn, needsClipping;
  std::vector<TPoint3D> points;
  std::vector<FilePolygon> polygons;
};

// Fills out from the older of the two layouts handled here by checking the length twice: once for
// the header, then for the counts the header gives. On false, why holds the reason and out may be
// partly filled.
bool ParseKro(const std::vector<uint8_t>& bytes, FileObject& out, std::string& why) {
  if (bytes.size() < static_cast<size_t>(kro::HeaderSize)) {
    why = "shorter than its header";
    return false;
  }
  const uint8_t* h = bytes.data();
  out.x = ReadInt32(h + kro::X);
  out.y = ReadInt32(h + kro::Y);
  out.z = ReadInt32(h + kro::Z);
  out.pitch = ReadInt16(h + kro::Pitch);
  out.roll = ReadInt16(h + kro::Roll);
  out.yaw = ReadInt16(h + kro::Yaw);
  out.polygonCount = h[kro::PolygonCount];
  out.pointCount = h[kro::PointCount];
  out.firstCarried = h[kro::FirstCarried];
  out.secondCarried = h[kro::SecondCarried];
  out.radius = ReadInt32(h + kro::Radius);
  out.alwaysDrawn = 0;
  out.needsClipping = 0;
  // The sort list and the buffer used for reordering have room for ObjectPolygonLimit entries, so
  // a larger count must not get past this point.
  if (out.polygonCount > ObjectPolygonLimit) {
    why = "more than 128 polygons";
    return false;
  }
  const size_t needed = kro::HeaderSize + size_t{out.pointCount} * kro::PointSize +
                        size_t{out.polygonCount} * kro::PolygonSize;
  // This one check covers the two loops below, which advance p without looking at the end. Bytes
  // beyond the needed size are ignored.
  if (bytes.size() < needed) {
    why = "shorter than its counts say";
    return false;
  }
  const uint8_t* p = h + kro::HeaderSize;
  for (int i = 0; i < out.pointCount; ++i, p += kro::PointSize)
    out.points.push_back({ReadInt32(p), ReadInt32(p + 4), ReadInt32(p + 8)});
  for (int i = 0; i < out.polygonCount; ++i, p += kro::PolygonSize) {
    FilePolygon poly{};
    for (int k = 0; k < 4; ++k) poly.texels[k] = ReadUint16(p + kro::Texels + 2 * k);
    poly.centre[0] = ReadInt32(p + kro::CentreX);
    poly.centre[1] = ReadInt32(p + kro::CentreY);
    poly.centre[2] = ReadInt32(p + kro::CentreZ);
    poly.colour = ReadInt16(p + kro::Colour);
    poly.type = p[kro::Type];
    // An index is a signed byte here, so this layout can name points 0 to 127. 0xFF becomes -1,
    // which VerticesInRange refuses if the type uses that corner.
    for (int k = 0; k < 4; ++k) poly.vertices[k] = static_cast<int8_t>(p[kro::Vertices + k]);
    // The layout has no field for this, so each polygon casts a shadow; the other flags stay 0
    // from the initialiser.
    poly.castsShadow = 1;
    out.polygons.push_back(poly);
  }
  return true;
}

// Follows the same steps as ParseKro, but the drawing flags of the object and its polygons come
// from the file and are not filled with fixed values.
bool ParseQvo(const std::vector<uint8_t>& bytes, FileObject& out, std::string& why) {
  if (bytes.size() < static_cast<size_t>(qvo::HeaderSize)) {
    why = "shorter than its header";
    return false;
  }
  const uint8_t* h = bytes.data();
  out.x = ReadInt32(h + qvo::X);
  out.y = ReadInt32(h + qvo::Y);
  out.z = ReadInt32(h + qvo::Z);
  out.pitch = ReadInt16(h + qvo::Pitch);
  out.roll = ReadInt16(h + qvo::Roll);
  out.yaw = ReadInt16(h + qvo::Yaw);
  out.polygonCount = h[qvo::PolygonCount];
  out.pointCount = h[qvo::PointCount];
  out.radius = ReadInt32(h + qvo::Radius);
  out.firstCarried = h[qvo::FirstCarried];
  out.alwaysDrawn = h[qvo::AlwaysDrawn];
  out.secondCarried = h[qvo::SecondCarried];
  out.needsClipping = h[qvo::NeedsClipping];
  if (out.polygonCount > ObjectPolygonLimit) {
    why = "more than 128 polygons";
    return false;
  }
  // A point is three 32-bit numbers, hence 12 bytes.
  const size_t needed = qvo::HeaderSize + size_t{out.pointCount} * 12 +
                        size_t{out.polygonCount} * qvo::PolygonSize;
  if (bytes.size() < needed) {
    why = "shorter than its counts say";
    return false;
  }
  const uint8_t* p = h + qvo::HeaderSize;
  for (int i = 0; i < out.pointCount; ++i, p += 12)
    out.points.push_back({ReadInt32(p), ReadInt32(p + 4), ReadInt32(p + 8)});
  for (int i = 0; i < out.polygonCount; ++i, p += qvo::PolygonSize) {
    FilePolygon poly{};
    for (int k = 0; k < 4; ++k) poly.texels[k] = ReadUint16(p + qvo::Texels + 2 * k);
    poly.centre[0] = ReadInt32(p + qvo::CentreX);
    poly.centre[1] = ReadInt32(p + qvo::CentreY);
    poly.centre[2] = ReadInt32(p + qvo::CentreZ);
    poly.crosses = p[qvo::Crosses];
    poly.colour = ReadInt16(p + qvo::Colour);
    poly.type = p[qvo::Type];
    poly.light = p[qvo::Light];
    poly.castsShadow = p[qvo::CastsShadow];
    poly.visible = p[qvo::Visible];
    poly.shadowVisible = p[qvo::ShadowVisible];
    // With 16 bits to an index, points above 127 can be named as well.
    for (int k = 0; k < 4; ++k) poly.vertices[k] = ReadInt16(p + qvo::Vertices + 2 * k);
    out.polygons.push_back(poly);
  }
  return true;
}

// A polygon's links: the arrays its vertex indices name entries of.
void LinkPolygon(TPolygonRecord& poly, TPoint3D* view, TPoint3D* shadow, TScreenPoint* screen,
                 TScreenPoint* shadowScreen) {
  // The arrays belong to the object; the polygon only points at them, so a copied polygon needs
  // linking anew.
  poly.views = view;
  poly.shadows = shadow;
  poly.screens = screen;
  poly.shadowScreens = shadowScreen;
}

// An object that never got its arrays reads as empty.
bool HasArrays(const TObjectRecord& object) {
  return object.polygons != nullptr || (object.polygonCount == 0 && object.pointCount == 0);
}

}  // namespace

// The reference is to the shared string, so its text changes with the next object file read.
const std::string& ObjectFileError() { return lastError; }

// The counts must be set before the call, as they decide the sizes. The three point arrays have
// one entry for each point and then one for each polygon's normal: 8 points and 6 polygons need 14
// entries, or 168 bytes an array, while the screen arrays hold only the 8 points.
bool AllocObjectArrays(TObjectRecord& object) {
  const int32_t entries = object.pointCount + object.polygonCount;
  auto* polygons = static_cast<TPolygonRecord*>(
      AllocRecords(static_cast<int32_t>(sizeof(TPolygonRecord)) * object.polygonCount));
  auto* model = static_cast<TPoint3D*>(AllocBottom(12 * entries));
  auto* view = static_cast<TPoint3D*>(AllocBottom(12 * entries));
  auto* shadow = static_cast<TPoint3D*>(AllocBottom(12 * entries));
  auto* screen = static_cast<TScreenPoint*>(AllocBottom(8 * object.pointCount));
  auto* shadowScreen = static_cast<TScreenPoint*>(AllocBottom(8 * object.pointCount));
  if (polygons == nullptr || model == nullptr || view == nullptr || shadow == nullptr ||
      screen == nullptr || shadowScreen == nullptr) {
    // If any array could not be had, the object becomes empty, so that loops over its counts do
    // nothing and HasArrays still accepts it.
    object.polygonCount = object.pointCount = 0;
    object.polygons = nullptr;
    object.modelPoints = object.viewPoints = object.shadowPoints = nullptr;
    object.screenPoints = object.shadowScreenPoints = nullptr;
    object.polygonRoom = object.pointRoom = 0;
    return false;
  }
  object.polygons = polygons;
  object.modelPoints = model;
  object.viewPoints = view;
  object.shadowPoints = shadow;
  object.screenPoints = screen;
  object.shadowScreenPoints = shadowScreen;
  // The room stays as allocated even if the counts shrink later; EnsureArrays relies on it to
  // reuse the arrays.
  object.polygonRoom = object.polygonCount;
  object.pointRoom = object.pointCount;
  // The normal of polygon i lies just behind the points, at index pointCount + i.
  for (int i = 0; i < object.polygonCount; ++i) polygons[i].normal = model + object.pointCount + i;
  return true;
}

// Works in the order read, parse, check, allocate, copy. The caller's record is replaced only at
// the very end, so after a failure it still holds its former object.
bool ReadObjectFile(const std::string& name, TObjectRecord& object) {
  lastError.clear();
  std::vector<uint8_t> bytes;
  {
    platform::FileHandle file = platform::OpenFile(name, platform::FileMode::Read);
    if (!file) return Fail(name, "cannot be opened");
    // The largest object either format can describe.
    const size_t limit = qvo::HeaderSize + 255 * 12 + ObjectPolygonLimit * qvo::PolygonSize + 1;
    bytes.resize(limit);
    // The second resize cuts the buffer to the bytes really read, and the parsers judge the file
    // by that size.
    bytes.resize(std::fread(bytes.data(), 1, limit, file.get()));
  }
  // The ending is compared exactly as written, in lower case; a name with any other ending is read
  // by ParseKro.
  const bool record = name.size() >= 4 && name.compare(name.size() - 4, 4, ".qvo") == 0;
  FileObject in{};
  std::string why;
  if (!(record ? ParseQvo(bytes, in, why) : ParseKro(bytes, in, why))) return Fail(name, why);
  if (!EntriesFitPoseTable(in.pointCount, in.polygonCount))
    return Fail(name, "more than 255 points and polygons");
  for (size_t i = 0; i < in.points.size(); ++i) {
    if (!PointInRange(in.points[i]))
      return Fail(name, "point " + std::to_string(i) + " lies too far out");
  }
  for (size_t i = 0; i < in.polygons.size(); ++i) {
    // Checking the indices here means a bad file is refused as a whole, where PrepareObject would
    // merely leave the polygon undrawn.
    if (!VerticesInRange(in.polygons[i].type, in.polygons[i].vertices, in.pointCount))
      return Fail(name, "polygon " + std::to_string(i) + " names a point it does not have");
  }
  TObjectRecord fresh{};
  fresh.polygonCount = in.polygonCount;
  fresh.pointCount = in.pointCount;
  if (!AllocObjectArrays(fresh)) return Fail(name, "no room in the arena");
  fresh.x = in.x;
  fresh.y = in.y;
  fresh.z = in.z;
  fresh.pitch = in.pitch;
  fresh.roll = in.roll;
  fresh.yaw = in.yaw;
  fresh.radius = in.radius;
  fresh.firstCarried = in.firstCarried;
  fresh.secondCarried = in.secondCarried;
  fresh.alwaysDrawn = in.alwaysDrawn;
  fresh.needsClipping = in.needsClipping;
  for (int i = 0; i < in.pointCount; ++i) fresh.modelPoints[i] = in.points[i];
  // The centres come from the file, but the normals' entries behind the points are not filled
  // here; PrepareObject computes both.
  for (int i = 0; i < in.polygonCount; ++i) {
    const FilePolygon& f = in.polygons[i];
    TPolygonRecord& poly = fresh.polygons[i];
    std::memcpy(poly.texels, f.texels, sizeof poly.texels);
    poly.centreX = f.centre[0];
    poly.centreY = f.centre[1];
    poly.centreZ = f.centre[2];
    poly.colour = f.colour;
    poly.type = f.type;
    std::memcpy(poly.vertices, f.vertices, sizeof poly.vertices);
    poly.castsShadow = f.castsShadow;
    poly.crossesEdge = f.crosses;
    poly.light = f.light;
    poly.visible = f.visible;
    poly.shadowVisible = f.shadowVisible;
    poly.normal = fresh.modelPoints + fresh.pointCount + i;
  }
  object = fresh;
  return true;
}

// Loading over a used slot replaces its record if the read succeeds; a failed read leaves the slot
// as it was.
bool LoadObjectSlot(int32_t slot, const std::string& name) {
  if (slot < 0 || slot >= LibrarySlots) return false;
  return ReadObjectFile(name, ObjectLibrary[slot]);
}

// Gives the destination arrays of its own, so that moving or preparing it leaves the source alone.
// When the arena is full the destination becomes an empty object and the result is false.
bool CloneObject(const TObjectRecord& source, TObjectRecord& destination) {
  // For the moment this shares the source's arrays; AllocObjectArrays replaces the pointers using
  // the copied counts.
  TObjectRecord copy = source;
  if (!HasArrays(source)) copy.polygonCount = copy.pointCount = 0;
  if (!AllocObjectArrays(copy)) {
    destination = copy;
    return false;
  }
  for (int i = 0; i < copy.polygonCount; ++i) {
    copy.polygons[i] = source.polygons[i];
    // The copied record still points at the source's normal. Its other links keep pointing into
    // the source's arrays until PrepareObject sets them.
    copy.polygons[i].normal = copy.modelPoints + copy.pointCount + i;
  }
  // An empty source may have no point array. Otherwise the copy takes in the normals too, as they
  // follow the points.
  if (source.modelPoints != nullptr)
    std::memcpy(copy.modelPoints, source.modelPoints,
                sizeof(TPoint3D) * static_cast<size_t>(copy.pointCount + copy.polygonCount));
  destination = copy;
  return true;
}

// Type 0 uses three corners, so the fourth index and the texels keep their old values.
void SetPolygon(int32_t v0, int32_t v1, int32_t v2, int32_t colour, TPolygonRecord& polygon) {
  polygon.type = 0;
  polygon.vertices[0] = static_cast<int16_t>(v0);
  polygon.vertices[1] = static_cast<int16_t>(v1);
  polygon.vertices[2] = static_cast<int16_t>(v2);
  polygon.colour = static_cast<int16_t>(colour);
}

// All four corners and texels are stored whatever the type; the type decides which corners count
// later.
void SetTexturedPolygon(int32_t type, int32_t v0, int32_t v1, int32_t v2, int32_t v3,
                        int32_t colour, uint16_t t0, uint16_t t1, uint16_t t2, uint16_t t3,
                        TPolygonRecord& polygon) {
  polygon.type = static_cast<uint8_t>(type);
  polygon.vertices[0] = static_cast<int16_t>(v0);
  polygon.vertices[1] = static_cast<int16_t>(v1);
  polygon.vertices[2] = static_cast<int16_t>(v2);
  polygon.vertices[3] = static_cast<int16_t>(v3);
  polygon.colour = static_cast<int16_t>(colour);
  polygon.texels[0] = t0;
  polygon.texels[1] = t1;
  polygon.texels[2] = t2;
  polygon.texels[3] = t3;
}

namespace prepare {

// Distances are measured from the object's origin, not from the middle of its points. The farthest
// is enlarged by a tenth: (300, 400, 0) gives 500 and so 550. Starting from 1 keeps the radius at
// least 1, even without points.
int32_t Radius(const TPoint3D* points, int32_t count) {
  int64_t m = 1;
  for (int i = 0; i < count; ++i) {
    const int64_t d = static_cast<int64_t>(points[i].x) * points[i].x +
                      static_cast<int64_t>(points[i].y) * points[i].y +
                      static_cast<int64_t>(points[i].z) * points[i].z;
    if (d > m) m = d;
  }
  return RoundToInt(1.1f * std::sqrt(static_cast<float>(m)));
}

// Exact halves go to the even number by default, so a sum of 5 over two points gives 2.
int32_t RoundedMean(int64_t sum, int32_t n) {
  return RoundToInt(static_cast<double>(sum) / n);
}

// The normal and centre of one polygon from its points; false when a
// vertex it needs lies outside the point list (the polygon is then left).
bool NormalAndCentre(TPolygonRecord& poly, const TPoint3D* points, int32_t pointCount) {
  if (!VerticesInRange(poly.type, poly.vertices, pointCount)) return false;
  const TPoint3D p0 = points[poly.vertices[0]];
  TPoint3D p1, p2;
  if ((poly.type & 3) == 2) {
    p1 = points[poly.vertices[1]];
    // A line has no plane of its own, so a third point one step away along the diagonal is made up
    // to give FaceNormal two edges.
    p2 = {p1.x + 1, p1.y + 1, p1.z + 1};
  } else if (poly.type == 15) {
    // A single point gets two made-up neighbours. Their edges are always (1, -1, -1) and (1, 1,
    // 1), so the normal is the same for each polygon of this type: (0, -5793, 5793).
    p1 = {p0.x + 1, p0.y - 1, p0.z - 1};
    p2 = {p0.x + 1, p0.y + 1, p0.z + 1};
  } else {
    p1 = points[poly.vertices[1]];
    p2 = points[poly.vertices[2]];
  }
  // Type 2 leaves its normal entry untouched. Type 14 stores the direction from its first point to
  // its second, at length 8192, in place of a face normal.
  if (poly.type != 2 && poly.normal != nullptr) {
    *poly.normal = poly.type == 14 ? NormaliseVector({p1.x - p0.x, p1.y - p0.y, p1.z - p0.z})
                                   : FaceNormal(p0, p1, p2);
  }
  // The centre is the mean of the points the low two bits call for, or simply the first point when
  // they are 3, as for type 15.
  switch (poly.type & 3) {
    case 0:
      poly.centreX = RoundedMean(int64_t{p0.x} + p1.x + p2.x, 3);
      poly.centreY = RoundedMean(int64_t{p0.y} + p1.y + p2.y, 3);
      poly.centreZ = RoundedMean(int64_t{p0.z} + p1.z + p2.z, 3);
      break;
    case 1: {
      // The fourth index is read only in this case, the one for which VerticesInRange has checked
      // it.
      const TPoint3D p3 = points[poly.vertices[3]];
      poly.centreX = RoundedMean(int64_t{p0.x} + p1.x + p2.x + p3.x, 4);
      poly.centreY = RoundedMean(int64_t{p0.y} + p1.y + p2.y + p3.y, 4);
      poly.centreZ = RoundedMean(int64_t{p0.z} + p1.z + p2.z + p3.z, 4);
      break;
    }
    case 2:
      poly.centreX = RoundedMean(int64_t{p0.x} + p1.x, 2);
      poly.centreY = RoundedMean(int64_t{p0.y} + p1.y, 2);
      poly.centreZ = RoundedMean(int64_t{p0.z} + p1.z, 2);
      break;
    default:
      poly.centreX = p0.x;
      poly.centreY = p0.y;
      poly.centreZ = p0.z;
      break;
  }
  return true;
}

}  // namespace prepare

// Computes everything that follows from the model points and points the polygons at this object's
// own arrays. It must run again after points are changed, polygons are moved or a record is
// cloned. It writes through the polygon pointer, so two records sharing one polygon array
// overwrite each other's results.
void PrepareObject(TObjectRecord& object) {
  if (object.modelPoints == nullptr || !HasArrays(object)) return;
  object.radius = prepare::Radius(object.modelPoints, object.pointCount);
  for (int i = 0; i < object.polygonCount; ++i) {
    TPolygonRecord& poly = object.polygons[i];
    poly.normal = object.modelPoints + object.pointCount + i;
    // The view normal has the same place in the view list as the model normal has in the model
    // list.
    poly.viewNormal = object.viewPoints + object.pointCount + i;
    if (!prepare::NormalAndCentre(poly, object.modelPoints, object.pointCount)) {
      // A vertex outside the points: the polygon is not linked, so never drawn.
      LinkPolygon(poly, nullptr, nullptr, nullptr, nullptr);
      continue;
    }
    LinkPolygon(poly, object.viewPoints, object.shadowPoints, object.screenPoints,
                object.shadowScreenPoints);
  }
}

// Run this once the scene is filled: objects from AddSceneObject have radius 0 and links to the
// library's arrays until then.
void PrepareSceneObjects() {
  for (int i = 0; i < SceneObjectCount; ++i) PrepareObject(SceneObjects[i]);
  for (int i = 0; i < StaticObjectCount; ++i) PrepareStaticObject(StaticObjects[i]);
}

void SortObjectPolygons(int32_t slot) {
  if (slot < 0 || slot >= LibrarySlots) return;
  // Only the record is copied. The polygons and points are still the library's, so their centres
  // and normals are brought up to date there, while the new radius stays in the copy.
  TObjectRecord copy = ObjectLibrary[slot];
  PrepareObject(copy);
  const int32_t n = copy.polygonCount;
  for (int i = 0; i < n; ++i)
    PolygonSortList[i] = {static_cast<uint8_t>(i), -copy.polygons[i].centreZ};
  // The keys are the negated centre heights, so centres of 50 and 200 become -50 and -200, and
  // rising keys put the highest polygon first. An empty object gives the range 0 to -1.
  SortByKey(PolygonSortList, 0, n - 1);
}

// Applies whatever order the list holds, so the sort must come first. The sorted slot and this one
// need not be the same, which lets objects with matching polygons share one order.
void ReorderObjectPolygons(int32_t slot) {
  if (slot < 0 || slot >= LibrarySlots) return;
  TObjectRecord& object = ObjectLibrary[slot];
  const int32_t n = object.polygonCount;
  if (n == 0 || object.polygons == nullptr) return;
  TPolygonRecord aside[ObjectPolygonLimit];
  // The records are read from a copy because the loop overwrites places it has yet to read: with
  // the order 2, 0, 1 the first step would destroy record 0 before the second needs it.
  std::memcpy(aside, object.polygons, sizeof(TPolygonRecord) * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int32_t from = PolygonSortList[i].index;
    // A sort list made for an object with fewer polygons leaves the rest.
    if (from < n) object.polygons[i] = aside[from];
  }
}

// Pose j stands j / count of the way from source to target. With count 4 and a coordinate going
// from 0 to 100 the poses have 0, 25, 50 and 75, so the source itself is the first pose and the
// target is not among them.
void BuildInbetweens(int32_t fromSlot, int32_t toSlot, int32_t count, int32_t templateSlot) {
  auto valid = [](int32_t slot) { return slot >= 0 && slot < LibrarySlots; };
  if (!valid(fromSlot) || !valid(toSlot) || !valid(templateSlot) || count <= 0) return;
  const TObjectRecord& from = ObjectLibrary[fromSlot];
  // Poses need the same points as their source; a target or template that
  // does not match (a damaged file) gives poses of the source itself.
  auto matches = [&from](const TObjectRecord& other) {
    return other.pointCount == from.pointCount && other.polygonCount == from.polygonCount &&
           other.modelPoints != nullptr;
  };
  const TObjectRecord& to = matches(ObjectLibrary[toSlot]) ? ObjectLibrary[toSlot] : from;
  const TObjectRecord& shape =
      matches(ObjectLibrary[templateSlot]) ? ObjectLibrary[templateSlot] : from;
  const int32_t entries = from.pointCount + from.polygonCount;
  // Poses are added behind those of earlier calls. A full table or arena ends the work early and
  // keeps the poses already made.
  for (int32_t j = 0; j < count && InbetweenCount < InbetweenLimit; ++j) {
    auto* pose = static_cast<TPoint3D*>(AllocBottom(12 * entries));
    if (pose == nullptr || from.modelPoints == nullptr) return;
    for (int i = 0; i < from.pointCount; ++i) {
      const TPoint3D& a = from.modelPoints[i];
      const TPoint3D& b = to.modelPoints[i];
      const float dx = static_cast<float>(b.x - a.x) / static_cast<float>(count);
      const float dy = static_cast<float>(b.y - a.y) / static_cast<float>(count);
      const float dz = static_cast<float>(b.z - a.z) / static_cast<float>(count);
      pose[i] = {RoundToInt(j * static_cast<double>(dx) + a.x),
                 RoundToInt(j * static_cast<double>(dy) + a.y),
                 RoundToInt(j * static_cast<double>(dz) + a.z)};
    }
    // The copy lends the template's polygons to the pose, so that PrepareObject fills the normals
    // behind the pose's points. Since the polygon records are shared, the template's normal
    // pointers and centres are those of the last pose until it is prepared again.
    TObjectRecord copy = shape;
    copy.modelPoints = pose;
    for (int i = 0; i < copy.polygonCount; ++i) copy.polygons[i].normal = pose + copy.pointCount + i;
    PrepareObject(copy);
    InbetweenPoses[InbetweenCount] = pose;
    InbetweenEntryCounts[InbetweenCount] = static_cast<uint8_t>(entries);
    ++InbetweenCount;
  }
}

// Returns null only for a bad slot or a full scene. If the arena is full the scene entry is still
// used and the object returned is empty. The pointer leads into a fixed array, so adding more
// objects does not move it.
TObjectRecord* AddSceneObject(int32_t slot, int32_t x, int32_t y, int32_t z) {
  if (slot < 0 || slot >= LibrarySlots || SceneObjectCount >= SceneObjectLimit) return nullptr;
  TObjectRecord& object = SceneObjects[SceneObjectCount];
  CloneObject(ObjectLibrary[slot], object);
  object.x = x;
  object.y = y;
  object.z = z;
  // The library's radius is dropped; PrepareObject computes it from the points.
  object.radius = 0;
  ++SceneObjectCount;
  return &object;
}

TObjectRecord* AddMarkerObject() {
  if (SceneObjectCount >= SceneObjectLimit) return nullptr;
  TObjectRecord& object = SceneObjects[SceneObjectCount];
  object.alwaysDrawn = 0;
  object.x = object.y = object.z = 0;
  object.polygonCount = 1;
  object.pointCount = 3;
  object.radius = 400;
  object.pitch = object.roll = object.yaw = 0;
  // The entry is counted before its arrays are asked for, so a marker that got none still holds
  // its place as an empty object.
  ++SceneObjectCount;
  if (!AllocObjectArrays(object)) return &object;
  object.modelPoints[0] = {-30, 100, 0};
  object.modelPoints[1] = {30, 100, 0};
  // The triangle is 60 wide at y = 100 and comes to a point at y = -400, the farthest point, which
  // matches the radius of 400 set above.
  object.modelPoints[2] = {0, -400, 0};
  const TBuiltFace face = MarkerFace();
  SetPolygon(2, 1, 0, face.colour, object.polygons[0]);
  // This has to follow SetPolygon, which sets the type to 0.
  object.polygons[0].type = face.type;
  return &object;
}

namespace {

// The instance's arrays when they hold the counts, else new ones.
bool EnsureArrays(TObjectRecord& object, int32_t polygons, int32_t points) {
  // The fit is judged against the room allocated earlier, before the new counts go in, because
  // AllocObjectArrays takes its sizes from those counts. An entry with room for 24 polygons and 48
  // points takes a ring of 16 and 32 without new arena space.
  const bool fits = object.polygons != nullptr && polygons <= object.polygonRoom &&
                    points <= object.pointRoom;
  object.polygonCount = static_cast<uint8_t>(polygons);
  object.pointCount = static_cast<uint8_t>(points);
  if (fits) return true;
  return AllocObjectArrays(object);
}

// The built objects are made once play has begun, when the game's floating
// point runs in single precision: angles, sines and products are floats.
constexpr float DegreesToRadians = 3.14159265358979323846f / 180.0f;

int32_t RoundedProduct(int32_t length, float factor) {
  return RoundToInt(static_cast<float>(length) * factor);
}

}  // namespace

// A width of 0 or less makes a ring of lines with one point a segment. Otherwise it makes a band
// of four-cornered faces reaching width to either side of the radius, with two points a segment.
TObjectRecord* AddRingObject(int32_t radius, int32_t width, int32_t segments, int32_t colour,
                             const TPoint3D& position) {
  if (SceneObjectCount >= SceneObjectLimit || segments <= 0 || segments > ObjectPolygonLimit)
    return nullptr;
  TObjectRecord& object = SceneObjects[SceneObjectCount];
  const int32_t n = segments;
  const int32_t points = width <= 0 ? n : 2 * n;
  // The point count is kept in a byte, so a band can have at most 127 segments. Refusing here,
  // before the count goes up, leaves the scene unchanged.
  if (points > 255) return nullptr;
  ++SceneObjectCount;
  object.x = position.x;
  object.y = position.y;
  object.z = position.z;
  object.radius = radius;
  if (!EnsureArrays(object, n, points)) return &object;
  for (int32_t i = 0; i < n; ++i) {
    // The angle starts on the positive y axis and turns towards positive x: with 8 segments, i = 2
    // is 90 degrees and lies at (radius, 0).
    const float e = 360.0f * static_cast<float>(i) / static_cast<float>(n) * DegreesToRadians;
    const float sine = std::sin(e), cosine = std::cos(e);
    TPolygonRecord& poly = object.polygons[i];
    const TBuiltFace face = RingFace(width > 0, colour);
    if (width <= 0) {
      object.modelPoints[i] = {RoundedProduct(radius, sine), RoundedProduct(radius, cosine), 0};
      poly.vertices[0] = static_cast<int16_t>(i);
      // The remainder joins the last line to the first point.
      poly.vertices[1] = static_cast<int16_t>((i + 1) % n);
    } else {
      object.modelPoints[2 * i] = {RoundedProduct(radius - width, sine),
                                   RoundedProduct(radius - width, cosine), 0};
      object.modelPoints[2 * i + 1] = {RoundedProduct(radius + width, sine),
                                       RoundedProduct(radius + width, cosine), 0};
      // Even points are on the inner edge and odd ones on the outer. With 8 segments the last face
      // uses points 0, 1, 15 and 14, which closes the band.
      poly.vertices[0] = static_cast<int16_t>((2 * i + 2) % (2 * n));
      poly.vertices[1] = static_cast<int16_t>((2 * i + 3) % (2 * n));
      poly.vertices[2] = static_cast<int16_t>(2 * i + 1);
      poly.vertices[3] = static_cast<int16_t>(2 * i);
    }
    poly.type = face.type;
    poly.colour = face.colour;
  }
  return &object;
}

// Makes a band along part of a circle and a disc at its centre in one object. The n pairs of
// points bound n - 1 faces, and the polygon left over becomes the disc. Angles are in degrees,
// measured as in AddRingObject.
TObjectRecord* AddArcObject(int32_t radius, int32_t segments, int32_t colour, float startAngle,
                            float endAngle, const TPoint3D& position) {
  const int32_t n = segments;
  // Two segments are the least, since the step divides by n - 1, and 127 the most, since 2 * 127 +
  // 1 = 255 points is all a byte can count.
  if (SceneObjectCount >= SceneObjectLimit || n < 2 || 2 * n + 1 > 255) return nullptr;
  TObjectRecord& object = SceneObjects[SceneObjectCount];
  ++SceneObjectCount;
  object.alwaysDrawn = 0;
  object.polygonCount = static_cast<uint8_t>(n);
  object.pointCount = static_cast<uint8_t>(2 * n + 1);
  object.x = position.x;
  object.y = position.y;
  object.z = position.z;
  object.radius = radius;
  if (!AllocObjectArrays(object)) return &object;
  // Dividing by n - 1 puts the last pair exactly on the end angle: 0 to 90 with 4 segments gives
  // 0, 30, 60 and 90.
  const float step = (endAngle - startAngle) / static_cast<float>(n - 1);
  const int32_t m = 2 * n + 1;
  for (int32_t i = 0; i < n; ++i) {
    const float a = (startAngle + static_cast<float>(i) * step) * DegreesToRadians;
    const float sine = std::sin(a), cosine = std::cos(a);
    object.modelPoints[2 * i] = {RoundedProduct(radius - 31, sine), RoundedProduct(radius - 31, cosine), 0};
    object.modelPoints[2 * i + 1] = {RoundedProduct(radius + 32, sine),
                                     RoundedProduct(radius + 32, cosine), 0};
    TPolygonRecord& poly = object.polygons[i];
    const TBuiltFace face = ArcBandFace(colour);
    poly.type = face.type;
    // The last pass has no next pair to join, so its indices run on to the centre point and round
    // to 0. That polygon is turned into the disc below.
    poly.vertices[0] = static_cast<int16_t>((2 * i + 2) % m);
    poly.vertices[1] = static_cast<int16_t>((2 * i + 3) % m);
    poly.vertices[2] = static_cast<int16_t>(2 * i + 1);
    poly.vertices[3] = static_cast<int16_t>(2 * i);
    poly.colour = face.colour;
  }
  // The centre point comes after all the pairs, at index 2n.
  object.modelPoints[2 * n] = {0, 0, 0};
  TPolygonRecord& disc = object.polygons[n - 1];
  // Type 15 uses only the first corner as a point, so the fourth can hold a negative number
  // without failing the index check in PrepareObject.
  disc.type = 15;
  disc.vertices[0] = static_cast<int16_t>(2 * n);
  disc.vertices[3] = -40;
  disc.colour = static_cast<int16_t>(colour);
  return &object;
}
