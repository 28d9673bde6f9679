// Drawing helpers of the picture writers: a colour canvas that is painted in
// RGB and then brought into the game palette, the palette subsets that keep a
// picture within its colour families, text from the font files, and the one
// random generator (a fixed-seed congruential one, so that every run writes
// the same bytes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/qvdata/bmp.h"

struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb a, float f);
// The colour of a palette index.
Rgb PaletteRgb(uint8_t index);

// The generator of the pictures' noise: seed := seed x 134775813 + 1.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : seed_(seed) {}
  uint32_t Next() {
    seed_ = seed_ * 134775813u + 1u;
    return seed_;
  }
  // 0 .. n - 1 from the high bits.
  int Below(int n) { return static_cast<int>((static_cast<uint64_t>(Next()) * static_cast<uint32_t>(n)) >> 32); }
  // 0 <= value < 1.
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
  // -1 < value < 1.
  float Signed() { return Unit() * 2.0f - 1.0f; }

 private:
  uint32_t seed_;
};

// A hash of integer coordinates, 0 <= value < 1; used for noise that must
// repeat exactly (tiles that wrap).
float Hash01(int x, int y, uint32_t salt);

// Palette indices a picture may use, with a quick nearest-colour table.
class ColourSet {
 public:
  explicit ColourSet(std::vector<uint8_t> indices);
  // Every index but 0 (the colour key).
  static const ColourSet& AllOpaque();
  uint8_t Nearest(Rgb colour) const;
  const std::vector<uint8_t>& indices() const { return indices_; }

 private:
  uint8_t Search(int r, int g, int b) const;
  std::vector<uint8_t> indices_;
  mutable std::vector<int16_t> table_;  // 32 x 32 x 32 cells, -1 until asked
};

// Indices from first to last, both included.
std::vector<uint8_t> IndexRange(int first, int last);

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {});
  // A canvas whose pixels start transparent (black, coverage 0): for pictures
  // drawn with the colour key around them.
  static Canvas Transparent(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgb& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  void Blend(int x, int y, Rgb colour, float alpha);
  void FillRect(float x, float y, float w, float h, Rgb colour, float alpha = 1.0f);
  void VerticalGradient(int y0, int y1, Rgb top, Rgb bottom);
  // Anti-aliased shapes (coverage from 4 x 4 samples per pixel).
  void Disc(float cx, float cy, float radius, Rgb colour, float alpha = 1.0f);
  void Ellipse(float cx, float cy, float rx, float ry, Rgb colour, float alpha = 1.0f);
  void Polygon(const std::vector<std::pair<float, float>>& points, Rgb colour, float alpha = 1.0f);
  void Line(float x0, float y0, float x1, float y1, float width, Rgb colour, float alpha = 1.0f);
  // Soft glow: colour added with a falloff to radius.
  void Glow(float cx, float cy, float radius, Rgb colour, float strength);

  // Into palette indices; with dithering a 4 x 4 ordered pattern of the given
  // amplitude (in 0..255 units) breaks up gradients.
  Picture Quantise(const ColourSet& colours, float dither = 0.0f) const;
  // The same, with colour 0 (the key) where less than half covered.
  Picture QuantiseKeyed(const ColourSet& colours, float dither = 0.0f) const;
  float Coverage(int x, int y) const { return cover_[static_cast<size_t>(y) * width_ + x]; }

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
  std::vector<float> cover_;
};

// A glyph's coverage (0..255), placed relative to the pen on the baseline.
struct GlyphImage {
  int width = 0, height = 0;
  int left = 0, top = 0;  // from the pen to the bitmap's left edge; baseline to its top row
  int advance = 0;        // in pixels
  std::vector<uint8_t> coverage;
  uint8_t At(int x, int y) const { return coverage[static_cast<size_t>(y) * width + x]; }
};

// The faces used: rasterised from the font files of the system's font package.
enum class Face : uint8_t { SansBold, SansCondensedBold, SansBoldOblique, SansCondensed, Serif };

// False (after a message) when a font file cannot be opened.
bool FontsAvailable();
// mono: hinted one-bit glyphs (coverage 0 or 255), else anti-aliased.
GlyphImage RenderGlyph(Face face, int pixel_size, uint32_t code, bool mono, float stretch = 1.0f);
int TextAdvance(Face face, int pixel_size, const std::string& latin1);

struct TextStyle {
  Face face = Face::SansBold;
  int size = 16;
  Rgb colour{255, 255, 255};
  Rgb top_colour{255, 255, 255};  // with gradient: from the top of the caps to the baseline
  bool gradient = false;
  float outline = 0;  // width in pixels of a dark outline, 0 for none
  Rgb outline_colour{0, 0, 0};
  int shadow = 0;  // drop shadow offset in pixels
  float shadow_alpha = 0.6f;
  float spacing = 0;  // extra pixels between letters
  float stretch = 1;  // horizontal scale
};

// Draws Latin-1 text with its baseline at y; x is the left end (align 0),
// the centre (1) or the right end (2). Returns the width.
float DrawString(Canvas& canvas, float x, float y, const std::string& latin1, const TextStyle& style,
                 int align = 0);
float StringWidth(const std::string& latin1, const TextStyle& style);
