// The match and exercise loops on the headless machine: one logic step per
// frame step, the way a loop ends and what it reports.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;

constexpr int64_t Frequency = 3579545;

class MatchLoopTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    headless::SetFrequency(Frequency);
    ASSERT_TRUE(InitGraphics(640, 480));
    CalibrateFrameTimer();
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    HalfRateDrawing = SlowMotion = PanelPinned = 0;
    MatchMode = 0;
    GoldenGoal = ExtraTime = ShootoutMode = EndsSwapped = 0;
    Paused = ReplayOn = QuitMatch = 0;
    Score[0] = Score[1] = 0;
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    std::strcpy(ClockText, "00:00");
    std::strcpy(ClockEndText, "45:00");
    ClockStep = 120;  // a second a step
    ClockAccumulator = 0;
    ReplayIndex = ReplayCount = 0;
  }
  void TearDown() override {
    ShutdownGraphics();
    GameDataTest::TearDown();
  }

  // A key pressed this many seconds from now and let go five frames
  // later, as a player's finger does (a key left down is held for ever).
  static void KeyAfter(uint8_t key, double seconds) {
    const int64_t at = headless::Now() + static_cast<int64_t>(seconds * Frequency);
    headless::PostKey(key, true, at);
    headless::PostKey(key, false, at + Frequency * 8 / 100);
  }
  // The player leaves the match this many seconds into the loop: Esc opens
  // the pause menu (after a side panel on screen has slid away), Down twice
  // to "Quit", Return, and its box is answered OK.
  static void QuitAfter(double seconds) {
    KeyAfter(platform::vk::Escape, seconds);
    KeyAfter(platform::vk::Down, seconds + 0.5);
    KeyAfter(platform::vk::Down, seconds + 0.65);
    KeyAfter(platform::vk::Return, seconds + 0.8);
    KeyAfter(platform::vk::Right, seconds + 1.0);
    KeyAfter(platform::vk::Return, seconds + 1.15);
  }
};

TEST_F(MatchLoopTest, RunsOneLogicStepPerFrameStepUntilQuit) {
  StateTicks = 999;
  FrameStepCount = DrawnFrameCount = 55;
  PanelPinned = 1;
  QuitAfter(1.0);
  EXPECT_FALSE(MatchLoop()) << "a quit is not full time";
  EXPECT_NEAR(FrameStepCount, 60, 2);
  ASSERT_LT(FrameStepCount, 152);
  EXPECT_GT(DrawnFrameCount, 0);
  // The referee counts its steps and the ring records a frame in each of
  // them; the quitting pass plays nothing. The whole second is line-up, which
  // runs no clock.
  EXPECT_EQ(StateTicks, FrameStepCount);
  EXPECT_EQ(ReplayCount, FrameStepCount);
  EXPECT_STREQ(ClockText, "00:00");
  EXPECT_EQ(MatchState, state::FullTime) << "the loop leaves the match at full time";
  EXPECT_EQ(PanelPinned, 0);
}

TEST_F(MatchLoopTest, GoldenGoalEndsInFullTime) {
  GoldenGoal = 1;
  Score[0] = 1;
  EXPECT_TRUE(MatchLoop());
  // The line-up (152 + 151 steps), the kick-off's wait (181) and its kick
  // (with nobody on the pitch the first step reaches the ball), open play
  // until the golden goal counts (its first step, then 100 more), and full
  // time: the walk to the line (101 steps from tick 0) and 360 more.
  EXPECT_EQ(FrameStepCount, 152 + 151 + 181 + 1 + 1 + 100 + 101 + 360);
  EXPECT_STREQ(ClockText, "00:00");
  EXPECT_EQ(MatchState, state::FullTime);
}

TEST_F(MatchLoopTest, ShootoutStartsFromTheLoopsStartValues) {
  ShootoutMode = 1;
  MatchSubState = 2;
  HalfCounter = 1;
  RestartSide = 1;
  RestartTaker = 3;
  RestartParam = 5;
  RestartSpot = {1, 2};
  PassSide = 1;
  QuitMatch = 1;  // left over from the last period block
  Score[0] = 6;   // one team out of reach: decided before the first kick
  EXPECT_TRUE(MatchLoop());
  // The shoot-out decided in its first step, which counts no tick, then
  // full time's walk to the line (101 steps from tick 0) and 360 more; the
  // shoot-out's half count 1 becomes 2, so no period follows.
  EXPECT_EQ(FrameStepCount, 1 + 101 + 360) << "the shoot-out, then full time";
  EXPECT_EQ(HalfCounter, 2);
  EXPECT_EQ(RestartParam, 1) << "the kicks counted from 0";
  EXPECT_EQ(RestartTaker, 10) << "no kicker was chosen";
  EXPECT_EQ(RestartSpot.x, 0x108000);
  EXPECT_EQ(RestartSpot.y, 0x78000) << "the penalty spot of goal 0";
  EXPECT_EQ(PassSide, -1);
}

TEST_F(MatchLoopTest, ReplayPauseAndChangedEndsAreServed) {
  ReplayOn = Paused = 1;
  ReplayCount = ReplayIndex = ReplayStart = 0;  // an empty ring: the replay ends at once
  EndsSwapped = 1;
  // The replay's fades come first (and clear the keys after them); then
  // Esc ends the pause.
  KeyAfter(platform::vk::Escape, 1.5);
  QuitAfter(2.5);
  EXPECT_FALSE(MatchLoop());
  EXPECT_EQ(ReplayOn, 0);
  EXPECT_EQ(Paused, 0);
  EXPECT_EQ(EndsSwapped, 0) << "the teams go back to their own ends";
}

TEST_F(MatchLoopTest, QuitAtOnceEndsTheLoopBeforeItsSecondStep) {
  QuitAfter(0);
  EXPECT_FALSE(MatchLoop());
  EXPECT_EQ(FrameStepCount, 1);
  EXPECT_EQ(ReplayCount, 1);
}

TEST_F(MatchLoopTest, ExerciseRunsOutOfTimeAndEnds) {
  MatchMode = ExerciseMode;
  ClockStep = 2;
  std::strcpy(ClockEndText, "00:01");
  InitExercises();
  CurrentExercise = 0;
  Exercises[0].ballStart.y = CentreSpotY + 0x100000;  // away from halfway: no half time
  EndsSwapped = 1;
  ExerciseLoop();
  // 360 steps of set-up, a clock second of play, then 120 steps after the
  // whistle.
  EXPECT_EQ(FrameStepCount, 360 + 60 + 121);
  EXPECT_EQ(ExerciseState, 2);
  EXPECT_EQ(ExerciseTimeOver, 1);
  EXPECT_STREQ(ClockText, "00:01");
  EXPECT_EQ(PanelPinned, 0);
  EXPECT_EQ(EndsSwapped, 1) << "an exercise changes no ends";
}

TEST_F(MatchLoopTest, ExerciseEndsOnQuit) {
  MatchMode = ExerciseMode;
  QuitAfter(1.0);
  ExerciseLoop();
  EXPECT_NEAR(FrameStepCount, 60, 2);
  EXPECT_EQ(ExerciseState, 4) << "still waiting to start";
  EXPECT_EQ(PanelPinned, 0);
}

TEST(FrameRateReportTest, RatesRoundHalfToEvenAndNeedElapsedTime) {
  RefreshRate = 60;
  const std::string memory = "Memsize      : " + std::to_string(ArenaUsed);
  struct Case {
    int32_t steps, drawn, ms;
    std::vector<std::string> lines;
  };
  const std::string dashes(32, '-');
  for (const Case& c : {
           Case{120, 60, 2000,
                {dashes, "Monitor freq : 60", "FPS target   : 60", "FPS acheived : 30", memory}},
           Case{1, 3, 16,
                {dashes, "Monitor freq : 60", "FPS target   : 62", "FPS acheived : 188", memory}},
           Case{5000000, 1, 1,
                {dashes, "Monitor freq : 60", "FPS target   : 5000000000", "FPS acheived : 1000",
                 memory}},
           Case{120, 60, 0, {dashes, "Monitor freq : 60", memory}},
           Case{120, 60, -5, {dashes, "Monitor freq : 60", memory}},
       }) {
    FrameStepCount = c.steps;
    DrawnFrameCount = c.drawn;
    EXPECT_EQ(FrameRateReport(c.ms), c.lines) << c.ms << " ms";
  }
}

}  // namespace
