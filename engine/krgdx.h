// Unit krgdx: the arena, file reading and run-length packing, and the
// display and image bank.
#pragma once

#include <cstdint>
#include <string>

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

// The surface locked last: its first pixel and its row step. The rasterizer
// and the 2D drawing write through them.
extern uint8_t* DrawBuffer;
extern int32_t DrawPitch;

struct TPaletteEntry {
  uint8_t red, green, blue, flags;
};
extern TPaletteEntry WorkingPalette[256];  // read last from a bitmap; fades scale it
extern TPaletteEntry GamePalette[256];     // the game's colours for colour decisions

// An off-screen 8-bit surface of the display (colour key 0).
struct TSurface;

struct TImageSize {
  int32_t width, height;
};

inline constexpr int32_t ImageSlots = 32;

struct TImageBank {
  int32_t count;         // slots in use; the next load takes slot count
  int32_t surfaceLoads;  // slots created as surfaces
  uint8_t* memory[ImageSlots];     // memory bitmaps in the arena, rows bottom-up
  TSurface* surfaces[ImageSlots];  // surface slots
  TImageSize sizes[ImageSlots];
  char names[ImageSlots][49];  // the file a surface slot was loaded from
};
extern TImageBank ImageBank;

// The DirectDraw result a flip returns when its surface was lost.
inline constexpr uint32_t SurfaceLostResult = 0x887601C2u;

bool CreateGameWindow(int32_t width, int32_t height, const std::string& title);
bool InitGraphics(int32_t width, int32_t height);
void ShutdownGraphics();
uint32_t FlipScreen();
void WaitVerticalBlank();
void FadeIn();
void FadeOut();
void ShowBitmapScreen(const std::string& name);
void SavePalette();
// The display given back to the desktop (on a deactivation), and taken back
// with its surfaces restored.
void ReleaseDisplay();
void RestoreSurfaces();
void ReloadImages();

// The image bank's loaders; each takes the next slot.
void CreateImageSurface(int32_t width, int32_t height);
void LoadImageSurface(const std::string& name, uint32_t extraCapabilities);
void LoadImageMemory(const std::string& name);
void LockImage(int32_t slot);
void UnlockImage(int32_t slot);

// ---- 2D drawing, fonts and scanner

struct TPanelOrigin {
  int32_t x, y;
};
extern TPanelOrigin PanelOrigin;

void BuildFontTables();
void DrawScanner();

// ---- 3D maths, trigonometry tables and camera

void LoadSqrtTable();
void SetPitchZoom(int32_t size, bool redraw);

// ---- Rasterizer and shade tables

void LoadShadeTable(const std::string& name);

// ---- Scene rendering

extern uint8_t FreeCamera;

void ClearScreenSky();
void DrawPitchBackground();
void RenderStaticScene();
void RenderSceneObjects();
void DrawStaticPolygons();
void DrawScenePolygons();
