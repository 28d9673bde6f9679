// Competitions end to end on the headless machine: from NEW COMPETITION by
// keys through the set-up and the team grid, then the competition screen
// with "Play" pressed whenever it shows, to the competition's end. The one
// player team's fixtures are played by the real match with one-minute
// halves and idle keys (a shoot-out takes its kicks by itself); the others
// are simulated. A league's table must equal the one recounted from its
// fixtures, and a cup's winner the side that won its final. A league saved
// in its second week is taken up from the main menu's "Load Saved Game"
// under its own options and played out; two such roads from one start
// agree.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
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
#include "tests/support/match_snapshot.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;
namespace vk = platform::vk;
constexpr int64_t Second = 3579545;

bool InMatch = false;
int32_t MatchesPlayed = 0, MatchesFinished = 0;
std::vector<int32_t> HalfLengths;  // of each match played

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
  HalfLengths.push_back(halfLength);
  const bool finished = PlayMatch(home, away, fixture, kind, control0, control1, pitchType, wind,
                                  referee, cpuSkill, halfLength);
  InMatch = false;
  ++MatchesPlayed;
  MatchesFinished += finished ? 1 : 0;
  return finished;
}

// Keys a tenth of a second apart from a second on, each held half that; a
// 0 waits half a second.
void PressFromNow(const std::vector<uint8_t>& keys) {
  int64_t at = headless::Now() + Second;
  for (uint8_t key : keys) {
    if (key == 0) {
      at += Second / 2;
      continue;
    }
    headless::PostKey(key, true, at);
    headless::PostKey(key, false, at + Second / 20);
    at += Second / 10;
  }
}

// What drives the front end, looked at on every frame shown: the screen
// last noted; the main menu's keys on its first showing and Quit on its
// second (its cursor still on the item chosen); on the competition screen
// (no match running) Return every sixteen frames shown, let go three frame
// steps later, except at the start of the week to save in, where the game
// is saved under a typed name and the competition quit instead.
struct TDriver {
  size_t seen = 0;
  std::string screen;
  int32_t menuShown = 0;
  std::vector<uint8_t> menuKeys;
  int32_t presents = 0;
  int32_t saveInWeek = -1;  // from 0; -1 plays to the end
  bool saving = false;
  bool resumed = false;     // the competition screen was seen once
  TCompetitionState atFirstSight{};
};
TDriver Driver;

// A driver that reads the journal from now on.
void NewDriver() {
  Driver = {};
  Driver.seen = headless::Journal().size();
}

// The keys that save the game as "week2" and quit: from "Play" two to the
// left is "Save", then the name and Return; one more to the left is
// "Quit", whose question is answered yes.
const std::vector<uint8_t> SaveAndQuit = {vk::Left, vk::Left, vk::Return, 0,   'W',
                                          'E',      'E',      'K',        '2', vk::Return,
                                          0,        vk::Left, vk::Return, 0,   vk::Right,
                                          vk::Return};

// Up from the main menu's cursor round to "Quit", the last item, and Return.
std::vector<uint8_t> QuitFromMainMenu() {
  std::vector<uint8_t> keys(static_cast<size_t>(MainMenuState.cursor + 1), vk::Up);
  keys.push_back(vk::Return);
  return keys;
}

void Drive() {
  TDriver& d = Driver;
  const auto& journal = headless::Journal();
  if (d.seen > journal.size()) d.seen = 0;
  for (; d.seen < journal.size(); ++d.seen) {
    const std::string& e = journal[d.seen];
    if (e.rfind("screen ", 0) != 0) continue;
    d.screen = e;
    if (e != "screen MAIN MENU") continue;
    if (++d.menuShown == 1) PressFromNow(d.menuKeys);
    else if (d.menuShown == 2) PressFromNow(QuitFromMainMenu());
  }
  if (InMatch || d.screen != "screen COMPETITION") {
    d.presents = 0;
    return;
  }
  if (!d.resumed) {
    d.resumed = true;
    d.atFirstSight = CompetitionState;
  }
  if (d.saving) return;
  if (CompetitionState.week == d.saveInWeek && CompetitionState.nextFixture == 0) {
    d.saving = true;
    PressFromNow(SaveAndQuit);
    return;
  }
  if (d.presents++ % 16 != 4) return;
  headless::PostKey(vk::Return, true);
  headless::PostKey(vk::Return, false, headless::Now() + 3 * TicksPerFrame);
}

// What a road starts from, besides the files and the records it writes
// itself: the cup's and the season's records (a league leaves them as they
// were, and taking up a saved league lowers the season's unused stage
// byte); the match state a match carries over to the next (persons, side
// controls, tactics tables, frame counter, the random seed, the camera,
// the pass and booking state); the teamset (a match writes its sides'
// records back); the grid's scroll; the attract's list; a quiet minute
// (without it a first road's menus lose frames); and the phase of the
// headless clock: where it stands in the display's second and in the
// millisecond's parity, which a whistle's tactics rethink reads.
struct TRoadStart {
  testing_support::MatchSnapshot match;
  std::vector<TTeamRecord> teams;
  TCamera camera{};
  TCupState cup{};
  TSeasonSchedule season{};
  int32_t preset = 0, passTimer = 0, passSlack = 0;
  uint8_t loftedKick = 0, pendingBooking = 0;
  int64_t clock = 0;

  void Take() {
    headless::Advance(60 * Second);  // every sound ended
    FreshAttract();
    match.Save();
    teams.assign(std::begin(Teams), std::end(Teams));
    camera = Camera;
    cup = CupState;
    season = SeasonSchedule;
    preset = CurrentPreset;
    passTimer = PassTimer, passSlack = PassSlack;
    loftedKick = LoftedKick, pendingBooking = PendingBooking;
    clock = headless::Now();
  }
  // The attract lists the replays again from the first (the highlights it
  // played are gone by then).
  static void FreshAttract() {
    ResetAttract();
    AttractIndex = 0;
    ReplayNameCount = 0;
  }
  void Put() {
    match.Restore();
    std::copy(teams.begin(), teams.end(), std::begin(Teams));
    TeamGridScroll = 0;
    FreshAttract();
    Camera = camera;
    CupState = cup;
    SeasonSchedule = season;
    CurrentPreset = preset;
    PassTimer = passTimer, PassSlack = passSlack;
    LoftedKick = loftedKick, PendingBooking = pendingBooking;
    headless::Advance(60 * Second);
    const int64_t cycle = std::lcm(static_cast<int64_t>(TimerFrequency()), 2 * TicksPerMs);
    const int64_t offset = ((headless::Now() - clock) % cycle + cycle) % cycle;
    if (offset != 0) headless::Advance(cycle - offset);
  }
};

template <typename T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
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
    HalfLengths.clear();
    NewDriver();
    headless::WatchPresents(Drive);
    headless::Post({platform::MessageKind::Close}, headless::Now() + 3600 * Second);
    SyncFrame();
  }
  void TearDown() override {
    headless::WatchPresents(nullptr);
    CompetitionMatch = PlayMatch;
    TrainingState = training_;
    testing_support::StopMatchEngine();
    headless::ResetAudio();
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

  void RunMainMenu() {
    try {
      MainMenu();
    } catch (const CloseRequested&) {
      std::string tail;
      const auto& journal = headless::Journal();
      for (size_t i = journal.size() > 12 ? journal.size() - 12 : 0; i < journal.size(); ++i)
        tail += "\n  " + journal[i];
      ADD_FAILURE() << "the main menu did not end; the journal ends:" << tail;
    }
  }

  std::filesystem::path SavedGamePath() const {
    return folder_.path() / "Saved Games" / "week2.qvg";
  }
  std::vector<uint8_t> FileBytes(const std::filesystem::path& path) const {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  // The options block of the player's options file.
  std::vector<uint8_t> OptionsBlock() const {
    const std::vector<uint8_t> bytes = FileBytes(folder_.path() / "sys" / "soccer.opt");
    if (bytes.size() < 4 * 52) return {};
    return {bytes.begin() + 3 * 52, bytes.begin() + 4 * 52};
  }
  static std::vector<std::string> FixtureLines(size_t from) {
    std::vector<std::string> lines;
    const auto& journal = headless::Journal();
    for (size_t i = from; i < journal.size(); ++i)
      if (journal[i].rfind("fixture ", 0) == 0) lines.push_back(journal[i]);
    return lines;
  }

  // A league of four played once with one player team, saved at the start
  // of its second week and quit, then taken up again from "Load Saved Game"
  // and played to its end; the player's options half length 3 meanwhile.
  // Returns the fixture lines noted.
  std::vector<std::string> LeagueSavedAndResumed() {
    std::filesystem::remove(SavedGamePath());
    // The highlights an earlier road left would play behind its menus.
    for (const auto& e : std::filesystem::directory_iterator(folder_.path() / "Replays"))
      std::filesystem::remove(e.path());
    GameOptions[option::HalfLength] = 1;
    EXPECT_TRUE(SaveOptions());
    const size_t from = headless::Journal().size();
    MatchesPlayed = MatchesFinished = 0;
    HalfLengths.clear();

    NewDriver();
    Driver.menuKeys = {vk::Down, vk::Down, vk::Return};
    Driver.saveInWeek = 1;
    After("screen NEW COMPETITION", {vk::Down, vk::Return});
    After("screen SETUP LEAGUE COMPETITION", {vk::Return});
    After("screen SETUP LEAGUE COMPETITION", FourTeams());
    RunMainMenu();
    EXPECT_EQ(Driver.menuShown, 2);
    EXPECT_EQ(MatchesPlayed, 1) << "team 0 plays once in the first week";
    EXPECT_EQ(CompetitionState.week, 1);
    EXPECT_EQ(CompetitionState.nextFixture, 0);
    EXPECT_EQ(FileBytes(SavedGamePath()).size(), 4633u);
    const TCompetitionState atSave = CompetitionState;

    GameOptions[option::HalfLength] = 3;
    EXPECT_TRUE(SaveOptions());
    const std::vector<uint8_t> players = OptionsBlock();
    CompetitionState = {};
    CupState = {};
    CompetitionKind = 0;

    NewDriver();
    Driver.menuKeys = {vk::Down, vk::Down, vk::Down, vk::Down, vk::Down, vk::Down, vk::Return};
    After("screen SELECT SAVED GAME", {vk::Return});
    RunMainMenu();
    EXPECT_EQ(Driver.menuShown, 2);
    EXPECT_TRUE(Driver.resumed);
    EXPECT_TRUE(SameBytes(Driver.atFirstSight, atSave)) << "the week, fixtures and table saved";
    EXPECT_EQ(MatchesPlayed, 3);
    EXPECT_EQ(MatchesFinished, 3);
    EXPECT_EQ(HalfLengths, std::vector<int32_t>(3, 1)) << "the saved game's half length";
    EXPECT_EQ(OptionsBlock(), players) << "the player's options file";
    EXPECT_EQ(GameOptions[option::HalfLength], 3) << "the player's options back in force";
    EXPECT_EQ(KeptPlayerOptions, nullptr);
    return FixtureLines(from);
  }

  // The league's table against one recounted from its fixture list and
  // ranked by points, goal difference, then goals scored.
  static void ExpectTableFromFixtures() {
    const testing_support::RecountedTable t(3);
    const auto& [played, points, gf, ga, ranked] = t;
    for (int32_t r = 0; r < 4; ++r) {
      const TLeagueRow& row = CompetitionState.rows[r];
      EXPECT_EQ(row.played, played[r]) << r;
      EXPECT_EQ(row.points, points[r]) << r;
      EXPECT_EQ(row.goalsFor, gf[r]) << r;
      EXPECT_EQ(row.goalsAgainst, ga[r]) << r;
      EXPECT_EQ(CompetitionState.order[r], ranked[r]) << "rank " << r;
      EXPECT_EQ(CompetitionState.rows[ranked[r]].position, r);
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
  for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(CompetitionState.rows[r].played, 3) << r;
  ExpectTableFromFixtures();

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

TEST_F(CompetitionRoadTest, ALeagueSavedInItsSecondWeekIsTakenUpThereAndPlayedOut) {
  ASSERT_GE(TeamCount, 3 * TeamGridRows - 1) << "the key path to OK expects three columns";
  ASSERT_LT(TeamCount, 3 * TeamGridRows + 1);
  const std::vector<std::string> lines = LeagueSavedAndResumed();
  EXPECT_EQ(CompetitionState.week, 3);
  EXPECT_EQ(lines.size(), 6u);
  ExpectTableFromFixtures();
}

TEST_F(CompetitionRoadTest, TwoRunsFromOneStartAgree) {
  // The main menu's first showing sets what it keeps for later ones (the
  // training control row, the team choice), which the options file holds.
  ASSERT_TRUE(SaveOptions());
  NewDriver();
  Driver.menuKeys = {vk::Up, vk::Return};  // from the first item round to "Quit"
  RunMainMenu();
  ASSERT_EQ(Driver.menuShown, 1);
  TRoadStart start;
  start.Take();
  const std::vector<std::string> first = LeagueSavedAndResumed();
  const TCompetitionState league = CompetitionState;
  const std::vector<uint8_t> saved = FileBytes(SavedGamePath());
  start.Put();
  const std::vector<std::string> second = LeagueSavedAndResumed();
  EXPECT_EQ(first, second);
  EXPECT_TRUE(SameBytes(league, CompetitionState)) << "the tables";
  const std::vector<uint8_t> again = FileBytes(SavedGamePath());
  ASSERT_EQ(saved.size(), again.size());
  const auto differ = std::mismatch(saved.begin(), saved.end(), again.begin());
  EXPECT_EQ(differ.first, saved.end())
      << "the saved games differ from byte " << (differ.first - saved.begin());
}

}  // namespace
