// Fuzz target: a BMP file as it comes from the disk, and RLE8 data on its
// own.
#include <cstdint>
#include <vector>

#include "engine/krgdx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBitmapFile bitmap;
  std::string fault;
  if (ParseBitmap(data, size, bitmap, fault)) {
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height))
      __builtin_trap();
  } else if (fault.empty()) {
    __builtin_trap();
  }
  // The same bytes as RLE8 data for a small picture, with guards around it.
  if (size >= 2) {
    const int32_t width = 1 + data[0] % 64, height = 1 + data[1] % 64;
    std::vector<uint8_t> buffer(static_cast<size_t>(width * height) + 64, 0xA5);
    DecodeBmpRle8(data + 2, static_cast<int32_t>(size - 2), buffer.data() + 32, width, height);
    for (size_t i = 0; i < 32; ++i)
      if (buffer[i] != 0xA5 || buffer[buffer.size() - 1 - i] != 0xA5) __builtin_trap();
  }
  return 0;
}
