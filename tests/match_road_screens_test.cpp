// Frames of the short match played from the keys (the road of
// match_road_test), written to screens/road/: the line-up, the first
// kick-off, the corner, the throw-in and the goal kick, each as the match
// loop showed it, and again from the start-up camera's angle moved over the
// ball (the match cameras follow the ball; here the test moves it).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "platform/headless.h"
#include "tests/support/match_fixture.h"
#include "tests/support/match_road.h"

namespace {

namespace headless = platform::headless;
using testing_support::RoadPilot;

std::string Dir() { return std::string(QV_SCREENS_DIR) + "/road"; }

// A moment to keep: the state and sub-state and how long it has run.
struct Moment {
  const char* name;
  uint8_t state, subState;
  int32_t ticks;
};
constexpr Moment Moments[] = {
    {"lineup", state::LineUp, 0, 140},   // both rows formed along the halfway line
    {"kickoff", state::KickOff, 1, 170}, // the teams in their halves, the pair at the ball
    {"corner", state::Corner, 1, 60},    // the ball at the flag, the taker beside it
    {"throwin", state::ThrowIn, 1, 4},   // the taker holding the ball over his head
    {"goalkick", state::GoalKick, 1, 55},  // the ball on its spot, the keeper behind it
};

std::map<std::string, bool> taken;
bool shooting = false;

void Shoot(const std::string& name) {
  EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + ".png")) << name;
  // The same moment with the camera over the ball.
  const TCamera shown = Camera;
  shooting = true;
  Camera.focusX = BallPosition.x / 64;
  Camera.focusY = BallPosition.y / 64;
  UpdateCameraMatrix();
  RenderFrame();
  EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + "_ball.png")) << name;
  Camera = shown;
  UpdateCameraMatrix();
  shooting = false;
}

void TakePictures(int32_t) {
  if (shooting) return;
  for (const Moment& m : Moments)
    if (!taken[m.name] && MatchState == m.state && MatchSubState == m.subState &&
        StateTicks == m.ticks + 1) {
      taken[m.name] = true;
      Shoot(m.name);
    }
}

class MatchRoadScreens : public testing_support::PreparedMatchTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Dir());
    PreparedMatchTest::SetUp();
  }
  void TearDown() override {
    RoadPilot::Stop();
    PreparedMatchTest::TearDown();
  }
};

TEST_F(MatchRoadScreens, LineUpKickOffCornerThrowInAndGoalKick) {
  testing_support::KickOffSettings settings;
  settings.controls[0] = control::Keys1;
  settings.controls[1] = control::Keys2;
  PrepareKickOff(settings);
  LineUpAtTheTouchline();
  KickClock = TouchSoundClock = ShotClock = KeeperClock = KeeperCountdown = SlideClock = 0;
  PassTimer = PassSlack = 0;
  LoftedKick = PendingBooking = 0;
  RandomSeed = 0;
  taken.clear();
  RoadPilot::Start(testing_support::TheRoad(), TakePictures);
  EXPECT_TRUE(MatchLoop());
  for (const Moment& m : Moments) EXPECT_TRUE(taken[m.name]) << m.name;
}

}  // namespace
