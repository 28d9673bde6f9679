// PAUSED driven by scripted keys: its option rows stepped and applied at
// once, every way out against the options file (written on leaving, never
// while the menu shows), the quit box, CONTROLS and back, and the side panel
// slid away first. A watcher looks at every frame put on screen.
#include <string>
#include <vector>

#include "tests/support/menu_keys.h"

namespace {

namespace headless = platform::headless;
namespace vk = platform::vk;

// What each frame on screen showed: the panel's x, and whether the options
// file was there yet.
struct Shown {
  int32_t panelX;
  bool fileThere;
};
std::vector<Shown> Frames;
std::filesystem::path WatchedFile;
void Watch() { Frames.push_back({PanelOrigin.x, std::filesystem::exists(WatchedFile)}); }

class PauseTest : public testing_support::MenuKeysTest {
 protected:
  void SetUp() override {
    MenuKeysTest::SetUp();
    RemoveOptionsFile();
    QuitMatch = 0;
    PanelPinned = 0;
    Frames.clear();
    WatchedFile = OptionsPath();
    headless::WatchPresents(Watch);
  }
  void TearDown() override {
    headless::WatchPresents(nullptr);
    QuitMatch = 0;
    PanelPinned = 0;
    MenuKeysTest::TearDown();
  }
  void Run(const std::vector<uint8_t>& keys) {
    Script(keys);
    RunScreen(PauseMenu);
  }
  // Nothing was written while a frame of the menu showed; it is written now.
  void ExpectWrittenOnLeaving() const {
    ASSERT_FALSE(Frames.empty());
    for (const Shown& f : Frames) ASSERT_FALSE(f.fileThere) << "written before leaving";
    EXPECT_TRUE(OptionsWritten());
  }
  static std::vector<uint8_t> Downs(size_t n) { return std::vector<uint8_t>(n, vk::Down); }
  static std::vector<uint8_t> Then(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

// ---- The option rows

struct PauseOptionCase {
  const char* what;
  int32_t option;
  int16_t from;
  std::vector<uint8_t> keys;  // after moving to the option's row
  int16_t to;
};

class PauseOptionTest : public PauseTest, public ::testing::WithParamInterface<PauseOptionCase> {};

TEST_P(PauseOptionTest, StepsTheOptionAndSavesOnLeaving) {
  const PauseOptionCase& c = GetParam();
  GameOptions[c.option] = c.from;
  ApplyOptions();
  const size_t row = static_cast<size_t>(c.option - PauseOptionOffset);
  Run(Then(Then(Downs(row), c.keys), {vk::Escape}));
  EXPECT_EQ(GameOptions[c.option], c.to);
  ExpectWrittenOnLeaving();
  EXPECT_EQ(FileValue(OptionsFile(), OptionsBlock, static_cast<size_t>(c.option)), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PauseOptionTest,
    ::testing::Values(PauseOptionCase{"pitch mode 4 Right", option::PitchMode, 4, {vk::Right}, 1},
                      PauseOptionCase{"pitch mode 4 Left", option::PitchMode, 4, {vk::Left}, 3},
                      PauseOptionCase{"volume 100 Right", option::EffectsVolume, 100, {vk::Right}, 100},
                      PauseOptionCase{"volume 1 Right", option::CrowdVolume, 1, {vk::Right}, 2},
                      PauseOptionCase{"volume 1 Left", option::MusicVolume, 1, {vk::Left}, 1},
                      PauseOptionCase{"volume 2 Left", option::EffectsVolume, 2, {vk::Left}, 0},
                      PauseOptionCase{"frame rate wraps", option::TargetFps, 2, {vk::Right, vk::Right, vk::Left}, 1},
                      PauseOptionCase{"auto replay, the first option row", option::AutoReplay, 1, {vk::Left}, 2}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PauseTest, EachChangeActsAtOnce) {
  GameOptions[option::Scanner] = 1;
  GameOptions[option::TextStyle] = 1;
  GameOptions[option::EffectsVolume] = 10;
  GameOptions[option::PitchMode] = 1;
  GameOptions[option::TargetFps] = 2;
  ApplyOptions();
  ViewZoom = 77;
  MatchZoom = 148;
  // Scanner Off; Text Style Normal (the large font); Pitch Mode Textured
  // (Left from Flat); Target FPS 30; SFX up; Return there leaves.
  struct Seen {
    uint8_t scannerOff, largeFont, halfRate, pitchMode;
    int32_t effects, zoom;
  };
  static std::vector<Seen> seen;
  seen.clear();
  headless::WatchPresents([] {
    seen.push_back({ScannerOff, LargeFont, HalfRateDrawing, PitchMode, EffectsVolume, ViewZoom});
  });
  Run({vk::Down, vk::Down, vk::Down, vk::Down, vk::Right, vk::Down, vk::Right, vk::Down, vk::Down,
       vk::Left, vk::Down, vk::Right, vk::Down, vk::Down, vk::Right, vk::Return});
  ASSERT_FALSE(seen.empty());
  // The last frames of the menu (its slide-out) show everything applied.
  const Seen& last = seen.back();
  EXPECT_EQ(last.scannerOff, 1);
  EXPECT_EQ(last.largeFont, 1);
  EXPECT_EQ(last.halfRate, 1);
  EXPECT_EQ(last.pitchMode, 3);
  EXPECT_EQ(last.effects, 12);
  EXPECT_EQ(last.zoom, MatchZoom) << "a new pitch mode makes the pitch again";
  EXPECT_EQ(GameOptions[option::TextStyle], 2);
  EXPECT_TRUE(OptionsWritten()) << "Return on an option row leaves";
}

TEST_F(PauseTest, AnotherOptionLeavesThePitchAlone) {
  ViewZoom = 77;
  Run({vk::Down, vk::Down, vk::Down, vk::Right, vk::Escape});
  EXPECT_EQ(ViewZoom, 77);
}

// ---- The ways out

TEST_F(PauseTest, ContinueAndEscSaveAndLeaveTheMatchOn) {
  Run({vk::Return});
  EXPECT_EQ(QuitMatch, 0);
  ExpectWrittenOnLeaving();
  EXPECT_EQ(Frames.back().panelX, ScreenWidth) << "the panel slid out";
}

TEST_F(PauseTest, ARefusedQuitStaysInTheMenu) {
  // The box refused with Esc; then Up twice to "Continue".
  Run({vk::Down, vk::Down, vk::Return, 0, vk::Escape, 0, vk::Up, vk::Up, vk::Return});
  EXPECT_EQ(QuitMatch, 0);
  EXPECT_EQ(PauseState.cursor, 0);
  ExpectWrittenOnLeaving();
}

TEST_F(PauseTest, AConfirmedQuitEndsTheMatchWithoutASlideOut) {
  Run({vk::Down, vk::Down, vk::Return, 0, vk::Right, vk::Return});
  EXPECT_EQ(QuitMatch, 1);
  ExpectWrittenOnLeaving();
  EXPECT_EQ(Frames.back().panelX, std::max(ScreenWidth - 210, 430))
      << "the last frame is the box over the panel at rest";
  EXPECT_EQ(FieldText(ConfirmText), "Quit ?");
}

TEST_F(PauseTest, ControlsOpensWithoutTheAttractAndComesBackToItsRow) {
  AttractActive = 0;
  KeySet1State.values[4] = 'K';
  KeySets[0][4] = 0;
  Run({vk::Down, vk::Return, 0, vk::Escape, 0, vk::Escape});
  EXPECT_EQ(ScreensNoted(), (std::vector<std::string>{"PAUSED", "CONTROLS", "PAUSED"}));
  EXPECT_EQ(PauseState.cursor, 1);
  EXPECT_EQ(KeySets[0][4], 'K') << "the control settings are applied again";
  EXPECT_EQ(AttractActive, 0);
  ExpectWrittenOnLeaving();
}

// At half time the side panel is held on screen: it slides out before the
// menu slides in.
TEST_F(PauseTest, APinnedPanelSlidesOutFirst) {
  PanelPinned = 1;
  PanelOrigin.x = 430;
  Run({0, vk::Escape});  // keys pressed while the panel slides away are forgotten
  ASSERT_GE(Frames.size(), 4u);
  size_t out = 0;
  while (out < Frames.size() && Frames[out].panelX < ScreenWidth) ++out;
  ASSERT_LT(out, Frames.size());
  EXPECT_GT(out, 1u) << "frames of the panel on its way out";
  for (size_t i = 1; i < out; ++i) EXPECT_GE(Frames[i].panelX, Frames[i - 1].panelX);
  // Then the menu comes in from the right edge.
  bool cameIn = false;
  for (size_t i = out; i < Frames.size(); ++i) cameIn = cameIn || Frames[i].panelX < ScreenWidth;
  EXPECT_TRUE(cameIn);
}

}  // namespace
