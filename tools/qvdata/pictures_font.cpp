// The font images "gfx\text.bmp" (the shaded text style) and "gfx\textl.bmp"
// (the larger, plain style), 256 x 256 each, laid out alike:
//   rows 0-143    the proportional font: three glyph rows 16 pixels high at
//                 y 0, 16 and 32 in the order of the character rows, repeated
//                 in three colour bands of 48 rows (normal, highlighted, grey);
//                 each glyph one run of ink columns followed by a column that
//                 holds only colours 0 and 1 (its shadow is colour 1, which
//                 does not count when the widths are measured)
//   (152, 128)    the main-menu strip, 104 x 15 (beside the third glyph row of
//                 the grey band, which ends before x 152)
//   rows 144-159  free: the score bar is laid out there while the game runs
//   (0..20, 160..180) and (0..20, 192..212)  free: the kit textures
//   (29, 160)     the logo, 195 x 70
//   (224, 160)    the replay picture, 32 x 32
//   (28, 230)     the small font, 5 x 8 cells 6 pixels apart, one row of
//                 cells per character row
#include <array>
#include <cstdio>
#include <string>

#include "tools/qvdata/art.h"
#include "tools/qvdata/bmp.h"
#include "tools/qvdata/writers.h"

#include "tools/qvdata/font_small.inc"

namespace {

// The characters of the three glyph rows, in Windows-1252.
const std::array<std::string, 3> kCharacterRows = {
    std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234") + "\xD9\xC0",
    std::string("56789:.abcdefghijklmnopqrstuvwxyz()"),
    std::string("+-&?@'_,!") + "\xB0\xE8\xE0\xF9\xE9\xF4\xEA\xEE",
};

constexpr int kBandHeight = 48;
constexpr int kGlyphHeight = 16;
constexpr uint8_t kShadow = 1;       // drawn, but blank to the measuring
constexpr uint8_t kSmallInk = 1;     // the small font: dark, for the white title bars
constexpr int kMenuStripX = 152, kMenuStripY = 128;

struct FontLook {
  Face face;
  int size;
  int baseline;   // cell row of the baseline
  int cap_top;    // cell row of the top of the capitals
  bool shaded;    // a vertical colour gradient in each band
  float stretch;  // horizontal scale of the glyphs
};

// The colour of a glyph pixel in a band at a cell row.
uint8_t InkColour(int band, int row, const FontLook& look) {
  if (!look.shaded) {
    static const uint8_t kFlat[3] = {255, 251, 134};
    return kFlat[band];
  }
  // Gradients from the top of the capitals to the baseline.
  static const std::array<std::array<uint8_t, 6>, 3> kRamps = {{
      {255, 255, 139, 138, 137, 136},  // white to light grey
      {199, 198, 251, 190, 195, 191},  // pale yellow through gold to orange
      {8, 8, 7, 7, 6, 6},              // grey-blue
  }};
  int span = look.baseline - look.cap_top;
  int step = span > 0 ? (row - look.cap_top) * 6 / span : 0;
  step = step < 0 ? 0 : step > 5 ? 5 : step;
  return kRamps[band][step];
}

// A glyph trimmed to its ink columns.
struct Shape {
  GlyphImage image;
  int first = 0, last = -1;  // ink columns of the image
};

Shape ShapeOf(const FontLook& look, unsigned char code, float narrow) {
  Shape shape;
  shape.image = RenderGlyph(look.face, look.size, code, true, look.stretch * narrow);
  const GlyphImage& g = shape.image;
  shape.first = g.width;
  for (int x = 0; x < g.width; ++x)
    for (int y = 0; y < g.height; ++y)
      if (g.At(x, y) >= 128) {
        shape.first = std::min(shape.first, x);
        shape.last = std::max(shape.last, x);
      }
  return shape;
}

// Where the measuring of the game finds the glyphs of one row of the image:
// the start column and width of each.
std::vector<std::pair<int, int>> MeasureRow(const Picture& image, int top) {
  std::vector<std::pair<int, int>> glyphs;
  int start = 0;
  for (int k = 0; k < 256; ++k) {
    bool empty = true;
    for (int y = top; y < top + kGlyphHeight; ++y)
      if (image.At(k, y) > 1) empty = false;
    if (!empty) continue;
    if (k == start) {
      start = k + 1;
    } else {
      glyphs.push_back({start, k + 1 - start});
      start = k + 1;
    }
  }
  return glyphs;
}

// Draws the three glyph rows of every band; false (with a message) when a
// row does not fit or would not measure as laid out.
bool DrawGlyphRows(Picture& image, const FontLook& look, const char* name) {
  for (int row = 0; row < 3; ++row) {
    std::vector<Shape> shapes;
    for (unsigned char c : kCharacterRows[row]) shapes.push_back(ShapeOf(look, c, 1.0f));
    // A row too wide for the image has its widest glyphs drawn narrower, one
    // at a time, until it fits.
    int limit = row == 2 ? kMenuStripX : 256;
    std::vector<bool> narrowed(shapes.size(), false);
    for (;;) {
      int total = 0;
      size_t widest = shapes.size();
      for (size_t i = 0; i < shapes.size(); ++i) {
        int ink = shapes[i].last - shapes[i].first + 1;
        total += ink + 1;
        if (!narrowed[i] && (widest == shapes.size() || ink > shapes[widest].last - shapes[widest].first + 1)) widest = i;
      }
      if (total <= limit || widest == shapes.size()) break;
      shapes[widest] = ShapeOf(look, static_cast<unsigned char>(kCharacterRows[row][widest]), 0.86f);
      narrowed[widest] = true;
    }
    for (int band = 0; band < 3; ++band) {
      int top = band * kBandHeight + row * kGlyphHeight;
      int x = 0;
      std::vector<std::pair<int, int>> placed;
      for (const Shape& shape : shapes) {
        const GlyphImage& g = shape.image;
        int ink = shape.last - shape.first + 1;
        // Ink first, then the shadow one pixel down and right where the ink
        // left the cell empty.
        for (int pass = 0; pass < 2; ++pass)
          for (int gy = 0; gy < g.height; ++gy)
            for (int gx = shape.first; gx <= shape.last; ++gx) {
              if (g.At(gx, gy) < 128) continue;
              int cell_row = look.baseline - g.top + gy;
              int px = x + gx - shape.first + pass, py = cell_row + pass;
              if (py < 0 || py >= kGlyphHeight || px > 255) {
                std::fprintf(stderr, "qvdata: %s: a glyph of row %d leaves its cell\n", name, row);
                return false;
              }
              uint8_t& pixel = image.At(px, top + py);
              if (pass == 0)
                pixel = InkColour(band, cell_row, look);
              else if (pixel == 0)
                pixel = kShadow;
            }
        placed.push_back({x, ink + 1});
        x += ink + 1;
      }
      if (x > limit) {
        std::fprintf(stderr, "qvdata: %s: glyph row %d is %d pixels wide (at most %d)\n", name, row, x, limit);
        return false;
      }
      if (band == 0 && MeasureRow(image, top) != placed) {
        std::fprintf(stderr, "qvdata: %s: glyph row %d does not measure as laid out\n", name, row);
        return false;
      }
    }
  }
  return true;
}

void DrawSmallFont(Picture& image) {
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < kSmallGlyphCounts[row]; ++i)
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x)
          if (kSmallGlyphs[row][i][y][x] == '#') image.At(28 + 6 * i + x, 230 + 8 * row + y) = kSmallInk;
}

// The game's name in gold lettering over a red and blue swoosh.
Picture Logo() {
  Canvas canvas = Canvas::Transparent(195, 70);
  // The swoosh behind the lettering.
  std::vector<std::pair<float, float>> swoosh;
  for (int i = 0; i <= 40; ++i) {
    float t = i / 40.0f;
    swoosh.push_back({4 + t * 187, 52 - 10 * t + 6 * (t - 0.5f) * (t - 0.5f) * 4});
  }
  for (int i = 40; i >= 0; --i) {
    float t = i / 40.0f;
    swoosh.push_back({4 + t * 187, 62 - 13 * t + 4 * (t - 0.5f) * (t - 0.5f) * 4});
  }
  canvas.Polygon(swoosh, PaletteRgb(9));
  std::vector<std::pair<float, float>> inner;
  for (size_t i = 0; i < swoosh.size(); ++i) inner.push_back({swoosh[i].first, swoosh[i].second + (i < 41 ? 2.0f : -2.0f)});
  canvas.Polygon(inner, PaletteRgb(221));
  TextStyle small;
  small.face = Face::SansCondensedBold;
  small.size = 11;
  small.colour = PaletteRgb(255);
  small.spacing = 1.2f;
  DrawString(canvas, 100, 61, "INTERNATIONAL FOOTBALL", small, 1);

  TextStyle title;
  title.face = Face::SansBoldOblique;
  title.size = 40;
  title.stretch = 0.9f;
  title.gradient = true;
  title.top_colour = PaletteRgb(199);
  title.colour = PaletteRgb(191);
  title.outline = 2.2f;
  title.outline_colour = PaletteRgb(9);
  title.shadow = 3;
  title.shadow_alpha = 0.8f;
  title.spacing = 0.5f;
  float width = StringWidth("QUORVEL", title);
  float size = title.size * 184.0f / width;
  title.size = static_cast<int>(size);
  DrawString(canvas, 98, 41, "QUORVEL", title, 1);
  return canvas.QuantiseKeyed(ColourSet::AllOpaque());
}

// The replay picture: a red disc with a white R, shown blinking in replays.
Picture ReplayIcon() {
  Canvas canvas = Canvas::Transparent(32, 32);
  canvas.Disc(16, 16, 15.5f, PaletteRgb(9));
  canvas.Disc(16, 16, 14, PaletteRgb(211));
  canvas.Disc(15, 15, 12.5f, PaletteRgb(221));
  canvas.Disc(12, 11, 5, PaletteRgb(216), 0.6f);
  TextStyle letter;
  letter.face = Face::SansBold;
  letter.size = 21;
  letter.colour = PaletteRgb(255);
  letter.shadow = 1;
  DrawString(canvas, 16, 23.5f, "R", letter, 1);
  return canvas.QuantiseKeyed(ColourSet::AllOpaque());
}

// The strip under the main menu: a ball and the lettering on a dark plate.
Picture MenuStrip() {
  Canvas canvas = Canvas::Transparent(104, 15);
  canvas.FillRect(1, 1, 102, 13, PaletteRgb(9));
  canvas.FillRect(2, 2, 100, 11, PaletteRgb(147));
  canvas.FillRect(2, 2, 100, 5, PaletteRgb(148));
  canvas.Disc(9, 7.5f, 5.5f, PaletteRgb(255));
  canvas.Disc(9, 7.5f, 1.8f, PaletteRgb(123));
  canvas.Disc(5.2f, 6.0f, 1.2f, PaletteRgb(123));
  canvas.Disc(12.8f, 6.0f, 1.2f, PaletteRgb(123));
  canvas.Disc(7.0f, 11.6f, 1.2f, PaletteRgb(123));
  canvas.Disc(11.0f, 11.6f, 1.2f, PaletteRgb(123));
  TextStyle text;
  text.face = Face::SansCondensedBold;
  text.size = 10;
  text.colour = PaletteRgb(251);
  text.spacing = 0.6f;
  DrawString(canvas, 59, 11.5f, "SUPER LEAGUE", text, 1);
  return canvas.QuantiseKeyed(ColourSet::AllOpaque());
}

bool WriteFontImage(const std::string& folder, const std::string& name, const FontLook& look) {
  Picture image(256, 256);
  if (!DrawGlyphRows(image, look, name.c_str())) return false;
  image.Paste(MenuStrip(), kMenuStripX, kMenuStripY, true);
  image.Paste(Logo(), 29, 160, true);
  image.Paste(ReplayIcon(), 224, 160, true);
  DrawSmallFont(image);
  return WritePicture(folder, name, image);
}

bool WriteFontImages(const std::string& folder) {
  if (!FontsAvailable()) return false;
  return WriteFontImage(folder, "gfx/text.bmp", {Face::SansCondensedBold, 11, 11, 3, true, 1.0f}) &&
         WriteFontImage(folder, "gfx/textl.bmp", {Face::SansCondensedBold, 12, 12, 3, false, 1.0f});
}

const DataWriter font_images("font images", WriteFontImages);

}  // namespace
