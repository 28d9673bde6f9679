// The pitch background of the top-down view on the display's back buffer:
// one colour, checks of three shades, or the tiled pitch texture.
#include <set>

#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

class PitchBackgroundTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    ASSERT_TRUE(testing_support::StartGraphics(640, 480));
    FreeCamera = 0;
    Camera = {16896, 25088, 0, 512, 0, 0, 0};
    CameraPosition = {16896, 25088, 0};
    UpdateCameraMatrix();
  }
  void TearDown() override {
    testing_support::StopGraphics();
    GameDataTest::TearDown();
  }
  std::set<int> Colours(int step = 3) const {
    std::set<int> colours;
    for (int y = 0; y < BackBuffer->height; y += step)
      for (int x = 0; x < BackBuffer->width; x += step) colours.insert(BackBuffer->Row(y)[x]);
    return colours;
  }
};

TEST_F(PitchBackgroundTest, ChecksAndOneColour) {
  PitchType = 2;
  PitchMode = 2;
  SetPitchZoom(148, false);
  DrawPitchBackground();
  EXPECT_EQ(Colours(), (std::set<int>{93, 94, 95}));
  // One tile of the pitch to a check: 148 pixels at this zoom.
  EXPECT_NE(BackBuffer->Row(0)[0], BackBuffer->Row(0)[150]);
  PitchMode = 1;
  PitchType = 0;
  DrawPitchBackground();
  EXPECT_EQ(Colours(1), (std::set<int>{113}));
}

TEST_F(PitchBackgroundTest, TiledTextureFollowsTheCamera) {
  PitchMode = 3;
  SetPitchZoom(148, true);
  DrawPitchBackground();
  // Every pixel comes from the pitch picture.
  std::set<int> texture;
  for (int i = 0; i < 65536; ++i) texture.insert(ImageBank.memory[3][i]);
  const std::set<int> shown = Colours();
  EXPECT_GT(shown.size(), 4u);
  for (int c : shown) EXPECT_EQ(texture.count(c), 1u) << c;
  // Moved by one tile, the picture shows the neighbouring quarter: moved by
  // two, the same picture again.
  std::vector<uint8_t> first(BackBuffer->pixels);
  CameraPosition.x += 2 * 3072;
  SetPitchZoom(148, false);
  DrawPitchBackground();
  EXPECT_EQ(BackBuffer->pixels, first);
  CameraPosition.x -= 3072;
  SetPitchZoom(148, false);
  DrawPitchBackground();
  EXPECT_NE(BackBuffer->pixels, first);
}

TEST_F(PitchBackgroundTest, TransformWorkIsDoneInEveryMode) {
  testing_support::BuildMatchObjects();
  PrepareSceneObjects();
  for (uint8_t mode : {1, 2, 3}) {
    PitchMode = mode;
    SetPitchZoom(148, mode == 3);
    ScenePolygonCount = 0;
    DrawPitchBackground();
    // The pitch lines, the centre circle, flags and cursors are all in view
    // of the middle of the pitch.
    EXPECT_GT(ScenePolygonCount, 40) << int(mode);
  }
}

}  // namespace
