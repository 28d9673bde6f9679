// The team editor's kit sprites "gfx\shirt0.bmp" .. "gfx\shirt6.bmp", one
// per kit style (Normal, Stripes, Checks, Quarts, Hoops, Halves, Hoop): a
// front view of shirt, shorts and socks, 36 x 32. The editor recolours them
// through their palette positions, so each region is drawn in the position
// of its role: 15 shirt, 12 arms (the sleeves of a plain shirt and the
// second colour of a patterned one), 9 shorts, 11 socks, 2 background.
// Everything else (outline, neck and knees, boots) keeps its game colour.
#include <string>

#include "tools/qvdata/bmp.h"
#include "tools/qvdata/writers.h"

namespace {

constexpr int Width = 36;
constexpr int Height = 32;

constexpr uint8_t Background = 2;
constexpr uint8_t Shorts = 9;
constexpr uint8_t Socks = 11;
constexpr uint8_t Arms = 12;
constexpr uint8_t Shirt = 15;
constexpr uint8_t Outline = 1;
constexpr uint8_t Skin = 227;
constexpr uint8_t Boot = 0;

// The left half of the figure (columns 0..17); the right half mirrors it.
//   B shirt body   L sleeve   V collar   N neck   W waistband   P shorts
//   K knee         O sock     X boot
constexpr const char* LeftHalf[Height] = {
    "..................",  //  0
    "..................",  //  1
    "........LLBBBBVNNN",  //  2
    ".......LLLBBBBBVNN",  //  3
    "......LLLLBBBBBBVN",  //  4
    ".....LLLLLBBBBBBBV",  //  5
    "....LLLLLLBBBBBBBB",  //  6
    "...LLLLLLLBBBBBBBB",  //  7
    "...LLLLLL.BBBBBBBB",  //  8
    "...LLLLL..BBBBBBBB",  //  9
    "....LLL...BBBBBBBB",  // 10
    "..........BBBBBBBB",  // 11
    "..........BBBBBBBB",  // 12
    "..........BBBBBBBB",  // 13
    "..........BBBBBBBB",  // 14
    "..........BBBBBBBB",  // 15
    "..........BBBBBBBB",  // 16
    "..........WWWWWWWW",  // 17
    "..........PPPPPPPP",  // 18
    "..........PPPPPPPP",  // 19
    "..........PPPPPPPP",  // 20
    "..........PPPPPPPP",  // 21
    "..........PPPPPP..",  // 22
    "..........PPPPPP..",  // 23
    "...........KKKK...",  // 24
    "...........KKKK...",  // 25
    "...........OOOO...",  // 26
    "...........OOOO...",  // 27
    "...........OOOO...",  // 28
    "...........OOOO...",  // 29
    "...........XXXX...",  // 30
    "..........XXXXX...",  // 31
};

// The shirt's body: u across (0..15 from the wearer's right as seen), v
// down (0 at the shoulders).
constexpr int BodyLeft = 10, BodyTop = 2, BodyWidth = 16;

uint8_t BodyColour(int style, int u, int v) {
  switch (style) {
    case 1: {  // Stripes, placed evenly about the middle
      const int m = u < BodyWidth / 2 ? u : BodyWidth - 1 - u;
      return (m / 2) % 2 == 1 ? Arms : Shirt;
    }
    case 2:  // Checks, the arms colour at the top left
      return (u / 4 + v / 4) % 2 == 0 ? Arms : Shirt;
    case 3:  // Quarts, the shirt colour at the top left
      return (u < 8) == (v < 7) ? Shirt : Arms;
    case 4:  // Hoops
      return (v / 3) % 2 == 1 ? Arms : Shirt;
    case 5:  // Halves
      return u < 8 ? Shirt : Arms;
    case 6:  // Hoop: one band of the shirt colour across the chest
      return v >= 5 && v <= 8 ? Shirt : Arms;
    default:  // Normal
      return Shirt;
  }
}

// The sleeves: of the arms colour, except on the two-coloured patterns
// whose sides differ, where each sleeve takes its own side's colour.
uint8_t SleeveColour(int style, bool left) {
  if (style == 2 || style == 3 || style == 5) return left ? Shirt : Arms;
  return Arms;
}

Picture KitSprite(int style) {
  Picture sprite(Width, Height, Background);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const bool left = x < Width / 2;
      const char cell = LeftHalf[y][left ? x : Width - 1 - x];
      uint8_t colour = Background;
      switch (cell) {
        case 'B': colour = BodyColour(style, x - BodyLeft, y - BodyTop); break;
        case 'L': colour = SleeveColour(style, left); break;
        case 'V': colour = Arms; break;
        case 'N': colour = Skin; break;
        case 'W': colour = Outline; break;
        case 'P': colour = Shorts; break;
        case 'K': colour = Skin; break;
        case 'O': colour = Socks; break;
        case 'X': colour = Boot; break;
        default: break;
      }
      sprite.At(x, y) = colour;
    }
  }
  // A dark outline round the figure, on the background side.
  Picture outlined = sprite;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      if (sprite.At(x, y) != Background) continue;
      const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& [nx, ny] : neighbours)
        if (sprite.Inside(nx, ny) && sprite.At(nx, ny) != Background) outlined.At(x, y) = Outline;
    }
  }
  return outlined;
}

bool WriteKitSprites(const std::string& folder) {
  for (int style = 0; style < 7; ++style)
    if (!WritePicture(folder, "gfx/shirt" + std::to_string(style) + ".bmp", KitSprite(style))) return false;
  return true;
}

const DataWriter kitSprites("team editor kit sprites", WriteKitSprites);

}  // namespace
