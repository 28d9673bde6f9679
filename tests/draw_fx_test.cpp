// The 3D board build's 2D drawing: fills and their overlays, the outlines'
// lines, the fade into the front buffer, the scanner's dots through the lock,
// and the wrapped pitch page.
#include "engine/krx.h"
#include "tests/support/fx_board.h"

namespace {

using fx_testing::BoardTest;

class DrawTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_TRUE(Start());
    LoadSlots();
  }
};

TEST_F(DrawTest, FillsAreGradedQuadsAndNegativeColoursDarken) {
  Record();
  FillRect(10, 20, 100, 50, -80);
  auto quad = Drawn("grDrawTriangle");
  ASSERT_EQ(quad.size(), 2u);
  EXPECT_EQ(CallsStarting("guColorCombineFunction").back(), "guColorCombineFunction GR_COLORCOMBINE_ZERO");
  EXPECT_EQ(quad[0][0].a, 64.0f);   // top left
  EXPECT_EQ(quad[0][1].a, 128.0f);  // top right
  EXPECT_EQ(quad[0][2].a, 64.0f);   // bottom right
  EXPECT_EQ(quad[1][2].a, 128.0f);  // bottom left

  Record();
  FillRectFade(0, 0, 640, 480, -90);
  quad = Drawn("grDrawTriangle");
  ASSERT_EQ(quad.size(), 2u);
  EXPECT_EQ(quad[0][1].a, 76.0f);
  EXPECT_EQ(quad[0][0].a, 76.0f);

  // A colour: the palette colour brighter at two corners, darker at two; the
  // right edge cut at the screen, the bottom not.
  Record();
  FillRect(600, 460, 100, 100, 9);
  quad = Drawn("grDrawTriangle");
  ASSERT_EQ(quad.size(), 2u);
  EXPECT_EQ(quad[0][1].x, 640.0f);
  EXPECT_EQ(quad[0][2].y, 560.0f);
  const TPaletteEntry c = GamePalette[9];
  EXPECT_EQ(quad[0][0].r, static_cast<float>(std::min(c.red * 152 / 128, 255)));
  EXPECT_EQ(quad[0][1].g, static_cast<float>(std::min(c.green * 104 / 128, 255)));
}

TEST_F(DrawTest, ARaisedRectDrawsItsShadowThenItsLightLines) {
  Record();
  DrawRaisedRect(10, 20, 100, 30, 0);
  const auto lines = Drawn("grDrawLine");
  ASSERT_EQ(lines.size(), 8u);
  const float light[4][4] = {{10, 21, 110, 21}, {11, 20, 11, 50}, {110, 50, 11, 50}, {110, 50, 110, 21}};
  for (int k = 0; k < 4; ++k) {
    const auto& shadow = lines[static_cast<size_t>(k)];
    const auto& line = lines[static_cast<size_t>(k + 4)];
    EXPECT_EQ(line[0].x, light[k][0]) << k;
    EXPECT_EQ(line[0].y, light[k][1]) << k;
    EXPECT_EQ(line[1].x, light[k][2]) << k;
    EXPECT_EQ(line[1].y, light[k][3]) << k;
    EXPECT_EQ(shadow[0].x, light[k][0] + 1) << k;
    EXPECT_EQ(shadow[0].y, light[k][1] + 1) << k;
  }
  const auto colours = CallsStarting("grConstantColorValue");
  char white[40];
  std::snprintf(white, sizeof white, "grConstantColorValue 0x%08X", GameRgb(255));
  EXPECT_EQ(colours.back(), white);
  // The top line lies in row 21, its shadow in row 22.
  EXPECT_EQ(BackPixel(50, 21), glide::device::Rgb(Pack555(GamePalette[255].red, GamePalette[255].green,
                                                            GamePalette[255].blue)));
  EXPECT_EQ(BackPixel(50, 22), glide::device::Rgb(Pack555(GamePalette[0].red, GamePalette[0].green,
                                                            GamePalette[0].blue)));
}

TEST_F(DrawTest, FadeOutDarkensTheFrontPictureAndLeavesTheBackOne) {
  ClipTriangles = 0;
  FillQuadFlat({0, 0}, {640, 0}, {640, 480}, {0, 480}, 0xFFFFFF);
  FlipScreen();  // white in front
  FillQuadFlat({0, 0}, {640, 0}, {640, 480}, {0, 480}, 0x0000F8);
  const uint32_t back = BackPixel(5, 5);
  Record();
  FadeOut();
  const auto calls = Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(CallsStarting("grRenderBuffer").front(), "grRenderBuffer GR_BUFFER_FRONTBUFFER");
  EXPECT_EQ(CallsStarting("grRenderBuffer").back(), "grRenderBuffer GR_BUFFER_BACKBUFFER");
  EXPECT_EQ(CallsStarting("grRenderBuffer").size(), 2u);
  EXPECT_EQ(Drawn("grDrawTriangle").size(), 34u);  // 17 overlays
  EXPECT_LE(FrontPixel(320, 240) & 0xFF, 8u);
  EXPECT_EQ(BackPixel(5, 5), back);
  FlipScreen();
  WaitGraphicsIdle();
  EXPECT_EQ(FrontPixel(5, 5), back);
}

TEST_F(DrawTest, TheScannerDotsGoThroughTheLockKeptToTheBuffer) {
  ScannerColourPair[0] = 0x7C007C00u;  // red in both halves
  ScannerColourPair[1] = 0x001F001Fu;
  SceneObjectCount = 40;
  for (int i = 14; i < 36; ++i) SceneObjects[i].x = SceneObjects[i].y = 100 << 8;
  SceneObjects[14].x = 60 << 8;
  SceneObjects[14].y = 50 << 8;
  SceneObjects[25].x = -1 << 8;  // at the left edge: cut, not written before the row
  SceneObjects[25].y = 479 << 8;
  SceneObjects[39].x = 40 << 8;
  SceneObjects[39].y = 150 << 8;
  FrameCounter = 2;
  DrawScanner();
  EXPECT_EQ(BackPixel(60, 50), 0xFF0000u);
  EXPECT_EQ(BackPixel(61, 51), 0xFF0000u);
  EXPECT_EQ(BackPixel(62, 51), 0u);
  EXPECT_EQ(BackPixel(0, 479), 0x0000FFu);
  EXPECT_EQ(BackPixel(40, 149), 0xFFFFFFu);  // even frame: white
  FrameCounter = 3;
  DrawScanner();
  EXPECT_EQ(BackPixel(40, 149), 0u);
  // A failed lock skips the dots, never the lines.
  glide::device::FailLock(true);
  FrameCounter = 2;
  Record();
  DrawScanner();
  EXPECT_EQ(Drawn("grDrawLine").size(), 11u);
  EXPECT_TRUE(CallsStarting("grLfbUnlock").empty());
  EXPECT_EQ(BackPixel(40, 149), 0u);
  SceneObjectCount = 0;
}

TEST_F(DrawTest, ThePitchPageWrapsFromTheCentreOffsetAboveTheCentreSpot) {
  const TPitchTexture p = PitchTextureAt({1536, 2048, 711 * 6});  // a page of 256 pixels at 1/4
  EXPECT_TRUE(p.drawn);
  EXPECT_EQ(p.origin.x, -320);
  EXPECT_EQ(p.origin.y, -240);
  EXPECT_EQ(p.s0, -80.0f);
  EXPECT_EQ(p.t0, 60.0f);
  EXPECT_EQ(p.s1, 80.0f);
  EXPECT_EQ(p.t1, -60.0f);
  EXPECT_FALSE(PitchTextureAt({1536, 2048, 0}).drawn);

  Record();
  CameraPosition = {1536, 2048, 711 * 6};
  SceneObjectCount = 0;
  DrawPitchBackground();
  const auto pieces = Drawn("grDrawTriangle");
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0][0].tmu[0].sow, -80.0f);
  EXPECT_EQ(pieces[0][2].tmu[0].tow, -60.0f);
  EXPECT_EQ(PitchScreenOrigin.x, -320);
}

}  // namespace
