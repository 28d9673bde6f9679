// The match side panel: the shares of its two bars, the wind and period
// texts, the bars' colours through the changes of ends, the cards, and the
// exercise form with its instructions, on the game as it stands after
// start-up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/menu/menu.h"
#include "tests/support/match_game.h"

namespace {

// Checks the side panel from its arithmetic up to its pixels. The first tests call the share and
// text functions directly with tables of inputs; the SidePanelTest fixture then sets the match
// globals, draws the panel into a cleared back buffer and reads pixels back at fixed offsets from
// the panel's corner. The widths proved in the tables are the ones the drawn bars are measured
// against. Match state lives in globals shared by the tests, so it is put back to zero after use.
struct SharesCase {
  int32_t home, away, middle;
  TPanelShares expected;
};

// The three widths of a row add up to the bar's 130 pixels, with the middle taking what the
// rounding leaves: for 1/1/2 each side gets 32 and the middle 66, not 65. The percentages need not
// reach 100: the same row gives 24 + 24 + 51 = 99.
TEST(SidePanelShares, TerritorySplitsTheBarAndItsPercentages) {
  // 20000000 * 130 is 2600000000, above the largest signed 32-bit value of 2147483647. In the last
  // row the sum of the counts, 4000000000, is already past it before any product is taken.
  const SharesCase cases[] = {
      {50, 30, 20, {65, 39, 26, 50, 30, 20}},
      {1, 2, 0, {43, 87, 0, 33, 66, 0}},
      {1, 1, 2, {32, 32, 66, 24, 24, 51}},  // 32.5 rounds to even
      {0, 0, 0, {65, 65, 0, 50, 50, 0}},    // nothing counted yet: even
      {-4, 1, 1, {65, 65, 0, 50, 50, 0}},   // a total below 0 as well
      // products past 32 bits
      {20000000, 20000000, 20000000, {43, 43, 44, 33, 33, 34}},
      {2000000000, 2000000000, 0, {65, 65, 0, 50, 50, 0}},
  };
  for (const SharesCase& c : cases) {
    const TPanelShares s = TerritoryShares(c.home, c.away, c.middle);
    const std::string what = std::to_string(c.home) + "/" + std::to_string(c.away) + "/" +
                             std::to_string(c.middle);
    EXPECT_EQ(s.home, c.expected.home) << what;
    EXPECT_EQ(s.away, c.expected.away) << what;
    EXPECT_EQ(s.middle, c.expected.middle) << what;
    EXPECT_EQ(s.homePercent, c.expected.homePercent) << what;
    EXPECT_EQ(s.awayPercent, c.expected.awayPercent) << what;
    EXPECT_EQ(s.middlePercent, c.expected.middlePercent) << what;
  }
}

// This bar is 131 pixels wide, one more than the territory bar, and has no middle part. An even
// split is 65.5 each: home rounds to 66 and away has the remaining 65. For 1/2 the away percentage
// is 67, where the territory bar shows 66 for the same counts.
TEST(SidePanelShares, PossessionKeepsItsLongerHomePart) {
  const SharesCase cases[] = {
      {3, 3, 0, {66, 65, 0, 50, 50, 0}},
      {1, 2, 0, {44, 87, 0, 33, 67, 0}},
      {7, 0, 0, {131, 0, 0, 100, 0, 0}},
      {0, 0, 0, {66, 65, 0, 50, 50, 0}},
      {2000000000, 2000000000, 0, {66, 65, 0, 50, 50, 0}},
  };
  for (const SharesCase& c : cases) {
    const TPanelShares s = PossessionShares(c.home, c.away);
    const std::string what = std::to_string(c.home) + "/" + std::to_string(c.away);
    EXPECT_EQ(s.home, c.expected.home) << what;
    EXPECT_EQ(s.away, c.expected.away) << what;
    EXPECT_EQ(s.homePercent, c.expected.homePercent) << what;
    EXPECT_EQ(s.awayPercent, c.expected.awayPercent) << what;
  }
}

// The vector 12,16 is 20 long and gives 10. Halves go to the even neighbour, so 5 gives 2.5 and
// then 2, while 7 gives 3.5 and then 4. A wind of 1 comes to 0.5, rounds to 0 and reads "none",
// just like no wind at all.
TEST(SidePanelTexts, WindSpeedIsHalfTheVectorRoundedToEven) {
  const struct {
    int32_t x, y;
    const char* text;
  } cases[] = {{12, 16, "10 ms"}, {5, 0, "2 ms"}, {0, 0, "none"}, {7, 0, "4 ms"},
               {-12, -16, "10 ms"}, {1, 0, "none"}, {0, -40, "20 ms"}};
  for (const auto& c : cases) EXPECT_EQ(WindSpeedText(c.x, c.y), c.text) << c.x << "," << c.y;
}

// Golden goal outranks both the state and the half: full time with the flag set still reads
// "Golden Goal". Without it, half time and full time have their own texts, and a shoot-out in half
// 1 falls back to "2nd Half".
TEST(SidePanelTexts, PeriodFollowsTheMatchState) {
  const struct {
    uint8_t golden, matchState, half;
    const char* text;
  } cases[] = {
      {0, state::OpenPlay, 0, "1st Half"},  {0, state::Corner, 1, "2nd Half"},
      {0, state::HalfTime, 0, "Half Time"}, {0, state::FullTime, 1, "Full Time"},
      {1, state::FullTime, 2, "Golden Goal"}, {1, state::OpenPlay, 0, "Golden Goal"},
      {0, state::Shootout, 1, "2nd Half"},
  };
  for (const auto& c : cases) {
    GoldenGoal = c.golden;
    MatchState = c.matchState;
    HalfCounter = c.half;
    EXPECT_EQ(PeriodText(), c.text) << int{c.matchState} << " " << int{c.half};
  }
  // This test has no fixture to clean up after it, so it clears the globals itself.
  GoldenGoal = 0;
  MatchState = 0;
  HalfCounter = 0;
}

class SidePanelTest : public testing_support::MatchGameTest {
 protected:
  // The panel's resting place on a 640 wide screen, 640 - 210. The bars start at x 471 and are
  // sampled on rows 324 and 354; a change to the panel's layout has to be followed here.
  static constexpr int32_t PanelX = 430, PanelY = 20;
  static constexpr int32_t BarX = PanelX + 41;
  static constexpr int32_t TerritoryRow = PanelY + 284 + 14 + 6;
  static constexpr int32_t PossessionRow = PanelY + 314 + 14 + 6;
  // The two kits must differ from each other and from the 0 the screen is cleared to, or a run of
  // one colour would not stop at the end of its part.
  static constexpr uint8_t HomeKit = 200, AwayKit = 120;

  void SetUp() override {
    MatchGameTest::SetUp();
    StartGame(640, 480);
    InitExercises();
    PanelOrigin = {PanelX, PanelY};
    // The multiplication repeats the colour index in all four bytes, 200 (0xC8) becoming
    // 0xC8C8C8C8, so each pixel of a bar reads back as the plain index.
    ScannerTeamColour[0] = HomeKit * 0x01010101u;
    ScannerTeamColour[1] = AwayKit * 0x01010101u;
    MatchState = state::OpenPlay;
    MatchStats = {};
  }
  void TearDown() override {
    EndsSwapped = ExtraTime = GoldenGoal = 0;
    MatchStats = {};
    PanelOrigin = {ScreenWidth, 0};
    MatchGameTest::TearDown();
  }

  static uint8_t Back(int32_t x, int32_t y) { return BackBuffer->Row(y)[x]; }
  // Length of the unbroken run of one colour from x rightwards, x included; 0 when the first pixel
  // already differs. The bound is tested before the pixel is read, so a run may reach the screen's
  // edge.
  static int32_t RunRight(int32_t x, int32_t y, uint8_t colour) {
    int32_t n = 0;
    while (x + n < ScreenWidth && Back(x + n, y) == colour) ++n;
    return n;
  }
  static int32_t RunLeft(int32_t x, int32_t y, uint8_t colour) {
    int32_t n = 0;
    while (x - n >= 0 && Back(x - n, y) == colour) ++n;
    return n;
  }
  static void Draw() {
    ClearScreen(0);
    DrawMatchInfo();
  }
  static std::vector<uint8_t> Row(int32_t y) {
    return {BackBuffer->Row(y), BackBuffer->Row(y) + ScreenWidth};
  }
};

TEST_F(SidePanelTest, BarsShowTheSharesInTheSidesColours) {
  const struct {
    int32_t home, away, middle;
    int32_t e, f;
  } territory[] = {{50, 30, 20, 65, 39}, {1, 2, 0, 43, 87}, {1, 1, 2, 32, 32}, {0, 0, 0, 65, 65}};
  for (const auto& c : territory) {
    MatchStats.side[0].attackingThird = c.home;
    MatchStats.side[1].attackingThird = c.away;
    MatchStats.middleThird = c.middle;
    MatchStats.side[0].possession = MatchStats.side[1].possession = 3;
    Draw();
    EXPECT_EQ(RunRight(BarX, TerritoryRow, HomeKit), c.e) << c.home << "/" << c.away;
    // The away part is measured from the bar's last pixel back: offset 129 for the 130 pixels of
    // territory, 130 for the 131 of possession. With 50/30/20 the runs of 65 and 39 leave 26
    // pixels between them for the middle.
    EXPECT_EQ(RunLeft(BarX + 129, TerritoryRow, AwayKit), c.f) << c.home << "/" << c.away;
    EXPECT_EQ(RunRight(BarX, PossessionRow, HomeKit), 66);
    EXPECT_EQ(RunLeft(BarX + 130, PossessionRow, AwayKit), 65);
  }
}

// The records change places at every change of ends, and before every kick
// of a shoot-out, where the half counter stays odd; the kits stay put.
TEST_F(SidePanelTest, ColoursFollowTheEndsNotTheHalf) {
  // The two shoot-out rows share half 1 and differ only in the swap flag, so colours picked by the
  // half counter's parity would fail one of them. The counts stay with the records: the left part
  // is 43 pixels long throughout and only its colour changes.
  const struct {
    uint8_t matchState, half, swapped;
    uint8_t home;
  } cases[] = {
      {state::OpenPlay, 0, 0, HomeKit}, {state::OpenPlay, 1, 1, AwayKit},
      {state::OpenPlay, 2, 0, HomeKit}, {state::OpenPlay, 3, 1, AwayKit},
      {state::Shootout, 1, 0, HomeKit}, {state::Shootout, 1, 1, AwayKit},
  };
  MatchStats.side[0].attackingThird = 1;
  MatchStats.side[1].attackingThird = 2;
  for (const auto& c : cases) {
    MatchState = c.matchState;
    HalfCounter = c.half;
    EndsSwapped = c.swapped;
    Draw();
    const uint8_t away = c.home == HomeKit ? AwayKit : HomeKit;
    const std::string what = std::to_string(c.half) + " " + std::to_string(c.swapped);
    EXPECT_EQ(RunRight(BarX, TerritoryRow, c.home), 43) << what;
    EXPECT_EQ(RunLeft(BarX + 129, TerritoryRow, away), 87) << what;
  }
}

TEST_F(SidePanelTest, BarsAreLeftOutOfTheLineUpOutsideExtraTime) {
  MatchStats.side[0].attackingThird = MatchStats.side[1].attackingThird = 5;
  // Draws the same panel in given kits and returns both bar rows whole. Rows that are equal under
  // two different pairs of kits hold nothing painted in a kit colour, so the bars are absent,
  // whatever else is drawn there.
  auto rowsWithKits = [](uint8_t home, uint8_t away) {
    ScannerTeamColour[0] = home * 0x01010101u;
    ScannerTeamColour[1] = away * 0x01010101u;
    Draw();
    return std::make_pair(Row(TerritoryRow), Row(PossessionRow));
  };
  MatchState = state::LineUp;
  EXPECT_EQ(rowsWithKits(HomeKit, AwayKit), rowsWithKits(33, 44));
  ExtraTime = 1;
  EXPECT_NE(rowsWithKits(HomeKit, AwayKit), rowsWithKits(33, 44));
  ExtraTime = 0;
  MatchState = state::HalfTime;
  EXPECT_NE(rowsWithKits(HomeKit, AwayKit), rowsWithKits(33, 44));
}

// Only 1 and 2 have a mark; other counts must leave both colours out. Both colours are looked for
// in each case, so a mark of the wrong kind fails too.
TEST_F(SidePanelTest, CardMarksByTheMatchsCards) {
  const struct {
    uint8_t cards;
    int32_t colour;  // -1: no mark
  } cases[] = {{0, -1}, {1, BookedCard}, {2, SentOffCard}, {3, -1}, {255, -1}};
  for (const auto& c : cases) {
    MatchTeams[0].Players[4].MatchCards = c.cards;
    MatchTeams[1].Players[10].MatchCards = c.cards;
    Draw();
    // Player lines are 16 pixels apart, so index 4 on the home side has its mark at y 193 and
    // index 10 on the away side at y 289.
    const int32_t homeY = PanelY + 106 + 16 * 4 + 3, awayY = PanelY + 106 + 16 * 10 + 3;
    auto marked = [](int32_t x, int32_t y, uint8_t colour) {
      for (int32_t dy = 0; dy < 10; ++dy)
        for (int32_t dx = 0; dx < 5; ++dx)
          if (Back(x + dx, y + dy) != colour) return false;
      return true;
    };
    for (uint8_t colour : {BookedCard, SentOffCard}) {
      // The colour is held as a signed 32-bit value so that -1 equals no 8-bit colour, and both
      // marks are then expected to be missing.
      const bool expected = c.colour == colour;
      EXPECT_EQ(marked(PanelX + 94, homeY, colour), expected) << int{c.cards};
      EXPECT_EQ(marked(PanelX + 113, awayY, colour), expected) << int{c.cards};
    }
  }
}

// Records from teamset and replay files may hold anything: names that fill
// their fields, a play style the game does not know (written as
// " MODERATE"), any goal count.
TEST_F(SidePanelTest, RecordsOfAnyContentDrawInsideTheirFields) {
  for (TTeamRecord& team : MatchTeams) {
    // Filling the whole field leaves no terminating zero, so the drawing has to stop at the
    // field's size.
    std::memset(team.TacticsName, 'W', sizeof team.TacticsName);
    for (TPlayerRecord& p : team.Players) {
      std::memset(p.Name, 'W', sizeof p.Name);
      p.MatchGoals = 255;
    }
  }
  std::memset(ScoreBarNames, 'W', sizeof ScoreBarNames);
  std::memset(MatchReferee.Name, 'W', sizeof MatchReferee.Name);
  // Returns the 11 pixel rows of the play style line, y 114 to 124, with both teams on the same
  // style. Style 2 is the reference that unknown styles must match; style 3 must differ, which
  // proves that these rows do show the style.
  auto tacticsRow = [](uint8_t style) {
    MatchTeams[0].PlayStyle = MatchTeams[1].PlayStyle = style;
    Draw();
    std::vector<std::vector<uint8_t>> rows;
    for (int32_t y = PanelY + 94; y < PanelY + 105; ++y) rows.push_back(Row(y));
    return rows;
  };
  const auto moderate = tacticsRow(2);
  EXPECT_EQ(tacticsRow(5), moderate);
  EXPECT_EQ(tacticsRow(255), moderate);
  EXPECT_NE(tacticsRow(3), moderate);
}

TEST_F(SidePanelTest, ExerciseFormIsACardInTheMiddle) {
  MatchMode = ExerciseMode;
  CurrentExercise = 3;
  Draw();
  // The card's white frame, 440 x 144 centred; nothing at the side panel.
  EXPECT_EQ(Back(100, 168), 255);
  // Opposite corner of the frame: 100 + 440 - 1 = 539 and 168 + 144 - 1 = 311.
  EXPECT_EQ(Back(539, 311), 255);
  EXPECT_EQ(Back(PanelX + 100, PanelY + 30), 0);

  // An exercise the table does not hold draws nothing at all.
  for (uint8_t exercise : {uint8_t{10}, uint8_t{200}}) {
    // With ten exercises the last index is 9, so 10 is the first one past the table and 200 lies
    // far beyond it.
    CurrentExercise = exercise;
    Draw();
    int32_t inked = 0;
    for (int32_t y = 0; y < ScreenHeight; ++y)
      for (int32_t x = 0; x < ScreenWidth; ++x) inked += Back(x, y) != 0;
    EXPECT_EQ(inked, 0) << int{exercise};
  }
  // The global still holds 200 here, which is no exercise.
  CurrentExercise = 0;
}

TEST_F(SidePanelTest, EveryExercisesInstructionsFitTheCard) {
  // The loop below runs over a fixed ten, so a table of another size stops the test here.
  ASSERT_EQ(ExerciseCount, 10);
  for (int32_t exercise = 0; exercise < 10; ++exercise) {
    const std::vector<std::string> lines = InstructionLines(exercise);
    EXPECT_GE(lines.size(), 1u) << exercise;
    EXPECT_LE(lines.size(), 3u) << exercise;
    for (const std::string& line : lines) {
      EXPECT_FALSE(line.empty()) << exercise;
      EXPECT_LE(TextWidth(line), InstructionLineWidth) << exercise << ": " << line;
    }
  }
  // Indexes just outside either end give an empty list.
  EXPECT_TRUE(InstructionLines(-1).empty());
  EXPECT_TRUE(InstructionLines(10).empty());
}

}  // namespace
