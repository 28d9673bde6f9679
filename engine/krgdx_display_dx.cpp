// The 8-bit display: the 8-bit mode with its flipping chain and
// palette, the surfaces and their fills, blits and locks, fades, the refresh
// rate, engine start-up and shut-down, and the loss and restore of the
// display when the game is switched away.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "platform/platform.h"

int32_t VideoMemoryFree = 0;
uint8_t* DrawBuffer = nullptr;
int32_t DrawPitch = 0;
TSurface* PrimarySurface = nullptr;
TSurface* BackBuffer = nullptr;
TRect BackBufferRect = {0, 0, 0, 0};

namespace {

// Every surface of the display; released together at shut-down.
std::vector<std::unique_ptr<TSurface>> surfaces;
// The third buffer of the chain when the display triple-buffers.
TSurface* chainMiddle = nullptr;
// The colours the screen shows now.
platform::PaletteEntry screenPalette[256] = {};

// When the game was switched away every surface reports itself lost, until
// it is restored. The display is asked at every flip, lock and restore;
// fills and blits go by what it answered last, so that drawing a frame
// does not ask it for every glyph.
void NoteDisplayLoss() {
  if (!platform::DisplayLost()) return;
  for (auto& surface : surfaces) surface->lost = true;
}

bool RectInside(const TRect& rect, const TSurface& surface) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         rect.right <= surface.width && rect.bottom <= surface.height;
}

// The pixels of a restored surface are undefined until they are drawn again.
void Scramble(TSurface& surface) {
  for (size_t i = 0; i < surface.pixels.size(); ++i)
    surface.pixels[i] = static_cast<uint8_t>(i * 167u + 13u);
}

void ShowPalette(const platform::PaletteEntry (&entries)[256]) {
  std::copy(std::begin(entries), std::end(entries), screenPalette);
  platform::SetPalette(screenPalette);
}

// The screen palette as it stands, attached to the primary.
void AttachPalette() { platform::SetPalette(screenPalette); }

// The screen palette := WorkingPalette scaled by numerator / denominator.
void ShowScaledPalette(int32_t numerator, int32_t denominator) {
  platform::PaletteEntry scaled[256];
  for (int i = 0; i < 256; ++i) {
    scaled[i].red = static_cast<uint8_t>(WorkingPalette[i].red * numerator / denominator);
    scaled[i].green = static_cast<uint8_t>(WorkingPalette[i].green * numerator / denominator);
    scaled[i].blue = static_cast<uint8_t>(WorkingPalette[i].blue * numerator / denominator);
  }
  ShowPalette(scaled);
}

void PresentFront() {
  if (PrimarySurface != nullptr) platform::PresentFrame(PrimarySurface->pixels.data(), PrimarySurface->pitch);
}

void ReleaseSurfaces() {
  surfaces.clear();
  ReleaseInterface(BackBuffer);
  ReleaseInterface(PrimarySurface);
  chainMiddle = nullptr;
  DrawBuffer = nullptr;
}

}  // namespace

// ---- Surfaces

TSurface* CreateSurface(int32_t width, int32_t height, uint32_t capabilities) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  auto surface = std::make_unique<TSurface>();
  surface->width = width;
  surface->height = height;
  surface->pitch = (width + 3) & ~3;
  surface->pixels.assign(static_cast<size_t>(surface->pitch) * static_cast<size_t>(height), 0);
  surface->capabilities = capabilities;
  surface->lost = platform::DisplayLost();
  surfaces.push_back(std::move(surface));
  return surfaces.back().get();
}

bool SurfaceLost(TSurface* surface) {
  NoteDisplayLoss();
  return surface != nullptr && surface->lost;
}

uint32_t FillSurface(TSurface* surface, const TRect& rect, uint8_t colour) {
  if (surface == nullptr) return NoSurfaceResult;
  if (surface->lost) return SurfaceLostResult;
  if (surface->locked) return SurfaceBusyResult;
  if (!RectInside(rect, *surface)) return InvalidRectResult;
  for (int32_t y = rect.top; y < rect.bottom; ++y)
    std::memset(surface->Row(y) + rect.left, colour, static_cast<size_t>(rect.right - rect.left));
  return DisplayOk;
}

uint32_t BlitSurface(TSurface* destination, int32_t x, int32_t y, const TSurface* source,
                     const TRect& sourceRect, bool keyed) {
  if (destination == nullptr || source == nullptr) return NoSurfaceResult;
  if (destination->lost || source->lost) return SurfaceLostResult;
  if (destination->locked || source->locked) return SurfaceBusyResult;
  const int32_t width = sourceRect.right - sourceRect.left;
  const int32_t height = sourceRect.bottom - sourceRect.top;
  if (!RectInside(sourceRect, *source)) return InvalidRectResult;
  // The destination rectangle is tested without forming x + width, which
  // could leave the 32-bit range.
  if (x < 0 || y < 0 || x > destination->width - width || y > destination->height - height)
    return InvalidRectResult;
  // A blit within one surface reads its source before writing.
  std::vector<uint8_t> copy;
  const uint8_t* from = source->Row(sourceRect.top) + sourceRect.left;
  std::ptrdiff_t fromPitch = source->pitch;
  if (source == destination) {
    copy.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t row = 0; row < height; ++row)
      std::memcpy(copy.data() + static_cast<std::ptrdiff_t>(row) * width,
                  from + row * fromPitch, static_cast<size_t>(width));
    from = copy.data();
    fromPitch = width;
  }
  const bool skipKey = keyed && source->colourKey;
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* in = from + row * fromPitch;
    uint8_t* out = destination->Row(y + row) + x;
    if (!skipKey) {
      std::memcpy(out, in, static_cast<size_t>(width));
    } else {
      for (int32_t column = 0; column < width; ++column)
        if (in[column] != 0) out[column] = in[column];
    }
  }
  return DisplayOk;
}

uint32_t StretchBlitSurface(TSurface* destination, const TRect& destinationRect,
                            const TSurface* source, const TRect& sourceRect) {
  if (destination == nullptr || source == nullptr) return NoSurfaceResult;
  if (destination->lost || source->lost) return SurfaceLostResult;
  if (destination->locked || source->locked) return SurfaceBusyResult;
  if (!RectInside(sourceRect, *source) || !RectInside(destinationRect, *destination))
    return InvalidRectResult;
  if (source == destination) return InvalidRectResult;
  const int64_t sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
  const int64_t dw = destinationRect.right - destinationRect.left;
  const int64_t dh = destinationRect.bottom - destinationRect.top;
  for (int64_t row = 0; row < dh; ++row) {
    const uint8_t* in = source->Row(static_cast<int32_t>(sourceRect.top + row * sh / dh)) + sourceRect.left;
    uint8_t* out = destination->Row(static_cast<int32_t>(destinationRect.top + row)) + destinationRect.left;
    for (int64_t column = 0; column < dw; ++column) out[column] = in[column * sw / dw];
  }
  return DisplayOk;
}

uint32_t LockSurface(TSurface* surface, uint8_t*& pixels) {
  if (surface == nullptr) return NoSurfaceResult;
  if (SurfaceLost(surface)) return SurfaceLostResult;
  if (surface->locked) return SurfaceBusyResult;
  surface->locked = true;
  pixels = surface->pixels.data();
  return DisplayOk;
}

uint32_t UnlockSurface(TSurface* surface) {
  if (surface == nullptr) return NoSurfaceResult;
  if (!surface->locked) return NotLockedResult;
  surface->locked = false;
  return DisplayOk;
}

// ---- Start-up and shut-down

bool InitGraphics(int32_t width, int32_t height) {
  if (!InitArena()) return false;
  TicksPerMs = static_cast<int64_t>(std::nearbyint(static_cast<double>(TimerFrequency()) * 0.001));
  ScreenWidth = width;
  ScreenHeight = height;
  ProjScale = width * 10 / 9;
  ScreenCentre = {width / 2, height / 2};
  InitDibHeader();
  InitTrigTables();
  ImageBank = {};
  SceneObjectCount = 0;
  if (!InitDirectDraw()) {
    FreeArena();
    return false;
  }
  int32_t rate = MeasureRefreshRate();
  RefreshRate = rate >= 60 && rate <= 62 ? 60 : rate;
  GraphicsActive = 1;
  ShadeTable = static_cast<uint8_t*>(AllocTop(65536));
  ShadeSpans = static_cast<uint8_t*>(AllocBottom(256 * ShadeSpanBlock));
  LightVector = NormaliseVector(SetPoint(1, 1, 1));
  return true;
}

bool InitDirectDraw() {
  // The display stays in our mode only when everything below succeeds.
  auto fail = [] {
    ReleaseSurfaces();
    platform::RestoreDisplayMode();
    return false;
  };
  if (!platform::SetDisplayMode(ScreenWidth, ScreenHeight)) return fail();
  if (!CreatePaletteFromBitmap("gfx\\crwd.bmp")) return fail();
  // The display keeps room for two screens: the chain is a front and one
  // back buffer.
  VideoMemoryFree = ScreenWidth * ScreenHeight * 2;
  const int backBuffers = ScreenWidth * ScreenHeight * 3 < VideoMemoryFree ? 2 : 1;
  PrimarySurface = CreateSurface(ScreenWidth, ScreenHeight, 0);
  if (PrimarySurface == nullptr) return fail();
  DrawPitch = PrimarySurface->pitch;
  AttachPalette();
  FillSurfaceRect(PrimarySurface, 0, 0, ScreenWidth, ScreenHeight, 0);
  BackBuffer = CreateSurface(ScreenWidth, ScreenHeight, 0);
  if (BackBuffer == nullptr) return fail();
  if (backBuffers == 2) {
    chainMiddle = CreateSurface(ScreenWidth, ScreenHeight, 0);
    if (chainMiddle == nullptr) return fail();
  }
  BackBufferRect = {0, 0, ScreenWidth, ScreenHeight};
  FillSurfaceRect(PrimarySurface, 0, 0, ScreenWidth, ScreenHeight, 0);
  FillSurfaceRect(BackBuffer, 0, 0, ScreenWidth, ScreenHeight, 0);
  PresentFront();
  return true;
}

void ShutdownGraphics() {
  if (!GraphicsActive) return;
  GraphicsActive = 0;
  ReleaseSurfaces();
  platform::RestoreDisplayMode();
  ImageBank = {};
  ShadeTable = nullptr;  // both lay in the arena
  ShadeSpans = nullptr;
  FreeArena();
  PumpMessages();
}

// ---- Flip, vertical blank, refresh rate

uint32_t FlipScreen() {
  if (PrimarySurface == nullptr || BackBuffer == nullptr) return NoSurfaceResult;
  NoteDisplayLoss();
  if (PrimarySurface->lost || BackBuffer->lost) return SurfaceLostResult;
  if (PrimarySurface->locked || BackBuffer->locked) return SurfaceBusyResult;
  platform::WaitVerticalBlank(platform::BlankEdge::Begin);
  // The buffers' contents move round the chain: the front goes to the back
  // of it.
  if (chainMiddle != nullptr) {
    std::swap(PrimarySurface->pixels, BackBuffer->pixels);    // front := back
    std::swap(BackBuffer->pixels, chainMiddle->pixels);       // back := middle, middle := old front
  } else {
    std::swap(PrimarySurface->pixels, BackBuffer->pixels);
  }
  PresentFront();
  return DisplayOk;
}

void WaitVerticalBlank() { platform::WaitVerticalBlank(platform::BlankEdge::Begin); }

int32_t MeasureRefreshRate() {
  const int reported = platform::MonitorFrequency();
  if (reported > 0) return reported;
  platform::WaitVerticalBlank(platform::BlankEdge::Begin);
  platform::WaitVerticalBlank(platform::BlankEdge::End);
  int64_t t0, t1;
  ReadTimer(t0);
  for (int i = 0; i < 2; ++i) {
    platform::WaitVerticalBlank(platform::BlankEdge::Begin);
    platform::WaitVerticalBlank(platform::BlankEdge::End);
  }
  ReadTimer(t1);
  if (t1 <= t0) return 60;  // a clock that did not move measures nothing
  return static_cast<int32_t>(
      std::nearbyint(2000.0 * static_cast<double>(TicksPerMs) / static_cast<double>(t1 - t0)));
}

// ---- Palettes and fades

void SetBlackPalette() {
  platform::PaletteEntry black[256] = {};
  ShowPalette(black);
}

void SavePalette() {
  for (int i = 0; i < 256; ++i)
    GamePalette[i] = {WorkingPalette[i].red, WorkingPalette[i].green, WorkingPalette[i].blue, 0};
}

namespace {

bool ReadWorkingPalette(const std::string& name) {
  TBitmapFile bitmap;
  std::string fault;
  if (!ReadBitmapFile(name, bitmap, fault)) {
    DebugLog("Could not read the colours of " + name + ": " + fault);
    return false;
  }
  for (int i = 0; i < 256; ++i)
    WorkingPalette[i] = {bitmap.colours[i].red, bitmap.colours[i].green, bitmap.colours[i].blue, 4};
  return true;
}

}  // namespace

void SetPaletteFromBitmap(const std::string& name, int32_t brightness) {
  if (!ReadWorkingPalette(name)) return;
  ShowScaledPalette(std::clamp(brightness, 0, 255), 255);
}

bool CreatePaletteFromBitmap(const std::string& name) {
  if (!ReadWorkingPalette(name)) return false;
  for (int i = 0; i < 256; ++i)
    screenPalette[i] = {WorkingPalette[i].red, WorkingPalette[i].green, WorkingPalette[i].blue};
  // Once the display is up the palette is the one attached to it.
  if (PrimarySurface != nullptr) AttachPalette();
  return true;
}

void FadeOut() {
  for (int32_t level = 16; level >= 0; --level) {
    UpdateSound();
    WaitVerticalBlank();
    ShowScaledPalette(level, 16);
    platform::SleepMs(0);
  }
  ClearScreen(0);
  FlipScreen();
  SyncFrame();
}

void FadeIn() {
  for (int32_t level = 0; level <= 16; ++level) {
    UpdateSound();
    WaitVerticalBlank();
    ShowScaledPalette(level, 16);
    platform::SleepMs(0);
  }
  ShowScaledPalette(1, 1);
  SyncFrame();
}

// ---- Loss and restore

void ReleaseDisplay() {
  platform::RestoreDisplayMode();
  for (auto& surface : surfaces) surface->lost = true;
}

void RestoreSurfaces() {
  NoteDisplayLoss();
  platform::RestoreDisplay();
  platform::SetDisplayMode(ScreenWidth, ScreenHeight);
  AttachPalette();
  // The chain first, then every image slot's surface; each restored surface
  // holds nothing useful until it is drawn or reloaded.
  auto restore = [](TSurface* surface) {
    if (surface == nullptr || !surface->lost) return;
    surface->lost = false;
    surface->locked = false;
    Scramble(*surface);
  };
  restore(PrimarySurface);
  restore(BackBuffer);
  restore(chainMiddle);
  for (int32_t slot = 0; slot < ImageBank.count && slot < ImageSlots; ++slot)
    restore(ImageBank.surfaces[slot]);
  PresentFront();
}
