/*
 * Writes palette or true-colour pixels to a PNG file through libpng. The public functions check
 * their arguments and own the open file, while a row writer takes libpng from header to end chunk.
 * A libpng error jumps back into that row writer, which frees its structs and returns false; the
 * caller then closes the file and removes it.
 */
#include "platform/png.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <png.h>

namespace platform {
namespace {

// Everything libpng may jump out of lives in this function, which holds no
// object with a destructor.
bool WriteRows(std::FILE* file, const uint8_t* pixels, int width, int height,
               std::ptrdiff_t pitch, const PaletteEntry (&palette)[256]) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // With no error handler given, a libpng error from here on returns to this line with a nonzero
  // value. png and info are not changed after setjmp, so both can still be destroyed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = {palette[i].red, palette[i].green, palette[i].blue};
  // All 256 entries go out, so every byte value in the pixels has a colour.
  png_set_PLTE(png, info, colours, 256);
  png_write_info(png, info);
  for (int row = 0; row < height; ++row)
    png_write_row(png, pixels + static_cast<std::ptrdiff_t>(row) * pitch);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The same for true-colour rows, converted one row at a time into row.
bool WriteRgbRows(std::FILE* file, const uint32_t* pixels, int width, int height, uint8_t* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint32_t* from = pixels + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // 0xFF102030 becomes the bytes 0x10, 0x20, 0x30; each cast keeps the low eight bits.
      row[3 * x] = static_cast<uint8_t>(from[x] >> 16);
      row[3 * x + 1] = static_cast<uint8_t>(from[x] >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(from[x]);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteRgbPng(const std::string& path, const uint32_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  // Held here because a jump out of libpng would skip its destructor in WriteRgbRows, and made
  // before fopen so that a failed allocation leaves no file open.
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = WriteRgbRows(file, pixels, width, height, row.data());
  // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
  if (std::fclose(file) != 0) written = false;
  if (!written) std::remove(path.c_str());
  return written;
}

bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height,
              std::ptrdiff_t pitch, const PaletteEntry (&palette)[256]) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = WriteRows(file, pixels, width, height, pitch, palette);
  if (std::fclose(file) != 0) written = false;
  // An earlier file at this path is lost too, since opening with "wb" already emptied it.
  if (!written) std::remove(path.c_str());
  return written;
}

}  // namespace platform
