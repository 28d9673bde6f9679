// The 3D board build's scene: the projection in singles, each polygon type's
// drawing and near limit, the cut of the markings at the near limit, and the
// shadows.
#include <cmath>

#include "tests/support/fx_board.h"

namespace {

using fx_testing::BoardTest;

// ProjectPoint must give screen positions in exact sixteenths of a pixel, centred on (320, 240),
// with points at ordinary depths scaled by 6400/9, about 711.11, over their depth.
TEST_F(BoardTest, ProjectionKeepsSixteenthsOfAPixelAndTheGroundPlaneInIntegers) {
  ASSERT_TRUE(Start());
  // At depth 0 nothing is divided and the factor is the whole number 711: 10 x 711 = 7110 across
  // and 20 x 711 = 14220 down.
  const TScreenPoint flat = ProjectPoint({10, 0, 20});
  EXPECT_EQ(flat.sx, 320.0f + 7110.0f);
  EXPECT_EQ(flat.sy, 240.0f + 14220.0f);
  const TPoint3D points[] = {{1, 3000, 1}, {-377, 2001, 913}, {100000, 2000, -7}, {3, 777777, 5}};
  for (const TPoint3D& v : points) {
    const TScreenPoint s = ProjectPoint(v);
    const double x = v.x * (6400.0 / 9.0) / v.y + 320.0, y = v.z * (6400.0 / 9.0) / v.y + 240.0;
    // Sixteen times a multiple of 1/16 is a whole number, so any remainder here means a finer
    // fraction was kept.
    EXPECT_EQ(std::fmod(s.sx * 16.0f, 1.0f), 0.0f) << v.x;
    EXPECT_EQ(std::fmod(s.sy * 16.0f, 1.0f), 0.0f) << v.z;
    // Half a sixteenth, 1/32, is the most that rounding to the nearest step can lose. The relative
    // part allows for single precision far off screen: x = 100000 at depth 2000 lands near 35876
    // and gets about 0.036 more.
    EXPECT_NEAR(s.sx, x, 1.0 / 32 + std::abs(x) * 1e-6) << v.x;
    EXPECT_NEAR(s.sy, y, 1.0 / 32 + std::abs(y) * 1e-6) << v.z;
  }
}

// One polygon with its own points.
class PolygonTest : public BoardTest {
 protected:
  // Gives each test a 100 x 80 rectangle at depth 3000, beyond the near limit of 2000. The screen
  // corners are set by hand, not projected, so changing a depth moves no corner.
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_TRUE(Start());
    LoadSlots();
    const TScreenPoint corners[4] = {{100, 100}, {200, 100}, {200, 180}, {100, 180}};
    for (int k = 0; k < 4; ++k) {
      screens_[k] = corners[k];
      shadowScreens_[k] = corners[k];
      views_[k] = {0, 3000, 0};
      shadows_[k] = {0, 3000, 0};
    }
    // The polygon points into the fixture's own arrays, so a test can change a view or shadow
    // point and draw again without relinking.
    poly_.views = views_;
    poly_.screens = screens_;
    poly_.shadows = shadows_;
    poly_.shadowScreens = shadowScreens_;
    for (int k = 0; k < 4; ++k) poly_.vertices[k] = static_cast<int16_t>(k);
    poly_.colour = 9;
    poly_.light = 128;
  }
  void Depths(std::initializer_list<int32_t> depths) {
    int k = 0;
    for (int32_t d : depths) views_[k++].y = d;
  }
  // The drawing calls (triangles and lines) the polygon gave.
  size_t Triangles() { return Drawn("grDrawTriangle").size() + Drawn("guDrawTriangleWithClip").size(); }
  size_t Lines() { return Drawn("grDrawLine").size(); }

  TPoint3D views_[4], shadows_[4];
  TScreenPoint screens_[4], shadowScreens_[4];
  TPolygonRecord poly_{};
};

// One polygon type and what drawing it must leave behind. Corners without a depth in the list stay
// at 3000.
struct DispatchCase {
  uint8_t type;
  std::vector<int32_t> depths;
  int16_t radius;  // the fourth index, for capsules and discs
  size_t triangles, lines;
  uint8_t mode;  // the mode the drawing left
};

// The limit itself is still in front: a quad with a corner at 2000 gives two triangles, one at
// 1999 gives none. A skipped polygon must also leave the render mode alone.
TEST_F(PolygonTest, EachTypeIsDrawnWithItsPrimitiveAndSkippedAtTheNearLimit) {
  const DispatchCase cases[] = {
      {0, {3000, 3000, 3000}, 0, 0, 0, RenderNone},
      {1, {3000, 3000, 3000, 3000}, 0, 2, 0, RenderFlat},
      {1, {3000, 1999, 3000, 3000}, 0, 0, 0, RenderNone},
      {1, {3000, 2000, 3000, 3000}, 0, 2, 0, RenderFlat},
      {2, {3000, 3000}, 0, 0, 1, RenderFlat},
      {4, {3000, 3000, 3000}, 0, 1, 0, RenderTexture},
      {5, {3000, 3000, 3000, 1999}, 0, 0, 0, RenderNone},
      {5, {3000, 3000, 3000, 3000}, 0, 2, 0, RenderTexture},
      {14, {3000, 3000}, 20, 2, 0, RenderFlat},
      {14, {3000, 3000}, 0, 0, 0, RenderNone},
      {14, {3000, 3000}, -20, 0, 0, RenderNone},
      {15, {3000}, 40, 2, 0, RenderSprite},
      {15, {1999}, 40, 0, 0, RenderNone},
      {17, {3000, 3000, 3000, 3000}, 0, 2, 0, RenderTranslucent},
      {20, {3000, 3000, 3000}, 0, 1, 0, RenderTranslucent},
      {21, {3000, 3000, 3000, 3000}, 0, 2, 0, RenderTranslucent},
      {22, {3000, 3000}, 0, 0, 1, RenderTranslucent},
      {3, {3000}, 0, 0, 0, RenderNone},
      {16, {3000, 3000, 3000, 3000}, 0, 0, 0, RenderNone},
  };
  for (const DispatchCase& c : cases) {
    // Without this reset the mode left by the case before could pass for this one's.
    SetRenderMode(RenderNone);
    // An earlier case may have left 1999 in a corner that this case's shorter list doesn't
    // overwrite.
    for (int k = 0; k < 4; ++k) views_[k].y = 3000;
    int k = 0;
    for (int32_t d : c.depths) views_[k++].y = d;
    poly_.type = c.type;
    // The fourth index is a radius for types 14 and 15 and a corner for the others, so it has to
    // be set back to 3 after a capsule or disc.
    poly_.vertices[3] = c.type == 14 || c.type == 15 ? c.radius : 3;
    Record();
    DrawPolygon(poly_);
    EXPECT_EQ(Triangles(), c.triangles) << int{c.type};
    EXPECT_EQ(Lines(), c.lines) << int{c.type};
    EXPECT_EQ(CurrentRenderMode, c.mode) << int{c.type};
  }
}

TEST_F(PolygonTest, ColoursAndLevelsComeFromTheTablesAndTheColourByte) {
  poly_.type = 1;
  poly_.light = 200;
  Record();
  DrawPolygon(poly_);
  char expected[40];
  std::snprintf(expected, sizeof expected, "grConstantColorValue 0x%08X", LightTable[200][9]);
  EXPECT_EQ(CallsStarting("grConstantColorValue").back(), expected);

  poly_.type = 21;
  // For type 21 the colour byte sets the alpha, which isn't even over the quad: the two corners
  // checked differ by 64.
  poly_.colour = 192;
  Record();
  DrawPolygon(poly_);
  const auto quad = Drawn("grDrawTriangle");
  ASSERT_EQ(quad.size(), 2u);
  EXPECT_EQ(quad[0][1].a, 158.0f);  // (255 - 192) x 2 + 32 at b
  EXPECT_EQ(quad[0][0].a, 94.0f);
}

// The sign of the radius picks the way of drawing, not the size: the square is as wide as the
// magnitude, 16, and takes the plain colour of entry 9.
TEST_F(PolygonTest, ADiscOfNegativeRadiusIsDrawnFilledAtItsSize) {
  poly_.type = 15;
  poly_.vertices[3] = -40;
  views_[0].y = 3555;  // 711 x 2 x -40 div 3555 = -16
  Record();
  DrawPolygon(poly_);
  const auto quad = Drawn("grDrawTriangle");
  ASSERT_EQ(quad.size(), 2u);
  EXPECT_EQ(quad[0][1].x - quad[0][0].x, 16.0f);
  EXPECT_EQ(quad[0][0].r, PlainRgb[9].r);
  EXPECT_EQ(quad[0][1].g, PlainRgb[9].g);
}

// Two near corners side by side are each moved along the edge to their far neighbour until they
// reach depth 2000. A single near corner or a diagonal pair drops the whole marking.
TEST_F(PolygonTest, AMarkingAcrossTheNearLimitIsCutOnlyAtAPairOfNeighbours) {
  poly_.type = 21;
  poly_.colour = 192;
  struct Case {
    std::vector<int32_t> depths;
    int cutA, towardA, cutB, towardB;  // -1: nothing drawn
  };
  const Case cases[] = {
      {{2500, 1500, 1500, 2500}, 1, 0, 2, 3}, {{1500, 1500, 2500, 2500}, 0, 3, 1, 2},
      {{1500, 2500, 2500, 1500}, 0, 1, 3, 2}, {{2500, 2500, 1500, 1500}, 2, 1, 3, 0},
      {{1500, 2500, 1500, 2500}, -1, 0, 0, 0}, {{1500, 2500, 2500, 2500}, -1, 0, 0, 0},
      {{2000, 1500, 2500, 2500}, 0, 3, 1, 2},  // 2000 counts as near once the cut is made
  };
  for (const Case& c : cases) {
    int k = 0;
    // Each corner gets its own x and z, so a cut toward the wrong neighbour shows. In the first
    // case corner 1, (-20, 1500, -15), goes halfway to corner 0, (-60, 2500, -45), and ends at
    // (-40, 2000, -30).
    for (int32_t d : c.depths) views_[k++] = {40 * k - 60, d, 30 * k - 45};
    Record();
    DrawPolygon(poly_);
    const auto quad = Drawn("grDrawTriangle");
    if (c.cutA < 0) {
      EXPECT_TRUE(quad.empty()) << c.depths[0] << " " << c.depths[1];
      continue;
    }
    ASSERT_EQ(quad.size(), 2u);
    // Only the cut corners are projected afresh; the other two must keep the fixture's screen
    // points, although their view points have changed.
    TScreenPoint expected[4] = {screens_[0], screens_[1], screens_[2], screens_[3]};
    expected[c.cutA] = ProjectPoint(ClipSegmentNear(views_[c.cutA], views_[c.towardA]));
    expected[c.cutB] = ProjectPoint(ClipSegmentNear(views_[c.cutB], views_[c.towardB]));
    // The first triangle holds corners 0, 1 and 2; corner 3 is the last vertex of the second.
    const glide::Vertex got[4] = {quad[0][0], quad[0][1], quad[0][2], quad[1][2]};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i].x, expected[i].sx) << i;
      EXPECT_EQ(got[i].y, expected[i].sy) << i;
    }
  }
}

TEST_F(PolygonTest, ShadowsAreInTheShadowColourAndANegativeDiscCastsNone) {
  poly_.type = 1;
  Record();
  DrawShadowPolygon(poly_);
  char expected[40];
  std::snprintf(expected, sizeof expected, "grConstantColorValue 0x%08X", LightTable[128][18]);
  EXPECT_EQ(CallsStarting("grConstantColorValue").back(), expected);

  poly_.type = 15;
  struct Case {
    int16_t radius;
    int32_t depth;
    float width;  // 0: nothing
  };
  // The width is 711 x 2 x radius div depth, at most 255: 40 at 3555 gives 16, while 1000 at 2000
  // would give 711 and is held at 255.
  const Case cases[] = {{40, 3555, 16}, {-40, 3555, 0}, {-8, 2000, 0}, {1000, 2000, 255}, {0, 3000, 0}};
  for (const Case& c : cases) {
    poly_.vertices[3] = c.radius;
    // The depth goes into the shadow point only. The view point stays at 3000, which would give a
    // width of 18 instead of 16.
    shadows_[0].y = c.depth;
    Record();
    DrawShadowPolygon(poly_);
    const auto quad = Drawn("grDrawTriangle");
    if (c.width == 0) {
      EXPECT_TRUE(quad.empty()) << c.radius;
      continue;
    }
    ASSERT_EQ(quad.size(), 2u) << c.radius;
    EXPECT_EQ(quad[0][1].x - quad[0][0].x, c.width) << c.radius;
    EXPECT_EQ(quad[0][0].r, PlainRgb[18].r);
  }
}

// With the match camera the triangles go straight to grDrawTriangle; with a free camera both pass
// through guDrawTriangleWithClip.
TEST_F(PolygonTest, TheListsChooseTheClipperByTheCamera) {
  poly_.type = 1;
  poly_.visible = 1;
  ScenePolygonList[0] = &poly_;
  ScenePolygonCount = 1;
  for (uint8_t free : {0, 1}) {
    FreeCamera = free;
    Record();
    DrawScenePolygons();
    EXPECT_EQ(TriangleClipper, free ? ClipTriangleUtility : ClipTriangleTopBottom);
    EXPECT_EQ(ClipTriangles, free);
    EXPECT_EQ(Drawn("guDrawTriangleWithClip").size(), free ? 2u : 0u);
  }
  // The list still points at this fixture's polygon, so it must be emptied before the fixture goes
  // away.
  ScenePolygonCount = 0;
  FreeCamera = 0;
}

}  // namespace
