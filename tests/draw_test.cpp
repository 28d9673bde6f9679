// 2D drawing: fills and their cuts, frames, tiled panels, blits refused or
// clipped at the edges, lines, memory-bitmap fills and shading, the scanner.
#include <gtest/gtest.h>

#include <set>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "tests/support/screen.h"

namespace {

using testing_support::TestTilePixel;

class DrawTest : public testing_support::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Start();
  }
  // Every pixel of the back buffer that is not 0.
  static std::set<std::pair<int32_t, int32_t>> Drawn() {
    std::set<std::pair<int32_t, int32_t>> pixels;
    for (int32_t y = 0; y < ScreenHeight; ++y)
      for (int32_t x = 0; x < ScreenWidth; ++x)
        if (Back(x, y) != 0) pixels.insert({x, y});
    return pixels;
  }
  // A memory bitmap's pixel in picture coordinates (y from the top).
  static uint8_t Picture(int32_t slot, int32_t x, int32_t y) {
    const TImageSize size = ImageBank.sizes[slot];
    return ImageBank.memory[slot][static_cast<ptrdiff_t>(size.height - 1 - y) * size.width + x];
  }
};

// ---- Fills and frames

TEST_F(DrawTest, FillRectIsCutAtTheRightEdgeOnly) {
  FillRect(636, 10, 10, 2, 9);
  EXPECT_EQ(Count(9), 8);
  EXPECT_EQ(Back(639, 11), 9);
  FillRect(-1, 20, 5, 5, 8);   // left of the screen: refused whole
  FillRect(10, 478, 5, 5, 8);  // below it: refused whole
  FillRect(10, 10, 0, 5, 8);   // empty
  EXPECT_EQ(Count(8), 0);
  PanelOrigin = {100, 200};
  FillRectAt(1, 2, 3, 4, 7);
  PanelOrigin = {0, 0};
  EXPECT_EQ(Count(7), 12);
  EXPECT_EQ(Back(101, 202), 7);
}

TEST_F(DrawTest, ClearScreenSkyPaintsTheTopEighth) {
  FillRect(0, 0, 640, 480, 5);
  ClearScreenSky();
  EXPECT_EQ(Back(0, 59), 146);
  EXPECT_EQ(Back(639, 0), 146);
  EXPECT_EQ(Back(0, 60), 0);
  EXPECT_EQ(Back(639, 479), 0);
}

TEST_F(DrawTest, OutlineIsOnePixelInWhite) {
  DrawRectOutline(10, 10, 5, 4, 99);
  const std::set<std::pair<int32_t, int32_t>> expected = {
      {10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {14, 11}, {14, 12}, {14, 13},
      {10, 13}, {11, 13}, {12, 13}, {13, 13}, {10, 11}, {10, 12}};
  EXPECT_EQ(Drawn(), expected);
  EXPECT_EQ(Back(10, 10), 255);
}

TEST_F(DrawTest, RaisedBoxHasAShadowBelowRight) {
  FillRect(0, 0, 640, 480, 5);
  PanelOrigin = {20, 30};
  DrawRaisedBoxAt(0, 0, 10, 6, 0);
  PanelOrigin = {0, 0};
  EXPECT_EQ(Back(20, 30), 255);
  EXPECT_EQ(Back(29, 35), 255);
  EXPECT_EQ(Back(30, 36), 0);  // the shadow's corner
  EXPECT_EQ(Back(30, 31), 0);
  EXPECT_EQ(Back(21, 31), 0);  // the shadow runs inside the frame too
  EXPECT_EQ(Back(25, 33), 5);  // the inside stays
  // At the right edge the box is widened by one: its right side falls off
  // the screen and is refused, its top still reaches the edge.
  DrawRaisedRect(630, 100, 20, 5, 0);
  EXPECT_EQ(Back(639, 100), 255);
  EXPECT_EQ(Back(639, 104), 255);
  EXPECT_EQ(Back(639, 101), 5);
}

TEST_F(DrawTest, PanelIsTiledAndFramed) {
  FillRect(0, 0, 640, 480, 5);
  DrawPanel(100, 100, 50, 40, 2);
  EXPECT_EQ(Back(100, 100), 255);
  EXPECT_EQ(Back(149, 139), 255);
  EXPECT_EQ(Back(150, 101), 0);  // shadow right
  EXPECT_EQ(Back(101, 140), 0);  // shadow below
  EXPECT_EQ(Back(150, 100), 5);
  EXPECT_EQ(Back(110, 110), TestTilePixel((236 + 10) % 256, (172 + 10) % 256));
}

TEST_F(DrawTest, WindowFrameRunsToTheRightEdge) {
  FillRect(0, 0, 640, 480, 5);
  PanelOrigin = {400, 100};
  PanelHeight = 50;
  DrawWindowFrame();
  PanelOrigin = {0, 0};
  EXPECT_EQ(Back(400, 100), 255);
  EXPECT_EQ(Back(639, 100), 255);
  EXPECT_EQ(Back(400, 149), 255);
  EXPECT_EQ(Back(639, 149), 255);
  EXPECT_EQ(Back(401, 150), 0);  // the bottom shadow
  EXPECT_EQ(Back(399, 120), 5);
  EXPECT_NE(Back(639, 120), 255);  // no right edge
}

TEST_F(DrawTest, PitchTilesStartAtAFixedOffset) {
  for (int32_t frame : {0, 1, 377}) {
    FrameCounter = frame;
    ClearScreen(0);
    FillTiled(10, 20, 300, 300, 2);
    for (int32_t dy = 0; dy < 300; dy += 7)
      for (int32_t dx = 0; dx < 300; dx += 5)
        ASSERT_EQ(Back(10 + dx, 20 + dy), TestTilePixel((236 + dx) % 256, (172 + dy) % 256)) << dx << "," << dy;
  }
  FrameCounter = 0;
}

TEST_F(DrawTest, TiledPanelsFollowTheFrameCounter) {
  FrameCounter = 100;
  FillTiled(0, 0, 640, 480, 6);
  const int32_t u = (SineTable[(100 & 1023) * 2] + 16384) >> 7;
  const int32_t v = (CosineTable[300 & 2047] + 16384) >> 7;
  FrameCounter = 0;
  for (int32_t y = 0; y < 480; y += 11)
    for (int32_t x = 0; x < 640; x += 13)
      ASSERT_EQ(Back(x, y), TestTilePixel((u + x) % 256, (v + y) % 256)) << x << "," << y;
}

// ---- Blits

TEST_F(DrawTest, ClippedBlitCutsAtEveryEdgeInEightBits) {
  struct Case {
    int32_t x, y, sx, sy, width, height;
    int32_t firstX, firstY;  // where source (sx + cut, sy + cut) lands, -1 for nothing
    int32_t count;           // pixels drawn
  };
  const Case cases[] = {
      {-10, 5, 16, 16, 16, 4, 0, 5, 6 * 4},     // the right-hand 6 columns at x = 0
      {-16, 5, 16, 16, 16, 4, -1, -1, 0},       // nothing
      {5, -3, 16, 16, 4, 4, 5, 0, 4 * 1},
      {636, 5, 16, 16, 16, 4, 636, 5, 4 * 4},   // cut at the right edge
      {5, 478, 16, 16, 4, 16, 5, 478, 4 * 2},   // and at the bottom
      {640, 5, 16, 16, 4, 4, -1, -1, 0},
      {5, 5, 16, 16, 256 + 4, 2, 5, 5, 4 * 2},  // widths are 8-bit
  };
  for (const Case& c : cases) {
    ClearScreen(0);
    BlitImageClipped(c.x, c.y, c.sx, c.sy, c.width, c.height, 2);
    const auto drawn = Drawn();
    EXPECT_EQ(static_cast<int32_t>(drawn.size()), c.count) << c.x << "," << c.y;
    if (c.firstX >= 0) {
      const int32_t cutX = c.x < 0 ? -c.x : 0, cutY = c.y < 0 ? -c.y : 0;
      EXPECT_EQ(Back(c.firstX, c.firstY), TestTilePixel(c.sx + cutX, c.sy + cutY)) << c.x << "," << c.y;
    }
  }
}

TEST_F(DrawTest, UnclippedBlitsAreRefusedWholeOffTheScreen) {
  BlitImagePart(2, -1, 10, 16, 16, 8, 8);
  BlitImagePart(2, 636, 10, 16, 16, 8, 8);
  BlitImagePart(2, 10, 10, 250, 16, 8, 8);  // the source leaves its surface
  EXPECT_TRUE(Drawn().empty());
  // The clipped forms cut at the right and bottom.
  BlitImagePartClipped(2, 636, 10, 16, 16, 8, 8);
  BlitImageRect(2, 10, 476, 16, 16, 8, 8);
  EXPECT_EQ(Drawn().size(), 4u * 8u + 8u * 4u);
  BlitImagePartClipped(2, 641, 10, 16, 16, 8, 8);
  BlitImageRect(2, -1, 10, 16, 16, 8, 8);  // left of the screen: refused
  EXPECT_EQ(Drawn().size(), 4u * 8u + 8u * 4u);
}

TEST_F(DrawTest, KeyedBlitsSkipColourZeroPlainOnesDoNot) {
  FillRect(0, 0, 640, 480, 5);
  BlitImagePart(2, 10, 10, 0, 0, 4, 1);  // source (0, 0) is colour 0
  BlitImageRect(2, 10, 20, 0, 0, 4, 1);
  EXPECT_EQ(Back(10, 10), 5);
  EXPECT_EQ(Back(11, 10), 1);
  EXPECT_EQ(Back(10, 20), 0);
}

// ---- Lines and runs

TEST_F(DrawTest, LinesSetThePixelsOfTheirExamples) {
  using Pixels = std::set<std::pair<int32_t, int32_t>>;
  struct Case {
    int32_t x0, y0, x1, y1;
    Pixels pixels;
  };
  const Case cases[] = {
      {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {0, 0, 0, 3, {{0, 0}, {0, 1}, {0, 2}}},
      {0, 0, 3, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},
      {0, 0, 1, 3, {{0, 0}, {1, 1}, {1, 2}}},
      {3, 1, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},  // ends ordered
      {0, 3, 0, 0, {{0, 0}, {0, 1}, {0, 2}}},
  };
  for (const Case& c : cases) {
    ClearScreen(0);
    LockImage(-1);
    DrawLine(c.x0, c.y0, c.x1, c.y1, 7);
    UnlockImage(-1);
    EXPECT_EQ(Drawn(), c.pixels) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
  }
}

TEST_F(DrawTest, LinesAreClippedToTheScreen) {
  struct Case {
    int32_t x0, y0, x1, y1;
    int32_t count;  // -1: some, all on the screen
  };
  const Case cases[] = {
      {-10, -10, 10, 10, 11},  // from (0, 0)
      {630, 470, 700, 540, 10},
      {-20, 5, -5, 50, 0},     // wholly left
      {10, -50, 50, -5, 0},    // wholly above
      {100, 500, 200, 600, 0}, // wholly below
      {650, 5, 700, 80, 0},    // wholly right
      {-5, 10, 20, 10, 20},    // horizontal runs are cut at both sides
      {620, 10, 700, 10, 20},
      {5, -10, 5, 10, 10},     // vertical runs from the top edge
      {-1000, -900, 2000, 1700, -1},
      {-3000, 240, 3000, 250, 640},
      {320, -5000, 330, 5000, 479},  // clipped upright: the far end is not drawn
  };
  for (const Case& c : cases) {
    ClearScreen(0);
    LockImage(-1);
    DrawLine(c.x0, c.y0, c.x1, c.y1, 7);
    UnlockImage(-1);
    const int32_t drawn = static_cast<int32_t>(Drawn().size());
    if (c.count < 0)
      EXPECT_GT(drawn, 0) << c.x0 << "," << c.y0;
    else
      EXPECT_EQ(drawn, c.count) << c.x0 << "," << c.y0;
  }
}

TEST_F(DrawTest, RunsAreCutAtTheEdges) {
  LockImage(-1);
  VLine(5, -3, 10, 7);     // rows 0 to 6
  VLine(6, 475, 10, 7);    // rows 475 to 479
  VLine(-1, 10, 10, 7);    // off the screen
  HLine(-3, 20, 10, 0x08080808u);  // columns 0 to 6
  HLine(635, 6, 10, 0x08080808u);  // 635 to 639
  HLine(100, 7, 7, 0x09090909u);   // a word and three bytes
  HLine(100, 480, 7, 0x09090909u);
  UnlockImage(-1);
  EXPECT_EQ(Count(7), 7 + 5);
  EXPECT_EQ(Back(5, 6), 7);
  EXPECT_EQ(Back(6, 479), 7);
  EXPECT_EQ(Count(8), 7 + 5);
  EXPECT_EQ(Back(639, 6), 8);
  EXPECT_EQ(Count(9), 7);
  EXPECT_EQ(Back(106, 7), 9);
}

// ---- Memory bitmaps

TEST_F(DrawTest, ImageRectsFillPictureRowsDownward) {
  FillImageRect(7, 2, 160, 3, 2, 99);
  EXPECT_EQ(Picture(7, 2, 160), 99);
  EXPECT_EQ(Picture(7, 4, 161), 99);
  EXPECT_NE(Picture(7, 2, 159), 99);
  EXPECT_NE(Picture(7, 2, 162), 99);
  EXPECT_NE(Picture(7, 5, 160), 99);
  // Cut to the bitmap; surface-only slots have no memory to fill.
  FillImageRect(7, 250, 250, 20, 20, 98);
  FillImageRect(7, -5, -5, 10, 10, 98);
  EXPECT_EQ(Picture(7, 255, 255), 98);
  EXPECT_EQ(Picture(7, 0, 0), 98);
  EXPECT_NE(Picture(7, 5, 5), 98);
  FillImageRect(1, 0, 0, 10, 10, 98);
  FillImageRect(31, 0, 0, 10, 10, 98);
}

TEST_F(DrawTest, KitColumnsAreShadedFromDarkToLight) {
  // A shade table whose entry (level, colour) is the level.
  for (int level = 0; level < 256; ++level)
    for (int colour = 0; colour < 256; ++colour) ShadeTable[level * 256 + colour] = static_cast<uint8_t>(level);
  FillImageRect(7, 0, 150, 30, 100, 50);
  ShadeImageColumns(7);
  for (int32_t row : {160, 180, 192, 212, 223}) {
    EXPECT_EQ(Picture(7, 0, row), 78) << row;
    EXPECT_EQ(Picture(7, 10, row), 128) << row;
    EXPECT_EQ(Picture(7, 20, row), 178) << row;
    EXPECT_EQ(Picture(7, 21, row), 50) << row;
  }
  EXPECT_EQ(Picture(7, 0, 159), 50);
  EXPECT_EQ(Picture(7, 0, 224), 50);
}

// ---- Scanner

TEST_F(DrawTest, ScannerDrawsThePitchThePlayersAndTheBall) {
  FillRect(0, 0, 640, 480, 99);
  for (int32_t i = 14; i <= 39; ++i) SceneObjects[i] = {};
  for (int32_t i = 14; i <= 39; ++i) {
    SceneObjects[i].x = 200 << 8;
    SceneObjects[i].y = 300 << 8;
  }
  SceneObjects[14].x = 40 << 8;
  SceneObjects[14].y = 50 << 8;
  SceneObjects[25].x = 60 << 8;
  SceneObjects[25].y = 150 << 8;
  SceneObjects[39].x = 0;  // the ball at the corner of the buffer
  SceneObjects[39].y = 0;
  ScannerTeamColour[0] = 0x07070707u;
  ScannerTeamColour[1] = 0x08080808u;
  FrameCounter = 0;
  LockImage(-1);
  DrawScanner();
  UnlockImage(-1);
  // Outline, halfway line and the penalty areas in colour 1.
  for (auto [x, y] : {std::pair{12, 12}, {119, 12}, {120, 12}, {120, 184}, {12, 184}, {66, 98},
                      {33, 39}, {98, 39}, {99, 12}, {33, 157}, {99, 184}})
    EXPECT_EQ(Back(x, y), 1) << x << "," << y;
  EXPECT_EQ(Back(121, 12), 99);
  EXPECT_EQ(Back(12, 185), 99);
  EXPECT_EQ(Back(100, 39), 99);
  // A 2 x 2 dot with its shadow.
  EXPECT_EQ(Back(40, 50), 7);
  EXPECT_EQ(Back(41, 51), 7);
  EXPECT_EQ(Back(42, 51), 0);
  EXPECT_EQ(Back(41, 52), 0);
  EXPECT_EQ(Back(42, 52), 0);
  EXPECT_EQ(Back(42, 50), 99);
  EXPECT_EQ(Back(60, 150), 8);
  // The ball blinks every two frames; its cross is cut at the buffer's edge.
  EXPECT_EQ(Back(0, 0), 255);
  EXPECT_EQ(Back(1, 0), 255);
  EXPECT_EQ(Back(0, 1), 255);
  EXPECT_EQ(Back(1, 1), 0);
  FrameCounter = 2;
  LockImage(-1);
  DrawScanner();
  UnlockImage(-1);
  FrameCounter = 0;
  EXPECT_EQ(Back(0, 0), 0);
}

}  // namespace
