// The match cameras: the top-down followers over the pitch's landmarks at
// two screen sizes, and the preset views of the replays.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/krgdx.h"
#include "game/match/game.h"

namespace {

// The screen as InitGraphics leaves it, and the camera at the standard zoom
// (148 pixels a tile at 640 wide), without a display.
void ScreenOf(int32_t width, int32_t height) {
  ScreenWidth = width;
  ScreenHeight = height;
  ProjScale = width * 10 / 9;
  ScreenCentre = {width / 2, height / 2};
  MatchZoom = width * 148 / 640;
  CameraPosition = {16896, 25038, ProjScale * 3072 / MatchZoom};
}

class CameraTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ScreenOf(640, 480);
    ProjScale = 0;
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    CurrentPreset = 0;
    InitCameraPresets();
  }
};

struct Follow {
  const char* where;
  int32_t width;
  int32_t ballX, ballY;
  TTargetPoint hard, smoothStep, settled;
};

// The hard camera stops at 2048/1536 from the pitch's edges (the corner
// cases and both penalty spots show the clamps), the smooth one at
// 2112/1632; the smooth one moves an eighth of the way a step and, by
// truncation, settles 7 short of a target it approaches from below.
const Follow Follows[] = {
    {"centre", 640, 0x108000, 0x188000, {16968, 25160}, {16905, 25053}, {16961, 25153}},
    {"corner 0 0", 640, 0x30000, 0x30000, {8178, 7029}, {15556, 22117}, {8274, 7093}},
    {"corner 1 0", 640, 0x1E0000, 0x30000, {25614, 7029}, {18253, 22117}, {25518, 7093}},
    {"corner 0 1", 640, 0x30000, 0x2E0000, {8178, 43147}, {15556, 27988}, {8274, 43083}},
    {"corner 1 1", 640, 0x1E0000, 0x2E0000, {25614, 43147}, {18253, 27988}, {25518, 43083}},
    {"spot 0", 640, 0x108000, 0x78000, {16968, 7029}, {16905, 22732}, {16961, 7093}},
    {"spot 1", 640, 0x108000, 0x298000, {16968, 43147}, {16905, 27374}, {16961, 43083}},
    {"centre", 1600, 0x108000, 0x188000, {16968, 25160}, {16905, 25053}, {16961, 25153}},
    {"corner 0 0", 1600, 0x30000, 0x30000, {8177, 7029}, {15556, 22117}, {8273, 7093}},
    {"corner 1 0", 1600, 0x1E0000, 0x30000, {25615, 7029}, {18253, 22117}, {25519, 7093}},
    {"corner 0 1", 1600, 0x30000, 0x2E0000, {8177, 43147}, {15556, 27988}, {8273, 43083}},
    {"corner 1 1", 1600, 0x1E0000, 0x2E0000, {25615, 43147}, {18253, 27988}, {25519, 43083}},
    {"spot 0", 1600, 0x108000, 0x78000, {16968, 7029}, {16905, 22732}, {16961, 7093}},
    {"spot 1", 1600, 0x108000, 0x298000, {16968, 43147}, {16905, 27374}, {16961, 43083}},
};

TEST_F(CameraTest, FollowersKeepThePitchEdgesOnScreen) {
  for (const Follow& f : Follows) {
    const std::string label = std::string(f.where) + " at " + std::to_string(f.width);
    ScreenOf(f.width, f.width * 3 / 4);
    BallPosition = {f.ballX, f.ballY, 0};
    const int32_t z = CameraPosition.z;
    FollowBallCamera();
    EXPECT_EQ(CameraPosition.x, f.hard.x) << label;
    EXPECT_EQ(CameraPosition.y, f.hard.y) << label;
    EXPECT_EQ(CameraPosition.z, z) << label << ": the height is the zoom's";

    CameraPosition.x = 16896;
    CameraPosition.y = 25038;
    FollowBallCameraSmooth();
    EXPECT_EQ(CameraPosition.x, f.smoothStep.x) << label;
    EXPECT_EQ(CameraPosition.y, f.smoothStep.y) << label;
    for (int i = 0; i < 300; ++i) FollowBallCameraSmooth();
    EXPECT_EQ(CameraPosition.x, f.settled.x) << label;
    EXPECT_EQ(CameraPosition.y, f.settled.y) << label;
  }
}

TEST_F(CameraTest, FollowersSurviveAnyBallAndNoDisplay) {
  ScreenOf(640, 480);
  for (int32_t v : {INT32_MIN, INT32_MAX}) {
    BallPosition = {v, v, v};
    FollowBallCamera();
    FollowBallCameraSmooth();
  }
  ProjScale = 0;  // the ball steps in the tools without a display
  BallPosition = {CentreSpotX, CentreSpotY, 0};
  FollowBallCameraSmooth();
  FollowBallCamera();
  EXPECT_EQ(CameraPosition.x, 16968);
}

struct View {
  int32_t preset;
  int32_t ballX, ballY;
  int32_t yaw, pitch, distance;
};

// The generated presets look at the ball from 15000 up and 22000 back; a
// preset straight "above" the target along -y has yaw 2 by the 2047 wrap.
const View Views[] = {
    {1, 0x108000, 0x188000, 513, 512, -22000},  // at the ball itself
    {2, 0x108000, 0x188000, 1224, 842, -22000}, {3, 0x108000, 0x188000, 1537, 755, -22000},
    {5, 0x108000, 0x188000, 2, 829, -22000},    {6, 0x108000, 0x188000, 201, 842, -22000},
    {9, 0x108000, 0x188000, 1025, 829, -22000}, {1, 0x30000, 0x2E0000, 842, 853, -22000},
    {4, 0x30000, 0x2E0000, 1025, 562, -22000},  {6, 0x30000, 0x2E0000, 540, 862, -22000},
    {8, 0x30000, 0x2E0000, 834, 929, -22000},
};

TEST_F(CameraTest, PresetViewsTurnTowardTheBall) {
  ScreenOf(640, 480);
  InitCameraPresets();
  for (const View& v : Views) {
    const std::string label = "preset " + std::to_string(v.preset) + " ball " + std::to_string(v.ballX);
    CurrentPreset = v.preset;
    BallPosition = {v.ballX, v.ballY, 256};
    Camera = {1, 2, 3, 100, 7, 100, 0};
    SetCameraView();
    EXPECT_EQ(Camera.yaw, v.yaw) << label;
    EXPECT_EQ(Camera.pitch, v.pitch) << label;
    EXPECT_EQ(Camera.distance, v.distance) << label;
    EXPECT_EQ(Camera.roll, 7) << label << ": the roll is left alone";
    const TCameraPreset& p = CameraPresets[v.preset];
    EXPECT_EQ(Camera.focusX, p.x) << label;
    EXPECT_EQ(Camera.focusY, p.y) << label;
    EXPECT_EQ(Camera.focusZ, p.z) << label;
    EXPECT_EQ(ViewTarget.x, v.ballX / 64) << label;
    EXPECT_EQ(ViewTarget.y, v.ballY / 64) << label;
    EXPECT_EQ(ViewTarget.z, 2) << label << ": the ball's height in 128ths";
  }
}

TEST_F(CameraTest, FixedPersonAndFollowPresets) {
  ScreenOf(640, 480);
  CameraPresets[3] = TCameraPreset{100, 200, 300, 400, 500, 600, 700, 0, 0, 0, 1};
  CurrentPreset = 3;
  Camera = {11, 12, 13, 1, 2, 3, 4};
  SetCameraView();
  EXPECT_EQ(Camera.focusX, 100);
  EXPECT_EQ(Camera.focusY, 200);
  EXPECT_EQ(Camera.focusZ, 300);
  EXPECT_EQ(Camera.pitch, 400);
  EXPECT_EQ(Camera.roll, 500);
  EXPECT_EQ(Camera.yaw, 600);
  EXPECT_EQ(Camera.distance, 700);
  EXPECT_EQ(ViewTarget.x, 11) << "a fixed view keeps the old focus as its target";
  EXPECT_EQ(ViewTarget.z, 13);

  // Looking at person 5, from straight along +x of it: yaw 1536 + 3072 - 2047 x 2.
  CameraPresets[4] = TCameraPreset{1000, 25088, 15000, 0, 0, 0, -22000, 0, 0, 5, 0};
  Persons[5].x = 64 * 3000;
  Persons[5].y = 64 * 25088;
  Persons[5].z = 64 * 10;
  CurrentPreset = 4;
  SetCameraView();
  EXPECT_EQ(ViewTarget.x, 3000);
  EXPECT_EQ(ViewTarget.y, 25088);
  EXPECT_EQ(ViewTarget.z, 10);
  EXPECT_EQ(Camera.yaw, (512 + 3072) % 2047);
  EXPECT_EQ(Camera.focusX, 1000);
  Persons[5] = TPerson{};

  // The follow-ball view: the zoom's height and the hard follower.
  InitCameraPresets();
  CameraPosition.z = 1;
  BallPosition = {0x30000, 0x30000, 0};
  CurrentPreset = 0;
  SetCameraView();
  EXPECT_EQ(ViewZoom, MatchZoom);
  EXPECT_EQ(CameraPosition.z, 711 * 3072 / 148);
  EXPECT_EQ(CameraPosition.x, 8178);
  EXPECT_EQ(CameraPosition.y, 7029);
}

TEST_F(CameraTest, PresetOutsideTheTenIsTheFirst) {
  ScreenOf(640, 480);
  InitCameraPresets();
  BallPosition = {0x30000, 0x30000, 0};
  for (int32_t preset : {-3, 10, INT32_MIN, INT32_MAX}) {
    CurrentPreset = preset;
    CameraPosition.x = CameraPosition.y = 0;
    SetCameraView();
    EXPECT_EQ(CameraPosition.x, 8178) << preset;
    EXPECT_EQ(CameraPosition.y, 7029) << preset;
    EXPECT_EQ(CurrentPreset, preset) << "the value itself is kept";
  }
}

}  // namespace
