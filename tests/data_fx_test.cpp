// The game folder as the 3D board build reads it: every page 256 x 256 in
// the one game palette (the board draws every page through one palette, and
// keys out pure black, which only colour 0 may be), and the disc pictures
// where the discs sample them.
#include "tests/support/fx_board.h"
#include "tools/qvdata/palette.h"

namespace {

class GameFolderTest : public testing_support::GameDataTest {};

TEST_F(GameFolderTest, EveryPageIsSquareInTheGamePalette) {
  const auto& palette = GamePaletteColours();
  for (int i = 1; i < 256; ++i)
    EXPECT_FALSE(palette[i].red == 0 && palette[i].green == 0 && palette[i].blue == 0) << "colour " << i;
  EXPECT_EQ(palette[0].red + palette[0].green + palette[0].blue, 0);
  for (const char* name : {"gfx\\gr01.bmp", "gfx\\gr02.bmp", "gfx\\gr03.bmp", "gfx\\gr04.bmp", "gfx\\gr05.bmp",
                           "gfx\\crwd.bmp", "gfx\\krads.bmp", "gfx\\tile.bmp", "gfx\\text.bmp", "gfx\\textl.bmp",
                           "gfx\\flags.bmp", "gfx\\circle.bmp"}) {
    TBitmapFile bitmap;
    std::string fault;
    ASSERT_TRUE(ReadBitmapFile(name, bitmap, fault)) << name << ": " << fault;
    EXPECT_EQ(bitmap.width, 256) << name;
    EXPECT_EQ(bitmap.height, 256) << name;
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(bitmap.colours[i].red, palette[i].red) << name << " colour " << i;
      ASSERT_EQ(bitmap.colours[i].green, palette[i].green) << name << " colour " << i;
      ASSERT_EQ(bitmap.colours[i].blue, palette[i].blue) << name << " colour " << i;
    }
  }
}

TEST_F(GameFolderTest, EachDiscSizeHasItsDiscInTheSquareTheDiscsSample) {
  TBitmapFile circle;
  std::string fault;
  ASSERT_TRUE(ReadBitmapFile("gfx\\circle.bmp", circle, fault)) << fault;
  ASSERT_EQ(circle.width, 256);
  for (int32_t size = 1; size <= 32; ++size) {
    const TDiscSquare square = DiscSquare(size);
    // Memory rows (bottom-up) from the square's corner.
    auto texel = [&](int32_t x, int32_t y) {
      return circle.pixels[static_cast<size_t>(square.row + y) * 256 + square.column + x];
    };
    int inked = 0;
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) inked += texel(x, y) != 0;
    EXPECT_GT(inked, size * size / 2) << size;
    EXPECT_NE(texel(size / 2, size / 2), 0) << size;
  }
  // Nothing of the disc cells lies in the picture's top half.
  for (int32_t row = 128; row < 256; ++row)
    for (int32_t x = 0; x < 256; ++x) ASSERT_EQ(circle.pixels[static_cast<size_t>(row) * 256 + x], 0) << row;
}

}  // namespace
