// The board's 2D drawing: fills as lit quads or darkening overlays, panels,
// frames, outlines and lines, the sky, the texts from page 7, the scanner
// (its dots written into the locked back buffer), and the top-down view's
// zoom and wrapped pitch background.
//
// The rule a reader must know: the display has no palette. A colour given as
// a palette index becomes RGB through GamePalette and the colour tables, and
// a negative colour (the menus' darkened panels) is a black overlay.
#include <algorithm>
#include <cstring>

#include "engine-glide/glide.h"
#include "engine/krgdx_text.h"
#include "engine/krx.h"
#include "platform/glide/device.h"

using namespace glide;

// Null except between the lock and unlock in DrawScanner. Store tests this pointer, not LfbStride,
// which keeps its last value after the unlock.
uint16_t* LfbPointer = nullptr;
int32_t LfbStride = 0;
uint32_t ScannerColourPair[2] = {};

namespace {

struct TCorners {
  TScreenPoint a, b, c, d;
};

// The corners of a rectangle clockwise from its top left.
TCorners CornersOf(int32_t x, int32_t y, int32_t width, int32_t height) {
  TCorners k{};
  // Right and bottom are one past the last pixel: x 10 with width 20 gives edges 10 and 30.
  const float left = static_cast<float>(x), right = static_cast<float>(x + width);
  const float top = static_cast<float>(y), bottom = static_cast<float>(y + height);
  SetVertexXY(k.a, left, top);
  SetVertexXY(k.b, right, top);
  SetVertexXY(k.c, right, bottom);
  SetVertexXY(k.d, left, bottom);
  return k;
}

// The level of a darkening colour: its size, modulo 256.
uint8_t OverlayLevel(int32_t colour) {
  // Negating in unsigned arithmetic keeps the lowest int32_t from overflowing. -80 gives 80, -256
  // gives 0 and -300 gives 44.
  return static_cast<uint8_t>(static_cast<uint32_t>(0) - static_cast<uint32_t>(colour));
}

TScreenPoint Point(int32_t x, int32_t y) {
  TScreenPoint p{};
  SetVertexXY(p, static_cast<float>(x), static_cast<float>(y));
  return p;
}

// The four lines of a frame, as the outlines draw them.
void Outline(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour) {
  // The lines lie on x + 1, x + width, y + 1 and y + height. A 20 x 20 frame at (10, 10) has its
  // lines on 11 and 30 both ways.
  DrawLine(Point(x, y + 1), Point(x + width, y + 1), colour);
  DrawLine(Point(x + 1, y), Point(x + 1, y + height), colour);
  DrawLine(Point(x + width, y + height), Point(x + 1, y + height), colour);
  DrawLine(Point(x + width, y + height), Point(x + width, y + 1), colour);
}

}  // namespace

// ---- Fills

void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour) {
  // Only the right edge is cut here: x 600 with width 100 on a 640 screen leaves 40. The other
  // three edges go on as given.
  if (x + width > ScreenWidth) width = ScreenWidth - x;
  const TCorners k = CornersOf(x, y, width, height);
  // Zero counts as a palette colour, so only negative values darken. The corner levels lie 24
  // either side of 128, the level at which LightTable leaves a colour unchanged, which slants the
  // light across the rectangle.
  if (colour >= 0)
    FillQuadLit(k.a, k.b, k.c, k.d, 152, 104, 152, 104, static_cast<uint8_t>(colour));
  else
    ShadeQuadGraded(k.a, k.b, k.c, k.d, OverlayLevel(colour));
}

void FillRectFade(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour) {
  if (x + width > ScreenWidth) width = ScreenWidth - x;
  const TCorners k = CornersOf(x, y, width, height);
  // The same split as FillRect but with one level for all corners, so the area stays even. FadeOut
  // repeats this with -90 on the front buffer, each pass darkening what the last one left.
  if (colour >= 0)
    FillQuadLit(k.a, k.b, k.c, k.d, 128, 128, 128, 128, static_cast<uint8_t>(colour));
  else
    ShadeQuad(k.a, k.b, k.c, k.d, OverlayLevel(colour));
}

// The colour argument is ignored; a panel is always the graded overlay of level 80.
void DrawPanel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t) {
  FillRect(x, y, width, height, -80);
}

void DrawWindowFrame() {
  FillRect(PanelOrigin.x, PanelOrigin.y, ScreenWidth - PanelOrigin.x, PanelHeight, -80);
}

void DrawRectOutline(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t) {
  Outline(x, y, width, height, 255);
}

void DrawRaisedRect(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t) {
  // One pixel more than FillRect allows, because Outline puts its right line on x + width. A cut
  // frame has that line at ScreenWidth + 1, past the last column.
  if (x + width > ScreenWidth) width = ScreenWidth - x + 1;
  // The offset outline in colour 0 goes first, so the colour 255 outline wins wherever the two
  // cross.
  Outline(x + 1, y + 1, width, height, 0);
  Outline(x, y, width, height, 255);
}

void DrawLine(const TScreenPoint& p0, const TScreenPoint& p1, uint8_t colour) {
  SetRenderMode(RenderFlat);
  // The colour is looked up at each call, so a change to GamePalette shows in the next line drawn
  // and not in those already on the screen.
  grConstantColorValue(GameRgb(colour));
  TGlideVertex v[2] = {};
  v[0].x = p0.sx;
  v[0].y = p0.sy;
  v[1].x = p1.sx;
  v[1].y = p1.sy;
  for (TGlideVertex& vertex : v) vertex.r = vertex.g = vertex.b = vertex.a = 255.0f;
  grDrawLine(&v[0], &v[1]);
}

void ClearScreenSky() {
  // At height 480 the upper band takes 60 rows and the lower 420. Taking the rest by subtraction
  // leaves no gap when the height does not divide by 8.
  const int32_t sky = ScreenHeight / 8;
  FillRect(0, 0, ScreenWidth, sky, 70);
  FillRect(0, sky, ScreenWidth, ScreenHeight - sky, 0);
}

// ---- Texts from page 7

int32_t DrawText(int32_t x, int32_t y, std::string_view text, uint8_t style) {
  using namespace font;
  // Cut before measuring, so that alignment and the drawing loop work on the same characters.
  text = UpToZero(text);
  // Kept before alignment moves x: tab stops count from the caller's x, not from the shifted
  // start.
  const int32_t x0 = x;
  const int32_t alignment = style & 7;
  if (alignment == AlignRight) x -= TextWidth(text);
  if (alignment == AlignCentre) x -= TextWidth(text) / 2;
  // The low three bits of style align and the rest pick a band of the font page: style 9 is
  // alignment 1, one BandHeight further down.
  const int32_t band = (style >> 3) * BandHeight;
  int32_t width = 0;
  for (unsigned char c : text) {
    const uint8_t glyph = CharToGlyph[c];
    // Read before the glyph test because characters without a glyph advance too, so GlyphWidths
    // needs an entry for NoGlyph.
    const int32_t advance = GlyphWidths[glyph];
    if (glyph != NoGlyph) {
      const TGlyphPosition at = GlyphPositions[glyph];
      BlitImagePartClipped(FontMemorySlot, x, y + 1, at.x, at.y + band, advance, GlyphHeight);
    } else if (c == '>') {
      x = x0 + FirstTabStop;
      // Set, not added: a tab discards the width so far, and the character's own advance is still
      // added below. With left alignment x therefore stays x0 + width.
      width = FirstTabStop;
    } else if (c == '}') {
      x = x0 + SecondTabStop;
      width = SecondTabStop;
    }
    x += advance;
    width += advance;
  }
  return width;
}

void DrawSmallText(int32_t x, int32_t y, std::string_view text, uint8_t style) {
  using namespace font;
  text = UpToZero(text);
  const int32_t length = static_cast<int32_t>(text.size());
  const int32_t alignment = style & 7;
  // Every character takes a 6-pixel cell, with or without a glyph, so no measuring is needed: ten
  // characters shift by 60 to align right and by 30 to centre.
  if (alignment == AlignRight) x -= 6 * length;
  if (alignment == AlignCentre) x -= 3 * length;
  for (unsigned char c : text) {
    const uint8_t glyph = CharToGlyph[c];
    if (glyph != NoGlyph) {
      const TGlyphPosition at = SmallGlyphPositions[glyph];
      BlitImagePartClipped(FontMemorySlot, x, y - 1, at.x, at.y, 5, 8);
    }
    x += 6;
  }
}

// ---- The scanner

namespace {

// The sides are adjacent runs in SceneObjects: 14 to 24, then 25 to 35.
constexpr int32_t FirstSidePlayers = 14, SecondSidePlayers = 25, PlayersPerSide = 11;
constexpr int32_t BallInstance = 39;

// One 16-bit store into the locked back buffer, kept to the buffer.
void Store(int32_t x, int32_t y, uint32_t value) {
  // The stride is in bytes and a pixel takes two, hence the halving. Testing each pixel lets a dot
  // at an edge lose only its outer part instead of wrapping into the next row.
  if (LfbPointer == nullptr || x < 0 || y < 0 || x >= device::Width() || y >= device::Height() ||
      x >= LfbStride / 2)
    return;
  LfbPointer[static_cast<std::ptrdiff_t>(y) * (LfbStride / 2) + x] = static_cast<uint16_t>(value);
}

// Sets neither mode nor colour; the caller must do both first, as DrawScanner does.
void LineFrom(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  TGlideVertex v[2] = {};
  v[0].x = static_cast<float>(x0);
  v[0].y = static_cast<float>(y0);
  v[1].x = static_cast<float>(x1);
  v[1].y = static_cast<float>(y1);
  v[0].a = v[1].a = 255.0f;
  grDrawLine(&v[0], &v[1]);
}

TObjectRecord& Instance(int32_t i) { return SceneObjects[i]; }

}  // namespace

void ScannerHLine(int32_t x, int32_t y, int32_t length) { LineFrom(x, y, x + length, y); }

void ScannerVLine(int32_t x, int32_t y, int32_t count) { LineFrom(x, y, x, y + count); }

// A 2 x 2 block, the low half of pair in the left column and the high half in the right, with
// three black pixels as a shadow below and to the right.
void ScannerPlayerDot(int32_t x, int32_t y, uint32_t pair) {
  const uint32_t low = pair & 0xFFFF, high = pair >> 16;
  Store(x, y, low);
  Store(x + 1, y, high);
  Store(x, y + 1, low);
  Store(x + 1, y + 1, high);
  Store(x + 2, y + 1, 0);
  Store(x + 1, y + 2, 0);
  Store(x + 2, y + 2, 0);
}

void ScannerBallDot(int32_t x, int32_t y, uint32_t value) {
  Store(x, y - 1, value);
  Store(x - 1, y, value);
  Store(x, y, value);
  Store(x + 1, y, value);
  Store(x, y + 1, value);
  Store(x + 1, y + 1, 0);
  Store(x + 2, y + 1, 0);
  Store(x + 1, y + 2, 0);
}

void DrawScanner() {
  // The lines are drawn by the board before the buffer is locked, so the dots written afterwards
  // lie on top.
  SetRenderMode(RenderFlat);
  grConstantColorValue(0);
  // The outline runs from (12, 12) to (120, 184) with the halfway line at 98. Both boxes are 66
  // wide and 27 deep, 21 in from either side.
  ScannerHLine(12, 12, 108);
  ScannerHLine(12, 98, 108);
  ScannerHLine(12, 184, 108);
  ScannerVLine(12, 12, 172);
  ScannerVLine(120, 12, 172);
  ScannerHLine(33, 39, 66);
  ScannerVLine(33, 12, 27);
  ScannerVLine(99, 12, 27);
  ScannerHLine(33, 157, 66);
  ScannerVLine(33, 157, 27);
  ScannerVLine(99, 157, 27);

  LfbInfo info{};
  // Without the lock the lines stay but no dots appear; nothing has been locked, so there is
  // nothing to unlock.
  if (!grLfbLock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_555, GR_ORIGIN_UPPER_LEFT,
                 true, &info))
    return;
  LfbPointer = static_cast<uint16_t*>(info.pointer);
  LfbStride = info.strideBytes;
  for (int32_t i = 0; i < PlayersPerSide; ++i) {
    const TObjectRecord& o = Instance(FirstSidePlayers + i);
    // 256 units make one scanner pixel and no offset is added: x 16896 falls on column 66, the
    // middle of the outline.
    ScannerPlayerDot(o.x >> 8, o.y >> 8, ScannerColourPair[0]);
  }
  for (int32_t i = 0; i < PlayersPerSide; ++i) {
    const TObjectRecord& o = Instance(SecondSidePlayers + i);
    ScannerPlayerDot(o.x >> 8, o.y >> 8, ScannerColourPair[1]);
  }
  // The ball blinks with the frames: black on odd ones, white on even ones.
  const TObjectRecord& ball = Instance(BallInstance);
  ScannerBallDot(ball.x >> 8, ball.y >> 8, (FrameCounter & 1) != 0 ? 0u : 0xFFFFFFFFu);
  grLfbUnlock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER);
  LfbPointer = nullptr;
}

// ---- The top-down view

void SetPitchZoom(int32_t size, bool) {
  // A zoom of no pixels per tile would divide by zero; it is never asked
  // for by a usable screen mode.
  if (size <= 0) return;
  ViewZoom = size;
  // The height at which 3072 units span size pixels: ProjScale 711 and size 16 give 136512.
  // Halving size doubles it.
  Camera.focusZ = static_cast<int32_t>(static_cast<int64_t>(ProjScale) * 3072 / size);
  Camera.focusX = CameraPosition.x;
  Camera.focusY = CameraPosition.y;
  Camera.distance = 0;
  // Must follow the focus and distance assignments above, so that the matrix is built from the new
  // view.
  UpdateCameraMatrix();
  // Rounded down to whole steps of 2 x size: size 48 on 640 x 480 gives 576 x 480.
  VisibleSize = {size * 2 * (ScreenWidth / (2 * size)), size * 2 * (ScreenHeight / (2 * size))};
}

TPitchTexture PitchTextureAt(const TPoint3D& camera) {
  TPitchTexture p{};
  const int64_t z = camera.z;
  if (z == 0) return p;
  const int64_t scale = ProjScale;
  p.origin = {static_cast<int32_t>((static_cast<int64_t>(camera.x) - 1536) * scale / z - ScreenCentre.x),
              static_cast<int32_t>((static_cast<int64_t>(camera.y) - 2048) * scale / z - ScreenCentre.y)};
  // The width of one page on screen in 1/256 pixels: scale 711 and z 136512 give 8192, or 32
  // pixels. The product passes 32 bits at larger screen widths, hence int64_t. A negative z ends
  // at the next test, with the origin already set.
  const int64_t tile = scale * 1572864 / z;
  if (tile <= 0) return p;
  // Drops whole pages to keep the coordinates small. The remainder keeps its sign: origin -220
  // with tile 8192 gives -28, so s0 is -224 of the 256 units in a page. Negative values rely on
  // the wrap mode set in StartGlide.
  const int64_t fx = (int64_t{p.origin.x} * 256) % tile / 256;
  const int64_t fy = (int64_t{p.origin.y} * 256) % tile / 256;
  const float t = static_cast<float>(tile);
  p.s0 = static_cast<float>(fx * 65536) / t;
  p.t0 = static_cast<float>(-fy * 65536) / t;
  p.s1 = p.s0 + static_cast<float>(int64_t{ScreenWidth} * 65536) / t;
  p.t1 = p.t0 - static_cast<float>(int64_t{ScreenHeight} * 65536) / t;
  p.drawn = true;
  return p;
}

void DrawPitchBackground() {
  constexpr int32_t PitchSlot = 3;
  grTexSource(GR_TMU0, ImageBank.textureAddress[PitchSlot], GR_MIPMAPLEVELMASK_EVEN, &TTextureInfo);
  SetRenderMode(RenderTexture);
  const TPitchTexture p = PitchTextureAt(CameraPosition);
  PitchScreenOrigin = p.origin;
  // A camera on the ground or too high for a tile of a pixel draws no pitch.
  if (p.drawn && SlotPage(PitchSlot) != nullptr) {
    const float w = static_cast<float>(ScreenWidth), h = static_cast<float>(ScreenHeight);
    const float corners[4][4] = {{0, 0, p.s0, p.t0}, {w, 0, p.s1, p.t0}, {w, h, p.s1, p.t1},
                                 {0, h, p.s0, p.t1}};
    TGlideVertex v[4] = {};
    for (int k = 0; k < 4; ++k) {
      v[k].x = corners[k][0];
      v[k].y = corners[k][1];
      v[k].a = 255.0f;
      // The same oow at every corner makes the mapping flat, without perspective, so sow and tow
      // are the plain coordinates.
      v[k].oow = 1.0f;
      v[k].tmu[0].sow = corners[k][2];
      v[k].tmu[0].tow = corners[k][3];
    }
    // Sent straight to the board, so these two triangles pass neither the clipper nor
    // RenderCounters.
    grDrawTriangle(&v[0], &v[1], &v[2]);
    grDrawTriangle(&v[0], &v[2], &v[3]);
  }
  // Both passes run even when no pitch was drawn, and after PitchScreenOrigin has been updated.
  CullAndTransform(-1, 0);
  CullAndTransform(0, InstanceSortCount);
}
