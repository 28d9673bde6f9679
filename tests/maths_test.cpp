// The angle, root, disc and capsule tables, vectors, rotations, the camera,
// projection, shadows and the top-down zoom.
#include <fstream>
#include <vector>

#include "tests/support/scene_fixture.h"

using testing_support::FrameBuffer;
using testing_support::SceneTest;

namespace {

// Pins the fixed-point maths of the scene to golden numbers: lookup tables first, then vectors and
// rotations, then the camera with projection, shadows and zoom built on them. Angles run 2048
// steps to a turn and 16384 stands for one in the sine tables, while unit vectors are 8192 long.
// The later tests share the global Camera: they fill it, call UpdateCameraMatrix, and only then
// transform points, because the matrix and position are derived from it.
class MathsTest : public SceneTest {
 protected:
  // The projection tests rely on this size: their screen centre (320, 240) is half of it.
  FrameBuffer frame_{640, 480, 4};
};


TEST_F(MathsTest, AngleTablesHoldRoundedSinesAndCosines) {
  struct Case {
    int index;
    int32_t sine, cosine;
  };
  // Index 1 tells rounding from truncation: its cosine is 16383.92, expected as 16384, and its
  // sine 50.27 gives 50.
  for (const Case& c : std::vector<Case>{{0, 0, 16384},
                                         {256, 11585, 11585},
                                         {512, 16384, 0},
                                         {1024, 0, -16384},
                                         {1536, -16384, 0},
                                         {1, 50, 16384},
                                         {2047, -50, 16384}}) {
    EXPECT_EQ(SineTable[c.index], c.sine) << c.index;
    EXPECT_EQ(CosineTable[c.index], c.cosine) << c.index;
  }
}

TEST_F(MathsTest, FixedProductsTruncateTowardZero) {
  struct Case {
    int64_t product;
    int32_t units;
  };
  // The negative cases rule out an arithmetic shift, which would turn -16383 into -1 and -16385
  // into -2.
  for (const Case& c : std::vector<Case>{{-16385, -1}, {-16384, -1}, {-16383, 0}, {16383, 0},
                                         {16385, 1}, {-49152, -3}, {3LL * 16384 * 16384, 3 * 16384}})
    EXPECT_EQ(Div16384(c.product), c.units) << c.product;
  // Each single rotation truncates: a small negative y does not round away.
  EXPECT_EQ(RotateZ(1, {1000, 0, 7}), (TPoint3D{1000, 3, 7}));
  // -1000 * 50 / 16384 is -3.05 and must give -3, the mirror of the positive case; flooring would
  // give -4.
  EXPECT_EQ(RotateZ(1, {-1000, 0, 7}), (TPoint3D{-1000, -3, 7}));
  EXPECT_EQ(RotateZ(512, {100, 0, 5}), (TPoint3D{0, 100, 5}));
}

TEST_F(MathsTest, DiscRowsFollowTheFixedTableAndTheRoundedFormula) {
  const std::vector<std::vector<int>> small = {
      {1}, {2, 2}, {3, 3, 3}, {2, 4, 4, 2}, {3, 5, 5, 5, 3}, {4, 6, 6, 6, 6, 4},
      {3, 5, 7, 7, 7, 5, 3}, {2, 6, 6, 8, 8, 6, 6, 2}, {3, 7, 7, 9, 9, 9, 7, 7, 3},
      {2, 6, 8, 8, 10, 10, 8, 8, 6, 2}, {3, 7, 9, 9, 11, 11, 11, 9, 9, 7, 3},
      {4, 8, 10, 10, 12, 12, 12, 12, 10, 10, 8, 4}};
  // Diameters 1 to 12 come from the fixed table, indexed by diameter, so small[d - 1] is its row.
  for (size_t d = 1; d <= small.size(); ++d)
    for (size_t j = 0; j < d; ++j) EXPECT_EQ(DiscRowWidths[d][j], small[d - 1][j]) << d << " " << j;
  // Ties round to even: the middle of 13 is sqrt(42.25) = 6.5 -> 6.
  const std::vector<int> d13 = {5, 9, 11, 13, 13, 13, 13, 13, 13, 13, 11, 9, 5};
  // A row is twice the rounded half width plus one: the first row lies 6 from the middle,
  // sqrt(42.25 - 36) = 2.5 rounds to 2, and the width is 5.
  for (int j = 0; j < 13; ++j) EXPECT_EQ(DiscRowWidths[13][j], d13[j]) << j;
  // Even diameters from 14 have middle rows two wider; the widest rows of
  // the largest discs are held at 255.
  EXPECT_EQ(DiscRowWidths[14][6], 16);
  EXPECT_EQ(DiscRowWidths[253][126], 253);
  EXPECT_EQ(DiscRowWidths[254][126], 255);
  // The half width 127.5 rounds to the even 128, which would make 257 without the limit; for 253,
  // 126.5 rounds down to 126 and the width stays 253.
  EXPECT_EQ(DiscRowWidths[255][127], 255);
}

TEST_F(MathsTest, CapsuleProfileAndFillWords) {
  EXPECT_EQ(CapsuleProfile[0], 160);
  EXPECT_EQ(CapsuleProfile[1024], 160);
  EXPECT_EQ(CapsuleProfile[512], 1025);
  // Both indices lie 412 from the middle, 512, so the profile is symmetric.
  EXPECT_EQ(CapsuleProfile[100], CapsuleProfile[924]);
  EXPECT_EQ(ColourFillWords[0], 0u);
  EXPECT_EQ(ColourFillWords[0x12], 0x12121212u);
  EXPECT_EQ(ColourFillWords[255], 0xFFFFFFFFu);
}

TEST_F(MathsTest, RootTableComesFromItsFileAndLongSumsGetTheirTrueRoot) {
  std::vector<uint8_t> roots(65536);
  // Deliberately not real roots, so a table computed in code instead of read from the file would
  // fail: entry 300 must be 49, not 17.
  for (size_t i = 0; i < roots.size(); ++i) roots[i] = static_cast<uint8_t>(i % 251);
  folder_.Write("sys/sqrt.dat", std::string(roots.begin(), roots.end()));
  LoadSqrtTable();
  EXPECT_EQ(SqrtTable[0], 0);
  EXPECT_EQ(SqrtTable[300], 300 % 251);
  EXPECT_EQ(SqrtTable[65535], 65535 % 251);
  EXPECT_EQ(SqrtLookup(65535), 65535 % 251);
  // The first sum past the table's 65536 entries is where the computed root takes over; 65535
  // still returns the file's value.
  EXPECT_EQ(SqrtLookup(65536), 256);
  EXPECT_EQ(SqrtLookup(100000), 316);
  EXPECT_EQ(SqrtLookup(-5), 0);
}

TEST_F(MathsTest, VectorGoldenValues) {
  // 8192 / sqrt(3) is 4729.65, rounded up to 4730. The zero vector has no direction and stays
  // zero.
  EXPECT_EQ(NormaliseVector({1, 1, 1}), (TPoint3D{4730, 4730, 4730}));
  EXPECT_EQ(NormaliseVector({0, 0, 0}), (TPoint3D{0, 0, 0}));
  EXPECT_EQ(NormaliseVector({0, 0, -3}), (TPoint3D{0, 0, -8192}));
  // A disc's normal, whatever its point.
  const TPoint3D p = {1234, -567, 89};
  // The edges (1, -1, -1) and (1, 1, 1) have the cross product (0, -2, 2), and 8192 / sqrt(2)
  // rounds to 5793. Swapping the last two points would flip the sign.
  EXPECT_EQ(FaceNormal(p, {p.x + 1, p.y - 1, p.z - 1}, {p.x + 1, p.y + 1, p.z + 1}),
            (TPoint3D{0, -5793, 5793}));
  // Long edges whose cross product passes 32 bits still give the normal.
  EXPECT_EQ(FaceNormal({0, 0, 0}, {60000, 0, 0}, {0, 60000, 0}), (TPoint3D{0, 0, 8192}));
  EXPECT_EQ(CrossProduct({1, 0, 0}, {0, 1, 0}), (TPoint3D{0, 0, 1}));
  EXPECT_EQ(DotProduct({1, 2, 3}, {4, -5, 6}), 12);

  struct Scale {
    TPoint3D in;
    int32_t length;
    TPoint3D out;
  };
  // Only x and y are scaled; z passes through. A zero x and y yields the full length along y, and
  // 50000 squared twice sums to 5 billion, beyond 32 bits.
  for (const Scale& c : std::vector<Scale>{{{3, 4, 9}, 10, {6, 8, 9}},
                                           {{0, 0, 7}, 50, {0, 50, 7}},
                                           {{-3, 4, 0}, 5, {-3, 4, 0}},
                                           {{50000, 50000, 1}, 10, {7, 7, 1}}})
    EXPECT_EQ(ScaleVector(c.in, c.length), c.out) << c.in;
  TVector2 fixed = ScaleVectorFixed({3072, 4096}, 10);
  EXPECT_EQ(fixed.x, 6);
  EXPECT_EQ(fixed.y, 8);
  // The inputs act as if divided by 1024 toward zero first, so both components vanish here and the
  // result is the zero vector's (0, length).
  fixed = ScaleVectorFixed({1023, -1023}, 10);
  EXPECT_EQ(fixed.x, 0);
  EXPECT_EQ(fixed.y, 10);

  // The low byte is the first argument and the high byte is 255 minus the second: 255 - 63 = 0xC0.
  EXPECT_EQ(PackTexel(10, 0), 0xFF0A);
  EXPECT_EQ(PackTexel(0, 255), 0x0000);
  EXPECT_EQ(PackTexel(255, 63), 0xC0FF);

  int32_t position[3] = {1, 2, 3};
  AddToPosition(position, {10, -20, 30});
  EXPECT_EQ(position[0], 11);
  EXPECT_EQ(position[1], -18);
  EXPECT_EQ(position[2], 33);
}

TEST_F(MathsTest, RotationsOfTheTopDownView) {
  const TCameraMatrix down = RotationFor(512, 0, 0);
  EXPECT_EQ(RotateFull(down, {1, 2, 3}), (TPoint3D{1, -3, 2}));
  EXPECT_EQ(RotateYawPitch(down, {1, 2, 3}), (TPoint3D{1, -3, 2}));
  const TCameraMatrix turned = RotationFor(512, 0, 512);
  // The quarter turn in the last angle sends x to view z and y to minus view x, while height still
  // ends up as negative depth.
  EXPECT_EQ(RotateObjectPoint(turned, {100, 0, 50}), (TPoint3D{0, -50, 100}));
  EXPECT_EQ(RotateObjectPoint(turned, {0, 100, 50}), (TPoint3D{-100, -50, 0}));
}

TEST_F(MathsTest, CameraWrapsItsAnglesAndStandsAlongItsDepthAxis) {
  Camera = {16896, 25088, 15000, 512, 0, -1, 0};
  UpdateCameraMatrix();
  EXPECT_EQ(Camera.yaw, 2047);
  Camera.yaw = 2048;
  // More than one whole turn is removed: 4099 - 2 * 2048 = 3. The wrapped angles are written back
  // into Camera.
  Camera.roll = 4096 + 3;
  UpdateCameraMatrix();
  EXPECT_EQ(Camera.yaw, 0);
  EXPECT_EQ(Camera.roll, 3);

  Camera = {16896, 25088, 15000, 512, 0, 0, -22000};
  UpdateCameraMatrix();
  // A negative distance backs the camera away from its focus; looking straight down that means
  // upward, 15000 + 22000.
  EXPECT_EQ(CameraPosition, (TPoint3D{16896, 25088, 37000}));

  // Straight down: view x = world x, depth = height above, view z = world y.
  Camera = {1000, 2000, 9000, 512, 0, 0, 0};
  UpdateCameraMatrix();
  const TPoint3D world = {1500, 1700, 300};
  const TPoint3D view = CameraTransform(CameraMatrix, world);
  EXPECT_EQ(view, (TPoint3D{500, 8700, -300}));
  // The round trip is exact because the straight-down matrix only swaps and negates axes; oblique
  // angles lose units to truncation.
  EXPECT_EQ(ViewToWorld(CameraMatrix, view), world);
}

TEST_F(MathsTest, FreeCameraTransformsRoundTripWithinTruncation) {
  Camera = {16896, 25088, 15000, 300, 40, 1234, -22000};
  UpdateCameraMatrix();
  for (const TPoint3D& p : std::vector<TPoint3D>{{16896, 25088, 0}, {3072, 3072, 0}, {30000, 47000, 800}}) {
    const TPoint3D back = ViewToWorld(CameraMatrix, CameraTransform(CameraMatrix, p));
    EXPECT_NEAR(back.x, p.x, 4);
    EXPECT_NEAR(back.y, p.y, 4);
    EXPECT_NEAR(back.z, p.z, 4);
  }
}

TEST_F(MathsTest, ProjectionAndItsInverseOnTheGround) {
  EXPECT_EQ(ProjScale, 711);
  TScreenPoint s = ProjectPoint({10, 0, 20});
  // A depth of zero is projected as if it were 1, so x = 10 gives 10 * 711 instead of a division
  // by zero.
  EXPECT_EQ(s.sx, 320 + 7110);
  EXPECT_EQ(s.sy, 240 + 14220);
  s = ProjectPoint({100, 2000, -50});
  EXPECT_EQ(s.sx, 355);
  // -50 * 711 / 2000 is -17.8, truncated toward zero to -17, hence 240 - 17.
  EXPECT_EQ(s.sy, 223);

  Camera = {16896, 25088, 14758, 512, 0, 0, 0};
  UpdateCameraMatrix();
  TVector2 ground = ScreenToPitch({320, 240});
  EXPECT_EQ(ground.x, 16896);
  EXPECT_EQ(ground.y, 25088);
  ground = ScreenToPitch({0, 0});
  // The inverse projection at ground depth: 320 * 14758 / 711 = 6642, truncated.
  EXPECT_EQ(ground.x, 16896 - 6642);
  EXPECT_EQ(ground.y, 25088 - 4981);
}

TEST_F(MathsTest, ShadowsFallAlongTheLight) {
  Camera = {16896, 25088, 14758, 512, 0, 0, 0};
  UpdateCameraMatrix();
  FreeCamera = 0;
  // A point 1000 units up: 0.433 of its height right and 0.346 down.
  const TPoint3D top = {200, 14758 - 1000, 300};
  EXPECT_EQ(ShadowPoint(top), (TPoint3D{200 + 433, 14758, 300 + 346}));
  // The free camera slides the world point along the light to the ground.
  FreeCamera = 1;
  const TPoint3D world = {16000, 25000, 1000};
  const TPoint3D shadow = ViewToWorld(CameraMatrix, ShadowPoint(CameraTransform(CameraMatrix, world)));
  // On this branch a height of 1000 shifts the shadow by 288 in both x and y, unlike the top-down
  // offsets, and it lands at z = 0.
  EXPECT_EQ(shadow, (TPoint3D{16000 + 288, 25000 + 288, 0}));
}

TEST_F(MathsTest, PitchZoomSetsTheHeightAndTheVisibleTiles) {
  struct Case {
    int32_t size, height, visibleW, visibleH;
  };
  CameraPosition = {16896, 25088, 0};
  // The height makes 3072 world units span one tile: 3072 * 711 / 148 = 14758. The visible size is
  // a whole number of tiles, 10 by 6 at size 64 and 4 by 2 at 148.
  for (const Case& c : std::vector<Case>{{64, 34128, 640, 384}, {148, 14758, 592, 296}}) {
    SetPitchZoom(c.size, false);
    EXPECT_EQ(ViewZoom, c.size);
    EXPECT_EQ(Camera.focusZ, c.height);
    EXPECT_EQ(CameraPosition.z, c.height);
    EXPECT_EQ(CameraPosition.x, 16896);
    EXPECT_EQ(VisibleSize.w, c.visibleW);
    EXPECT_EQ(VisibleSize.h, c.visibleH);
  }
  SetPitchZoom(0, false);  // no tile size: nothing changes
  EXPECT_EQ(ViewZoom, 148);
}

}  // namespace
