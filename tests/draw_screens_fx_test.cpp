// Frames to look at: the 8-bit build's 2D drawing pictures (fonts and bands,
// a panel with raised boxes, the scanner) drawn by the 3D board build,
// written into screens/fx/ under the same names and beside the 8-bit frames.
#include "engine/krx.h"
#include "tests/support/fx_board.h"
#include "tests/support/fx_frames.h"

namespace {

namespace fs = std::filesystem;

// Fixture for pictures meant to be looked at: each test draws one scene through the 3D board, then
// Keep stores the frame. Only the text test also checks pixels.
class DrawScreensFx : public fx_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    fs::create_directories(fx_frames::Dir());
    ASSERT_TRUE(Start());
    LoadSlots();
    ClipTriangles = 0;
  }
  // Passes on the folder where the 8-bit tests write their PNG files, so a name used here must
  // match theirs for the two frames to be paired.
  static fx_frames::Picture Keep(const std::string& name) {
    return fx_frames::Keep(name, fs::path(QV_SCREENS_DIR));
  }
  // The pitch picture (slot 2, 16-bit) over the whole screen.
  static void PitchUnder() {
    // Steps by whole 256-pixel pages: 640 by 480 takes 3 columns and 2 rows, and the last ones,
    // from x 512 and y 256, run past the screen edge.
    for (int32_t y = 0; y < ScreenHeight; y += 256)
      for (int32_t x = 0; x < ScreenWidth; x += 256) BlitImageRect(2, x, y, 0, 0, 256, 256);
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

TEST_F(DrawScreensFx, TextInEveryFontAndBand) {
  FillRect(0, 0, ScreenWidth, ScreenHeight, 0);
  DrawSamples(8);
  DrawSmallText(16, 196, "SMALL FONT: THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789", 0);
  DrawSmallText(16, 206, "small font: the quick brown fox jumps over the lazy dog", 0);
  DrawText(320, 222, "CENTRED TEXT", AlignCentre | 8);
  DrawText(624, 222, "Right aligned", AlignRight);
  DrawText(16, 242, "Quorvel>3}1", 16);
  DrawText(16, 262, "Brass>0}2", 0);
  // The large font reaches the font page only, and the board after a download.
  ReloadImageMemory(7, "GFX\\textl.bmp");
  DownloadTextures();
  BuildFontTables();
  DrawSamples(288);
  const fx_frames::Picture frame = Keep("text_fonts_and_bands");
  // The screen was filled with colour 0 first, so pixels that are not 0 count as text.
  const size_t inked = frame.pixels.size() - static_cast<size_t>(std::count(frame.pixels.begin(), frame.pixels.end(), 0u));
  EXPECT_GT(inked, 5000u);
}

TEST_F(DrawScreensFx, PanelWithARaisedBox) {
  PitchUnder();
  // The calls ending in At add this origin, so the bar at (16, 130) starts at (216, 190).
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
  // The origin is global and would shift later drawing if left set.
  PanelOrigin = {0, 0};
  Keep("panel_with_raised_box");
}

TEST_F(DrawScreensFx, ScannerOverThePitch) {
  PitchUnder();
  const int32_t shape[11][2] = {{16896, 5000}, {6000, 12000}, {13000, 11000}, {20800, 11000},
                                {27800, 12000}, {6000, 20000}, {13000, 19000}, {20800, 19000},
                                {27800, 20000}, {13500, 24000}, {20300, 24500}};
  for (int32_t i = 0; i < 11; ++i) {
    SceneObjects[14 + i].x = shape[i][0];
    SceneObjects[14 + i].y = shape[i][1];
    // The second side is the first turned half round: (6000, 12000) becomes (27792, 38176).
    SceneObjects[25 + i].x = 33792 - shape[i][0];
    SceneObjects[25 + i].y = 50176 - shape[i][1];
  }
  SceneObjects[39].x = 17500;
  SceneObjects[39].y = 25600;
  auto pair = [](uint8_t colour) {
    const TPaletteEntry& e = GamePalette[colour];
    const uint32_t w = Pack555(e.red, e.green, e.blue);
    // Puts the same 16-bit pixel in both halves: 0x7C00 gives 0x7C007C00.
    return w + w * 65536;
  };
  ScannerColourPair[0] = pair(221);
  ScannerColourPair[1] = pair(255);
  // The ball blinks with this counter, so a fixed value keeps the picture repeatable.
  FrameCounter = 0;
  DrawScanner();
  Keep("scanner");
  for (int32_t i = 14; i <= 39; ++i) SceneObjects[i] = {};
}

}  // namespace
