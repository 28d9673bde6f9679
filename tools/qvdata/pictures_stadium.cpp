// The stadium's pictures, both 256 x 256 texture pages:
//   "gfx\crwd.bmp"   the crowd on the terraces behind the boards: rows of
//                    spectators from the back of the stand (top, in the
//                    shadow of the roof) to the front wall (bottom); it
//                    repeats from one board to the next, so it wraps across.
//   "gfx\krads.bmp"  the advertising boards: four bands of 64 rows, one
//                    advertiser each. A board is about four times wider for
//                    its height than its band, so the lettering is drawn
//                    narrow here and comes out in proportion on the boards.
#include <cmath>
#include <string>

#include "tools/qvdata/art.h"
#include "tools/qvdata/bmp.h"
#include "tools/qvdata/writers.h"

namespace {

// Draws with wrap-around across the picture's width.
template <typename Draw>
void Wrapped(Draw draw) {
  draw(0.0f);
  draw(-256.0f);
  draw(256.0f);
}

Picture Crowd() {
  Canvas canvas(256, 256, PaletteRgb(141));
  Lcg random(0x5EA75);
  const uint8_t shirts[] = {221, 221, 221, 228, 228, 56, 56, 3, 190, 25, 37, 240, 223, 191, 245, 213, 4, 156, 29, 60};
  const uint8_t skins[] = {227, 227, 238, 241, 226, 224, 220, 210, 249, 253};
  const uint8_t hairs[] = {117, 117, 170, 170, 45, 203, 54, 125, 50};
  const uint8_t seats[] = {56, 59, 221, 214};
  const int row_height = 12, front_wall = 10;
  int rows = (256 - front_wall) / row_height;  // 20 rows of seats
  int top = 256 - front_wall - rows * row_height;
  // The back of the stand under the roof.
  canvas.FillRect(0, 0, 256, static_cast<float>(top), PaletteRgb(140));
  for (int row = 0; row < rows; ++row) {
    float y = static_cast<float>(top + row * row_height);
    // The tier: a concrete step and a row of seat backs.
    canvas.FillRect(0, y, 256, row_height, PaletteRgb(143));
    canvas.FillRect(0, y + row_height - 3, 256, 3, PaletteRgb(144));
    canvas.FillRect(0, y + row_height - 1, 256, 1, PaletteRgb(142));
    uint8_t seat = seats[row % 4 == 3 ? 2 : 0];
    float offset = static_cast<float>(random.Below(8));
    for (int seat_x = 0; seat_x < 32; ++seat_x) {
      float x = offset + seat_x * 8.0f;
      Wrapped([&](float dx) { canvas.FillRect(x + dx + 1, y + 5, 6, 4, PaletteRgb(seat)); });
    }
    // The spectators: most seats taken, some standing, some cheering.
    for (int seat_x = 0; seat_x < 32; ++seat_x) {
      if (random.Below(100) < 9) continue;  // an empty seat
      float x = offset + seat_x * 8.0f + static_cast<float>(random.Below(3)) - 1.0f;
      float lift = random.Below(100) < 15 ? -2.0f : 0.0f;
      Rgb shirt = PaletteRgb(shirts[random.Below(sizeof shirts)]);
      Rgb skin = PaletteRgb(skins[random.Below(sizeof skins)]);
      Rgb hair = PaletteRgb(hairs[random.Below(sizeof hairs)]);
      bool cheering = random.Below(100) < 18;
      bool scarf = random.Below(100) < 20;
      bool cap = random.Below(100) < 8;
      float shade = 0.7f + 0.3f * static_cast<float>(row) / rows;  // darker toward the back
      Wrapped([&](float dx) {
        float px = x + dx, py = y + lift;
        // Body and shoulders.
        canvas.Ellipse(px + 4, py + 9, 3.4f, 3.6f, Scale(shirt, shade));
        if (scarf) canvas.FillRect(px + 1.5f, py + 6, 5, 1.5f, Scale(PaletteRgb(221), shade));
        if (cheering) {
          canvas.Line(px + 1.5f, py + 7, px + 0.5f, py + 1, 1.4f, Scale(shirt, shade));
          canvas.Line(px + 6.5f, py + 7, px + 7.5f, py + 1, 1.4f, Scale(shirt, shade));
          canvas.Disc(px + 0.5f, py + 0.8f, 0.9f, Scale(skin, shade));
          canvas.Disc(px + 7.5f, py + 0.8f, 0.9f, Scale(skin, shade));
        }
        // Head with hair (or a cap) on top.
        canvas.Disc(px + 4, py + 3.8f, 2.1f, Scale(skin, shade));
        canvas.Ellipse(px + 4, py + 2.4f, 2.1f, 1.1f, Scale(cap ? PaletteRgb(56) : hair, shade));
      });
    }
  }
  // The front wall along the pitch, with a rail.
  float wall = static_cast<float>(256 - front_wall);
  canvas.FillRect(0, wall, 256, front_wall, PaletteRgb(131));
  canvas.FillRect(0, wall, 256, 2, PaletteRgb(135));
  canvas.FillRect(0, 256 - 2, 256, 2, PaletteRgb(127));
  for (int x = 4; x < 256; x += 32) canvas.FillRect(static_cast<float>(x), wall + 3, 1, front_wall - 5, PaletteRgb(128));
  return canvas.Quantise(ColourSet::AllOpaque(), 4.0f);
}

// How much narrower the lettering is drawn than it shows on the boards.
constexpr float kBoardSquash = 0.26f;

struct Advert {
  Rgb background, stripe, text, outline;
  const char* brand;
  const char* line;  // a smaller second text, or empty
  Face face;
  int mark;  // 0 none, 1 ball, 2 bolt, 3 star, 4 disc
};

void Mark(Canvas& canvas, int kind, float cx, float cy, Rgb colour, Rgb other) {
  // Marks are drawn squashed like the letters: rx is the narrow radius.
  float rx = 18 * kBoardSquash * 1.6f, ry = 18;
  switch (kind) {
    case 1:
      canvas.Ellipse(cx, cy, rx, ry, colour);
      canvas.Ellipse(cx, cy, rx * 0.35f, ry * 0.35f, other);
      canvas.Ellipse(cx - rx * 0.7f, cy - ry * 0.3f, rx * 0.22f, ry * 0.25f, other);
      canvas.Ellipse(cx + rx * 0.7f, cy - ry * 0.3f, rx * 0.22f, ry * 0.25f, other);
      canvas.Ellipse(cx, cy + ry * 0.75f, rx * 0.25f, ry * 0.2f, other);
      break;
    case 2:
      canvas.Polygon({{cx + rx * 0.3f, cy - ry}, {cx - rx * 0.8f, cy + ry * 0.15f}, {cx - rx * 0.05f, cy + ry * 0.1f},
                      {cx - rx * 0.4f, cy + ry}, {cx + rx * 0.8f, cy - ry * 0.2f}, {cx + rx * 0.05f, cy - ry * 0.15f}},
                     colour);
      break;
    case 3: {
      std::vector<std::pair<float, float>> star;
      for (int i = 0; i < 10; ++i) {
        float a = -1.5708f + i * 3.14159f / 5, r = (i & 1) ? 0.42f : 1.0f;
        star.push_back({cx + std::cos(a) * rx * r * 1.2f, cy + std::sin(a) * ry * r});
      }
      canvas.Polygon(star, colour);
      break;
    }
    case 4:
      canvas.Ellipse(cx, cy, rx, ry, colour);
      canvas.Ellipse(cx, cy, rx * 0.6f, ry * 0.6f, other);
      break;
  }
}

void DrawAdvert(Canvas& canvas, int band, const Advert& ad) {
  float top = band * 64.0f;
  // Background with a light top edge and a dark foot, and a stripe.
  canvas.FillRect(0, top, 256, 64, ad.background);
  canvas.FillRect(0, top, 256, 3, Mix(ad.background, {255, 255, 255}, 0.35f));
  canvas.FillRect(0, top + 59, 256, 5, Scale(ad.background, 0.55f));
  canvas.FillRect(0, top + 52, 256, 4, ad.stripe);
  TextStyle style;
  style.face = ad.face;
  style.size = ad.line[0] ? 36 : 48;
  style.spacing = 1.0f;
  style.stretch = kBoardSquash * 1.15f;
  style.colour = ad.text;
  style.outline = 1.5f;
  style.outline_colour = ad.outline;
  TextStyle small = style;
  small.size = 15;
  small.outline = 0;
  small.spacing = 1.5f;
  // Twice across each board, each time behind its mark.
  for (int half = 0; half < 2; ++half) {
    float centre = 64.0f + 128.0f * half;
    float width = StringWidth(ad.brand, style);
    float mark_width = ad.mark ? 14.0f : 0.0f;
    float left = centre - (width + mark_width) / 2;
    if (ad.mark) Mark(canvas, ad.mark, left + 5, top + (ad.line[0] ? 22.0f : 27.0f), ad.text, ad.background);
    float baseline = top + (ad.line[0] ? 33.0f : 45.0f);
    DrawString(canvas, left + mark_width, baseline, ad.brand, style);
    if (ad.line[0]) DrawString(canvas, centre + mark_width / 2, top + 49.0f, ad.line, small, 1);
  }
}

Picture Adverts() {
  Canvas canvas(256, 256);
  const Advert adverts[4] = {
      {PaletteRgb(221), PaletteRgb(255), PaletteRgb(255), PaletteRgb(212), "FIZZOLA", "", Face::SansBoldOblique, 1},
      {PaletteRgb(3), PaletteRgb(251), PaletteRgb(251), PaletteRgb(9), "NORVEX", "ELECTRONICS", Face::SansBold, 2},
      {PaletteRgb(25), PaletteRgb(255), PaletteRgb(255), PaletteRgb(24), "TRAMWELL", "BANK", Face::Serif, 3},
      {PaletteRgb(190), PaletteRgb(221), PaletteRgb(223), PaletteRgb(194), "ZAPPO", "PHOTO FILM", Face::SansBold, 4},
  };
  for (int band = 0; band < 4; ++band) DrawAdvert(canvas, band, adverts[band]);
  return canvas.Quantise(ColourSet::AllOpaque());
}

bool WriteStadium(const std::string& folder) {
  if (!FontsAvailable()) return false;
  return WritePicture(folder, "gfx/crwd.bmp", Crowd()) && WritePicture(folder, "gfx/krads.bmp", Adverts());
}

const DataWriter stadium("stadium pictures", WriteStadium);

}  // namespace
