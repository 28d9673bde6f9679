// The 3D board build's display: start-up on the board and its failures, the
// board resolution and refresh, the colour tables, the 16-bit pictures, the
// pages and their download, and the page-6 text.
#include <cstring>
#include <fstream>

#include "engine/krx.h"
#include "tests/support/fx_board.h"

namespace {

using fx_testing::BoardTest;

// The first pair is the size asked for, the second the size the board must open with. They differ
// only in the last case of the list.
struct ResolutionCase {
  int32_t width, height;
  int boardWidth, boardHeight;
};

// BoardTest is already a fixture, so only the parameter interface is added; TestWithParam would
// bring in a second ::testing::Test base.
class ResolutionTest : public BoardTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionTest, TheBoardIsChosenByWidthAloneAndTheScreenKeepsItsSize) {
  const ResolutionCase c = GetParam();
  ASSERT_TRUE(Start(c.width, c.height));
  EXPECT_EQ(glide::device::Width(), c.boardWidth);
  EXPECT_EQ(glide::device::Height(), c.boardHeight);
  EXPECT_EQ(ScreenWidth, c.width);
  EXPECT_EQ(ScreenHeight, c.height);
  // For a width of 640 this is about 711.1. The product is rounded, so a few units in the last
  // place are allowed, whereas the centre below is an exact half and is compared exactly.
  EXPECT_FLOAT_EQ(ProjScaleF, static_cast<float>(c.width * 10) * (1.0f / 9.0f));
  EXPECT_EQ(ScreenCentreF.x, static_cast<float>(c.width) * 0.5f);
  EXPECT_EQ(RefreshRate, 60);  // one swap on the 60 Hz retrace
  EXPECT_TRUE(GraphicsActive);
}

// In the last case the board falls back to 640 x 480, while the screen variables still say 1000 x
// 700.
INSTANTIATE_TEST_SUITE_P(Widths, ResolutionTest,
                         ::testing::Values(ResolutionCase{640, 480, 640, 480}, ResolutionCase{800, 600, 800, 600},
                                           ResolutionCase{856, 480, 856, 480}, ResolutionCase{960, 720, 960, 720},
                                           ResolutionCase{1024, 768, 1024, 768},
                                           ResolutionCase{1280, 1024, 1280, 1024},
                                           ResolutionCase{1600, 1200, 1600, 1200},
                                           ResolutionCase{1000, 700, 640, 480}));

TEST(RefreshTest, SixtyToSixtyTwoAreKeptAsSixty) {
  // Both neighbours of the range, 59 and 63, must pass through unchanged, and so must 0.
  const std::pair<int32_t, int32_t> cases[] = {{59, 59}, {60, 60}, {61, 60}, {62, 60}, {63, 63}, {0, 0}};
  for (const auto& [measured, kept] : cases) EXPECT_EQ(KeptRefreshRate(measured), kept) << measured;
}

TEST_F(BoardTest, EachStartUpFailureLeavesTheBoardShutAndShutDownDoesNothing) {
  const std::function<void()> faults[] = {
      [] { glide::device::SetUnavailable(true); },
      [] { glide::device::FailQueryHardware(true); },
      [] { glide::device::FailWindowOpen(true); },
  };
  for (const auto& fault : faults) {
    // Clears the fault of the round before, so that each one is tried alone. The new fault is set
    // before binding, because an unavailable board already shows there.
    glide::device::Reset();
    fault();
    BindGlide();
    EXPECT_FALSE(Start());
    EXPECT_FALSE(GraphicsActive);
    EXPECT_FALSE(glide::device::Open());
    // Shutting down after a failed start must be harmless and leave no arena behind.
    ShutdownGraphics();
    EXPECT_EQ(ArenaBase, nullptr);
  }
  // Not bound: the board is never touched.
  glide::device::Reset();
  glide::device::SetUnavailable(true);
  BindGlide();
  // Recording begins after the binding, so the empty list speaks for Start alone.
  Record();
  EXPECT_FALSE(Start());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(BoardTest, ColourTablesFollowTheGamePalette) {
  ASSERT_TRUE(Start());
  // Here the order is red, green, blue. The tables are derived from this palette, so they have to
  // be built again after the change.
  GamePalette[7] = {200, 100, 10, 0};
  BuildLightTables();
  BuildFloatColours();
  EXPECT_EQ(PaletteRgb[7], 200 * 65536 + 100 * 256 + 10);
  // Level 128 leaves a colour as it is; the other levels scale each channel by level / 128.
  EXPECT_EQ(LightTable[128][7], PaletteRgb[7]);
  EXPECT_EQ(LightTable[0][7], 0);
  // 200 x 255 div 128 = 398, held at 255; 100 x 255 div 128 = 199; 10 -> 19.
  EXPECT_EQ(LightTable[255][7], 255 * 65536 + 199 * 256 + 19);
  EXPECT_EQ(LightTable[64][7], 100 * 65536 + 50 * 256 + 5);
  // 200 x 1.5 would be 300 and is held at 255, while 100 becomes 150 without a limit.
  EXPECT_EQ(BrightRgb[7].r, 255.0f);
  EXPECT_EQ(BrightRgb[7].g, 150.0f);
  EXPECT_EQ(DarkRgb[7].b, 5.0f);
  EXPECT_EQ(PlainRgb[7].g, 100.0f);
}

TEST(ConvertTest, BottomUpRowsBecomeTopDown555) {
  TDibHeader header{};
  header.colours[1] = {0xFF, 0x80, 0x08, 0};  // blue, green, red
  header.colours[2] = {0x07, 0xFF, 0xF8, 0};
  // The two rows of two pixels follow each other directly, with no padding to four bytes.
  const uint8_t source[4] = {1, 2,   // bottom row
                             2, 0};  // top row
  uint16_t out[4] = {};
  ConvertImageTo16(out, source, 2, 2, reinterpret_cast<const uint8_t*>(&header));
  const uint16_t one = (0x08 << 7) | (0x80 << 2) | (0xFF >> 3);  // 0x0600 | 0x0200 | 0x1F
  // Green 0xFF is written as 0xF8 because its low three bits are dropped. Shifted as it stands, it
  // would spill into the blue bits. Blue 0x07 has nothing left after the same cut, so the result
  // is 0x7FE0.
  const uint16_t two = (0xF8 << 7) | (0xF8 << 2) | 0;
  EXPECT_EQ(out[0], two);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], one);
  EXPECT_EQ(out[3], two);
  EXPECT_EQ(Pack555(255, 255, 255), 0x7FFF);
}

TEST_F(BoardTest, LoadingPictureLiesCentredInBothBuffersAndLeavesNoPointerBehind) {
  // The 640 x 480 picture leaves margins of (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60, the
  // offsets used below.
  ASSERT_TRUE(Start(800, 600));
  ShowBitmapScreen("gfx\\loading640.bmp");
  TBitmapFile picture;
  std::string fault;
  ASSERT_TRUE(ReadBitmapFile("gfx\\loading640.bmp", picture, fault)) << fault;
  ASSERT_EQ(picture.width, 640);
  auto expected = [&](int px, int py) {
    // The file's rows are bottom-up, so screen row 0 is found in row 479.
    const TRgbQuad c = picture.colours[picture.pixels[static_cast<size_t>(479 - py) * 640 + px]];
    // The buffers hold 16-bit pixels, so the expected colour must lose the same low bits before it
    // is compared.
    return glide::device::Rgb(Pack555(c.red, c.green, c.blue));
  };
  for (auto [px, py] : {std::pair{0, 0}, {639, 0}, {320, 240}, {0, 479}, {639, 479}}) {
    EXPECT_EQ(FrontPixel(80 + px, 60 + py), expected(px, py));
    EXPECT_EQ(BackPixel(80 + px, 60 + py), expected(px, py));
  }
  EXPECT_EQ(FrontPixel(79, 60), 0u);
  EXPECT_EQ(BackPixel(80, 59), 0u);
  EXPECT_EQ(ImageBank.images[0], nullptr);
  // With the count still 0, the next picture loaded takes slot 0, as if this one had never been
  // shown.
  EXPECT_EQ(ImageBank.count, 0);
}

TEST_F(BoardTest, DamagedPicturesRaiseTheLoadersErrorNamingTheFile) {
  ASSERT_TRUE(Start());
  std::ofstream("gfx/empty.bmp", std::ios::binary) << std::string(1078, '\0');
  // Each lambda has a type of its own, so the list's element type must be spelled out for the loop
  // to accept it.
  for (const std::function<void()>& load :
       std::initializer_list<std::function<void()>>{[] { ShowBitmapScreen("gfx\\empty.bmp"); },
                                                    [] { LoadImageSurface("gfx\\empty.bmp", 0); },
                                                    [] { ShowBitmapScreen("gfx\\none.bmp"); }}) {
    try {
      load();
      // Records the failure without leaving the test, unlike FAIL, so the remaining loaders are
      // still tried.
      ADD_FAILURE() << "no error";
    } catch (const GameError& error) {
      EXPECT_NE(std::string(error.what()).find(".bmp"), std::string::npos) << error.what();
    }
  }
}

TEST_F(BoardTest, DownloadsGiveEachPageItsPlaceTwiceAlikeAndStopWhenMemoryRunsOut) {
  ASSERT_TRUE(Start());
  LoadSlots();
  // Seven pages are sent, from slot 3 on, each taking 256 x 256 = 65536 bytes. The 0 of slot 3 is
  // therefore a real address, while slots 0 to 2 are never sent and just keep their 0.
  const uint32_t first[] = {0, 0, 0, 0, 65536, 2 * 65536, 3 * 65536, 4 * 65536, 5 * 65536, 6 * 65536};
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(ImageBank.textureAddress[slot], first[slot]) << slot;
  Record();
  // A second download must start again at address 0 and not go on behind the first, or the board's
  // memory would fill up.
  DownloadTextures();
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(ImageBank.textureAddress[slot], first[slot]) << slot;
  EXPECT_EQ(CallsStarting("grTexDownloadMipMap").size(), 7u);
  EXPECT_EQ(CallsStarting("grTexDownloadTable").size(), 1u);

  // Room for three pages: the fourth, those after it and the palette keep
  // what they had.
  ShutdownGraphics();
  glide::device::Reset();
  // Set between the reset and the start, so that the board comes up with room for slots 3, 4 and 5
  // only.
  glide::device::SetTextureMemory(3 * 65536);
  BindGlide();
  ASSERT_TRUE(Start());
  LoadSlots();
  // A marker that no page address can equal, which tells a slot left alone from one that was
  // written again.
  ImageBank.textureAddress[6] = 1234;
  Record();
  DownloadTextures();
  EXPECT_EQ(ImageBank.textureAddress[5], 2u * 65536);
  EXPECT_EQ(ImageBank.textureAddress[6], 1234u);
  EXPECT_EQ(CallsStarting("grTexDownloadMipMap").size(), 3u);
  EXPECT_TRUE(CallsStarting("grTexDownloadTable").empty());
}

TEST_F(BoardTest, APageThatIsNotSquareIsNeitherSentNorDrawn) {
  ASSERT_TRUE(Start());
  LoadSlots();
  LoadImageMemory("gfx\\loading640.bmp");  // slot 10, 640 x 480
  ASSERT_EQ(ImageBank.count, 11);
  Record();
  DownloadTextures();
  // Still seven, although the bank now holds eleven slots: the page is passed over and does not
  // disturb the others.
  EXPECT_EQ(CallsStarting("grTexDownloadMipMap").size(), 7u);
  EXPECT_EQ(ImageBank.textureAddress[10], 0u);
  Record();
  BlitImageRect(10, 0, 0, 0, 0, 64, 64);
  BlitImagePart(10, 0, 0, 0, 0, 64, 64);
  // Neither way to the screen may be taken, triangles or a direct write to the frame buffer.
  EXPECT_TRUE(CallsStarting("grDrawTriangle").empty());
  EXPECT_TRUE(CallsStarting("grLfbWriteRegion").empty());
}

// ---- Page 6: the names written from page 7

class PageTextTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_TRUE(Start());
    LoadSlots();
    // Page 6 starts empty, so every pixel that is not 0 later on was put there by the text.
    std::memset(SlotPage(6), 0, PageBytes);
  }
  // Here y counts from the top, while the page is stored bottom-up: y = 0 lies at offset 255 * 256
  // = 65280.
  static uint8_t Pixel(int32_t slot, int32_t x, int32_t y) { return SlotPage(slot)[(255 - y) * 256 + x]; }
  static int InkedInRow(int32_t y) {
    int count = 0;
    for (int x = 0; x < 256; ++x) count += Pixel(6, x, y) != 0;
    return count;
  }
};

TEST_F(PageTextTest, TextIsCopiedGlyphByGlyphAtItsPlace) {
  const int32_t width = DrawTextOnSurface(10, 20, "AB", 0);
  EXPECT_EQ(width, TextWidth("AB"));
  // A character leads to its glyph number, and that number to its place on page 7 and its width.
  // Comparing with the source page avoids any fixed idea of the letter's shape.
  const TGlyphPosition a = GlyphPositions[CharToGlyph['A']];
  const int32_t wa = GlyphWidths[CharToGlyph['A']];
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < wa; ++x) ASSERT_EQ(Pixel(6, 10 + x, 20 + y), Pixel(7, a.x + x, a.y + y)) << x << "," << y;
  EXPECT_EQ(DrawTextOnSurface(0, 0, "", 0), 0);
}

TEST_F(PageTextTest, AWideTextStopsAtThePageEdgesAndNeverReachesTheNextRow) {
  const std::string wide(40, 'W');
  // Without this the text might fit on the page, and the checks below would prove nothing.
  ASSERT_GT(TextWidth(wide), 256);
  DrawTextOnSurface(0, 100, wide, 0);
  // Nothing outside rows 100..115, whatever the width.
  for (int y = 0; y < 256; ++y)
    if (y < 100 || y > 115) ASSERT_EQ(InkedInRow(y), 0) << y;
  // The bottom row of the page: the text would run past the page's end.
  DrawTextOnSurface(0, 250, wide, 0);
  // Starts beyond the left and top edges, so of the sixteen text rows only page rows 0 to 7 can
  // receive ink.
  DrawTextOnSurface(-30, -8, wide, 0);
  // Begins after the first text and ends before the one at 250, so ink here would mean a text went
  // outside its own rows.
  for (int y = 116; y < 250; ++y) ASSERT_EQ(InkedInRow(y), 0) << y;
}

TEST_F(PageTextTest, RightAlignedTextEndsAtItsX) {
  const int32_t width = DrawTextOnSurface(160, 40, "AB", AlignRight);
  int last = -1;
  for (int y = 40; y < 56; ++y)
    for (int x = 0; x < 256; ++x)
      if (Pixel(6, x, y) != 0) last = std::max(last, x);
  EXPECT_LT(last, 160);
  // The x given is the first column after the text, so the last inked one lies between 160 - width
  // and 159. If nothing was drawn, last is still -1 and fails here.
  EXPECT_GE(last, 160 - width);
}

}  // namespace
