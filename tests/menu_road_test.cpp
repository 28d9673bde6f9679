// The front end's road through the real program on the headless machine, by
// keys that wait for the screen they are meant for: the title; "Single Game"
// with Keys 1 against the computer and the first two teams; the team sheet,
// left on "OK"; the match, with the Keys 1 side idle, to full time (the
// halves last a minute); "Training" and its first exercise, which the idle
// player fails when its time is up; back to the main menu and "Quit". Two
// shorter roads go through the other screens: Options, CONTROLS, the replay
// list and Team Stats; and a single game on newly defined keys with the team
// sheet before kick-off and on F11, play held with F1 and PAUSED. The roads
// check the screens' order, the notes of the match and the exercise, and the
// files written on the way.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/idle_player.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;
namespace vk = platform::vk;

constexpr uint8_t F11 = vk::F1 + 10;

class MenuRoadTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    testing_support::ClearObjectTables();
    CursorRings[0] = CursorRings[1] = nullptr;
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    platform::SetArguments({});
    keys1_ = KeySet1State;
    joystick_ = JoystickState;
    dribbling_ = DribblingState;
    std::copy(std::begin(GameOptions), std::end(GameOptions), options_);
  }
  // The road changes the player's settings; the next test starts from the
  // program's own.
  void TearDown() override {
    KeySet1State = keys1_;
    JoystickState = joystick_;
    DribblingState = dribbling_;
    std::copy(std::begin(options_), std::end(options_), GameOptions);
    GameDataTest::TearDown();
  }

  // A step waits for the screen it is meant for; its keys follow a second
  // apart, a 0 waiting five seconds more.
  struct Step {
    const char* note;
    std::vector<uint8_t> keys;
  };

  // One run of the road; the notes it left, and the options file.
  std::vector<std::string> RunRoad() {
    return RunSteps({{"screen picture title", {vk::Escape}},
                     {"screen MAIN MENU", {vk::Return}},
                     {"screen SELECT CONTROLS", {vk::Return}},
                     {"screen SELECT TEAMS", {vk::Return, vk::Return}},
                     {"screen MAIN MENU", {vk::Down, vk::Return}},
                     {"screen TRAINING", {vk::Down, vk::Return}},
                     {"screen TRAINING", {vk::Escape}},
                     {"screen MAIN MENU", {vk::Up, vk::Up, vk::Return}}});
  }

  // The idle player answers the sheets after the first sheetsLeftAlone; look,
  // if any, is called after every frame shown.
  std::vector<std::string> RunSteps(const std::vector<Step>& steps, int32_t sheetsLeftAlone = 0,
                                    void (*look)() = nullptr) {
    const size_t journalBefore = headless::Journal().size();
    testing_support::ClearObjectTables();
    CursorRings[0] = CursorRings[1] = nullptr;
    for (const Step& step : steps) {
      int64_t delay = second;
      const char* note = step.note;
      for (uint8_t key : step.keys) {
        if (key == 0) {
          delay += 5 * second;
          continue;
        }
        headless::PostKeyAfterNote(note, key, true, delay);
        headless::PostKeyAfterNote("", key, false, delay + second / 10);
        note = "";
        delay += second;
      }
    }
    headless::Post({platform::MessageKind::Close}, headless::Now() + 900 * second);
    testing_support::IdlePlayer::Watch(sheetsLeftAlone, look);
    RunProgram();
    testing_support::IdlePlayer::Stop();
    std::vector<std::string> notes;
    const std::vector<std::string>& journal = headless::Journal();
    for (size_t i = journalBefore; i < journal.size(); ++i)
      if (const std::string& entry = journal[i]; entry.rfind("screen TEAM SHEET", 0) == 0)
        notes.push_back("screen TEAM SHEET");
      else if (entry.rfind("screen", 0) == 0 || entry.rfind("match", 0) == 0 ||
               entry.rfind("exercise", 0) == 0)
        notes.push_back(entry);
    return notes;
  }

  static constexpr int64_t second = 3579545;

  std::vector<uint8_t> OptionsFile() const {
    std::ifstream file(folder_.path() / "sys" / "soccer.opt", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  static int16_t Value(const std::vector<uint8_t>& bytes, size_t block, size_t value) {
    const size_t at = block * 52 + 8 + 2 * value;
    return static_cast<int16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
  }

 private:
  TMenuState keys1_{}, joystick_{}, dribbling_{};
  int16_t options_[OptionCount]{};
};

const std::vector<std::string> RoadNotes = {
    "screen picture title", "screen MAIN MENU",  "screen SELECT CONTROLS", "screen SELECT TEAMS",
    "match start",          "screen TEAM SHEET", "match end",              "screen MAIN MENU",
    "screen TRAINING",      "exercise start 1",  "exercise end",           "screen TRAINING",
    "screen MAIN MENU"};

TEST_F(MenuRoadTest, SingleGameThenTrainingThenQuit) {
  EXPECT_EQ(RunRoad(), RoadNotes);
  const std::vector<uint8_t> file = OptionsFile();
  ASSERT_EQ(file.size(), 472u);
  EXPECT_EQ(Value(file, 1, 0), 0) << "Keys 1";
  EXPECT_EQ(Value(file, 1, 1), 4) << "against the computer";
  EXPECT_EQ(Value(file, 2, 0), 0);
  EXPECT_EQ(Value(file, 2, 1), 1);
  EXPECT_EQ(Value(file, 7, 0), 0) << "training on Keys 1";
  EXPECT_EQ(headless::CursorCount(), 0);
  EXPECT_FALSE(platform::GameWindowExists());
}

TEST_F(MenuRoadTest, TwoRunsAgreeAndNoOptionsFilePlaysOnTheBuiltInKeys) {
  const std::vector<std::string> first = RunRoad();
  const std::vector<uint8_t> firstFile = OptionsFile();
  std::filesystem::remove(folder_.path() / "sys" / "soccer.opt");
  const std::vector<std::string> second = RunRoad();
  EXPECT_EQ(first, second);
  const std::vector<uint8_t> secondFile = OptionsFile();
  ASSERT_EQ(secondFile.size(), 472u);
  for (size_t value = 0; value < 6; ++value) {
    EXPECT_EQ(Value(secondFile, 4, value), Value(firstFile, 4, value)) << "key set 1";
    EXPECT_EQ(Value(secondFile, 5, value), Value(firstFile, 5, value)) << "key set 2";
  }
}

// The frames shown while a chosen replay played, and its length.
int32_t ReplayFramesShown = 0, ReplayLength = 0;
void LookAtTheReplay() {
  if (!ReplayOn) return;
  ++ReplayFramesShown;
  ReplayLength = ReplayCount;
}
constexpr int32_t NoSheetAnswered = 1000;

// Options, CONTROLS and its three screens, the demo replays and Team Stats,
// each entered from the main menu and left back to it; then "Quit".
TEST_F(MenuRoadTest, OptionsControlsReplaysAndTeamStats) {
  ReplayFramesShown = ReplayLength = 0;
  testing_support::CopyDemoReplays(folder_.path());
  const std::filesystem::path replays = folder_.path() / "Replays";
  std::vector<std::string> demos;
  for (const auto& entry : std::filesystem::directory_iterator(replays))
    demos.push_back(entry.path().filename().string());
  std::sort(demos.begin(), demos.end());
  ASSERT_GE(demos.size(), 2u);
  const std::vector<uint8_t> shipped = OptionsFile();
  ASSERT_EQ(shipped.size(), 472u);
  const std::vector<std::string> notes = RunSteps(
      {{"screen picture title", {vk::Escape}},
       // Options: SFX Vol is two rows up from the first, stepped twice.
       {"screen MAIN MENU", {vk::Down, vk::Down, vk::Down, vk::Down, vk::Down, vk::Return}},
       {"screen OPTIONS", {vk::Up, vk::Up, vk::Right, vk::Right, vk::Return}},
       {"screen MAIN MENU", {vk::Up, vk::Return}},
       // Redefine Keys 1, Joystick Setup left on Exit, Dribbling, Esc.
       {"screen CONTROLS", {vk::Return}},
       {"screen REDEFINE KEYS1", {'I', 'K', 'J', 'L', 'O', 'P'}},
       {"screen CONTROLS", {vk::Down, vk::Down, vk::Return}},
       {"screen SETUP JOYSTICK BUTTONS", {vk::Down, vk::Right, vk::Up, vk::Up, vk::Return}},
       {"screen CONTROLS", {vk::Down, vk::Return}},
       {"screen DRIBBLING SETUP", {vk::Return}},
       {"screen CONTROLS", {vk::Escape}},
       // The first replay plays to its end; the list comes back and the
       // same replay is deleted through the box.
       {"screen MAIN MENU", {vk::Down, vk::Down, vk::Down, vk::Return}},
       {"screen SELECT REPLAY", {vk::Return, 0, 0, 0, 0, 0, 0, vk::Delete, vk::Right, vk::Return, vk::Escape}},
       // Team Stats: a team's sheet, its play style stepped, left with Esc.
       {"screen MAIN MENU", {vk::Up, vk::Up, vk::Up, vk::Up, vk::Return}},
       {"screen SELECT TEAMS", {vk::Return}},
       {"screen TEAM STATS", {vk::Up, vk::Return, vk::Escape}},
       {"screen SELECT TEAMS", {vk::Escape}},
       {"screen MAIN MENU", {vk::Down, vk::Down, vk::Down, vk::Down, vk::Down, vk::Down,
                             vk::Down, vk::Return}}},
      NoSheetAnswered, &LookAtTheReplay);
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "screen picture title", "screen MAIN MENU", "screen OPTIONS",
                       "screen MAIN MENU", "screen CONTROLS", "screen REDEFINE KEYS1",
                       "screen CONTROLS", "screen SETUP JOYSTICK BUTTONS", "screen CONTROLS",
                       "screen DRIBBLING SETUP", "screen CONTROLS", "screen MAIN MENU",
                       "screen SELECT REPLAY", "screen MAIN MENU", "screen SELECT TEAMS",
                       "screen TEAM STATS", "screen SELECT TEAMS", "screen MAIN MENU"}));
  EXPECT_FALSE(platform::GameWindowExists()) << "the run ended on \"Quit\"";

  const std::vector<uint8_t> file = OptionsFile();
  ASSERT_EQ(file.size(), 472u);
  EXPECT_EQ(Value(file, 3, option::EffectsVolume), Value(shipped, 3, option::EffectsVolume) + 4)
      << "stepped up twice over the evens";
  const int16_t keys[6] = {'I', 'K', 'J', 'L', 'O', 'P'};
  for (size_t role = 0; role < 6; ++role) EXPECT_EQ(Value(file, 4, role), keys[role]) << role;
  EXPECT_EQ(Value(file, 6, 1), 2) << "Joy 1 rotate stepped once";

  EXPECT_GT(ReplayLength, 0);
  EXPECT_GE(ReplayFramesShown, ReplayLength) << "the replay was seen to its end";
  EXPECT_FALSE(std::filesystem::exists(replays / demos[0])) << "the replay played was deleted";
  for (size_t i = 1; i < demos.size(); ++i) EXPECT_TRUE(std::filesystem::exists(replays / demos[i]));

  // The sheet's changes went to a copy: the teams in memory are the ones the
  // teamset file holds.
  std::vector<TTeamRecord> shown(Teams, Teams + TeamCount);
  ASSERT_TRUE(LoadGameData());
  ASSERT_EQ(static_cast<size_t>(TeamCount), shown.size());
  EXPECT_EQ(std::memcmp(shown.data(), Teams, sizeof(TTeamRecord) * shown.size()), 0);
}

// Where the side panel stood on the last frame shown while play was held
// with F1.
int32_t PanelXWhileHeld = -1;
void LookAtThePanel() {
  if (Paused) PanelXWhileHeld = PanelOrigin.x;
}

// A single game on newly defined keys: the sheet before kick-off sets "Very
// Attacking"; F1 holds play with the side panel out; PAUSED turns the crowd
// up; F11 asks for the sheet, which the next restart brings, and player 12
// comes on for player 11 there.
TEST_F(MenuRoadTest, ASingleGameOnNewKeysWithTheSheetAndPaused) {
  PanelXWhileHeld = -1;
  std::vector<uint8_t> sheetKeys(10, vk::Up);  // from "OK" to player 12
  sheetKeys.push_back(vk::Return);
  sheetKeys.push_back(vk::Up);  // player 11: the two change places
  sheetKeys.push_back(vk::Return);
  sheetKeys.insert(sheetKeys.end(), 11, vk::Up);  // back round to "OK"
  sheetKeys.push_back(vk::Return);
  const std::vector<uint8_t> shipped = OptionsFile();
  ASSERT_EQ(shipped.size(), 472u);
  const std::vector<std::string> notes = RunSteps(
      {{"screen picture title", {vk::Escape}},
       {"screen MAIN MENU", {vk::Down, vk::Down, vk::Down, vk::Down, vk::Return}},
       {"screen CONTROLS", {vk::Return}},
       {"screen REDEFINE KEYS1", {'I', 'K', 'J', 'L', 'O', 'P'}},
       {"screen CONTROLS", {vk::Escape}},
       {"screen MAIN MENU", {vk::Up, vk::Up, vk::Up, vk::Up, vk::Return}},
       {"screen SELECT CONTROLS", {vk::Return}},
       {"screen SELECT TEAMS", {vk::Return, vk::Return}},
       {"screen TEAM SHEET",
        {vk::Up, vk::Return, vk::Down, vk::Return, 'L', 'O', 'I', 'P', vk::F1, 0, vk::F1,
         vk::Escape}},
       {"screen PAUSED", {vk::Up, vk::Right, vk::Escape, F11}},
       {"screen TEAM SHEET", sheetKeys},
       {"screen MAIN MENU", {vk::Up, vk::Return}}},
      2, &LookAtThePanel);
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "screen picture title", "screen MAIN MENU", "screen CONTROLS",
                       "screen REDEFINE KEYS1", "screen CONTROLS", "screen MAIN MENU",
                       "screen SELECT CONTROLS", "screen SELECT TEAMS", "match start",
                       "screen TEAM SHEET", "screen PAUSED", "screen TEAM SHEET", "match end",
                       "screen MAIN MENU"}));
  EXPECT_FALSE(platform::GameWindowExists());
  EXPECT_EQ(PanelXWhileHeld, 430) << "the side panel at rest while play was held";

  // The match reads the set in its own order of roles.
  EXPECT_EQ(KeySets[0][keyrole::Up], 'I');
  EXPECT_EQ(KeySets[0][keyrole::Down], 'K');
  EXPECT_EQ(KeySets[0][keyrole::Left], 'J');
  EXPECT_EQ(KeySets[0][keyrole::Right], 'L');
  EXPECT_EQ(KeySets[0][keyrole::Kick], 'O');
  EXPECT_EQ(KeySets[0][keyrole::Pass], 'P');
  const int16_t keys[6] = {'I', 'K', 'J', 'L', 'O', 'P'};
  const std::vector<uint8_t> file = OptionsFile();
  ASSERT_EQ(file.size(), 472u);
  for (size_t role = 0; role < 6; ++role) EXPECT_EQ(Value(file, 4, role), keys[role]) << role;
  EXPECT_EQ(Value(file, 3, option::CrowdVolume), Value(shipped, 3, option::CrowdVolume) + 2)
      << "turned up in PAUSED";

  EXPECT_EQ(MatchTeams[0].PlayStyle, 4) << "Very Attacking";
  EXPECT_EQ(SubstitutionsLeft[0], 2);
  const TTeamRecord played = MatchTeams[0];
  ASSERT_TRUE(LoadGameData());
  EXPECT_EQ(FieldText(played.Players[10].Name), FieldText(Teams[0].Players[11].Name));
  EXPECT_EQ(FieldText(played.Players[11].Name), FieldText(Teams[0].Players[10].Name));
}

}  // namespace
