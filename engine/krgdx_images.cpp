// The image bank: up to 32 slots numbered in loading order, each an
// off-screen surface (pictures upright, colour key 0) or a memory bitmap in
// the arena (rows bottom-up, as the file stores them); their reloads, locks
// and the clipped blit of the match overlay.
#include <algorithm>
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "platform/png.h"

TImageBank ImageBank = {};

namespace {

// The bytes each memory slot was made for; a reload may not exceed them.
int32_t memoryCapacity[ImageSlots] = {};

// Texture pages are 256 x 256 bytes on a 64 KB boundary, so that a 16-bit
// texel offset from the page base never leaves it.
constexpr int64_t PageSize = 65536;

void ClearSlot(int32_t slot) {
  ImageBank.memory[slot] = nullptr;
  ImageBank.surfaces[slot] = nullptr;
  ImageBank.sizes[slot] = {0, 0};
  ImageBank.names[slot][0] = '\0';
  memoryCapacity[slot] = 0;
}

int32_t TakeSlot(const std::string& what) {
  if (ImageBank.count < 0 || ImageBank.count >= ImageSlots)
    throw GameError("The image bank is full: " + what + " cannot be loaded");
  const int32_t slot = ImageBank.count;
  ClearSlot(slot);
  return slot;
}

void RecordName(int32_t slot, const std::string& name) {
  const size_t length = std::min(name.size(), static_cast<size_t>(ImageNameLength));
  std::memcpy(ImageBank.names[slot], name.data(), length);
  ImageBank.names[slot][length] = '\0';
}

// A load that failed still takes its slot, empty, so that every later slot
// keeps its number; then the failure is raised.
[[noreturn]] void FailLoad(int32_t slot, const std::string& name, const std::string& fault) {
  ClearSlot(slot);
  ++ImageBank.count;
  throw GameError("Could not load the picture " + name + ": " + fault);
}

TBitmapFile ReadOrRaise(const std::string& name) {
  TBitmapFile bitmap;
  std::string fault;
  if (!ReadBitmapFile(name, bitmap, fault))
    throw GameError("Could not load the picture " + name + ": " + fault);
  return bitmap;
}

// Whole 64 KB blocks from the arena top, the first on a 64 KB boundary. A
// 256 x 256 bitmap taken from an aligned top is exactly the width x height
// bytes the arena gives; anything else still gets whole pages.
uint8_t* AllocPage(int64_t size) {
  if (ArenaBase == nullptr) return nullptr;
  const int64_t blocks = (size + PageSize - 1) / PageSize * PageSize;
  const uintptr_t top = reinterpret_cast<uintptr_t>(ArenaBase) + static_cast<uintptr_t>(ArenaTop);
  const int64_t pad = static_cast<int64_t>((top - static_cast<uintptr_t>(blocks)) & (PageSize - 1));
  if (blocks + pad > ArenaTop - ArenaBottom) return nullptr;
  return static_cast<uint8_t*>(AllocTop(static_cast<int32_t>(blocks + pad)));
}

void CopyIntoSurface(TSurface* surface, const TBitmapFile& bitmap) {
  uint8_t* pixels = nullptr;
  if (LockSurface(surface, pixels) != DisplayOk) {
    DebugTrace("could not get lock for a picture");
    return;
  }
  CopyRowsBottomUp(bitmap.pixels.data(), bitmap.width, bitmap.height, pixels, surface->pitch);
  UnlockSurface(surface);
}

TSurface* SlotSurface(int32_t slot) {
  if (slot == -1) return BackBuffer;
  if (slot < 0 || slot >= ImageBank.count || slot >= ImageSlots) return nullptr;
  return ImageBank.surfaces[slot];
}

platform::PaletteEntry PngColours(int i) {
  return {WorkingPalette[i].red, WorkingPalette[i].green, WorkingPalette[i].blue};
}

}  // namespace

void CreateImageSurface(int32_t width, int32_t height) {
  const int32_t slot = TakeSlot("a work surface");
  TSurface* surface = CreateSurface(width, height, 0);
  if (surface == nullptr) surface = CreateSurface(width, height, 0);  // once more
  if (surface == nullptr)
    FailLoad(slot, "work surface", "a surface of " + std::to_string(width) + " x " +
                                       std::to_string(height) + " cannot be made");
  ImageBank.surfaces[slot] = surface;
  ImageBank.sizes[slot] = {width, height};
  ++ImageBank.count;
}

void LoadImageSurface(const std::string& name, uint32_t extraCapabilities) {
  const int32_t slot = TakeSlot(name);
  RecordName(slot, name);
  ++ImageBank.surfaceLoads;
  TBitmapFile bitmap;
  std::string fault;
  if (!ReadBitmapFile(name, bitmap, fault)) FailLoad(slot, name, fault);
  ImageBank.sizes[slot] = {bitmap.width, bitmap.height};
  TSurface* surface = CreateSurface(bitmap.width, bitmap.height, extraCapabilities);
  if (surface == nullptr) FailLoad(slot, name, "no surface of its size can be made");
  surface->colourKey = true;
  ImageBank.surfaces[slot] = surface;
  CopyIntoSurface(surface, bitmap);
  for (int i = 0; i < 256; ++i)
    GamePalette[i] = {bitmap.colours[i].red, bitmap.colours[i].green, bitmap.colours[i].blue, 0};
  ++ImageBank.count;
}

void LoadImageMemory(const std::string& name) {
  const int32_t slot = TakeSlot(name);
  TBitmapFile bitmap;
  std::string fault;
  if (!ReadBitmapFile(name, bitmap, fault)) FailLoad(slot, name, fault);
  const int64_t size = static_cast<int64_t>(bitmap.width) * bitmap.height;
  uint8_t* page = AllocPage(size);
  if (page == nullptr) FailLoad(slot, name, "the arena has no room left for it");
  std::copy(bitmap.pixels.begin(), bitmap.pixels.end(), page);
  ImageBank.memory[slot] = page;
  ImageBank.sizes[slot] = {bitmap.width, bitmap.height};
  memoryCapacity[slot] = static_cast<int32_t>(size);
  ++ImageBank.count;
  if (slot == 0)
    std::copy(std::begin(bitmap.colours), std::end(bitmap.colours), DibHeader.colours);
}

void ReloadImageSurface(int32_t slot, const std::string& name) {
  if (slot < 0 || slot >= ImageBank.count || slot >= ImageSlots) return;
  if (ImageBank.names[slot][0] == '\0') return;  // not loaded from a file
  TSurface* surface = ImageBank.surfaces[slot];
  if (surface == nullptr) return;
  const TBitmapFile bitmap = ReadOrRaise(name);
  if (bitmap.width > surface->width || bitmap.height > surface->height)
    throw GameError("Could not load the picture " + name + ": it is larger than the picture in its slot");
  RecordName(slot, name);
  CopyIntoSurface(surface, bitmap);
}

void ReloadImageMemory(int32_t slot, const std::string& name) {
  if (slot < 0 || slot >= ImageBank.count || slot >= ImageSlots) return;
  uint8_t* page = ImageBank.memory[slot];
  if (page == nullptr) return;
  const TBitmapFile bitmap = ReadOrRaise(name);
  if (static_cast<int64_t>(bitmap.width) * bitmap.height > memoryCapacity[slot])
    throw GameError("Could not load the picture " + name + ": it is larger than the picture in its slot");
  std::copy(bitmap.pixels.begin(), bitmap.pixels.end(), page);
  ImageBank.sizes[slot] = {bitmap.width, bitmap.height};
}

void ReloadImages() {
  for (int32_t slot = 0; slot < ImageBank.count && slot < ImageSlots; ++slot)
    if (ImageBank.names[slot][0] != '\0') ReloadImageSurface(slot, std::string(ImageBank.names[slot]));
}

void LockImage(int32_t slot) {
  uint8_t* pixels = nullptr;
  if (LockSurface(SlotSurface(slot), pixels) == DisplayOk)
    DrawBuffer = pixels;
  else
    DebugTrace("could not get lock " + std::to_string(slot));
}

void UnlockImage(int32_t slot) {
  TSurface* surface = SlotSurface(slot);
  // A surface that is not locked (its lock failed) has nothing to undo, so
  // the retries are few.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const uint32_t result = UnlockSurface(surface);
    if (result == DisplayOk) return;
    DebugTrace("no unlock " + std::to_string(slot));
    if (result == NotLockedResult || result == NoSurfaceResult) return;
  }
}

void BlitImageClipped(int32_t x, int32_t y, int32_t sourceX, int32_t sourceY, int32_t width,
                      int32_t height, int32_t slot) {
  uint8_t w = static_cast<uint8_t>(width), h = static_cast<uint8_t>(height);
  if (x < 0) {
    if (x <= -w) return;
    sourceX -= x;
    w = static_cast<uint8_t>(w + x);
    x = 0;
  }
  if (y < 0) {
    if (y <= -h) return;
    sourceY -= y;
    h = static_cast<uint8_t>(h + y);
    y = 0;
  }
  if (x + w >= ScreenWidth) {
    if (x >= ScreenWidth) return;
    w = static_cast<uint8_t>(ScreenWidth - x);
  }
  if (y + h >= ScreenHeight) {
    if (y >= ScreenHeight) return;
    h = static_cast<uint8_t>(ScreenHeight - y);
  }
  BlitSurface(BackBuffer, x, y, SlotSurface(slot), {sourceX, sourceY, sourceX + w, sourceY + h}, true);
}

void StretchBlitImage(int32_t destSlot, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                      int32_t sourceSlot, int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
  StretchBlitSurface(SlotSurface(destSlot), {dx, dy, dx + dw, dy + dh}, SlotSurface(sourceSlot),
                     {sx, sy, sx + sw, sy + sh});
}

bool WriteSurfacePng(const TSurface* surface, const std::string& path) {
  if (surface == nullptr || surface->pixels.empty()) return false;
  platform::PaletteEntry colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = PngColours(i);
  return platform::WritePng(path, surface->pixels.data(), surface->width, surface->height,
                            surface->pitch, colours);
}

bool WriteImageSlotPng(int32_t slot, const std::string& path) {
  if (TSurface* surface = SlotSurface(slot)) return WriteSurfacePng(surface, path);
  if (slot < 0 || slot >= ImageBank.count || slot >= ImageSlots) return false;
  const uint8_t* page = ImageBank.memory[slot];
  const TImageSize size = ImageBank.sizes[slot];
  if (page == nullptr || size.width <= 0 || size.height <= 0) return false;
  platform::PaletteEntry colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = PngColours(i);
  // The last stored row is the picture's top.
  return platform::WritePng(path, page + static_cast<std::ptrdiff_t>(size.height - 1) * size.width,
                            size.width, size.height, -static_cast<std::ptrdiff_t>(size.width), colours);
}
