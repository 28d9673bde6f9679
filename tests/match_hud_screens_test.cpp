// Frames of the match overlay to look at, written to screens/hud/: the
// top-down camera at the standard, widest and closest zooms and the ten
// replay views, at 640 x 480 and 1600 x 1200; a goal message, the shoot-out
// marks, an exercise result, a confirm box, a timed message and a paused
// frame at 640 x 480.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <filesystem>
#include <string>

#include "game/menu/menu.h"
#include "tests/support/match_game.h"

namespace {

namespace headless = platform::headless;
namespace vk = platform::vk;

// The top-down view at a zoom, settled on the ball.
void TopDown(int32_t zoom) {
  FreeCamera = 0;
  Camera.pitch = 512;
  Camera.roll = Camera.yaw = Camera.distance = 0;
  MatchZoom = zoom;
  SetPitchZoom(MatchZoom, true);
  for (int i = 0; i < 200; ++i) FollowBallCameraSmooth();
  SyncSceneObjects();
}
// A replay view as the replay player settles on it: the follow view from
// above, the others from their point toward the ball.
void ReplayView(int32_t view) {
  CurrentPreset = view;
  std::strcpy(ReplayViewText, "view ");
  ReplayViewText[4] = static_cast<char>('0' + view);
  SetCameraView();
  const TCameraPreset& p = CameraPresets[view];
  if (p.followBall) {
    TopDown(MatchZoom);
    return;
  }
  ViewTarget.z = 266;
  if (p.distance != 0) {
    Camera.focusX = ViewTarget.x;
    Camera.focusY = ViewTarget.y;
    Camera.focusZ = ViewTarget.z;
  }
  UpdateCameraMatrix();
  FreeCamera = 1;
  SyncSceneObjects();
}


class HudScreens : public testing_support::MatchGameTest {
 protected:
  void Start(int32_t width, int32_t height) {
    std::filesystem::create_directories(Dir());
    StartGame(width, height);
    size_ = std::to_string(width);
    MatchState = state::OpenPlay;
    MatchSubState = 1;
    std::strcpy(ClockText, "23:45");
    BallPosition = {CentreSpotX + 0x20000, CentreSpotY - 0x30000, 0};
    LayoutScoreBar();
  }
  void TearDown() override {
    FreeCamera = 0;
    ReplayOn = 0;
    CurrentPreset = 0;
    MatchGameTest::TearDown();
  }
  static std::string Dir() { return std::string(QV_SCREENS_DIR) + "/hud"; }
  void Shot(const std::string& name) const {
    EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + "_" + size_ + ".png")) << name;
  }
  std::string size_;
};

void ZoomsAndReplayViews(HudScreens& t, const std::function<void(const std::string&)>& shot) {
  (void)t;
  const int32_t w = ScreenWidth;
  struct Zoom {
    const char* name;
    int32_t zoom;
  };
  for (const Zoom& z : {Zoom{"zoom_home", w * 148 / 640}, Zoom{"zoom_widest", w * 2 / 19 + 1},
                        Zoom{"zoom_closest", w * 3 / 8}}) {
    FrameCounter = 1;
    TopDown(z.zoom);
    RenderFrame();
    shot(z.name);
  }
  MatchZoom = w * 148 / 640;
  ReplayOn = 1;
  for (int32_t view = 0; view < 10; ++view) {
    FrameCounter = 32;  // the replay picture's half of the blink
    ReplayView(view);
    RenderFrame();
    shot("replay_view" + std::to_string(view));
  }
  ReplayOn = 0;
  FreeCamera = 0;
}

TEST_F(HudScreens, CamerasAndViewsAt640) {
  Start(640, 480);
  ZoomsAndReplayViews(*this, [this](const std::string& n) { Shot(n); });
}

TEST_F(HudScreens, CamerasAndViewsAt1600) {
  Start(1600, 1200);
  ASSERT_EQ(ScreenWidth, 1600);
  ZoomsAndReplayViews(*this, [this](const std::string& n) { Shot(n); });
}

TEST_F(HudScreens, MessagesBoxesAndPause) {
  Start(640, 480);
  TopDown(148);

  std::strcpy(MatchTeams[0].Players[9].Name, "Archibald Fotheringham");
  MatchSubState = 2;
  RestartSide = 0;
  RestartTaker = 9;
  RenderFrame();
  Shot("goal_message");

  MatchState = state::Shootout;
  MatchSubState = 1;
  std::strcpy(ShootoutMarks[0], "xx-x");
  std::strcpy(ShootoutMarks[1], "x-x");
  RenderFrame();
  Shot("shootout_marks");

  MatchState = state::OpenPlay;
  MatchMode = ExerciseMode;
  ExerciseState = 2;
  ExerciseCounter = 5;
  ExerciseResult = 1;
  ExerciseTime = 754;
  RenderFrame();
  Shot("exercise_complete");
  ExerciseResult = 0;
  ShotPoint = {0x40000, 0x100000};
  RenderFrame();
  Shot("exercise_outside");
  MatchMode = 0;
  ExerciseState = ExerciseCounter = 0;

  SetText(ConfirmText, "Quit ?");
  ConfirmChoice = 1;
  BoxUnderlay = nullptr;
  RenderFrameWith(DrawConfirmBox);
  Shot("confirm_box");

  headless::PostKey(vk::Return, true, headless::Now() + 1000);
  TimedMessage("Penalty !");
  Shot("timed_message");

  Paused = 1;
  ResetMenuPanel();
  RenderFrameWith(DrawMatchInfo);
  Shot("paused");
  Paused = 0;
}

}  // namespace
