// A display started on the headless back end with the image slots the 2D
// drawing addresses: 1 and 7 a font image, 2 and 6 tiles.
#pragma once

#include <functional>
#include <string>

#include "engine/krgdx.h"
#include "tests/support/bitmaps.h"
#include "tests/support/testing.h"

namespace testing_support {

// A test font image (256 x 256). Row 0 of band 0: column 0 blank, 'A' ink in
// columns 1-3 (colour 10), blank, 'B' ink in 5-9 (colour 11) followed by a
// column of colour 1 (blank when measured, drawn all the same), 'C' in
// column 11 (colour 12). Band 1 holds the same shapes in colours 20, 21, 22.
// Row 1: '5' in column 0 (colour 13). Ink fills glyph rows 2 to 13. The small
// font's 'A' cell is colour 14, 'B' colour 15.
inline uint8_t TestFontPixel(int x, int y) {
  const int band = y / 48, inBand = y % 48, row = inBand / 16, line = inBand % 16;
  if (y >= 230 && y < 238) {
    if (x >= 28 && x < 33) return 14;
    if (x >= 34 && x < 39) return 15;
    return 0;
  }
  if (band > 1 || line < 2 || line > 13) return 0;
  const uint8_t shift = static_cast<uint8_t>(band * 10);
  if (row == 0) {
    if (x >= 1 && x <= 3) return static_cast<uint8_t>(10 + shift);
    if (x >= 5 && x <= 9) return static_cast<uint8_t>(11 + shift);
    if (x == 10) return 1;
    if (x == 11) return static_cast<uint8_t>(12 + shift);
  }
  if (row == 1 && x == 0) return static_cast<uint8_t>(13 + shift);
  return 0;
}

// A tile whose pixel (x, y) is (x + 3 y) mod 256.
inline uint8_t TestTilePixel(int x, int y) { return static_cast<uint8_t>((x + 3 * y) & 255); }

class ScreenTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    folder_.Write("gfx/crwd.bmp", PictureBmp(256, 256, [](int x, int) { return static_cast<uint8_t>(x); }));
    folder_.Write("gfx/font.bmp", PictureBmp(256, 256, TestFontPixel));
    folder_.Write("gfx/tile.bmp", PictureBmp(256, 256, TestTilePixel));
  }
  void TearDown() override {
    ShutdownGraphics();
    HeadlessTest::TearDown();
  }

  // The display and the slots of the game's layout, from these files.
  void Start(const std::string& font = "gfx\\font.bmp", const std::string& tile = "gfx\\tile.bmp") {
    ASSERT_TRUE(InitGraphics(640, 480));
    CreateImageSurface(ScreenWidth, ScreenHeight);       // 0
    LoadImageSurface(font, 0);                           // 1
    LoadImageSurface(tile, SystemMemoryCapability);      // 2
    LoadImageMemory(tile);                               // 3
    LoadImageMemory(tile);                               // 4
    LoadImageMemory(tile);                               // 5
    LoadImageSurface(tile, SystemMemoryCapability);      // 6
    LoadImageMemory(font);                               // 7
    BuildFontTables();
    ClearScreen(0);
  }

  static uint8_t Back(int32_t x, int32_t y) { return BackBuffer->Row(y)[x]; }
  // The leftmost column of a row holding the colour, -1 when none does.
  static int32_t FirstColumn(int32_t y, uint8_t colour) {
    for (int32_t x = 0; x < ScreenWidth; ++x)
      if (Back(x, y) == colour) return x;
    return -1;
  }
  static int32_t Count(uint8_t colour) {
    int32_t n = 0;
    for (int32_t y = 0; y < ScreenHeight; ++y)
      for (int32_t x = 0; x < ScreenWidth; ++x) n += Back(x, y) == colour;
    return n;
  }
};

}  // namespace testing_support
