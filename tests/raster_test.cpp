// The flat fillers, capsules, discs and shade tables on a guarded frame.
#include <vector>

#include "tests/support/scene_fixture.h"

using testing_support::FrameBuffer;
using testing_support::SceneTest;

namespace {

std::vector<int32_t> Range(int32_t from, int32_t to) {
  std::vector<int32_t> xs;
  for (int32_t x = from; x <= to; ++x) xs.push_back(x);
  return xs;
}

class RasterTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    frame_.Attach();
  }
  FrameBuffer frame_{160, 120};
};

TEST(FixedPoint, PixelRoundingAndReciprocals) {
  EXPECT_EQ(FixedToPixel(IntToFixed(10) + 4096), 10);  // 10.0625
  EXPECT_EQ(FixedToPixel(static_cast<int32_t>(10.07 * 65536)), 11);
  EXPECT_EQ(FixedToPixel(IntToFixed(10)), 10);
  // Arithmetic: crossed ends stay negative instead of becoming huge.
  EXPECT_EQ(FixedToPixel(-65536), -1);
  EXPECT_EQ(FixedToPixel(IntToFixed(-3)), -3);
  EXPECT_EQ(FixedReciprocal(9 * 65536), 7282u);
  EXPECT_EQ(EdgeStepReciprocal(1), 65536u);
  EXPECT_EQ(EdgeStepReciprocal(400), 163u);
  EXPECT_EQ(FixedMul(8 * 65536, 7282), 58256);
  EXPECT_EQ(MulWide(0x10000, 0x10000), 0);
}

TEST_F(RasterTest, TrapezoidRowsCoverTheirEdgesRoundedUp) {
  struct Case {
    int32_t left, right;
    std::vector<int32_t> pixels;
  };
  for (const Case& c : std::vector<Case>{{IntToFixed(10), IntToFixed(12), {10, 11}},
                                         {IntToFixed(10), IntToFixed(12) + 32768, {10, 11, 12}},
                                         {IntToFixed(10) + 60000, IntToFixed(12), {10, 11}},
                                         // a sliver of no width still shows one pixel
                                         {IntToFixed(10), IntToFixed(10), {10}}}) {
    frame_.Clear(0);
    int32_t l = c.left, r = c.right, y = 5;
    FillTrapezoid(false, l, r, y, 0, 0, 3, ColourFillWords[9]);
    EXPECT_EQ(y, 8);
    for (int row = 5; row < 8; ++row) EXPECT_EQ(frame_.Set(row), c.pixels) << row;
    EXPECT_TRUE(frame_.Set(4).empty());
    EXPECT_TRUE(frame_.Set(8).empty());
  }
}

TEST_F(RasterTest, TrapezoidAboveTheScreenStillAdvancesItsEdges) {
  int32_t l = IntToFixed(20), r = IntToFixed(30), y = -20;
  FillTrapezoid(true, l, r, y, 65536, 2 * 65536, 10, ColourFillWords[3]);
  EXPECT_EQ(frame_.Count(3), 0);
  EXPECT_EQ(y, -10);
  EXPECT_EQ(l, IntToFixed(30));
  EXPECT_EQ(r, IntToFixed(50));
  FillTrapezoid(true, l, r, y, 65536, 2 * 65536, 12, ColourFillWords[3]);
  // Row 0 is the second trapezoid's eleventh row.
  EXPECT_EQ(frame_.Set(0), Range(40, 69));
  EXPECT_EQ(frame_.Set(1), Range(41, 71));
  EXPECT_TRUE(frame_.Set(2).empty());
}

TEST_F(RasterTest, TrapezoidEndsWhenItsEdgesCross) {
  int32_t l = IntToFixed(10), r = IntToFixed(14), y = 0;
  FillTrapezoid(false, l, r, y, 2 * 65536, -2 * 65536, 6, ColourFillWords[3]);
  EXPECT_EQ(frame_.Set(0), Range(10, 13));
  for (int row = 1; row < 6; ++row) EXPECT_TRUE(frame_.Set(row).empty()) << row;
  EXPECT_EQ(frame_.GuardDamage(), 0);
}

TEST_F(RasterTest, TrianglesAndQuadsInTheirBands) {
  // A flat top: the edges start at the two top points (no slope is taken
  // for the edge without height).
  FillTriangle({10, 10}, {20, 10}, {10, 20}, ColourFillWords[5]);
  EXPECT_EQ(frame_.Set(10), Range(10, 19));
  EXPECT_EQ(frame_.Set(11), Range(10, 19));
  EXPECT_EQ(frame_.Set(19), Range(10, 11));
  EXPECT_TRUE(frame_.Set(20).empty());

  frame_.Clear(0);
  FillTriangle({50, 10}, {40, 20}, {60, 20}, ColourFillWords[5]);  // a flat bottom
  EXPECT_TRUE(frame_.Set(10).empty());
  EXPECT_EQ(frame_.Set(15).size(), 10u);
  EXPECT_TRUE(frame_.Set(20).empty());

  frame_.Clear(0);
  FillQuad({10, 10}, {30, 10}, {30, 20}, {10, 20}, ColourFillWords[6]);
  for (int row = 10; row < 20; ++row) EXPECT_EQ(frame_.Set(row), Range(10, 29)) << row;
  EXPECT_TRUE(frame_.Set(20).empty());
  EXPECT_EQ(frame_.Count(6), 200);

  frame_.Clear(0);
  FillQuad({20, 0}, {30, 10}, {20, 20}, {10, 10}, ColourFillWords[6]);  // a diamond
  EXPECT_TRUE(frame_.Set(0).empty());
  EXPECT_EQ(frame_.Set(5), Range(15, 24));
  EXPECT_EQ(frame_.Set(10), Range(10, 29));
  EXPECT_EQ(frame_.Set(15), Range(15, 24));

  frame_.Clear(0);
  FillQuad({5, 7}, {40, 7}, {12, 7}, {30, 7}, ColourFillWords[6]);  // all on one row
  EXPECT_EQ(frame_.Set(7), Range(5, 39));
  EXPECT_EQ(frame_.Count(6), 35);
}

TEST_F(RasterTest, ThinSteepQuadBandIsDrawnAsWideAsItsSlope) {
  // Two pixels wide but four to the right per row: its rows would leave
  // gaps, so the band is drawn four wide along the left edge.
  FillQuad({10, 0}, {12, 0}, {52, 10}, {50, 10}, ColourFillWords[4]);
  EXPECT_EQ(frame_.Set(0), Range(10, 13));
  EXPECT_EQ(frame_.Set(5), Range(30, 33));
  EXPECT_EQ(frame_.Set(9), Range(46, 49));
}

TEST_F(RasterTest, ClippedPolygonsAreCutAtEveryBorder) {
  ClipEnabled = 1;
  FillQuad({-50, -50}, {500, -50}, {500, 500}, {-50, 500}, ColourFillWords[8]);
  EXPECT_EQ(frame_.Count(8), 160 * 120);
  EXPECT_EQ(frame_.GuardDamage(), 0);
  frame_.Clear(0);
  FillTriangle({-30, 60}, {190, -40}, {150, 200}, ColourFillWords[8]);
  EXPECT_GT(frame_.Count(8), 0);
  EXPECT_EQ(frame_.GuardDamage(), 0);
  // Wholly off the screen: nothing.
  frame_.Clear(0);
  FillTriangle({-30, -60}, {-10, -40}, {-20, -5}, ColourFillWords[8]);
  FillQuad({170, 10}, {200, 10}, {200, 30}, {170, 30}, ColourFillWords[8]);
  EXPECT_EQ(frame_.Count(8), 0);
}

TEST_F(RasterTest, PolygonMarkedOnScreenThatLeavesItIsClippedAllTheSame) {
  // The top-down culling marks an object as lying on the screen from its
  // ground square; its raised points may still project past the edge.
  ClipEnabled = 0;
  FillQuad({150, 100}, {175, 100}, {175, 140}, {150, 140}, ColourFillWords[8]);
  FillTriangle({-20, 5}, {10, 5}, {10, 30}, ColourFillWords[8]);
  EXPECT_EQ(frame_.GuardDamage(), 0);
  EXPECT_EQ(frame_.At(159, 119), 8);
  EXPECT_EQ(frame_.Set(5), Range(0, 9));
}

// A deterministic spread of polygons over and around the screen.
struct Scatter {
  uint32_t seed = 12345;
  int32_t Next(int32_t lo, int32_t hi) {
    seed = seed * 134775813u + 1;
    return lo + static_cast<int32_t>((static_cast<uint64_t>(seed) * static_cast<uint32_t>(hi - lo + 1)) >> 32);
  }
  TScreenPoint Point() {
    // Mostly near the screen, some far off it, and many on shared rows.
    const int32_t spread = Next(0, 3) == 0 ? 40000 : 220;
    TScreenPoint p = {Next(-spread, spread), Next(-spread, spread)};
    if (Next(0, 2) == 0) p.sy = Next(0, 1) ? 0 : 119;
    return p;
  }
};

TEST_F(RasterTest, NothingIsWrittenOutsideTheFrame) {
  Scatter scatter;
  for (int i = 0; i < 3000; ++i) {
    ClipEnabled = static_cast<uint8_t>(scatter.Next(0, 1));
    const TScreenPoint a = scatter.Point(), b = scatter.Point(), c = scatter.Point(), d = scatter.Point();
    FillTriangle(a, b, c, ColourFillWords[i & 255]);
    FillQuad(a, b, c, d, ColourFillWords[i & 255]);
    FillQuad(a, a, b, b, ColourFillWords[i & 255]);
    const TPoint3D axis = {scatter.Next(-8192, 8192), 0, scatter.Next(-8192, 8192)};
    DrawCapsuleFilled(a, b, axis, ColourFillWords[7], scatter.Next(1, 60));
    DrawCapsuleTextured(a, b, axis, 7, scatter.Next(1, 60));
    DrawDiscFilled(a, scatter.Next(-3, 300), ColourFillWords[9]);
    DrawDiscTextured(c, scatter.Next(-3, 300), 9);
  }
  EXPECT_EQ(frame_.GuardDamage(), 0);
}

TEST_F(RasterTest, ShadeSpansRunFromBrightToDark) {
  for (int level = 0; level < 256; ++level)
    for (int c = 0; c < 256; ++c) ShadeTable[level * 256 + c] = static_cast<uint8_t>(level);
  BuildShadeSpans();
  const uint8_t* block = ShadeSpans + 77 * ShadeSpanBlock;
  EXPECT_EQ(block[0], 208);
  const uint8_t* four = block + 4 * 3 / 2;
  EXPECT_EQ(std::vector<int>(four, four + 4), (std::vector<int>{208, 160, 112, 64}));
  const uint8_t* longest = block + 64 * 63 / 2;
  EXPECT_EQ(longest[0], 208);
  EXPECT_EQ(longest[63], 19);
}

TEST_F(RasterTest, ShadeTableIsReadRowByRow) {
  std::string bytes(65536, '\0');
  for (int i = 0; i < 65536; ++i) bytes[i] = static_cast<char>((i >> 8) ^ (i & 255));
  folder_.Write("sys/qv.ct", bytes);
  LoadShadeTable("sys\\qv.ct");
  EXPECT_EQ(ShadeTable[3 * 256 + 5], 3 ^ 5);
  EXPECT_EQ(ShadeSpans[9 * ShadeSpanBlock], 208 ^ 9);
  // A missing table is not reported; the table is left as it stood.
  LoadShadeTable("sys\\none.ct");
  EXPECT_EQ(ShadeTable[3 * 256 + 5], 3 ^ 5);
}

TEST_F(RasterTest, DiscRowsAreCentredOnThePoint) {
  DrawDiscFilled({50, 50}, 13, ColourFillWords[4]);
  const std::vector<int> widths = {5, 9, 11, 13, 13, 13, 13, 13, 13, 13, 11, 9, 5};
  for (int j = 0; j < 13; ++j) {
    const int32_t length = widths[j];
    EXPECT_EQ(frame_.Set(44 + j), Range(50 - length / 2, 50 - length / 2 + length - 1)) << j;
  }
  EXPECT_TRUE(frame_.Set(43).empty());
  EXPECT_TRUE(frame_.Set(57).empty());
  // Shaded discs copy the colour's span on every row.
  frame_.Clear(0);
  DrawDiscTextured({50, 50}, 13, 4);
  EXPECT_EQ(frame_.Count(4), 13 * 7 + 2 * (5 + 9 + 11));
  // Too near the edge or too large: nothing.
  frame_.Clear(0);
  DrawDiscFilled({5, 50}, 13, ColourFillWords[4]);
  DrawDiscFilled({50, 50}, 0, ColourFillWords[4]);
  DrawDiscFilled({80, 60}, 256, ColourFillWords[4]);
  EXPECT_EQ(frame_.Count(4), 0);
}

TEST_F(RasterTest, EvenDiscAtTheLeftEdgeKeepsItsWideRowOnTheScreen) {
  // Diameter 14 has middle rows 16 wide, one pixel more each side than the
  // box tested; at the left edge that pixel would land in the row before.
  DrawDiscFilled({7, 20}, 14, ColourFillWords[4]);
  EXPECT_EQ(frame_.Set(19), Range(0, 14));
  EXPECT_EQ(frame_.GuardDamage(), 0);
}

TEST_F(RasterTest, CapsulesAreDrawnWholeOrNotAtAll) {
  const TPoint3D upright = {0, 0, 8192};
  DrawCapsuleFilled({80, 30}, {80, 70}, upright, ColourFillWords[6], 6);
  // 41 rows from row 30, each profile width + 1 pixels about x 80.
  EXPECT_EQ(frame_.Set(30), Range(78, 81));
  EXPECT_EQ(frame_.Set(50), Range(76, 82));
  EXPECT_EQ(frame_.Set(70), Range(79, 79));
  EXPECT_TRUE(frame_.Set(29).empty());
  EXPECT_TRUE(frame_.Set(71).empty());
  frame_.Clear(0);
  DrawCapsuleFilled({0, 30}, {40, 70}, upright, ColourFillWords[6], 6);
  DrawCapsuleFilled({20, 0}, {40, 70}, upright, ColourFillWords[6], 6);
  DrawCapsuleFilled({20, 30}, {40, 120}, upright, ColourFillWords[6], 6);
  EXPECT_EQ(frame_.Count(6), 0);
}

TEST_F(RasterTest, CapsuleLongerThanTheRootTableIsStillMeasured) {
  FrameBuffer big(800, 600, 8);
  big.Attach();
  // dx^2 + dy^2 = 400^2 + 300^2 is past the end of the root table.
  DrawCapsuleFilled({200, 100}, {600, 400}, {0, 0, 8192}, ColourFillWords[6], 10);
  EXPECT_GT(big.Count(6), 0);
  EXPECT_EQ(big.GuardDamage(), 0);
}

}  // namespace
