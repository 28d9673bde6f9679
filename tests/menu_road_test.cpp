// The front end's road through the real program on the headless machine, by
// keys that wait for the screen they are meant for: the title; "Single Game"
// with Keys 1 against the computer and the first two teams; the team sheet,
// left on "OK"; the match, with the Keys 1 side idle, to full time (the
// halves last a minute); "Training" and its first exercise, which the idle
// player fails when its time is up; back to the main menu and "Quit". The
// road checks the screens' order, the notes of the match and the exercise,
// and the options file written on the way.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "tests/support/idle_player.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;
namespace vk = platform::vk;

class MenuRoadTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    testing_support::ClearObjectTables();
    CursorRings[0] = CursorRings[1] = nullptr;
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    platform::SetArguments({});
  }

  // One run of the road; the notes it left, and the options file.
  std::vector<std::string> RunRoad() {
    const size_t journalBefore = headless::Journal().size();
    testing_support::ClearObjectTables();
    CursorRings[0] = CursorRings[1] = nullptr;
    // Each step waits for the screen it is meant for; its keys follow a
    // second apart.
    const struct {
      const char* note;
      std::vector<uint8_t> keys;
    } steps[] = {{"screen picture title", {vk::Escape}},
                 {"screen MAIN MENU", {vk::Return}},
                 {"screen SELECT CONTROLS", {vk::Return}},
                 {"screen SELECT TEAMS", {vk::Return, vk::Return}},
                 {"screen MAIN MENU", {vk::Down, vk::Return}},
                 {"screen TRAINING", {vk::Down, vk::Return}},
                 {"screen TRAINING", {vk::Escape}},
                 {"screen MAIN MENU", {vk::Up, vk::Up, vk::Return}}};
    const int64_t second = 3579545;
    for (const auto& step : steps) {
      int64_t delay = second;
      const char* note = step.note;
      for (uint8_t key : step.keys) {
        headless::PostKeyAfterNote(note, key, true, delay);
        headless::PostKeyAfterNote("", key, false, delay + second / 10);
        note = "";
        delay += second;
      }
    }
    headless::Post({platform::MessageKind::Close}, headless::Now() + 900 * second);
    testing_support::IdlePlayer::Watch();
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

  std::vector<uint8_t> OptionsFile() const {
    std::ifstream file(folder_.path() / "sys" / "soccer.opt", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  static int16_t Value(const std::vector<uint8_t>& bytes, size_t block, size_t value) {
    const size_t at = block * 52 + 8 + 2 * value;
    return static_cast<int16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
  }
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

}  // namespace
