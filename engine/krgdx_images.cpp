// The image bank both builds keep: slots numbered in loading order, the
// memory bitmaps in the arena (rows bottom-up, as the file stores them) and
// their reloads. What else a slot holds is the build's own (its display's
// images); a slot is emptied of it by that build's ClearDisplaySlot.
#include <algorithm>
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krgdx_slots.h"
#include "engine/krx.h"

TImageBank ImageBank = {};

namespace {

// The bytes each memory slot was made for; a reload may not exceed them.
int32_t memoryCapacity[ImageSlots] = {};

// Texture pages are 256 x 256 bytes on a 64 KB boundary, so that a 16-bit
// texel offset from the page base never leaves it.
constexpr int64_t PageSize = 65536;

void ClearSlot(int32_t slot) {
  ImageBank.memory[slot] = nullptr;
  slots::ClearDisplaySlot(slot);
  ImageBank.sizes[slot] = {0, 0};
  ImageBank.names[slot][0] = '\0';
  memoryCapacity[slot] = 0;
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

}  // namespace

namespace slots {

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

}  // namespace slots

using namespace slots;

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
