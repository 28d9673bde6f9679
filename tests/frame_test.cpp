// The frame steps' pacing on the virtual clock, and the message pump.
#include <vector>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;
using platform::Message;
using platform::MessageKind;
namespace vk = platform::vk;

constexpr int64_t Frequency = 3579545;

class FrameTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    FrameCounter = SkippedFrames = FrameStepCount = DrawnFrameCount = 0;
    HalfRateDrawing = SlowMotion = PanelPinned = 0;
    MenuKeyTime = 0;
  }
  void TearDown() override {
    ShutdownGraphics();
    GameDataTest::TearDown();
  }

  // Graphics up on a display of this refresh rate, the timer calibrated
  // and the first deadline set, as a screen loop starts.
  void Start(int refresh, int reported = -1) {
    headless::SetFrequency(Frequency);
    headless::SetRefreshRate(refresh);
    if (reported >= 0) headless::SetReportedFrequency(reported);
    ASSERT_TRUE(InitGraphics(640, 480));
    CalibrateFrameTimer();
    SyncFrame();
  }

  // Runs frame steps; true for each one that drew.
  template <typename Step>
  std::vector<bool> Run(int steps, Step step) {
    std::vector<bool> drawn;
    for (int i = 0; i < steps; ++i) {
      const int32_t before = DrawnFrameCount;
      step();
      drawn.push_back(DrawnFrameCount != before);
    }
    return drawn;
  }

  static void NoDrawing() {}
};

TEST_F(FrameTest, ThirtyFramesASecondDrawOnOddFramesOnlyAndPlayRunsAtSixty) {
  Start(60);
  HalfRateDrawing = 1;
  const int64_t begin = headless::Now();
  for (int i = 0; i < 120; ++i) {
    const int32_t before = DrawnFrameCount;
    const int64_t due = FrameDeadline - AverageRenderTime;
    MatchFrame();
    const bool odd = (FrameCounter & 1) != 0;
    EXPECT_EQ(DrawnFrameCount != before, odd) << "frame " << FrameCounter;
    // A drawn frame at half rate waits for its deadline.
    if (odd) {
      EXPECT_GE(headless::Now(), due);
    }
  }
  EXPECT_EQ(FrameStepCount, 120) << "every logic step runs";
  const double seconds = static_cast<double>(headless::Now() - begin) / Frequency;
  EXPECT_NEAR(seconds, 2.0, 2.0 / 60);
}

struct PacingCase {
  int refresh;         // the display's real rate
  int reported;        // the rate the driver reports
  int framesIn2Seconds;
};

class PacingTest : public FrameTest, public ::testing::WithParamInterface<PacingCase> {};

// At 60 Hz the flip paces play; at any other rate the frame step waits for
// its deadline. A display that runs at 75 Hz but says 60 shows which of the
// two paced the game.
TEST_P(PacingTest, PlayRunsAtSixtyFramesASecondWhateverTheDisplay) {
  Start(GetParam().refresh, GetParam().reported);
  const int64_t end = headless::Now() + 2 * Frequency;
  int frames = 0;
  while (headless::Now() < end) {
    MatchFrame();
    ++frames;
  }
  EXPECT_NEAR(frames, GetParam().framesIn2Seconds, 2);
  EXPECT_EQ(DrawnFrameCount, FrameStepCount) << "a fast machine draws every frame";
}

INSTANTIATE_TEST_SUITE_P(Displays, PacingTest,
                         ::testing::Values(PacingCase{60, 60, 120}, PacingCase{75, 75, 120},
                                           PacingCase{85, 85, 120},
                                           PacingCase{75, 60, 150}));

TEST_F(FrameTest, SlowMotionWaitsForTheDeadlineEvenAtSixtyHertz) {
  Start(75, 60);
  SlowMotion = 1;
  const int64_t end = headless::Now() + 2 * Frequency;
  int frames = 0;
  for (; headless::Now() < end; ++frames) MatchFrame();
  EXPECT_NEAR(frames, 120, 2);
}

TEST_F(FrameTest, EightSkippedFramesResynchroniseOnce) {
  Start(60);
  const int waitsBefore = headless::VerticalBlankWaits();
  // A machine that falls behind: every step comes two frames late.
  for (int i = 0; i < 8; ++i) {
    headless::Advance(2 * TicksPerFrame);
    const int32_t before = DrawnFrameCount;
    MatchFrame();
    ASSERT_EQ(DrawnFrameCount, before) << "step " << i << " is too late to draw";
  }
  EXPECT_EQ(headless::VerticalBlankWaits() - waitsBefore, 1);
  EXPECT_EQ(SkippedFrames, 0);
  EXPECT_EQ(AverageRenderTime, 0);
  // The deadline lies two frame periods after the blank SyncFrame waited
  // for (and the tick of the counter read that followed it).
  const int64_t blankAt = FrameDeadline - 2 * TicksPerFrame - 1;
  const int64_t index = (blankAt * 60 + Frequency - 1) / Frequency;
  EXPECT_EQ(blankAt, index * Frequency / 60) << "a blank began then";
  // The ninth step is judged against the new deadline and draws.
  const int32_t before = DrawnFrameCount;
  MatchFrame();
  EXPECT_EQ(DrawnFrameCount, before + 1);
}

TEST_F(FrameTest, MenusNeverDrawTwiceInARowAndAlwaysWait) {
  Start(60);
  for (int start : {0, 1}) {
    FrameCounter = start;
    bool previous = false;
    for (int i = 0; i < 40; ++i) {
      const int32_t before = DrawnFrameCount;
      const int64_t due = FrameDeadline - AverageRenderTime;
      MenuFrame(NoDrawing);
      const bool drew = DrawnFrameCount != before;
      EXPECT_FALSE(drew && previous) << "step " << i;
      if (drew) {
        EXPECT_GE(headless::Now(), due);
      }
      previous = drew;
    }
  }
  EXPECT_EQ(DrawnFrameCount, 40) << "one frame in two is drawn";
}

TEST_F(FrameTest, MusicFadesOutInPlayAndOverTheMatchPanel) {
  Start(60);
  MenuFrame(NoDrawing);
  EXPECT_EQ(MusicFadeTarget, 63);
  MenuFrame(DrawMatchInfo);
  EXPECT_EQ(MusicFadeTarget, 0);
  MenuFrame(NoDrawing);
  MatchFrame();
  EXPECT_EQ(MusicFadeTarget, 0);
}

// ---- The message pump

class PumpTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    Start(60);
  }
};

TEST_F(PumpTest, KeyHitReportsEachKeyDownOnce) {
  headless::PostKey('A', true);
  PollMessages();
  EXPECT_EQ(IsKeyDown('A'), 1);
  EXPECT_EQ(KeyHit('A'), 1);
  EXPECT_EQ(KeyHit('A'), 0) << "held, but reported once";
  // The next auto-repeat key-down reports it again.
  headless::PostKey('A', true);
  PollMessages();
  EXPECT_EQ(KeyHit('A'), 1);
  headless::PostKey('B', true);
  headless::PostKey('B', false);
  PollMessages();
  EXPECT_EQ(IsKeyDown('B'), 0);
}

TEST_F(PumpTest, SystemKeysAreKeysLikeAnyOther) {
  headless::Post({MessageKind::SysKeyDown, vk::Menu});
  headless::Post({MessageKind::SysKeyDown, vk::F1 + 9});
  PollMessages();
  EXPECT_EQ(IsKeyDown(vk::Menu), 1);
  EXPECT_EQ(IsKeyDown(vk::F1 + 9), 1);
  headless::Post({MessageKind::SysKeyUp, vk::Menu});
  PollMessages();
  EXPECT_EQ(IsKeyDown(vk::Menu), 0);
}

TEST_F(PumpTest, WindowMenuCloseAndScreenSaverAreDropped) {
  for (uint32_t command : {platform::SysCommandClose, platform::SysCommandClose | 2u,
                           platform::SysCommandScreenSave})
    headless::Post({MessageKind::SysCommand, command});
  EXPECT_NO_THROW(PollMessages());
  EXPECT_TRUE(platform::GameWindowExists() || !headless::Journal().empty());
  EXPECT_EQ(headless::DisplayWidth(), 640) << "the game goes on";
}

TEST_F(PumpTest, CloseRequestEndsTheRun) {
  headless::Post({MessageKind::Close});
  EXPECT_THROW(PollMessages(), CloseRequested);
}

TEST_F(PumpTest, DeactivationRestoresTheDisplayAndClearsTheKeys) {
  FrameCounter = 77;
  headless::PostKey('A', true);
  headless::PostKey(vk::Left, true);
  PollMessages();
  ASSERT_EQ(IsKeyDown(vk::Left), 1);

  const int64_t away = headless::Now() + Frequency;  // a second on the desktop
  headless::Post({MessageKind::ActivateApp, 0});
  headless::Post({MessageKind::ActivateApp, 1}, away);
  PollMessages();

  EXPECT_GE(headless::Now(), away) << "waited for the game to be active again";
  EXPECT_FALSE(platform::DisplayLost());
  EXPECT_EQ(headless::DisplayWidth(), 640) << "the display mode is taken again";
  EXPECT_EQ(IsKeyDown(vk::Left), 0);
  EXPECT_EQ(IsKeyDown('A'), 0);
  EXPECT_EQ(platform::AsyncKeyState('A') & 1, 0) << "the presses are forgotten";
  EXPECT_EQ(MenuKeyTime, 77);
  const auto& journal = headless::Journal();
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[journal.size() - 2], "display restored");
  EXPECT_EQ(journal.back(), "display 640x480");
}

TEST_F(PumpTest, CloseWhileSwitchedAwayEndsTheRun) {
  headless::Post({MessageKind::ActivateApp, 0});
  headless::Post({MessageKind::Close}, headless::Now() + Frequency);
  EXPECT_THROW(PollMessages(), CloseRequested);
}

TEST_F(PumpTest, LostSurfaceAtTheFlipIsRecovered) {
  headless::LoseDisplay();
  headless::Post({MessageKind::ActivateApp, 1}, headless::Now() + 1000);
  MatchFrame();
  EXPECT_FALSE(platform::DisplayLost());
}

}  // namespace
