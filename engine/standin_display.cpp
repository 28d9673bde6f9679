// Stand-ins for the display, image bank and 2D drawing, until they are
// built: the display mode is set and cleared frames are presented,
// at the display's pace, so that the program starts, paces its frames and
// ends in order. Everything else here does nothing.
#include <cmath>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "platform/platform.h"

// Keeps the display state that drawing code shares. InitGraphics takes the arena, sets the mode,
// then publishes an 8-bit back buffer through DrawBuffer and DrawPitch; FlipScreen presents that
// buffer at the vertical blank. GraphicsActive is set last, on success, and lets ShutdownGraphics
// undo the setup just once.
int32_t ScreenWidth = 0, ScreenHeight = 0;
int32_t RefreshRate = 60;
uint8_t GraphicsActive = 0;
int32_t ProjScale = 0;
TScreenCentre ScreenCentre = {0, 0};
uint8_t* DrawBuffer = nullptr;
int32_t DrawPitch = 0;
TPaletteEntry WorkingPalette[256] = {};
TPaletteEntry GamePalette[256] = {};
TImageBank ImageBank = {};
TPanelOrigin PanelOrigin = {0, 0};

namespace {
std::vector<uint8_t> backBuffer;
}

bool CreateGameWindow(int32_t width, int32_t height, const std::string& title) {
  return platform::CreateGameWindow(width, height, title);
}

bool InitGraphics(int32_t width, int32_t height) {
  if (!InitArena()) return false;
  TicksPerMs = static_cast<int64_t>(std::nearbyint(static_cast<double>(TimerFrequency()) * 0.001));
  ScreenWidth = width;
  ScreenHeight = height;
  // Whole-number division: a width of 640 gives 711.
  ProjScale = width * 10 / 9;
  ScreenCentre = {width / 2, height / 2};
  if (!platform::SetDisplayMode(width, height)) {
    // GraphicsActive is still 0 here, so ShutdownGraphics would return early and never free the
    // arena.
    FreeArena();
    return false;
  }
  backBuffer.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // Taken after assign, which may move the storage.
  DrawBuffer = backBuffer.data();
  DrawPitch = width;
  int rate = platform::MonitorFrequency();
  // Rates of 60 to 62 count as 60, others stay (75 gives 75), and zero or less becomes 60.
  RefreshRate = rate >= 60 && rate <= 62 ? 60 : (rate > 0 ? rate : 60);
  GraphicsActive = 1;
  return true;
}

void ShutdownGraphics() {
  if (!GraphicsActive) return;
  GraphicsActive = 0;
  platform::RestoreDisplayMode();
  FreeArena();
  PumpMessages();
}

uint32_t FlipScreen() {
  // A lost display returns at once, without waiting or presenting.
  if (platform::DisplayLost()) return SurfaceLostResult;
  platform::WaitVerticalBlank(platform::BlankEdge::Begin);
  platform::PresentFrame(backBuffer.data(), ScreenWidth);
  return 0;
}

void WaitVerticalBlank() { platform::WaitVerticalBlank(platform::BlankEdge::Begin); }
void FadeIn() {}
void FadeOut() {}
void ShowBitmapScreen(const std::string&) {}
void SavePalette() {}
// Leaves GraphicsActive and the arena alone, so ShutdownGraphics still does its full work
// afterwards.
void ReleaseDisplay() { platform::RestoreDisplayMode(); }
void RestoreSurfaces() {
  platform::RestoreDisplay();
  platform::SetDisplayMode(ScreenWidth, ScreenHeight);
}
void ReloadImages() {}
void CreateImageSurface(int32_t, int32_t) {}
void LoadImageSurface(const std::string&, uint32_t) {}
void LoadImageMemory(const std::string&) {}
void LockImage(int32_t) {}
void UnlockImage(int32_t) {}

void BuildFontTables() {}
void DrawScanner() {}
