// Object records, the two object file formats and their checks, the
// preparation of objects, in-between poses, sorting and the built objects.
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/scene_fixture.h"

using testing_support::SceneTest;

namespace {

// Little-endian bytes of an object file under construction.
struct Bytes {
  // Bytes that no setter touches stay zero, so a test writes only the fields it cares about.
  std::vector<uint8_t> data;
  explicit Bytes(size_t size) : data(size, 0) {}
  // The shifts work on the unsigned value, so a negative number gives its two's complement bytes:
  // -200 is 0xFFFFFF38 and is stored as 38 FF FF FF. The index is not checked, so the buffer must
  // already be long enough.
  void I32(size_t at, int32_t v) {
    for (int k = 0; k < 4; ++k) data[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
  }
  // Only the low 16 bits are kept, so this one setter serves signed fields such as a colour of -3
  // and unsigned ones such as a texel of 0xFF0A.
  void I16(size_t at, int32_t v) {
    data[at] = static_cast<uint8_t>(v);
    data[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  // Keeps the low byte: a vertex of -1 becomes 0xFF, and a count of 200 stays 200 when read back
  // as unsigned.
  void U8(size_t at, int32_t v) { data[at] = static_cast<uint8_t>(v); }
  std::string str() const { return std::string(data.begin(), data.end()); }
};

// What one polygon of a test file needs. How many of the four vertices are point indices depends
// on the type: three for 0, four for 1, two for 2 and 14, one for 15. For 14 and 15 the last one
// is a radius.
struct KroPolygon {
  uint8_t type;
  int8_t vertices[4];
  int16_t colour;
  uint16_t texel0 = 0;
};

// A ".kro" image: header, points, polygons.
Bytes MakeKro(const std::vector<TPoint3D>& points, const std::vector<KroPolygon>& polygons) {
  // The size comes from the same two lists that are written below, so the unchecked setters stay
  // inside the buffer.
  Bytes b(kro::HeaderSize + points.size() * kro::PointSize + polygons.size() * kro::PolygonSize);
  b.I32(kro::X, 100);
  b.I32(kro::Y, -200);
  b.I32(kro::Z, 300);
  b.I16(kro::Pitch, 1);
  b.I16(kro::Roll, -2);
  b.I16(kro::Yaw, 1024);
  // The counts are single bytes, so neither list may have more than 255 entries here; a longer one
  // would wrap.
  b.U8(kro::PolygonCount, static_cast<int32_t>(polygons.size()));
  b.U8(kro::PointCount, static_cast<int32_t>(points.size()));
  b.U8(kro::FirstCarried, 7);
  b.U8(kro::SecondCarried, 9);
  b.I32(kro::Radius, 555);
  size_t at = kro::HeaderSize;
  for (const TPoint3D& p : points) {
    b.I32(at, p.x);
    b.I32(at + 4, p.y);
    b.I32(at + 8, p.z);
    at += kro::PointSize;
  }
  for (const KroPolygon& poly : polygons) {
    b.I16(at + kro::Texels, poly.texel0);
    // The centres are made-up values, not the real middle of the points, so a test can tell a
    // centre read from the file from one worked out later.
    b.I32(at + kro::CentreX, 11);
    b.I32(at + kro::CentreY, 12);
    b.I32(at + kro::CentreZ, 13);
    b.I16(at + kro::Colour, poly.colour);
    b.U8(at + kro::Type, poly.type);
    for (int k = 0; k < 4; ++k) b.U8(at + kro::Vertices + k, poly.vertices[k]);
    at += kro::PolygonSize;
  }
  return b;
}

// The corners run counter-clockwise seen from +z, so a polygon on 0, 1, 2 has its normal along +z.
const std::vector<TPoint3D> kTriangle = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}};

class ObjectsTest : public SceneTest {};

TEST_F(ObjectsTest, KroFileFillsTheRecord) {
  // The file is written in lower case with a forward slash and loaded as "objects\THING.kro", so
  // the loader has to cope with both differences. The second polygon's 45 would be refused if it
  // were taken for an index, as there are three points.
  folder_.Write("objects/thing.kro",
                MakeKro(kTriangle, {{0, {0, 1, 2, -1}, 45, 0xFF0A}, {14, {0, 1, 0, 45}, -3}}).str());
  TObjectRecord& o = ObjectLibrary[3];
  ASSERT_TRUE(LoadObjectSlot(3, "objects\\THING.kro"));
  EXPECT_EQ(ObjectFileError(), "");
  EXPECT_EQ(o.x, 100);
  EXPECT_EQ(o.y, -200);
  EXPECT_EQ(o.z, 300);
  EXPECT_EQ(o.pitch, 1);
  EXPECT_EQ(o.roll, -2);
  EXPECT_EQ(o.yaw, 1024);
  EXPECT_EQ(o.radius, 555);
  EXPECT_EQ(o.firstCarried, 7);
  EXPECT_EQ(o.secondCarried, 9);
  // MakeKro writes no such flag, so the zero comes from the loader.
  EXPECT_EQ(o.alwaysDrawn, 0);
  ASSERT_EQ(o.pointCount, 3);
  ASSERT_EQ(o.polygonCount, 2);
  EXPECT_EQ(o.modelPoints[1], (TPoint3D{100, 0, 0}));
  const TPolygonRecord& tri = o.polygons[0];
  EXPECT_EQ(tri.type, 0);
  EXPECT_EQ(tri.colour, 45);
  EXPECT_EQ(tri.texels[0], 0xFF0A);
  EXPECT_EQ(tri.centreX, 11);
  EXPECT_EQ(tri.vertices[3], -1);  // the byte 0xFF
  // This is not in the file data either: the loader turns shadows on for a ".kro" polygon.
  EXPECT_EQ(tri.castsShadow, 1);
  // Normals share the array with the points and follow them: polygon i has its normal at
  // pointCount + i, here 3 + 0, and 3 + 1 for the capsule below.
  EXPECT_EQ(tri.normal, o.modelPoints + 3);
  // The fourth index of a capsule is its radius, not a point.
  EXPECT_EQ(o.polygons[1].vertices[3], 45);
  EXPECT_EQ(o.polygons[1].colour, -3);
  EXPECT_EQ(o.polygons[1].normal, o.modelPoints + 4);
}

TEST_F(ObjectsTest, RecordImageFileIsReadFieldByField) {
  Bytes b(qvo::HeaderSize + 3 * 12 + qvo::PolygonSize);
  // The filler goes in before the header fields are set, so it cannot overwrite one of them.
  for (size_t at = 20; at < 44; ++at) b.U8(at, 0xEE);  // pointer fields: never used
  b.I32(qvo::X, 5);
  b.I32(qvo::Y, 6);
  b.I32(qvo::Z, 7);
  b.I16(qvo::Yaw, 512);
  b.U8(qvo::PolygonCount, 1);
  b.U8(qvo::PointCount, 3);
  b.I32(qvo::Radius, 77);
  b.U8(qvo::FirstCarried, 1);
  b.U8(qvo::AlwaysDrawn, 1);
  b.U8(qvo::SecondCarried, 2);
  b.U8(qvo::NeedsClipping, 1);
  size_t at = qvo::HeaderSize;
  for (const TPoint3D& p : kTriangle) {
    b.I32(at, p.x);
    b.I32(at + 4, p.y);
    b.I32(at + 8, p.z);
    at += 12;
  }
  // The loop above has left "at" on the polygon record. Its pointer bytes get a non-zero filler,
  // so a pointer taken over from the file would show up as a link in the checks below.
  for (size_t k = 44; k < 120; ++k) b.U8(at + k, 0xEE);
  b.I16(at + qvo::Texels + 2, 0x1234);
  b.I32(at + qvo::CentreZ, -9);
  b.U8(at + qvo::Crosses, 1);
  b.I16(at + qvo::Colour, 200);
  b.U8(at + qvo::Type, 1);
  b.U8(at + qvo::Light, 99);
  // Zero differs from what a ".kro" polygon gets, which proves that this byte is really read.
  b.U8(at + qvo::CastsShadow, 0);
  b.U8(at + qvo::Visible, 1);
  b.U8(at + qvo::ShadowVisible, 1);
  // A quad on points 0, 1, 2, 0.
  b.I16(at + qvo::Vertices, 0);
  // Indices are 16 bits wide in this format, so they lie two bytes apart, not one as in a ".kro"
  // file.
  b.I16(at + qvo::Vertices + 2, 1);
  b.I16(at + qvo::Vertices + 4, 2);
  b.I16(at + qvo::Vertices + 6, 0);
  folder_.Write("objects/image.qvo", b.str());
  TObjectRecord o{};
  ASSERT_TRUE(ReadObjectFile("objects\\image.qvo", o));
  EXPECT_EQ(o.x, 5);
  EXPECT_EQ(o.yaw, 512);
  EXPECT_EQ(o.radius, 77);
  EXPECT_EQ(o.alwaysDrawn, 1);
  EXPECT_EQ(o.needsClipping, 1);
  EXPECT_EQ(o.secondCarried, 2);
  const TPolygonRecord& poly = o.polygons[0];
  EXPECT_EQ(poly.texels[1], 0x1234);
  EXPECT_EQ(poly.centreZ, -9);
  EXPECT_EQ(poly.colour, 200);
  EXPECT_EQ(poly.light, 99);
  EXPECT_EQ(poly.castsShadow, 0);
  EXPECT_EQ(poly.visible, 1);
  EXPECT_EQ(poly.vertices[2], 2);
  // No pointer comes from the file.
  EXPECT_FALSE(poly.Linked());
  // The normal is linked by reading alone, from the object's own array; the view and screen links
  // wait for PrepareObject.
  EXPECT_EQ(poly.normal, o.modelPoints + 3);
  // Only the exact lower-case extension names a record image.
  folder_.Write("objects/image2.QVO", b.str());
  TObjectRecord other{};
  EXPECT_FALSE(ReadObjectFile("objects\\image2.QVO", other));  // read as ".kro": its counts are wrong
}

TEST_F(ObjectsTest, DamagedFilesLeaveTheObjectAsItWas) {
  folder_.Write("objects/good.kro", MakeKro(kTriangle, {{0, {0, 1, 2, 0}, 5}}).str());
  ASSERT_TRUE(LoadObjectSlot(2, "objects\\good.kro"));
  // This copies the record, not its arrays. Comparing the pointers later shows whether a refused
  // load replaced the arrays of the slot.
  const TObjectRecord before = ObjectLibrary[2];

  Bytes tooMany = MakeKro(kTriangle, {{0, {0, 1, 2, 0}, 5}});
  tooMany.U8(kro::PolygonCount, 200);
  // The data is stretched to the length that 200 polygons call for, so the count itself is the
  // reason for the refusal and not a short file.
  tooMany.data.resize(kro::HeaderSize + 3 * 12 + 200 * 36);
  Bytes badIndex = MakeKro(kTriangle, {{1, {0, 1, 2, 3}, 5}});       // a quad on a fourth point
  Bytes negative = MakeKro(kTriangle, {{0, {0, -1, 2, 0}, 5}});      // 0xFF on a used vertex
  Bytes line = MakeKro(kTriangle, {{2, {0, 7, 0, 0}, 5}});           // a line to point 7
  Bytes disc = MakeKro(kTriangle, {{15, {3, 0, 0, 40}, 5}});         // a disc on point 3
  Bytes shortPoints = MakeKro(kTriangle, {{0, {0, 1, 2, 0}, 5}});
  // Leaves 20 bytes after the header, one point and part of the second, while the counts still ask
  // for three points and a polygon.
  shortPoints.data.resize(kro::HeaderSize + 20);
  // A point near 1.5e9: its radius and edges would overflow when prepared.
  Bytes far = MakeKro({{0, 0, 0}, {1500000000, 0, 0}, {0, 100, 0}}, {{0, {0, 1, 2, 0}, 5}});
  // One unit past the bound of 2^20, on the negative side and in z, so a check that looked only at
  // large positive values would miss it.
  Bytes farBelow = MakeKro({{0, 0, 0}, {100, 0, 0}, {0, 0, -(1 << 20) - 1}}, {{0, {0, 1, 2, 0}, 5}});
  // 128 points and 128 polygons: 256 entries, more than a pose's count byte holds.
  std::vector<TPoint3D> many(128, TPoint3D{1, 2, 3});
  // 128 polygons are allowed by themselves; it is the sum with the points that is refused.
  Bytes crowded = MakeKro(many, std::vector<KroPolygon>(128, KroPolygon{0, {0, 1, 2, 0}, 5}));
  struct Case {
    std::string name;
    std::string bytes;
    std::string reason;
  };
  // The cases run one after another on the same slot, which must still hold good.kro after each
  // refusal. The names matter too: the extension picks the format, so "tiny.qvo" is measured
  // against the other header.
  for (const Case& c : std::vector<Case>{
           {"tiny.kro", std::string(10, '\0'), "shorter than its header"},
           {"many.kro", tooMany.str(), "more than 128 polygons"},
           {"short.kro", shortPoints.str(), "shorter than its counts say"},
           {"index.kro", badIndex.str(), "polygon 0 names a point it does not have"},
           {"negative.kro", negative.str(), "polygon 0 names a point it does not have"},
           {"line.kro", line.str(), "polygon 0 names a point it does not have"},
           {"disc.kro", disc.str(), "polygon 0 names a point it does not have"},
           {"far.kro", far.str(), "point 1 lies too far out"},
           {"below.kro", farBelow.str(), "point 2 lies too far out"},
           {"crowded.kro", crowded.str(), "more than 255 points and polygons"},
           {"tiny.qvo", std::string(51, '\0'), "shorter than its header"}}) {
    folder_.Write("objects/" + c.name, c.bytes);
    EXPECT_FALSE(LoadObjectSlot(2, "objects\\" + c.name)) << c.name;
    EXPECT_EQ(ObjectFileError(), c.reason) << c.name;
    EXPECT_EQ(ObjectLibrary[2].polygons, before.polygons) << c.name;
    EXPECT_EQ(ObjectLibrary[2].pointCount, 3) << c.name;
  }
  // The bound itself is inside, and so are 127 points with 128 polygons.
  folder_.Write("objects/edge.kro",
                MakeKro({{1 << 20, 0, 0}, {0, -(1 << 20), 0}, {0, 0, 1 << 20}}, {{0, {0, 1, 2, 0}, 5}}).str());
  // Exactly 2^20 is accepted on all three axes and with either sign, which fixes the comparison as
  // "greater than", not "greater or equal".
  EXPECT_TRUE(ReadObjectFile("objects\\edge.kro", ObjectLibrary[5]));
  folder_.Write("objects/full.kro",
                MakeKro(std::vector<TPoint3D>(127, TPoint3D{1, 2, 3}),
                        std::vector<KroPolygon>(128, KroPolygon{0, {0, 1, 2, 0}, 5})).str());
  // 127 + 128 = 255, the largest sum that fits the count byte.
  EXPECT_TRUE(ReadObjectFile("objects\\full.kro", ObjectLibrary[6]));
  EXPECT_FALSE(LoadObjectSlot(2, "objects\\missing.kro"));
  EXPECT_EQ(ObjectFileError(), "cannot be opened");
  // The file is good and has been loaded before, so it is the slot number that is refused.
  EXPECT_FALSE(LoadObjectSlot(17, "objects\\good.kro"));
  // Each refusal is written to the debug log.
  std::ifstream log(folder_.path() / "qvdebug.txt");
  std::stringstream text;
  text << log.rdbuf();
  // The log names the file as the caller wrote it, with the backslash, and then gives the same
  // reason as ObjectFileError.
  EXPECT_NE(text.str().find("object file objects\\many.kro: more than 128 polygons"), std::string::npos);
}

TEST_F(ObjectsTest, PreparationGivesRadiusNormalsCentresAndLinks) {
  TObjectRecord o{};
  o.pointCount = 6;
  o.polygonCount = 4;
  // The counts must be set first, because the arrays are sized from them. The model points need 6
  // + 4 = 10 places: six points, then one normal for each polygon.
  ASSERT_TRUE(AllocObjectArrays(o));
  const TPoint3D points[6] = {{0, 0, 10}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 3, 4}};
  std::memcpy(o.modelPoints, points, sizeof points);
  SetTexturedPolygon(1, 4, 1, 3, 2, 0, 0, 0, 0, 0, o.polygons[0]);  // corners sum 2 in x
  SetPolygon(5, 4, 1, 9, o.polygons[1]);
  // The disc has its point in the first vertex and its radius in the last. The capsule below uses
  // the first two for its ends and the last for its radius.
  o.polygons[2].type = 15;
  o.polygons[2].vertices[0] = 5;
  o.polygons[2].vertices[3] = -40;
  o.polygons[3].type = 14;
  o.polygons[3].vertices[0] = 4;
  o.polygons[3].vertices[1] = 0;
  o.polygons[3].vertices[3] = 45;
  PrepareObject(o);
  EXPECT_EQ(o.radius, 11);  // round(1.1 x 10)
  const TPolygonRecord& quad = o.polygons[0];
  EXPECT_EQ(quad.centreX, 0);  // 2 / 4 = 0.5 rounds to even
  EXPECT_EQ(quad.centreY, 0);
  // Normals have length 8192 instead of 1. The disc's fixed normal below keeps to that as well:
  // 8192 / sqrt(2) = 5792.6, so 5793 in y and z.
  EXPECT_EQ(o.modelPoints[6 + 0], (TPoint3D{0, 0, 8192}));
  // The links follow the vertex list, not the corner number: the corners are 4, 1, 3, 2, so corner
  // 2 leads to point 3 and corner 3 to point 2.
  EXPECT_EQ(&quad.ViewPoint(2), o.viewPoints + 3);
  EXPECT_EQ(&quad.ScreenPoint(3), o.screenPoints + 2);
  EXPECT_EQ(&quad.ShadowScreenPoint(0), o.shadowScreenPoints + 4);
  EXPECT_EQ(quad.viewNormal, o.viewPoints + 6);
  EXPECT_EQ(o.polygons[1].centreX, 1);  // (2 + 0 + 1) / 3
  EXPECT_EQ(o.polygons[1].centreZ, 1);  // 4 / 3
  // A disc's normal, whatever its point; its centre is its point.
  EXPECT_EQ(o.modelPoints[6 + 2], (TPoint3D{0, -5793, 5793}));
  EXPECT_EQ(o.polygons[2].centreX, 2);
  // A capsule's normal is its axis.
  EXPECT_EQ(o.modelPoints[6 + 3], (TPoint3D{0, 0, 8192}));
  // The ends are points 4 and 0, at z 0 and 10, so the middle is at 5.
  EXPECT_EQ(o.polygons[3].centreZ, 5);

  // Four corners summing to 6 round to 2 (1.5 to even).
  TObjectRecord q{};
  q.pointCount = 4;
  q.polygonCount = 1;
  ASSERT_TRUE(AllocObjectArrays(q));
  const TPoint3D corners[4] = {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {0, 2, 0}};
  std::memcpy(q.modelPoints, corners, sizeof corners);
  SetTexturedPolygon(1, 0, 1, 2, 3, 0, 0, 0, 0, 0, q.polygons[0]);
  PrepareObject(q);
  // Together with the 0.5 that became 0 above, this pins rounding to even: cutting off would give
  // 1 here, and rounding halves up would have given 1 there.
  EXPECT_EQ(q.polygons[0].centreX, 2);
  EXPECT_EQ(q.polygons[0].centreY, 1);
}

TEST_F(ObjectsTest, RadiusOfFarPointsIsTakenWide) {
  TObjectRecord o{};
  // No polygons at all: the radius depends on the points alone.
  o.pointCount = 1;
  ASSERT_TRUE(AllocObjectArrays(o));
  o.modelPoints[0] = {31000, 48000, 0};  // x^2 + y^2 is past 32 bits
  PrepareObject(o);
  // 31000^2 + 48000^2 = 3265000000, above the signed limit of 2147483647. The root is 57140.2, and
  // 1.1 times that is 62854.2.
  EXPECT_EQ(o.radius, 62854);
}

TEST_F(ObjectsTest, SceneInstancesAreDeepCopies) {
  folder_.Write("objects/good.kro", MakeKro(kTriangle, {{0, {0, 1, 2, 0}, 5}}).str());
  ASSERT_TRUE(LoadObjectSlot(4, "objects\\good.kro"));
  TObjectRecord* a = AddSceneObject(4, 10, 20, 30);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(SceneObjectCount, 1);
  EXPECT_EQ(a->x, 10);
  EXPECT_EQ(a->z, 30);
  // The file's 555 is not carried over; an instance has no radius until PrepareSceneObjects works
  // it out.
  EXPECT_EQ(a->radius, 0);
  EXPECT_NE(a->polygons, ObjectLibrary[4].polygons);
  EXPECT_NE(a->modelPoints, ObjectLibrary[4].modelPoints);
  // The normal must point into the copy's own array. A pointer copied as it stands would still
  // lead to the library object.
  EXPECT_EQ(a->polygons[0].normal, a->modelPoints + 3);
  EXPECT_EQ(a->modelPoints[2], (TPoint3D{0, 100, 0}));
  a->modelPoints[2].x = 99;
  EXPECT_EQ(ObjectLibrary[4].modelPoints[2].x, 0);
  PrepareSceneObjects();
  // The moved point (99, 100, 0) is 140.7 away, and 1.1 times that rounds to 155. The library's
  // unmoved points would give 110.
  EXPECT_EQ(a->radius, 155);  // its own (moved) points
  EXPECT_EQ(&a->polygons[0].ViewPoint(0), a->viewPoints);
  // The scene holds 128 instances, no more.
  SceneObjectCount = SceneObjectLimit;
  EXPECT_EQ(AddSceneObject(4, 0, 0, 0), nullptr);
  EXPECT_EQ(AddMarkerObject(), nullptr);
  EXPECT_EQ(AddRingObject(10, 0, 6, 1, {0, 0, 0}), nullptr);
  EXPECT_EQ(SceneObjectCount, SceneObjectLimit);
}

TEST_F(ObjectsTest, MarkersRingsAndArcs) {
  TObjectRecord* marker = AddMarkerObject();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->radius, 400);
  EXPECT_EQ(marker->polygonCount, 1);
  EXPECT_EQ(marker->modelPoints[2], (TPoint3D{0, -400, 0}));
  EXPECT_EQ(marker->polygons[0].type, 0);
  EXPECT_EQ(marker->polygons[0].colour, 68);
  // The triangle names its points backwards, 2 to 0, which turns its normal the other way from an
  // order of 0 to 2.
  EXPECT_EQ(marker->polygons[0].vertices[0], 2);
  EXPECT_EQ(marker->polygons[0].vertices[2], 0);

  TObjectRecord* circle = AddRingObject(220, 0, 6, 255, {5, 6, 0});
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->pointCount, 6);
  EXPECT_EQ(circle->polygonCount, 6);
  EXPECT_EQ(circle->radius, 220);
  EXPECT_EQ(circle->modelPoints[0], (TPoint3D{0, 220, 0}));
  // Points start at +y and turn toward +x. At 60 degrees, 220 x 0.866 = 190.5 gives 191 and 220 x
  // 0.5 gives 110.
  EXPECT_EQ(circle->modelPoints[1], (TPoint3D{191, 110, 0}));
  EXPECT_EQ(circle->polygons[5].type, 2);
  EXPECT_EQ(circle->polygons[5].vertices[0], 5);
  // With a width of 0 the ring is made of lines, and the last one closes it by going back to point
  // 0.
  EXPECT_EQ(circle->polygons[5].vertices[1], 0);

  TObjectRecord* ring = AddRingObject(220, 25, 6, 255, {0, 0, 0});
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->pointCount, 12);
  EXPECT_EQ(ring->polygons[5].type, 1);
  const int16_t* last = ring->polygons[5].vertices;
  // Points come in pairs, inner then outer, at 220 - 25 and 220 + 25. The last quad joins pair 5
  // (points 10 and 11) to pair 0, so the index has to wrap.
  EXPECT_EQ((std::vector<int>{last[0], last[1], last[2], last[3]}), (std::vector<int>{0, 1, 11, 10}));
  EXPECT_EQ(ring->modelPoints[0], (TPoint3D{0, 195, 0}));
  EXPECT_EQ(ring->modelPoints[1], (TPoint3D{0, 245, 0}));
  // In single precision, as the game's floating point runs in play: the
  // point at 60 degrees is 245 x 0.49999997 = 122.49999, not 122.50000000000003.
  EXPECT_EQ(ring->modelPoints[3], (TPoint3D{212, 122, 0}));

  // Made again in place with no more points, a ring keeps its arrays.
  const int32_t count = SceneObjectCount;
  TPolygonRecord* arrays = ring->polygons;
  // Stepping the count back makes the next call reuse the ring's slot. Its 6 points and 6 polygons
  // fit in the arrays made for 12 and 6.
  SceneObjectCount = count - 1;
  TObjectRecord* again = AddRingObject(220, 0, 6, 100, {1, 2, 0});
  EXPECT_EQ(again, ring);
  EXPECT_EQ(ring->polygons, arrays);
  EXPECT_EQ(ring->pointCount, 6);
  EXPECT_EQ(SceneObjectCount, count);

  TObjectRecord* arc = AddArcObject(3840, 10, 228, -53.13f, 53.13f, {16896, 7680, 0});
  ASSERT_NE(arc, nullptr);
  // Ten steps give ten pairs of points and one more for the centre. An arc is not closed, so there
  // are nine quads, and the disc on the centre point is the tenth polygon.
  EXPECT_EQ(arc->pointCount, 21);
  EXPECT_EQ(arc->polygonCount, 10);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(arc->polygons[i].type, 1);
  EXPECT_EQ(arc->polygons[0].vertices[0], 2);
  EXPECT_EQ(arc->polygons[0].vertices[3], 0);
  EXPECT_EQ(arc->polygons[9].type, 15);
  EXPECT_EQ(arc->polygons[9].vertices[0], 20);
  EXPECT_EQ(arc->polygons[9].vertices[3], -40);
  EXPECT_EQ(arc->modelPoints[20], (TPoint3D{0, 0, 0}));
  // At -53.13 degrees the sine is about -0.8 and the cosine 0.6, so x is negative and y positive.
  // The point is on the inner edge, about 3809 from the centre.
  EXPECT_EQ(arc->modelPoints[0], (TPoint3D{-3047, 2285, 0}));
  // One step would make a single pair of points and no quad between them, so nothing is added.
  EXPECT_EQ(AddArcObject(3840, 1, 228, 0.0f, 10.0f, {0, 0, 0}), nullptr);
}

TEST_F(ObjectsTest, InbetweenPosesStepFromOnePoseTowardTheNext) {
  const std::vector<KroPolygon> faces = {{0, {0, 1, 2, 0}, 5}};
  folder_.Write("objects/a.kro", MakeKro({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, faces).str());
  folder_.Write("objects/b.kro", MakeKro({{7, 0, -7}, {100, 14, 0}, {0, 100, 3}}, faces).str());
  folder_.Write("objects/odd.kro", MakeKro({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}}, faces).str());
  ASSERT_TRUE(LoadObjectSlot(1, "objects\\a.kro"));
  ASSERT_TRUE(LoadObjectSlot(2, "objects\\b.kro"));
  ASSERT_TRUE(LoadObjectSlot(3, "objects\\odd.kro"));
  BuildInbetweens(1, 1, 1, 1);
  ASSERT_EQ(InbetweenCount, 1);
  // Three points and one normal: a pose stores both.
  EXPECT_EQ(InbetweenEntryCounts[0], 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(InbetweenPoses[0][i], ObjectLibrary[1].modelPoints[i]);
  EXPECT_EQ(InbetweenPoses[0][3], (TPoint3D{0, 0, 8192}));  // the pose's own normal

  BuildInbetweens(1, 2, 14, 1);
  // New poses go behind those already there, so these 14 take places 1 to 14.
  ASSERT_EQ(InbetweenCount, 15);
  // Steps of half a unit: ties round to even.
  const int expected[14] = {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6};
  // Point 0 moves from 0 to 7 in x and to -7 in z. Step 0 is the source pose itself; step 3 is 1.5
  // and gives 2, step 5 is 2.5 and gives 2 too. The negative side must mirror this.
  for (int j = 0; j < 14; ++j) {
    EXPECT_EQ(InbetweenPoses[1 + j][0].x, expected[j]) << j;
    EXPECT_EQ(InbetweenPoses[1 + j][0].z, -expected[j]) << j;
  }
  // From 0 to 14 in 14 steps is one unit a step, and the last pose is step 13.
  EXPECT_EQ(InbetweenPoses[14][1].y, 13);  // one step short of the target

  // A target with other counts gives poses of the source.
  BuildInbetweens(1, 3, 2, 1);
  ASSERT_EQ(InbetweenCount, 17);
  EXPECT_EQ(InbetweenPoses[16][0], (TPoint3D{0, 0, 0}));
  // The pose table holds 128.
  BuildInbetweens(1, 2, 200, 1);
  // 17 + 200 would pass the table's end, so the building stops when it is full.
  EXPECT_EQ(InbetweenCount, InbetweenLimit);
}

TEST_F(ObjectsTest, SortByKeyPutsLargestFirstWithItsOwnTieOrder) {
  struct Case {
    std::vector<int32_t> keys;
    std::vector<int> order;
  };
  // Ties do not keep their input order: three equal keys come out as 1, 2, 0. A stable sort would
  // pass the cases without ties and fail here, so SortByKey cannot simply be swapped for a library
  // sort.
  for (const Case& c : std::vector<Case>{{{5, 5, 3}, {1, 0, 2}},
                                         {{5, 5, 5}, {1, 2, 0}},
                                         {{3, 5}, {1, 0}},
                                         {{1, 9, 4, 9, -2, 0}, {1, 3, 2, 0, 5, 4}},
                                         {{7}, {0}}}) {
    std::vector<TSortPair> list;
    for (size_t i = 0; i < c.keys.size(); ++i) list.push_back({static_cast<uint8_t>(i), c.keys[i]});
    // Both bounds are inclusive, hence the - 1; a list of one has equal bounds.
    SortByKey(list.data(), 0, static_cast<int32_t>(list.size()) - 1);
    std::vector<int> order;
    for (const TSortPair& p : list) order.push_back(p.index);
    EXPECT_EQ(order, c.order);
  }
  // The last bound lies before the first, so the pointer must not be read.
  SortByKey(nullptr, 0, -1);  // an empty list
}

TEST_F(ObjectsTest, PolygonsAreOrderedByHeightAndReordered) {
  folder_.Write("objects/tall.kro",
                MakeKro({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 90}, {10, 0, 90}, {0, 10, 90},
                         {0, 0, 30}, {10, 0, 30}, {0, 10, 30}},
                        {{0, {3, 4, 5, 0}, 1}, {0, {0, 1, 2, 0}, 2}, {0, {6, 7, 8, 0}, 3}})
                    .str());
  ASSERT_TRUE(LoadObjectSlot(1, "objects\\tall.kro"));
  // The file gives all three polygons the same centre height of 13, so the order can only come
  // from centres worked out anew: 90, 0 and 30.
  SortObjectPolygons(1);
  EXPECT_EQ(PolygonSortList[0].index, 1);  // the lowest first
  EXPECT_EQ(PolygonSortList[1].index, 2);
  EXPECT_EQ(PolygonSortList[2].index, 0);
  // Still the tall polygon in place 0: sorting fills the list and the centres but moves nothing.
  EXPECT_EQ(ObjectLibrary[1].polygons[0].centreZ, 90);  // the library got its centres
  // This is the step that moves the polygons, so colours 1, 2, 3 become 2, 3, 1.
  ReorderObjectPolygons(1);
  EXPECT_EQ(ObjectLibrary[1].polygons[0].colour, 2);
  EXPECT_EQ(ObjectLibrary[1].polygons[1].colour, 3);
  EXPECT_EQ(ObjectLibrary[1].polygons[2].colour, 1);

  // Equal heights: the order the sort's partitioning gives, on every run.
  folder_.Write("objects/flat.kro",
                MakeKro(kTriangle, {{0, {0, 1, 2, 0}, 1}, {0, {0, 1, 2, 0}, 2}, {0, {0, 1, 2, 0}, 3}}).str());
  ASSERT_TRUE(LoadObjectSlot(2, "objects\\flat.kro"));
  SortObjectPolygons(2);
  // The same 1, 2, 0 that SortByKey gives for three equal keys.
  EXPECT_EQ((std::vector<int>{PolygonSortList[0].index, PolygonSortList[1].index, PolygonSortList[2].index}),
            (std::vector<int>{1, 2, 0}));
}

}  // namespace
