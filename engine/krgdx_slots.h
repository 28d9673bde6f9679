// The image bank's slot keeping, shared by the bank's loaders in both builds:
// a load takes the next slot, and a failed load still takes it, empty, so
// that every later slot keeps its number.
#pragma once

#include <cstdint>
#include <string>

#include "engine/krgdx.h"

namespace slots {

// The next slot, emptied; raises a GameError when the bank is full.
int32_t TakeSlot(const std::string& what);
// The slot's name: the first ImageNameLength characters of the file name.
void RecordName(int32_t slot, const std::string& name);
// Empties the slot, counts it taken and raises the loaders' error.
[[noreturn]] void FailLoad(int32_t slot, const std::string& name, const std::string& fault);
// The checked bitmap, or the loaders' error naming the file.
TBitmapFile ReadOrRaise(const std::string& name);

// Empties what the build's display keeps in a slot (its surface or image).
void ClearDisplaySlot(int32_t slot);

}  // namespace slots
