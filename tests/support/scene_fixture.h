// A frame buffer with a guard band, the engine arena and the 3D tables, for
// tests of the rasterizer and the scene without a display.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krgdx.h"
#include "tests/support/testing.h"

#include <ostream>

inline bool operator==(const TPoint3D& a, const TPoint3D& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline std::ostream& operator<<(std::ostream& out, const TPoint3D& p) {
  return out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline bool operator==(const TScreenPoint& a, const TScreenPoint& b) { return a.sx == b.sx && a.sy == b.sy; }
inline std::ostream& operator<<(std::ostream& out, const TScreenPoint& p) {
  return out << "(" << p.sx << ", " << p.sy << ")";
}

namespace testing_support {

inline constexpr uint8_t GuardByte = 0xA5;

// A screen of width x height pixels inside a border of guard bytes; DrawBuffer
// points at its first pixel and DrawPitch steps over the border.
class FrameBuffer {
 public:
  FrameBuffer(int32_t width, int32_t height, int32_t guard = 64)
      : width_(width), height_(height), guard_(guard), pitch_(width + 2 * guard),
        bytes_(static_cast<size_t>(pitch_) * (height + 2 * guard), GuardByte) {
    Clear(0);
    Attach();
  }
  void Attach() {
    ScreenWidth = width_;
    ScreenHeight = height_;
    ProjScale = width_ * 10 / 9;
    ScreenCentre = {width_ / 2, height_ / 2};
    DrawBuffer = bytes_.data() + static_cast<size_t>(guard_) * pitch_ + guard_;
    DrawPitch = pitch_;
  }
  void Clear(uint8_t colour) {
    for (int32_t y = 0; y < height_; ++y) std::memset(Row(y), colour, static_cast<size_t>(width_));
  }
  uint8_t* Row(int32_t y) { return bytes_.data() + static_cast<size_t>(guard_ + y) * pitch_ + guard_; }
  const uint8_t* Row(int32_t y) const {
    return bytes_.data() + static_cast<size_t>(guard_ + y) * pitch_ + guard_;
  }
  uint8_t At(int32_t x, int32_t y) const {
    return bytes_[static_cast<size_t>(guard_ + y) * pitch_ + guard_ + x];
  }
  // The number of guard bytes that no longer hold the guard value.
  int32_t GuardDamage() const {
    int32_t damaged = 0;
    for (int32_t y = -guard_; y < height_ + guard_; ++y)
      for (int32_t x = -guard_; x < width_ + guard_; ++x) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_) continue;
        if (bytes_[static_cast<size_t>(guard_ + y) * pitch_ + guard_ + x] != GuardByte) ++damaged;
      }
    return damaged;
  }
  int32_t Count(uint8_t colour) const {
    int32_t n = 0;
    for (int32_t y = 0; y < height_; ++y)
      for (int32_t x = 0; x < width_; ++x) n += At(x, y) == colour;
    return n;
  }
  // The pixels of one row that are not the background colour, as "x..x" runs.
  std::vector<int32_t> Set(int32_t y, uint8_t background = 0) const {
    std::vector<int32_t> xs;
    for (int32_t x = 0; x < width_; ++x)
      if (At(x, y) != background) xs.push_back(x);
    return xs;
  }
  // The picture of a surface of the same size (the display's back buffer,
  // where the 2D unit draws the pitch background and the sky).
  void CopyFrom(const TSurface& surface) {
    for (int32_t y = 0; y < height_ && y < surface.height; ++y)
      std::memcpy(Row(y), surface.Row(y), static_cast<size_t>(std::min(width_, surface.width)));
  }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t pitch() const { return pitch_; }

 private:
  int32_t width_, height_, guard_, pitch_;
  std::vector<uint8_t> bytes_;
};

// The arena, the angle and disc tables and a shade table in which every
// entry (level, colour) is the colour itself, unless a test fills its own.
class SceneTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(InitArena());
    ShadeTable = static_cast<uint8_t*>(AllocTop(65536));
    ShadeSpans = static_cast<uint8_t*>(AllocBottom(256 * ShadeSpanBlock));
    for (int level = 0; level < 256; ++level)
      for (int c = 0; c < 256; ++c) ShadeTable[level * 256 + c] = static_cast<uint8_t>(c);
    BuildShadeSpans();
    InitTrigTables();
    for (int i = 0; i < 65536; ++i) {
      int r = 0;
      while ((r + 1) * (r + 1) <= i) ++r;
      SqrtTable[i] = static_cast<uint8_t>(r);
    }
    LightVector = NormaliseVector({1, 1, 1});
    ClipEnabled = 0;
    FreeCamera = 0;
    SceneObjectCount = 0;
    StaticObjectCount = 0;
    StaticPointCount = 0;
    InbetweenCount = 0;
    ImageBank = TImageBank{};
  }
  void TearDown() override {
    FreeArena();
    ShadeTable = ShadeSpans = nullptr;
    for (auto& rows : DiscRowWidths) rows = nullptr;
    ImageBank = TImageBank{};
    DrawBuffer = nullptr;
    HeadlessTest::TearDown();
  }
  // A 256 x 256 memory bitmap in an image slot, filled by texel(column, row).
  template <typename Texel>
  uint8_t* MakePage(int32_t slot, Texel texel) {
    auto* page = static_cast<uint8_t*>(AllocTop(65536));
    for (int row = 0; row < 256; ++row)
      for (int col = 0; col < 256; ++col) page[row * 256 + col] = texel(col, row);
    ImageBank.memory[slot] = page;
    ImageBank.sizes[slot] = {256, 256};
    if (ImageBank.count <= slot) ImageBank.count = slot + 1;
    return page;
  }
};

}  // namespace testing_support
