// The 3D board build's page 6: both sides' names and the score bar laid out
// by LayoutScoreBar and sent to the board, and the overlay's blits of them;
// and the platform's true-colour presentation, active window and counter
// wait the board stands on.
#include <cstring>

#include "game/match/game.h"
#include "game/shell/shell.h"
#include "tests/support/fx_board.h"

namespace {

namespace headless = platform::headless;

class ScoreBarTest : public fx_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_TRUE(Start());
    LoadSlots();
    std::memset(SlotPage(6), 77, PageBytes);  // whatever the tile page held
    for (int side = 0; side < 2; ++side) {
      for (int i = 0; i < 16; ++i) SetName(side, i, "");
      std::strcpy(ScoreBarNames[side], side == 0 ? "AB" : "CD");
    }
    Score[0] = Score[1] = 0;
    MatchMode = 1;
  }
  static void SetName(int side, int i, const char* name) {
    char(&field)[21] = MatchTeams[side].Players[i].Name;
    std::memset(field, 0, sizeof field);
    std::strncpy(field, name, sizeof field - 1);
  }
  static uint8_t Pixel(int32_t x, int32_t y) { return SlotPage(6)[(255 - y) * 256 + x]; }
  // The columns of a row band of page 6 that hold ink.
  static std::pair<int, int> InkedColumns(int32_t top) {
    int first = 256, last = -1;
    for (int y = top; y < top + 16; ++y)
      for (int x = 0; x < 256; ++x)
        if (Pixel(x, y) != 0) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
  }
};

TEST_F(ScoreBarTest, PageSixHoldsEachRowsNamesAndTheBarAndIsSentToTheBoard) {
  SetName(0, 3, "AAA");
  SetName(1, 3, "BB");
  Record();
  LayoutScoreBar();
  EXPECT_EQ(CallsStarting("grTexDownloadMipMap").size(), 7u);
  // Side 0 from x 0, side 1 ending at x 160; nothing in the empty rows.
  const auto [first, last] = InkedColumns(48);
  EXPECT_LE(first, 2);
  EXPECT_LT(last, 160);
  EXPECT_GE(last, 160 - TextWidth("BB"));
  EXPECT_EQ(InkedColumns(64).second, -1);
  EXPECT_EQ(InkedColumns(16 * 10).second, -1);
  // The bar in row 176: its names and score.
  EXPECT_GE(InkedColumns(176).second, TextWidth("AB"));
  EXPECT_EQ(ScoreBarWidth, TextWidth("AB") + TextWidth("0 0") + TextWidth("CD") + 3 * 4 + 38);
  // Rows 192 on are cleared.
  for (int y = 192; y < 256; ++y) ASSERT_EQ(Pixel(10, y), 0) << y;
}

TEST_F(ScoreBarTest, AWideSideOneNameIsCopiedOverTheSideZeroNameOfItsRow) {
  SetName(0, 5, "AAAAAAAAAAAAAAAA");
  SetName(1, 5, "WWWWWWWWWWWWWWWW");
  ASSERT_GT(TextWidth("WWWWWWWWWWWWWWWW"), 160);
  LayoutScoreBar();
  // The side-1 name starts left of x 0 and is cut at the page's edge; what
  // lies at the left end of the row is side 1's, copied last.
  const int32_t w = TextWidth("WWWWWWWWWWWWWWWW");
  const int32_t wGlyph = GlyphWidths[CharToGlyph['W']];
  const TGlyphPosition at = GlyphPositions[CharToGlyph['W']];
  const int32_t start = 160 - w;  // negative
  const int32_t column = ((0 - start) % wGlyph);  // inside the glyph at x 0
  for (int y = 0; y < 16; ++y)
    EXPECT_EQ(Pixel(0, 80 + y), SlotPage(7)[(255 - (at.y + y)) * 256 + at.x + column]) << y;
  // Nothing spilled into the rows around.
  EXPECT_EQ(InkedColumns(64).second, -1);
  EXPECT_EQ(InkedColumns(96).second, -1);
}

TEST_F(ScoreBarTest, TheOverlayBlitsTheActiveNamesFromTheirRows) {
  LayoutScoreBar();
  ActiveIndex[0] = 4;
  ActiveIndex[1] = 9;
  Record();
  DrawActiveNames();
  const auto sources = CallsStarting("grTexSource");
  ASSERT_EQ(sources.size(), 2u);
  const auto quads = Drawn("grDrawTriangle");
  ASSERT_EQ(quads.size(), 4u);
  // t runs from 256 - sy at the top: rows 64 and 144 of the page.
  EXPECT_EQ(quads[0][0].tmu[0].tow, 256.0f - 64);
  EXPECT_EQ(quads[0][0].tmu[0].sow, 0.0f);
  EXPECT_EQ(quads[2][0].tmu[0].tow, 256.0f - 144);
  EXPECT_EQ(quads[2][0].tmu[0].sow, 80.0f);
  EXPECT_EQ(quads[2][0].x, static_cast<float>(ScreenWidth - 83));
  ActiveIndex[0] = ActiveIndex[1] = -1;
  Record();
  DrawActiveNames();
  EXPECT_TRUE(Drawn("grDrawTriangle").empty());
}

// ---- The platform under the board

TEST(PresentationTest, TrueColourFramesAreShownAndWrittenAsTheyCame) {
  headless::Reset();
  const uint32_t frame[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0, 0x123456};
  platform::PresentTrueColourFrame(frame, 3, 2);
  EXPECT_TRUE(headless::TrueColourShown());
  EXPECT_EQ(headless::TrueColourWidth(), 3);
  EXPECT_EQ(headless::TrueColourFrame(), std::vector<uint32_t>(std::begin(frame), std::end(frame)));
  EXPECT_EQ(headless::PresentCount(), 1);
  testing_support::TempFolder folder;
  EXPECT_TRUE(headless::WriteFrontPng((folder.path() / "f.png").string()));
  // An 8-bit frame shown after it is the one on screen.
  ASSERT_TRUE(platform::SetDisplayMode(320, 200));
  const std::vector<uint8_t> pixels(320 * 200, 0);
  platform::PresentFrame(pixels.data(), 320);
  EXPECT_FALSE(headless::TrueColourShown());
}

TEST(PresentationTest, TheWindowIsActiveUntilASwitchAwayFallsDue) {
  headless::Reset();
  EXPECT_TRUE(platform::GameWindowActive());
  headless::Post({platform::MessageKind::ActivateApp, 0}, headless::Now() + 1000);
  EXPECT_TRUE(platform::GameWindowActive());
  headless::Advance(2000);
  EXPECT_FALSE(platform::GameWindowActive());
  headless::Post({platform::MessageKind::ActivateApp, 1}, headless::Now() + 10);
  headless::Advance(20);
  EXPECT_TRUE(platform::GameWindowActive());
}

TEST(PresentationTest, ACounterWaitEndsAtItsValueAndNeverGoesBack) {
  headless::Reset();
  const int64_t now = headless::Now();
  platform::WaitUntilCounter(now + 5000);
  EXPECT_EQ(headless::Now(), now + 5000);
  platform::WaitUntilCounter(now);
  EXPECT_EQ(headless::Now(), now + 5000);
}

}  // namespace
