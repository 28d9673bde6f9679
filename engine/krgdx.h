// Unit krgdx: the arena, file reading and run-length packing, and the
// display and image bank.
//
// The two builds (the 8-bit display and the 3D board) share this header; the
// few types and calls that differ between them (the screen point, the image
// slot record, the arena's size, DrawLine, DrawTextOnSurface, ProjectPoint)
// are in krbuild.h, one per build, found through the build's include folder;
// so are the drawing primitives each build has of its own, in krdraw.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TSurface;
struct TPoint3D;

struct TImageSize {
  int32_t width, height;
};

inline constexpr int32_t ImageSlots = 32;
inline constexpr int32_t ImageNameLength = 48;

#include "krbuild.h"

// ---- Arena: one zero-filled block of ArenaSize bytes; nothing is given
// back before shut-down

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
int32_t TextWidth(std::string_view text);
void DrawSmallText(int32_t x, int32_t y, std::string_view text, uint8_t style);
void DrawSmallTextAt(int32_t x, int32_t y, std::string_view text, uint8_t style);

// The colour is signed: the 3D build draws a negative one as a darkening
// overlay; the 8-bit display takes its low byte.
void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);
void FillRectAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);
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
void VLine(int32_t x, int32_t y, int32_t count, uint8_t colour);
void HLine(int32_t x, int32_t y, int32_t count, uint32_t fillWord);

void DrawScanner();
void ScannerHLine(int32_t x, int32_t y, int32_t length);
void ScannerVLine(int32_t x, int32_t y, int32_t count);
void ScannerPlayerDot(int32_t x, int32_t y, uint32_t colour);
void ScannerBallDot(int32_t x, int32_t y, uint32_t value);

// ---- 3D maths, trigonometry tables and camera

// Angles have 2048 steps per turn; a table index is wrapped with and 2047.
// Products with a table entry come back to units through Div16384, which
// truncates toward zero. Products are formed 64 bits wide, so coordinates
// that would overflow 32 bits still give the true result.

struct TPoint3D {
  int32_t x, y, z;
};

struct TCamera {
  int32_t focusX, focusY, focusZ;
  int32_t pitch, roll, yaw;  // wrapped to 0..2047 by UpdateCameraMatrix
  int32_t distance;          // 0: the camera stands at the focus
};

// Table entries of pitch, roll and yaw; also the rotation record of every
// rotation below.
struct TCameraMatrix {
  int32_t cosPitch, sinPitch, cosRoll, sinRoll, cosYaw, sinYaw;
};

extern TCamera Camera;
extern TPoint3D CameraPosition;  // derived by UpdateCameraMatrix; the transforms use it
extern TCameraMatrix CameraMatrix;

extern int32_t SineTable[2048];    // sin(i x 2 pi / 2048) x 16384, rounded
extern int32_t CosineTable[2048];
extern uint8_t SqrtTable[65536];   // "sys\sqrt.dat": entry i is the root of i
// Per diameter d (1..255) the widths of its d pixel rows; null for 0. Rows
// the formula makes wider than 255 are held at 255.
extern uint8_t* DiscRowWidths[256];
extern int32_t CapsuleProfile[1025];
extern uint32_t ColourFillWords[256];  // c in all four bytes
extern TPoint3D LightVector;           // (4730, 4730, 4730) once graphics start

// The top-down view: the size in pixels of one 3072-unit pitch tile, and the
// screen cut down to an even number of tiles.
extern int32_t ViewZoom;
struct TVisibleSize {
  int32_t w, h;
};
extern TVisibleSize VisibleSize;

inline constexpr int32_t AngleMask = 2047;

// Division by 16384 truncating toward zero.
inline int32_t Div16384(int64_t product) {
  return static_cast<int32_t>(product / 16384);
}
// Sums and products that wrap as 32-bit values do.
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Builds the sine, cosine, disc and capsule tables, loads the root table and
// builds the fill words. Called once by InitGraphics.
void InitTrigTables();
void LoadSqrtTable();
// The root table looked up for any non-negative value: past the table the
// true root (at most 255 would not do for a long capsule), never a read
// outside it.
int32_t SqrtLookup(int64_t value);

TPoint3D SetPoint(int32_t x, int32_t y, int32_t z);
// Adds the vector to the first three int32 of the target (a position).
void AddToPosition(int32_t* target, const TPoint3D& vector);
int32_t DotProduct(const TPoint3D& a, const TPoint3D& b);
TPoint3D CrossProduct(const TPoint3D& a, const TPoint3D& b);
// Scaled to length 8192; a zero vector gives (0, 0, 0).
TPoint3D NormaliseVector(const TPoint3D& v);
TPoint3D FaceNormal(const TPoint3D& p0, const TPoint3D& p1, const TPoint3D& p2);
// (x, y) scaled to the length, z copied; a zero (x, y) gives (0, length).
TPoint3D ScaleVector(const TPoint3D& v, int32_t length);
struct TVector2 {
  int32_t x, y;
};
// The same on a pair in 1/1024 units.
TVector2 ScaleVectorFixed(const TVector2& v, int32_t length);
// Low byte the column u, high byte 255 - v (the row in a bottom-up bitmap).
uint16_t PackTexel(int32_t u, int32_t v);

TPoint3D RotateZ(int32_t angle, const TPoint3D& p);
TPoint3D RotateObjectPoint(const TCameraMatrix& rot, const TPoint3D& p);
TPoint3D RotateYawPitch(const TCameraMatrix& rot, const TPoint3D& p);
TPoint3D RotateFull(const TCameraMatrix& rot, const TPoint3D& p);
// The table entries of three angles (each wrapped).
TCameraMatrix RotationFor(int32_t pitch, int32_t roll, int32_t yaw);

void UpdateCameraMatrix();
TPoint3D CameraTransform(const TCameraMatrix& matrix, const TPoint3D& p);
TPoint3D ViewToWorld(const TCameraMatrix& matrix, const TPoint3D& v);
// The pitch position under a screen pixel of the top-down view.
TVector2 ScreenToPitch(const TVector2& s);
TPoint3D ShadowPoint(const TPoint3D& v);
// The tiled pitch is drawn into image slot 0 with the display's
// StretchBlitImage.
void SetPitchZoom(int32_t size, bool redraw);

// ---- Scene rendering

struct TPolygonRecord;

// A sort entry: an index and its key; SortByKey puts the largest key first.
struct TSortPair {
  uint8_t index;
  int32_t key;
};
void SortByKey(TSortPair* list, int32_t lo, int32_t hi);

inline constexpr int32_t NearPlane = 2000;  // a point is in front at this depth or more
inline constexpr int32_t ScenePolygonLimit = 701;
inline constexpr int32_t StaticPolygonLimit = 301;

extern TSortPair InstanceSortList[128];
extern int32_t InstanceSortCount;
extern TPolygonRecord* ScenePolygonList[ScenePolygonLimit];
extern int32_t ScenePolygonCount;
extern TPolygonRecord* StaticPolygonList[StaticPolygonLimit];
extern int32_t StaticPolygonCount;
extern const uint8_t PitchColourSets[6][3];

extern uint8_t FreeCamera;
// The pitch background: 1 flat, 2 checks, 3 the tiled texture. Written by
// the options and the match set-up.
extern uint8_t PitchMode;
extern int32_t PitchType;  // 0..5, the pitch colour set

void DrawPitchBackground();
// first = -1: culls and orders the scene instances (top-down view);
// otherwise transforms the listed instances first .. last - 1.
void CullAndTransform(int32_t first, int32_t last);
void RenderStaticScene();
void RenderSceneObjects();
void DrawStaticPolygons();
void DrawScenePolygons();
void DrawPolygon(TPolygonRecord& polygon);
void DrawShadowPolygon(TPolygonRecord& polygon);
void ClipPolygonNear(TPolygonRecord& polygon);
TPoint3D ClipSegmentNear(const TPoint3D& a, const TPoint3D& b);
// Sets the polygon's light; whether it faces the camera.
bool ShadeLevel(TPolygonRecord& polygon);
bool ShadowTest(const TPolygonRecord& polygon);
// The game computes in single precision from here on (float throughout in
// this port); kept as the point where the original switched.
void SetFpuSinglePrecision();

// The sky and the ground behind the free camera's stadium (the 2D unit's
// ClearScreen, FillRect, BlitImageRect and DrawLine draw the rest).
void ClearScreenSky();

// ---- 3D objects

// Vertices of a polygon type: 3, 4, 2 or 1 by type and 3.
inline int32_t PolygonVertexCount(uint8_t type) {
  constexpr int32_t counts[4] = {3, 4, 2, 1};
  return counts[type & 3];
}

// One polygon. Its links are the view, shadow and screen arrays of its
// object (or of the static scene): vertex k's entries are entry vertices[k]
// of each. They are null until the polygon is prepared.
struct TPolygonRecord {
  uint16_t texels[4];  // PackTexel words, one per vertex
  int32_t centreX, centreY, centreZ;
  uint8_t crossesEdge;  // copied from the object's needs-clipping flag
  int16_t colour;       // a palette colour, or the image slot of a textured polygon
  uint8_t type;         // 0, 1 flat; 2 line; 4, 5 textured; 14 capsule; 15 disc; 17 mesh
  uint8_t light;
  TPoint3D* views;
  TPoint3D* shadows;
  TScreenPoint* screens;
  TScreenPoint* shadowScreens;
  uint8_t castsShadow, visible, shadowVisible;
  TPoint3D* viewNormal;
  TPoint3D* normal;
  int16_t vertices[4];  // for types 14 and 15 the fourth is a signed radius

  bool Linked() const { return views != nullptr; }
  TPoint3D& ViewPoint(int k) const { return views[vertices[k]]; }
  TPoint3D& ShadowPoint(int k) const { return shadows[vertices[k]]; }
  TScreenPoint& ScreenPoint(int k) const { return screens[vertices[k]]; }
  TScreenPoint& ShadowScreenPoint(int k) const { return shadowScreens[vertices[k]]; }
};

struct TObjectRecord {
  int32_t x, y, z;
  int16_t pitch, roll, yaw;  // added to the camera's angles when drawn
  uint8_t polygonCount, pointCount;
  TPolygonRecord* polygons;
  TPoint3D* modelPoints;  // the points, then one normal per polygon
  TPoint3D* viewPoints;
  TPoint3D* shadowPoints;
  TScreenPoint* screenPoints;
  TScreenPoint* shadowScreenPoints;
  int32_t radius;
  uint8_t firstCarried;
  uint8_t alwaysDrawn;
  uint8_t secondCarried;
  uint8_t needsClipping;
  // The counts the arrays were taken for.
  int32_t polygonRoom, pointRoom;
};

inline constexpr int32_t LibrarySlots = 17;
inline constexpr int32_t SceneObjectLimit = 128;
inline constexpr int32_t InbetweenLimit = 128;
inline constexpr int32_t ObjectPolygonLimit = 128;

extern TObjectRecord ObjectLibrary[LibrarySlots];
extern TObjectRecord SceneObjects[SceneObjectLimit];
extern int32_t SceneObjectCount;
extern TPoint3D* InbetweenPoses[InbetweenLimit];
extern uint8_t InbetweenEntryCounts[InbetweenLimit];
extern int32_t InbetweenCount;
extern TSortPair PolygonSortList[ObjectPolygonLimit];

// The two object file formats, little-endian. A ".kro" file: a header, the
// points (x, y, z int32), then the polygons.
namespace kro {
inline constexpr int32_t HeaderSize = 40, PointSize = 12, PolygonSize = 36;
// Header fields.
inline constexpr int32_t X = 0, Y = 4, Z = 8, Pitch = 12, Roll = 14, Yaw = 16;
inline constexpr int32_t PolygonCount = 28, PointCount = 29, FirstCarried = 30;
inline constexpr int32_t SecondCarried = 32, Radius = 36;
// Polygon fields: four texel words, the centre, colour, type, then four
// signed-byte vertex indices.
inline constexpr int32_t Texels = 0, CentreX = 12, CentreY = 16, CentreZ = 20, Colour = 24;
inline constexpr int32_t Type = 28, Vertices = 29;
static_assert(Radius + 4 == HeaderSize && Vertices + 4 + 3 == PolygonSize);
}  // namespace kro
// A ".qvo" file: the image of an object record, the points, then the images
// of its polygon records. Pointer fields of the images are never used.
namespace qvo {
inline constexpr int32_t HeaderSize = 52, PolygonSize = 128;
inline constexpr int32_t X = 0, Y = 4, Z = 8, Pitch = 12, Roll = 14, Yaw = 16;
inline constexpr int32_t PolygonCount = 18, PointCount = 19, Radius = 44, FirstCarried = 48;
inline constexpr int32_t AlwaysDrawn = 49, SecondCarried = 50, NeedsClipping = 51;
inline constexpr int32_t Texels = 0, CentreX = 8, CentreY = 12, CentreZ = 16, Crosses = 20;
inline constexpr int32_t Colour = 22, Type = 24, Light = 40, CastsShadow = 108, Visible = 109;
inline constexpr int32_t ShadowVisible = 110, Vertices = 120;
static_assert(NeedsClipping + 1 == HeaderSize && Vertices + 8 == PolygonSize);
}  // namespace qvo

// Reads an object file (the name with its folder) into the library slot;
// false when it is missing or damaged, the slot then unchanged.
bool LoadObjectSlot(int32_t slot, const std::string& name);
// ".qvo" (exactly, in lower case) reads a record image, any other name a
// ".kro" file. Counts, vertex indices and lengths are checked before
// anything is taken: a damaged file leaves the object unchanged, writes the
// reason to the debug log and gives false.
bool ReadObjectFile(const std::string& name, TObjectRecord& object);
// The reason the last ReadObjectFile failed ("" after a success).
const std::string& ObjectFileError();
// Takes the arrays for the counts in the record; false when the arena has
// no room (the counts are then 0).
bool AllocObjectArrays(TObjectRecord& object);
bool CloneObject(const TObjectRecord& source, TObjectRecord& destination);
void SetPolygon(int32_t v0, int32_t v1, int32_t v2, int32_t colour, TPolygonRecord& polygon);
void SetTexturedPolygon(int32_t type, int32_t v0, int32_t v1, int32_t v2, int32_t v3,
                        int32_t colour, uint16_t t0, uint16_t t1, uint16_t t2, uint16_t t3,
                        TPolygonRecord& polygon);
void PrepareObject(TObjectRecord& object);
void PrepareSceneObjects();
void SortObjectPolygons(int32_t slot);
void ReorderObjectPolygons(int32_t slot);
void BuildInbetweens(int32_t fromSlot, int32_t toSlot, int32_t count, int32_t templateSlot);
// Each returns the new instance, or null when the scene is full.
TObjectRecord* AddSceneObject(int32_t slot, int32_t x, int32_t y, int32_t z);
TObjectRecord* AddMarkerObject();
TObjectRecord* AddRingObject(int32_t radius, int32_t width, int32_t segments, int32_t colour,
                             const TPoint3D& position);
TObjectRecord* AddArcObject(int32_t radius, int32_t segments, int32_t colour, float startAngle,
                            float endAngle, const TPoint3D& position);

// ---- Static stadium objects

struct TStaticObject {
  int32_t x, y, z;
  int16_t pitch, roll, yaw;  // only the yaw is used, when the scene is merged
  TPolygonRecord* polygons;
  TPoint3D* points;  // the points, the polygons' normals, their view normals
  uint8_t polygonCount, pointCount;
  uint8_t alwaysDrawn;
  uint8_t needsClipping;
  int32_t radius;
};

inline constexpr int32_t StaticObjectLimit = 128;
inline constexpr int32_t StaticPointLimit = 301;

extern TStaticObject StaticObjects[StaticObjectLimit];
extern int32_t StaticObjectCount;
extern TPoint3D StaticPoints[StaticPointLimit];
extern int32_t StaticPointCount;
extern TPoint3D StaticRotatedPoints[StaticPointLimit];
extern TScreenPoint StaticScreenPoints[StaticPointLimit];
extern TPoint3D StaticShadowPoints[StaticPointLimit];
extern TScreenPoint StaticShadowScreenPoints[StaticPointLimit];

bool AllocStaticArrays(TStaticObject& object);
bool CloneStaticObject(const TStaticObject& source, TStaticObject& destination);
void PrepareStaticObject(TStaticObject& object);
void CentreObjectPoints(const TStaticObject& source, TStaticObject& destination);
void BuildBoardObject(TStaticObject& object);
void BuildCornerBoardObject(TStaticObject& object);
void BuildPitchTileObjectA(TStaticObject& object);
void BuildPitchTileObjectB(TStaticObject& object);
void BuildStaticScene();

// ---- Each build's drawing primitives: the software rasterizer and its
// shade tables, or the 3D board's render modes and primitives

#include "krdraw.h"
