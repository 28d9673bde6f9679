// Frames of the competition screens to look at, written to
// screens/competition/ at 640 x 480 and 800 x 600: NEW COMPETITION, the three
// set-ups, the team grid (scrolled, with computer and player teams past the
// ninth), a league mid-week, at its end and at 22 teams, a 64-team cup
// scrolled to its next tie, second legs with byes in a season, and a cup's
// end.
#include <filesystem>
#include <string>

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

class CompetitionScreens : public testing_support::GameDataTest,
                           public ::testing::WithParamInterface<std::vector<std::string>> {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    testing_support::ClearObjectTables();
    CursorRings[0] = CursorRings[1] = nullptr;
    platform::SetArguments(GetParam());
    ASSERT_TRUE(LoadGameData());
    LoadSqrtTable();
    InitMatchEngine();
    LoadOptions();
    ApplyOptionsAndSkill();
    SyncSceneObjects();
    std::filesystem::create_directories(Dir());
    teamCount_ = TeamCount;
    TeamGridRows = 27;
  }
  void TearDown() override {
    TeamCount = teamCount_;
    TeamGridScroll = 0;
    SavedNameCount = 0;
    testing_support::StopMatchEngine();
    headless::ResetAudio();
    platform::SetArguments({});
    GameDataTest::TearDown();
  }
  static std::string Dir() { return std::string(QV_SCREENS_DIR) + "/competition"; }

  // A panel screen with its panel at rest; the others as they stand.
  void Shoot(const std::string& name, void (*draw)(), bool panel = false) {
    const std::string size = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight);
    if (panel) {
      PanelOrigin = {ScreenWidth, 20};
      ResetMenuPanel();
      for (int step = 0; step < 25; ++step) SlideMenuIn();
    }
    FrameCounter = 16;  // the grid's arrows are on
    DrawScreen(draw);
    EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + "_" + size + ".png"));
  }

  // A league of n teams, row r the team 3r, rows in `players` player
  // teams, with `weeks` weeks and `fixtures` more of the next simulated.
  static void League(int32_t n, int32_t legs, std::initializer_list<int32_t> players,
                     int32_t weeks, int32_t fixtures) {
    CompetitionKind = LeagueKind;
    SetupLeague(static_cast<uint8_t>(n), static_cast<uint8_t>(legs), 3);
    for (int32_t r = 0; r < n; ++r) CompetitionState.rows[r].entrant = {static_cast<uint8_t>(3 * r), 0, 4};
    for (int32_t r : players) CompetitionState.rows[r].entrant = {static_cast<uint8_t>(3 * r), 1, 0};
    TCompetitionState& c = CompetitionState;
    for (int32_t w = 0; w <= weeks && w < c.weeks; ++w) {
      const int32_t count = w < weeks ? n / 2 : fixtures;
      for (int32_t k = 0; k < count; ++k) {
        TFixture& f = c.fixtures[12 * w + k];
        SimulateResult(c.rows[f.home].entrant.team, c.rows[f.away].entrant.team, &f, 0, false);
        RecordLeagueResult(f);
      }
      c.week = static_cast<uint8_t>(w);
      c.nextFixture = static_cast<uint8_t>(count);
    }
    CompetitionScreenState.cursor = 3;
    PickLeagueControls();
  }

  // Plays the cup's current leg up to (not including) tie `upTo`.
  static void PlayTies(int32_t upTo) {
    TCupState& cup = CupState;
    while (cup.nextTie < upTo) {
      TFixture& tie = cup.ties[cup.nextTie];
      const uint8_t kind = cup.legState == 0 ? 0 : cup.legState == 1 ? 3 : 1;
      SimulateResult(cup.entries[tie.home].team, cup.entries[tie.away].team, &tie, kind, false);
      RecordCupResult(tie);
      ++cup.nextTie;
    }
  }
  static void Cup(int32_t n, uint8_t twoLegs) {
    CompetitionKind = CupKind;
    SetupCup(static_cast<uint8_t>(n), twoLegs, 0, 1);
    for (int32_t e = 0; e < n; ++e)
      CupState.entries[e] = {static_cast<uint8_t>(e % TeamCount), e % 9 == 4 ? uint8_t(1) : uint8_t(0),
                             e % 9 == 4 ? control::Keys1 : control::Computer};
  }

  int32_t teamCount_ = 0;
};

TEST_P(CompetitionScreens, EveryScreen) {
  SavedNameCount = 2;
  std::snprintf(SavedNames[0], SavedNameSize, "%s", "Spring Cup");
  std::snprintf(SavedNames[1], SavedNameSize, "%s", "Northern Season");
  CompetitionMenuState.cursor = 4;
  Shoot("new_competition", DrawCompetitionMenu, true);

  LeagueSetupState = {3, 1, {3, 2, 2}};
  CompetitionSetupShown = 0;
  Shoot("setup_league", DrawCompetitionSetup, true);
  LeagueSetupState = {6, 4, {4, 1, 2, 2, 1, 2}};
  CompetitionSetupShown = 1;
  Shoot("setup_season", DrawCompetitionSetup, true);
  CupSetupState = {4, 0, {6, 2, 1, 1}};
  CompetitionSetupShown = 2;
  Shoot("setup_cup", DrawCompetitionSetup, true);

  // The grid scrolled a column: computer teams, player teams 1 to 12.
  const int32_t loaded = TeamCount;
  for (int32_t t = loaded; t < 200; ++t) Teams[t] = Teams[t % loaded];
  TeamCount = 200;
  std::fill(std::begin(CompetitionEntrants), std::end(CompetitionEntrants), 0);
  for (int32_t t = 20; t < 160; t += 7) CompetitionEntrants[t] = 1;
  for (int32_t t = 30; t < 150; t += 10) CompetitionEntrants[t] = 2;
  CompetitionKind = 7;
  CompetitionTeamsState.count = 3;
  TeamGridScroll = 27;
  CompetitionTeamsState.cursor = 100;
  Shoot("grid_scrolled", DrawCompetitionTeams);
  TeamCount = loaded;
  TeamGridScroll = 0;
  CompetitionKind = 2;
  CompetitionTeamsState.cursor = TeamCount;
  CompetitionTeamsState.count = 0;
  Shoot("grid_ok", DrawCompetitionTeams);

  League(8, 1, {2}, 3, 2);
  Shoot("league_week", DrawCompetition);
  CompetitionScreenState.cursor = 5;
  Shoot("league_away_row", DrawCompetition);
  League(4, 1, {1}, 3, 0);
  Shoot("league_end", DrawCompetition);
  League(22, 2, {0, 5}, 17, 4);
  Shoot("league_22", DrawCompetition);

  Cup(64, 0);
  PlayTies(21);
  CompetitionScreenState.cursor = 4;
  PickCupControls();
  Shoot("cup_64_scrolled", DrawCompetition);

  // A 10-team season in its first cup round, second legs after the byes.
  SetupCompetition(10, 1, 3, 1, 0, 1);
  for (int32_t e = 0; e < 10; ++e) CupState.entries[e] = {static_cast<uint8_t>(5 * e), e == 7 ? uint8_t(1) : uint8_t(0), e == 7 ? uint8_t(0) : uint8_t(4)};
  CompetitionKind = 6;
  SeasonSchedule.stage = 4;
  PlayTies(5);
  for (int32_t t = 0; t < 5; ++t) {
    std::swap(CupState.ties[t].home, CupState.ties[t].away);
    std::swap(CupState.ties[t].homeGoals, CupState.ties[t].awayGoals);
  }
  CupState.legState = 1;
  CupState.nextTie = 3;
  PlayTies(4);
  CompetitionScreenState.cursor = 3;
  PickCupControls();
  Shoot("season_second_legs_byes", DrawCompetition);

  Cup(4, 0);
  PlayTies(2);
  CupState.nextTie = 0;
  ++CupState.round;
  NextCupRound();
  PlayTies(1);
  Shoot("cup_end", DrawCompetition);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CompetitionScreens,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"800", "600"}));

}  // namespace
