// The 8-bit display's drawing primitives (included by krgdx.h, at its end):
// the software rasterizer, its shade tables and the textured fillers.
#pragma once

// ---- Rasterizer and shade tables

// Entry [level][colour]: the colour as it looks at that light; 128 neutral.
// 65536 bytes from the arena top (InitGraphics), else null.
extern uint8_t* ShadeTable;
// Per colour 2080 bytes: a gradient span of every length 1..64, the span of
// length L at L (L - 1) / 2. 256 x 2080 bytes from the arena bottom.
extern uint8_t* ShadeSpans;
inline constexpr int32_t ShadeSpanBlock = 2080;
inline constexpr int32_t ShadeSpanLongest = 64;
// Set by the polygon dispatch: false means the polygon lies wholly on the
// screen and the fillers test nothing.
extern uint8_t ClipEnabled;

void LoadShadeTable(const std::string& name);
void BuildShadeSpans();

// 16.16 fixed point.
inline int32_t IntToFixed(int32_t a) { return static_cast<int32_t>(static_cast<uint32_t>(a) << 16); }
// Rounds a fraction of 1/16 or less down and anything more up. The shift is
// arithmetic, so a negative value stays negative.
inline int32_t FixedToPixel(int32_t a) { return static_cast<int32_t>((static_cast<int64_t>(a) + 0xEFFF) >> 16); }
inline int32_t FixedMul(int32_t a, int32_t b) {
  return static_cast<int32_t>((static_cast<int64_t>(a) * b) >> 16);
}
inline int32_t MulWide(int32_t a, int32_t b) { return WrapMul(a, b); }
// 1/a with 32 fraction bits; a > 0.
inline uint32_t FixedReciprocal(uint32_t a) {
  return static_cast<uint32_t>((0x100000000ull + a) / a);
}
// 1/h in 16.16 for an edge h rows high; h > 0.
inline uint32_t EdgeStepReciprocal(uint32_t h) {
  return static_cast<uint32_t>((0x100000000ull + h) / (static_cast<uint64_t>(h) << 16));
}

void FillTriangle(const TScreenPoint& p0, const TScreenPoint& p1, const TScreenPoint& p2,
                  uint32_t fill);
void FillQuad(const TScreenPoint& p0, const TScreenPoint& p1, const TScreenPoint& p2,
              const TScreenPoint& p3, uint32_t fill);
void DrawCapsuleTextured(const TScreenPoint& a, const TScreenPoint& b, const TPoint3D& axis,
                         uint8_t colour, int32_t width);
void DrawCapsuleFilled(const TScreenPoint& a, const TScreenPoint& b, const TPoint3D& axis,
                       uint32_t fill, int32_t width);
void DrawDiscTextured(const TScreenPoint& centre, int32_t diameter, uint8_t colour);
void DrawDiscFilled(const TScreenPoint& centre, int32_t diameter, uint32_t fill);

// Textured polygons from 256 x 256 memory-bitmap pages. The light is carried
// but not applied. A slot that holds no 256 x 256 page draws nothing.
void TextureTriangle(const TScreenPoint& p0, const TScreenPoint& p1, const TScreenPoint& p2,
                     uint16_t t0, uint16_t t1, uint16_t t2, uint8_t light, int32_t slot);
void TextureQuad(const TScreenPoint& p0, const TScreenPoint& p1, const TScreenPoint& p2,
                 const TScreenPoint& p3, uint16_t t0, uint16_t t1, uint16_t t2, uint16_t t3,
                 uint8_t light, int32_t slot);
// The see-through mesh: even rows only, white at the light alternating with
// colour 23.
void TextureQuadAlt(const TScreenPoint& p0, const TScreenPoint& p1, const TScreenPoint& p2,
                    const TScreenPoint& p3, uint8_t light, int32_t colour);
// The page of an image slot, or null when the slot holds no 256 x 256
// memory bitmap.
const uint8_t* TexturePage(int32_t slot);

// Internal to the fillers, declared for their tests. Edges are 16.16; left
// x, right x and y are advanced to the bottom of the trapezoid. Its rows are
// kept to the screen whether or not clip is asked for (cutting a row costs
// two comparisons; a row off the screen would overwrite memory).
void FillTrapezoid(bool clip, int32_t& leftX, int32_t& rightX, int32_t& y, int32_t leftSlope,
                   int32_t rightSlope, int32_t height, uint32_t fill);
void TextureSpanUnclipped(int32_t x0, int32_t x1, int32_t uL, int32_t uR, int32_t vL, int32_t vR,
                          int32_t y, uint8_t light, const uint8_t* page);
void TextureSpan(int32_t x0, int32_t x1, int32_t uL, int32_t uR, int32_t vL, int32_t vR, int32_t y,
                 uint8_t light, const uint8_t* page);
