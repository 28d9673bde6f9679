// Frames of the software 3D device to look at, written as PNG files into
// screens/ of the build tree: a test card of every kind of drawing the game
// does (Gouraud quads, a perspective floor, point-sampled keyed sprites,
// translucent overlays, lines, triangles cut at the buffer), point against
// bilinear magnification, and the shown frame through a gamma.
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/glide/device.h"
#include "platform/glide/calls.h"
#include "tests/support/glide_board.h"

namespace {

using namespace glide;
namespace dev = glide::device;

// Everything libpng may jump out of lives here, holding no object with a
// destructor.
bool WriteRgbRows(std::FILE* file, const uint8_t* rgb, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int row = 0; row < height; ++row)
    png_write_row(png, rgb + static_cast<std::ptrdiff_t>(row) * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteArgbPng(const std::string& path, const std::vector<uint32_t>& argb, int width,
                  int height) {
  std::vector<uint8_t> rgb(argb.size() * 3);
  for (size_t i = 0; i < argb.size(); ++i) {
    rgb[i * 3] = static_cast<uint8_t>(argb[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(argb[i]);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = WriteRgbRows(file, rgb.data(), width, height);
  return std::fclose(file) == 0 && written;
}

// A buffer of 555 pixels as 0xFFRRGGBB.
std::vector<uint32_t> Widened(const std::vector<uint16_t>& buffer) {
  std::vector<uint32_t> argb(buffer.size());
  for (size_t i = 0; i < buffer.size(); ++i) argb[i] = 0xFF000000u | dev::Rgb(buffer[i]);
  return argb;
}

class GlideDeviceScreensTest : public testing_support::GlideBoardTest {
 protected:
  void SetUp() override {
    GlideBoardTest::SetUp();
    ASSERT_TRUE(OpenBoard());
    std::filesystem::create_directories(QV_SCREENS_DIR);
    // A page of a checkerboard with a ring of discs on black (keyed out).
    for (int i = 0; i < 256; ++i)
      palette_[i] = static_cast<uint32_t>(i) << 16 | static_cast<uint32_t>(255 - i) << 8 |
                    static_cast<uint32_t>(128 + i / 2);
    palette_[0] = 0;
    palette_[1] = 0xF0F0F0;
    palette_[2] = 0x3070C0;
    page_.assign(65536, 0);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        uint8_t& texel = page_[(255 - y) * 256 + x];
        if (y < 128) {
          texel = ((x / 16) + (y / 16)) % 2 == 0 ? 1 : 2;
        } else {
          int dx = x % 32 - 16, dy = y % 32 - 16;
          texel = dx * dx + dy * dy < 14 * 14 ? static_cast<uint8_t>(40 + x / 2 + y / 4) : 0;
        }
      }
    LoadTexture(page_, palette_);
  }
  void Write(const std::string& name, const std::vector<uint32_t>& argb) {
    std::string path = std::string(QV_SCREENS_DIR) + "/" + name;
    EXPECT_TRUE(WriteArgbPng(path, argb, dev::Width(), dev::Height())) << path;
  }
  void TexturedQuad(const Vertex (&v)[4]) {
    grDrawTriangle(&v[0], &v[1], &v[2]);
    grDrawTriangle(&v[0], &v[2], &v[3]);
  }

  std::vector<uint8_t> page_;
  uint32_t palette_[256];
};

TEST_F(GlideDeviceScreensTest, TestCard) {
  // A Gouraud background in four corner colours.
  GouraudMode();
  Vertex a = V(0, 0, 40, 40, 120), b = V(640, 0, 120, 40, 40), c = V(640, 480, 40, 120, 40),
         d = V(0, 480, 20, 20, 20);
  grDrawTriangle(&a, &b, &c);
  grDrawTriangle(&a, &c, &d);

  // A perspective floor of the checkerboard (the picture's top half, texture
  // rows 128..255), bilinear: a rectangle seen from above its front edge,
  // four times as far away at the back (1/w 1/4) as at the front (1/w 1).
  TextureMode(GR_TEXTUREFILTER_BILINEAR);
  const float farW = 0.25f, nearW = 1.0f, horizon = 200, front = 470;
  const float back = horizon + (front - horizon) * farW;
  Vertex floor[4] = {V(320 - 320 * farW, back, 255, 255, 255, 255, 0, 255, farW),
                     V(320 + 320 * farW, back, 255, 255, 255, 255, 256, 255, farW),
                     V(640, front, 255, 255, 255, 255, 256, 128, nearW),
                     V(0, front, 255, 255, 255, 255, 0, 128, nearW)};
  TexturedQuad(floor);

  // Keyed sprites: the disc row of the page, point sampled, tinted.
  SpriteMode();
  for (int i = 0; i < 4; ++i) {
    float x = 20 + i * 150, y = 20, tint = 120 + i * 45;
    Vertex s[4] = {V(x, y, tint, 255, 255, 255, 0, 128), V(x + 128, y, tint, 255, 255, 255, 128, 128),
                   V(x + 128, y + 64, tint, 255, 255, 255, 128, 64),
                   V(x, y + 64, tint, 255, 255, 255, 0, 64)};
    TexturedQuad(s);
  }
  grChromakeyMode(GR_CHROMAKEY_DISABLE);

  // Translucent panels: black at three strengths, then white.
  TranslucentMode(false);
  for (int i = 0; i < 3; ++i) {
    float x = 40 + i * 110, alpha = 64 + i * 64;
    Vertex p[4] = {V(x, 110, 0, 0, 0, alpha), V(x + 90, 110, 0, 0, 0, alpha),
                   V(x + 90, 200, 0, 0, 0, alpha), V(x, 200, 0, 0, 0, alpha)};
    TexturedQuad(p);
  }
  TranslucentMode(true);
  Vertex g[4] = {V(380, 110, 0, 0, 0, 160), V(600, 110, 0, 0, 0, 0), V(600, 200, 0, 0, 0, 160),
                 V(380, 200, 0, 0, 0, 0)};
  TexturedQuad(g);
  OpaqueBlend();

  // Lines: a raised box and a star of lines around a point.
  FlatMode(0xFFFFFF);
  for (const auto& l : {std::pair{V(380, 215), V(600, 215)}, std::pair{V(381, 214), V(381, 240)},
                        std::pair{V(600, 240), V(381, 240)}, std::pair{V(600, 240), V(600, 215)}})
    grDrawLine(&l.first, &l.second);
  for (int i = 0; i < 24; ++i) {
    double angle = i * 3.14159265358979 / 12;
    Vertex p = V(100, 240), q = V(100 + 60 * std::cos(angle), 240 + 60 * std::sin(angle));
    grDrawLine(&p, &q);
  }

  // A triangle reaching far off the buffer, cut by the device.
  FlatMode(0xE0C020);
  Vertex t0 = V(560, 300), t1 = V(5000, 420), t2 = V(600, 9000);
  guDrawTriangleWithClip(&t0, &t1, &t2);

  grBufferSwap(1);
  grSstIdle();
  Write("glide_device_test_card.png", Widened(dev::FrontBuffer()));
  Write("glide_device_test_card_gamma.png", [] {
    grGammaCorrectionValue(1.6f);
    return dev::ShownFrame();
  }());
}

TEST_F(GlideDeviceScreensTest, PointAgainstBilinearMagnification) {
  // The same 32 x 32 texels of the disc row, eight times enlarged.
  FlatMode(0x202020);
  Quad(0, 0, 640, 480);
  for (int side = 0; side < 2; ++side) {
    TextureMode(side == 0 ? GR_TEXTUREFILTER_POINT_SAMPLED : GR_TEXTUREFILTER_BILINEAR);
    float x = 40 + side * 300;
    Vertex q[4] = {V(x, 100, 255, 255, 255, 255, 0, 128), V(x + 256, 100, 255, 255, 255, 255, 32, 128),
                   V(x + 256, 356, 255, 255, 255, 255, 32, 96),
                   V(x, 356, 255, 255, 255, 255, 0, 96)};
    TexturedQuad(q);
  }
  Write("glide_device_filters.png", Widened(dev::BackBuffer()));
}

}  // namespace
