// The pitch pictures "gfx\gr01.bmp" to "gfx\gr05.bmp", one per pitch type
// (muddy, wet, normal, dry, frosty). Each is 256 x 256: four quarters of
// 128 x 128 that the pitch lays out as a checkerboard, one quarter per pitch
// tile, so the upper quarters make the light mown stripes and the lower ones
// the dark stripes across the pitch; left and right differ a little, as grass
// mown in two directions does. The noise wraps at the picture's edges so the
// tiles join without seams. Each pitch keeps to its own colour family.
#include <cmath>
#include <string>

#include "tools/qvdata/art.h"
#include "tools/qvdata/bmp.h"
#include "tools/qvdata/writers.h"

namespace {

// Smooth noise on a grid of cells, wrapping every 256 pixels.
float WrapNoise(int x, int y, int cell, uint32_t salt) {
  int cells = 256 / cell;
  int gx = x / cell, gy = y / cell;
  float fx = static_cast<float>(x % cell) / cell, fy = static_cast<float>(y % cell) / cell;
  auto corner = [&](int cx, int cy) { return Hash01(cx % cells, cy % cells, salt); };
  auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  float sx = smooth(fx), sy = smooth(fy);
  float top = corner(gx, gy) + (corner(gx + 1, gy) - corner(gx, gy)) * sx;
  float bottom = corner(gx, gy + 1) + (corner(gx + 1, gy + 1) - corner(gx, gy + 1)) * sx;
  return top + (bottom - top) * sy;
}

struct PitchLook {
  const char* file;
  Rgb light, dark;       // the two stripes
  float cross;           // brightness difference of left and right quarters
  float blotch, grain;   // strength of the large and the fine noise (0..255 units)
  Rgb patch;             // bare or frosted patches
  float patch_amount;    // 0 for none; else how much of the pitch they cover
  float patch_strength;  // how far a patch goes toward its colour
  std::vector<uint8_t> colours;
  uint32_t salt;
};

Picture Pitch(const PitchLook& look) {
  Canvas canvas(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      Rgb base = y < 128 ? look.light : look.dark;
      float cross = x < 128 ? look.cross : -look.cross;
      float blotch = (WrapNoise(x, y, 32, look.salt) - 0.5f) * 0.6f + (WrapNoise(x, y, 8, look.salt + 1) - 0.5f) * 0.4f;
      // Grass grain: fine noise a little longer along the stripes.
      float grain = (Hash01(x, y, look.salt + 2) - 0.5f) * 0.7f + (Hash01(x / 2, y, look.salt + 3) - 0.5f) * 0.3f;
      float shift = cross + blotch * look.blotch + grain * look.grain;
      Rgb colour{base.r + shift * 0.8f, base.g + shift, base.b + shift * 0.6f};
      if (look.patch_amount > 0) {
        float p = WrapNoise(x, y, 32, look.salt + 4) * 0.5f + WrapNoise(x, y, 8, look.salt + 5) * 0.3f +
                  Hash01(x, y, look.salt + 6) * 0.2f;
        float t = (p - (1.0f - look.patch_amount)) / 0.15f;
        if (t > 0) colour = Mix(colour, look.patch, std::min(t, 1.0f) * look.patch_strength);
      }
      canvas.At(x, y) = colour;
    }
  return canvas.Quantise(ColourSet(look.colours), 6.0f);
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

bool WritePitches(const std::string& folder) {
  const PitchLook looks[] = {
      {"gfx/gr01.bmp", {98, 116, 52}, {82, 98, 44}, 3, 26, 18, {96, 72, 42}, 0.4f, 0.85f,
       Join({IndexRange(103, 111), IndexRange(64, 67), {69, 68}}), 11},
      {"gfx/gr02.bmp", {36, 124, 52}, {26, 100, 40}, 3, 14, 16, {110, 180, 110}, 0.12f, 0.5f,
       Join({IndexRange(90, 102)}), 12},
      {"gfx/gr03.bmp", {62, 144, 55}, {46, 118, 42}, 3, 14, 20, {0, 0, 0}, 0, 0,
       Join({IndexRange(112, 116), IndexRange(118, 122)}), 13},
      {"gfx/gr04.bmp", {136, 152, 66}, {114, 132, 54}, 3, 20, 16, {190, 186, 116}, 0.3f, 0.6f,
       Join({{161, 173, 175}, IndexRange(162, 169), IndexRange(171, 172), {174, 176, 177}}), 14},
      {"gfx/gr05.bmp", {170, 196, 184}, {144, 172, 160}, 3, 12, 22, {226, 236, 236}, 0.35f, 0.55f,
       Join({IndexRange(73, 89), {178}}), 15},
  };
  for (const PitchLook& look : looks)
    if (!WritePicture(folder, look.file, Pitch(look))) return false;
  return true;
}

const DataWriter pitches("pitch pictures", WritePitches);

}  // namespace
