/*
 * Paints in floating-point colour and reduces the result to 8-bit pictures in the game's palette.
 * A canvas holds a colour and a coverage for each pixel: shapes and text change both through
 * Blend, while gradients and glows change the colour alone. Quantising then looks up the nearest
 * index that a ColourSet allows, and the keyed form writes index 0 where coverage is below half.
 * Text takes its glyphs from FreeType through a cache that lives as long as the program. The glyph
 * cache and the colour tables fill in on use and take no lock, so drawing text and quantising
 * belong on one thread.
 */
#include "tools/qvdata/art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "tools/qvdata/palette.h"

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Nothing is clamped here, so a factor above 1 can push a channel past 255; Nearest brings it back
// into range at the end.
Rgb Scale(Rgb a, float f) { return {a.r * f, a.g * f, a.b * f}; }

Rgb PaletteRgb(uint8_t index) {
  const auto& entry = GamePaletteColours()[index];
  return {static_cast<float>(entry.red), static_cast<float>(entry.green), static_cast<float>(entry.blue)};
}

// Repeatable noise: the same position and salt give the same value on each run. The shift keeps 24
// bits, which a float holds exactly, so the result reaches 0 but stays below 1.
float Hash01(int x, int y, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) / 16777216.0f;
}

// ---------------------------------------------------------------- colours

ColourSet::ColourSet(std::vector<uint8_t> indices) : indices_(std::move(indices)), table_(32 * 32 * 32, -1) {}

// Leaves out index 0, which keyed pictures use for transparent pixels. The set is shared, so
// colours looked up for one picture are ready for the next.
const ColourSet& ColourSet::AllOpaque() {
  static const ColourSet all(IndexRange(1, 255));
  return all;
}

std::vector<uint8_t> IndexRange(int first, int last) {
  std::vector<uint8_t> out;
  // Both ends are included. The counter is an int because a uint8_t would wrap from 255 to 0 and
  // the loop would not end.
  for (int i = first; i <= last; ++i) out.push_back(static_cast<uint8_t>(i));
  return out;
}

uint8_t ColourSet::Search(int r, int g, int b) const {
  // Weighted distance: the eye cares most for green, least for blue.
  const auto& palette = GamePaletteColours();
  // The set must hold at least one index. On equal distances the index listed first wins, as the
  // comparison below is strict.
  uint8_t best = indices_.front();
  int64_t best_distance = INT64_MAX;
  for (uint8_t index : indices_) {
    int dr = palette[index].red - r, dg = palette[index].green - g, db = palette[index].blue - b;
    int64_t distance = 3LL * dr * dr + 4LL * dg * dg + 2LL * db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = index;
    }
  }
  return best;
}

uint8_t ColourSet::Nearest(Rgb colour) const {
  // Colours are grouped in cells 8 levels wide, and values outside 0 to 255, which dithering can
  // produce, are clamped to the end cells.
  auto cell = [](float v) { return std::clamp(static_cast<int>(v) >> 3, 0, 31); };
  int r = cell(colour.r), g = cell(colour.g), b = cell(colour.b);
  int16_t& entry = table_[static_cast<size_t>((r * 32 + g) * 32 + b)];
  // -1 marks a cell not searched yet. The search uses the cell's middle, so the answer does not
  // depend on which colour asked first: a channel of 200 falls in cell 25 and is searched as 204.
  if (entry < 0) entry = Search(r * 8 + 4, g * 8 + 4, b * 8 + 4);
  return static_cast<uint8_t>(entry);
}

// ---------------------------------------------------------------- canvas

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, fill),
      cover_(static_cast<size_t>(width) * height, 1.0f) {}

Canvas Canvas::Transparent(int width, int height) {
  Canvas canvas(width, height);
  std::fill(canvas.cover_.begin(), canvas.cover_.end(), 0.0f);
  return canvas;
}

// Pixels off the canvas are dropped here, so callers may pass shapes and glyphs that run over the
// edge.
void Canvas::Blend(int x, int y, Rgb colour, float alpha) {
  if (!Inside(x, y) || alpha <= 0) return;
  alpha = std::min(alpha, 1.0f);
  size_t i = static_cast<size_t>(y) * width_ + x;
  float cover = cover_[i];
  // Over a transparent pixel the colour is taken whole, so that the edges of
  // keyed pictures do not fade toward black.
  float mixed = cover + alpha * (1.0f - cover);
  // On a covered pixel the ratio is alpha itself, an ordinary blend. With coverage 0.5 and alpha
  // 0.5 the new coverage is 0.75 and the colour moves two thirds of the way.
  pixels_[i] = mixed > 0 ? Mix(pixels_[i], colour, alpha / mixed) : colour;
  cover_[i] = mixed;
}

void Canvas::FillRect(float x, float y, float w, float h, Rgb colour, float alpha) {
  int x0 = std::max(0, static_cast<int>(std::floor(x))), y0 = std::max(0, static_cast<int>(std::floor(y)));
  int x1 = std::min(width_, static_cast<int>(std::ceil(x + w))), y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      // Edge pixels get the share of their width and height that the rectangle overlaps. From x =
      // 1.25 with w = 1.5, pixels 1 and 2 are each covered 0.75 across.
      float cover_x = std::min(px + 1.0f, x + w) - std::max(static_cast<float>(px), x);
      float cover_y = std::min(py + 1.0f, y + h) - std::max(static_cast<float>(py), y);
      Blend(px, py, colour, alpha * std::clamp(cover_x, 0.0f, 1.0f) * std::clamp(cover_y, 0.0f, 1.0f));
    }
}

void Canvas::VerticalGradient(int y0, int y1, Rgb top, Rgb bottom) {
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
    // The ratio uses the unclipped y0, so a gradient that starts above the canvas keeps its slope.
    // Row y1 - 1 gets exactly the bottom colour, and a single row gets the top one, which avoids
    // dividing by zero.
    Rgb colour = Mix(top, bottom, y1 - 1 > y0 ? static_cast<float>(y - y0) / static_cast<float>(y1 - 1 - y0) : 0.0f);
    for (int x = 0; x < width_; ++x) At(x, y) = colour;
  }
}

namespace {

// Coverage of a shape over one pixel from 4 x 4 samples.
template <typename Inside>
float SampleCoverage(int px, int py, Inside inside) {
  // The samples sit at 0.125, 0.375, 0.625 and 0.875 in both directions, so the result is a
  // multiple of 1/16.
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx)
      if (inside(px + (sx + 0.5f) / 4.0f, py + (sy + 0.5f) / 4.0f)) ++hits;
  return hits / 16.0f;
}

}  // namespace

void Canvas::Ellipse(float cx, float cy, float rx, float ry, Rgb colour, float alpha) {
  if (rx <= 0 || ry <= 0) return;
  for (int py = static_cast<int>(std::floor(cy - ry)); py <= static_cast<int>(std::ceil(cy + ry)); ++py)
    for (int px = static_cast<int>(std::floor(cx - rx)); px <= static_cast<int>(std::ceil(cx + rx)); ++px) {
      // The loops are not clipped to the canvas, so this skips the sixteen samples for pixels that
      // Blend would drop anyway.
      if (!Inside(px, py)) continue;
      float c = SampleCoverage(px, py, [&](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
      });
      Blend(px, py, colour, alpha * c);
    }
}

void Canvas::Disc(float cx, float cy, float radius, Rgb colour, float alpha) {
  Ellipse(cx, cy, radius, radius, colour, alpha);
}

void Canvas::Polygon(const std::vector<std::pair<float, float>>& points, Rgb colour, float alpha) {
  if (points.size() < 3) return;
  float min_y = points[0].second, max_y = min_y, min_x = points[0].first, max_x = min_x;
  for (const auto& [x, y] : points) {
    min_y = std::min(min_y, y), max_y = std::max(max_y, y);
    min_x = std::min(min_x, x), max_x = std::max(max_x, x);
  }
  int x0 = std::max(0, static_cast<int>(std::floor(min_x))), x1 = std::min(width_ - 1, static_cast<int>(max_x));
  std::vector<float> crossings;
  // A polygon wholly to one side of the canvas makes x1 smaller than x0; the max keeps the size
  // from going negative.
  std::vector<int> hits(static_cast<size_t>(std::max(0, x1 - x0 + 1)));
  for (int py = std::max(0, static_cast<int>(std::floor(min_y))); py <= std::min(height_ - 1, static_cast<int>(max_y)); ++py) {
    std::fill(hits.begin(), hits.end(), 0);
    // Four sample rows per pixel row, four samples across per pixel: each
    // row's edge crossings are found once, the spans between them counted.
    for (int sy = 0; sy < 4; ++sy) {
      float y = py + (sy + 0.5f) / 4.0f;
      crossings.clear();
      // j trails i and starts at the last point, which closes the outline without repeating the
      // first point.
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        auto [xi, yi] = points[i];
        auto [xj, yj] = points[j];
        // The test is half open, so a corner exactly on the sample row is not counted twice and
        // level edges are skipped, which keeps the divisor from being zero. A closed outline
        // therefore yields an even number of crossings.
        if ((yi > y) != (yj > y)) crossings.push_back((xj - xi) * (y - yi) / (yj - yi) + xi);
      }
      std::sort(crossings.begin(), crossings.end());
      // Crossings are taken in pairs, inside from one to the next, so parts where the outline
      // overlaps itself can come out as holes.
      for (size_t k = 0; k + 1 < crossings.size(); k += 2)
        for (int px = x0; px <= x1; ++px)
          for (int sx = 0; sx < 4; ++sx) {
            float x = px + (sx + 0.5f) / 4.0f;
            if (x >= crossings[k] && x < crossings[k + 1]) ++hits[static_cast<size_t>(px - x0)];
          }
    }
    // Hits from the four sample rows are summed and blended once. Four separate blends of 0.25
    // would cover a full pixel only to 1 - 0.75^4, about 0.68.
    for (int px = x0; px <= x1; ++px)
      if (hits[static_cast<size_t>(px - x0)] > 0) Blend(px, py, colour, alpha * hits[static_cast<size_t>(px - x0)] / 16.0f);
  }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, Rgb colour, float alpha) {
  float dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0) return;
  // The normal, scaled to half the width, is added and subtracted at both ends, giving a rectangle
  // with flat ends. A level line of width 2 spans one pixel above and one below.
  float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  Polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, colour, alpha);
}

void Canvas::Glow(float cx, float cy, float radius, Rgb colour, float strength) {
  for (int py = std::max(0, static_cast<int>(cy - radius)); py <= std::min(height_ - 1, static_cast<int>(cy + radius)); ++py)
    for (int px = std::max(0, static_cast<int>(cx - radius)); px <= std::min(width_ - 1, static_cast<int>(cx + radius)); ++px) {
      float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) / radius;
      if (d >= 1) continue;
      // The light falls off with the square: halfway out it has a quarter of its strength. It is
      // added and capped at 255, and since coverage stays as it was, a glow on transparent pixels
      // is still keyed out.
      float f = strength * (1 - d) * (1 - d);
      Rgb& p = At(px, py);
      p = {std::min(255.0f, p.r + colour.r * f), std::min(255.0f, p.g + colour.g * f), std::min(255.0f, p.b + colour.b * f)};
    }
}

Picture Canvas::Quantise(const ColourSet& colours, float dither) const {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  Picture out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Rgb p = At(x, y);
      if (dither > 0) {
        // The matrix holds 0 to 15 once each, so the offsets average zero. With a dither of 16
        // they run from -7.5 to 7.5, equal on the three channels so that lightness shifts and not
        // hue.
        float d = ((kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f) * dither;
        p = {p.r + d, p.g + d, p.b + d};
      }
      out.At(x, y) = colours.Nearest(p);
    }
  return out;
}

// Use a colour set without index 0, or covered pixels could be matched to the key and turn into
// holes. A coverage of exactly 0.5 counts as covered.
Picture Canvas::QuantiseKeyed(const ColourSet& colours, float dither) const {
  Picture out = Quantise(colours, dither);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (Coverage(x, y) < 0.5f) out.At(x, y) = 0;
  return out;
}

// ---------------------------------------------------------------- fonts

namespace {

const char* FaceFile(Face face) {
  switch (face) {
    case Face::SansBold: return QV_FONT_DIR "/DejaVuSans-Bold.ttf";
    case Face::SansCondensedBold: return QV_FONT_DIR "/DejaVuSansCondensed-Bold.ttf";
    case Face::SansBoldOblique: return QV_FONT_DIR "/DejaVuSans-BoldOblique.ttf";
    case Face::SansCondensed: return QV_FONT_DIR "/DejaVuSansCondensed.ttf";
    case Face::Serif: return QV_FONT_DIR "/DejaVuSerif-Bold.ttf";
  }
  return "";
}

// Owns the FreeType library and the faces opened so far. If the library does not start, Get
// returns null for each face.
struct Library {
  FT_Library library = nullptr;
  std::map<Face, FT_Face> faces;
  Library() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~Library() {
    // The faces go first, because closing the library destroys those still open and would leave
    // these handles dangling.
    for (auto& [face, handle] : faces) FT_Done_Face(handle);
    if (library != nullptr) FT_Done_FreeType(library);
  }
  FT_Face Get(Face face) {
    auto found = faces.find(face);
    if (found != faces.end()) return found->second;
    FT_Face handle = nullptr;
    // A failure is not stored, so the next request tries the file again.
    if (library == nullptr || FT_New_Face(library, FaceFile(face), 0, &handle) != 0) return nullptr;
    faces[face] = handle;
    return handle;
  }
};

Library& Fonts() {
  static Library library;
  return library;
}

}  // namespace

// Worth calling before drawing: a face that cannot be opened otherwise yields empty glyphs with no
// error. Faces opened here stay open for later use.
bool FontsAvailable() {
  for (Face face : {Face::SansBold, Face::SansCondensedBold, Face::SansBoldOblique, Face::SansCondensed, Face::Serif})
    if (Fonts().Get(face) == nullptr) {
      std::fprintf(stderr, "qvdata: cannot open the font %s\n", FaceFile(face));
      return false;
    }
  return true;
}

namespace {

GlyphImage RenderUncached(Face face, int pixel_size, uint32_t code, bool mono, float stretch) {
  GlyphImage image;
  FT_Face handle = Fonts().Get(face);
  if (handle == nullptr) return image;
  FT_Set_Pixel_Sizes(handle, 0, static_cast<FT_UInt>(pixel_size));
  FT_Matrix matrix{static_cast<FT_Fixed>(stretch * 65536.0f), 0, 0, 0x10000};
  // The transform stays on the shared face, so it is set on each call, and null clears the stretch
  // of an earlier glyph. The matrix is 16.16 fixed point and widens x alone.
  FT_Set_Transform(handle, stretch != 1.0f ? &matrix : nullptr, nullptr);
  FT_Int32 flags = FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  if (FT_Load_Char(handle, code, flags) != 0) return image;
  FT_GlyphSlot slot = handle->glyph;
  image.width = static_cast<int>(slot->bitmap.width);
  image.height = static_cast<int>(slot->bitmap.rows);
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  // The advance comes in 64ths of a pixel; adding 32 rounds it to the nearest, so 672, or 10.5
  // pixels, becomes 11.
  image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  image.coverage.assign(static_cast<size_t>(image.width) * image.height, 0);
  for (int y = 0; y < image.height; ++y) {
    // Rows are stepped by pitch, which may be wider than the picture because of padding.
    const unsigned char* row = slot->bitmap.buffer + static_cast<ptrdiff_t>(y) * slot->bitmap.pitch;
    for (int x = 0; x < image.width; ++x) {
      // One-bit glyphs pack eight pixels to a byte, leftmost in the highest bit: x = 10 is bit 5
      // of byte 1. Set bits become 255, so both modes share one scale.
      uint8_t value = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
      image.coverage[static_cast<size_t>(y) * image.width + x] = value;
    }
  }
  return image;
}

// Glyphs are drawn many times over (three passes per string, the same
// letters in many strings), so each is rasterised once.
const GlyphImage& Render(Face face, int pixel_size, uint32_t code, bool mono, float stretch) {
  using Key = std::tuple<Face, int, uint32_t, bool, float>;
  // Map entries do not move when others are added, so returned references stay valid. Empty images
  // from failed loads are kept as well.
  static std::map<Key, GlyphImage> cache;
  Key key{face, pixel_size, code, mono, stretch};
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, RenderUncached(face, pixel_size, code, mono, stretch)).first;
  return found->second;
}

}  // namespace

GlyphImage RenderGlyph(Face face, int pixel_size, uint32_t code, bool mono, float stretch) {
  return Render(face, pixel_size, code, mono, stretch);
}

int TextAdvance(Face face, int pixel_size, const std::string& latin1) {
  int total = 0;
  // Latin-1 codes equal the first 256 of Unicode, so a byte serves as the character code. It must
  // be unsigned, or letters above 127 would turn negative.
  for (unsigned char c : latin1) total += Render(face, pixel_size, c, false, 1.0f).advance;
  return total;
}

float StringWidth(const std::string& latin1, const TextStyle& style) {
  float total = 0;
  for (size_t i = 0; i < latin1.size(); ++i) {
    total += static_cast<float>(Render(style.face, style.size, static_cast<unsigned char>(latin1[i]), false, style.stretch).advance);
    // Spacing goes between letters and not after the last: three advances of 10 with a spacing of
    // 2 make 34.
    if (i + 1 < latin1.size()) total += style.spacing;
  }
  return total;
}

namespace {

// The coverage of a glyph's outline of the given width: a chamfer distance
// from the ink, turned into coverage; the map is the glyph's size plus the
// outline on every side.
std::vector<float> OutlineCoverage(const GlyphImage& glyph, int reach, float outline) {
  int w = glyph.width + 2 * reach, h = glyph.height + 2 * reach;
  const float kFar = 1e6f, kDiagonal = 1.4142f;
  // Distances start far away, and inked pixels start at one minus their coverage, so a
  // half-covered edge begins at 0.5 and the outline follows the smooth edge.
  std::vector<float> d(static_cast<size_t>(w) * h, kFar);
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x)
      if (glyph.At(x, y) > 0) d[static_cast<size_t>(y + reach) * w + x + reach] = 1.0f - glyph.At(x, y) / 255.0f;
  auto at = [&](int x, int y) -> float& { return d[static_cast<size_t>(y) * w + x]; };
  // The first sweep carries distances down from the left and above, the second back up from the
  // right and below. Both are needed to reach the pixels on every side of the ink.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float& v = at(x, y);
      if (x > 0) v = std::min(v, at(x - 1, y) + 1);
      if (y > 0) v = std::min(v, at(x, y - 1) + 1);
      if (x > 0 && y > 0) v = std::min(v, at(x - 1, y - 1) + kDiagonal);
      if (x + 1 < w && y > 0) v = std::min(v, at(x + 1, y - 1) + kDiagonal);
    }
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      float& v = at(x, y);
      if (x + 1 < w) v = std::min(v, at(x + 1, y) + 1);
      if (y + 1 < h) v = std::min(v, at(x, y + 1) + 1);
      if (x + 1 < w && y + 1 < h) v = std::min(v, at(x + 1, y + 1) + kDiagonal);
      if (x > 0 && y + 1 < h) v = std::min(v, at(x - 1, y + 1) + kDiagonal);
    }
  // Full up to half a pixel inside the outline's width, then fading over one pixel: for an outline
  // of 2, distance 1 gives 1, 2 gives 0.5 and 3 gives 0.
  for (float& v : d) v = std::clamp(outline + 0.5f - v, 0.0f, 1.0f);
  return d;
}

}  // namespace

// x is the left end, the middle or the right end of the text for align 0, 1 or 2, and y is the
// baseline. Returns the width without outline or shadow.
float DrawString(Canvas& canvas, float x, float y, const std::string& latin1, const TextStyle& style, int align) {
  float width = StringWidth(latin1, style);
  if (align == 1) x -= width / 2;
  if (align == 2) x -= width;
  float cap = style.size * 0.73f;  // cap height of the faces used
  // Three passes: shadow, outline, body.
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 0 && style.shadow == 0) continue;
    if (pass == 1 && style.outline <= 0) continue;
    float pen = x;
    for (unsigned char c : latin1) {
      const GlyphImage& glyph = Render(style.face, style.size, c, false, style.stretch);
      // The pen keeps its fraction and is rounded per glyph, so rounding errors do not add up
      // along the string.
      int ox = static_cast<int>(std::lround(pen)) + glyph.left, oy = static_cast<int>(std::lround(y)) - glyph.top;
      if (pass == 1) {
        // Coverage ends at the outline's width plus 0.5, so this margin holds it whole: 1.5 gives
        // a reach of 3 where 2 is the furthest needed.
        int reach = static_cast<int>(std::ceil(style.outline)) + 1;
        std::vector<float> outline = OutlineCoverage(glyph, reach, style.outline);
        int w = glyph.width + 2 * reach;
        for (int gy = 0; gy < glyph.height + 2 * reach; ++gy)
          for (int gx = 0; gx < w; ++gx)
            canvas.Blend(ox + gx - reach, oy + gy - reach, style.outline_colour, outline[static_cast<size_t>(gy) * w + gx]);
      } else {
        for (int gy = 0; gy < glyph.height; ++gy)
          for (int gx = 0; gx < glyph.width; ++gx) {
            float a = glyph.At(gx, gy) / 255.0f;
            if (a <= 0) continue;
            int px = ox + gx, py = oy + gy;
            if (pass == 0) {
              canvas.Blend(px + style.shadow, py + style.shadow, {0, 0, 0}, a * style.shadow_alpha);
            } else {
              Rgb colour = style.colour;
              if (style.gradient) {
                // Runs from 0 at cap height to 1 at the baseline; the clamp gives accents the top
                // colour and descenders the base colour.
                float t = std::clamp((static_cast<float>(py) + 0.5f - (y - cap)) / cap, 0.0f, 1.0f);
                colour = Mix(style.top_colour, style.colour, t);
              }
              canvas.Blend(px, py, colour, a);
            }
          }
      }
      pen += static_cast<float>(glyph.advance) + style.spacing;
    }
  }
  return width;
}
