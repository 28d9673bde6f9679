// Unit krgdx: the arena, file reading and run-length packing, and the
// display and image bank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- Arena: one zero-filled block; nothing is given back before shut-down

inline constexpr int32_t ArenaSize = 1441792;
extern uint8_t* ArenaBase;
extern int32_t ArenaBottom;  // next free byte, counted from the start
extern int32_t ArenaTop;     // lowest byte in use, counted from the start
extern int32_t ArenaUsed;    // sum of all requested sizes

bool InitArena();
void* AllocBottom(int32_t size);
void* AllocTop(int32_t size);
void FreeArena();

// ---- Files and packing

// Reads up to count bytes of a file; the number read, or -1 when the file
// cannot be opened or read.
int32_t ReadFileBytes(const std::string& name, void* buffer, int32_t count);
void ReadFileInto(const std::string& name, void* buffer, int32_t count);

// The packed file holds at most this much unpacked data.
inline constexpr int32_t PackedDataLimit = 131072;
// Room the packer needs behind the data it packs.
inline constexpr int32_t PackSlack = 131;

// Packs length bytes in place; the buffer must hold length + PackSlack
// bytes. The packed length, or -1 when packing fails.
int32_t PackRle(uint8_t* buffer, int32_t length);
// Unpacks length packed bytes in place into a buffer of capacity bytes; the
// unpacked length (never more than capacity or PackedDataLimit).
int32_t UnpackRle(uint8_t* buffer, int32_t length, int32_t capacity);
// Packs (unpacks) at most PackedDataLimit bytes of one file into a new file;
// false when nothing usable could be written.
bool PackFile(const std::string& source, const std::string& destination);
bool UnpackFile(const std::string& source, const std::string& destination);

// ---- Display and image bank

extern int32_t ScreenWidth, ScreenHeight;
extern int32_t RefreshRate;
extern uint8_t GraphicsActive;
extern int32_t ProjScale;  // ScreenWidth x 10 / 9
struct TScreenCentre {
  int32_t x, y;
};
extern TScreenCentre ScreenCentre;
// Free video memory as the display reports it when it is set up.
extern int32_t VideoMemoryFree;

// The surface locked last: its first pixel and its row step. The rasterizer
// and the 2D drawing write through them.
extern uint8_t* DrawBuffer;
extern int32_t DrawPitch;

struct TPaletteEntry {
  uint8_t red, green, blue, flags;
};
extern TPaletteEntry WorkingPalette[256];  // read last from a bitmap; fades scale it
extern TPaletteEntry GamePalette[256];     // the game's colours for colour decisions

// A rectangle of a surface: left and top inside it, right and bottom just
// beyond it.
struct TRect {
  int32_t left, top, right, bottom;
};

// An 8-bit surface of the display: the primary and its back buffer, or an
// off-screen surface of the image bank. Pixels are palette indices, rows
// pitch bytes apart, top row first. A surface with a colour key leaves
// colour 0 of its pixels out of keyed blits.
struct TSurface {
  int32_t width = 0, height = 0;
  int32_t pitch = 0;
  std::vector<uint8_t> pixels;
  uint32_t capabilities = 0;
  bool colourKey = false;
  bool locked = false;
  bool lost = false;  // the display was given up since the surface was made or restored

  uint8_t* Row(int32_t y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * pitch; }
  const uint8_t* Row(int32_t y) const {
    return pixels.data() + static_cast<std::ptrdiff_t>(y) * pitch;
  }
};

// The flipping primary (the frame on screen) and the back buffer that is
// drawn and flipped to the front; BackBufferRect is the whole back buffer.
extern TSurface* PrimarySurface;
extern TSurface* BackBuffer;
extern TRect BackBufferRect;

// Results of the display's operations.
inline constexpr uint32_t DisplayOk = 0;
// The result a flip, blit or lock gives when its surface was lost.
inline constexpr uint32_t SurfaceLostResult = 0x887601C2u;
// A rectangle that is empty or leaves its surface: nothing is drawn.
inline constexpr uint32_t InvalidRectResult = 0x88760096u;
// The surface is locked.
inline constexpr uint32_t SurfaceBusyResult = 0x887601AEu;
// An unlock of a surface that is not locked.
inline constexpr uint32_t NotLockedResult = 0x88760248u;
// No surface.
inline constexpr uint32_t NoSurfaceResult = 0x88760082u;

// Surface capability: placed in system memory (accepted, no effect here).
inline constexpr uint32_t SystemMemoryCapability = 2048;

// The display's surface operations. Surfaces belong to the display and are
// released by ShutdownGraphics.
TSurface* CreateSurface(int32_t width, int32_t height, uint32_t capabilities);
// A colour fill of a rectangle; refused whole when the rectangle is empty
// or leaves the surface.
uint32_t FillSurface(TSurface* surface, const TRect& rect, uint8_t colour);
// A fast blit of a source rectangle to (x, y); keyed leaves out the source's
// colour key (when it has one). Refused whole when either rectangle is empty
// or leaves its surface, as a display without a clipper does.
uint32_t BlitSurface(TSurface* destination, int32_t x, int32_t y, const TSurface* source,
                     const TRect& sourceRect, bool keyed);
// A blit with stretching (nearest pixel), without colour key; refused whole
// like BlitSurface.
uint32_t StretchBlitSurface(TSurface* destination, const TRect& destinationRect,
                            const TSurface* source, const TRect& sourceRect);
uint32_t LockSurface(TSurface* surface, uint8_t*& pixels);
uint32_t UnlockSurface(TSurface* surface);
// True when the surface reports itself lost.
bool SurfaceLost(TSurface* surface);

// The device-independent bitmap header of the screen: an info header of 40
// bytes and 256 colours (blue, green, red, 0). Built at start-up; the kit
// previews of the team editor draw with it.
struct TBitmapInfoHeader {
  uint32_t size;
  int32_t width, height;
  uint16_t planes, bitCount;
  uint32_t compression, imageSize;
  int32_t xPixelsPerMetre, yPixelsPerMetre;
  uint32_t coloursUsed, coloursImportant;
};
static_assert(sizeof(TBitmapInfoHeader) == 40);
static_assert(offsetof(TBitmapInfoHeader, bitCount) == 14);
static_assert(offsetof(TBitmapInfoHeader, compression) == 16);
static_assert(offsetof(TBitmapInfoHeader, imageSize) == 20);
static_assert(offsetof(TBitmapInfoHeader, coloursUsed) == 32);
struct TRgbQuad {
  uint8_t blue, green, red, reserved;
};
struct TDibHeader {
  TBitmapInfoHeader header;
  TRgbQuad colours[256];
};
static_assert(sizeof(TDibHeader) == 1064);
extern TDibHeader DibHeader;
void InitDibHeader();

struct TImageSize {
  int32_t width, height;
};

inline constexpr int32_t ImageSlots = 32;
inline constexpr int32_t ImageNameLength = 48;

struct TImageBank {
  int32_t count;         // slots in use; the next load takes slot count
  int32_t surfaceLoads;  // slots created as surfaces
  uint8_t* memory[ImageSlots];     // memory bitmaps in the arena, rows bottom-up
  TSurface* surfaces[ImageSlots];  // surface slots
  TImageSize sizes[ImageSlots];
  char names[ImageSlots][ImageNameLength + 1];  // the file a surface slot was loaded from
};
extern TImageBank ImageBank;

// A BMP file as the image bank reads it: 8 bits per pixel, 256 colours,
// uncompressed or RLE8, pixels at offset 1078.
struct TBitmapFile {
  int32_t width = 0, height = 0;
  TRgbQuad colours[256] = {};
  std::vector<uint8_t> pixels;  // width x height, rows bottom-up as stored
};
inline constexpr int32_t BitmapPixelOffset = 1078;
// Reads and checks a BMP file. False, with the fault in words, when the file
// is missing or its headers or data cannot be trusted.
bool ReadBitmapFile(const std::string& name, TBitmapFile& bitmap, std::string& fault);
// The same on bytes already in memory.
bool ParseBitmap(const uint8_t* bytes, size_t length, TBitmapFile& bitmap, std::string& fault);
// Decodes RLE8 data into a width x height buffer, rows bottom-up; pixels the
// data skips stay as they are. False when the data runs past the end of the
// picture or ends inside a pair or a run: decoding stops there.
bool DecodeBmpRle8(const uint8_t* packed, int32_t packedLength, uint8_t* output, int32_t width,
                   int32_t height);
// Copies bottom-up rows (width bytes each) upright into rows pitch bytes apart.
void CopyRowsBottomUp(const uint8_t* rows, int32_t width, int32_t height, uint8_t* destination,
                      int32_t pitch);

// The game window; false when it cannot be made.
bool CreateGameWindow(int32_t width, int32_t height, const std::string& title);
bool InitGraphics(int32_t width, int32_t height);
bool InitDirectDraw();
void ShutdownGraphics();
// Flips the primary chain at the next vertical blank; SurfaceLostResult when
// the display was lost.
uint32_t FlipScreen();
void WaitVerticalBlank();
int32_t MeasureRefreshRate();

void SetBlackPalette();
// WorkingPalette := the bitmap's colours; the screen shows them scaled by
// brightness / 255. Nothing changes when the file cannot be read.
void SetPaletteFromBitmap(const std::string& name, int32_t brightness);
// WorkingPalette and the screen palette := the bitmap's colours; false when
// the file cannot be read.
bool CreatePaletteFromBitmap(const std::string& name);
void FadeIn();
void FadeOut();
// A full-screen picture, centred on the back buffer and flipped to the front
// with the screen palette black; the caller fades it in.
void ShowBitmapScreen(const std::string& name);
void SavePalette();
// The display given back to the desktop (on a deactivation), and taken back
// with its surfaces restored.
void ReleaseDisplay();
void RestoreSurfaces();

// The image bank's loaders; each takes the next slot. A file that cannot be
// read or fails its checks raises a GameError naming it; the slot is then
// taken all the same, empty, so that the later slots keep their numbers.
void CreateImageSurface(int32_t width, int32_t height);
void LoadImageSurface(const std::string& name, uint32_t extraCapabilities);
void LoadImageMemory(const std::string& name);
// Reloads put a file into an existing slot. A file that cannot be used, or
// is larger than the slot, raises a GameError and leaves the slot as it was.
void ReloadImageSurface(int32_t slot, const std::string& name);
void ReloadImageMemory(int32_t slot, const std::string& name);
void ReloadImages();
// Slot -1 is the back buffer.
void LockImage(int32_t slot);
void UnlockImage(int32_t slot);
// A keyed blit of a slot's rectangle to the back buffer, clipped to the
// screen; width and height are 8-bit.
void BlitImageClipped(int32_t x, int32_t y, int32_t sourceX, int32_t sourceY, int32_t width,
                      int32_t height, int32_t slot);

// A blit with stretching, waiting, from one slot's surface rectangle into
// another's (slot -1 the back buffer); refused whole like every blit.
void StretchBlitImage(int32_t destSlot, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                      int32_t sourceSlot, int32_t sx, int32_t sy, int32_t sw, int32_t sh);

// Writes a surface or an image slot (memory bitmaps upright; -1 the back
// buffer) as a PNG at a path of this machine, through WorkingPalette's
// colours. False when there is nothing to write or the file cannot be
// written.
bool WriteSurfacePng(const TSurface* surface, const std::string& path);
bool WriteImageSlotPng(int32_t slot, const std::string& path);

// ---- 2D drawing, fonts and scanner

struct TPanelOrigin {
  int32_t x, y;
};
extern TPanelOrigin PanelOrigin;
extern int32_t PanelHeight;
// Each side's scanner colour as a fill word (the colour in all four bytes).
extern uint32_t ScannerTeamColour[2];

struct TGlyphPosition {
  int32_t x, y;
};
extern const char* const CharacterOrders[3];
extern uint8_t CharToGlyph[256];
extern uint8_t GlyphWidths[256];
extern TGlyphPosition GlyphPositions[256];
extern TGlyphPosition SmallGlyphPositions[256];

// Text styles: bits 0..2 the alignment, bits 3..7 the colour band.
inline constexpr uint8_t AlignLeft = 0, AlignRight = 1, AlignCentre = 2;

void BuildFontTables();
int32_t DrawText(int32_t x, int32_t y, std::string_view text, uint8_t style);
void DrawTextAt(int32_t x, int32_t y, std::string_view text, uint8_t style);
int32_t DrawTextOnSurface(TSurface* surface, int32_t x, int32_t y, std::string_view text,
                          uint8_t style);
int32_t TextWidth(std::string_view text);
void DrawSmallText(int32_t x, int32_t y, std::string_view text, uint8_t style);
void DrawSmallTextAt(int32_t x, int32_t y, std::string_view text, uint8_t style);

void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour);
void FillRectAt(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour);
void FillSurfaceRect(TSurface* surface, int32_t x, int32_t y, int32_t width, int32_t height,
                     uint8_t colour);
// Picture coordinates of a memory bitmap (y from the top); rows y to
// y + height - 1 are filled.
void FillImageRect(int32_t slot, int32_t x, int32_t y, int32_t width, int32_t height,
                   uint8_t colour);
void ShadeImageColumns(int32_t slot);
void BlitImagePart(int32_t slot, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY,
                   int32_t width, int32_t height);
void BlitImagePartClipped(int32_t slot, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY,
                          int32_t width, int32_t height);
void BlitImageRect(int32_t slot, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY,
                   int32_t width, int32_t height);
void FillTiled(int32_t x, int32_t y, int32_t width, int32_t height, int32_t slot);
void DrawPanel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t slot);
void DrawWindowFrame();
void DrawRectOutline(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour);
void DrawRaisedRect(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour);
void DrawRaisedBoxAt(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour);
void ClearScreen(uint8_t colour);

// Direct writes into the locked back buffer.
void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour);
void VLine(int32_t x, int32_t y, int32_t count, uint8_t colour);
void HLine(int32_t x, int32_t y, int32_t count, uint32_t fillWord);

void DrawScanner();
void ScannerHLine(int32_t x, int32_t y, int32_t length);
void ScannerVLine(int32_t x, int32_t y, int32_t count);
void ScannerPlayerDot(int32_t x, int32_t y, uint32_t colour);
void ScannerBallDot(int32_t x, int32_t y, uint32_t value);

// ---- 3D maths, trigonometry tables and camera

struct TPoint3D {
  int32_t x, y, z;
};

extern int32_t SineTable[2048];    // sin(i x 2 pi / 2048) x 16384, rounded
extern int32_t CosineTable[2048];
extern TPoint3D LightVector;           // (4730, 4730, 4730) once graphics start

// Builds the sine, cosine, disc and capsule tables, loads the root table and
// builds the fill words. Called once by InitGraphics.
void InitTrigTables();
void LoadSqrtTable();

TPoint3D SetPoint(int32_t x, int32_t y, int32_t z);
// Scaled to length 8192; a zero vector gives (0, 0, 0).
TPoint3D NormaliseVector(const TPoint3D& v);
void SetPitchZoom(int32_t size, bool redraw);

// ---- Rasterizer and shade tables

// Entry [level][colour]: the colour as it looks at that light; 128 neutral.
// 65536 bytes from the arena top (InitGraphics), else null.
extern uint8_t* ShadeTable;
// Per colour 2080 bytes: a gradient span of every length 1..64, the span of
// length L at L (L - 1) / 2. 256 x 2080 bytes from the arena bottom.
extern uint8_t* ShadeSpans;
inline constexpr int32_t ShadeSpanBlock = 2080;

void LoadShadeTable(const std::string& name);

// ---- Scene rendering

extern uint8_t FreeCamera;

void ClearScreenSky();
void DrawPitchBackground();
void RenderStaticScene();
void RenderSceneObjects();
void DrawStaticPolygons();
void DrawScenePolygons();

// ---- 3D objects

struct TObjectRecord {
  int32_t x, y, z;
};

inline constexpr int32_t SceneObjectLimit = 128;

extern TObjectRecord SceneObjects[SceneObjectLimit];
extern int32_t SceneObjectCount;
