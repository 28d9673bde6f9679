// Every picture of the game folder as a PNG through its own palette, to be
// looked at: screens/pictures/<name>.png, and for the small pictures an
// enlarged copy (<name>_x3.png) in which single pixels can be seen.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The pixel arrays run row by row from the top, one entry a pixel, except rgb, which has three.
// Decode fills every field, while Frame::ToImage fills only the size, rgb and keyed: enough for
// WritePng, but not a source for Frame::Blit.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top-down
  std::vector<uint8_t> keyed;  // 1 where the pixel is colour 0, the colour key
  std::vector<uint8_t> indices;  // top-down palette indices
  std::vector<uint8_t> palette;  // 256 x RGB
};

// Little-endian: 36 04 00 00 gives 1078. The caller must have checked that four bytes are there.
// The top byte is made unsigned before the shift, since 128 or more shifted by 24 would not fit an
// int.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Uncompressed or RLE8 8-bit files as the game writes them.
bool Decode(const std::filesystem::path& path, Image& image) {
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // 1078 is 54 bytes of headers plus 256 palette entries of 4 bytes, so this one check covers each
  // header and palette read below. A file that could not be opened gives no bytes and also ends
  // here.
  if (bytes.size() < 1078) return false;
  int width = static_cast<int>(Read32(bytes, 18)), height = static_cast<int>(Read32(bytes, 22));
  uint32_t compression = Read32(bytes, 30);
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
  // Pixels that the RLE8 data skips, by an early end of line or a move, stay colour 0.
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height, 0);  // bottom-up
  size_t at = 1078;
  if (compression == 0) {
    if (bytes.size() < at + indices.size()) return false;
    std::copy(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.begin() + static_cast<ptrdiff_t>(at + indices.size()), indices.begin());
  } else if (compression == 1) {
    // x and y are the next pixel to write, with y counted from the bottom row. Data that stops
    // early leaves the rest of the picture at colour 0 and is no failure.
    int x = 0, y = 0;
    while (at + 1 < bytes.size() && y < height) {
      // A pair with n above 0 is a run: 03 05 writes three pixels of colour 5. With n 0, c is an
      // end of line (0), the end of the picture (1), a move (2) or a count of literal bytes.
      uint8_t n = bytes[at], c = bytes[at + 1];
      at += 2;
      if (n > 0) {
        for (int i = 0; i < n && x < width; ++i) indices[static_cast<size_t>(y) * width + x++] = c;
      } else if (c == 0) {
        x = 0, ++y;
      } else if (c == 1) {
        break;
      } else if (c == 2) {
        if (at + 1 >= bytes.size()) return false;
        // A move may lead outside the picture: the loop ends if y is too large, and the tests of x
        // drop pixels past the right edge.
        x += bytes[at], y += bytes[at + 1];
        at += 2;
      } else {
        // Bytes past the right edge are still consumed, so that the next pair is read from the
        // right place.
        for (int i = 0; i < c && at < bytes.size(); ++i, ++at)
          if (x < width) indices[static_cast<size_t>(y) * width + x++] = bytes[at];
        // Literal bytes are padded to an even count: 00 03 07 08 09 00 writes 7, 8 and 9, and the
        // last 00 is skipped here.
        if (c & 1) ++at;
      }
    }
  } else {
    return false;
  }
  image.width = width;
  image.height = height;
  // The file keeps each entry as blue, green, red and a fourth byte, so counting k down from 2
  // gives RGB.
  for (int i = 0; i < 256; ++i)
    for (int k = 2; k >= 0; --k) image.palette.push_back(bytes[54 + 4 * i + k]);
  image.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      // Turns the picture over: with a height of 10, output row 0 comes from stored row 9.
      uint8_t index = indices[static_cast<size_t>(height - 1 - row) * width + column];
      image.keyed.push_back(index == 0);
      image.indices.push_back(index);
      const uint8_t* quad = &bytes[54 + 4 * index];
      uint8_t* out = &image.rgb[(static_cast<size_t>(row) * width + column) * 3];
      out[0] = quad[2], out[1] = quad[1], out[2] = quad[0];
    }
  return true;
}

// With show_key, colour 0 is shown as a grey checkerboard, as the picture
// looks when it is blitted with the colour key.
bool WritePng(const std::filesystem::path& path, const Image& image, int scale, bool show_key = false) {
  FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error in a later call by jumping back to this point with a nonzero value, so
  // the cleanup for all of them is here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width * scale), static_cast<png_uint_32>(image.height * scale), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(image.width) * scale * 3);
  for (int y = 0; y < image.height * scale; ++y) {
    for (int x = 0; x < image.width * scale; ++x) {
      // Integer division repeats each pixel: at scale 3, output columns 0 to 2 all show source
      // column 0.
      size_t pixel = static_cast<size_t>(y / scale) * image.width + x / scale;
      for (int k = 0; k < 3; ++k) row[static_cast<size_t>(x) * 3 + k] = image.rgb[pixel * 3 + k];
      if (show_key && image.keyed[pixel]) {
        // The squares are 6 output pixels wide at any scale, so at scale 3 each covers 2 by 2
        // picture pixels.
        uint8_t grey = ((x / 6 + y / 6) & 1) ? 120 : 150;
        for (int k = 0; k < 3; ++k) row[static_cast<size_t>(x) * 3 + k] = grey;
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may be written only on closing, so a full disk can first show up here.
  return std::fclose(file) == 0;
}

TEST(PictureScreens, EveryGamePictureAsPng) {
  std::filesystem::path gfx = std::filesystem::path(QV_GAME_FOLDER) / "gfx";
  std::filesystem::path out = std::filesystem::path(QV_SCREENS_DIR) / "pictures";
  std::filesystem::create_directories(out);
  int written = 0;
  for (const auto& entry : std::filesystem::directory_iterator(gfx)) {
    if (entry.path().extension() != ".bmp") continue;
    Image image;
    ASSERT_TRUE(Decode(entry.path(), image)) << entry.path();
    std::string stem = entry.path().stem().string();
    EXPECT_TRUE(WritePng(out / (stem + ".png"), image, 1)) << stem;
    if (image.width <= 256) {
      EXPECT_TRUE(WritePng(out / (stem + "_x3.png"), image, 3)) << stem;
      if (stem == "text" || stem == "textl" || stem == "flags") {
        EXPECT_TRUE(WritePng(out / (stem + "_keyed_x3.png"), image, 3, true)) << stem;
      }
    }
    ++written;
  }
  // Without this, a folder with no .bmp files would pass.
  EXPECT_GT(written, 0);
}

// A menu panel as the game draws it, put together from the pictures: the
// tiled background, the logo, a title bar in the small font, rows of text in
// the three colour bands of each font image (with the selection bar), and the
// main-menu strip. It shows whether the lettering reads on the panels.
class Frame {
 public:
  // The canvas starts as colour 0. It holds indices only, so whatever is drawn, from any picture,
  // appears in the colours of this one palette.
  Frame(int width, int height, const std::vector<uint8_t>& palette)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0), palette_(palette) {}
  void Fill(int x, int y, int w, int h, uint8_t colour) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (i >= 0 && j >= 0 && i < width_ && j < height_) pixels_[static_cast<size_t>(j) * width_ + i] = colour;
  }
  // The target is clipped, pixel by pixel, through Fill, but the source is not: the rectangle at
  // sx, sy must lie inside the source picture.
  void Blit(const Image& source, int sx, int sy, int w, int h, int x, int y, bool keyed) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        uint8_t c = source.indices[static_cast<size_t>(sy + j) * source.width + sx + i];
        if (!keyed || c != 0) Fill(x + i, y + j, 1, 1, c);
      }
  }
  Image ToImage() const {
    Image image;
    image.width = width_, image.height = height_;
    for (uint8_t c : pixels_) {
      for (int k = 0; k < 3; ++k) image.rgb.push_back(palette_[c * 3 + k]);
      image.keyed.push_back(0);
    }
    return image;
  }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> palette_;
};

// The image is not owned and must outlive the font. glyph_of maps a character to 64 * row + place
// in the row, or 255 for none; glyph_x and advance are indexed by that number, not by the
// character.
struct Font {
  const Image* image;
  int glyph_of[256];
  int glyph_x[256], advance[256];
};

// Needs a picture 256 pixels wide with at least 48 rows. The order of the characters in rows must
// match the order of the glyphs in the picture, as the scan below only counts them.
Font Measure(const Image& image) {
  const std::string rows[3] = {std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234") + "\xD9\xC0",
                               "56789:.abcdefghijklmnopqrstuvwxyz()",
                               std::string("+-&?@'_,!") + "\xB0\xE8\xE0\xF9\xE9\xF4\xEA\xEE"};
  Font font{&image, {}, {}, {}};
  // Characters without a glyph, the space among them, share number 255 and so move the pen 4
  // pixels.
  for (int c = 0; c < 256; ++c) font.glyph_of[c] = 255, font.advance[c] = 4, font.glyph_x[c] = 0;
  // 'a' is at place 7 of row 1 and gets 64 + 7 = 71. The cast keeps the accented characters from
  // becoming negative indices where char is signed.
  for (int r = 2; r >= 0; --r)
    for (size_t i = 0; i < rows[r].size(); ++i) font.glyph_of[static_cast<unsigned char>(rows[r][i])] = 64 * r + static_cast<int>(i);
  for (int r = 0; r < 3; ++r) {
    int g = 64 * r, start = 0;
    for (int k = 0; k < 256; ++k) {
      bool empty = true;
      // Colours 0 and 1 both count as blank here.
      for (int y = 16 * r; y < 16 * r + 16; ++y) empty = empty && image.indices[static_cast<size_t>(y) * 256 + k] <= 1;
      if (!empty) continue;
      // A blank column ends a glyph: with ink in columns 1 to 5 and blanks at 0 and 6, glyph_x is
      // 1 and advance 6, the gap included. Blank columns in a row only move start. A gap inside a
      // glyph would split it and shift the numbers of those after it.
      if (k != start) font.glyph_x[g] = start, font.advance[g] = k + 1 - start, ++g;
      start = k + 1;
    }
  }
  return font;
}

// When centred, x is the middle of the text, otherwise its left edge. A band is three glyph rows
// of 16, hence the step of 48: 'a' (71) in band 2 is taken from y 16 + 96 = 112.
void Text(Frame& frame, const Font& font, int x, int y, const std::string& text, int band, bool centred) {
  if (centred) {
    int width = 0;
    for (unsigned char c : text) width += font.advance[font.glyph_of[c]];
    x -= width / 2;
  }
  for (unsigned char c : text) {
    int g = font.glyph_of[c];
    if (g != 255) frame.Blit(*font.image, font.glyph_x[g], 16 * (g / 64) + 48 * band, font.advance[g], 16, x, y + 1, true);
    x += font.advance[g];
  }
}

// Always centred on x. The small font has fixed cells 6 pixels apart, so the measured widths play
// no part: 'a' (71) is column 7 of row 1, taken from x 70, y 238.
void SmallText(Frame& frame, const Font& font, int x, int y, const std::string& text) {
  x -= 3 * static_cast<int>(text.size());
  for (unsigned char c : text) {
    int g = font.glyph_of[c];
    if (g != 255) frame.Blit(*font.image, (g & 63) * 6 + 28, (g >> 6) * 8 + 230, 5, 8, x, y - 1, true);
    x += 6;
  }
}

TEST(PictureScreens, MenuPanelWithEachFontImage) {
  std::filesystem::path gfx = std::filesystem::path(QV_GAME_FOLDER) / "gfx";
  std::filesystem::path out = std::filesystem::path(QV_SCREENS_DIR) / "pictures";
  std::filesystem::create_directories(out);
  Image tile, pitch;
  ASSERT_TRUE(Decode(gfx / "tile.bmp", tile));
  ASSERT_TRUE(Decode(gfx / "gr03.bmp", pitch));
  for (const char* name : {"text", "textl"}) {
    Image image;
    ASSERT_TRUE(Decode(gfx / (std::string(name) + ".bmp"), image));
    Font font = Measure(image);
    Frame frame(640, 480, image.palette);
    // Lays the four 128-pixel quarters of a 256-pixel square in turn; the last row of tiles hangs
    // over the bottom edge and is clipped.
    for (int y = 0; y < 480; y += 128)
      for (int x = 0; x < 640; x += 128) frame.Blit(pitch, (x / 128 & 1) * 128, (y / 128 & 1) * 128, 128, 128, x, y, false);
    const std::string items[] = {"Single Game", "Training", "Competitions", "Team Stats", "Controls", "Options",
                                 "Load Saved Game", "Replays", "Highlights", "Credits", "Quit"};
    int px = 430, py = 20, height = 11 * 16 + 144;
    for (int y = 0; y < height; y += 256)
      for (int x = 0; x < 210; x += 256) frame.Blit(tile, 0, 0, std::min(256, 210 - x), std::min(256, height - y), px + x, py + y, false);
    // The dark lines lie one pixel right and down of the light ones and come first, because the
    // light bottom line must cover the dark left line where they cross.
    frame.Fill(px + 1, py + 1, 210, 1, 0), frame.Fill(px + 1, py + 1, 1, height, 0), frame.Fill(px + 1, py + height, 210, 1, 0);
    frame.Fill(px, py, 210, 1, 255), frame.Fill(px, py, 1, height, 255), frame.Fill(px, py + height - 1, 210, 1, 255);
    frame.Blit(image, 29, 160, 195, 70, px + 9, py + 4, true);
    frame.Fill(px + 34, py + 76, 144, 11, 255);
    SmallText(frame, font, px + 106, py + 78, "MAIN MENU");
    int y = py + 88;
    for (int i = 0; i < 11; ++i) {
      // Small gaps part the items into groups. With these four gaps the rows end at y 300, just
      // above the lower bar at 301.
      if (i == 3 || i == 4 || i == 6 || i == 9) y += 4;
      // The bar must be filled before the text, which is drawn over it with colour 0 left out.
      if (i == 1) frame.Fill(px + 36, y, 140, 16, 146);
      Text(frame, font, px + 106, y, items[i], i == 1 ? 1 : i == 7 ? 2 : 0, true);
      y += 16;
    }
    frame.Fill(px + 34, py + 11 * 16 + 105, 144, 11, 255);
    SmallText(frame, font, px + 106, py + 11 * 16 + 107, "V 1.5");
    frame.Blit(image, 152, 128, 104, 15, px + 54, py + height - 24, true);
    // Every character of the font, in each band, on the pitch.
    const std::string all[3] = {std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ 01234 \xD9\xC0"),
                                "56789 : . abcdefghijklmnopqrstuvwxyz ()",
                                std::string("+ - & ? @ ' _ , ! ") + "\xB0 \xE8\xE0\xF9\xE9\xF4\xEA\xEE"};
    // Each band takes 48 pixels plus a gap of 4, so the last row starts at 176 and clears the line
    // at 200.
    for (int band = 0; band < 3; ++band)
      for (int r = 0; r < 3; ++r) Text(frame, font, 8, 40 + 52 * band + 16 * r, all[r], band, false);
    Text(frame, font, 8, 200, "Rovers 2 : 1 United", 1, false);
    frame.Fill(8, 230, 300, 11, 255);
    SmallText(frame, font, 158, 232, "NO  PLAYER  GK  SPD  CTL  TAC  PAS  SHO");
    SmallText(frame, font, 158, 250, "433 ATTACKING  (abcdefghijklmnopqrstuvwxyz)");
    EXPECT_TRUE(WritePng(out / (std::string("menu_") + name + ".png"), frame.ToImage(), 1));
  }
}

}  // namespace
