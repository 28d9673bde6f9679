// The pictures of the menus and of the 3Dfx build's discs:
//   "gfx\tile.bmp"    256 x 256, the background that every menu panel is
//                     tiled with (it wraps on all sides, since the tiling
//                     drifts); a slate blue on which white text and the dark
//                     small font both read.
//   "gfx\flags.bmp"   256 x 256, colour 0 around the pictures: the flag of
//                     country c, 13 x 10, at ((c mod 16) x 16, (c div 16) x 16
//                     + 1); the scroll arrows, 8 x 16, left at (0, 112) and
//                     right at (8, 112); the booked card at (128, 0) and the
//                     sent-off card at (128, 100), 100 x 100 each. The booked
//                     card's square takes in the flags of countries 8 to 14 and
//                     24 to 30, so both card pictures carry a row of pennants
//                     along their top and the card below them.
//   "gfx\circle.bmp"  256 x 256: light discs of sizes 32 down to 1 in squares
//                     of 32 x 32, eight to a row, in the lower half of the
//                     picture (the texture rows 0 to 127 counted from the
//                     bottom); the disc of size s lies in square 32 - s, in the
//                     corner nearest the picture's bottom-left; black around.
#include <cmath>
#include <string>

#include "tools/qvdata/art.h"
#include "tools/qvdata/bmp.h"
#include "tools/qvdata/writers.h"

namespace {

// ---------------------------------------------------------------- tile

Picture Tile() {
  Canvas canvas(256, 256);
  const float kTwoPi = 6.2831853f;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      // A fine diagonal weave over a slow wave, both periodic in 256.
      float weave = ((x + y) % 8 < 4 ? 1.0f : -1.0f) * ((x - y + 256) % 8 < 4 ? 1.0f : -1.0f);
      float wave = std::sin(kTwoPi * x / 256.0f) * std::cos(kTwoPi * 2 * y / 256.0f) +
                   0.6f * std::sin(kTwoPi * (x + 2 * y) / 256.0f);
      float grain = Hash01(x, y, 77) - 0.5f;
      float v = 3.0f * weave + 6.0f * wave + 6.0f * grain;
      canvas.At(x, y) = {60 + v * 0.9f, 70 + v, 96 + v * 1.2f};
    }
  std::vector<uint8_t> colours = IndexRange(140, 145);
  colours.insert(colours.end(), {19, 20, 21, 22, 1});
  return canvas.Quantise(ColourSet(colours), 5.0f);
}

// ---------------------------------------------------------------- flags

// Colours of the flags, as palette indices.
constexpr uint8_t kRed = 221, kWhite = 255, kBlue = 4, kNavy = 3, kGreen = 25, kYellow = 251, kBlack = 1,
                  kSky = 38, kGold = 190, kBrown = 66, kDarkRed = 240;

class Flag {
 public:
  explicit Flag(Picture& image, int x, int y) : image_(image), x_(x), y_(y) {}
  void Fill(int x, int y, int w, int h, uint8_t c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Dot(i, j, c);
  }
  void Dot(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < 13 && y < 10) image_.At(x_ + x, y_ + y) = c;
  }
  void Rows(std::initializer_list<std::pair<int, uint8_t>> bands) {
    int y = 0;
    for (auto [h, c] : bands) Fill(0, y, 13, h, c), y += h;
  }
  void Columns(std::initializer_list<std::pair<int, uint8_t>> bands) {
    int x = 0;
    for (auto [w, c] : bands) Fill(x, 0, w, 10, c), x += w;
  }
  // A cross of the Nordic kind; with a border when border is set.
  void NordicCross(uint8_t c, int border = -1) {
    if (border >= 0) Fill(3, 0, 4, 10, static_cast<uint8_t>(border)), Fill(0, 3, 13, 4, static_cast<uint8_t>(border));
    Fill(4, 0, 2, 10, c), Fill(0, 4, 13, 2, c);
  }
  void Art(std::initializer_list<const char*> rows, std::initializer_list<std::pair<char, uint8_t>> key) {
    int y = 0;
    for (const char* row : rows) {
      for (int x = 0; row[x] != 0; ++x)
        for (auto [k, c] : key)
          if (row[x] == k) Dot(x, y, c);
      ++y;
    }
  }

 private:
  Picture& image_;
  int x_, y_;
};

void DrawFlag(Picture& image, int country) {
  Flag f(image, (country % 16) * 16, (country / 16) * 16 + 1);
  switch (country) {
    case 0:  // England
      f.Fill(0, 0, 13, 10, kWhite), f.Fill(5, 0, 3, 10, kRed), f.Fill(0, 4, 13, 2, kRed);
      break;
    case 1:  // Scotland
      f.Fill(0, 0, 13, 10, kBlue);
      f.Art({"##.........##", ".##.......##.", "..###...###..", "....##.##....", "......#......",
             "......#......", "....##.##....", "..###...###..", ".##.......##.", "##.........##"},
            {{'#', kWhite}});
      break;
    case 2: f.Columns({{4, kGreen}, {5, kWhite}, {4, kRed}}); break;     // Italy
    case 3: f.Rows({{3, kBlack}, {4, kRed}, {3, kGold}}); break;         // Germany
    case 4: f.Columns({{4, kBlue}, {5, kWhite}, {4, kRed}}); break;      // France
    case 5:  // Portugal
      f.Columns({{5, kGreen}, {8, kRed}});
      f.Art({"", "", "", "....###", "...#.#.#", "...##W##", "...#.#.#", "....###"}, {{'#', kYellow}, {'W', kWhite}});
      break;
    case 6: f.Rows({{3, kRed}, {4, kYellow}, {3, kRed}}); f.Fill(3, 4, 2, 2, kDarkRed); break;  // Spain
    case 7:  // USA
      for (int y = 0; y < 10; ++y) f.Fill(0, y, 13, 1, y % 2 ? kWhite : kRed);
      f.Fill(0, 0, 6, 5, kNavy);
      f.Art({".#.#.#", "#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#"}, {{'#', kWhite}});
      break;
    case 8:  // Japan
      f.Fill(0, 0, 13, 10, kWhite);
      f.Art({"", "", ".....###", "....#####", "....#####", "....#####", ".....###"}, {{'#', kRed}});
      break;
    case 9: f.Rows({{3, kRed}, {4, kWhite}, {3, kBlue}}); break;         // Holland
    case 10:  // Greece
      for (int y = 0; y < 10; ++y) f.Fill(0, y, 13, 1, y % 2 ? kWhite : kSky);
      f.Fill(0, 0, 5, 5, kSky), f.Fill(2, 0, 1, 5, kWhite), f.Fill(0, 2, 5, 1, kWhite);
      break;
    case 11:  // Turkey
      f.Fill(0, 0, 13, 10, kRed);
      f.Art({"", "...###", "..##", ".##", ".##...#", ".##..###", ".##...#", "..##", "...###"}, {{'#', kWhite}});
      break;
    case 12: f.Fill(0, 0, 13, 10, kBlue), f.NordicCross(kYellow); break;  // Sweden
    case 13: f.Fill(0, 0, 13, 10, kWhite), f.NordicCross(kNavy); break;   // Finland
    case 14: f.Fill(0, 0, 13, 10, kRed), f.NordicCross(kNavy, kWhite); break;  // Norway
    case 15:  // Argentina
      f.Rows({{3, kSky}, {4, kWhite}, {3, kSky}});
      f.Fill(6, 4, 1, 2, kGold), f.Fill(5, 5, 3, 0, kGold);
      break;
    case 16: f.Rows({{3, kRed}, {4, kYellow}, {3, kGreen}}); break;      // Bolivia
    case 17: f.Rows({{3, kRed}, {4, kWhite}, {3, kBlue}}); f.Dot(6, 4, kGold), f.Dot(6, 5, kGreen); break;  // Paraguay
    case 18: f.Rows({{5, kYellow}, {3, kBlue}, {2, kRed}}); break;       // Colombia
    case 19:  // Ecuador
      f.Rows({{5, kYellow}, {3, kBlue}, {2, kRed}});
      f.Art({"", "", "", ".....###", "....#.#.#", ".....###"}, {{'#', kBrown}});
      break;
    case 20: f.Columns({{4, kRed}, {5, kWhite}, {4, kRed}}); break;      // Peru
    case 21:  // Brazil
      f.Fill(0, 0, 13, 10, kGreen);
      f.Art({"......#", "....#####", "..#########", ".###########", "######B######", "######B######",
             ".###########", "..#########", "....#####", "......#"},
            {{'#', kYellow}, {'B', kBlue}});
      f.Art({"", "", "", ".....BBB", "....BBBBB", "....BBBBB", ".....BBB"}, {{'B', kNavy}});
      break;
    case 22:  // Mexico
      f.Columns({{4, kGreen}, {5, kWhite}, {4, kRed}});
      f.Art({"", "", "", ".....##", "....#..#", ".....##"}, {{'#', kBrown}});
      break;
    case 23: f.Rows({{3, kWhite}, {4, kBlue}, {3, kRed}}); break;        // Russia
    case 24:  // Chile
      f.Fill(0, 0, 13, 5, kWhite), f.Fill(0, 5, 13, 5, kRed), f.Fill(0, 0, 5, 5, kBlue);
      f.Art({"", "..#", ".###", "..#", ".#.#"}, {{'#', kWhite}});
      break;
    case 25: f.Rows({{5, kBlue}, {5, kYellow}}); break;                  // Ukraine
    case 26:  // South Africa
      f.Art({"WWRRRRRRRRRRR", "YWWRRRRRRRRRR", "KYWWWWWWWWWWW", "KKYGGGGGGGGGG", "KKKYGGGGGGGGG",
             "KKKYGGGGGGGGG", "KKYGGGGGGGGGG", "KYWWWWWWWWWWW", "YWWBBBBBBBBBB", "WWBBBBBBBBBBB"},
            {{'W', kWhite}, {'R', kRed}, {'Y', kGold}, {'K', kBlack}, {'G', kGreen}, {'B', kNavy}});
      break;
    case 27: f.Rows({{5, kWhite}, {5, kRed}}); break;                    // Poland
    case 28:  // Czech Republic
      f.Rows({{5, kWhite}, {5, kRed}});
      f.Art({"#", "##", "###", "####", "#####", "#####", "####", "###", "##", "#"}, {{'#', kNavy}});
      break;
    case 29:  // Slovenia
      f.Rows({{3, kWhite}, {4, kBlue}, {3, kRed}});
      f.Art({"", "..BBB", "..BWB", "..BBB", "...B"}, {{'B', kNavy}, {'W', kWhite}});
      f.Dot(3, 0, kRed);
      break;
    case 30: f.Fill(0, 0, 13, 10, kRed), f.NordicCross(kWhite); break;   // Denmark
    case 31: f.Columns({{4, kBlack}, {5, kYellow}, {4, kRed}}); break;   // Belgium
    case 32:  // Switzerland
      f.Fill(0, 0, 13, 10, kRed), f.Fill(5, 2, 3, 6, kWhite), f.Fill(4, 3, 5, 4, kRed), f.Fill(3, 4, 7, 2, kWhite);
      f.Fill(5, 3, 3, 4, kWhite);
      break;
    case 33: f.Rows({{3, kRed}, {4, kWhite}, {3, kRed}}); break;         // Austria
    case 34:  // Australia
      f.Fill(0, 0, 13, 10, kNavy);
      f.Art({"W.R.W", ".WRW.", "RRRRR", ".WRW.", "W.R.W", "", "..W.......W", "..........", "........W..W",
             "..........W"},
            {{'W', kWhite}, {'R', kRed}});
      break;
    case 35:  // Venezuela
      f.Rows({{3, kYellow}, {4, kBlue}, {3, kRed}});
      f.Art({"", "", "", "", "...#.#.#.#", "..#.......#"}, {{'#', kWhite}});
      break;
    case 36:  // China
      f.Fill(0, 0, 13, 10, kRed);
      f.Art({"", "..#..#", ".###..#", "..#...#", ".#.#.#"}, {{'#', kYellow}});
      break;
    case 37:  // Chinese Taipei: the white flag with the sports emblem
      f.Fill(0, 0, 13, 10, kWhite);
      f.Art({"", "", "....RRRRR", "...R.BBB.R", "...R.BWB.R", "...R.BBB.R", "....RRRRR", ".....B.B"},
            {{'R', kRed}, {'B', kBlue}, {'W', kWhite}});
      break;
    case 38: f.Columns({{4, kBlue}, {5, kYellow}, {4, kRed}}); break;    // Romania
    case 39: f.Rows({{3, kWhite}, {4, kGreen}, {3, kRed}}); break;       // Bulgaria
  }
}

// A scroll arrow, 8 x 16, pointing left (dir -1) or right (dir +1).
void DrawArrow(Picture& image, int x0, int dir) {
  Canvas canvas = Canvas::Transparent(8, 16);
  float tip = dir < 0 ? 0.0f : 8.0f, back = dir < 0 ? 7.0f : 1.0f;
  canvas.Polygon({{tip, 8}, {back, 0.5f}, {back, 15.5f}}, PaletteRgb(1));
  float tip2 = dir < 0 ? 1.6f : 6.4f, back2 = dir < 0 ? 6.0f : 2.0f;
  canvas.Polygon({{tip2, 8}, {back2, 3.0f}, {back2, 13.0f}}, PaletteRgb(251));
  canvas.Polygon({{tip2 + (dir < 0 ? 1.2f : -1.2f), 8}, {back2, 4.6f}, {back2, 8}}, PaletteRgb(199));
  image.Paste(canvas.QuantiseKeyed(ColourSet::AllOpaque()), x0, 112, true);
}

// A card held up in the referee's hand, in the lower part of a 100 x 100
// square at (x0, y0); the top rows keep the pennants.
void DrawCard(Picture& image, int x0, int y0, uint8_t card, uint8_t light, uint8_t dark) {
  Canvas canvas = Canvas::Transparent(100, 100);
  auto card_shape = [](float dx, float dy) {
    // A card 40 x 56 turned a little to the right.
    float a = 0.16f, c = std::cos(a), s = std::sin(a), cx = 50 + dx, cy = 58 + dy;
    std::vector<std::pair<float, float>> corners;
    for (auto [u, v] : {std::pair{-20.0f, -28.0f}, {20.0f, -28.0f}, {20.0f, 28.0f}, {-20.0f, 28.0f}})
      corners.push_back({cx + u * c - v * s, cy + u * s + v * c});
    return corners;
  };
  canvas.Polygon(card_shape(4, 4), PaletteRgb(1), 0.7f);  // shadow
  canvas.Polygon(card_shape(-1, -1), PaletteRgb(dark));
  canvas.Polygon(card_shape(0, 0), PaletteRgb(card));
  canvas.Polygon({{40, 34}, {52, 33}, {40, 60}}, PaletteRgb(light), 0.6f);  // a glint
  // The hand and black sleeve from the lower right.
  canvas.Line(99, 99, 72, 84, 13, PaletteRgb(1));
  canvas.Ellipse(66, 81, 8, 7, PaletteRgb(227));
  canvas.Ellipse(62, 77, 4, 3, PaletteRgb(224));
  canvas.Line(57, 78, 52, 74, 4, PaletteRgb(227));
  Picture picture = canvas.QuantiseKeyed(ColourSet::AllOpaque());
  for (int y = 28; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (picture.At(x, y) != 0) image.At(x0 + x, y0 + y) = picture.At(x, y);
}

Picture Flags() {
  Picture image(256, 256);
  for (int country = 0; country < 40; ++country) DrawFlag(image, country);
  // The sent-off card's square repeats the pennants that lie in the booked
  // card's square, so that the two pictures match.
  for (int y = 0; y < 28; ++y)
    for (int x = 128; x < 224; ++x) image.At(x, 100 + y) = image.At(x, y);
  DrawCard(image, 128, 0, 251, 199, 195);
  DrawCard(image, 128, 100, 221, 217, 213);
  DrawArrow(image, 0, -1);
  DrawArrow(image, 8, 1);
  return image;
}

// ---------------------------------------------------------------- discs

Picture Discs() {
  Picture image(256, 256);
  for (int size = 1; size <= 32; ++size) {
    int k = 32 - size;
    int column = (k % 8) * 32, memory_row = (k / 8) * 32;
    float r = size / 2.0f;
    for (int j = 0; j < size; ++j)
      for (int i = 0; i < size; ++i) {
        float dx = i + 0.5f - r, dy = j + 0.5f - r;
        float d = std::sqrt(dx * dx + dy * dy) / r;
        if (size > 2 && d > 1.0f) continue;
        // White at the middle to a light grey at the rim.
        uint8_t colour = d < 0.55f ? 255 : d < 0.75f ? 139 : d < 0.9f ? 138 : 137;
        image.At(column + i, 255 - (memory_row + j)) = colour;
      }
  }
  return image;
}

bool WritePanels(const std::string& folder) {
  return WritePicture(folder, "gfx/tile.bmp", Tile()) &&
         WritePicture(folder, "gfx/flags.bmp", Flags(), BmpPacking::Rle8) &&
         WritePicture(folder, "gfx/circle.bmp", Discs(), BmpPacking::Rle8);
}

const DataWriter panels("menu pictures", WritePanels);

}  // namespace
