// Arena blocks for records that hold pointers (internal to the 3D units).
#pragma once

#include <cstdint>

#include "engine/krgdx.h"

// AllocBottom rounds to 4 bytes; polygon records hold pointers and want 8.
// The arena's base is page-aligned, so aligning the offset aligns the block.
inline void* AllocRecords(int32_t size) {
  if (ArenaBottom % 8 != 0) AllocBottom(8 - ArenaBottom % 8);
  return AllocBottom(size);
}
