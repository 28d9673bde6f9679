// The device's rasterizer: triangles and lines into the target buffer through
// the pixel pipeline (texel, colour and alpha combine, chroma key, blend).
//
// The rule a reader must know: positions are snapped to 1/16 pixel and the
// edges are tested in 64-bit integers at pixel centres (+0.5) with the
// top-left rule, so a quad with integer corners covers exactly w x h pixels
// and two triangles sharing an edge never both draw a pixel of it. A
// triangle reaching further than the guard band off the buffer is first cut
// to the band, so no coordinate the game sends can overflow; every row and
// span is then kept to the buffer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/glide/board.h"

namespace glide {
namespace {

// How far off the buffer a vertex may lie before the triangle is cut first.
constexpr float GuardBand = 4096.0f;

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

int ClampChannel(double v) {
  if (!(v > 0.0)) return 0;  // NaN too
  if (v >= 255.0) return 255;
  return static_cast<int>(v);
}

// Integer texel and fraction of a texture coordinate, wrapped modulo 256.
void WrapTexel(double v, int& texel, double& fraction) {
  if (!std::isfinite(v)) {
    texel = 0;
    fraction = 0.0;
    return;
  }
  if (std::fabs(v) > 1e9) v = std::fmod(v, 256.0);
  double whole = std::floor(v);
  fraction = v - whole;
  texel = static_cast<int>(static_cast<int64_t>(whole) & 255);
}

// The pixel pipeline as it stands for one primitive.
class Shader {
 public:
  explicit Shader(Board& board) : board_(board) {
    const ColourUnit& c = board.colour;
    const ColourUnit& a = board.alpha;
    bool colourReadsOther = c.function == GR_COMBINE_FUNCTION_SCALE_OTHER;
    bool colourReadsLocal = c.function == GR_COMBINE_FUNCTION_LOCAL ||
                            (colourReadsOther && c.factor == GR_COMBINE_FACTOR_LOCAL);
    textured_ = (colourReadsOther && c.other == GR_COMBINE_OTHER_TEXTURE) ||
                (board.chromakey && c.other == GR_COMBINE_OTHER_TEXTURE);
    blending_ = !(board.source == GR_BLEND_ONE && board.destination == GR_BLEND_ZERO);
    bool alphaIterated = blending_ && ((a.function != GR_COMBINE_FUNCTION_ZERO &&
                                        a.local == GR_COMBINE_LOCAL_ITERATED) ||
                                       (a.function == GR_COMBINE_FUNCTION_SCALE_OTHER &&
                                        a.other == GR_COMBINE_OTHER_ITERATED));
    iterated_ = alphaIterated || (colourReadsLocal && c.local == GR_COMBINE_LOCAL_ITERATED) ||
                (colourReadsOther && c.other == GR_COMBINE_OTHER_ITERATED) ||
                (board.chromakey && c.other == GR_COMBINE_OTHER_ITERATED);
    constant_[0] = static_cast<int>((board.constant >> 16) & 255);
    constant_[1] = static_cast<int>((board.constant >> 8) & 255);
    constant_[2] = static_cast<int>(board.constant & 255);
    constant_[3] = static_cast<int>(board.constant >> 24);
    texture_ = board.Texture();
    bilinear_ = board.filter == GR_TEXTUREFILTER_BILINEAR;
    key_ = board.chromakeyValue & 0xFFFFFF;
    if (!textured_ && !iterated_) {
      // One colour for every pixel of the primitive.
      int none[4] = {0, 0, 0, 0};
      uniformVisible_ = Colour(none, none, uniform_);
    }
    // The combinations the game uses have loops of their own.
    bool scaleOther = c.function == GR_COMBINE_FUNCTION_SCALE_OTHER && !c.invert;
    bool overBlend = board.source == GR_BLEND_SRC_ALPHA &&
                     board.destination == GR_BLEND_ONE_MINUS_SRC_ALPHA;
    bool iteratedAlpha = a.function == GR_COMBINE_FUNCTION_LOCAL &&
                         a.local == GR_COMBINE_LOCAL_ITERATED && !a.invert;
    if (!textured_ && !iterated_ && !blending_) {
      path_ = Path::Uniform;
    } else if (!textured_ && !colourReadsLocal && !(colourReadsOther && c.other != GR_COMBINE_OTHER_CONSTANT) &&
               !board.chromakey && overBlend && iteratedAlpha) {
      int none[4] = {0, 0, 0, 0};
      Colour(none, none, uniform_);
      path_ = Path::UniformOver;
    } else if (!blending_ && !board.chromakey && scaleOther && c.factor == GR_COMBINE_FACTOR_ONE &&
               c.other == GR_COMBINE_OTHER_ITERATED) {
      path_ = Path::Iterated;
    } else if (!blending_ && !board.chromakey && scaleOther && c.factor == GR_COMBINE_FACTOR_ONE &&
               c.other == GR_COMBINE_OTHER_TEXTURE) {
      path_ = Path::Texel;
    } else if (!blending_ && scaleOther && c.factor == GR_COMBINE_FACTOR_LOCAL &&
               c.local == GR_COMBINE_LOCAL_ITERATED && c.other == GR_COMBINE_OTHER_TEXTURE &&
               !bilinear_) {
      path_ = Path::TintedTexel;
    }
  }

  enum class Path : uint8_t { Generic, Uniform, UniformOver, Iterated, Texel, TintedTexel };
  Path path() const { return path_; }
  bool Bilinear() const { return bilinear_; }
  bool Keyed() const { return board_.chromakey; }
  uint32_t Key() const { return key_; }
  const int* UniformColour() const { return uniform_; }

  // The palette rgb of the texel at (s, t) in 16.16 texels; point sampled or
  // bilinear about (s - 1/2, t - 1/2).
  void SampleFixed(int64_t s, int64_t t, int rgb[3]) const {
    if (!bilinear_) {
      const uint8_t* c = board_.palette[TexelAt(static_cast<int>((s >> 16) & 255),
                                                static_cast<int>((t >> 16) & 255))];
      rgb[0] = c[0], rgb[1] = c[1], rgb[2] = c[2];
      return;
    }
    // The three channels side by side in 16-bit lanes: a weight of at most
    // 256 times a channel of at most 255 never spills into the next lane.
    constexpr uint64_t Lanes = 0x000000FF00FF00FFull;
    s -= 32768, t -= 32768;
    int s0 = static_cast<int>((s >> 16) & 255), t0 = static_cast<int>((t >> 16) & 255);
    int s1 = (s0 + 1) & 255, t1 = (t0 + 1) & 255;
    uint64_t ws = static_cast<uint64_t>((s >> 8) & 255), wt = static_cast<uint64_t>((t >> 8) & 255);
    const uint64_t* lanes = board_.paletteLanes;
    uint64_t top = (lanes[TexelAt(s0, t0)] * (256 - ws) + lanes[TexelAt(s1, t0)] * ws) >> 8 & Lanes;
    uint64_t bottom = (lanes[TexelAt(s0, t1)] * (256 - ws) + lanes[TexelAt(s1, t1)] * ws) >> 8 & Lanes;
    uint64_t mixed = (top * (256 - wt) + bottom * wt) >> 8 & Lanes;
    rgb[0] = static_cast<int>(mixed >> 32);
    rgb[1] = static_cast<int>((mixed >> 16) & 255);
    rgb[2] = static_cast<int>(mixed & 255);
  }
  uint8_t TexelAt(int column, int row) const { return texture_[row * TextureSide + column]; }

  bool Textured() const { return textured_; }
  bool Iterated() const { return iterated_; }
  bool Uniform() const { return !textured_ && !iterated_ && !blending_; }
  bool UniformVisible() const { return uniformVisible_; }
  uint16_t UniformPixel() const { return Pack555(uniform_[0], uniform_[1], uniform_[2]); }

  // The texel at (s, t) in texels: column s, row t of the texture.
  void Sample(double s, double t, int rgb[3]) const {
    if (!bilinear_) {
      int column, row;
      double fs, ft;
      WrapTexel(s, column, fs);
      WrapTexel(t, row, ft);
      const uint8_t* c = board_.palette[texture_[row * TextureSide + column]];
      rgb[0] = c[0], rgb[1] = c[1], rgb[2] = c[2];
      return;
    }
    int s0, t0;
    double fs, ft;
    WrapTexel(s - 0.5, s0, fs);
    WrapTexel(t - 0.5, t0, ft);
    int s1 = (s0 + 1) & 255, t1 = (t0 + 1) & 255;
    int ws = static_cast<int>(fs * 256.0), wt = static_cast<int>(ft * 256.0);
    auto at = [&](int column, int row) {
      return board_.palette[texture_[row * TextureSide + column]];
    };
    const uint8_t* c00 = at(s0, t0);
    const uint8_t* c10 = at(s1, t0);
    const uint8_t* c01 = at(s0, t1);
    const uint8_t* c11 = at(s1, t1);
    for (int k = 0; k < 3; ++k) {
      int top = c00[k] * (256 - ws) + c10[k] * ws;
      int bottom = c01[k] * (256 - ws) + c11[k] * ws;
      rgb[k] = (top * (256 - wt) + bottom * wt) >> 16;
    }
  }

  // Writes one fragment: iterated r, g, b, a clamped, texel rgb.
  void Write(uint16_t* pixel, const int iterated[4], const int texel[3]) const {
    int out[4];
    if (!Colour(iterated, texel, out)) return;
    if (blending_) {
      uint16_t d = *pixel;
      int dst[3] = {Widen5((d >> 10) & 31), Widen5((d >> 5) & 31), Widen5(d & 31)};
      int a = out[3];
      for (int k = 0; k < 3; ++k) {
        int v = (out[k] * Factor(board_.source, a) + dst[k] * Factor(board_.destination, a)) / 255;
        out[k] = std::min(v, 255);
      }
    }
    *pixel = Pack555(out[0], out[1], out[2]);
  }

 private:
  static int Factor(Blend blend, int alpha) {
    switch (blend) {
      case GR_BLEND_ZERO: return 0;
      case GR_BLEND_ONE: return 255;
      case GR_BLEND_SRC_ALPHA: return alpha;
      case GR_BLEND_ONE_MINUS_SRC_ALPHA: return 255 - alpha;
    }
    return 0;
  }

  static int Unit(const ColourUnit& u, int local, int other) {
    int f = 0;
    switch (u.factor) {
      case GR_COMBINE_FACTOR_ZERO:
      case GR_COMBINE_FACTOR_NONE: f = 0; break;
      case GR_COMBINE_FACTOR_ONE: f = 255; break;
      case GR_COMBINE_FACTOR_LOCAL: f = local; break;
    }
    int v = 0;
    switch (u.function) {
      case GR_COMBINE_FUNCTION_ZERO: v = 0; break;
      case GR_COMBINE_FUNCTION_LOCAL: v = local; break;
      case GR_COMBINE_FUNCTION_SCALE_OTHER: v = other * f / 255; break;
    }
    return u.invert ? 255 - v : v;
  }

  // The combined colour and alpha; false when the chroma key drops it.
  bool Colour(const int iterated[4], const int texel[3], int out[4]) const {
    const ColourUnit& c = board_.colour;
    const int* local = c.local == GR_COMBINE_LOCAL_CONSTANT ? constant_ : iterated;
    const int* other = c.other == GR_COMBINE_OTHER_CONSTANT   ? constant_
                       : c.other == GR_COMBINE_OTHER_ITERATED ? iterated
                                                              : texel;
    if (board_.chromakey) {
      uint32_t rgb = static_cast<uint32_t>(other[0]) << 16 |
                     static_cast<uint32_t>(other[1]) << 8 | static_cast<uint32_t>(other[2]);
      if (rgb == key_) return false;
    }
    for (int k = 0; k < 3; ++k) out[k] = Unit(c, local[k], other[k]);
    const ColourUnit& a = board_.alpha;
    int alphaLocal = a.local == GR_COMBINE_LOCAL_CONSTANT ? constant_[3] : iterated[3];
    int alphaOther = a.other == GR_COMBINE_OTHER_CONSTANT   ? constant_[3]
                     : a.other == GR_COMBINE_OTHER_ITERATED ? iterated[3]
                                                            : 255;  // texels are opaque
    out[3] = Unit(a, alphaLocal, alphaOther);
    return true;
  }

  Board& board_;
  bool textured_ = false, iterated_ = false, blending_ = false, bilinear_ = false;
  bool uniformVisible_ = true;
  Path path_ = Path::Generic;
  int constant_[4] = {};
  int uniform_[4] = {};
  uint32_t key_ = 0;
  const uint8_t* texture_ = nullptr;
};

// A value over the triangle: value at (x, y) = c + dx x + dy y.
struct Plane {
  double c = 0, dx = 0, dy = 0;
  double At(double x, double y) const { return c + dx * x + dy * y; }
};

Plane MakePlane(const double x[3], const double y[3], double q0, double q1, double q2,
                double area) {
  Plane p;
  double ax = x[1] - x[0], ay = y[1] - y[0], bx = x[2] - x[0], by = y[2] - y[0];
  p.dx = ((q1 - q0) * by - (q2 - q0) * ay) / area;
  p.dy = ((q2 - q0) * ax - (q1 - q0) * bx) / area;
  p.c = q0 - p.dx * x[0] - p.dy * y[0];
  if (!std::isfinite(p.dx) || !std::isfinite(p.dy) || !std::isfinite(p.c)) p = Plane{q0, 0, 0};
  return p;
}

bool InsideGuard(const Vertex& v, const Board& board) {
  return v.x >= -GuardBand && v.y >= -GuardBand && v.x <= board.width + GuardBand &&
         v.y <= board.height + GuardBand;
}

// 16.16 fixed point of a value; a texture coordinate is first brought near
// 0 modulo 256 (the texture wraps), so any finite value fits.
int64_t Fixed(double v) {
  if (!std::isfinite(v)) return 0;
  double scaled = std::floor(v * 65536.0);
  if (!(std::fabs(scaled) < 1.0e15)) return 0;
  return static_cast<int64_t>(scaled);
}
int64_t FixedTexel(double v) {
  if (v > -1e6 && v < 1e6) {  // the common case, without a call to floor
    double scaled = v * 65536.0;
    int64_t whole = static_cast<int64_t>(scaled);
    return whole > scaled ? whole - 1 : whole;
  }
  if (!std::isfinite(v)) return 0;
  return Fixed(std::fmod(v, 256.0));
}
// A per-pixel step in 16.16, held to 2^46 so that 64 bits never overflow
// over a row however steep the value is.
int64_t Step(double perPixel) {
  double scaled = std::nearbyint(perPixel * 65536.0);
  if (!(scaled == scaled)) return 0;
  return static_cast<int64_t>(std::clamp(scaled, -7.0e13, 7.0e13));
}
int FixedChannel(int64_t v) {
  if (v <= 0) return 0;
  if (v >= (int64_t{255} << 16)) return 255;
  return static_cast<int>(v >> 16);
}
int Div255(int x) { return (x + (x >> 8) + 1) >> 8; }  // exact for 0..65025

// The pixels left..right of one row for the combinations with loops of their
// own: values step in 16.16 fixed point from the first pixel's centre.
void FastSpan(const Shader& shader, uint16_t* out, int64_t left, int64_t right, double cx,
              double cy, const Plane (&colour)[4], const Plane& sPlane, const Plane& tPlane,
              const Plane& wPlane, bool perspective) {
  switch (shader.path()) {
    case Shader::Path::Generic:
      return;
    case Shader::Path::Uniform:
      std::fill(out + left, out + right + 1, shader.UniformPixel());
      return;
    case Shader::Path::UniformOver: {
      const int* c = shader.UniformColour();
      int64_t a = Fixed(colour[3].At(cx, cy));
      int64_t da = Step(colour[3].dx);
      if (da == 0) {
        // One alpha over the row (the fades): each 5-bit channel of the
        // buffer has 32 possible results.
        int alpha = FixedChannel(a);
        uint16_t table[3][32];
        for (int v = 0; v < 32; ++v)
          for (int k = 0; k < 3; ++k)
            table[k][v] = static_cast<uint16_t>(
                Div255(c[k] * alpha + Widen5(v) * (255 - alpha)) >> 3 << (10 - 5 * k));
        for (int64_t x = left; x <= right; ++x) {
          uint16_t d = out[x];
          out[x] = static_cast<uint16_t>(table[0][(d >> 10) & 31] | table[1][(d >> 5) & 31] |
                                         table[2][d & 31]);
        }
        return;
      }
      for (int64_t x = left; x <= right; ++x, a += da) {
        int alpha = FixedChannel(a);
        uint16_t d = out[x];
        int r = Div255(c[0] * alpha + Widen5((d >> 10) & 31) * (255 - alpha));
        int g = Div255(c[1] * alpha + Widen5((d >> 5) & 31) * (255 - alpha));
        int b = Div255(c[2] * alpha + Widen5(d & 31) * (255 - alpha));
        out[x] = Pack555(r, g, b);
      }
      return;
    }
    case Shader::Path::Iterated: {
      int64_t v[3], dv[3];
      for (int k = 0; k < 3; ++k)
        v[k] = Fixed(colour[k].At(cx, cy)),
        dv[k] = Step(colour[k].dx);
      for (int64_t x = left; x <= right; ++x) {
        out[x] = Pack555(FixedChannel(v[0]), FixedChannel(v[1]), FixedChannel(v[2]));
        v[0] += dv[0], v[1] += dv[1], v[2] += dv[2];
      }
      return;
    }
    case Shader::Path::Texel:
    case Shader::Path::TintedTexel: {
      bool tinted = shader.path() == Shader::Path::TintedTexel;
      int64_t v[3] = {0, 0, 0}, dv[3] = {0, 0, 0};
      if (tinted)
        for (int k = 0; k < 3; ++k)
          v[k] = Fixed(colour[k].At(cx, cy)),
          dv[k] = Step(colour[k].dx);
      double s = sPlane.At(cx, cy), t = tPlane.At(cx, cy), w = wPlane.At(cx, cy);
      int64_t sf = FixedTexel(s), tf = FixedTexel(t);
      int64_t dsf = Step(sPlane.dx), dtf = Step(tPlane.dx);
      bool keyed = shader.Keyed();
      uint32_t key = shader.Key();
      int rgb[3];
      for (int64_t x = left; x <= right; ++x) {
        if (perspective) {
          double inverse = 1.0 / w;
          sf = FixedTexel(s * inverse), tf = FixedTexel(t * inverse);
          s += sPlane.dx, t += tPlane.dx, w += wPlane.dx;
        }
        shader.SampleFixed(sf, tf, rgb);
        sf += dsf, tf += dtf;
        if (keyed && (static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 |
                      static_cast<uint32_t>(rgb[2])) == key) {
          v[0] += dv[0], v[1] += dv[1], v[2] += dv[2];
          continue;
        }
        if (tinted) {
          for (int k = 0; k < 3; ++k) rgb[k] = rgb[k] * FixedChannel(v[k]) / 255;
          v[0] += dv[0], v[1] += dv[1], v[2] += dv[2];
        }
        out[x] = Pack555(rgb[0], rgb[1], rgb[2]);
      }
      return;
    }
  }
}

void RasterInGuard(Board& board, const Vertex* v0, const Vertex* v1, const Vertex* v2) {
  const Vertex* v[3] = {v0, v1, v2};
  int64_t X[3], Y[3];
  for (int i = 0; i < 3; ++i) {
    X[i] = static_cast<int64_t>(std::nearbyint(static_cast<double>(v[i]->x) * 16.0));
    Y[i] = static_cast<int64_t>(std::nearbyint(static_cast<double>(v[i]->y) * 16.0));
  }
  int64_t area2 = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area2 == 0) return;
  if (area2 < 0) {  // either winding is drawn
    std::swap(v[1], v[2]);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
  }
  uint16_t* target = board.Target();
  if (target == nullptr) return;
  Shader shader(board);
  if (shader.Uniform() && !shader.UniformVisible()) return;

  // Edges a -> b with the interior where E > 0, E = dx (py - ya) - dy (px - xa).
  struct Edge {
    int64_t xa, ya, dx, dy, bias;
  } edges[3];
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    Edge& e = edges[i];
    e.xa = X[i], e.ya = Y[i], e.dx = X[j] - X[i], e.dy = Y[j] - Y[i];
    bool topLeft = e.dy < 0 || (e.dy == 0 && e.dx > 0);
    e.bias = topLeft ? 0 : 1;
  }

  // Attribute planes in pixels, from the snapped positions.
  double px[3], py[3];
  for (int i = 0; i < 3; ++i) px[i] = X[i] / 16.0, py[i] = Y[i] / 16.0;
  double area = area2 / 256.0;
  Plane colour[4];
  if (shader.Iterated()) {
    colour[0] = MakePlane(px, py, v[0]->r, v[1]->r, v[2]->r, area);
    colour[1] = MakePlane(px, py, v[0]->g, v[1]->g, v[2]->g, area);
    colour[2] = MakePlane(px, py, v[0]->b, v[1]->b, v[2]->b, area);
    colour[3] = MakePlane(px, py, v[0]->a, v[1]->a, v[2]->a, area);
  }
  // Texture coordinates: s and t themselves when 1/w is the same at every
  // vertex (affine), else s/w, t/w and 1/w with a divide per pixel.
  bool perspective = !(v[0]->oow == v[1]->oow && v[1]->oow == v[2]->oow);
  Plane sPlane, tPlane, wPlane;
  if (shader.Textured()) {
    if (perspective) {
      sPlane = MakePlane(px, py, v[0]->tmu[0].sow, v[1]->tmu[0].sow, v[2]->tmu[0].sow, area);
      tPlane = MakePlane(px, py, v[0]->tmu[0].tow, v[1]->tmu[0].tow, v[2]->tmu[0].tow, area);
      wPlane = MakePlane(px, py, v[0]->oow, v[1]->oow, v[2]->oow, area);
    } else {
      double w = v[0]->oow;
      sPlane = MakePlane(px, py, v[0]->tmu[0].sow / w, v[1]->tmu[0].sow / w,
                         v[2]->tmu[0].sow / w, area);
      tPlane = MakePlane(px, py, v[0]->tmu[0].tow / w, v[1]->tmu[0].tow / w,
                         v[2]->tmu[0].tow / w, area);
    }
  }

  int64_t top = std::min({Y[0], Y[1], Y[2]}), bottom = std::max({Y[0], Y[1], Y[2]});
  int64_t firstRow = std::max<int64_t>(CeilDiv(top - 8, 16), 0);
  int64_t lastRow = std::min<int64_t>(FloorDiv(bottom - 8, 16), board.height - 1);
  for (int64_t row = firstRow; row <= lastRow; ++row) {
    int64_t yc = row * 16 + 8;
    int64_t left = 0, right = board.width - 1;
    for (const Edge& e : edges) {
      // E at pixel column c: k - 16 dy c, drawn where it is >= the bias.
      int64_t k = e.dx * (yc - e.ya) - e.dy * (8 - e.xa) - e.bias;
      if (e.dy == 0) {
        if (k < 0) left = right + 1;
      } else if (e.dy > 0) {
        right = std::min(right, FloorDiv(k, 16 * e.dy));
      } else {
        left = std::max(left, CeilDiv(-k, -16 * e.dy));
      }
    }
    if (left > right) continue;
    uint16_t* out = target + row * board.width;
    double cx = left + 0.5, cy = row + 0.5;
    if (shader.path() != Shader::Path::Generic) {
      FastSpan(shader, out, left, right, cx, cy, colour, sPlane, tPlane, wPlane, perspective);
      continue;
    }
    double iter[4], iterStep[4];
    for (int k = 0; k < 4; ++k) iter[k] = colour[k].At(cx, cy), iterStep[k] = colour[k].dx;
    double s = sPlane.At(cx, cy), t = tPlane.At(cx, cy), w = wPlane.At(cx, cy);
    int iterated[4] = {0, 0, 0, 0};
    int texel[3] = {0, 0, 0};
    for (int64_t column = left; column <= right; ++column) {
      if (shader.Iterated())
        for (int k = 0; k < 4; ++k) iterated[k] = ClampChannel(iter[k]);
      if (shader.Textured()) {
        if (perspective)
          shader.Sample(s / w, t / w, texel);
        else
          shader.Sample(s, t, texel);
      }
      shader.Write(out + column, iterated, texel);
      for (int k = 0; k < 4; ++k) iter[k] += iterStep[k];
      s += sPlane.dx, t += tPlane.dx, w += wPlane.dx;
    }
  }
  board.NoteDrawn();
}

}  // namespace

void RasterTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  Board& board = TheBoard();
  if (!board.open) return;
  for (const Vertex* v : {&a, &b, &c})
    if (!std::isfinite(v->x) || !std::isfinite(v->y)) return;
  if (InsideGuard(a, board) && InsideGuard(b, board) && InsideGuard(c, board)) {
    RasterInGuard(board, &a, &b, &c);
    return;
  }
  std::vector<Vertex> pieces =
      device::ClipTriangle(a, b, c, -GuardBand, -GuardBand, board.width + GuardBand,
                           board.height + GuardBand);
  for (size_t i = 0; i + 2 < pieces.size(); i += 3)
    RasterInGuard(board, &pieces[i], &pieces[i + 1], &pieces[i + 2]);
}

void RasterLine(const Vertex& a, const Vertex& b) {
  Board& board = TheBoard();
  uint16_t* target = board.Target();
  if (target == nullptr) return;
  double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return;
  // Cut the segment to a box one pixel beyond the buffer (Liang-Barsky), so
  // a line from far away steps only over the pixels that can show.
  // The end a boundary moved lies exactly on it: from far away, x0 + dx t
  // would lose the pixel in rounding.
  struct End {
    double t;
    int axis;  // -1: the original end, 0: cut at an x boundary, 1: at a y one
    double at;
  } first{0.0, -1, 0.0}, last{1.0, -1, 0.0};
  double dx = x1 - x0, dy = y1 - y0;
  auto cut = [&](double p, double q, int axis, double boundary) {  // keep where p t <= q
    if (p == 0.0) return q >= 0.0;
    double r = q / p;
    if (p < 0.0) {
      if (r > last.t) return false;
      if (r > first.t) first = {r, axis, boundary};
    } else {
      if (r < first.t) return false;
      if (r < last.t) last = {r, axis, boundary};
    }
    return true;
  };
  double lo = -1.0, hiX = board.width + 1.0, hiY = board.height + 1.0;
  if (!cut(-dx, x0 - lo, 0, lo) || !cut(dx, hiX - x0, 0, hiX) || !cut(-dy, y0 - lo, 1, lo) ||
      !cut(dy, hiY - y0, 1, hiY))
    return;
  if (first.t > last.t) return;
  auto point = [&](const End& end, double& x, double& y) {
    x = end.axis == 0 ? end.at : end.axis < 0 ? (end.t == 0.0 ? x0 : x1) : x0 + dx * end.t;
    y = end.axis == 1 ? end.at : end.axis < 0 ? (end.t == 0.0 ? y0 : y1) : y0 + dy * end.t;
    x = std::clamp(x, lo, hiX);
    y = std::clamp(y, lo, hiY);
  };
  double cx0, cy0, cx1, cy1;
  point(first, cx0, cy0);
  point(last, cx1, cy1);
  double t0 = first.t, t1 = last.t;
  int64_t px0 = static_cast<int64_t>(std::floor(cx0));
  int64_t py0 = static_cast<int64_t>(std::floor(cy0));
  int64_t px1 = static_cast<int64_t>(std::floor(cx1));
  int64_t py1 = static_cast<int64_t>(std::floor(cy1));
  int64_t stepsX = px1 - px0, stepsY = py1 - py0;
  int64_t n = std::max(std::abs(stepsX), std::abs(stepsY));

  Shader shader(board);
  if (shader.Uniform() && !shader.UniformVisible()) return;
  const float start[4] = {a.r, a.g, a.b, a.a}, end[4] = {b.r, b.g, b.b, b.a};
  int iterated[4] = {0, 0, 0, 0};
  int texel[3] = {0, 0, 0};
  for (int64_t k = 0; k <= n; ++k) {
    int64_t column = n == 0 ? px0 : px0 + FloorDiv(2 * k * stepsX + n, 2 * n);
    int64_t row = n == 0 ? py0 : py0 + FloorDiv(2 * k * stepsY + n, 2 * n);
    if (column < 0 || row < 0 || column >= board.width || row >= board.height) continue;
    double u = t0 + (t1 - t0) * (n == 0 ? 0.0 : static_cast<double>(k) / static_cast<double>(n));
    for (int i = 0; i < 4; ++i) iterated[i] = ClampChannel(start[i] + (end[i] - start[i]) * u);
    if (shader.Textured()) {
      double w = a.oow + (b.oow - a.oow) * u;
      double s = a.tmu[0].sow + (b.tmu[0].sow - a.tmu[0].sow) * u;
      double t = a.tmu[0].tow + (b.tmu[0].tow - a.tmu[0].tow) * u;
      shader.Sample(s / w, t / w, texel);
    }
    shader.Write(target + row * board.width + column, iterated, texel);
  }
  board.NoteDrawn();
}

}  // namespace glide
