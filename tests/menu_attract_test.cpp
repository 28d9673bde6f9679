// The attract background step by step on the generated game folder: no
// replays, good, damaged and frameless files in turn, a folder of only bad
// ones, the random presets, the free, fixed and x = -1 cameras on hand-made
// presets, and the reset back to the top-down view.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/menu_lists.h"

namespace {

namespace fs = std::filesystem;

class AttractTest : public testing_support::MenuListsTest {
 protected:
  // Steps until the background has loaded a replay; false when it did not
  // within the limit.
  static bool StepUntilPlaying(int limit = 20) {
    for (int i = 0; i < limit; ++i) {
      AttractStep();
      if (AttractState == AttractPlaying) return true;
    }
    return false;
  }
  // Plays the loaded replay's frames with a hand-made preset in place of the
  // one drawn.
  static void PlayWithPreset(const TCameraPreset& preset, int frames) {
    CameraPresets[1] = preset;
    CurrentPreset = 1;
    for (int i = 0; i < frames && AttractState == AttractPlaying; ++i) AttractStep();
  }
  // The difference of two 11-bit angles, -1024..1023.
  static int32_t AngleApart(int32_t a, int32_t b) {
    int32_t d = ((a - b) % 2048 + 2048) % 2048;
    return d >= 1024 ? d - 2048 : d;
  }
  void SetUp() override {
    MenuListsTest::SetUp();
    for (int i = 0; i < 10; ++i) presets_[i] = CameraPresets[i];
  }
  void TearDown() override {
    for (int i = 0; i < 10; ++i) CameraPresets[i] = presets_[i];
    MenuListsTest::TearDown();
  }
  TCameraPreset presets_[10]{};
};

TEST_F(AttractTest, WithoutReplaysItTurnsOffUntilReset) {
  AttractStep();
  EXPECT_EQ(AttractState, AttractOff);
  EXPECT_EQ(AttractActive, 1);
  ASSERT_TRUE(MakeReplay("later", 10));
  ReplayNameCount = 0;
  for (int i = 0; i < 3; ++i) AttractStep();
  EXPECT_EQ(AttractState, AttractOff);
  EXPECT_EQ(ReplayNameCount, 0) << "an attract that is off lists nothing";
  ResetAttract();
  EXPECT_EQ(AttractActive, 0);
  EXPECT_EQ(AttractState, AttractLoad);
  AttractStep();
  EXPECT_EQ(AttractState, AttractPlaying);
  EXPECT_EQ(ReplayNameCount, 1);
}

TEST_F(AttractTest, OnlyGoodReplaysPlayQuietlyInListOrderAndAgain) {
  ASSERT_TRUE(MakeDamagedReplay("a damaged"));
  ASSERT_TRUE(MakeReplay("b frameless", 0));
  ASSERT_TRUE(MakeReplay("c good", 5, 4));
  ASSERT_TRUE(MakeReplay("d good", 3, 1));
  const int64_t start = platform::headless::Now();
  std::vector<int32_t> pitches, frames;
  for (int step = 0; step < 40 && pitches.size() < 4; ++step) {
    const uint8_t before = AttractState;
    AttractStep();
    if (before == AttractLoad && AttractState == AttractPlaying) {
      pitches.push_back(PitchType);
      frames.push_back(ReplayCount);
      const TVector3 ball = ReplayBallAt(ReplayIndex);
      EXPECT_EQ(BallPosition.x, ball.x * 64);
      EXPECT_EQ(BallPosition.y, ball.y * 64);
      EXPECT_EQ(AttractFrames, 0);
    }
    EXPECT_NE(AttractState, AttractOff);
  }
  EXPECT_EQ(pitches, (std::vector<int32_t>{4, 1, 4, 1}));
  EXPECT_EQ(frames, (std::vector<int32_t>{5, 3, 5, 3}));
  EXPECT_LT(SecondsSince(start), 1.0) << "no message was shown";
  EXPECT_FALSE(fs::exists(folder_.path() / "temp.rpx"));
}

TEST_F(AttractTest, AFolderOfBadReplaysTurnsItOffAfterOneRound) {
  ASSERT_TRUE(MakeDamagedReplay("x1"));
  ASSERT_TRUE(MakeReplay("x2", 0));
  WriteFile("Replays/x3.qvr", "");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    AttractStep();
    AttractStep();
    EXPECT_EQ(AttractState, AttractLoad);
    AttractStep();
    EXPECT_EQ(AttractState, AttractOff);
    AttractStep();
    EXPECT_EQ(AttractState, AttractOff);
    AttractState = AttractLoad;  // as after a replay from the list
  }
}

TEST_F(AttractTest, EachLoadDrawsAPresetOtherThanTheTopDownOne) {
  ASSERT_TRUE(MakeReplay("one", 1));
  ASSERT_GT(CameraPresetCount, 2);
  std::set<int32_t> seen;
  for (int load = 0; load < 60; ++load) {
    const uint32_t seed = RandomSeed;
    const int32_t expected = 1 + Random(CameraPresetCount - 1);
    RandomSeed = seed;
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(CurrentPreset, expected);
    seen.insert(CurrentPreset);
    AttractStep();  // its one frame
    AttractStep();  // the end of it
    ASSERT_EQ(AttractState, AttractLoad);
  }
  EXPECT_EQ(seen.count(0), 0u);
  EXPECT_GE(*seen.begin(), 1);
  EXPECT_LE(*seen.rbegin(), CameraPresetCount - 1);
  EXPECT_GE(seen.size(), 5u);
}

TEST_F(AttractTest, ALookAtBallTargetSettlesBetweenBallAndPreset) {
  const int32_t bx = 0x3000, by = 0x5000;  // world units; the ball stands still
  ASSERT_TRUE(MakeReplay("still", 300, 3, bx, by, 0));
  ASSERT_TRUE(StepUntilPlaying());
  TCameraPreset p{};
  p.x = 2000;
  p.y = 9000;
  p.z = 800;
  p.lookAtBall = 1;
  PlayWithPreset(p, 250);
  const int64_t ballX = int64_t{bx} * 64, ballY = int64_t{by} * 64;
  EXPECT_NEAR(AttractTarget.x, (2 * ballX + 0x108000) / 192, 9);
  EXPECT_NEAR(AttractTarget.y, (5 * ballY + 64 * p.y) / 384, 9);
  EXPECT_EQ(AttractTarget.z, 266);
  EXPECT_EQ(FreeCamera, 1);
  // No distance: the camera stands at the preset.
  EXPECT_EQ(Camera.focusX, p.x);
  EXPECT_EQ(Camera.focusZ, p.z);
}

TEST_F(AttractTest, AFixedPresetDropsItsFocusAtOnceAndEasesTheRest) {
  const int32_t bx = 0x4000, by = 0x2800;
  ASSERT_TRUE(MakeReplay("still", 300, 3, bx, by, 0));
  ASSERT_TRUE(StepUntilPlaying());
  TCameraPreset p{};
  p.x = 100;
  p.y = 200;
  p.z = 700;
  p.pitch = 300;
  p.yaw = 900;
  p.distance = 1200;
  p.fixed = 1;
  Camera.focusZ = 700;
  Camera.pitch = 0;
  PlayWithPreset(p, 1);
  EXPECT_EQ(Camera.focusZ, 0) << "at once, not a tenth of the way";
  EXPECT_EQ(Camera.pitch, 30) << "a tenth of the way";
  PlayWithPreset(p, 200);
  EXPECT_NEAR(Camera.focusX, bx, 9);
  EXPECT_NEAR(Camera.focusY, by, 9);
  EXPECT_NEAR(Camera.pitch, p.pitch, 9);
  EXPECT_NEAR(Camera.yaw, p.yaw, 9);
  EXPECT_NEAR(Camera.distance, p.distance, 9);
}

TEST_F(AttractTest, APresetAtXMinusOneTurnsWithTheBallsRun) {
  // The ball runs straight up the pitch, two world units a frame.
  ASSERT_TRUE(MakeReplay("run", 400, 3, 0x4200, 0x1000, 2));
  ASSERT_TRUE(StepUntilPlaying());
  TCameraPreset p{};
  p.x = -1;
  p.y = 3000;
  p.z = 900;
  p.distance = 400;
  p.lookAtBall = 1;
  const int32_t run = (AngleOf(0, 128) + 3072) % 2047;
  // Smoothed twice, the turn is slow (a 324th of the way a frame) and stops
  // short within 18 x 18 of the run. Looking at the ball instead would end
  // some 500 units from it.
  Camera.yaw = (run + 2048 - 400) % 2048;
  PlayWithPreset(p, 300);
  EXPECT_LE(std::abs(AngleApart(Camera.yaw, run)), 18 * 18);
  const int32_t pitch = (3072 - AngleOf(p.z - 266, -p.distance)) & 2047;
  EXPECT_LE(std::abs(AngleApart(Camera.pitch, pitch)), 20);
  EXPECT_NEAR(Camera.distance, p.distance, 9);
  EXPECT_EQ(Camera.focusX, AttractTarget.x);
}

TEST_F(AttractTest, ResetPutsTheTopDownViewBack) {
  ASSERT_TRUE(MakeReplay("one", 50));
  ASSERT_TRUE(StepUntilPlaying());
  for (int i = 0; i < 10; ++i) AttractStep();
  ASSERT_EQ(FreeCamera, 1);
  ResetAttract();
  EXPECT_EQ(Camera.distance, 0);
  EXPECT_EQ(Camera.pitch, 512);
  EXPECT_EQ(Camera.roll, 0);
  EXPECT_EQ(Camera.yaw, 0);
  EXPECT_EQ(FreeCamera, 0);
  EXPECT_EQ(AttractActive, 0);
  EXPECT_EQ(AttractState, AttractLoad);
}

TEST_F(AttractTest, TheDemoReplaysAreGoalsBetweenDifferentClubsOnDifferentPitches) {
  testing_support::CopyDemoReplays(folder_.path());
  ListReplays();
  ASSERT_GE(ReplayNameCount, 3);
  std::set<int32_t> pitches;
  std::set<std::string> clubs;
  for (int32_t i = 0; i < ReplayNameCount; ++i) {
    const std::string name = ReplayNames[i];
    SCOPED_TRACE(name);
    ASSERT_TRUE(LoadReplayQuietly(name));
    ASSERT_GT(ReplayCount, 100);
    pitches.insert(PitchType);
    clubs.insert(MatchTeams[0].Name);
    clubs.insert(MatchTeams[1].Name);
    bool goal = false;
    for (int32_t n = 0; n < ReplayCount; ++n) {
      const TVector3 b = ReplayBallAt((ReplayStart + n) % ReplayRingSlots);
      const int32_t x = b.x * 64, y = b.y * 64;
      const bool between = x > GoalPostLeft && x < GoalPostRight && b.z * 64 < 0xC800;
      goal = goal || (between && (y < GoalLine0 || y > GoalLine1));
    }
    EXPECT_TRUE(goal) << "the ball crosses a goal line between the posts";
  }
  EXPECT_GE(pitches.size(), 3u);
  EXPECT_GE(clubs.size(), 6u);
}

}  // namespace
