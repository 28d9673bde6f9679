// Frames to look at: the match scene through the match camera and the free
// cameras, drawn by the 3D board build into the device, written into
// screens/fx/ under the 8-bit build's names, each beside the 8-bit build's
// frame of the same view when that frame exists (screens/scene/).
#include <filesystem>

#include "tests/support/fx_board.h"
#include "tests/support/fx_frames.h"
#include "tests/support/match_objects.h"

namespace {

namespace fs = std::filesystem;
using fx_frames::Picture;

class SceneScreensFx : public fx_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    fs::create_directories(Dir());
  }
  void TearDown() override {
    BoardTest::TearDown();
    testing_support::ClearObjectTables();
  }
  static fs::path Dir() { return fx_frames::Dir(); }

  // The board at a screen size, the slots loaded, the match scene in it
  // dressed as this build's match set-up dresses it.
  void StartScene(int32_t width, int32_t height) {
    ShutdownGraphics();
    testing_support::ClearObjectTables();
    ASSERT_TRUE(Start(width, height));
    LoadSlots();
    PitchType = 3;
    scene_ = testing_support::BuildMatchObjects();
    TObjectRecord& pitch = SceneObjects[scene_.pitch];
    for (int i = 0; i < pitch.polygonCount; ++i) {
      pitch.polygons[i].type = 21;
      pitch.polygons[i].colour = 192;
    }
    testing_support::AddMatchPlayers(scene_);
    PrepareSceneObjects();
    BuildStaticScene();
  }

  static void MatchCamera(int32_t x, int32_t y) {
    FreeCamera = 0;
    Camera = {x, y, 0, 512, 0, 0, 0};
    CameraPosition = {x, y, 0};
    UpdateCameraMatrix();
    SetPitchZoom(ScreenWidth * 148 / 640, true);
    DrawPitchBackground();
    DrawScenePolygons();
  }
  static void FreeView(const TCamera& camera) {
    FreeCamera = 1;
    Camera = camera;
    UpdateCameraMatrix();
    ClearScreenSky();
    RenderStaticScene();
    RenderSceneObjects();
    DrawStaticPolygons();
    DrawScenePolygons();
    FreeCamera = 0;
  }

  static Picture Keep(const std::string& name) { return fx_frames::Keep(name, fs::path(QV_SCREENS_DIR) / "scene"); }
  static size_t CountBlack(const Picture& p) {
    return static_cast<size_t>(std::count(p.pixels.begin(), p.pixels.end(), 0u));
  }

  testing_support::MatchScene scene_;
};

TEST_F(SceneScreensFx, MatchCamera) {
  for (const auto& [w, h] : {std::pair<int, int>{640, 480}, {1600, 1200}}) {
    StartScene(w, h);
    const std::string size = std::to_string(w);
    MatchCamera(16896, 7000);
    const Picture goal = Keep("match_goal_" + size);
    EXPECT_LT(CountBlack(goal), static_cast<size_t>(w * h / 100)) << "the pitch covers the screen";
    MatchCamera(16896, 25088);
    Keep("match_centre_" + size);
    MatchCamera(27000, 19000);
    Keep("match_touchline_" + size);
  }
}

TEST_F(SceneScreensFx, FreeCameras) {
  for (const auto& [w, h] : {std::pair<int, int>{640, 480}, {1600, 1200}}) {
    StartScene(w, h);
    const std::string size = std::to_string(w);
    FreeView({16896, 25088, 0, 1024 - 150, 0, 1536, -24000});
    const Picture broadcast = Keep("free_broadcast_" + size);
    EXPECT_LT(CountBlack(broadcast), static_cast<size_t>(w * h / 2));
    FreeView({16896, 8000, 600, 1024 - 70, 0, 1024, -9000});
    Keep("free_goal_" + size);
  }
}

}  // namespace
