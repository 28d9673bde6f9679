// The BMP reader: 8-bit files with 256 colours, uncompressed or RLE8.
//
// Nothing in a file is trusted before it is checked: the picture's size, the
// pixel format, the compression, the image size, the colour count, and that
// the pixels lie inside the file. The RLE8 decoder never writes outside the
// picture and never reads past its data.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "platform/files.h"

namespace {

// Pictures larger than this are refused: the display shows at most
// 1600 x 1200, and the image bank holds pages of 256 x 256.
constexpr int32_t MaxBitmapSide = 8192;
constexpr int64_t MaxBitmapPixels = 16 * 1024 * 1024;
// No usable file is longer than its largest picture packed at worst.
constexpr size_t MaxBitmapFileSize = BitmapPixelOffset + 2 * MaxBitmapPixels + 4096;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool DecodeBmpRle8(const uint8_t* packed, int32_t packedLength, uint8_t* output, int32_t width,
                   int32_t height) {
  if (packedLength < 0 || width <= 0 || height <= 0) return false;
  const int64_t length = packedLength;
  const int64_t total = static_cast<int64_t>(width) * height;
  int64_t at = 0;         // read position
  int64_t x = 0, y = 0;   // output column (may run on into the next row) and row
  auto put = [&](uint8_t colour) {
    const int64_t index = y * width + x;
    if (index >= total) return false;
    output[index] = colour;
    ++x;
    return true;
  };
  for (;;) {
    at = (at + 1) & ~int64_t{1};  // every pair starts at an even offset
    if (at >= length) return true;     // the data ends between pairs
    if (at + 1 >= length) return false;  // a pair cut in half
    const uint8_t count = packed[at];
    const uint8_t value = packed[at + 1];
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i)
        if (!put(value)) return false;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        ++y;
        x = 0;
        break;
      case 1:  // end of bitmap
        return true;
      case 2:  // delta: dx, dy
        if (at + 2 > length) return false;
        x += packed[at];
        y += packed[at + 1];
        at += 2;
        break;
      default:  // absolute run of value bytes, padded to an even length
        if (at + value > length) return false;
        for (int i = 0; i < value; ++i)
          if (!put(packed[at + i])) return false;
        at += value;
        break;
    }
  }
}

void CopyRowsBottomUp(const uint8_t* rows, int32_t width, int32_t height, uint8_t* destination,
                      int32_t pitch) {
  for (int32_t row = 0; row < height; ++row)
    std::memcpy(destination + static_cast<std::ptrdiff_t>(row) * pitch,
                rows + static_cast<std::ptrdiff_t>(height - 1 - row) * width,
                static_cast<size_t>(width));
}

bool ParseBitmap(const uint8_t* bytes, size_t length, TBitmapFile& bitmap, std::string& fault) {
  if (length < static_cast<size_t>(BitmapPixelOffset)) {
    fault = "the file is too short for its headers and colours";
    return false;
  }
  const uint8_t* info = bytes + 14;
  const int32_t width = static_cast<int32_t>(Read32(info + 4));
  const int32_t height = static_cast<int32_t>(Read32(info + 8));
  const uint16_t bitCount = Read16(info + 14);
  const uint32_t compression = Read32(info + 16);
  uint32_t imageSize = Read32(info + 20);
  const uint32_t coloursUsed = Read32(info + 32);
  if (width <= 0 || width > MaxBitmapSide) {
    fault = "its width " + std::to_string(width) + " is not usable";
    return false;
  }
  if (height <= 0 || height > MaxBitmapSide) {
    fault = "its height " + std::to_string(height) + " is not usable";
    return false;
  }
  const int64_t pixelCount = static_cast<int64_t>(width) * height;
  if (pixelCount > MaxBitmapPixels) {
    fault = "the picture is too large";
    return false;
  }
  if (bitCount != 8) {
    fault = "it has " + std::to_string(bitCount) + " bits per pixel, not 8";
    return false;
  }
  if (compression != 0 && compression != 1) {
    fault = "its compression " + std::to_string(compression) + " is neither none nor RLE8";
    return false;
  }
  if (coloursUsed != 0 && coloursUsed != 256) {
    fault = "it has " + std::to_string(coloursUsed) + " colours, not 256";
    return false;
  }
  if (imageSize == 0) imageSize = static_cast<uint32_t>(pixelCount);
  const uint64_t available = length - static_cast<size_t>(BitmapPixelOffset);
  if (compression == 0 && imageSize < static_cast<uint64_t>(pixelCount)) {
    fault = "its image size " + std::to_string(imageSize) + " is smaller than the picture";
    return false;
  }
  const uint64_t needed = compression == 0 ? static_cast<uint64_t>(pixelCount) : imageSize;
  if (needed > available || needed > 0x7FFFFFFFu) {
    fault = "the pixels run past the end of the file";
    return false;
  }

  bitmap.width = width;
  bitmap.height = height;
  for (int i = 0; i < 256; ++i) {
    const uint8_t* quad = bytes + 54 + 4 * i;
    bitmap.colours[i] = {quad[0], quad[1], quad[2], quad[3]};
  }
  const uint8_t* data = bytes + BitmapPixelOffset;
  bitmap.pixels.assign(static_cast<size_t>(pixelCount), 0);
  if (compression == 0) {
    std::copy_n(data, static_cast<size_t>(pixelCount), bitmap.pixels.begin());
  } else if (!DecodeBmpRle8(data, static_cast<int32_t>(imageSize), bitmap.pixels.data(), width,
                            height)) {
    bitmap.pixels.clear();
    fault = "its compressed pixels are damaged";
    return false;
  }
  return true;
}

bool ReadBitmapFile(const std::string& name, TBitmapFile& bitmap, std::string& fault) {
  platform::FileHandle file = platform::OpenFile(name, platform::FileMode::Read);
  if (!file) {
    fault = "the file is missing or cannot be opened";
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (bytes.size() > MaxBitmapFileSize) {
      fault = "the file is too large";
      return false;
    }
    if (got < sizeof chunk) break;
  }
  if (std::ferror(file.get())) {
    fault = "the file cannot be read";
    return false;
  }
  return ParseBitmap(bytes.data(), bytes.size(), bitmap, fault);
}
