// Frames of the 3D board build to look at: the back buffer written into
// screens/fx/ under the 8-bit build's name for the same view, and beside the
// 8-bit build's frame when that one was written (by its own screens tests).
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/glide/device.h"
#include "platform/png.h"

namespace fx_frames {

namespace fs = std::filesystem;

inline fs::path Dir() { return fs::path(QV_SCREENS_DIR) / "fx"; }

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
};

// Everything libpng may jump out of lives here, holding no object with a
// destructor; rows are read as 8-bit RGB.
inline bool ReadRows(std::FILE* file, int& width, int& height, std::vector<uint8_t>* rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_read_update_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 3 || width > 4096 || height > 4096) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  rows->resize(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) png_read_row(png, rows->data() + static_cast<size_t>(y) * width * 3, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

inline bool ReadPicture(const fs::path& path, Picture& picture) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<uint8_t> rows;
  const bool read = ReadRows(file, picture.width, picture.height, &rows);
  std::fclose(file);
  if (!read) return false;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = static_cast<uint32_t>(rows[3 * i]) << 16 | static_cast<uint32_t>(rows[3 * i + 1]) << 8 |
                        rows[3 * i + 2];
  return true;
}

// The back buffer as a picture, written; beside the 8-bit build's frame of
// the name when there is one.
inline Picture Keep(const std::string& name, const fs::path& eightBitFolder) {
  Picture fx;
  fx.width = glide::device::Width();
  fx.height = glide::device::Height();
  for (uint16_t pixel : glide::device::BackBuffer()) fx.pixels.push_back(glide::device::Rgb(pixel));
  EXPECT_TRUE(platform::WriteRgbPng((Dir() / (name + ".png")).string(), fx.pixels.data(), fx.width, fx.height));
  Picture dx;
  if (ReadPicture(eightBitFolder / (name + ".png"), dx) && dx.height == fx.height &&
      dx.width == fx.width) {
    std::vector<uint32_t> beside(static_cast<size_t>(fx.width) * 2 * fx.height);
    for (int y = 0; y < fx.height; ++y)
      for (int x = 0; x < fx.width; ++x) {
        beside[static_cast<size_t>(y) * fx.width * 2 + x] = dx.pixels[static_cast<size_t>(y) * fx.width + x];
        beside[static_cast<size_t>(y) * fx.width * 2 + fx.width + x] =
            fx.pixels[static_cast<size_t>(y) * fx.width + x];
      }
    EXPECT_TRUE(platform::WriteRgbPng((Dir() / (name + "_beside.png")).string(), beside.data(), fx.width * 2,
                                      fx.height));
  }
  return fx;
}

}  // namespace fx_frames
