// BMP files built in tests: 8-bit pictures with a 256-colour table,
// uncompressed or with RLE8 data given byte by byte, and headers that can be
// damaged field by field.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct BmpFields {
  int32_t width = 0, height = 0;
  uint16_t bitCount = 8;
  uint32_t compression = 0;
  int64_t imageSize = -1;  // -1: the length of data
  uint32_t coloursUsed = 256;
  std::vector<uint8_t> data;  // rows bottom-up, or RLE8 data
  // Colour i of the table as (red, green, blue).
  std::function<uint32_t(int)> colour = [](int i) {
    return static_cast<uint32_t>((i << 16) | (((i * 3) & 255) << 8) | (255 - i));
  };
};

inline void Put16(std::string& out, size_t at, uint32_t value) {
  out[at] = static_cast<char>(value & 255);
  out[at + 1] = static_cast<char>((value >> 8) & 255);
}
inline void Put32(std::string& out, size_t at, uint32_t value) {
  Put16(out, at, value & 0xFFFF);
  Put16(out, at + 2, value >> 16);
}

inline std::string BmpBytes(const BmpFields& fields) {
  std::string out(1078, '\0');
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(1078 + fields.data.size()));
  Put32(out, 10, 1078);
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<uint32_t>(fields.width));
  Put32(out, 22, static_cast<uint32_t>(fields.height));
  Put16(out, 26, 1);
  Put16(out, 28, fields.bitCount);
  Put32(out, 30, fields.compression);
  Put32(out, 34, static_cast<uint32_t>(fields.imageSize < 0 ? static_cast<int64_t>(fields.data.size()) : fields.imageSize));
  Put32(out, 46, fields.coloursUsed);
  Put32(out, 50, fields.coloursUsed);
  for (int i = 0; i < 256; ++i) {
    const uint32_t rgb = fields.colour(i);
    out[54 + 4 * i] = static_cast<char>(rgb & 255);             // blue
    out[54 + 4 * i + 1] = static_cast<char>((rgb >> 8) & 255);  // green
    out[54 + 4 * i + 2] = static_cast<char>((rgb >> 16) & 255); // red
  }
  out.append(fields.data.begin(), fields.data.end());
  return out;
}

// An uncompressed picture whose pixel (x, y), y from the top, is pixel(x, y).
inline std::string PictureBmp(int32_t width, int32_t height, const std::function<uint8_t(int, int)>& pixel,
                              const std::function<uint32_t(int)>& colour = nullptr) {
  BmpFields fields;
  fields.width = width;
  fields.height = height;
  if (colour) fields.colour = colour;
  fields.data.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      fields.data[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = pixel(x, y);
  return BmpBytes(fields);
}

}  // namespace testing_support
