// The display on the headless back end: start-up and shut-down, the flip
// chain, palettes and fades, full-screen pictures, the image bank and the
// restore after the display was lost.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "tests/support/bitmaps.h"
#include "tests/support/testing.h"

namespace {

using testing_support::PictureBmp;
namespace headless = platform::headless;

// The colours of the test palette: red i, green 3i, blue 255 - i.
uint32_t CrowdColour(int i) {
  return static_cast<uint32_t>((i << 16) | (((i * 3) & 255) << 8) | (255 - i));
}

class DisplayTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    folder_.Write("gfx/crwd.bmp", PictureBmp(256, 256, [](int x, int) { return static_cast<uint8_t>(x); }, CrowdColour));
  }
  void TearDown() override {
    ShutdownGraphics();
    HeadlessTest::TearDown();
  }
  void Start(int32_t width = 640, int32_t height = 480) { ASSERT_TRUE(InitGraphics(width, height)); }

  void WritePicture(const std::string& name, int32_t width, int32_t height, uint8_t base) {
    folder_.Write(name, PictureBmp(width, height, [base](int x, int y) { return static_cast<uint8_t>(base + x + 16 * y); }));
  }
  static uint8_t Front(int32_t x, int32_t y) {
    return headless::FrontFrame()[static_cast<size_t>(y) * static_cast<size_t>(headless::DisplayWidth()) +
                                  static_cast<size_t>(x)];
  }
  static uint8_t Pixel(const TSurface* surface, int32_t x, int32_t y) { return surface->Row(y)[x]; }
};

// ---- Start-up and shut-down

TEST_F(DisplayTest, StartUpSetsTheModeTheProjectionAndTheScreenPalette) {
  Start();
  EXPECT_EQ(ProjScale, 711);
  EXPECT_EQ(ScreenCentre.x, 320);
  EXPECT_EQ(ScreenCentre.y, 240);
  EXPECT_EQ(TicksPerMs, 3580);
  EXPECT_TRUE(GraphicsActive);
  EXPECT_EQ(headless::DisplayWidth(), 640);
  ASSERT_NE(PrimarySurface, nullptr);
  ASSERT_NE(BackBuffer, nullptr);
  EXPECT_EQ(DrawPitch, PrimarySurface->pitch);
  EXPECT_EQ(BackBufferRect.right, 640);
  EXPECT_EQ(BackBufferRect.bottom, 480);
  // The palette of the crowd picture is on the screen and in WorkingPalette.
  EXPECT_EQ(headless::CurrentPalette()[200].red, 200);
  EXPECT_EQ(headless::CurrentPalette()[200].blue, 55);
  EXPECT_EQ(WorkingPalette[200].green, (200 * 3) & 255);
  EXPECT_EQ(WorkingPalette[200].flags, 4);
  EXPECT_EQ(DibHeader.header.height, -480);
  EXPECT_EQ(DibHeader.header.imageSize, 640u * 480u);
  // The screen shows a cleared frame.
  EXPECT_GE(headless::PresentCount(), 1);
  EXPECT_EQ(Front(320, 240), 0);
  // The shade table is the first page from the arena's top.
  ASSERT_NE(ShadeTable, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(ShadeTable) % 65536, 0u);
}

TEST_F(DisplayTest, WithoutTheCrowdPictureStartUpFailsAndGivesTheModeBack) {
  std::filesystem::remove(folder_.path() / "gfx" / "crwd.bmp");
  EXPECT_FALSE(InitGraphics(640, 480));
  EXPECT_FALSE(GraphicsActive);
  EXPECT_EQ(headless::DisplayWidth(), 0);
  EXPECT_EQ(ArenaBase, nullptr);
}

TEST_F(DisplayTest, FailedDisplayModeFailsStartUp) {
  headless::FailDisplayMode(true);
  EXPECT_FALSE(InitGraphics(640, 480));
}

TEST_F(DisplayTest, SecondShutdownDoesNothing) {
  Start();
  ShutdownGraphics();
  EXPECT_FALSE(GraphicsActive);
  EXPECT_EQ(ArenaBase, nullptr);
  EXPECT_EQ(ImageBank.count, 0);
  const std::vector<std::string> journal = headless::Journal();
  ShutdownGraphics();
  EXPECT_EQ(headless::Journal(), journal);
}

struct RateCase {
  int reported;  // 0: the driver does not know; measured from the blanks
  int refresh;
  int32_t stored;
};

class RefreshTest : public DisplayTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RefreshTest, RatesNearSixtyAreSixty) {
  headless::SetReportedFrequency(GetParam().reported);
  headless::SetRefreshRate(GetParam().refresh);
  Start();
  EXPECT_EQ(RefreshRate, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Rates, RefreshTest,
                         ::testing::Values(RateCase{60, 60, 60}, RateCase{61, 61, 60}, RateCase{62, 62, 60},
                                           RateCase{63, 63, 63}, RateCase{59, 60, 59}, RateCase{75, 75, 75},
                                           RateCase{0, 61, 60}, RateCase{0, 75, 75}, RateCase{0, 85, 85}));

// ---- The flip chain

TEST_F(DisplayTest, FlipShowsTheBackBufferAndKeepsThePreviousFrontBehind) {
  Start();
  FillRect(0, 0, 640, 480, 5);
  const int blanks = headless::VerticalBlankWaits();
  EXPECT_EQ(FlipScreen(), DisplayOk);
  EXPECT_EQ(headless::VerticalBlankWaits(), blanks + 1);
  EXPECT_EQ(Front(10, 10), 5);
  EXPECT_EQ(Pixel(BackBuffer, 10, 10), 0);  // the old front
  FillRect(0, 0, 640, 480, 7);
  FlipScreen();
  EXPECT_EQ(Front(10, 10), 7);
  EXPECT_EQ(Pixel(BackBuffer, 10, 10), 5);
}

TEST_F(DisplayTest, LockedBackBufferRefusesBlitsAndFlips) {
  Start();
  LockImage(-1);
  EXPECT_EQ(DrawBuffer, BackBuffer->pixels.data());
  FillRect(0, 0, 4, 4, 9);
  EXPECT_EQ(Pixel(BackBuffer, 0, 0), 0);
  EXPECT_EQ(FlipScreen(), SurfaceBusyResult);
  UnlockImage(-1);
  FillRect(0, 0, 4, 4, 9);
  EXPECT_EQ(Pixel(BackBuffer, 0, 0), 9);
  // An unlock of a surface that is not locked ends at once.
  UnlockImage(-1);
}

// ---- Palettes and fades

TEST_F(DisplayTest, FadeInStepsTheWorkingPaletteUpInSeventeenBlanks) {
  Start();
  const size_t before = headless::PaletteHistory().size();
  const int blanks = headless::VerticalBlankWaits();
  FadeIn();
  const auto& history = headless::PaletteHistory();
  ASSERT_EQ(history.size(), before + 18);  // 17 levels, then the exact colours
  for (int level = 0; level <= 16; ++level) {
    EXPECT_EQ(history[before + static_cast<size_t>(level)][200].red, 200 * level / 16) << level;
    EXPECT_EQ(history[before + static_cast<size_t>(level)][200].blue, 55 * level / 16) << level;
  }
  EXPECT_EQ(history.back()[201].red, 201);
  // 17 blanks for the fade and one for SyncFrame.
  EXPECT_EQ(headless::VerticalBlankWaits(), blanks + 18);
}

TEST_F(DisplayTest, FadeOutStepsDownThenClearsAndFlips) {
  Start();
  FillRect(0, 0, 640, 480, 33);
  FlipScreen();
  const size_t before = headless::PaletteHistory().size();
  FadeOut();
  const auto& history = headless::PaletteHistory();
  ASSERT_EQ(history.size(), before + 17);
  EXPECT_EQ(history[before][100].red, 100);
  EXPECT_EQ(history[before + 8][100].red, 50);
  EXPECT_EQ(history.back()[255].red, 0);
  EXPECT_EQ(history.back()[0].blue, 0);
  EXPECT_EQ(Front(5, 5), 0);
}

TEST_F(DisplayTest, PaletteFromBitmapScalesByBrightness) {
  Start();
  SetPaletteFromBitmap("gfx\\crwd.bmp", 128);
  EXPECT_EQ(headless::CurrentPalette()[200].red, 200 * 128 / 255);
  EXPECT_EQ(WorkingPalette[200].red, 200);
  SetBlackPalette();
  EXPECT_EQ(headless::CurrentPalette()[200].red, 0);
  // A file that cannot be read changes nothing.
  SetPaletteFromBitmap("gfx\\none.bmp", 255);
  EXPECT_EQ(headless::CurrentPalette()[200].red, 0);
  EXPECT_EQ(WorkingPalette[200].red, 200);
  SavePalette();
  EXPECT_EQ(GamePalette[200].red, 200);
  EXPECT_EQ(GamePalette[200].blue, 55);
}

// ---- Full-screen pictures

TEST_F(DisplayTest, PictureIsCentredWithTheOddPixelRightAndBelow) {
  Start(320, 200);
  folder_.Write("gfx/pic.bmp", PictureBmp(5, 3, [](int x, int y) { return static_cast<uint8_t>(10 + x + 10 * y); }, CrowdColour));
  FillRect(0, 0, 320, 200, 77);
  FlipScreen();
  ShowBitmapScreen("gfx\\pic.bmp");
  // (320 - 5) / 2 = 157 and (200 - 3) / 2 = 98: the margins are 158 on the
  // right and 99 below.
  EXPECT_EQ(Front(157, 98), 10);
  EXPECT_EQ(Front(161, 100), 34);
  EXPECT_EQ(Front(156, 98), 0);
  EXPECT_EQ(Front(162, 98), 0);
  EXPECT_EQ(Front(0, 0), 0);  // the rest is cleared
  EXPECT_EQ(headless::CurrentPalette()[34].red, 0);  // black until faded in
  EXPECT_EQ(WorkingPalette[34].red, 34);
}

TEST_F(DisplayTest, PictureLargerThanTheScreenIsCutAboutTheCentre) {
  Start(320, 200);
  folder_.Write("gfx/big.bmp", PictureBmp(324, 202, [](int x, int y) { return static_cast<uint8_t>((x + y) & 255); }));
  ShowBitmapScreen("gfx\\big.bmp");
  EXPECT_EQ(Front(0, 0), (2 + 1) & 255);  // picture (2, 1) at the corner
  EXPECT_EQ(Front(319, 199), (321 + 200) & 255);
}

TEST_F(DisplayTest, MissingPictureShowsBlackAndIsLogged) {
  Start(320, 200);
  FillRect(0, 0, 320, 200, 77);
  ShowBitmapScreen("gfx\\loading320.bmp");
  EXPECT_EQ(Front(100, 100), 0);
  std::ifstream log("qvdebug.txt");
  std::string line;
  std::getline(log, line);
  EXPECT_NE(line.find("gfx\\loading320.bmp"), std::string::npos) << line;
}

// ---- The image bank

TEST_F(DisplayTest, SlotsFollowTheLoadingOrder) {
  Start();
  WritePicture("gfx/a.bmp", 16, 8, 1);
  CreateImageSurface(640, 480);
  LoadImageSurface("gfx\\a.bmp", SystemMemoryCapability);
  LoadImageMemory("gfx\\a.bmp");
  ASSERT_EQ(ImageBank.count, 3);
  EXPECT_EQ(ImageBank.surfaceLoads, 1);
  EXPECT_EQ(ImageBank.sizes[0].width, 640);
  EXPECT_STREQ(ImageBank.names[0], "");
  EXPECT_STREQ(ImageBank.names[1], "gfx\\a.bmp");
  EXPECT_STREQ(ImageBank.names[2], "");
  // The surface stands upright; the memory bitmap keeps the file's rows.
  EXPECT_EQ(Pixel(ImageBank.surfaces[1], 3, 0), 4);
  EXPECT_EQ(Pixel(ImageBank.surfaces[1], 3, 7), 4 + 16 * 7);
  EXPECT_TRUE(ImageBank.surfaces[1]->colourKey);
  EXPECT_FALSE(ImageBank.surfaces[0]->colourKey);
  EXPECT_EQ(ImageBank.memory[2][3], 4 + 16 * 7);  // row 0 is the picture's bottom
  EXPECT_EQ(ImageBank.memory[2][7 * 16 + 3], 4);
  // Every surface load copies its file's colours into GamePalette.
  EXPECT_EQ(GamePalette[9].green, 27);
}

TEST_F(DisplayTest, MemoryBitmapsAreWholeAlignedPages) {
  Start();
  WritePicture("gfx/page.bmp", 256, 256, 0);
  WritePicture("gfx/small.bmp", 16, 16, 0);
  LoadImageMemory("gfx\\page.bmp");
  LoadImageMemory("gfx\\small.bmp");
  LoadImageMemory("gfx\\page.bmp");
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ImageBank.memory[slot]) % 65536, 0u) << slot;
  // A page taken first from the aligned top costs exactly its bytes.
  EXPECT_EQ(ImageBank.memory[0] + 65536, ShadeTable);
  // Slot 0's colours become the bitmap header's.
  EXPECT_EQ(DibHeader.colours[10].green, 30);
}

TEST_F(DisplayTest, FailedLoadKeepsTheSlotNumbersAndNamesTheFile) {
  Start();
  WritePicture("gfx/a.bmp", 16, 8, 1);
  folder_.Write("gfx/bad.bmp", "BM not a picture");
  CreateImageSurface(64, 64);
  try {
    LoadImageSurface("gfx\\missing.bmp", 0);
    FAIL() << "no error";
  } catch (const GameError& error) {
    EXPECT_NE(std::string(error.what()).find("gfx\\missing.bmp"), std::string::npos);
  }
  EXPECT_THROW(LoadImageMemory("gfx\\bad.bmp"), GameError);
  LoadImageSurface("gfx\\a.bmp", 0);
  EXPECT_EQ(ImageBank.count, 4);
  EXPECT_EQ(ImageBank.surfaces[1], nullptr);
  EXPECT_EQ(ImageBank.memory[2], nullptr);
  EXPECT_NE(ImageBank.surfaces[3], nullptr);
  // Drawing from the empty slots draws nothing.
  BlitImagePart(1, 0, 0, 0, 0, 4, 4);
  ReloadImages();
}

TEST_F(DisplayTest, ThirtyThirdSlotIsRefused) {
  Start();
  for (int i = 0; i < ImageSlots; ++i) CreateImageSurface(4, 4);
  EXPECT_THROW(CreateImageSurface(4, 4), GameError);
  EXPECT_EQ(ImageBank.count, ImageSlots);
}

TEST_F(DisplayTest, ReloadsReplaceThePixelsOnlyWhenTheyFit) {
  Start();
  WritePicture("gfx/a.bmp", 16, 8, 1);
  WritePicture("gfx/b.bmp", 16, 8, 100);
  WritePicture("gfx/big.bmp", 32, 8, 50);
  LoadImageSurface("gfx\\a.bmp", 0);
  LoadImageMemory("gfx\\a.bmp");
  ReloadImageSurface(0, "gfx\\b.bmp");
  ReloadImageMemory(1, "gfx\\b.bmp");
  EXPECT_STREQ(ImageBank.names[0], "gfx\\b.bmp");
  EXPECT_EQ(Pixel(ImageBank.surfaces[0], 0, 0), 100);
  EXPECT_EQ(ImageBank.memory[1][0], 100 + 16 * 7);
  // Larger pictures, and pictures that cannot be read, leave the slot alone.
  EXPECT_THROW(ReloadImageSurface(0, "gfx\\big.bmp"), GameError);
  EXPECT_THROW(ReloadImageMemory(1, "gfx\\big.bmp"), GameError);
  EXPECT_THROW(ReloadImageMemory(1, "gfx\\none.bmp"), GameError);
  EXPECT_STREQ(ImageBank.names[0], "gfx\\b.bmp");
  EXPECT_EQ(Pixel(ImageBank.surfaces[0], 0, 0), 100);
  EXPECT_EQ(ImageBank.memory[1][0], 100 + 16 * 7);
  // A slot that was not loaded from a file is not reloaded.
  CreateImageSurface(16, 8);
  ReloadImageSurface(2, "gfx\\a.bmp");
  EXPECT_EQ(Pixel(ImageBank.surfaces[2], 0, 0), 0);
}

TEST_F(DisplayTest, ReloadImagesAfterALostDisplay) {
  Start();
  WritePicture("gfx/a.bmp", 16, 8, 1);
  CreateImageSurface(64, 64);
  LoadImageSurface("gfx\\a.bmp", 0);
  LoadImageMemory("gfx\\a.bmp");
  FillSurfaceRect(ImageBank.surfaces[0], 0, 0, 64, 64, 44);

  headless::LoseDisplay();
  EXPECT_EQ(FlipScreen(), SurfaceLostResult);
  EXPECT_TRUE(SurfaceLost(ImageBank.surfaces[1]));
  // A lost back buffer cannot be locked: the draw pointer stays.
  uint8_t* before = DrawBuffer;
  LockImage(-1);
  EXPECT_EQ(DrawBuffer, before);
  FillRect(0, 0, 10, 10, 3);  // refused

  ReleaseDisplay();
  EXPECT_EQ(headless::DisplayWidth(), 0);
  RestoreSurfaces();
  EXPECT_EQ(headless::DisplayWidth(), 640);
  EXPECT_FALSE(SurfaceLost(ImageBank.surfaces[1]));
  EXPECT_NE(Pixel(ImageBank.surfaces[1], 3, 0), 4);  // nothing useful after a restore
  const std::vector<uint8_t> work = ImageBank.surfaces[0]->pixels;
  const std::vector<uint8_t> page(ImageBank.memory[2], ImageBank.memory[2] + 128);

  ReloadImages();
  EXPECT_EQ(Pixel(ImageBank.surfaces[1], 3, 0), 4);
  EXPECT_EQ(Pixel(ImageBank.surfaces[1], 3, 7), 4 + 16 * 7);
  EXPECT_EQ(ImageBank.surfaces[0]->pixels, work);
  EXPECT_EQ(std::vector<uint8_t>(ImageBank.memory[2], ImageBank.memory[2] + 128), page);
  EXPECT_EQ(FlipScreen(), DisplayOk);
}

TEST_F(DisplayTest, StretchBlitScalesIntoAnotherSlot) {
  Start();
  WritePicture("gfx/a.bmp", 16, 8, 1);
  CreateImageSurface(64, 64);
  LoadImageSurface("gfx\\a.bmp", 0);
  StretchBlitImage(0, 0, 0, 32, 16, 1, 0, 0, 16, 8);
  EXPECT_EQ(Pixel(ImageBank.surfaces[0], 0, 0), 1);
  EXPECT_EQ(Pixel(ImageBank.surfaces[0], 1, 1), 1);
  EXPECT_EQ(Pixel(ImageBank.surfaces[0], 31, 15), 1 + 15 + 16 * 7);
  // A zero-sized tile, or one that leaves the surface, draws nothing.
  StretchBlitImage(0, 40, 40, 0, 16, 1, 0, 0, 16, 8);
  StretchBlitImage(0, 60, 60, 8, 8, 1, 0, 0, 16, 8);
  EXPECT_EQ(Pixel(ImageBank.surfaces[0], 60, 60), 0);
}

TEST_F(DisplayTest, SlotsAndFramesAreWrittenAsPngFiles) {
  Start();
  WritePicture("gfx/a.bmp", 16, 8, 1);
  LoadImageSurface("gfx\\a.bmp", 0);
  LoadImageMemory("gfx\\a.bmp");
  EXPECT_TRUE(WriteImageSlotPng(0, (folder_.path() / "surface.png").string()));
  EXPECT_TRUE(WriteImageSlotPng(1, (folder_.path() / "memory.png").string()));
  EXPECT_TRUE(WriteImageSlotPng(-1, (folder_.path() / "back.png").string()));
  EXPECT_TRUE(headless::WriteFrontPng((folder_.path() / "front.png").string()));
  EXPECT_FALSE(WriteImageSlotPng(5, (folder_.path() / "none.png").string()));
  // The surface and the memory copy of one picture give the same file.
  auto read = [&](const char* name) {
    std::ifstream in(folder_.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read("surface.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(read("surface.png"), read("memory.png"));
}

}  // namespace
