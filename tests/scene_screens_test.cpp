// Frames of the 3D scene to look at, written to screens/scene/: the stadium,
// both goals, the ball and both teams in their poses and kits, through the
// match camera at 640 x 480 and 1600 x 1200 and through two free cameras,
// plus a close look at the player poses. Graphics start as in the game; the
// pitch background and the sky are drawn on the display's back buffer, then
// the 3D scene is drawn over a copy of it inside a guard band, which must
// come through untouched.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/png.h"
#include "tests/support/match_scene.h"
#include "tests/support/scene_fixture.h"
#include "tools/qvdata/palette.h"

namespace {

using testing_support::FrameBuffer;

// The frame inside its guard band, through the game palette.
bool WritePng(const std::string& path, const FrameBuffer& frame) {
  platform::PaletteEntry palette[256];
  std::copy(GamePaletteColours().begin(), GamePaletteColours().end(), palette);
  return platform::WritePng(path, frame.Row(0), frame.width(), frame.height(), frame.pitch(), palette);
}

class SceneScreens : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    std::filesystem::create_directories(Dir());
  }
  void TearDown() override {
    testing_support::StopGraphics();
    GameDataTest::TearDown();
  }
  static std::string Dir() { return std::string(QV_SCREENS_DIR) + "/scene"; }

  // Graphics at a screen size and the match scene in them.
  void Start(int32_t width, int32_t height, bool players = true) {
    testing_support::StopGraphics();
    ASSERT_TRUE(testing_support::StartGraphics(width, height));
    PitchType = 3;
    scene_ = testing_support::BuildMatchObjects();
    ASSERT_EQ(StaticObjectCount, 49);
    ASSERT_EQ(InbetweenCount, 105);
    if (players) testing_support::AddMatchPlayers(scene_);
    for (int r = 0; r < 2; ++r) {
      TObjectRecord& ring = SceneObjects[scene_.cursorsFirst + r];
      for (int i = 0; i < ring.polygonCount; ++i) ring.polygons[i].colour = ShadeTable[205 * 256 + 113];
    }
    PrepareSceneObjects();
    BuildStaticScene();
  }

  // The match camera straight down over (x, y), at the match's zoom, on the
  // textured pitch.
  void MatchCamera(FrameBuffer& frame, int32_t x, int32_t y) {
    FreeCamera = 0;
    PitchMode = 3;
    Camera = {x, y, 0, 512, 0, 0, 0};
    CameraPosition = {x, y, 0};
    UpdateCameraMatrix();
    SetPitchZoom(ScreenWidth * 148 / 640, true);
    DrawPitchBackground();
    frame.CopyFrom(*BackBuffer);
    frame.Attach();
    DrawScenePolygons();
  }
  void FreeView(FrameBuffer& frame, const TCamera& camera) {
    FreeCamera = 1;
    Camera = camera;
    UpdateCameraMatrix();
    ClearScreenSky();
    RenderStaticScene();
    RenderSceneObjects();
    frame.CopyFrom(*BackBuffer);
    frame.Attach();
    DrawStaticPolygons();
    DrawScenePolygons();
  }
  void Keep(const FrameBuffer& frame, const std::string& name) {
    EXPECT_EQ(frame.GuardDamage(), 0) << name;
    EXPECT_TRUE(WritePng(Dir() + "/" + name + ".png", frame)) << name;
  }

  testing_support::MatchScene scene_;
};

TEST_F(SceneScreens, MatchCamera) {
  for (const auto& [w, h] : {std::pair<int, int>{640, 480}, {1600, 1200}}) {
    Start(w, h);
    FrameBuffer frame(w, h);
    const std::string size = std::to_string(w);
    MatchCamera(frame, 16896, 7000);
    Keep(frame, "match_goal_" + size);
    EXPECT_GT(frame.Count(18), 0) << "shadows";
    EXPECT_LT(frame.Count(0), w * h / 100) << "the pitch covers the screen (the boots are colour 0)";
    MatchCamera(frame, 16896, 25088);
    Keep(frame, "match_centre_" + size);
    MatchCamera(frame, 27000, 19000);
    Keep(frame, "match_touchline_" + size);
  }
}

TEST_F(SceneScreens, FreeCameras) {
  for (const auto& [w, h] : {std::pair<int, int>{640, 480}, {1600, 1200}}) {
    Start(w, h);
    FrameBuffer frame(w, h);
    const std::string size = std::to_string(w);
    // From high in the west stand, across the pitch toward the east. A
    // camera looks back along its yaw, tilted down by 1024 - pitch.
    FreeView(frame, {16896, 25088, 0, 1024 - 150, 0, 1536, -24000});
    Keep(frame, "free_broadcast_" + size);
    // Low behind the north goal, looking up the pitch.
    FreeView(frame, {16896, 8000, 600, 1024 - 70, 0, 1024, -9000});
    Keep(frame, "free_goal_" + size);
  }
}

TEST_F(SceneScreens, PlayerPoses) {
  // Twelve figures in a row in the middle of the pitch, seen from the side
  // and a little above; the second row from the other side's colours.
  Start(1600, 1200, false);
  const int shown[12] = {testing_support::poses::Standing, 1, 8, 22, 29, 56, 70, 84, 60, 94, 95, 104};
  const testing_support::Kit red = {221, 255, 221, 221}, blue = {37, 3, 37, 255};
  const int32_t first = SceneObjectCount;
  for (int i = 0; i < 12; ++i) {
    const bool keeper = i >= 6 && i <= 8;
    testing_support::AddFigure(11000 + 1100 * i, 25088, 512, shown[i], red, 227, 117, keeper);
    testing_support::AddFigure(11000 + 1100 * i, 27500, 1536, shown[i], blue, 210, 45, keeper);
  }
  testing_support::AddBall(11000 + 1100 * 10 + 60, 25088 + 40, 380);
  // Only the new instances: the static scene is merged already.
  for (int i = first; i < SceneObjectCount; ++i) PrepareObject(SceneObjects[i]);
  FrameBuffer frame(1600, 1200);
  FreeView(frame, {17000, 26300, 300, 1024 - 60, 0, 0, -11000});
  Keep(frame, "poses_side");
  FreeView(frame, {17000, 26300, 300, 1024 - 330, 0, 0, -11000});
  Keep(frame, "poses_above");
  FrameBuffer down(1600, 1200);
  MatchCamera(down, 17000, 26300);
  Keep(down, "poses_match_camera");
}

}  // namespace
