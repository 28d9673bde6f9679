// The textured span drawers, textured triangles and quadrilaterals, and the
// see-through mesh.
#include <vector>

#include "tests/support/scene_fixture.h"

using testing_support::FrameBuffer;
using testing_support::SceneTest;

namespace {

// Page 4 stores each texel's column number and page 5 its row number, so a value read back from
// the frame is the whole part of the u or v that the drawer sampled there.
class TextureTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    frame_.Attach();
    columns_ = MakePage(4, [](int col, int) { return static_cast<uint8_t>(col); });
    rows_ = MakePage(5, [](int, int row) { return static_cast<uint8_t>(row); });
  }
  std::vector<int> Row(int32_t y, int32_t from, int32_t count) {
    std::vector<int> out;
    for (int32_t x = from; x < from + count; ++x) out.push_back(frame_.At(x, y));
    return out;
  }
  FrameBuffer frame_{160, 120};
  uint8_t* columns_ = nullptr;
  uint8_t* rows_ = nullptr;
};

// One pixel or texel in 16.16 fixed point, so 8 * F as a span end means pixel 8, which is itself
// drawn.
constexpr int32_t F = 65536;

TEST_F(TextureTest, UnclippedSpanStartsHalfAStepIn) {
  frame_.Clear(200);
  // Eight texels spread over nine pixels sample 0.44, 1.33, 2.22, 3.11, 4.0, 4.89 and so on, which
  // is why texel 4 shows twice and texel 8 is not reached.
  TextureSpanUnclipped(0, 8 * F, 0, 8 * F, 0, 0, 3, 128, columns_);
  // Nine pixels, u stepping by 8/9 from 4/9.
  EXPECT_EQ(Row(3, 0, 10), (std::vector<int>{0, 1, 2, 3, 4, 4, 5, 6, 7, 200}));
  // Coordinates wrap within the page.
  TextureSpanUnclipped(20 * F, 30 * F, 250 * F, 260 * F, 0, 0, 4, 128, columns_);
  EXPECT_EQ(Row(4, 20, 11), (std::vector<int>{250, 251, 252, 253, 254, 255, 255, 0, 1, 2, 3}));
  // Here u stands still and v moves by exactly one: 254.5, 255.5, 256.5, 257.5. The last two wrap
  // to rows 0 and 1.
  TextureSpanUnclipped(20 * F, 23 * F, 0, 0, 254 * F, 258 * F, 5, 128, rows_);
  EXPECT_EQ(Row(5, 20, 4), (std::vector<int>{254, 255, 0, 1}));
  // Crossed ends draw nothing.
  TextureSpanUnclipped(30 * F, 20 * F, 0, 0, 0, 0, 6, 128, columns_);
  EXPECT_EQ(Row(6, 15, 20), std::vector<int>(20, 200));
}

TEST_F(TextureTest, ClippedSpanSkipsTheHiddenShareOfTheTexture) {
  frame_.Clear(200);
  // Four of the span's twelve columns of travel are hidden, so four of its twelve texels are
  // skipped and pixel 0 reads texel 4. This drawer adds no half step: with one, pixel 1 would
  // already have reached 5.
  TextureSpan(-4 * F, 8 * F, 0, 12 * F, 0, 0, 7, 128, columns_);
  EXPECT_EQ(Row(7, 0, 10), (std::vector<int>{4, 4, 5, 6, 7, 8, 9, 10, 11, 200}));
  // Cut at the right edge, and nothing for a one-pixel span or a row off
  // the screen.
  TextureSpan(150 * F, 170 * F, 0, 20 * F, 0, 0, 8, 128, columns_);
  EXPECT_EQ(frame_.At(159, 8), 8);  // nine steps of 20 / 21
  TextureSpan(40 * F, 40 * F, 0, 0, 0, 0, 9, 128, columns_);
  // Rows -1 and 120 lie just outside the frame, so reading row 9 cannot show a stray write there;
  // the guard check below has to.
  TextureSpan(40 * F, 60 * F, 0, 0, 0, 0, -1, 128, columns_);
  TextureSpan(40 * F, 60 * F, 0, 0, 0, 0, 120, 128, columns_);
  EXPECT_EQ(frame_.At(40, 9), 200);
  EXPECT_EQ(frame_.GuardDamage(), 0);
}

TEST_F(TextureTest, QuadMapsItsCornersTexels) {
  frame_.Clear(200);
  TextureQuad({10, 10}, {26, 10}, {26, 26}, {10, 26}, PackTexel(0, 0), PackTexel(16, 0),
              PackTexel(16, 16), PackTexel(0, 16), 128, 4);
  // Seventeen pixels a row, 0 to 15 across.
  EXPECT_EQ(frame_.At(10, 10), 0);
  EXPECT_EQ(frame_.At(26, 10), 15);
  EXPECT_EQ(frame_.At(27, 10), 200);
  // Eight steps of 16/17 after a half step of 8/17 come to exactly 8. Without the half step the
  // sum is 7.53 and texel 7 would show.
  EXPECT_EQ(frame_.At(18, 25), 8);
  EXPECT_EQ(frame_.At(18, 26), 200);
  // Rows read the page from the top of the picture down.
  frame_.Clear(200);
  TextureQuad({10, 10}, {26, 10}, {26, 26}, {10, 26}, PackTexel(0, 0), PackTexel(16, 0),
              PackTexel(16, 16), PackTexel(0, 16), 128, 5);
  // On the page that stores row numbers, v = 0 reads row 255 and v = 15 reads row 240, so quads
  // count v from the opposite end to the raw span drawers.
  EXPECT_EQ(frame_.At(12, 10), 255);
  EXPECT_EQ(frame_.At(12, 25), 255 - 15);
}

TEST_F(TextureTest, TriangleEdgesCarryTheirTexels) {
  frame_.Clear(200);
  TextureTriangle({10, 10}, {40, 10}, {10, 40}, PackTexel(0, 0), PackTexel(30, 0),
                  PackTexel(0, 30), 128, 4);
  EXPECT_EQ(frame_.At(10, 10), 0);
  // The bound is loose on purpose: 28 texels along the edge is the ideal value, and the test does
  // not fix how the slanted edge rounds.
  EXPECT_GT(frame_.At(38, 10), 25);
  EXPECT_EQ(frame_.At(10, 39), 0);
  EXPECT_EQ(frame_.At(10, 40), 200);
  // A triangle with no height draws nothing.
  frame_.Clear(200);
  TextureTriangle({10, 10}, {40, 10}, {60, 10}, 0, 0, 0, 128, 4);
  EXPECT_EQ(frame_.Count(200), 160 * 120);
}

TEST_F(TextureTest, SlotWithoutAFullPageDrawsNothing) {
  frame_.Clear(200);
  auto* small = static_cast<uint8_t*>(AllocTop(128 * 128));
  ImageBank.memory[3] = small;
  // Slot 3 has memory and a size, so a check for an empty slot is not enough to refuse it. Texel
  // coordinates run to 255, which would read past its 128 x 128 bytes.
  ImageBank.sizes[3] = {128, 128};
  for (int32_t slot : {-1, 2, 3, 31, 32, 300}) {
    TextureQuad({10, 10}, {26, 10}, {26, 26}, {10, 26}, 0, 0, 0xFFFF, 0xFFFF, 128, slot);
    TextureTriangle({10, 10}, {26, 10}, {26, 26}, 0, 0, 0xFFFF, 128, slot);
  }
  EXPECT_EQ(frame_.Count(200), 160 * 120);
}

TEST_F(TextureTest, MeshFillsEvenRowsWithAShiftingPattern) {
  // White at any light is 255 here; the pattern alternates it with 23.
  frame_.Clear(0);
  TextureQuadAlt({10, 10}, {33, 10}, {33, 20}, {10, 20}, 100, 0);
  for (int row = 11; row < 20; row += 2) EXPECT_TRUE(frame_.Set(row).empty()) << row;
  // 23 pixels: five words and two bytes, the last pixel of the three left.
  EXPECT_EQ(Row(10, 9, 26), (std::vector<int>{0, 23, 255, 23, 255, 23, 255, 23, 255, 23, 255, 23,
                                              255, 23, 255, 23, 255, 23, 255, 23, 255, 23, 255, 0,
                                              0, 0}));
  // The pattern swaps its phase on each drawn row, so row 14 starts like row 10 again.
  EXPECT_EQ(frame_.At(10, 12), 255);
  EXPECT_EQ(frame_.At(11, 12), 23);
  EXPECT_EQ(frame_.At(10, 14), 23);
  EXPECT_TRUE(frame_.Set(20).empty());
  // A band that starts on an odd row starts one row lower.
  frame_.Clear(0);
  TextureQuadAlt({10, 31}, {20, 31}, {20, 41}, {10, 41}, 100, 0);
  EXPECT_TRUE(frame_.Set(31).empty());
  // The phase counts from the band's first drawn row, not from the screen row: row 32 starts with
  // 23, though row 12, also a multiple of four, started with 255 above.
  EXPECT_EQ(frame_.At(10, 32), 23);
  EXPECT_EQ(frame_.At(10, 34), 255);
  EXPECT_TRUE(frame_.Set(41).empty());
}

TEST_F(TextureTest, NothingIsWrittenOutsideTheFrame) {
  // A fixed seed makes a failing run repeatable.
  uint32_t seed = 99;
  auto next = [&seed](int32_t lo, int32_t hi) {
    seed = seed * 134775813u + 1;
    // Taking the high half of the 64-bit product scales the seed to lo..hi with both ends
    // possible. For next(0, 3), a seed of 0xC0000000 gives 3.
    return lo + static_cast<int32_t>((static_cast<uint64_t>(seed) * static_cast<uint32_t>(hi - lo + 1)) >> 32);
  };
  auto point = [&]() {
    const int32_t spread = next(0, 3) == 0 ? 30000 : 220;
    TScreenPoint p = {next(-spread, spread), next(-spread, spread)};
    // Points are often moved onto the first or last row or column, where an edge that is off by
    // one would step outside the frame.
    if (next(0, 2) == 0) p.sy = next(0, 1) ? 0 : 119;
    if (next(0, 4) == 0) p.sx = next(0, 1) ? 0 : 159;
    return p;
  };
  for (int i = 0; i < 3000; ++i) {
    ClipEnabled = static_cast<uint8_t>(next(0, 1));
    // Separate declarators run in order, so the points come out the same with any compiler; calls
    // placed directly in an argument list could run in any order.
    const TScreenPoint a = point(), b = point(), c = point(), d = point();
    const uint16_t t[4] = {static_cast<uint16_t>(next(0, 65535)), static_cast<uint16_t>(next(0, 65535)),
                           static_cast<uint16_t>(next(0, 65535)), static_cast<uint16_t>(next(0, 65535))};
    TextureTriangle(a, b, c, t[0], t[1], t[2], 128, 4);
    TextureQuad(a, b, c, d, t[0], t[1], t[2], t[3], 128, 5);
    TextureQuadAlt(a, b, c, d, static_cast<uint8_t>(i), 0);
  }
  EXPECT_EQ(frame_.GuardDamage(), 0);
}

}  // namespace
