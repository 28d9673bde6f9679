// The team sheet on the back buffer, at 640 x 480 and 800 x 600: a fixture
// formation's lines and dots, the rating bars, nothing drawn outside the
// sheet; and frames to look at, written to screens/teamsheet/, with 6 and 12
// tactics, the cursor in every region, a source, sent-off, suspended and
// injured players and a bench with no substitutions left.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/audio_headless.h"
#include "tests/support/match_engine.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;

struct Size {
  int32_t width, height, a, b;
};

class TeamSheetScreens : public testing_support::GameDataTest,
                         public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    testing_support::ClearObjectTables();
    CursorRings[0] = CursorRings[1] = nullptr;
    if (GetParam().width != 640)
      platform::SetArguments({std::to_string(GetParam().width), std::to_string(GetParam().height)});
    ASSERT_TRUE(LoadGameData());
    LoadSqrtTable();
    InitMatchEngine();
    LoadOptions();
    ApplyOptionsAndSkill();
    SyncSceneObjects();
    std::filesystem::create_directories(Dir());
    ASSERT_EQ(TacticCount, 12);
    MatchTeams[0] = Teams[0];
    MatchTeams[1] = Teams[1];
    SubstitutionsLeft[0] = SubstitutionsLeft[1] = 3;
    PitchType = 3;
    TeamSheetState = TMenuState{};
  }
  void TearDown() override {
    TacticCount = 12;
    testing_support::StopMatchEngine();
    headless::ResetAudio();
    platform::SetArguments({});
    GameDataTest::TearDown();
  }
  static std::string Dir() { return std::string(QV_SCREENS_DIR) + "/teamsheet"; }
  static uint8_t Back(int32_t x, int32_t y) { return BackBuffer->Row(y)[x]; }

  // The sheet of a side as it opens, its preview loaded.
  static void Open(uint8_t side) {
    OpenTeamSheet(TeamSheetState, MatchTeams[side], side);
    LoadTeamTactics(0, std::string(FieldText(MatchTeams[side].TacticsName)),
                    MatchTeams[side].PlayStyle);
  }
  void Shoot(const std::string& name) {
    DrawScreen(DrawTeamSheet);
    const std::string size = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight);
    EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + "_" + size + ".png"));
  }
};

TEST_P(TeamSheetScreens, FixtureFormationBarsAndGuardBand) {
  const auto [width, height, a, b] = GetParam();
  ASSERT_EQ(ScreenWidth, width);
  Open(0);
  TTeamRecord& team = MatchTeams[0];
  team.Players[2].Keeping = 100;  // GK bar: 20 pixels
  team.Players[2].Speed = team.Players[2].StoredSpeed = 62;  // SPD bar: 4 pixels
  team.Players[2].Control = 30;   // below 50: no bar
  team.Players[2].Tackling = 200;  // above 100: 20 pixels
  // Player 1 (the keeper) from (700, 700) to (700, 1400): a line straight
  // down the field; player 2 from points outside the field, held at its
  // corner and its far side.
  for (auto& player : MatchTactics[0].points[AttackingMode]) {
    player[4] = {1400, 2600};
    player[7] = {1400, 2600};
  }
  MatchTactics[0].points[AttackingMode][0][4] = {700, 700};
  MatchTactics[0].points[AttackingMode][0][7] = {700, 1400};
  MatchTactics[0].points[AttackingMode][1][4] = {-5000, -5000};
  MatchTactics[0].points[AttackingMode][1][7] = {90000, 1400};
  constexpr uint8_t Guard = 77;
  ClearScreen(Guard);
  DrawTeamSheet();

  // Nothing outside the sheet and its shadow.
  int32_t outside = 0;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const bool inside = x >= a && x <= a + 538 && y >= b && y <= b + 434;
      if (!inside && Back(x, y) != Guard) ++outside;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_NE(Back(a + 1, b + 1), Guard) << "the panel";

  // The line: x = a + 283 + 100, y from b + 9 + 100 to b + 9 + 200.
  const int32_t lx = a + 283 + 100;
  for (int32_t y = b + 9 + 120; y < b + 9 + 195; ++y) EXPECT_EQ(Back(lx, y), 0) << y;
  EXPECT_EQ(Back(lx + 2, b + 9 + 150), 11) << "the field beside it";
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx) EXPECT_EQ(Back(lx + dx, b + 9 + 200 + dy), 0) << "dot";
  // The held points: the field's top-left corner to its right edge, so the
  // line crosses the field's middle near (150, 122).
  EXPECT_TRUE(Back(a + 283 + 150, b + 9 + 122) == 0 || Back(a + 283 + 150, b + 9 + 123) == 0);
  EXPECT_EQ(Back(a + 283 + 245, b + 9 + 200), 0) << "its dot";

  // The bars of row 2: over black boxes 22 x 12 at a + 132 + 24 k.
  const int32_t y = b + 21 + 16 * 2 + 3 + 5;
  auto barPixels = [&](int32_t k, uint8_t colour) {
    int32_t n = 0;
    for (int32_t x = a + 132 + 24 * k; x < a + 132 + 24 * k + 22; ++x) n += Back(x, y) == colour;
    return n;
  };
  EXPECT_EQ(barPixels(0, 183), 20) << "keeping 100";
  EXPECT_EQ(barPixels(1, 250), 4) << "speed 62";
  EXPECT_EQ(barPixels(2, 190), 0) << "control 30";
  EXPECT_EQ(barPixels(2, 0), 22) << "its box is black";
  EXPECT_EQ(barPixels(3, 254), 20) << "tackling 200";
}

TEST_P(TeamSheetScreens, Frames) {
  Open(0);
  Shoot("ok_12");
  TeamSheetState.cursor = 21;  // tactic row 5, first column
  Shoot("tactic_12");
  TeamSheetState.cursor = 26;  // second column
  Shoot("tactic_column2_12");
  TeamSheetState.cursor = OkPosition(12) - 2;
  Shoot("style_12");

  // A source on the eleven, the cursor on the bench; a booked player who was
  // then sent off, a suspended substitute, an injured midfielder and a keeper
  // slow by nature (not injured).
  TTeamRecord& team = MatchTeams[0];
  team.Players[5].MatchCards = 2;
  team.Players[5].Suspension = 3;
  team.Players[14].Suspension = 2;
  team.Players[7].StoredSpeed = 78;
  team.Players[7].Speed = 41;
  team.Players[0].Speed = team.Players[0].StoredSpeed = 48;
  team.PlayStyle = 9;  // from a file: no style is highlighted
  SetSwapSource(TeamSheetState, 3);
  TeamSheetState.cursor = 12;
  Shoot("players_12");

  SubstitutionsLeft[0] = 0;
  SetSwapSource(TeamSheetState, -1);
  TeamSheetState.cursor = 9;
  PitchType = 0;  // no name
  Shoot("no_substitutions_12");

  // Six tactics: one column.
  TacticCount = 6;
  team.PlayStyle = 4;
  PitchType = 5;
  SubstitutionsLeft[0] = 3;
  TeamSheetState.cursor = 19;
  Shoot("tactic_6");
  TeamSheetState.cursor = OkPosition(6);
  Shoot("ok_6");

  // The away side.
  TacticCount = 12;
  Open(1);
  Shoot("away_12");
}

INSTANTIATE_TEST_SUITE_P(Sizes, TeamSheetScreens,
                         ::testing::Values(Size{640, 480, 51, 22}, Size{800, 600, 131, 82}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width);
                         });

}  // namespace
