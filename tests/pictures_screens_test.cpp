// Every picture of the game folder as a PNG through its own palette, to be
// looked at: screens/pictures/<name>.png, and for the small pictures an
// enlarged copy (<name>_x3.png) in which single pixels can be seen.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top-down
  std::vector<uint8_t> keyed;  // 1 where the pixel is colour 0, the colour key
};

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Uncompressed or RLE8 8-bit files as the game writes them.
bool Decode(const std::filesystem::path& path, Image& image) {
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 1078) return false;
  int width = static_cast<int>(Read32(bytes, 18)), height = static_cast<int>(Read32(bytes, 22));
  uint32_t compression = Read32(bytes, 30);
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height, 0);  // bottom-up
  size_t at = 1078;
  if (compression == 0) {
    if (bytes.size() < at + indices.size()) return false;
    std::copy(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.begin() + static_cast<ptrdiff_t>(at + indices.size()), indices.begin());
  } else if (compression == 1) {
    int x = 0, y = 0;
    while (at + 1 < bytes.size() && y < height) {
      uint8_t n = bytes[at], c = bytes[at + 1];
      at += 2;
      if (n > 0) {
        for (int i = 0; i < n && x < width; ++i) indices[static_cast<size_t>(y) * width + x++] = c;
      } else if (c == 0) {
        x = 0, ++y;
      } else if (c == 1) {
        break;
      } else if (c == 2) {
        if (at + 1 >= bytes.size()) return false;
        x += bytes[at], y += bytes[at + 1];
        at += 2;
      } else {
        for (int i = 0; i < c && at < bytes.size(); ++i, ++at)
          if (x < width) indices[static_cast<size_t>(y) * width + x++] = bytes[at];
        if (c & 1) ++at;
      }
    }
  } else {
    return false;
  }
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      uint8_t index = indices[static_cast<size_t>(height - 1 - row) * width + column];
      image.keyed.push_back(index == 0);
      const uint8_t* quad = &bytes[54 + 4 * index];
      uint8_t* out = &image.rgb[(static_cast<size_t>(row) * width + column) * 3];
      out[0] = quad[2], out[1] = quad[1], out[2] = quad[0];
    }
  return true;
}

// With show_key, colour 0 is shown as a grey checkerboard, as the picture
// looks when it is blitted with the colour key.
bool WritePng(const std::filesystem::path& path, const Image& image, int scale, bool show_key = false) {
  FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width * scale), static_cast<png_uint_32>(image.height * scale), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(image.width) * scale * 3);
  for (int y = 0; y < image.height * scale; ++y) {
    for (int x = 0; x < image.width * scale; ++x) {
      size_t pixel = static_cast<size_t>(y / scale) * image.width + x / scale;
      for (int k = 0; k < 3; ++k) row[static_cast<size_t>(x) * 3 + k] = image.rgb[pixel * 3 + k];
      if (show_key && image.keyed[pixel]) {
        uint8_t grey = ((x / 6 + y / 6) & 1) ? 120 : 150;
        for (int k = 0; k < 3; ++k) row[static_cast<size_t>(x) * 3 + k] = grey;
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

TEST(PictureScreens, EveryGamePictureAsPng) {
  std::filesystem::path gfx = std::filesystem::path(QV_GAME_FOLDER) / "gfx";
  std::filesystem::path out = std::filesystem::path(QV_SCREENS_DIR) / "pictures";
  std::filesystem::create_directories(out);
  int written = 0;
  for (const auto& entry : std::filesystem::directory_iterator(gfx)) {
    if (entry.path().extension() != ".bmp") continue;
    Image image;
    ASSERT_TRUE(Decode(entry.path(), image)) << entry.path();
    std::string stem = entry.path().stem().string();
    EXPECT_TRUE(WritePng(out / (stem + ".png"), image, 1)) << stem;
    if (image.width <= 256) {
      EXPECT_TRUE(WritePng(out / (stem + "_x3.png"), image, 3)) << stem;
      if (stem == "text" || stem == "textl" || stem == "flags") {
        EXPECT_TRUE(WritePng(out / (stem + "_keyed_x3.png"), image, 3, true)) << stem;
      }
    }
    ++written;
  }
  EXPECT_GT(written, 0);
}

}  // namespace
