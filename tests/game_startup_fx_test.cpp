// The 3D board build of the game from start to end on the headless machine:
// the loading picture, title and main menu drawn on the board, the start-up
// failures' message, and a switch away and back.
#include <algorithm>
#include <filesystem>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "tests/support/fx_board.h"

namespace {

namespace headless = platform::headless;

class GameStartupTest : public fx_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // A run before this one in the same process left its scene objects
    // pointing into the arena it gave back.
    for (TObjectRecord& o : ObjectLibrary) o = TObjectRecord{};
    for (TObjectRecord& o : SceneObjects) o = TObjectRecord{};
    for (TStaticObject& o : StaticObjects) o = TStaticObject{};
    SceneObjectCount = StaticObjectCount = StaticPointCount = InbetweenCount = 0;
    CursorRings[0] = CursorRings[1] = nullptr;
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    platform::SetArguments({});
  }

  static constexpr int64_t Second = 3579545;

  // Presses and lets go of each key at its second from now.
  static void Press(std::initializer_list<std::pair<uint8_t, int64_t>> presses) {
    const int64_t now = headless::Now();
    for (const auto& [key, at] : presses) {
      headless::PostKey(key, true, now + at * Second);
      headless::PostKey(key, false, now + at * Second + Second / 10);
    }
  }

  static std::vector<std::string> JournalOf(const char* start) {
    std::vector<std::string> picked;
    for (const std::string& entry : headless::Journal())
      if (entry.rfind(start, 0) == 0) picked.push_back(entry);
    return picked;
  }

  static void WriteFrame(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(QV_SCREENS_DIR) / "fx";
    std::filesystem::create_directories(folder);
    headless::WriteFrontPng((folder / (name + ".png")).string());
  }
};

TEST_F(GameStartupTest, TitleThenMainMenuAreShownOnTheBoardAndQuitEndsTheRun) {
  // The main menu's frame, a few frames after it came on screen.
  static int menuFrames = 0;
  menuFrames = 0;
  headless::WatchPresents([] {
    if (JournalOf("screen MAIN MENU").empty() || !headless::TrueColourShown()) return;
    if (++menuFrames == 20) WriteFrame("main_menu");
  });
  Press({{platform::vk::Escape, 1}, {platform::vk::Up, 2}, {platform::vk::Return, 3}});
  RunProgram();
  headless::WatchPresents(nullptr);
  EXPECT_EQ(JournalOf("screen"), (std::vector<std::string>{"screen picture title", "screen MAIN MENU"}));
  EXPECT_TRUE(JournalOf("box").empty());
  EXPECT_TRUE(headless::TrueColourShown());
  EXPECT_EQ(headless::TrueColourWidth(), 640);
  EXPECT_FALSE(GraphicsActive);
  EXPECT_FALSE(glide::device::Open());
}

TEST_F(GameStartupTest, EachBoardFailureEndsTheStartUpWithTheBoardsMessage) {
  const std::function<void()> faults[] = {
      [] { glide::device::SetUnavailable(true); },
      [] { glide::device::FailQueryHardware(true); },
      [] { glide::device::FailWindowOpen(true); },
  };
  size_t runs = 0;
  for (const auto& fault : faults) {
    glide::device::Reset();
    fault();
    BindGlide();
    RunProgram();
    ++runs;
    const auto boxes = JournalOf("box");
    ASSERT_EQ(boxes.size(), runs);
    EXPECT_EQ(boxes.back(), "box Quorvel: Could not initialize Voodoo card - restart your computer and try again.");
    EXPECT_FALSE(GraphicsActive);
    EXPECT_TRUE(JournalOf("screen").empty());
  }
}

TEST_F(GameStartupTest, SwitchingAwayHandsTheMonitorBackAndTakesItAgain) {
  Record();
  const int64_t now = headless::Now();
  headless::Post({platform::MessageKind::ActivateApp, 0}, now + 2 * Second);
  headless::Post({platform::MessageKind::ActivateApp, 1}, now + 3 * Second);
  Press({{platform::vk::Escape, 1}, {platform::vk::Up, 5}, {platform::vk::Return, 6}});
  RunProgram();
  const auto controls = CallsStarting("grSstControl");
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0], "grSstControl GR_CONTROL_DEACTIVATE");
  EXPECT_EQ(controls[1], "grSstControl GR_CONTROL_ACTIVATE");
  // After the monitor is back the score bar is laid out again and the pages
  // sent: downloads follow the activation.
  const auto calls = Calls();
  const auto activated = std::find(calls.begin(), calls.end(), "grSstControl GR_CONTROL_ACTIVATE");
  EXPECT_NE(std::find_if(activated, calls.end(),
                         [](const std::string& c) { return c.rfind("grTexDownloadMipMap", 0) == 0; }),
            calls.end());
  EXPECT_EQ(JournalOf("screen MAIN MENU").size(), 1u);
}

}  // namespace
