// Frames of the stadium dressing to look at, written to screens/dressing/:
// the font surface with the laid-out score bar (slot 1) and the font page
// with both sides' kit blocks (slot 7), a frame with the bar where the match
// overlay shows it and the blocks enlarged, and players wearing every kit
// style, drawn by the 3D engine from the generated game folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "platform/png.h"
#include "tests/support/match_scene.h"
#include "tests/support/scene_fixture.h"
#include "tools/qvdata/palette.h"

namespace {

using testing_support::FrameBuffer;

struct KitPair {
  const char* name;
  uint8_t style[2];
};
const KitPair Pairs[] = {{"normal_stripes", {0, 1}},
                         {"checks_quarts", {2, 3}},
                         {"hoops_halves", {4, 5}},
                         {"hoop_stripes", {6, 1}}};

class DressingScreens : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    std::filesystem::create_directories(Dir());
    for (auto& side : SidePlayers)
      for (TPerson*& p : side) p = nullptr;
    for (TPerson& p : Persons) p = TPerson{};
    // Red shirts with white, blue with yellow.
    MatchTeams[0] = TTeamRecord{};
    MatchTeams[0].HomeShirt = 221;
    MatchTeams[0].HomeArms = 255;
    MatchTeams[0].HomeShorts = 255;
    MatchTeams[0].HomeSocks = 221;
    MatchTeams[1] = TTeamRecord{};
    MatchTeams[1].HomeShirt = 37;
    MatchTeams[1].HomeArms = 254;
    MatchTeams[1].HomeShorts = 3;
    MatchTeams[1].HomeSocks = 37;
    std::strcpy(ScoreBarNames[0], "Ayton Rovers");
    std::strcpy(ScoreBarNames[1], "Brook Vale");
    Score[0] = 1;
    Score[1] = 2;
    MatchMode = 3;
    static TFixture firstLeg{0, 0, 0, 2, 0};
    CurrentFixture = &firstLeg;
    TacticsRequest = 1;
  }
  void TearDown() override {
    testing_support::StopGraphics();
    MatchMode = 0;
    TacticsRequest = 0;
    GameDataTest::TearDown();
  }
  static std::string Dir() { return std::string(QV_SCREENS_DIR) + "/dressing"; }

  static void Wear(const KitPair& pair) {
    MatchTeams[0].HomeKitStyle = pair.style[0];
    MatchTeams[1].HomeKitStyle = pair.style[1];
  }
};

TEST_F(DressingScreens, ScoreBarAndKitBlocks) {
  ASSERT_TRUE(testing_support::StartGraphics(640, 480));
  BuildFontTables();
  for (const KitPair& pair : Pairs) {
    // Each pair on a fresh font page, as a match starts.
    ReloadImageMemory(7, "GFX\\text.bmp");
    Wear(pair);
    PaintKitTextures();
    LayoutScoreBar();
    EXPECT_EQ(ScreenWidth, 640);
    const std::string name = pair.name;
    EXPECT_TRUE(WriteImageSlotPng(1, Dir() + "/slot1_scorebar.png"));
    EXPECT_TRUE(WriteImageSlotPng(7, Dir() + "/slot7_kits_" + name + ".png"));
    // The bar where the match overlay blits it, and the two blocks eight
    // times their size below it.
    ClearScreen(113);
    BlitImageClipped(ScreenWidth - ScoreBarWidth, 4, 0, 144, ScoreBarWidth - 42, 16, 1);
    const uint8_t* page = ImageBank.memory[7];
    for (int32_t s = 0; s < 2; ++s)
      for (int32_t y = 0; y < 8 * 25; ++y)
        for (int32_t x = 0; x < 8 * 25; ++x)
          BackBuffer->Row(60 + y)[40 + 240 * s + x] =
              page[(255 - (160 + 32 * s + y / 8)) * 256 + x / 8];
    EXPECT_TRUE(WriteImageSlotPng(-1, Dir() + "/overlay_" + name + ".png"));
  }
  EXPECT_GT(ScoreBarWidth, 100);
}

// The frame inside its guard band, through the game palette.
bool WriteFramePng(const std::string& path, const FrameBuffer& frame) {
  platform::PaletteEntry palette[256];
  std::copy(GamePaletteColours().begin(), GamePaletteColours().end(), palette);
  return platform::WritePng(path, frame.Row(0), frame.width(), frame.height(), frame.pitch(), palette);
}

TEST_F(DressingScreens, PlayersWearEveryKitStyle) {
  ASSERT_TRUE(testing_support::StartGraphics(1024, 768));
  PitchType = 3;
  const testing_support::MatchScene scene = testing_support::BuildMatchObjects();
  ASSERT_EQ(InbetweenCount, 105);
  (void)scene;
  // Five figures a side in a row, turned to show front, back and sides.
  const int32_t first = SceneObjectCount;
  const int32_t headings[5] = {0, 1024, 512, 1536, 256};
  const int32_t poses[5] = {testing_support::poses::Standing, 8, testing_support::poses::Standing, 22,
                            testing_support::poses::Standing};
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t i = 0; i < 5; ++i) {
      TObjectRecord* o = testing_support::AddFigure(14200 + 1300 * i, 25088 + 1600 * s, headings[i],
                                                    poses[i], {}, 227, 117, false);
      ASSERT_NE(o, nullptr);
      Persons[5 * s + i].object = o;
      SidePlayers[s][1 + i] = &Persons[5 * s + i];
    }
  for (int32_t i = first; i < SceneObjectCount; ++i) PrepareObject(SceneObjects[i]);
  PrepareSceneObjects();
  BuildStaticScene();
  TPlayerRecord player{};
  player.Skin = 227;
  player.Hair = 117;
  for (const KitPair& pair : Pairs) {
    ReloadImageMemory(7, "GFX\\text.bmp");
    Wear(pair);
    PaintKitTextures();
    for (int32_t s = 0; s < 2; ++s)
      for (int32_t i = 1; i <= 5; ++i) ColourPlayerObject(SidePlayers[s][i], MatchTeams[s], player);
    FrameBuffer frame(1024, 768);
    FreeCamera = 1;
    Camera = {16900, 25900, 500, 1024 - 100, 0, 0, -6000};
    UpdateCameraMatrix();
    ClearScreenSky();
    RenderStaticScene();
    RenderSceneObjects();
    frame.CopyFrom(*BackBuffer);
    frame.Attach();
    DrawStaticPolygons();
    DrawScenePolygons();
    EXPECT_EQ(frame.GuardDamage(), 0);
    EXPECT_TRUE(WriteFramePng(Dir() + "/players_" + std::string(pair.name) + ".png", frame));
    FreeCamera = 0;
  }
}

}  // namespace
