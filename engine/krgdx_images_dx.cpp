// The 8-bit display's image slots: off-screen surfaces (pictures upright,
// colour key 0), their reloads and locks, the clipped blit of the match
// overlay, and the slots written out as pictures.
#include <algorithm>
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krgdx_slots.h"
#include "engine/krx.h"
#include "platform/png.h"

// Fills numbered slots with surfaces and serves drawing, locking and picture writing by slot
// number. A load takes the next slot, makes the surface and copies the file's rows in, and raises
// the bank's count only when all is in place. SlotSurface turns a number into a surface for locks,
// blits and PNG writing, with -1 standing for the back buffer. Reloads write into the surface a
// slot already has, and find their file by the name the slot records.
void slots::ClearDisplaySlot(int32_t slot) { ImageBank.surfaces[slot] = nullptr; }

namespace {

using namespace slots;

// A failed lock is only traced: the surface keeps what it held and the caller carries on as if the
// copy had been made.
void CopyIntoSurface(TSurface* surface, const TBitmapFile& bitmap) {
  uint8_t* pixels = nullptr;
  if (LockSurface(surface, pixels) != DisplayOk) {
    DebugTrace("could not get lock for a picture");
    return;
  }
  // The surface's pitch can be wider than the picture, so it is passed apart from the width.
  CopyRowsBottomUp(bitmap.pixels.data(), bitmap.width, bitmap.height, pixels, surface->pitch);
  UnlockSurface(surface);
}

// Null stands both for a number outside the bank and for a slot that holds no surface, such as one
// loaded into memory.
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
  // The name stays empty, as TakeSlot left it, and that is what makes both reload functions pass
  // this slot by.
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
  // The game palette becomes that of the picture loaded last; a reload leaves it alone.
  for (int i = 0; i < 256; ++i)
    GamePalette[i] = {bitmap.colours[i].red, bitmap.colours[i].green, bitmap.colours[i].blue, 0};
  ++ImageBank.count;
}

void ReloadImageSurface(int32_t slot, const std::string& name) {
  if (slot < 0 || slot >= ImageBank.count || slot >= ImageSlots) return;
  if (ImageBank.names[slot][0] == '\0') return;  // not loaded from a file
  TSurface* surface = ImageBank.surfaces[slot];
  if (surface == nullptr) return;
  const TBitmapFile bitmap = ReadOrRaise(name);
  // The limit is the surface itself, which is never remade here, so its pointer stays valid across
  // reloads.
  if (bitmap.width > surface->width || bitmap.height > surface->height)
    throw GameError("Could not load the picture " + name + ": it is larger than the picture in its slot");
  // The new name replaces the old one, so a later ReloadImages reads this file again and not the
  // first.
  RecordName(slot, name);
  CopyIntoSurface(surface, bitmap);
}

void ReloadImages() {
  // The name is copied into a string first, because RecordName writes over the very array it came
  // from. A file that fails raises an error and ends the loop, leaving later slots as they were.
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

// Sizes are held in bytes, so width and height must lie within 0 to 255. Clipping on the left or
// top also moves the source: x = -10 with width 40 gives x = 0, width 30 and sourceX 10 further
// on.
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
    // The early return above keeps this difference positive, and it is at most the old width, so
    // it fits the byte.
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

// The colours are those of WorkingPalette at the moment of writing, not those of the picture's
// file.
bool WriteSurfacePng(const TSurface* surface, const std::string& path) {
  if (surface == nullptr || surface->pixels.empty()) return false;
  platform::PaletteEntry colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = PngColours(i);
  return platform::WritePng(path, surface->pixels.data(), surface->width, surface->height,
                            surface->pitch, colours);
}

bool WriteImageSlotPng(int32_t slot, const std::string& path) {
  // A surface is preferred, and this is also the way -1 writes out the back buffer. Only a slot
  // without one falls through to its memory bitmap, after a fresh range check because null also
  // meant out of range.
  if (TSurface* surface = SlotSurface(slot)) return WriteSurfacePng(surface, path);
  if (slot < 0 || slot >= ImageBank.count || slot >= ImageSlots) return false;
  const uint8_t* page = ImageBank.memory[slot];
  const TImageSize size = ImageBank.sizes[slot];
  // Sizes must be positive because writing starts at the last row and steps backwards: a 4 x 3
  // bitmap starts at byte 8 and goes on to 4 and 0.
  if (page == nullptr || size.width <= 0 || size.height <= 0) return false;
  platform::PaletteEntry colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = PngColours(i);
  // The last stored row is the picture's top.
  return platform::WritePng(path, page + static_cast<std::ptrdiff_t>(size.height - 1) * size.width,
                            size.width, size.height, -static_cast<std::ptrdiff_t>(size.width), colours);
}
