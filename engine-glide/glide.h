// The 3D board build's display, image pages and drawing: the operations of
// krgdx.h in their board form, plus what only this build has (the board's
// binding, the colour tables, the render modes and primitives, the clipper).
//
// The rule a reader must know: every "single" here is a float, and a snapped
// value is one stored as v + SnapBias in a float and taken back, which rounds
// it to the board's 1/16-pixel grid. Nothing may be contracted or kept in
// more precision (the build has -ffp-contract=off).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/krgdx.h"
#include "platform/glide/calls.h"

// ---- The board and the display values

// Whether the board could be bound when the program started; false makes
// StartGlide fail before it touches the board.
extern uint8_t GlideBound;
// Binds the board at program start: GlideBound from the device.
void BindGlide();

extern float ProjScaleF;  // ScreenWidth x 10 x (1 / 9), in singles
struct TScreenCentreF {
  float x, y;
};
extern TScreenCentreF ScreenCentreF;

// The board resolution for a screen width (the height is not consulted).
glide::Resolution BoardResolution(int32_t screenWidth);
// A measured refresh rate as it is kept: 60, 61 and 62 are 60.
int32_t KeptRefreshRate(int32_t measured);

bool StartGlide();
// grSstIdle: everything drawn and the queued swap done.
void WaitGraphicsIdle();
float MinFloat(float a, float b);

// ---- Image slots and texture pages

// The one texture descriptor: one 256 x 256 level of palette indices; its
// data is set to each page as it is downloaded.
extern glide::TextureInfo TTextureInfo;

// Bottom-up 8-bit rows of the picture into top-down X1R5G5B5 pixels through
// the 256 colours that follow the 40-byte info header.
void ConvertImageTo16(uint16_t* destination, const uint8_t* source, int32_t width, int32_t height,
                      const uint8_t* header);
// One palette colour as X1R5G5B5.
inline uint16_t Pack555(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint16_t>(((red & 0xF8) << 7) | ((green & 0xF8) << 2) | (blue >> 3));
}
inline constexpr int32_t PageSide = 256;
inline constexpr int32_t PageBytes = 65536;
// The slot's page when it holds a whole 256 x 256 one, else null: nothing
// else is ever downloaded or drawn as a texture.
uint8_t* SlotPage(int32_t slot);
// The same, read-only, under the name the game's shared code reads a page by.
inline const uint8_t* TexturePage(int32_t slot) { return SlotPage(slot); }
// Every page and the palette into texture memory, from its lowest address.
void DownloadTextures();
// Copies a rectangle of one page into another (picture coordinates), cut at
// both pages' edges.
void CopyPageRect(int32_t destSlot, int32_t dx, int32_t dy, int32_t sourceSlot, int32_t sx,
                  int32_t sy, int32_t width, int32_t height);

// ---- Colour tables (from GamePalette)

extern int32_t PaletteRgb[256];
// [level][colour]: each channel min(channel x level div 128, 255).
extern int32_t LightTable[256][256];
struct TRgbF {
  float r, g, b;
};
extern TRgbF PlainRgb[256], BrightRgb[256], DarkRgb[256];
void BuildLightTables();
// A palette colour as the board's 0x00RRGGBB, from GamePalette.
inline uint32_t GameRgb(uint8_t colour) {
  return static_cast<uint32_t>(GamePalette[colour].red) << 16 |
         static_cast<uint32_t>(GamePalette[colour].green) << 8 | GamePalette[colour].blue;
}
void BuildFloatColours();

// ---- Render modes and submission

using TGlideVertex = glide::Vertex;
static_assert(sizeof(TGlideVertex) == 72);
static_assert(offsetof(TGlideVertex, r) == 12 && offsetof(TGlideVertex, ooz) == 24);
static_assert(offsetof(TGlideVertex, a) == 28 && offsetof(TGlideVertex, oow) == 32);
static_assert(offsetof(TGlideVertex, tmu) == 36);

enum TRenderMode : uint8_t {
  RenderNone = 0,
  RenderFlat = 1,
  RenderTexture = 2,
  RenderSprite = 3,
  RenderTranslucent = 4,
  RenderGouraud = 6,
};
extern uint8_t CurrentRenderMode;
// Triangles submitted, of those while clipping, mode changes asked, and
// asked for the mode already set.
extern int32_t RenderCounters[4];
extern uint8_t ClipTriangles;
using TTriangleClipper = void (*)(const TGlideVertex& a, const TGlideVertex& b,
                                  const TGlideVertex& c);
extern TTriangleClipper TriangleClipper;

inline constexpr float SnapBias = 786432.0f;
// Rounds to the nearest 1/16 through SnapBias.
inline float Snap(float v) {
  const float biased = v + SnapBias;
  return biased - SnapBias;
}

void SetRenderMode(uint8_t mode);
void SubmitTriangle(const TGlideVertex& a, const TGlideVertex& b, const TGlideVertex& c);
void SubmitQuad(const TGlideVertex& a, const TGlideVertex& b, const TGlideVertex& c,
                const TGlideVertex& d);
void ClipVertexAtY(TGlideVertex& out, const TGlideVertex& p, const TGlideVertex& q, float edge);
void ClipVertexAtX(TGlideVertex& out, const TGlideVertex& p, const TGlideVertex& q, float edge);
void ClipTriangleTopBottom(const TGlideVertex& a, const TGlideVertex& b, const TGlideVertex& c);
void ClipTriangleUtility(const TGlideVertex& a, const TGlideVertex& b, const TGlideVertex& c);

// ---- Primitives (points are screen points: x and y are all they read)

void SetVertexXY(TScreenPoint& point, float x, float y);
void FillQuadLit(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                 const TScreenPoint& d, int32_t la, int32_t lb, int32_t lc, int32_t ld,
                 uint8_t colour);
void FillQuadFlat(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                  const TScreenPoint& d, uint32_t rgb);
void ShadeQuad(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
               const TScreenPoint& d, uint8_t level);
void ShadeQuadGraded(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                     const TScreenPoint& d, uint8_t level);
void ShadeTriangle(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                   uint8_t level);
void DrawLinePolygon(const TScreenPoint& a, const TScreenPoint& b, uint8_t level);
void TextureTriangle(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                     uint16_t ta, uint16_t tb, uint16_t tc, int32_t da, int32_t db, int32_t dc,
                     int32_t slot);
void TextureQuad(const TScreenPoint& a, const TScreenPoint& b, const TScreenPoint& c,
                 const TScreenPoint& d, uint16_t ta, uint16_t tb, uint16_t tc, uint16_t td,
                 int32_t da, int32_t db, int32_t dc, int32_t dd, int32_t slot);
void DrawCapsuleFilled(const TScreenPoint& p0, const TScreenPoint& p1, uint32_t rgb, float width);
void DrawDiscTextured(const TScreenPoint& p, uint8_t diameter, uint8_t colour);
void DrawDiscFilled(const TScreenPoint& p, uint8_t diameter, uint8_t colour);
// The corner of the disc picture of a diameter in the circle page (slot 9):
// square 32 - min(d, 32), eight to a texture row of squares.
struct TDiscSquare {
  int32_t column, row, size;
};
TDiscSquare DiscSquare(int32_t diameter);

// The texture of a slot on the board.
void SelectTexture(int32_t slot);

// ---- 2D and frame

// The back buffer while DrawScanner holds it locked.
extern uint16_t* LfbPointer;
extern int32_t LfbStride;  // bytes
// Per side the scanner colour as X1R5G5B5 in both halves.
extern uint32_t ScannerColourPair[2];
struct TPitchOrigin {
  int32_t x, y;
};
extern TPitchOrigin PitchScreenOrigin;
// The wrapped pitch page over the screen for a camera position: the pitch's
// screen origin and the texture coordinates of the screen's corners; not
// drawn for a camera at height 0 or so high that a page is under a pixel.
struct TPitchTexture {
  TPitchOrigin origin;
  float s0, t0, s1, t1;
  bool drawn;
};
TPitchTexture PitchTextureAt(const TPoint3D& camera);

void FillRectFade(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);
// The corner alphas of the darkening overlay of FillRect (graded) and
// FillRectFade for a level: a and c, then b and d.
struct TCornerAlphas {
  int32_t ac, bd;
};
TCornerAlphas GradedAlphas(uint8_t level);
// The overlay alphas: of a quad (white from 128: (255 - level) x 2, else
// (128 - level) x 2, at most 255) and of a triangle or line ((level - 128) x
// 2 or (128 - level) x 2, 256 at level 0; a line takes it modulo 256).
int32_t QuadAlpha(uint8_t level, bool& white);
int32_t TriangleAlpha(uint8_t level, bool& white);
