// The front-end screens run on the generated game folder with scripted keys:
// SELECT CONTROLS, SELECT TEAMS on teamsets of many sizes, the training row,
// the menu sounds and the full-screen pictures. Each screen is run until its
// script leaves it; a close request far behind the script stops a screen
// that would never end.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "tests/support/idle_player.h"
#include "tests/support/match_engine.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;
namespace vk = platform::vk;

class MenuTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    testing_support::ClearObjectTables();
    CursorRings[0] = CursorRings[1] = nullptr;
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    platform::SetArguments(Arguments());
    platform::CreateGameWindow(1600, 1200, "Quorvel");  // the sound device wants it
    ASSERT_TRUE(LoadGameData());
    LoadSqrtTable();
    InitMatchEngine();
    InitExercises();
    teamCount_ = TeamCount;
    controls_ = ControlsState;
    teams_ = TeamChoiceState;
    training_ = TrainingState;
    MenuKeyRole = 0;
    PanelOrigin = {ScreenWidth, 20};
    SyncFrame();
  }
  void TearDown() override {
    TeamCount = teamCount_;
    ControlsState = controls_;
    TeamChoiceState = teams_;
    TrainingState = training_;
    TeamStatsMode = 0;
    testing_support::StopMatchEngine();
    headless::ResetAudio();
    platform::SetArguments({});
    GameDataTest::TearDown();
  }
  // The command line the display mode comes from.
  virtual std::vector<std::string> Arguments() const { return {}; }

  // Each key pressed for two frame steps, eight frame steps apart, from a
  // quarter of a second on; a 0 waits half a second instead (a panel
  // sliding out forgets the keys pressed meanwhile). A close request comes
  // long after the last: closeAfter frame steps.
  void Script(const std::vector<uint8_t>& keys, int64_t closeAfter = 3000) {
    const int64_t frame = headless::Now() == 0 ? 59659 : TicksPerFrame;
    const int64_t start = headless::Now() + 15 * frame;
    int64_t at = start;
    for (uint8_t key : keys) {
      if (key == 0) {
        at += 30 * frame;
        continue;
      }
      headless::PostKey(key, true, at);
      headless::PostKey(key, false, at + 2 * frame);
      at += 8 * frame;
    }
    headless::Post({platform::MessageKind::Close}, at + closeAfter * frame);
  }
  // Keys that wait for a note of the game, each held a tenth of a second,
  // a second after the one before.
  static void ScriptAfter(const std::string& note, const std::vector<uint8_t>& keys) {
    const int64_t second = 3579545;
    int64_t delay = second;
    const char* wait = note.c_str();
    for (uint8_t key : keys) {
      headless::PostKeyAfterNote(wait, key, true, delay);
      headless::PostKeyAfterNote("", key, false, delay + second / 10);
      wait = "";
      delay += second;
    }
  }
  static bool Noted(const std::string& entry) {
    const std::vector<std::string>& journal = headless::Journal();
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
  }

  template <typename Screen>
  void RunScreen(Screen screen) {
    try {
      screen();
    } catch (const CloseRequested&) {
      ADD_FAILURE() << "the screen did not end with its script";
    }
  }

  std::vector<uint8_t> OptionsFile() const {
    std::ifstream file(folder_.path() / "sys" / "soccer.opt", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  static int16_t FileValue(const std::vector<uint8_t>& bytes, size_t block, size_t value) {
    const size_t at = block * 52 + 8 + 2 * value;
    return static_cast<int16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
  }

  int32_t teamCount_ = 0;
  TMenuState controls_{}, teams_{}, training_{};
};

// ---- SELECT CONTROLS

TEST_F(MenuTest, ControlTypesNeverMeetAndEscLeavesTheFileAlone) {
  ControlsState.values[0] = control::Joy2;
  ControlsState.values[1] = control::Computer;
  ASSERT_TRUE(SaveOptions());
  Script({vk::Right, vk::Escape});
  RunScreen(ControlsChoice);
  EXPECT_EQ(ControlsState.values[0], control::Keys1) << "Computer is skipped: team 2 has it";
  EXPECT_EQ(FileValue(OptionsFile(), 1, 0), control::Joy2) << "Esc does not save";
}

TEST_F(MenuTest, ReturnSavesTheControlsThenChoosesTeams) {
  ControlsState.values[0] = control::Keys1;
  ControlsState.values[1] = control::Computer;
  // Team 2 Left to Joy 2, then Left again to Joy 1; team 1 Left skips
  // nothing to reach Computer.
  Script({vk::Down, vk::Left, vk::Left, vk::Up, vk::Left, vk::Return, 0, vk::Escape});
  RunScreen(ControlsChoice);
  EXPECT_EQ(ControlsState.values[0], control::Computer);
  EXPECT_EQ(ControlsState.values[1], control::Joy1);
  const std::vector<uint8_t> file = OptionsFile();
  ASSERT_EQ(file.size(), 472u);
  EXPECT_EQ(FileValue(file, 1, 0), control::Computer);
  EXPECT_EQ(FileValue(file, 1, 1), control::Joy1);
}

// ---- SELECT TEAMS

struct TeamsCase {
  const char* what;
  int32_t teams;
  int16_t team1, team2;
  std::vector<uint8_t> keys;  // Esc follows
  int16_t expected1, expected2;
  int32_t scroll;
};

class SelectTeamsTest : public MenuTest, public ::testing::WithParamInterface<TeamsCase> {};

TEST_P(SelectTeamsTest, GridMovesAsTheRulesSay) {
  const TeamsCase& c = GetParam();
  TeamCount = c.teams;
  TeamGridRows = 27;
  TeamChoiceState.values[0] = c.team1;
  TeamChoiceState.values[1] = c.team2;
  std::vector<uint8_t> keys = c.keys;
  keys.push_back(vk::Escape);
  Script(keys);
  bool played = true;
  RunScreen([&] { played = SelectTeams(); });
  EXPECT_FALSE(played);
  EXPECT_EQ(TeamChoiceState.values[0], c.expected1) << c.what;
  EXPECT_EQ(TeamChoiceState.values[1], c.expected2) << c.what;
  EXPECT_EQ(TeamGridScroll, c.scroll) << c.what;
}

using K = std::vector<uint8_t>;
INSTANTIATE_TEST_SUITE_P(
    Teamsets, SelectTeamsTest,
    ::testing::Values(
        TeamsCase{"20: Right does nothing", 20, 5, 6, K{vk::Right}, 5, 6, 0},
        TeamsCase{"20: Down from the last wraps", 20, 19, 0, K{vk::Down}, 0, 0, 0},
        TeamsCase{"30: Right clamps to the last", 30, 5, 6, K{vk::Right}, 29, 6, 0},
        TeamsCase{"30: Down to the last column's top", 30, 29, 6, K{vk::Down}, 27, 6, 0},
        TeamsCase{"1: Return does nothing", 1, 0, 0, K{vk::Return, vk::Down, vk::Return}, 0, 0, 0},
        TeamsCase{"2: team 2 moves off team 1", 2, 1, 1, K{vk::Return}, 1, 0, 0},
        TeamsCase{"2: Up finds no other team", 2, 0, 1, K{vk::Return, vk::Up, vk::Down}, 0, 1, 0},
        TeamsCase{"64: Up skips team 1", 64, 0, 1, K{vk::Return, vk::Up}, 0, 26, 0},
        TeamsCase{"64: Right in the last column", 64, 60, 61, K{vk::Right, vk::Left}, 33, 61, 0},
        TeamsCase{"64: Left onto team 1 is undone", 64, 3, 30, K{vk::Return, vk::Left}, 3, 30, 0},
        TeamsCase{"200: scrolls a column", 200, 0, 1, K(5, vk::Right), 135, 1, 27},
        TeamsCase{"remembered outside", 20, 50, -3, K{}, 0, 1, 0},
        TeamsCase{"last team twice", 20, 19, 19, K{vk::Return}, 19, 0, 0}));

// The match is played for real: the team sheet of the Keys 1 side is left
// on "OK", that side stands idle and the halves last a minute.
TEST_F(MenuTest, SecondReturnSavesThenPlaysTheMatch) {
  TeamCount = 20;
  TeamGridRows = 27;
  TeamChoiceState.values[0] = 3;
  TeamChoiceState.values[1] = 4;
  ControlsState.values[0] = control::Keys1;
  ControlsState.values[1] = control::Computer;
  GameOptions[option::HalfLength] = 1;
  Script({vk::Return, vk::Down, vk::Return}, 60 * 600);
  testing_support::IdlePlayer::Watch();
  bool result = true;
  RunScreen([&] { result = SelectTeams(); });
  testing_support::IdlePlayer::Stop();
  EXPECT_FALSE(result);
  EXPECT_TRUE(Noted("match end"));
  EXPECT_EQ(HalfCounter, 2) << "both halves played to their whistles";
  const std::vector<uint8_t> file = OptionsFile();
  EXPECT_EQ(FileValue(file, 2, 0), 3);
  EXPECT_EQ(FileValue(file, 2, 1), 5);
  EXPECT_EQ(TeamChoiceSide(TeamChoiceState), 1);
}

TEST_F(MenuTest, TeamStatsCopiesTheChosenTeamIntoTheHomeRecord) {
  TeamCount = 20;
  TeamGridRows = 27;
  TeamChoiceState.values[0] = 0;
  MatchTeams[0] = TTeamRecord{};
  // Down to team 1, Return (the team sheet placeholder opens: Return leaves
  // it), then Esc leaves the grid.
  Script({vk::Down, vk::Return, 0, vk::Return, 0, vk::Escape});
  RunScreen(TeamStatsMenu);
  EXPECT_EQ(std::string(FieldText(MatchTeams[0].Name)), std::string(FieldText(Teams[1].Name)));
  EXPECT_EQ(SubstitutionsLeft[0], 2);
  EXPECT_EQ(TeamStatsMode, 0);
}

// ---- Training

struct TrainingCase {
  int16_t team1;
  std::vector<uint8_t> keys;  // Esc follows
  int16_t expected;
};

class TrainingRowTest : public MenuTest, public ::testing::WithParamInterface<TrainingCase> {};

TEST_P(TrainingRowTest, ControlRowNeverShowsComputer) {
  ControlsState.values[0] = GetParam().team1;
  std::vector<uint8_t> keys = GetParam().keys;
  keys.push_back(vk::Escape);
  Script(keys);
  RunScreen(TrainingMenu);
  EXPECT_EQ(TrainingState.values[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cycles, TrainingRowTest,
                         ::testing::Values(TrainingCase{control::Computer, K{}, control::Keys1},
                                           TrainingCase{control::Keys1, K{vk::Left}, control::Joy2},
                                           TrainingCase{control::Joy2, K{vk::Right}, control::Keys1},
                                           TrainingCase{control::Keys2, K(4, vk::Right),
                                                        control::Keys2},
                                           TrainingCase{control::Joy1, K{vk::Down, vk::Right},
                                                        control::Joy1}));

TEST_F(MenuTest, ExerciseSavesFirstAndTheHiddenKeyCompletesAll) {
  ControlsState.values[0] = control::Keys2;
  for (int i = 1; i <= 10; ++i) TrainingState.values[i] = 0;
  // Down to the first exercise and Return: it is played, the idle player
  // runs out of time, and the screen comes back; then F12 held, then Esc.
  ScriptAfter("screen TRAINING", {vk::Down, vk::Return});
  ScriptAfter("exercise end", {static_cast<uint8_t>(vk::F1 + 11), vk::Escape});
  headless::Post({platform::MessageKind::Close}, headless::Now() + 3579545LL * 120);
  RunScreen(TrainingMenu);
  EXPECT_TRUE(Noted("exercise end"));
  const std::vector<uint8_t> file = OptionsFile();
  EXPECT_EQ(FileValue(file, 7, 0), control::Keys2) << "saved before the exercise";
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(TrainingState.values[i], 6000);
    EXPECT_EQ(FileValue(file, 7, i), 6000) << "saved as the times changed";
  }
}

// ---- Menu sounds

TEST_F(MenuTest, MenuSoundsArePannedAndOnlyWithSound) {
  ASSERT_TRUE(SoundEnabled);
  const auto pans = [](int32_t sound) {
    std::vector<std::string> seen;
    const std::string tag = " " + std::to_string(SoundBuffers[sound].buffer) + " ";
    for (const std::string& entry : headless::AudioJournal())
      if (entry.rfind("pan", 0) == 0 && entry.find(tag) != std::string::npos)
        seen.push_back(entry.substr(entry.rfind(' ') + 1));
    return seen;
  };
  headless::ClearAudioJournal();
  PlayMenuClick();
  ResetMenuPanel();
  PlaySlideOutSound();
  EXPECT_EQ(pans(13), (std::vector<std::string>{"0", "10000", "-8100"}));
  EXPECT_EQ(pans(14), (std::vector<std::string>{"-10000", "8100"}));
  headless::ClearAudioJournal();
  SoundEnabled = 0;
  PlayMenuClick();
  ResetMenuPanel();
  PlaySlideOutSound();
  SoundEnabled = 1;
  EXPECT_TRUE(headless::AudioJournal().empty());
  EXPECT_EQ(PanelOrigin.x, ScreenWidth);
}

TEST_F(MenuTest, CloseMenuSlidesOutInFifteenStepsThenTwoMore) {
  PanelOrigin.x = 430;
  const int32_t before = FrameCounter;
  KeyDown[vk::Return] = 1;
  CloseMenu(DrawMainMenu);
  EXPECT_EQ(FrameCounter - before, 17);
  EXPECT_EQ(PanelOrigin.x, ScreenWidth);
  EXPECT_EQ(KeyDown[vk::Return], 0);
}

// ---- Full-screen pictures

// Random draws from one seed to another.
int32_t DrawsBetween(uint32_t from, uint32_t to) {
  for (int32_t draws = 0; draws < 100000; ++draws) {
    if (from == to) return draws;
    from = from * 134775813u + 1u;
  }
  return -1;
}

// The rounds a picture waited: its draws less those of the options it
// loads and applies first.
int32_t PictureRounds(const std::string& name) {
  uint32_t seed = RandomSeed;
  LoadOptions();
  ApplyOptionsAndSkill();
  const int32_t before = DrawsBetween(seed, RandomSeed);
  seed = RandomSeed;
  ShowPicture(name);
  const int32_t draws = DrawsBetween(seed, RandomSeed) - before;
  return draws == 0 ? -1 : (draws - 2) / 2;
}

struct PictureCase {
  const char* what;
  bool keyHeldBefore;
  int keyAtRound;      // a new press at about this round; 0 none
  const char* removed;  // a picture file taken away
  int32_t rounds;       // -1: skipped
};

class PictureTest : public MenuTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, WaitsForANewPressOrTimesOut) {
  const PictureCase& c = GetParam();
  if (c.removed != nullptr) std::filesystem::remove(folder_.path() / c.removed);
  if (c.keyHeldBefore) {
    headless::PostKey('K', true);
    PollMessages();
  }
  const int64_t round = TicksPerMs * 14;
  if (c.keyAtRound > 0) headless::PostKey('N', true, headless::Now() + c.keyAtRound * round);
  const int32_t rounds = PictureRounds("title");
  if (c.rounds <= 0 || c.rounds == 3600) {
    EXPECT_EQ(rounds, c.rounds) << c.what;
  } else {
    // A round lasts at least its 14 ms sleep.
    EXPECT_LE(rounds, c.rounds) << c.what;
    EXPECT_GE(rounds, c.rounds / 3) << c.what;
    const auto [x, y] = headless::CursorPosition();
    EXPECT_GE(x, 1024);
    EXPECT_GE(y, 768);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureTest,
    ::testing::Values(PictureCase{"a press", false, 100, nullptr, 100},
                      PictureCase{"no press", false, 0, nullptr, 3600},
                      PictureCase{"a key held from before", true, 0, nullptr, 3600},
                      PictureCase{"no picture at all", false, 50, "gfx/title640.bmp", -1}));

class WidePictureTest : public MenuTest {
 protected:
  std::vector<std::string> Arguments() const override { return {"800", "600"}; }
};

TEST_F(WidePictureTest, PictureOfTheWidthMissingShowsTheSixFortyOne) {
  ASSERT_EQ(ScreenWidth, 800);
  std::filesystem::remove(folder_.path() / "gfx" / "title800.bmp");
  // A press while the picture fades in is forgotten: this one comes after.
  headless::PostKey('N', true, headless::Now() + TicksPerMs * 14 * 200);
  const int32_t rounds = PictureRounds("title");
  EXPECT_GT(rounds, 0) << "shown and waited on";
  EXPECT_LE(rounds, 200);
}

TEST_F(MenuTest, CloseRequestGetsThroughThePicture) {
  headless::Post({platform::MessageKind::Close}, headless::Now() + TicksPerMs * 300);
  EXPECT_THROW(ShowPicture("title"), CloseRequested);
}

TEST_F(MenuTest, ShippedOptionsFileLoadsUnchanged) {
  const std::vector<uint8_t> shipped = OptionsFile();
  ASSERT_EQ(shipped.size(), 472u);
  LoadOptions();
  ASSERT_TRUE(SaveOptions());
  EXPECT_EQ(OptionsFile(), shipped) << "every shipped value lies in its range";
  for (int role = 0; role < 6; ++role)
    for (int other = 0; other < 6; ++other)
      EXPECT_NE(KeySet1State.values[role], KeySet2State.values[other]);
}

}  // namespace
