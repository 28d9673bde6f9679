// The keys of a match and of a replay, the confirm box and the timed
// message, on the game as it stands after start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menu/menu.h"
#include "tests/support/match_game.h"

namespace {

// A key pressed at a moment on the virtual clock and let go five frames
// later, as a player's finger does (a key left down is held for ever).
void Tap(uint8_t key, int64_t at) {
  platform::headless::PostKey(key, true, at);
  platform::headless::PostKey(key, false, at + 3579545 * 8 / 100);
}

namespace vk = platform::vk;
namespace headless = platform::headless;
constexpr uint8_t F(int n) { return static_cast<uint8_t>(vk::F1 + n - 1); }

class MatchKeysTest : public testing_support::MatchGameTest {
 protected:
  void SetUp() override {
    MatchGameTest::SetUp();
    StartGame(640, 480);
  }
  // One frame's keys: each is hit once before HandleMatchKeys runs.
  static void Press(std::initializer_list<uint8_t> keys) {
    for (uint8_t key : keys) KeyDown[key] = 1;
    HandleMatchKeys();
  }
  static void PressReplay(uint8_t key) {
    KeyDown[key] = 1;
    HandleReplayKeys();
  }
};

TEST_F(MatchKeysTest, ZoomKeysStopAtTheirLimits) {
  struct Case {
    int32_t width;
    int32_t home, closest, widest;
  };
  for (const Case& c : {Case{640, 148, 240, 66}, Case{800, 185, 299, 83}}) {
    ScreenWidth = c.width;
    MatchZoom = 100;
    Press({vk::Home});
    EXPECT_EQ(MatchZoom, c.home) << c.width;
    EXPECT_EQ(ViewZoom, c.home) << c.width << ": the pitch is drawn at the new zoom";
    for (int i = 0; i < 200; ++i) Press({vk::Prior});
    EXPECT_EQ(MatchZoom, c.closest) << c.width;
    ViewZoom = 1;
    Press({vk::Prior});
    EXPECT_EQ(ViewZoom, 1) << c.width << ": a key that changes nothing sets no zoom";
    for (int i = 0; i < 200; ++i) Press({vk::Next});
    EXPECT_EQ(MatchZoom, c.widest) << c.width;
    Press({vk::Home});
    EXPECT_EQ(MatchZoom, c.home) << c.width;
  }
  ScreenWidth = 640;
}

TEST_F(MatchKeysTest, ScannerPauseReplayAndFullTimeKeys) {
  ScannerOff = 0;
  Press({F(2)});
  EXPECT_EQ(ScannerOff, 1);
  EXPECT_EQ(GameOptions[option::Scanner], 2) << "Off";
  Press({F(2)});
  EXPECT_EQ(ScannerOff, 0);
  EXPECT_EQ(GameOptions[option::Scanner], 1) << "On";

  MatchState = state::OpenPlay;
  Press({F(1)});
  EXPECT_EQ(Paused, 1) << "F1 stops the clock";
  Press({vk::Escape});
  EXPECT_EQ(Paused, 0) << "Esc resumes";
  EXPECT_EQ(QuitMatch, 0);
  Press({F(5)});
  EXPECT_EQ(ReplayOn, 1);

  Press({vk::Return});
  EXPECT_EQ(QuitMatch, 0) << "Return ends only a finished match";
  MatchState = state::FullTime;
  Press({vk::Return});
  EXPECT_EQ(QuitMatch, 1);
  QuitMatch = 0;
  Press({vk::Escape});
  EXPECT_EQ(QuitMatch, 1) << "Esc at full time leaves without the pause menu";
}

TEST_F(MatchKeysTest, TeamSheetRequestsFollowTheTeamsAndWaitForARestart) {
  SideControls[0].ControlType = control::Keys1;
  SideControls[1].ControlType = control::Keys2;
  MatchState = state::OpenPlay;
  MatchSubState = 1;
  struct Case {
    const char* what;
    uint8_t half, state;
    TControlType type0;
    std::vector<uint8_t> keys;
    uint8_t request;
  };
  for (const Case& c : {
           Case{"F11 asks for side 0", 0, state::OpenPlay, control::Keys1, {F(11)}, 1},
           Case{"F12 for side 1", 0, state::OpenPlay, control::Keys1, {F(12)}, 2},
           Case{"a second F11 withdraws", 0, state::OpenPlay, control::Keys1, {F(11), F(11)}, 0},
           Case{"after the change of ends F11 names side 1", 1, state::OpenPlay, control::Keys1, {F(11)}, 2},
           Case{"F12 then names side 0", 1, state::OpenPlay, control::Keys1, {F(12)}, 1},
           Case{"a computer side is never asked", 0, state::OpenPlay, control::Computer, {F(11)}, 0},
           Case{"not in the shoot-out", 0, state::Shootout, control::Keys1, {F(11), F(12)}, 0},
           Case{"after the second half neither", 2, state::OpenPlay, control::Keys1, {F(11), F(12)}, 0},
       }) {
    TacticsRequest = 0;
    HalfCounter = c.half;
    MatchState = c.state;
    MatchSubState = 1;
    SideControls[0].ControlType = c.type0;
    for (uint8_t key : c.keys) Press({key});
    EXPECT_EQ(TacticsRequest, c.request) << c.what;
  }
  SideControls[0].ControlType = control::Keys1;
  HalfCounter = 0;

  // A request waits through open play, the keeper's hold and a restart not
  // yet waiting, and is served once play waits for a restart.
  MatchState = state::OpenPlay;
  Press({F(11)});
  for (auto [st, sub] : {std::pair<uint8_t, uint8_t>{state::OpenPlay, 1}, {state::KeeperHolds, 1},
                         {state::ThrowIn, 0}, {state::ThrowIn, 2}}) {
    MatchState = st;
    MatchSubState = sub;
    Press({});
    EXPECT_EQ(TacticsRequest, 1) << int(st) << "," << int(sub);
  }
  MatchState = state::ThrowIn;
  MatchSubState = 1;
  KeyDown[vk::Space] = 1;
  Tap(vk::Return, headless::Now() + 3579545 / 10);  // leaves the team sheet
  Press({});
  EXPECT_EQ(TacticsRequest, 0) << "served";
  EXPECT_EQ(KeyDown[vk::Space], 0) << "the keys are cleared after the team sheet";
}

TEST_F(MatchKeysTest, ReplayKeysStepTheViewsAndApplySomeAtOnce) {
  InitCameraPresets();
  struct Case {
    int32_t view;
    uint8_t key;
    int32_t after;
    bool applied;
  };
  for (const Case& c : {
           Case{1, vk::Prior, 2, false}, Case{9, vk::Prior, 0, true}, Case{0, vk::Prior, 1, true},
           Case{8, vk::Prior, 9, false}, Case{0, vk::Next, 9, true}, Case{1, vk::Next, 0, true},
           Case{2, vk::Next, 1, false}, Case{5, vk::Home, 0, true}, Case{0, vk::Home, 0, true},
           Case{-3, vk::Next, 9, true},  // a view from the options file outside the ten
           Case{12, vk::Prior, 1, true}, Case{4, vk::Escape, 4, false},
       }) {
    CurrentPreset = c.view;
    ViewTarget = {-7, -7, -7};
    Camera.focusX = 5;
    PressReplay(c.key);
    EXPECT_EQ(CurrentPreset, c.after) << c.view << " key " << int(c.key);
    EXPECT_EQ(ViewTarget.x != -7, c.applied) << c.view << " key " << int(c.key);
  }
  ReplayOn = 1;
  PressReplay(vk::Escape);
  EXPECT_EQ(ReplayOn, 0);
  PressReplay(F(1));
  EXPECT_EQ(Paused, 1) << "the pause waits for the match loop";
  PressReplay(F(7));
  EXPECT_EQ(SlowMotion, 1);
  PressReplay(F(8));
  EXPECT_EQ(PlotBall, 1);
  PressReplay(F(7));
  PressReplay(F(8));
  EXPECT_EQ(SlowMotion, 0);
  EXPECT_EQ(PlotBall, 0);
}

// A real match loop: F1 stops play (the frame steps stop counting), Esc
// resumes it, and Esc then opens the pause menu, whose "Quit" and the box's
// OK leave the match.
TEST_F(MatchKeysTest, PauseStopsAMatchUntilEsc) {
  const auto at = [](double seconds) { return headless::Now() + static_cast<int64_t>(seconds * 3579545); };
  MatchMode = 0;
  ClockStep = 120;
  Tap(F(1), at(0.5));
  Tap(vk::Escape, at(1.5));
  Tap(vk::Escape, at(2.0));
  Tap(vk::Down, at(2.3));
  Tap(vk::Down, at(2.45));
  Tap(vk::Return, at(2.6));
  Tap(vk::Right, at(2.8));
  Tap(vk::Return, at(2.95));
  EXPECT_FALSE(MatchLoop());
  EXPECT_NEAR(FrameStepCount, 60, 3) << "a second of play either side of the pause";
  EXPECT_EQ(Paused, 0);
  EXPECT_EQ(QuitMatch, 1);
}

// ---- The confirm box and the timed message

class BoxTest : public MatchKeysTest {
 protected:
  static int64_t At(double seconds) {
    return headless::Now() + static_cast<int64_t>(seconds * 3579545);
  }
};

TEST_F(BoxTest, ConfirmBoxAnswersByItsKeys) {
  struct Case {
    std::vector<uint8_t> keys;
    bool ok;
  };
  for (const Case& c : {Case{{vk::Return}, false}, Case{{vk::Right, vk::Return}, true},
                        Case{{vk::Right, vk::Left, vk::Return}, false},
                        Case{{vk::Left, vk::Return}, true}, Case{{vk::Escape}, false},
                        Case{{vk::Right, vk::Escape}, false}}) {
    double t = 0.1;
    for (uint8_t key : c.keys) {
      Tap(key, At(t));
      t += 0.1;
    }
    KeyDown[vk::Space] = 1;
    EXPECT_EQ(ConfirmBox("Quit ?", nullptr), c.ok) << c.keys.size() << " keys";
    EXPECT_EQ(KeyDown[vk::Return], 0);
    EXPECT_EQ(KeyDown[vk::Space], 0) << "the box starts and ends with the keys cleared";
  }
}

TEST_F(BoxTest, ConfirmTextIsCutToItsBuffer) {
  Tap(vk::Return, At(0.1));
  ConfirmBox(std::string(400, 'a'), nullptr);
  EXPECT_EQ(std::string(ConfirmText), std::string(255, 'a'));
}

TEST_F(BoxTest, TimedMessageWaitsThreeSecondsOrForAKey) {
  struct Case {
    int key;  // -1 none
    int32_t least, most;
  };
  headless::SetReadCost(1000);  // the wait polls the clock a great many times
  for (const Case& c : {Case{-1, 3000, 3050}, Case{vk::Return, 500, 550}, Case{vk::Escape, 500, 550}}) {
    if (c.key >= 0) Tap(static_cast<uint8_t>(c.key), At(0.5));
    const int32_t start = TimeMs();
    TimedMessage("Penalty !");
    const int32_t took = TimeMs() - start;
    EXPECT_GE(took, c.least) << c.key;
    EXPECT_LE(took, c.most) << c.key;
  }
}

TEST_F(BoxTest, BoxesAreLaidOutToThePixel) {
  const auto pixel = [](int32_t x, int32_t y) { return BackBuffer->Row(y)[x]; };
  struct Case {
    std::string text;
    uint8_t choice;
  };
  for (const Case& c : {Case{"Hi", 0}, Case{"Hi", 1}, Case{std::string(40, 'W'), 1}}) {
    ClearScreen(0);
    SetText(ConfirmText, c.text);
    ConfirmChoice = c.choice;
    BoxUnderlay = nullptr;
    DrawConfirmBox();
    int32_t w = (TextWidth(c.text) + 40) & ~3;
    if (w < 150) w = 150;  // a short message still gets the whole box
    const int32_t x = (640 - w) / 2, y = 190;
    EXPECT_EQ(pixel(x, y), 255) << c.text;
    EXPECT_EQ(pixel(x + w - 1, y), 255) << c.text;
    EXPECT_EQ(pixel(x - 1, y), 0) << c.text;
    EXPECT_EQ(pixel(x + w, y), 0) << c.text;
    EXPECT_EQ(pixel(x, y + 73), 255) << c.text << ": 74 high";
    // The chosen button is filled; Cancel's left edge at 252, OK's at 324.
    EXPECT_EQ(pixel(254, y + 50) == 146, c.choice == 0) << c.text;
    EXPECT_EQ(pixel(326, y + 50) == 146, c.choice == 1) << c.text;
    EXPECT_EQ(pixel(252, y + 48), 255) << "the raised Cancel box";
    EXPECT_EQ(pixel(324 + 63, y + 48 + 17), 255) << "the raised OK box";
  }
  // The underlay is drawn first.
  static bool drawn = false;
  BoxUnderlay = [] { drawn = true; };
  DrawConfirmBox();
  EXPECT_TRUE(drawn);
  BoxUnderlay = nullptr;

  // A timed message has no least width.
  Tap(vk::Return, At(0.1));
  TimedMessage("Hi");
  const int32_t w = (TextWidth("Hi") + 40) & ~3;
  ASSERT_LT(w, 150);
  const std::vector<uint8_t>& front = headless::FrontFrame();
  const int32_t x = (640 - w) / 2;
  EXPECT_EQ(front[200 * 640 + x], 255);
  EXPECT_EQ(front[200 * 640 + x + w - 1], 255);
  EXPECT_NE(front[200 * 640 + x + w + 1], 255);
}

}  // namespace
