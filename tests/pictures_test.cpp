// The pictures of the game folder: every file the game loads is there, is an
// 8-bit BMP the game can read (headers, sizes, RLE8 streams), carries the one
// game palette, and holds its pictures where the game takes them from.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/qvdata/palette.h"

namespace {

struct Bmp {
  std::vector<uint8_t> bytes;
  int width = 0, height = 0;
  uint32_t compression = 0;
  std::vector<uint8_t> pixels;  // top-down palette indices
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// A strict RLE8 decoder: every row filled exactly, nothing written outside
// the picture, the stream ends with the end of bitmap and holds nothing after.
::testing::AssertionResult DecodeRle8(const std::vector<uint8_t>& data, int width, int height,
                                      std::vector<uint8_t>& bottom_up) {
  bottom_up.assign(static_cast<size_t>(width) * height, 0);
  size_t at = 0;
  int x = 0, y = 0;
  while (true) {
    if (at % 2 != 0) return ::testing::AssertionFailure() << "record at odd offset " << at;
    if (at + 2 > data.size()) return ::testing::AssertionFailure() << "stream ends without end of bitmap";
    uint8_t n = data[at], c = data[at + 1];
    at += 2;
    if (n > 0) {
      if (y >= height || x + n > width) return ::testing::AssertionFailure() << "run leaves row " << y;
      for (int i = 0; i < n; ++i) bottom_up[static_cast<size_t>(y) * width + x++] = c;
    } else if (c == 0 || c == 1) {
      if (x != width) return ::testing::AssertionFailure() << "row " << y << " ends at " << x;
      x = 0, ++y;
      if (c == 1) {
        if (y != height) return ::testing::AssertionFailure() << "bitmap ends after " << y << " rows";
        if (at != data.size()) return ::testing::AssertionFailure() << "bytes after the end of bitmap";
        return ::testing::AssertionSuccess();
      }
    } else if (c == 2) {
      return ::testing::AssertionFailure() << "delta record (pixels left undefined)";
    } else {
      if (y >= height || x + c > width || at + c > data.size())
        return ::testing::AssertionFailure() << "absolute run leaves row " << y;
      for (int i = 0; i < c; ++i) bottom_up[static_cast<size_t>(y) * width + x++] = data[at + i];
      at += c + (c & 1);
    }
  }
}

::testing::AssertionResult Load(const std::string& relative, Bmp& bmp) {
  std::filesystem::path path = std::filesystem::path(QV_GAME_FOLDER) / relative;
  std::ifstream file(path, std::ios::binary);
  if (!file) return ::testing::AssertionFailure() << relative << " is missing";
  bmp.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  const auto& b = bmp.bytes;
  if (b.size() < 1078) return ::testing::AssertionFailure() << relative << " is too short";
  if (b[0] != 'B' || b[1] != 'M') return ::testing::AssertionFailure() << relative << ": no BM signature";
  if (U32(b, 2) != b.size()) return ::testing::AssertionFailure() << relative << ": file size field";
  if (U32(b, 10) != 1078) return ::testing::AssertionFailure() << relative << ": pixel offset " << U32(b, 10);
  if (U32(b, 14) != 40) return ::testing::AssertionFailure() << relative << ": information header size";
  bmp.width = static_cast<int32_t>(U32(b, 18));
  bmp.height = static_cast<int32_t>(U32(b, 22));
  if (bmp.width <= 0 || bmp.height <= 0 || bmp.width % 4 != 0)
    return ::testing::AssertionFailure() << relative << ": size " << bmp.width << " x " << bmp.height;
  if (U16(b, 26) != 1 || U16(b, 28) != 8) return ::testing::AssertionFailure() << relative << ": not 8-bit";
  bmp.compression = U32(b, 30);
  uint32_t image_size = U32(b, 34);
  if (image_size != b.size() - 1078) return ::testing::AssertionFailure() << relative << ": image size field";
  if (U32(b, 46) != 256) return ::testing::AssertionFailure() << relative << ": colours used";
  size_t area = static_cast<size_t>(bmp.width) * bmp.height;
  std::vector<uint8_t> bottom_up;
  if (bmp.compression == 0) {
    if (image_size != area) return ::testing::AssertionFailure() << relative << ": rows do not fill the image";
    bottom_up.assign(b.begin() + 1078, b.end());
  } else if (bmp.compression == 1) {
    // The loaders read the packed data into a buffer of width x height bytes.
    if (image_size > area) return ::testing::AssertionFailure() << relative << ": packs larger than its rows";
    auto decoded = DecodeRle8(std::vector<uint8_t>(b.begin() + 1078, b.end()), bmp.width, bmp.height, bottom_up);
    if (!decoded) return decoded << " in " << relative;
  } else {
    return ::testing::AssertionFailure() << relative << ": compression " << bmp.compression;
  }
  bmp.pixels.resize(area);
  for (int y = 0; y < bmp.height; ++y)
    std::copy_n(&bottom_up[static_cast<size_t>(bmp.height - 1 - y) * bmp.width], bmp.width,
                &bmp.pixels[static_cast<size_t>(y) * bmp.width]);
  return ::testing::AssertionSuccess();
}

struct Expected {
  const char* file;
  int width, height;
};

// Every picture the game loads, at the size it needs: the texture pages and
// surfaces of the image bank are 256 x 256; the full-screen pictures come for
// each width the game offers.
const Expected kPictures[] = {
    {"gfx/text.bmp", 256, 256},         {"gfx/textl.bmp", 256, 256},       {"gfx/gr01.bmp", 256, 256},
    {"gfx/gr02.bmp", 256, 256},         {"gfx/gr03.bmp", 256, 256},        {"gfx/gr04.bmp", 256, 256},
    {"gfx/gr05.bmp", 256, 256},         {"gfx/crwd.bmp", 256, 256},        {"gfx/krads.bmp", 256, 256},
    {"gfx/tile.bmp", 256, 256},         {"gfx/flags.bmp", 256, 256},       {"gfx/circle.bmp", 256, 256},
    {"gfx/loading640.bmp", 640, 480},   {"gfx/title640.bmp", 640, 480},    {"gfx/credits640.bmp", 640, 480},
    {"gfx/loading800.bmp", 800, 600},   {"gfx/title800.bmp", 800, 600},    {"gfx/credits800.bmp", 800, 600},
    {"gfx/loading1024.bmp", 1024, 768}, {"gfx/title1024.bmp", 1024, 768},  {"gfx/credits1024.bmp", 1024, 768},
};

TEST(Pictures, EveryFileIsAReadableBmpOfItsSizeWithTheGamePalette) {
  const auto& palette = GamePaletteColours();
  int packed = 0;
  for (const Expected& expected : kPictures) {
    SCOPED_TRACE(expected.file);
    Bmp bmp;
    ASSERT_TRUE(Load(expected.file, bmp));
    EXPECT_EQ(bmp.width, expected.width);
    EXPECT_EQ(bmp.height, expected.height);
    for (int i = 0; i < 256; ++i) {
      const uint8_t* quad = &bmp.bytes[54 + 4 * i];
      ASSERT_TRUE(quad[0] == palette[i].blue && quad[1] == palette[i].green && quad[2] == palette[i].red && quad[3] == 0)
          << "palette entry " << i;
    }
    std::set<uint8_t> used(bmp.pixels.begin(), bmp.pixels.end());
    EXPECT_GE(used.size(), 4u) << "a picture of a few colours only";
    packed += bmp.compression == 1;
  }
  // The game's RLE8 path is used by real files.
  EXPECT_GE(packed, 1);
}

// ---------------------------------------------------------------- palette

int Luma(const platform::PaletteEntry& c) { return (299 * c.red + 587 * c.green + 114 * c.blue) / 1000; }

TEST(Pictures, PaletteGivesTheNamedIndicesTheirColours) {
  const auto& p = GamePaletteColours();
  auto is = [&](int i, int r, int g, int b) { return p[i].red == r && p[i].green == g && p[i].blue == b; };
  EXPECT_TRUE(is(0, 0, 0, 0));
  EXPECT_TRUE(is(255, 255, 255, 255));
  // Black is the colour key (and keyed by colour in the 3Dfx build): no other
  // entry may be black.
  for (int i = 1; i < 256; ++i) EXPECT_FALSE(is(i, 0, 0, 0)) << i;
  // Yellow card, red card, sky and bars, pitch lines.
  EXPECT_TRUE(p[251].red > 200 && p[251].green > 180 && p[251].blue < 80);
  EXPECT_TRUE(p[221].red > 150 && p[221].green < 60 && p[221].blue < 60);
  EXPECT_TRUE(p[146].blue > p[146].red + 60 && p[146].blue > p[146].green + 40);
  for (int line : {219, 228, 254}) EXPECT_GT(Luma(p[line]), 190) << line;
  // Shadows, scanner lines and glyph shadows are dark; the net is a light grey.
  EXPECT_LT(Luma(p[18]), 60);
  EXPECT_LT(Luma(p[1]), 40);
  EXPECT_GT(Luma(p[23]), 120);
  // The pitch checks: green for the four grass pitches, a frosted pale for the
  // fifth; the first of each set the lightest.
  const int checks[6][3] = {{112, 113, 115}, {107, 109, 111}, {93, 94, 95}, {112, 113, 115}, {161, 173, 175}, {73, 76, 178}};
  for (int type = 0; type < 6; ++type) {
    for (int k = 0; k < 3; ++k) {
      const auto& c = p[checks[type][k]];
      EXPECT_TRUE(c.green >= c.red && c.green >= c.blue) << "pitch type " << type;
    }
    EXPECT_GT(Luma(p[checks[type][0]]), Luma(p[checks[type][2]])) << "pitch type " << type;
  }
  EXPECT_GT(Luma(p[73]), 160);
  // Skins: warm, red over green over blue (the default skin 227 among them).
  for (int skin : {207, 210, 220, 224, 226, 227, 238, 241, 249, 253})
    EXPECT_TRUE(p[skin].red > p[skin].green && p[skin].green > p[skin].blue) << skin;
}

// The kit colours that the team editor offers must be distinct, and each must
// find darker and brighter colours of its own hue, which the shade table uses
// to light the players.
TEST(Pictures, PaletteKitColoursAreDistinctAndShadeWell) {
  const auto& p = GamePaletteColours();
  const int kits[] = {0, 3, 56, 37, 190, 191, 221, 240, 13, 25, 245, 248, 156, 223, 200, 255};
  auto distance = [](double r0, double g0, double b0, const platform::PaletteEntry& c) {
    return std::sqrt((r0 - c.red) * (r0 - c.red) + (g0 - c.green) * (g0 - c.green) + (b0 - c.blue) * (b0 - c.blue));
  };
  for (int a : kits)
    for (int b : kits) {
      if (a < b) {
        EXPECT_GT(distance(p[a].red, p[a].green, p[a].blue, p[b]), 60.0) << a << " and " << b;
      }
    }
  for (int kit : kits) {
    for (double level : {0.5, 0.65, 0.8, 1.2}) {
      double r = std::min(255.0, p[kit].red * level), g = std::min(255.0, p[kit].green * level),
             b = std::min(255.0, p[kit].blue * level);
      double best = 1e9;
      for (int i = 0; i < 256; ++i) best = std::min(best, distance(r, g, b, p[i]));
      EXPECT_LT(best, 28.0) << "kit colour " << kit << " at " << level;
    }
  }
}

// ---------------------------------------------------------------- font images

const std::string kCharacterRows[3] = {
    std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234") + "\xD9\xC0",
    "56789:.abcdefghijklmnopqrstuvwxyz()",
    std::string("+-&?@'_,!") + "\xB0\xE8\xE0\xF9\xE9\xF4\xEA\xEE",
};

// The game's measuring of one glyph row: (start, advance) of every glyph.
std::vector<std::pair<int, int>> MeasureRow(const Bmp& font, int top) {
  std::vector<std::pair<int, int>> glyphs;
  int start = 0;
  for (int k = 0; k < 256; ++k) {
    bool empty = true;
    for (int y = top; y < top + 16; ++y) empty = empty && font.At(k, y) <= 1;
    if (!empty) continue;
    if (k != start) glyphs.push_back({start, k + 1 - start});
    start = k + 1;
  }
  return glyphs;
}

bool Empty(const Bmp& bmp, int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (bmp.At(i, j) != 0) return false;
  return true;
}

int Ink(const Bmp& bmp, int x, int y, int w, int h) {
  int count = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) count += bmp.At(i, j) != 0;
  return count;
}

class FontImage : public ::testing::TestWithParam<const char*> {};

TEST_P(FontImage, GlyphRowsMeasureToTheCharacterRowsInEveryBand) {
  Bmp font;
  ASSERT_TRUE(Load(GetParam(), font));
  for (int row = 0; row < 3; ++row) {
    auto glyphs = MeasureRow(font, 16 * row);
    ASSERT_EQ(glyphs.size(), kCharacterRows[row].size()) << "row " << row;
    for (const auto& [start, advance] : glyphs) {
      EXPECT_GE(advance, 2);
      EXPECT_LE(advance, 17) << "a glyph wider than 16 pixels";
    }
    // The other two bands hold the same shapes in their own colours.
    for (int band = 1; band < 3; ++band)
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 256; ++x) {
          if (band == 2 && row == 2 && x >= 152) continue;  // the menu strip
          EXPECT_EQ(font.At(x, 16 * row + y) > 1, font.At(x, 48 * band + 16 * row + y) > 1)
              << "band " << band << " row " << row << " at " << x << ", " << y;
        }
  }
  // The bands differ in colour.
  std::set<uint8_t> band_colours[3];
  for (int band = 0; band < 3; ++band)
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 152; ++x)
        if (font.At(x, 48 * band + y) > 1) band_colours[band].insert(font.At(x, 48 * band + y));
  EXPECT_NE(band_colours[0], band_colours[1]);
  EXPECT_NE(band_colours[1], band_colours[2]);
  // Glyph row 2 of the grey band ends before the menu strip.
  auto last = MeasureRow(font, 128);
  ASSERT_FALSE(last.empty());
}

TEST_P(FontImage, FixedPlacesHoldTheirPicturesAndTheRunTimeAreasAreFree) {
  Bmp font;
  ASSERT_TRUE(Load(GetParam(), font));
  // Laid out while the game runs: the score bar strip and the kit textures.
  EXPECT_TRUE(Empty(font, 0, 144, 256, 16));
  EXPECT_TRUE(Empty(font, 0, 160, 21, 21));
  EXPECT_TRUE(Empty(font, 0, 192, 21, 21));
  // Logo 195 x 70, replay picture 32 x 32, menu strip 104 x 15: well filled.
  EXPECT_GT(Ink(font, 29, 160, 195, 70), 195 * 70 / 3);
  EXPECT_GT(Ink(font, 224, 160, 32, 32), 32 * 32 / 2);
  EXPECT_GT(Ink(font, 152, 128, 104, 15), 104 * 15 / 2);
  // The grey band's third glyph row stops short of the menu strip.
  for (int y = 128; y < 144; ++y)
    for (int x = 140; x < 152; ++x) EXPECT_LE(font.At(x, y), 1) << x << ", " << y;
  // The small font: a glyph in every cell the character rows name, within
  // its 5 x 8 cell (the sixth column of each is the gap).
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < static_cast<int>(kCharacterRows[row].size()); ++i) {
      int x = 28 + 6 * i, y = 230 + 8 * row;
      EXPECT_GT(Ink(font, x, y, 5, 8), 0) << "small glyph " << row << ", " << i;
      EXPECT_TRUE(Empty(font, x + 5, y, 1, 8)) << "small glyph " << row << ", " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, FontImage, ::testing::Values("gfx/text.bmp", "gfx/textl.bmp"));

// ---------------------------------------------------------------- flags, discs, pitches

TEST(Pictures, FlagsArrowsAndCardsLieWhereTheGameTakesThem) {
  Bmp flags;
  ASSERT_TRUE(Load("gfx/flags.bmp", flags));
  for (int country = 0; country < 40; ++country) {
    int x = (country % 16) * 16, y = (country / 16) * 16 + 1;
    EXPECT_EQ(Ink(flags, x, y, 13, 10), 130) << "flag " << country << " has holes";
    std::set<uint8_t> colours;
    for (int j = 0; j < 10; ++j)
      for (int i = 0; i < 13; ++i) colours.insert(flags.At(x + i, y + j));
    EXPECT_GE(colours.size(), 2u) << "flag " << country;
  }
  // The left and right arrows differ (they point opposite ways).
  EXPECT_GT(Ink(flags, 0, 112, 8, 16), 30);
  EXPECT_GT(Ink(flags, 8, 112, 8, 16), 30);
  bool mirrored = true;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) mirrored = mirrored && (flags.At(x, 112 + y) != 0) == (flags.At(15 - x, 112 + y) != 0);
  EXPECT_TRUE(mirrored);
  auto count = [&](int x0, int y0, uint8_t colour) {
    int n = 0;
    for (int y = y0; y < y0 + 100; ++y)
      for (int x = x0; x < x0 + 100; ++x) n += flags.At(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(128, 0, 251), 1000);   // booked: yellow
  EXPECT_GT(count(128, 100, 221), 1000); // sent off: red
  EXPECT_LT(count(128, 0, 221), count(128, 0, 251));
}

TEST(Pictures, DiscsLieInTheirSquaresFromTheBottomLeft) {
  Bmp discs;
  ASSERT_TRUE(Load("gfx/circle.bmp", discs));
  EXPECT_TRUE(Empty(discs, 0, 0, 256, 128));
  for (int size = 1; size <= 32; ++size) {
    int k = 32 - size;
    int column = (k % 8) * 32, bottom = 255 - (k / 8) * 32;  // the square's bottom picture row
    int inside = 0, outside = 0;
    for (int j = 0; j < 32; ++j)
      for (int i = 0; i < 32; ++i) {
        bool in_corner = i < size && j < size;
        (in_corner ? inside : outside) += discs.At(column + i, bottom - j) != 0;
      }
    EXPECT_EQ(outside, 0) << "size " << size;
    EXPECT_GE(inside, std::max(1, size * size * 3 / 4 - size)) << "size " << size;
    // Light texels only: the 3Dfx build multiplies them by the disc's colour.
    for (int j = 0; j < size; ++j)
      for (int i = 0; i < size; ++i) {
        uint8_t texel = discs.At(column + i, bottom - j);
        if (texel != 0) {
          EXPECT_GT(Luma(GamePaletteColours()[texel]), 180) << "size " << size;
        }
      }
  }
}

TEST(Pictures, PitchesAreStripedAndKeepToTheirColours) {
  const struct {
    const char* file;
    std::vector<int> checks;
  } pitches[] = {{"gfx/gr01.bmp", {107, 109, 111}}, {"gfx/gr02.bmp", {93, 94, 95}}, {"gfx/gr03.bmp", {112, 113, 115}},
                 {"gfx/gr04.bmp", {161, 173, 175}}, {"gfx/gr05.bmp", {73, 76, 178}}};
  const auto& p = GamePaletteColours();
  for (const auto& pitch : pitches) {
    SCOPED_TRACE(pitch.file);
    Bmp bmp;
    ASSERT_TRUE(Load(pitch.file, bmp));
    double upper = 0, lower = 0;
    double average_r = 0, average_g = 0, average_b = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const auto& c = p[bmp.At(x, y)];
        (y < 128 ? upper : lower) += Luma(c);
        average_r += c.red, average_g += c.green, average_b += c.blue;
      }
    // The upper quarters are the light stripes, the lower the dark.
    EXPECT_GT(upper, lower * 1.05);
    // The picture's average colour is near the colours of its pitch checks.
    double check_r = 0, check_g = 0, check_b = 0;
    for (int c : pitch.checks) check_r += p[c].red / 3.0, check_g += p[c].green / 3.0, check_b += p[c].blue / 3.0;
    double n = 256.0 * 256.0;
    EXPECT_NEAR(average_r / n, check_r, 30);
    EXPECT_NEAR(average_g / n, check_g, 30);
    EXPECT_NEAR(average_b / n, check_b, 30);
  }
}

TEST(Pictures, AdvertisingBandsAndCrowdAreBusyPictures) {
  Bmp ads, crowd;
  ASSERT_TRUE(Load("gfx/krads.bmp", ads));
  ASSERT_TRUE(Load("gfx/crwd.bmp", crowd));
  // Each advertising band has its own background colour and lettering on it.
  std::set<uint8_t> backgrounds;
  for (int band = 0; band < 4; ++band) {
    std::vector<int> count(256, 0);
    for (int y = 64 * band; y < 64 * band + 64; ++y)
      for (int x = 0; x < 256; ++x) ++count[ads.At(x, y)];
    int background = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    backgrounds.insert(static_cast<uint8_t>(background));
    EXPECT_LT(count[background], 64 * 256 * 9 / 10) << "band " << band << " is bare";
  }
  EXPECT_EQ(backgrounds.size(), 4u);
  std::set<uint8_t> colours(crowd.pixels.begin(), crowd.pixels.end());
  EXPECT_GT(colours.size(), 40u);
}

}  // namespace
