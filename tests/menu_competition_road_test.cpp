// Competitions end to end on the headless machine: from NEW COMPETITION by
// keys through the set-up and the team grid, then the competition screen
// with "Play" pressed whenever it shows, to the competition's end. The one
// player team's fixtures are played by the real match with one-minute
// halves and idle keys (a shoot-out takes its kicks by itself); the others
// are simulated. A league's table must equal the one recounted from its
// fixtures, and a cup's winner the side that won its final.
#include <algorithm>
#include <cstdio>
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
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;
namespace vk = platform::vk;
constexpr int64_t Second = 3579545;

bool InMatch = false;
int32_t MatchesPlayed = 0, MatchesFinished = 0;
int32_t PumpPresents = 0;

// The real match; each person's side answers its team sheet with Return.
bool RealMatch(uint8_t home, uint8_t away, TFixture* fixture, uint8_t kind, uint8_t control0,
               uint8_t control1, uint8_t pitchType, uint8_t wind, uint8_t referee,
               uint8_t cpuSkill, uint8_t halfLength) {
  for (uint8_t c : {control0, control1}) {
    if (c == control::Computer) continue;
    headless::PostKeyAfterNote("screen TEAM SHEET", vk::Return, true, Second / 20);
    headless::PostKeyAfterNote("", vk::Return, false, Second / 5);
  }
  InMatch = true;
  const bool finished = PlayMatch(home, away, fixture, kind, control0, control1, pitchType, wind,
                                  referee, cpuSkill, halfLength);
  InMatch = false;
  ++MatchesPlayed;
  MatchesFinished += finished ? 1 : 0;
  return finished;
}

// The latest screen noted.
std::string LastScreen() {
  const auto& journal = headless::Journal();
  for (auto e = journal.rbegin(); e != journal.rend(); ++e)
    if (e->rfind("screen ", 0) == 0) return *e;
  return {};
}

// While the competition screen shows (and no match runs), Return is pressed
// every sixteen frames shown, and let go three frame steps later.
void PressPlay() {
  if (InMatch || LastScreen() != "screen COMPETITION") {
    PumpPresents = 0;
    return;
  }
  if (PumpPresents++ % 16 != 4) return;
  headless::PostKey(vk::Return, true);
  headless::PostKey(vk::Return, false, headless::Now() + 3 * TicksPerFrame);
}

class CompetitionRoadTest : public testing_support::GameDataTest {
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
    training_ = TrainingState;
    for (int32_t e = 1; e <= 10; ++e) TrainingState.values[e] = 6000;
    GameOptions[option::HalfLength] = 1;
    MenuKeyRole = 0;
    PanelOrigin = {ScreenWidth, 20};
    CompetitionMatch = RealMatch;
    InMatch = false;
    MatchesPlayed = MatchesFinished = 0;
    headless::WatchPresents(PressPlay);
    headless::Post({platform::MessageKind::Close}, headless::Now() + 3600 * Second);
    SyncFrame();
  }
  void TearDown() override {
    headless::WatchPresents(nullptr);
    CompetitionMatch = PlayMatch;
    TrainingState = training_;
    if (SoundEnabled) ShutdownSound();
    headless::ResetAudio();
    testing_support::StopGraphics();
    PersonCount = 0;
    CursorRings[0] = CursorRings[1] = nullptr;
    BallPerson = AimMarker = nullptr;
    for (TObjectRecord*& m : KeeperMarks) m = nullptr;
    GameDataTest::TearDown();
  }

  // Keys a tenth of a second apart, the first a second after the note.
  static void After(const std::string& note, const std::vector<uint8_t>& keys) {
    int64_t delay = Second;
    std::string waitFor = note;
    for (uint8_t key : keys) {
      headless::PostKeyAfterNote(waitFor, key, true, delay);
      headless::PostKeyAfterNote("", key, false, delay + Second / 20);
      waitFor.clear();
      delay += Second / 10;
    }
  }
  // The grid of the shipped teamset: team 0 a player team, teams 1..3
  // computer teams, then "OK" (Down from the last team).
  static std::vector<uint8_t> FourTeams() {
    std::vector<uint8_t> keys = {vk::Return, vk::Return};
    for (int i = 0; i < 3; ++i) keys.insert(keys.end(), {vk::Down, vk::Return});
    keys.insert(keys.end(), {vk::Right, vk::Right});
    const int32_t last = TeamCount - 1;
    for (int32_t v = 3 + 2 * TeamGridRows; v < last; ++v) keys.push_back(vk::Down);
    keys.insert(keys.end(), {vk::Down, vk::Return});
    return keys;
  }
  // The competitions end long before the close request that SetUp posts.
  void RunMenu() {
    try {
      CompetitionMenu();
    } catch (const CloseRequested&) {
      std::string tail;
      const auto& journal = headless::Journal();
      for (size_t i = journal.size() > 12 ? journal.size() - 12 : 0; i < journal.size(); ++i)
        tail += "\n  " + journal[i];
      ADD_FAILURE() << "the competition did not end; the journal ends:" << tail;
    }
  }

  TMenuState training_{};
};

TEST_F(CompetitionRoadTest, LeagueThenCupPlayedToTheirEnds) {
  ASSERT_GE(TeamCount, 3 * TeamGridRows - 1) << "the key path to OK expects three columns";
  ASSERT_LT(TeamCount, 3 * TeamGridRows + 1);
  After("screen NEW COMPETITION", {vk::Down, vk::Return});
  After("screen SETUP LEAGUE COMPETITION", {vk::Return});
  After("screen SETUP LEAGUE COMPETITION", FourTeams());
  RunMenu();
  EXPECT_EQ(MatchesPlayed, 3) << "team 0 meets each other team once";
  EXPECT_EQ(MatchesFinished, 3);
  EXPECT_EQ(CompetitionState.week, 3);
  int32_t played[4] = {}, points[4] = {}, gf[4] = {}, ga[4] = {};
  for (int32_t w = 0; w < 3; ++w) {
    for (int32_t k = 0; k < 2; ++k) {
      const TFixture& f = CompetitionState.fixtures[12 * w + k];
      ++played[f.home], ++played[f.away];
      gf[f.home] += f.homeGoals, ga[f.home] += f.awayGoals;
      gf[f.away] += f.awayGoals, ga[f.away] += f.homeGoals;
      points[f.home] += f.homeGoals > f.awayGoals ? 3 : f.homeGoals == f.awayGoals ? 1 : 0;
      points[f.away] += f.awayGoals > f.homeGoals ? 3 : f.homeGoals == f.awayGoals ? 1 : 0;
    }
  }
  std::vector<int32_t> ranked = {0, 1, 2, 3};
  std::stable_sort(ranked.begin(), ranked.end(), [&](int32_t a, int32_t b) {
    if (points[a] != points[b]) return points[a] > points[b];
    if (gf[a] - ga[a] != gf[b] - ga[b]) return gf[a] - ga[a] > gf[b] - ga[b];
    return gf[a] > gf[b];
  });
  for (int32_t r = 0; r < 4; ++r) {
    const TLeagueRow& row = CompetitionState.rows[r];
    EXPECT_EQ(row.played, 3) << r;
    EXPECT_EQ(row.points, points[r]) << r;
    EXPECT_EQ(row.goalsFor, gf[r]) << r;
    EXPECT_EQ(row.goalsAgainst, ga[r]) << r;
    EXPECT_EQ(CompetitionState.order[r], ranked[r]) << "rank " << r;
    EXPECT_EQ(CompetitionState.rows[ranked[r]].position, r);
  }

  MatchesPlayed = 0;
  After("screen NEW COMPETITION", {vk::Return});
  After("screen SETUP CUP COMPETITION", {vk::Return});
  After("screen SETUP CUP COMPETITION", FourTeams());
  RunMenu();
  EXPECT_GE(MatchesPlayed, 1);
  EXPECT_EQ(CupState.teamsLeft, 1);
  // The final: the last fixture noted.
  std::string last;
  for (const std::string& e : headless::Journal())
    if (e.rfind("fixture ", 0) == 0) last = e;
  int kind = 0, home = 0, away = 0, decider = 0, h = 0, a = 0, hg = 0, ag = 0;
  char how[16] = {};
  ASSERT_EQ(std::sscanf(last.c_str(), "fixture %15s kind %d teams %d %d bytes %d %d %d %d %d", how,
                        &kind, &home, &away, &decider, &h, &a, &hg, &ag),
            9)
      << last;
  EXPECT_EQ(kind, 1) << "a single-game final";
  const int winner = hg > ag ? home : ag > hg ? away : decider == 0 ? home : away;
  EXPECT_EQ(CupState.entries[0].team, winner) << last;
}

}  // namespace
