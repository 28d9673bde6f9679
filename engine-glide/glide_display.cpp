// The board: its binding, start-up and shut-down, the refresh measurement,
// the swap and the waits, the palette as gamma and the colour tables built
// from the game palette, and the fades.
//
// The rule a reader must know: a change of palette changes no colour on the
// screen here. Pictures are 16-bit and textures keep the palette sent last;
// SetPaletteFromBitmap only sets the gamma and rebuilds the tables from
// GamePalette (not from the file it read).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine-glide/glide.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "platform/files.h"
#include "platform/glide/device.h"
#include "platform/platform.h"

using namespace glide;

// Bound at program start, before any code of the game runs.
uint8_t GlideBound = device::Available() ? 1 : 0;
float ProjScaleF = 0.0f;
TScreenCentreF ScreenCentreF = {0.0f, 0.0f};
int32_t PaletteRgb[256] = {};
int32_t LightTable[256][256] = {};
TRgbF PlainRgb[256] = {}, BrightRgb[256] = {}, DarkRgb[256] = {};
TPitchOrigin PitchScreenOrigin = {0, 0};

void BindGlide() { GlideBound = device::Available() ? 1 : 0; }

glide::Resolution BoardResolution(int32_t screenWidth) {
  switch (screenWidth) {
    case 800: return GR_RESOLUTION_800x600;
    case 856: return GR_RESOLUTION_856x480;
    case 960: return GR_RESOLUTION_960x720;
    case 1024: return GR_RESOLUTION_1024x768;
    case 1280: return GR_RESOLUTION_1280x1024;
    case 1600: return GR_RESOLUTION_1600x1200;
    default: return GR_RESOLUTION_640x480;
  }
}

int32_t KeptRefreshRate(int32_t measured) {
  return measured >= 60 && measured <= 62 ? 60 : measured;
}

float MinFloat(float a, float b) { return a < b ? a : b; }

void WaitGraphicsIdle() { grSstIdle(); }

// ---- Colour tables

void BuildLightTables() {
  for (int i = 0; i < 256; ++i)
    PaletteRgb[i] = GamePalette[i].red * 65536 + GamePalette[i].green * 256 + GamePalette[i].blue;
  for (int level = 0; level < 256; ++level) {
    for (int i = 0; i < 256; ++i) {
      const int32_t r = std::min(GamePalette[i].red * level / 128, 255);
      const int32_t g = std::min(GamePalette[i].green * level / 128, 255);
      const int32_t b = std::min(GamePalette[i].blue * level / 128, 255);
      LightTable[level][i] = r * 65536 + g * 256 + b;
    }
  }
}

void BuildFloatColours() {
  for (int i = 0; i < 256; ++i) {
    const float r = GamePalette[i].red, g = GamePalette[i].green, b = GamePalette[i].blue;
    PlainRgb[i] = {r, g, b};
    BrightRgb[i] = {std::min(r * 1.5f, 255.0f), std::min(g * 1.5f, 255.0f), std::min(b * 1.5f, 255.0f)};
    DarkRgb[i] = {r * 0.5f, g * 0.5f, b * 0.5f};
  }
}

// ---- Start-up and shut-down

bool StartGlide() {
  if (!GlideBound) return false;
  grGlideInit();
  HardwareConfig hardware{};
  if (!grSstQueryHardware(&hardware)) return false;
  grSstSelect(0);
  if (!grSstWinOpen(0, BoardResolution(ScreenWidth), GR_REFRESH_60Hz, GR_COLORFORMAT_ARGB,
                    GR_ORIGIN_UPPER_LEFT, 2, 0))
    return false;
  // A board just opened has none of the modes' state.
  CurrentRenderMode = RenderNone;
  device::SetPresenter([](const uint32_t* argb, int width, int height) {
    platform::PresentTrueColourFrame(argb, width, height);
  });
  grGammaCorrectionValue(1.0f);
  grTexClampMode(GR_TMU0, GR_TEXTURECLAMP_WRAP, GR_TEXTURECLAMP_WRAP);
  grTexCombine(GR_TMU0, GR_COMBINE_FUNCTION_LOCAL, GR_COMBINE_FACTOR_ZERO, GR_COMBINE_FUNCTION_LOCAL,
               GR_COMBINE_FACTOR_ZERO, false, false);
  grTexFilterMode(GR_TMU0, GR_TEXTUREFILTER_BILINEAR, GR_TEXTUREFILTER_BILINEAR);
  grChromakeyValue(0);
  return true;
}

bool InitGraphics(int32_t width, int32_t height) {
  // The cycle-counter probe of the 8-bit build has nothing to find here.
  if (!InitArena()) return false;
  TicksPerMs = static_cast<int64_t>(std::nearbyint(static_cast<double>(TimerFrequency()) * 0.001));
  ScreenWidth = width;
  ScreenHeight = height;
  ProjScale = width * 10 / 9;
  ScreenCentre = {width / 2, height / 2};
  ProjScaleF = static_cast<float>(width * 10) * (1.0f / 9.0f);
  ScreenCentreF = {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
  PitchScreenOrigin = {0, 0};
  InitDibHeader();
  InitTrigTables();
  ImageBank = {};
  SceneObjectCount = 0;
  if (!StartGlide()) {
    FreeArena();
    return false;
  }
  RefreshRate = KeptRefreshRate(MeasureRefreshRate());
  GraphicsActive = 1;
  LightVector = NormaliseVector(SetPoint(1, 1, 1));
  return true;
}

void ShutdownGraphics() {
  if (!GraphicsActive) return;
  GraphicsActive = 0;
  grGlideShutdown();
  device::SetPresenter(nullptr);
  ImageBank.count = 0;
  FreeArena();
  PumpMessages();
}

int32_t MeasureRefreshRate() {
  int64_t t0 = 0, t1 = 0;
  FlipScreen();
  WaitGraphicsIdle();
  ReadTimer(t0);
  FlipScreen();
  WaitGraphicsIdle();
  ReadTimer(t1);
  // A clock that did not move gives no rate rather than a division by zero.
  if (t1 <= t0) return 0;
  return static_cast<int32_t>(std::nearbyint(1000.0 * static_cast<double>(TicksPerMs) /
                                             static_cast<double>(t1 - t0)));
}

// ---- Frame and waits

uint32_t FlipScreen() {
  WaitGraphicsIdle();
  grBufferSwap(1);
  return 0;
}

void WaitVerticalBlank() {
  const uint32_t t0 = platform::Milliseconds();
  while (platform::Milliseconds() < t0 + 16) WaitGraphicsIdle();
}

void SyncFrame() {
  int64_t now;
  ReadTimer(now);
  FrameDeadline = now + TicksPerFrame;
}

void FadeOut() {
  grRenderBuffer(GR_BUFFER_FRONTBUFFER);
  for (int step = 0; step < 17; ++step) {
    UpdateSound();
    WaitVerticalBlank();
    FillRectFade(0, 0, ScreenWidth, ScreenHeight, -90);
    platform::SleepMs(0);
  }
  grRenderBuffer(GR_BUFFER_BACKBUFFER);
  SyncFrame();
}

void FadeIn() {
  for (int step = 0; step < 17; ++step) platform::SleepMs(0);
  SyncFrame();
}

// ---- Palette and gamma

namespace {

// The 256 colours of a BMP file's header (B, G, R, reserved), the pixels
// unread; false when the file is not a bitmap the reader takes.
bool ReadHeaderColours(const std::string& name, TRgbQuad (&colours)[256]) {
  TBitmapFile bitmap;
  std::string fault;
  if (!ReadBitmapFile(name, bitmap, fault)) return false;
  std::copy(std::begin(bitmap.colours), std::end(bitmap.colours), colours);
  return true;
}

}  // namespace

void SetPaletteFromBitmap(const std::string& name, int32_t brightness) {
  TRgbQuad colours[256];
  if (ReadHeaderColours(name, colours)) {
    for (int i = 0; i < 256; ++i)
      WorkingPalette[i] = {colours[i].red, colours[i].green, colours[i].blue, 4};
  }
  if (brightness > 0) grGammaCorrectionValue(static_cast<float>(brightness) / 255.0f);
  BuildLightTables();
}

void SavePalette() {
  SetPaletteFromBitmap("gfx/crwd.bmp", 255);
  grGammaCorrectionValue(1.0f);
  for (int i = 0; i < 256; ++i) {
    GamePalette[i].red = WorkingPalette[i].red;
    GamePalette[i].green = WorkingPalette[i].green;
    GamePalette[i].blue = WorkingPalette[i].blue;
  }
  BuildFloatColours();
}

// ---- What does nothing on the board

void LockImage(int32_t) {}
void UnlockImage(int32_t) {}
void ShadeImageColumns(int32_t) {}
void ReloadImageSurface(int32_t, const std::string&) {}
void SetFpuSinglePrecision() {}
