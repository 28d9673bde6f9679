// The full-screen pictures, one per screen width the game offers (640 x 480,
// 800 x 600 and 1024 x 768; the game falls back to the 640-wide one for any
// other width): "gfx\loading<W>.bmp" shown while the game loads, and
// "gfx\title<W>.bmp" and "gfx\credits<W>.bmp" of the front end. All three show
// a floodlit stadium at night; they are stored RLE8-packed.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "tools/qvdata/art.h"
#include "tools/qvdata/bmp.h"
#include "tools/qvdata/writers.h"

namespace {

// Paints the night stadium once for each picture width and turns it into the loading, title and
// credits pictures. WriteScreens drives it: for each size the three picture functions build a
// Scene with SceneFor, take a copy of the background from Stadium, draw their own ball, logo or
// text over it and quantise the result. Stadium keeps its finished canvases in a map, so sky,
// stand and pitch are computed once per width. The Scene carries the measures that the drawing
// steps share, which is how the pitch meets the foot of the stand.
struct Scene {
  int width, height;
  float s;  // scale against the 640-wide picture
  float horizon, stand_top, stand_base;
};

// The pitch seen from behind one goal, high in the stand: mown stripes across
// it, the halfway line, the centre circle and the far penalty area.
void DrawPitch(Canvas& canvas, const Scene& scene) {
  // The camera sits 21 units up and 15 behind the near goal line, where wy is 0. At 640 x 480
  // focal is 704, so the bottom row sees depth 21 * 704 / 335.5 = 44, or wy 29; the near end of
  // the pitch stays out of view.
  const float focal = 1.1f * scene.width, camera_height = 21.0f, camera_y = -15.0f;
  const float cx = scene.width / 2.0f;
  const float half_width = 34.0f, length = 105.0f, line = 0.14f;
  // Tests a ground point, wx sideways from the middle and wy away from the camera. The value in
  // line is half a marking's thickness, so markings are 0.28 wide; fabs(wx) lets one test serve
  // both sides.
  auto on_line = [&](float wx, float wy) {
    auto near = [&](float v, float at) { return std::fabs(v - at) < line; };
    bool inside_x = std::fabs(wx) <= half_width + line, inside_y = wy <= length + line;
    if (!inside_x || !inside_y) return false;
    if (near(std::fabs(wx), half_width) || near(wy, length) || near(wy, length / 2)) return true;
    float dx = wx, dy = wy - length / 2;
    if (std::fabs(std::sqrt(dx * dx + dy * dy) - 9.15f) < line) return true;
    // Compares the squared distance, so the spot has a radius of about 0.35.
    if (dx * dx + dy * dy < 0.12f) return true;  // centre spot
    // The far penalty area and goal area.
    if (wy >= length - 16.5f && (near(std::fabs(wx), 20.16f) || near(wy, length - 16.5f)) && std::fabs(wx) <= 20.16f + line)
      return true;
    if (wy >= length - 5.5f && (near(std::fabs(wx), 9.16f) || near(wy, length - 5.5f)) && std::fabs(wx) <= 9.16f + line)
      return true;
    return false;
  };
  for (int y = static_cast<int>(scene.stand_base); y < scene.height; ++y)
    for (int x = 0; x < scene.width; ++x) {
      int lines = 0, light = 0;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx) {
          // Four sample points per pixel, at 0.25 and 0.75 each way, soften the edges of lines and
          // stripes. py must stay above zero for the division below, which holds because rows
          // start at stand_base, well under the horizon.
          float py = y + (sy + 0.5f) / 2.0f - scene.horizon, px = x + (sx + 0.5f) / 2.0f - cx;
          float depth = camera_height * focal / py;
          float wx = px * depth / focal, wy = camera_y + depth;
          if (on_line(wx, wy)) ++lines;
          // Mown bands are 7.5 deep and even ones are light: wy 50 gives band 6, light, and wy 55
          // gives band 7, dark.
          if (static_cast<int>(std::floor(wy / 7.5f)) % 2 == 0) ++light;
        }
      float depth = camera_height * focal / (y + 0.5f - scene.horizon);
      // Haze starts at depth 40 and reaches its ceiling of 0.45 at depth 94.
      float fog = std::clamp((depth - 40.0f) / 120.0f, 0.0f, 0.45f);
      Rgb grass = Mix(Rgb{42, 112, 40}, Rgb{58, 140, 52}, light / 4.0f);
      grass = Mix(grass, Rgb{30, 56, 44}, fog);
      float glow = 0.25f * (1.0f - std::fabs(x - cx) / cx);  // floodlit middle
      grass = {grass.r * (1 + glow), grass.g * (1 + glow), grass.b * (1 + glow)};
      // The share of samples on a line sets its whiteness, so a distant line one sample thick
      // fades instead of flickering between rows; haze weakens it further, to at most 0.55 in the
      // far part.
      canvas.At(x, y) = Mix(grass, Rgb{236, 240, 232}, lines / 4.0f * (1.0f - fog));
    }
}

// Takes its numbers from the same generator as DrawStand and runs first, so a change in the number
// of stars or draws here also changes the crowd.
void DrawSky(Canvas& canvas, const Scene& scene, Lcg& random) {
  canvas.VerticalGradient(0, static_cast<int>(scene.stand_base), {6, 10, 34}, {34, 58, 120});
  // Grows with the area to keep the density even: 160 stars at 640 wide, 250 at 800.
  int stars = static_cast<int>(160 * scene.s * scene.s);
  for (int i = 0; i < stars; ++i) {
    float x = random.Unit() * scene.width, y = random.Unit() * scene.stand_top * 0.9f;
    canvas.Blend(static_cast<int>(x), static_cast<int>(y), {255, 255, 240}, 0.3f + 0.6f * random.Unit());
  }
}

// The far stand: three tiers of crowd under a roof, boards along its foot,
// and the floodlight towers at both ends.
void DrawStand(Canvas& canvas, const Scene& scene, Lcg& random) {
  const float w = static_cast<float>(scene.width), top = scene.stand_top, base = scene.stand_base, s = scene.s;
  // The roof's shadow ends at top + 18 * s, which is roof + 8 * s, exactly where the terraces
  // begin. Move these offsets together or a gap opens.
  float roof = top + 10 * s, boards = base - 9 * s;
  // Roof and its shadow.
  canvas.Polygon({{0, top + 14 * s}, {w, top + 14 * s}, {w, top}, {0, top}}, {20, 22, 30});
  canvas.FillRect(0, top + 14 * s, w, 4 * s, {38, 40, 50});
  // Terraces with the crowd.
  canvas.FillRect(0, roof + 8 * s, w, boards - roof - 8 * s, {46, 52, 66});
  const Rgb shirts[] = {{214, 24, 28}, {214, 24, 28}, {244, 244, 238}, {28, 66, 204}, {246, 206, 20},
                        {0, 138, 58},  {86, 168, 232}, {124, 22, 44}, {238, 118, 16}, {60, 62, 70}};
  // Rows brighten downward, from about 0.6 under the roof to nearly full light at the boards.
  for (float y = roof + 9 * s; y < boards - 2 * s; y += 2.2f * s) {
    float light = 0.55f + 0.45f * (y - roof) / (boards - roof);
    // The random start keeps the spectators of successive rows from lining up in columns.
    for (float x = random.Unit() * 2 * s; x < w; x += 2.4f * s) {
      // One spectator in five shows a skin tone; the rest draw a shirt. Below(10) must match the
      // length of shirts, where red stands twice and so comes up twice as often.
      Rgb colour = random.Below(5) == 0 ? Rgb{230, 180, 140} : shirts[random.Below(10)];
      canvas.FillRect(x, y, 1.6f * s, 1.6f * s, Scale(colour, light * (0.8f + 0.2f * random.Unit())));
    }
  }
  // Drawn after the crowd to cut it into tiers. At 640 x 480 the dividers fall at y 212.8, 234.8
  // and 256.8, the last just above the boards at 259.8.
  for (float y = roof + 8 * s + 22 * s; y < boards; y += 22 * s) canvas.FillRect(0, y, w, 1.5f * s, {70, 76, 92});
  // The boards: the four advertisers in turn.
  const Rgb board_colours[] = {{214, 24, 28}, {24, 34, 112}, {0, 138, 58}, {246, 206, 20}};
  const Rgb text_colours[] = {{255, 255, 255}, {255, 220, 0}, {255, 255, 255}, {58, 60, 66}};
  const char* brands[] = {"FIZZOLA", "NORVEX", "TRAMWELL", "ZAPPO"};
  float board_width = 80 * s;
  TextStyle text;
  text.face = Face::SansCondensedBold;
  text.size = std::max(7, static_cast<int>(7 * s));
  for (int i = 0; i * board_width < w; ++i) {
    float x = i * board_width;
    canvas.FillRect(x, boards, board_width - 1, base - boards, board_colours[i % 4]);
    DrawString(canvas, x + board_width / 2, base - 2 * s, brands[i % 4], {text.face, text.size, text_colours[i % 4]}, 1);
  }
  // Floodlights: a tower at each end with a bank of lamps and its glare.
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? 44 * s : w - 44 * s;
    canvas.FillRect(x - 2 * s, top - 40 * s, 4 * s, 60 * s, {26, 28, 36});
    canvas.FillRect(x - 22 * s, top - 62 * s, 44 * s, 24 * s, {36, 38, 48});
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 6; ++column)
        canvas.Disc(x - 17.5f * s + column * 7 * s, top - 56 * s + row * 7 * s, 2.4f * s, {255, 250, 220});
    // A wide faint glow and a tight strong one, both laid over the lamps, give a hot core with a
    // soft halo.
    canvas.Glow(x, top - 50 * s, 90 * s, {255, 240, 190}, 0.55f);
    canvas.Glow(x, top - 50 * s, 30 * s, {255, 255, 230}, 0.9f);
  }
}

// A ball in the classic black and white pattern, lit from the top left.
void DrawBall(Canvas& canvas, float cx, float cy, float r) {
  canvas.Ellipse(cx + r * 0.35f, cy + r * 0.95f, r * 1.05f, r * 0.28f, {10, 20, 10}, 0.55f);
  // Three discs, each smaller, lighter and shifted further up and left, stand in for shading.
  canvas.Disc(cx, cy, r, {200, 200, 204});
  canvas.Disc(cx - r * 0.12f, cy - r * 0.12f, r * 0.86f, {240, 240, 240});
  canvas.Disc(cx - r * 0.3f, cy - r * 0.3f, r * 0.45f, {255, 255, 255});
  // Draws a dark pentagon; position and size are in ball radii, and 1.2566 is a fifth of a full
  // turn. Nothing clips it to the ball, so the centre's distance plus size must stay below 1: the
  // patch at (0.5, 0.6) reaches 0.78 + 0.2 = 0.98.
  auto patch = [&](float px, float py, float size, float turn) {
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 5; ++i) {
      float a = turn + i * 1.2566f;
      points.push_back({cx + (px + std::cos(a) * size) * r, cy + (py + std::sin(a) * size) * r});
    }
    canvas.Polygon(points, {30, 30, 36});
  };
  patch(0.05f, 0.02f, 0.3f, -1.57f);
  patch(-0.62f, -0.3f, 0.22f, 0.2f);
  patch(0.6f, -0.38f, 0.22f, 2.8f);
  patch(-0.42f, 0.62f, 0.2f, 1.2f);
  patch(0.5f, 0.6f, 0.2f, 0.4f);
  patch(0.02f, -0.78f, 0.17f, 1.0f);
}

void DrawLogo(Canvas& canvas, const Scene& scene, float cy, float size) {
  TextStyle title;
  title.face = Face::SansBoldOblique;
  title.size = static_cast<int>(size);
  title.gradient = true;
  title.top_colour = {255, 236, 150};
  title.colour = {238, 118, 16};
  // The lower limits for outline and shadow take effect below sizes 36 and 42; the smallest logo
  // drawn here is 60.
  title.outline = std::max(2.0f, size / 18);
  title.outline_colour = {7, 10, 34};
  title.shadow = static_cast<int>(std::max(3.0f, size / 14));
  title.shadow_alpha = 0.75f;
  DrawString(canvas, scene.width / 2.0f, cy, "QUORVEL", title, 1);
  TextStyle subtitle;
  subtitle.face = Face::SansCondensedBold;
  subtitle.size = static_cast<int>(size * 0.24f);
  subtitle.colour = {255, 255, 255};
  subtitle.spacing = size * 0.06f;
  subtitle.shadow = 1;
  float y = cy + size * 0.42f;
  // Measured with the finished subtitle style, so face, size and spacing must be set before this.
  // The band then fits the text with a margin of a fifth of size at either end.
  float half = StringWidth("INTERNATIONAL FOOTBALL", subtitle) / 2 + size * 0.2f;
  canvas.FillRect(scene.width / 2.0f - half, y - size * 0.27f, half * 2, size * 0.36f, {214, 24, 28}, 0.85f);
  canvas.FillRect(scene.width / 2.0f - half, y - size * 0.27f, half * 2, size * 0.03f, {255, 255, 255}, 0.8f);
  DrawString(canvas, scene.width / 2.0f, y, "INTERNATIONAL FOOTBALL", subtitle, 1);
}

// The stadium behind all three pictures of one size, drawn once.
Canvas Stadium(const Scene& scene) {
  // Keyed by width alone, so a width must always come with the same height.
  static std::map<int, Canvas> drawn;
  auto found = drawn.find(scene.width);
  if (found == drawn.end()) {
    Canvas canvas(scene.width, scene.height);
    // The fixed seed gives the same stars and crowd on every run.
    Lcg random(2024);
    DrawSky(canvas, scene, random);
    DrawStand(canvas, scene, random);
    // Comes last because it overwrites whole pixels from the row of stand_base down, including the
    // row that the boards cover in part.
    DrawPitch(canvas, scene);
    found = drawn.emplace(scene.width, std::move(canvas)).first;
  }
  // Returned by value, so callers may paint on their copy. Loading dims its canvas before Title
  // asks for the same width, and the kept one must stay bright.
  return found->second;
}

// s follows the width while the three levels follow the height, so the parts fit together at the
// 4:3 shape of the sizes in use. 640 x 480 gives s 1, horizon 144, stand_top 172.8 and stand_base
// 268.8.
Scene SceneFor(int width, int height) {
  float s = width / 640.0f;
  return {width, height, s, height * 0.30f, height * 0.36f, height * 0.56f};
}

const ColourSet& ScreenColours() {
  static const ColourSet colours(IndexRange(0, 255));
  return colours;
}

Picture Title(int width, int height) {
  Scene scene = SceneFor(width, height);
  Canvas canvas = Stadium(scene);
  DrawBall(canvas, width * 0.78f, height * 0.84f, height * 0.075f);
  DrawLogo(canvas, scene, height * 0.2f, height * 0.19f);
  return canvas.Quantise(ScreenColours(), 10.0f);
}

Picture Loading(int width, int height) {
  Scene scene = SceneFor(width, height);
  Canvas canvas = Stadium(scene);
  // Dimmed, the floodlights not yet at full strength.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) canvas.At(x, y) = Scale(canvas.At(x, y), 0.6f);
  // Logo, ball and text follow the dimming so that they keep full brightness.
  DrawLogo(canvas, scene, height * 0.2f, height * 0.19f);
  DrawBall(canvas, width * 0.5f, height * 0.80f, height * 0.06f);
  TextStyle text;
  text.face = Face::SansBold;
  text.size = static_cast<int>(height * 0.045f);
  text.colour = {255, 255, 255};
  text.spacing = height * 0.008f;
  text.shadow = 2;
  DrawString(canvas, width / 2.0f, height * 0.93f, "LOADING", text, 1);
  return canvas.Quantise(ScreenColours(), 10.0f);
}

Picture Credits(int width, int height) {
  Scene scene = SceneFor(width, height);
  Canvas canvas = Stadium(scene);
  float s = scene.s;
  // A dark glass panel holding the credits.
  float panel_w = 420 * s, panel_h = 356 * s, px = (width - panel_w) / 2, py = (height - panel_h) / 2 + 44 * s;
  canvas.FillRect(px + 6 * s, py + 6 * s, panel_w, panel_h, {0, 0, 0}, 0.5f);
  canvas.FillRect(px, py, panel_w, panel_h, {8, 12, 40}, 0.82f);
  canvas.FillRect(px, py, panel_w, 2 * s, {255, 255, 255});
  canvas.FillRect(px, py + panel_h - 2 * s, panel_w, 2 * s, {255, 255, 255});
  // At 640 x 480 the panel starts at y 106 and the logo's red band ends near 101, so the logo just
  // clears it.
  DrawLogo(canvas, scene, py - 36 * s, 60 * s);
  struct Line {
    const char* role;
    const char* names;
  };
  const Line lines[] = {
      {"GAME DESIGN", "Anselm Roe"},
      {"PROGRAMMING", "Dita Kovar   Fenn Harlow"},
      {"GRAPHICS AND ANIMATION", "Ilse Marrow   Joss Tamberly"},
      {"SOUND AND MUSIC", "Priya Oduya"},
      {"TEAMS AND TACTICS", "Tomas Vell"},
      {"TESTING", "Rhea Calloway   Benno Strand"},
  };
  TextStyle role;
  role.face = Face::SansCondensedBold;
  role.size = static_cast<int>(15 * s);
  role.colour = {255, 220, 0};
  role.spacing = 1.5f * s;
  TextStyle names;
  names.face = Face::SansBold;
  names.size = static_cast<int>(17 * s);
  names.colour = {255, 255, 255};
  names.shadow = 1;
  // Six entries, 50 * s apart, fill the panel: at 640 wide the last names stand at y 418 and the
  // closing line at 448. A seventh entry would put its names at 468, past the panel's end at 462.
  float y = py + 40 * s;
  for (const Line& line : lines) {
    DrawString(canvas, width / 2.0f, y, line.role, role, 1);
    DrawString(canvas, width / 2.0f, y + 22 * s, line.names, names, 1);
    y += 50 * s;
  }
  TextStyle thanks = names;
  thanks.colour = {190, 193, 215};
  thanks.size = static_cast<int>(13 * s);
  DrawString(canvas, width / 2.0f, py + panel_h - 14 * s, "Thanks for playing", thanks, 1);
  return canvas.Quantise(ScreenColours(), 10.0f);
}

bool WriteScreens(const std::string& folder) {
  // Checked before anything is written, since all three pictures carry text.
  if (!FontsAvailable()) return false;
  for (auto [width, height] : {std::pair{640, 480}, {800, 600}, {1024, 768}}) {
    std::string size = std::to_string(width);
    // The chain stops at the first failure; pictures written before it stay in the folder.
    if (!WritePicture(folder, "gfx/loading" + size + ".bmp", Loading(width, height), BmpPacking::Rle8) ||
        !WritePicture(folder, "gfx/title" + size + ".bmp", Title(width, height), BmpPacking::Rle8) ||
        !WritePicture(folder, "gfx/credits" + size + ".bmp", Credits(width, height), BmpPacking::Rle8))
      return false;
  }
  return true;
}

// Nothing here calls WriteScreens directly; it is handed to this object, which is constructed
// during static initialisation.
const DataWriter screens("full-screen pictures", WriteScreens);

}  // namespace
