// Frames to look at: text in each font and band, a menu panel with a raised
// box, and the scanner over the pitch, drawn with the generated pictures of
// the game folder and written as PNG files into screens/ of the build tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "platform/files.h"
#include "tests/support/testing.h"

namespace {

namespace fs = std::filesystem;

class DrawScreensTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    testing_support::CopyGameData(folder_.path());
    for (const char* name : {"gfx\\crwd.bmp", "gfx\\text.bmp", "gfx\\textl.bmp", "gfx\\gr03.bmp",
                             "gfx\\tile.bmp", "gfx\\flags.bmp", "gfx\\krads.bmp"})
      if (!platform::FileExists(name)) GTEST_SKIP() << "the game folder has no " << name << " yet";
    fs::create_directories(QV_SCREENS_DIR);
    ASSERT_TRUE(InitGraphics(640, 480));
    // The slots in the game's order.
    CreateImageSurface(ScreenWidth, ScreenHeight);
    LoadImageSurface("gfx\\text.bmp", 0);
    LoadImageSurface("gfx\\gr03.bmp", SystemMemoryCapability);
    LoadImageMemory("gfx\\gr03.bmp");
    LoadImageMemory("gfx\\crwd.bmp");
    LoadImageMemory("gfx\\krads.bmp");
    LoadImageSurface("gfx\\tile.bmp", SystemMemoryCapability);
    LoadImageMemory("gfx\\text.bmp");
    LoadImageSurface("gfx\\flags.bmp", SystemMemoryCapability);
    BuildFontTables();
  }
  void TearDown() override {
    ShutdownGraphics();
    HeadlessTest::TearDown();
  }

  // Shows the back buffer and writes what the screen shows.
  static void Shoot(const std::string& name) {
    ASSERT_EQ(FlipScreen(), DisplayOk);
    const std::string path = std::string(QV_SCREENS_DIR) + "/" + name + ".png";
    EXPECT_TRUE(platform::headless::WriteFrontPng(path)) << path;
  }

  static void DrawSamples(int32_t top) {
    static const char* const lines[] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ 01234\xD9\xC0",
        "56789 : . abcdefghijklmnopqrstuvwxyz ()",
        "+ - & ? @ ' _ , ! \xB0 \xE8\xE0\xF9\xE9\xF4\xEA\xEE",
    };
    for (int32_t band = 0; band < 3; ++band)
      for (int32_t line = 0; line < 3; ++line)
        DrawText(16, top + 20 * (3 * band + line), lines[line], static_cast<uint8_t>(band << 3));
  }
};

TEST_F(DrawScreensTest, TextInEveryFontAndBand) {
  ClearScreen(0);
  DrawSamples(8);
  DrawSmallText(16, 196, "SMALL FONT: THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789", 0);
  DrawSmallText(16, 206, "small font: the quick brown fox jumps over the lazy dog", 0);
  // Alignment and the two tab stops.
  DrawText(320, 222, "CENTRED TEXT", AlignCentre | 8);
  DrawText(624, 222, "Right aligned", AlignRight);
  DrawText(16, 242, "Quorvel>3}1", 16);
  DrawText(16, 262, "Brass>0}2", 0);
  ReloadImageSurface(1, "GFX\\textl.bmp");
  ReloadImageMemory(7, "GFX\\textl.bmp");
  BuildFontTables();
  DrawSamples(288);
  Shoot("text_fonts_and_bands");
  EXPECT_GT(TextWidth("QUORVEL"), 7 * 4);
}

TEST_F(DrawScreensTest, PanelWithARaisedBox) {
  FrameCounter = 40;
  FillTiled(0, 0, ScreenWidth, ScreenHeight, 2);
  PanelOrigin = {200, 60};
  PanelHeight = 360;
  DrawWindowFrame();
  DrawTextAt(16, 12, "SINGLE GAME", 0);
  DrawRaisedBoxAt(16, 48, 200, 24, 0);
  DrawTextAt(24, 52, "Home team>Quorvel", 8);
  DrawRaisedBoxAt(16, 84, 200, 24, 0);
  DrawTextAt(24, 88, "Away team>Brassfield", 16);
  FillRectAt(16, 130, 200, 20, 146);
  DrawTextAt(116, 132, "PLAY MATCH", AlignCentre);
  DrawSmallTextAt(16, 170, "ESC TO RETURN", 0);
  DrawPanel(16, 300, 160, 120, 6);
  DrawText(96, 350, "PANEL", AlignCentre | 8);
  PanelOrigin = {0, 0};
  FrameCounter = 0;
  Shoot("panel_with_raised_box");
}

TEST_F(DrawScreensTest, LoadingPictureAfterItsFade) {
  ShowBitmapScreen("gfx\\loading640.bmp");
  FadeIn();
  EXPECT_TRUE(platform::headless::WriteFrontPng(std::string(QV_SCREENS_DIR) + "/loading_after_fade_in.png"));
  // After the fade the screen shows the picture's own colours.
  EXPECT_EQ(platform::headless::CurrentPalette()[255].red, WorkingPalette[255].red);
}

TEST_F(DrawScreensTest, ScannerOverThePitch) {
  FillTiled(0, 0, ScreenWidth, ScreenHeight, 2);
  // Two sides in a 4-4-2 and the ball near the centre spot (world units:
  // the scanner shows x from 3072 to 30720 and y from 3072 to 47104).
  const int32_t shape[11][2] = {{16896, 5000}, {6000, 12000}, {13000, 11000}, {20800, 11000},
                                {27800, 12000}, {6000, 20000}, {13000, 19000}, {20800, 19000},
                                {27800, 20000}, {13500, 24000}, {20300, 24500}};
  for (int32_t i = 0; i < 11; ++i) {
    SceneObjects[14 + i].x = shape[i][0];
    SceneObjects[14 + i].y = shape[i][1];
    SceneObjects[25 + i].x = 33792 - shape[i][0];
    SceneObjects[25 + i].y = 50176 - shape[i][1];
  }
  SceneObjects[39].x = 17500;
  SceneObjects[39].y = 25600;
  ScannerTeamColour[0] = 221u * 0x01010101u;
  ScannerTeamColour[1] = 255u * 0x01010101u;
  LockImage(-1);
  DrawScanner();
  UnlockImage(-1);
  Shoot("scanner");
  for (int32_t i = 14; i <= 39; ++i) SceneObjects[i] = {};
}

}  // namespace
