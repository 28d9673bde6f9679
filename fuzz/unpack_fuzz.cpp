// Fuzz target: a packed replay file as it comes from the disk.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/krgdx.h"

// Unpacks arbitrary bytes in place, then packs the result and unpacks it again. Input past
// PackedDataLimit is cut off. A trap marks an unpacked length outside 0..PackedDataLimit or a
// round trip that changes length or content.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > PackedDataLimit) size = PackedDataLimit;
  std::vector<uint8_t> buffer(PackedDataLimit);
  std::memcpy(buffer.data(), data, size);
  const int32_t unpacked = UnpackRle(buffer.data(), static_cast<int32_t>(size), PackedDataLimit);
  if (unpacked < 0 || unpacked > PackedDataLimit) __builtin_trap();
  // Whatever came out packs and unpacks to itself.
  if (unpacked > 0) {
    // PackRle overwrites its buffer, so the unpacked bytes are kept here for the final comparison.
    std::vector<uint8_t> copy(buffer.begin(), buffer.begin() + unpacked);
    std::vector<uint8_t> packed(copy);
    packed.resize(copy.size() + PackSlack);
    const int32_t length = PackRle(packed.data(), unpacked);
    if (length > 0) {
      std::vector<uint8_t> back(PackedDataLimit);
      std::memcpy(back.data(), packed.data(), static_cast<size_t>(length));
      if (UnpackRle(back.data(), length, PackedDataLimit) != unpacked ||
          std::memcmp(back.data(), copy.data(), copy.size()) != 0)
        __builtin_trap();
    }
  }
  return 0;
}
