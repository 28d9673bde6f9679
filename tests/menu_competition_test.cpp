// The competition screens on the generated game folder with scripted keys:
// NEW COMPETITION and its lock, the set-up screens and what their Return
// sets up, the team grid (its moves, counting, refusals and how it fills the
// rows and entries), and the competition screen driving leagues, cups and a
// season to their end. A matched fixture goes through a scripted match in
// place of the match engine; computer fixtures are simulated for real.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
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
#include "tests/support/league_table.h"
#include "tests/support/match_engine.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;
namespace vk = platform::vk;
using K = std::vector<uint8_t>;

// One call of the scripted match.
struct MatchCall {
  uint8_t home, away, kind, control0, control1;
  uint8_t competitionKind;
  int32_t tie;             // the cup tie played, -1 for a league fixture
  uint8_t goalsBefore[2];  // the fixture's goal bytes as the match found them
};

std::vector<MatchCall> Calls;
// The result the scripted match leaves: goals added for each side (the
// fixture's goals start at 0 unless it is a second leg, as in a real match),
// the decider written, and what it returns.
std::function<void(TFixture&, uint8_t kind)> MatchResult;
bool MatchFinishes = true;

bool ScriptedMatch(uint8_t home, uint8_t away, TFixture* fixture, uint8_t kind, uint8_t control0,
                   uint8_t control1, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) {
  const auto tie = static_cast<int32_t>(fixture - CupState.ties);
  Calls.push_back({home, away, kind, control0, control1, CompetitionKind,
                   tie >= 0 && tie < CupTieSlots ? tie : -1,
                   {fixture->homeGoals, fixture->awayGoals}});
  if (kind != 3) fixture->homeGoals = fixture->awayGoals = 0;
  if (MatchResult) MatchResult(*fixture, kind);
  return MatchFinishes;
}

class CompetitionTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    testing_support::ClearObjectTables();
    CursorRings[0] = CursorRings[1] = nullptr;
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    platform::CreateGameWindow(1600, 1200, "Quorvel");
    ASSERT_TRUE(LoadGameData());
    LoadSqrtTable();
    InitMatchEngine();
    InitExercises();
    headless::SetReadCost(1000);
    teamCount_ = TeamCount;
    training_ = TrainingState;
    for (int32_t e = 1; e <= 10; ++e) TrainingState.values[e] = 6000;
    MenuKeyRole = 0;
    PanelOrigin = {ScreenWidth, 20};
    TeamGridRows = 27;
    Calls.clear();
    MatchResult = [](TFixture& f, uint8_t) { f.homeGoals = 2, f.awayGoals = 1; };
    MatchFinishes = true;
    CompetitionMatch = ScriptedMatch;
    SyncFrame();
  }
  void TearDown() override {
    CompetitionMatch = PlayMatch;
    MatchResult = nullptr;
    TeamCount = teamCount_;
    TrainingState = training_;
    TeamGridScroll = 0;
    testing_support::StopMatchEngine();
    headless::ResetAudio();
    GameDataTest::TearDown();
  }

  // Each key pressed for two frame steps, eight apart; a 0 waits half a
  // second (a panel sliding out forgets keys meanwhile; a timed message
  // needs six). A close request comes long after the last.
  void Script(const K& keys) {
    const int64_t frame = TicksPerFrame;
    int64_t at = headless::Now() + 15 * frame;
    for (uint8_t key : keys) {
      if (key == 0) {
        at += 30 * frame;
        continue;
      }
      headless::PostKey(key, true, at);
      headless::PostKey(key, false, at + 2 * frame);
      at += 8 * frame;
    }
    headless::Post({platform::MessageKind::Close}, at + 3000 * frame);
  }
  template <typename Screen>
  void Run(Screen screen) {
    try {
      screen();
    } catch (const CloseRequested&) {
      ADD_FAILURE() << "the screen did not end with its script";
    }
  }
  static bool Noted(const std::string& entry) {
    const auto& journal = headless::Journal();
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
  }
  static int32_t CountNotes(const std::string& prefix) {
    int32_t n = 0;
    for (const std::string& e : headless::Journal()) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  // The league's rows or the cup's entries for teams 0..n-1, those in
  // `players` a player's team on Keys 1.
  static void LeagueTeams(int32_t n, const std::set<int32_t>& players) {
    for (int32_t r = 0; r < n; ++r) {
      const bool player = players.count(r) != 0;
      CompetitionState.rows[r].entrant = {static_cast<uint8_t>(r), static_cast<uint8_t>(player),
                                          player ? control::Keys1 : control::Computer};
    }
  }
  static void CupTeams(int32_t n, const std::set<int32_t>& players) {
    for (int32_t e = 0; e < n; ++e) {
      const bool player = players.count(e) != 0;
      CupState.entries[e] = {static_cast<uint8_t>(e), static_cast<uint8_t>(player),
                             player ? control::Keys1 : control::Computer};
    }
  }
  // Return on "Play" far more often than any competition here needs; the
  // loop ends by itself long before.
  static K Plays(int32_t n) { return K(n, vk::Return); }
  // Quit: Right from "Play" wraps to "Quit", Return, then "OK" in the box.
  static K QuitKeys() { return {vk::Right, vk::Return, vk::Right, vk::Return}; }
  static void Append(K& keys, const K& more) { keys.insert(keys.end(), more.begin(), more.end()); }

  int32_t teamCount_ = 0;
  TMenuState training_{};
};

// ---- NEW COMPETITION and the set-ups

TEST_F(CompetitionTest, LockedUntilEveryExerciseHasATime) {
  TrainingState.values[7] = 0;
  Script({0, 0, 0, 0, 0, 0, 0, vk::Escape});
  Run(CompetitionMenu);
  EXPECT_TRUE(Noted("screen TRAINING"));
  EXPECT_FALSE(Noted("screen NEW COMPETITION"));
}

TEST_F(CompetitionTest, MenuWrapsOverKindsAndSavedNamesThenOpensTheSetUp) {
  std::filesystem::remove_all(folder_.path() / "Competitions");  // the game folder ships a few
  folder_.Write("Competitions/Spring Cup.qvc", std::string(4786, '\0'));
  // Up from "Cup" wraps to the saved competition, Up again to "Full Season".
  Script({vk::Up, vk::Up, vk::Return, 0, vk::Escape});
  Run(CompetitionMenu);
  EXPECT_EQ(CompetitionMenuState.count, 4);
  EXPECT_EQ(CompetitionMenuState.cursor, 2);
  EXPECT_TRUE(Noted("screen SETUP FULL SEASON"));
  EXPECT_EQ(CompetitionKind, 7);
}

TEST(SetupCells, TheNumberOfTeamsComesFromTheCellText) {
  const int32_t league[9] = {4, 8, 10, 12, 14, 16, 18, 20, 22};
  const int32_t season[9] = {4, 8, 10, 14, 12, 16, 18, 20, 22};
  const int32_t cup[6] = {4, 8, 16, 32, 48, 64};
  for (int32_t v = 1; v <= 9; ++v) {
    EXPECT_EQ(SetupCellTeams(LeagueSetupTexts[0][v]), league[v - 1]) << v;
    EXPECT_EQ(SetupCellTeams(SeasonSetupTexts[0][v]), season[v - 1]) << v;
  }
  for (int32_t v = 1; v <= 6; ++v) EXPECT_EQ(SetupCellTeams(CupSetupTexts[0][v]), cup[v - 1]) << v;
}

struct SetupCase {
  const char* what;
  void (*screen)();
  TMenuState* state;
  K keys;  // Esc follows
  std::vector<int16_t> values;
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.what; }

class SetupKeys : public CompetitionTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SetupKeys, RowsStepOverTheirCells) {
  const SetupCase& c = GetParam();
  K keys = c.keys;
  keys.push_back(vk::Escape);
  Script(keys);
  Run(c.screen);
  for (size_t i = 0; i < c.values.size(); ++i)
    EXPECT_EQ(c.state->values[i], c.values[i]) << c.what << ", row " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SetupKeys,
    ::testing::Values(
        SetupCase{"league starts", LeagueSetup, &LeagueSetupState, {}, {1, 1, 2}},
        SetupCase{"league Left wraps to 22", LeagueSetup, &LeagueSetupState, {vk::Left}, {9, 1, 2}},
        SetupCase{"league type wraps", LeagueSetup, &LeagueSetupState,
                  {vk::Down, vk::Right, vk::Right, vk::Down, vk::Left}, {1, 1, 1}},
        SetupCase{"season 10 -> 14", SeasonSetup, &LeagueSetupState, K(3, vk::Right), {4}},
        SetupCase{"season 14 -> 12", SeasonSetup, &LeagueSetupState, K(4, vk::Right), {5}},
        SetupCase{"season 12 -> 16", SeasonSetup, &LeagueSetupState, K(5, vk::Right), {6}},
        SetupCase{"season starts", SeasonSetup, &LeagueSetupState, {}, {1, 1, 2, 1, 1, 1}},
        SetupCase{"season Up wraps to Away goals", SeasonSetup, &LeagueSetupState,
                  {vk::Up, vk::Right}, {1, 1, 2, 1, 1, 2}},
        SetupCase{"cup Left to 64", CupSetup, &CupSetupState, {vk::Left}, {6, 1, 1, 1}},
        SetupCase{"cup Right wraps after 64", CupSetup, &CupSetupState, K(6, vk::Right),
                  {1, 1, 1, 1}},
        SetupCase{"cup away goals Left to Off", CupSetup, &CupSetupState,
                  {vk::Up, vk::Left}, {1, 1, 1, 2}}));

struct SetupCall {
  const char* what;
  void (*screen)();
  K keys;  // Return, then Esc on the grid
  uint8_t kind;
  std::function<void()> check;
};

void PrintTo(const SetupCall& c, std::ostream* os) { *os << c.what; }

class SetupReturn : public CompetitionTest, public ::testing::WithParamInterface<SetupCall> {};

TEST_P(SetupReturn, SetsTheCompetitionUpThenOpensTheGrid) {
  const SetupCall& c = GetParam();
  CompetitionKind = c.kind;
  K keys = c.keys;
  keys.insert(keys.end(), {vk::Return, 0, vk::Escape});
  Script(keys);
  Run(c.screen);
  EXPECT_TRUE(Noted("screen " + std::string(c.kind == 7   ? "SETUP FULL SEASON"
                                            : c.kind == 1 ? "SETUP LEAGUE COMPETITION"
                                                          : "SETUP CUP COMPETITION")))
      << c.what;
  c.check();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SetupReturn,
    ::testing::Values(
        SetupCall{"20 teams, home and away, 2 points", LeagueSetup,
                  {vk::Left, vk::Left, vk::Down, vk::Right, vk::Down, vk::Left}, 1,
                  [] {
                    EXPECT_EQ(CompetitionState.teams, 20);
                    EXPECT_EQ(CompetitionState.weeks, 38);
                    EXPECT_EQ(CompetitionState.pointsForWin, 2);
                    EXPECT_EQ(CompetitionTeamsState.count, 20);
                  }},
        SetupCall{"a 10-team season, two-leg ties, away goals off", SeasonSetup,
                  {vk::Right, vk::Right, vk::Down, vk::Down, vk::Down, vk::Right, vk::Down,
                   vk::Down, vk::Right},
                  7,
                  [] {
                    EXPECT_EQ(CompetitionState.teams, 10);
                    EXPECT_EQ(CompetitionState.pointsForWin, 3);
                    EXPECT_EQ(CupState.teamsLeft, 10);
                    EXPECT_EQ(CupState.twoLegs, 1);
                    EXPECT_EQ(CupState.twoLegFinal, 0);
                    EXPECT_EQ(CupState.awayGoals, 0);
                    EXPECT_EQ(SeasonSchedule.stages, 9 + 4);
                    EXPECT_EQ(CompetitionTeamsState.count, 10);
                  }},
        SetupCall{"64 teams, two-leg final", CupSetup, {vk::Left, vk::Down, vk::Down, vk::Right},
                  2, [] {
                    EXPECT_EQ(CupState.teamsLeft, 64);
                    EXPECT_EQ(CupState.twoLegs, 0);
                    EXPECT_EQ(CupState.twoLegFinal, 1);
                    EXPECT_EQ(CupState.awayGoals, 1);
                    EXPECT_EQ(CupState.legState, 2);
                    EXPECT_EQ(CompetitionTeamsState.count, 64);
                  }}));

// ---- The team grid

struct GridCase {
  int32_t teams, scroll, from;
  uint8_t role;
  int32_t to;
};

TEST(CompetitionGrid, MovesKeepTheCursorOnTeamsAndButtons) {
  const int32_t teams = TeamCount, rows = TeamGridRows;
  TeamGridRows = 27;
  namespace mk = menukey;
  const GridCase cases[] = {
      // 20 teams, one column: the buttons lead back into it.
      {20, 0, 20, mk::Down, 0},  {20, 0, 20, mk::Up, 19},     {20, 0, 19, mk::Down, 20},
      {20, 0, 5, mk::Right, 5},  {20, 0, 20, mk::Left, 21},   {20, 0, 21, mk::Right, 20},
      {20, 0, 21, mk::Down, 0},  {20, 0, 0, mk::Up, 19},
      // 80 teams: no fourth or fifth column, so Down from a button lands on
      // the top of the last one.
      {80, 0, 81, mk::Down, 54}, {80, 0, 80, mk::Down, 54},   {80, 0, 81, mk::Up, 79},
      {80, 0, 79, mk::Down, 80}, {80, 0, 53, mk::Down, 27},   {80, 0, 40, mk::Right, 67},
      {80, 0, 60, mk::Right, 60}, {80, 0, 54, mk::Up, 79},    {80, 0, 30, mk::Left, 3},
      {80, 0, 3, mk::Left, 3},
      // 150 teams: the tops and bottoms of the fourth and fifth columns.
      {150, 0, 108, mk::Up, 150}, {150, 0, 81, mk::Up, 151},  {150, 0, 134, mk::Down, 150},
      {150, 0, 107, mk::Down, 151}, {150, 0, 150, mk::Down, 108}, {150, 0, 151, mk::Down, 81},
      {150, 0, 150, mk::Up, 134}, {150, 0, 130, mk::Right, 149}, {150, 0, 149, mk::Down, 150},
      {150, 0, 120, mk::Right, 147},
      // 255 teams scrolled by a column: the visible columns count.
      {255, 27, 135, mk::Up, 255}, {255, 27, 255, mk::Up, 161}, {255, 27, 161, mk::Down, 255},
      {255, 27, 256, mk::Down, 108}, {255, 27, 256, mk::Up, 134}, {255, 27, 254, mk::Down, 255},
      {255, 27, 243, mk::Down, 244}, {255, 27, 250, mk::Right, 250},
  };
  for (const GridCase& c : cases) {
    TeamCount = c.teams;
    TeamGridScroll = c.scroll;
    EXPECT_EQ(CompetitionGridMove(c.from, c.role), c.to)
        << c.teams << " teams, from " << c.from << " role " << int(c.role);
  }
  TeamCount = teams;
  TeamGridRows = rows;
  TeamGridScroll = 0;
}

TEST_F(CompetitionTest, GridCountsDownToConfirmAndStartsWithTheTeamsPicked) {
  TeamCount = 16;
  CompetitionKind = CupKind;
  SetupCup(16, 0, 0, 1);
  // Team 0 a player team, teams 1..15 computer teams; "OK" from the last.
  K keys = {vk::Return, vk::Return};
  for (int i = 1; i < 16; ++i) keys.insert(keys.end(), {vk::Down, vk::Return});
  keys.insert(keys.end(), {vk::Down, vk::Return, 0});
  Append(keys, QuitKeys());
  Script(keys);
  Run([] { SelectCompetitionTeams(16); });
  EXPECT_EQ(CompetitionTeamsState.count, 0);
  ASSERT_TRUE(Noted("screen COMPETITION"));
  std::set<int32_t> teams;
  for (int32_t e = 0; e < 16; ++e) {
    const TEntrant& entry = CupState.entries[e];
    teams.insert(entry.team);
    if (entry.team == 0)
      EXPECT_TRUE(entry.player == 1 && entry.control == control::Keys1);
    else
      EXPECT_TRUE(entry.player == 0 && entry.control == control::Computer) << e;
  }
  EXPECT_EQ(teams.size(), 16u);
  EXPECT_EQ(*teams.rbegin(), 15);
}

TEST_F(CompetitionTest, DroppingAPlayerTeamAsksForOneMore) {
  TeamCount = 80;
  CompetitionKind = LeagueKind;
  SetupLeague(4, 1, 3);
  // Three teams, then the third cycles to player and out again.
  Script({vk::Return, vk::Down, vk::Return, vk::Down, vk::Return, vk::Return, vk::Return,
          vk::Escape});
  Run([] { SelectCompetitionTeams(4); });
  EXPECT_EQ(CompetitionTeamsState.count, 2);
  EXPECT_EQ(CompetitionEntrants[0], 1);
  EXPECT_EQ(CompetitionEntrants[2], 0);
  EXPECT_FALSE(Noted("screen COMPETITION"));
}

TEST_F(CompetitionTest, TooSmallATeamsetKeepsTheGridOpenUntilEsc) {
  TeamCount = 3;
  CompetitionKind = LeagueKind;
  SetupLeague(4, 1, 3);
  // All three teams, a player team among them; "OK" still wants one more.
  Script({vk::Return, vk::Return, vk::Down, vk::Return, vk::Down, vk::Return, vk::Down,
          vk::Return, 0, vk::Escape});
  Run([] { SelectCompetitionTeams(4); });
  EXPECT_EQ(CompetitionTeamsState.count, 1);
  EXPECT_EQ(CompetitionTeamsState.cursor, 3) << "on OK";
  EXPECT_FALSE(Noted("screen COMPETITION"));
}

TEST_F(CompetitionTest, FullGridTakesNoNewTeamAndOkNeedsAPlayerTeam) {
  TeamCount = 4;
  CompetitionKind = LeagueKind;
  SetupLeague(4, 1, 3);
  for (int32_t t = 0; t < 4; ++t) CompetitionEntrants[t] = t == 1 ? 2 : 1;
  CompetitionEntrants[7] = 2;  // past the teamset: never shown, never counted
  // A loaded competition: all computer teams, so "OK" (Up from team 0 to
  // team 3, Down to "OK") is refused with the message.
  K keys = {vk::Up, vk::Down, vk::Return, 0, 0, 0, 0, 0, 0, 0};
  // Then team 0 (Down from "OK") becomes a player team and "OK" starts.
  keys.insert(keys.end(), {vk::Down, vk::Return, vk::Up, vk::Down, vk::Return, 0});
  Append(keys, QuitKeys());
  Script(keys);
  Run([] { SelectCompetitionTeams(-4); });
  EXPECT_EQ(CompetitionEntrants[1], 1) << "a loaded player team is a computer team";
  EXPECT_EQ(CompetitionEntrants[0], 2);
  ASSERT_TRUE(Noted("screen COMPETITION"));
  int32_t players = 0;
  for (int32_t r = 0; r < 4; ++r) players += CompetitionState.rows[r].entrant.player;
  EXPECT_EQ(players, 1);
}

TEST_F(CompetitionTest, GridScrollsByWholeColumns) {
  TeamCount = 200;
  CompetitionKind = CupKind;
  Script({vk::Right, vk::Right, vk::Right, vk::Right, vk::Right, vk::Escape});
  Run([] { SelectCompetitionTeams(8); });
  EXPECT_EQ(CompetitionTeamsState.cursor, 135);
  EXPECT_EQ(TeamGridScroll, 27);
}

// The game's generator, as its documents give it.
struct Lcg {
  uint32_t seed;
  int32_t Next(int32_t n) {
    seed = seed * 134775813u + 1u;
    return static_cast<int32_t>((static_cast<uint64_t>(seed) * static_cast<uint32_t>(n)) >> 32);
  }
};

TEST_F(CompetitionTest, StartFillsRowsThenEntriesInTeamsetOrderAndShufflesThem) {
  TeamCount = 80;
  CompetitionKind = LeagueKind | CupKind | SeasonKind;
  SetupCompetition(4, 1, 3, 0, 0, 0);
  const int32_t picked[4] = {3, 10, 41, 70};  // team 41 a player team
  for (int32_t t : picked) CompetitionEntrants[t] = t == 41 ? 2 : 1;
  // Loaded, the player team is a computer team again: team 41 is marked
  // once more (Right, 14 Down), then "OK" is Down from the last team.
  K keys = {vk::Right};
  keys.insert(keys.end(), 14, vk::Down);
  keys.insert(keys.end(), {vk::Return, vk::Right});
  keys.insert(keys.end(), 12, vk::Down);
  keys.insert(keys.end(), {vk::Return, 0});
  Append(keys, QuitKeys());
  Script(keys);
  RandomSeed = 0;
  Run([] { SelectCompetitionTeams(-4); });
  Lcg lcg{0};
  int32_t rows[4] = {3, 10, 41, 70}, entries[4] = {3, 10, 41, 70};
  for (int32_t k = 0; k < 101; ++k) {
    const int32_t a = lcg.Next(4), b = lcg.Next(4);
    std::swap(rows[a], rows[b]);
  }
  for (int32_t k = 0; k < 101; ++k) {
    const int32_t a = lcg.Next(4), b = lcg.Next(4);
    std::swap(entries[a], entries[b]);
  }
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(CompetitionState.rows[i].entrant.team, rows[i]) << i;
    const TEntrant& entrant = CompetitionState.rows[i].entrant;
    EXPECT_EQ(entrant.player, rows[i] == 41 ? 1 : 0) << i;
    EXPECT_EQ(entrant.control, rows[i] == 41 ? control::Keys1 : control::Computer) << i;
    EXPECT_EQ(CupState.entries[i].team, entries[i]) << i;
  }
}

// ---- The competition screen

struct PickCase {
  const char* what;
  uint8_t homePlayer, homeControl, awayPlayer, awayControl;
  int16_t home, away;
};

TEST(CompetitionControls, AwayNeverSharesTheHomeSidesControls) {
  const PickCase cases[] = {
      {"computer v player", 0, 4, 1, 2, 4, 2},
      {"player v computer", 1, 3, 0, 4, 3, 4},
      {"Keys 1 v Keys 1", 1, 0, 1, 0, 0, 1},
      {"Joy 2 v Joy 2 wraps past Computer", 1, 3, 1, 3, 3, 0},
      {"computer v computer", 0, 0, 0, 0, 4, 4},
  };
  const uint8_t kind = CompetitionKind;
  for (const PickCase& c : cases) {
    CompetitionKind = LeagueKind;
    CompetitionState.teams = 4;
    CompetitionState.weeks = 3;
    CompetitionState.week = 0;
    CompetitionState.nextFixture = 0;
    CompetitionState.fixtures[0] = {0, 2, 3, 0, 0};
    CompetitionState.rows[2].entrant = {0, c.homePlayer, c.homeControl};
    CompetitionState.rows[3].entrant = {1, c.awayPlayer, c.awayControl};
    PickLeagueControls();
    EXPECT_EQ(CompetitionScreenState.values[0], c.home) << c.what;
    EXPECT_EQ(CompetitionScreenState.values[1], c.away) << c.what;
    CompetitionKind = CupKind;
    CupState.teamsLeft = 4;
    CupState.nextTie = 1;
    CupState.ties[1] = {0, 3, 2, 255, 255};
    CupState.entries[3] = {0, c.homePlayer, c.homeControl};
    CupState.entries[2] = {1, c.awayPlayer, c.awayControl};
    PickCupControls();
    EXPECT_EQ(CompetitionScreenState.values[0], c.home) << c.what << " (cup)";
    EXPECT_EQ(CompetitionScreenState.values[1], c.away) << c.what << " (cup)";
  }
  CompetitionKind = kind;
}

struct RowKeysCase {
  const char* what;
  K keys;
  int16_t home, away;
};

void PrintTo(const RowKeysCase& c, std::ostream* os) { *os << c.what; }

class ControlRows : public CompetitionTest, public ::testing::WithParamInterface<RowKeysCase> {};

TEST_P(ControlRows, LeftAndRightSkipTheComputerAndTheOtherRow) {
  const RowKeysCase& c = GetParam();
  CompetitionKind = LeagueKind;
  SetupLeague(4, 1, 3);
  LeagueTeams(4, {0, 1, 2, 3});
  K keys = c.keys;
  keys.insert(keys.end(), {vk::Down, vk::Down, vk::Down});  // back to "Play" (or stays)
  Append(keys, QuitKeys());
  Script(keys);
  Run(CompetitionLoop);
  EXPECT_EQ(CompetitionScreenState.values[0], c.home) << c.what;
  EXPECT_EQ(CompetitionScreenState.values[1], c.away) << c.what;
  EXPECT_TRUE(Calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Loop, ControlRows,
    ::testing::Values(
        RowKeysCase{"both Keys 1: away starts on Keys 2", {}, 0, 1},
        RowKeysCase{"home Left from Keys 1", {vk::Up, vk::Up, vk::Left}, 3, 1},
        RowKeysCase{"home Left past the away Joy 2",
                    {vk::Up, vk::Left, vk::Up, vk::Left}, 2, 3},
        RowKeysCase{"away Right skips the home Keys 1 round the wrap",
                    {vk::Up, vk::Right, vk::Right, vk::Right}, 0, 1}));

TEST_F(CompetitionTest, ButtonsWrapControlsOpensItsScreenAndQuitAsksFirst) {
  CompetitionKind = LeagueKind;
  SetupLeague(4, 1, 3);
  LeagueTeams(4, {0});
  // Left to "Controls" and in; then Right twice wraps to "Quit", which is
  // declined with Esc and then confirmed.
  Script({vk::Left, vk::Return, 0, vk::Escape, 0, vk::Right, vk::Right, vk::Return, vk::Escape,
          vk::Return, vk::Right, vk::Return});
  Run(CompetitionLoop);
  EXPECT_TRUE(Noted("screen CONTROLS"));
  EXPECT_EQ(CompetitionScreenState.cursor, 0);
  EXPECT_TRUE(Calls.empty());
  EXPECT_EQ(CountNotes("fixture "), 0);
}

TEST_F(CompetitionTest, LeaguePlaysEveryPlayerFixtureAndSimulatesTheRestToTheEnd) {
  CompetitionKind = LeagueKind;
  SetupLeague(4, 2, 3);
  LeagueTeams(4, {1});
  RandomSeed = 12345;
  Script(Plays(6 * 3 * 2 + 10));
  Run(CompetitionLoop);
  // Row 1 meets each other row at home and away: six matches, each played,
  // whether it is the home or the away side.
  ASSERT_EQ(Calls.size(), 6u);
  int32_t home = 0;
  for (const MatchCall& call : Calls) {
    EXPECT_EQ(call.kind, 0);
    EXPECT_TRUE(call.home == 1 || call.away == 1);
    home += call.home == 1 ? 1 : 0;
    EXPECT_EQ(call.home == 1 ? call.control1 : call.control0, control::Computer);
  }
  EXPECT_EQ(home, 3);
  EXPECT_EQ(CountNotes("fixture simulated kind 0"), 6);
  // The table is the fixtures' results recounted, ranked by points, goal
  // difference, goals, row.
  const testing_support::RecountedTable t(6);
  const auto& [played, points, gf, ga, ranked] = t;
  for (int32_t r = 0; r < 4; ++r) {
    const TLeagueRow& row = CompetitionState.rows[r];
    EXPECT_EQ(row.played, 6);
    EXPECT_EQ(row.points, points[r]);
    EXPECT_EQ(row.goalsFor, gf[r]);
    EXPECT_EQ(row.goalsAgainst, ga[r]);
    EXPECT_EQ(CompetitionState.order[r], ranked[r]) << "rank " << r;
  }
  EXPECT_EQ(CompetitionState.week, 6);
}

TEST_F(CompetitionTest, QuittingAMatchEndsTheCompetitionAtOnce) {
  CompetitionKind = LeagueKind;
  SetupLeague(4, 1, 3);
  LeagueTeams(4, {0, 1, 2, 3});
  MatchFinishes = false;
  Script(Plays(1));
  Run(CompetitionLoop);
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(CompetitionState.nextFixture, 0);
  for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(CompetitionState.rows[r].played, 0);
}

TEST_F(CompetitionTest, TwoLegCupTurnsTiesRoundAndTheDeciderPutsTheAwaySideThrough) {
  CompetitionKind = CupKind;
  SetupCup(8, 1, 0, 1);
  CupTeams(8, {0, 1, 2, 3, 4, 5, 6, 7});
  // First legs 2-1. Second legs 1-0 more, a level 2-2 aggregate that the
  // away-goals rule gives to the away side (the first leg's home side). The
  // final is a single game won 0-1.
  MatchResult = [](TFixture& f, uint8_t kind) {
    if (kind == 0) f.homeGoals = 2, f.awayGoals = 1;
    if (kind == 3) f.homeGoals += 1, f.decider = 1;
    if (kind == 1) f.homeGoals = 0, f.awayGoals = 1, f.decider = 1;
  };
  Script(Plays(40));
  Run(CompetitionLoop);
  ASSERT_EQ(Calls.size(), 4u + 4u + 2u + 2u + 1u);
  const uint8_t kinds[13] = {0, 0, 0, 0, 3, 3, 3, 3, 0, 0, 3, 3, 1};
  for (size_t i = 0; i < Calls.size(); ++i) EXPECT_EQ(Calls[i].kind, kinds[i]) << i;
  // Second legs: every tie turned round, its first-leg score seen from the
  // new home side, and each first leg's home team through.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Calls[4 + i].home, Calls[i].away);
    EXPECT_EQ(Calls[4 + i].away, Calls[i].home);
    EXPECT_EQ(Calls[4 + i].goalsBefore[0], 1);
    EXPECT_EQ(Calls[4 + i].goalsBefore[1], 2);
  }
  std::set<uint8_t> through, semi;
  for (size_t i = 0; i < 4; ++i) through.insert(Calls[i].home);
  for (size_t i = 8; i < 10; ++i) semi.insert(Calls[i].home), semi.insert(Calls[i].away);
  EXPECT_EQ(semi, through);
  EXPECT_EQ(CupState.teamsLeft, 1);
  EXPECT_EQ(CupState.entries[0].team, Calls[12].away) << "the final's winner";
}

TEST_F(CompetitionTest, SeasonCupSkipsItsByesInBothLegs) {
  // A 10-team season: six byes (ties 0..2), ties 3 and 4 played in round 1,
  // its first cup round the fourth stage.
  SetupCompetition(10, 1, 3, 1, 0, 1);
  ASSERT_EQ(SeasonSchedule.kinds[3], CupStage);
  LeagueTeams(10, {});
  CupTeams(10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  CompetitionKind = LeagueKind | CupKind | SeasonKind;
  SeasonSchedule.stage = 3;
  MatchResult = [](TFixture& f, uint8_t kind) {
    if (kind == 0) f.homeGoals = 1, f.awayGoals = 0;
    if (kind == 3) f.awayGoals += 2;
  };
  // Two first legs, "OK", two second legs, "OK"; then Quit.
  K keys = Plays(6);
  Append(keys, QuitKeys());
  Script(keys);
  Run(CompetitionLoop);
  ASSERT_EQ(Calls.size(), 4u);
  const int32_t ties[4] = {3, 4, 3, 4};
  const uint8_t kinds[4] = {0, 0, 3, 3};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Calls[i].tie, ties[i]) << i;
    EXPECT_EQ(Calls[i].kind, kinds[i]) << i;
    EXPECT_EQ(Calls[i].competitionKind, 6) << i;
  }
  EXPECT_EQ(Calls[2].home, 7);  // tie 3 is entries 6 and 7, turned round
  EXPECT_EQ(Calls[2].goalsBefore[0], 0);
  EXPECT_EQ(Calls[2].goalsBefore[1], 1);
  // The round over: eight teams, the byes' entries among them, and the
  // season's next stage a league week.
  EXPECT_EQ(CupState.teamsLeft, 8);
  EXPECT_EQ(CupState.round, 2);
  std::set<uint8_t> teams;
  for (int32_t e = 0; e < 8; ++e) teams.insert(CupState.entries[e].team);
  EXPECT_EQ(teams, (std::set<uint8_t>{0, 1, 2, 3, 4, 5, 6, 8}));
  EXPECT_EQ(CompetitionKind, 5);
  EXPECT_EQ(SeasonSchedule.stage, 5);
}

TEST_F(CompetitionTest, SeasonRunsItsStagesInOrderToTheFinal) {
  SetupCompetition(4, 1, 3, 0, 0, 0);
  const uint8_t stages[5] = {1, 1, 2, 1, 2};
  for (int32_t i = 0; i < 5; ++i) ASSERT_EQ(SeasonSchedule.kinds[i], stages[i]);
  LeagueTeams(4, {0, 1, 2, 3});
  CupTeams(4, {0, 1, 2, 3});
  CompetitionKind = LeagueKind | CupKind | SeasonKind;
  Script(Plays(30));
  Run(CompetitionLoop);
  std::vector<uint8_t> kinds;
  for (const MatchCall& call : Calls) kinds.push_back(call.competitionKind);
  EXPECT_EQ(kinds, (std::vector<uint8_t>{5, 5, 5, 5, 6, 6, 5, 5, 6}));
  EXPECT_EQ(CupState.teamsLeft, 1);
  EXPECT_EQ(CompetitionState.week, 3);
  for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(CompetitionState.rows[r].played, 3);
}

TEST_F(CompetitionTest, SeasonEndsWhenItsScheduleRunsOut) {
  // A schedule whose last stage is a league week: the season ends there
  // instead of reading a stage past its count.
  SetupCompetition(4, 1, 3, 0, 0, 0);
  SeasonSchedule.stages = 1;
  LeagueTeams(4, {});
  CompetitionKind = LeagueKind | CupKind | SeasonKind;
  Script(Plays(3));
  Run(CompetitionLoop);
  EXPECT_EQ(CompetitionState.week, 1);
  EXPECT_EQ(SeasonSchedule.stage, 1);
}

}  // namespace
