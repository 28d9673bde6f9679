// Frames of the goalkeeper to look at, written to screens/keeper/: side 0's
// keeper diving to his right at a low shot, seen from the match camera as
// the dive starts, at full stretch and on the ground, with the dark mark
// his dive scores in the grass; then a second dive the other way, leaving
// a second mark beside the first. The match is set up from the generated
// game folder and stepped as the match loop steps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "tests/support/match_scene.h"
#include "tests/support/match_engine.h"
#include "tests/support/testing.h"

namespace {

class KeeperScreens : public testing_support::MatchEngineTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    std::filesystem::create_directories(Dir());
    testing_support::StartMatchEngine();
    for (TObjectRecord* m : KeeperMarks)
      if (m != nullptr) m->x = m->y = -1000;
    SetMatchState(state::OpenPlay);
    SetMatchSubState(1);
    KeeperReaction = 9;
    NewestKeeperMark = 0;
  }
  static std::string Dir() { return std::string(QV_SCREENS_DIR) + "/keeper"; }

  // A low shot along y from 20 units out, crossing his line 40 units to
  // one side of him.
  static void Shoot(int32_t side) {
    TPerson& k = *Keepers[0];
    k.action = action::Normal;
    k.PoseIndex = 12;
    k.x = 0x108000;
    k.y = GoalLine0 + 0x14000;
    k.vx = k.vy = 0;
    k.direction = dir::Down;
    KeeperClock = 100;
    KeeperCountdown = 0;
    BallPosition = {0x108000 + side * 0xA000, GoalLine0 + 0x14000 + 20 * 1024, 0x1000};
    BallVelocity = {0, -9000, 0};
    for (TBallHistoryEntry& e : BallHistory.entries) e = {BallPosition, BallVelocity};
  }
  // One step of the match as the loop makes it, with the keeper as the
  // whole of the rules.
  static void Step() {
    UpdateDistances();
    KeeperAI();
    UpdateAnimations();
    MoveBall();
    ++StateTicks;
    SyncSceneObjects();
  }
  void Keep(const std::string& name) {
    FreeCamera = 0;
    PitchMode = 3;
    Camera = {16896, 4600, 0, 512, 0, 0, 0};
    CameraPosition = {16896, 4600, 0};
    UpdateCameraMatrix();
    SetPitchZoom(ScreenWidth * 240 / 640, true);
    DrawPitchBackground();
    LockImage(-1);
    DrawScenePolygons();
    UnlockImage(-1);
    EXPECT_TRUE(WriteImageSlotPng(-1, Dir() + "/" + name + ".png")) << name;
  }
};

TEST_F(KeeperScreens, ADiveLeavesItsMark) {
  Shoot(1);
  Step();
  ASSERT_EQ(Keepers[0]->action, 6);
  ASSERT_EQ(NewestKeeperMark, 1);
  Keep("dive_start");
  for (int i = 0; i < 8; ++i) Step();
  Keep("dive_stretch");
  const int32_t markLength = KeeperMarks[1]->modelPoints[2].y;
  EXPECT_LT(markLength, 0);  // it grew as he slid
  for (int i = 0; i < 12; ++i) Step();
  Keep("dive_down");
  // Up again, and a dive the other way.
  for (int i = 0; i < 60 && Keepers[0]->action != action::Normal; ++i) Step();
  ASSERT_EQ(Keepers[0]->action, action::Normal);
  Shoot(-1);
  Step();
  ASSERT_EQ(NewestKeeperMark, 2);
  for (int i = 0; i < 16; ++i) Step();
  Keep("dive_second_mark");
  EXPECT_NE(KeeperMarks[1]->x, KeeperMarks[2]->x);
}

}  // namespace
