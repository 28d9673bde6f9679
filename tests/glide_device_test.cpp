// The software 3D device: opening and its faults, pixel coverage, texturing,
// the combine modes, chroma key and blend, swaps and the retrace, front-buffer
// drawing, frame-buffer writes and the lock, texture memory, gamma, the call
// log, coordinates far off the buffer, and the clipper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/glide/device.h"
#include "platform/glide/calls.h"
#include "platform/headless.h"
#include "tests/support/glide_board.h"

namespace {

using namespace glide;
namespace dev = glide::device;
using testing_support::GlideBoardTest;

constexpr uint16_t Red = 0x7C00, Green = 0x03E0, White = 0x7FFF;

// Palette index i -> a colour from which i can be read back through 555:
// red holds the low five bits, green the high three; only index 0 is black.
void IndexPalette(uint32_t (&palette)[256]) {
  for (uint32_t i = 0; i < 256; ++i)
    palette[i] = ((i & 31) << 3) << 16 | ((i >> 5) << 3) << 8 | (i != 0 ? 8 : 0);
}
int IndexOf(uint16_t pixel) { return ((pixel >> 10) & 31) | ((pixel >> 5) & 7) << 5; }
uint16_t Pack(int r, int g, int b) {
  return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
}

class GlideDeviceTest : public GlideBoardTest {
 protected:
  void SetUp() override {
    GlideBoardTest::SetUp();
    ASSERT_TRUE(OpenBoard());
  }
};

// ---------------------------------------------------------------- opening

TEST(GlideOpenTest, ResolutionsOpenTheirSizeInBlack) {
  struct Case {
    Resolution resolution;
    int width, height;
  };
  const Case cases[] = {{GR_RESOLUTION_640x480, 640, 480},    {GR_RESOLUTION_800x600, 800, 600},
                        {GR_RESOLUTION_960x720, 960, 720},    {GR_RESOLUTION_856x480, 856, 480},
                        {GR_RESOLUTION_1024x768, 1024, 768},  {GR_RESOLUTION_1280x1024, 1280, 1024},
                        {GR_RESOLUTION_1600x1200, 1600, 1200}};
  platform::headless::Reset();
  for (const Case& c : cases) {
    dev::Reset();
    ASSERT_TRUE(grSstWinOpen(0, c.resolution, GR_REFRESH_60Hz, GR_COLORFORMAT_ARGB,
                             GR_ORIGIN_UPPER_LEFT, 2, 0));
    EXPECT_EQ(dev::Width(), c.width);
    EXPECT_EQ(dev::Height(), c.height);
    for (const auto* buffer : {&dev::FrontBuffer(), &dev::BackBuffer()}) {
      ASSERT_EQ(buffer->size(), static_cast<size_t>(c.width * c.height));
      EXPECT_EQ(std::count(buffer->begin(), buffer->end(), 0), c.width * c.height);
    }
  }
  dev::Reset();
}

TEST(GlideOpenTest, OnlyTwoColourBuffersAndNoDepthBufferAreOffered) {
  platform::headless::Reset();
  dev::Reset();
  EXPECT_FALSE(grSstWinOpen(0, GR_RESOLUTION_640x480, GR_REFRESH_60Hz, GR_COLORFORMAT_ARGB,
                            GR_ORIGIN_UPPER_LEFT, 3, 0));
  EXPECT_FALSE(grSstWinOpen(0, GR_RESOLUTION_640x480, GR_REFRESH_60Hz, GR_COLORFORMAT_ARGB,
                            GR_ORIGIN_UPPER_LEFT, 2, 1));
  EXPECT_FALSE(dev::Open());
  dev::Reset();
}

TEST(GlideOpenTest, InjectedFaultsFailTheirCall) {
  platform::headless::Reset();
  HardwareConfig config{};
  dev::Reset();
  dev::SetUnavailable(true);
  EXPECT_FALSE(dev::Available());
  EXPECT_FALSE(grSstQueryHardware(&config));

  dev::Reset();
  dev::FailQueryHardware(true);
  EXPECT_TRUE(dev::Available());
  EXPECT_FALSE(grSstQueryHardware(&config));

  dev::Reset();
  dev::FailWindowOpen(true);
  EXPECT_TRUE(grSstQueryHardware(&config));
  EXPECT_FALSE(grSstWinOpen(0, GR_RESOLUTION_640x480, GR_REFRESH_60Hz, GR_COLORFORMAT_ARGB,
                            GR_ORIGIN_UPPER_LEFT, 2, 0));
  // Nothing drawn on a board that is not open goes anywhere.
  Vertex a{}, b{}, c{};
  b.x = 100, c.y = 100;
  grDrawTriangle(&a, &b, &c);
  grDrawLine(&a, &b);
  grBufferSwap(1);
  grSstIdle();
  EXPECT_EQ(dev::SwapCount(), 0);
  dev::Reset();
}

// ---------------------------------------------------------------- coverage

TEST_F(GlideDeviceTest, IntegerQuadsCoverExactlyTheirRectangle) {
  struct Case {
    int x, y, w, h;
  };
  const Case cases[] = {{10, 20, 1, 1},  {10, 20, 7, 3},   {0, 0, 640, 480}, {633, 470, 7, 10},
                        {-5, -5, 10, 10}, {600, 440, 80, 80}, {100, 100, 37, 37}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
    FlatMode(0);
    Quad(0, 0, 640, 480);
    FlatMode(0xFF0000);
    Quad(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
         static_cast<float>(c.h));
    int drawn = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        bool in = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
        bool red = Back(x, y) == Red;
        drawn += red;
        outside += red && !in;
      }
    int expected = (std::min(c.x + c.w, 640) - std::max(c.x, 0)) *
                   (std::min(c.y + c.h, 480) - std::max(c.y, 0));
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(outside, 0);
  }
}

TEST_F(GlideDeviceTest, TrianglesSharingAnEdgeNeverBothDrawAPixel) {
  // A translucent overlay shows a pixel drawn twice as darker than the rest.
  FlatMode(0xFFFFFF);
  Quad(0, 0, 640, 480);
  TranslucentMode(false);
  // A fan of triangles about a centre off the pixel grid, in both windings.
  const float cx = 200.3f, cy = 150.7f;
  const float ring[][2] = {{100, 50}, {300.5f, 60}, {330, 250.25f}, {120, 260}, {100, 50}};
  for (int i = 0; i < 4; ++i) {
    Vertex c = V(cx, cy, 0, 0, 0, 128), p = V(ring[i][0], ring[i][1], 0, 0, 0, 128),
           q = V(ring[i + 1][0], ring[i + 1][1], 0, 0, 0, 128);
    if (i % 2 == 0)
      grDrawTriangle(&c, &p, &q);
    else
      grDrawTriangle(&c, &q, &p);
  }
  uint16_t once = Back(200, 150);
  EXPECT_NE(once, White);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_TRUE(Back(x, y) == White || Back(x, y) == once) << x << "," << y;
}

TEST_F(GlideDeviceTest, GouraudColourIsInterpolatedAtPixelCentres) {
  GouraudMode();
  // Red from 0 at x = 0 to 256 at x = 256: pixel x gets x + 0.5.
  Vertex a = V(0, 0, 0, 0, 0), b = V(256, 0, 256, 0, 0), c = V(256, 10, 256, 0, 0),
         d = V(0, 10, 0, 0, 0);
  grDrawTriangle(&a, &b, &c);
  grDrawTriangle(&a, &c, &d);
  for (int x : {0, 7, 8, 100, 247, 248, 255}) EXPECT_EQ(Back(x, 5) >> 10, x >> 3) << x;
  // Iterated values past 255 and below 0 are held at the ends.
  Vertex e = V(0, 20, 400, -100, 300), f = V(100, 20, 400, -100, 300), g = V(0, 30, 400, -100, 300);
  grDrawTriangle(&e, &f, &g);
  EXPECT_EQ(Back(5, 22), Pack(255, 0, 255));
}

// ---------------------------------------------------------------- textures

class GlideTextureTest : public GlideDeviceTest {
 protected:
  void SetUp() override {
    GlideDeviceTest::SetUp();
    IndexPalette(palette_);
    // Picture pixel (x, y) is stored bottom-up at row 255 - y, as the game's
    // pages are; its value tells (x, y) apart: 1 + (x + 3 y) mod 255, with
    // black (0) on a diagonal band that the key must cut away.
    page_.assign(65536, 0);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        page_[(255 - y) * 256 + x] = (x + y) % 17 == 0 ? 0 : static_cast<uint8_t>(1 + (x + 3 * y) % 255);
  }
  int PictureIndex(int x, int y) const { return page_[(255 - y) * 256 + x]; }

  // The game's page blit: t runs from 256 - sy at the top to 256 - sy - h.
  void Blit(int x, int y, int sx, int sy, int w, int h) {
    float s0 = sx, s1 = sx + w, t0 = 256 - sy, t1 = 256 - sy - h;
    Vertex a = V(x, y, 255, 255, 255, 255, s0, t0), b = V(x + w, y, 255, 255, 255, 255, s1, t0),
           c = V(x + w, y + h, 255, 255, 255, 255, s1, t1),
           d = V(x, y + h, 255, 255, 255, 255, s0, t1);
    grDrawTriangle(&a, &b, &c);
    grDrawTriangle(&a, &c, &d);
  }

  std::vector<uint8_t> page_;
  uint32_t palette_[256];
};

TEST_F(GlideTextureTest, PointSampledBlitIsUprightExactAndKeysOutBlack) {
  FlatMode(0x00FF00);
  Quad(0, 0, 640, 480);
  LoadTexture(page_, palette_);
  SpriteMode();
  const int x = 50, y = 40, sx = 17, sy = 160, w = 120, h = 90;
  Blit(x, y, sx, sy, w, h);
  int keyed = 0;
  for (int j = -2; j < h + 2; ++j)
    for (int i = -2; i < w + 2; ++i) {
      uint16_t p = Back(x + i, y + j);
      bool inside = i >= 0 && j >= 0 && i < w && j < h;
      int index = inside ? PictureIndex(sx + i, sy + j) : 0;
      if (index == 0) {
        ASSERT_EQ(p, Green) << i << "," << j;
        keyed += inside;
      } else {
        ASSERT_EQ(IndexOf(p), index) << i << "," << j;
      }
    }
  EXPECT_GT(keyed, 0);
}

TEST_F(GlideTextureTest, TexelsAreScaledByTheVertexColourInTheSpriteMode) {
  std::vector<uint8_t> page(65536, 1);
  uint32_t palette[256] = {};
  palette[1] = 0xFFFFFF;
  LoadTexture(page, palette);
  SpriteMode();
  Vertex a = V(0, 0, 255, 128, 0), b = V(10, 0, 255, 128, 0), c = V(0, 10, 255, 128, 0);
  grDrawTriangle(&a, &b, &c);
  EXPECT_EQ(Back(1, 1), Pack(255, 128, 0));
}

TEST_F(GlideTextureTest, CoordinatesWrapAt256InBothDirections) {
  LoadTexture(page_, palette_);
  TextureMode(GR_TEXTUREFILTER_POINT_SAMPLED);
  // s from -1000 (= 24 mod 256) and t from 5000 (= 136 mod 256).
  Vertex a = V(0, 0, 255, 255, 255, 255, -1000, 5000), b = V(20, 0, 255, 255, 255, 255, -980, 5000),
         c = V(0, 20, 255, 255, 255, 255, -1000, 5020);
  grDrawTriangle(&a, &b, &c);
  EXPECT_EQ(IndexOf(Back(3, 4)), page_[(136 + 4) * 256 + 24 + 3]);
}

TEST_F(GlideTextureTest, TexturingIsPerspectiveCorrectAndAffineWhenOneOverWIsConstant) {
  // Texture column s holds index s: the pixel tells the s it sampled.
  std::vector<uint8_t> ramp(65536);
  for (int i = 0; i < 65536; ++i) ramp[i] = static_cast<uint8_t>(i & 255);
  LoadTexture(ramp, palette_);
  TextureMode(GR_TEXTUREFILTER_POINT_SAMPLED);
  auto draw = [&](float leftW, float rightW) {
    Vertex a = V(0, 0, 255, 255, 255, 255, 0, 0, leftW), b = V(256, 0, 255, 255, 255, 255, 256, 0, rightW),
           c = V(256, 8, 255, 255, 255, 255, 256, 8, rightW), d = V(0, 8, 255, 255, 255, 255, 0, 8, leftW);
    grDrawTriangle(&a, &b, &c);
    grDrawTriangle(&a, &c, &d);
  };
  draw(0.5f, 0.5f);
  for (int x : {0, 1, 100, 128, 255}) EXPECT_EQ(IndexOf(Back(x, 4)), x);
  // 1/w from 1 at the left to 0.25 at the right: at screen x the texture
  // position is (u 0.25 256) / (1 - 0.75 u) with u = (x + 0.5) / 256.
  draw(1.0f, 0.25f);
  for (int x : {10, 64, 128, 200}) {
    double u = (x + 0.5) / 256.0;
    int expected = static_cast<int>(std::floor(u * 0.25 * 256.0 / (1.0 - 0.75 * u)));
    EXPECT_NEAR(IndexOf(Back(x, 4)), expected, 1) << x;
  }
  EXPECT_LT(IndexOf(Back(128, 4)), 60);  // affine would give 128
}

TEST_F(GlideTextureTest, BilinearFilteringBlendsNeighbouringTexels) {
  // Columns 0..127 black-ish index 1, 128..255 index 31: red 8 and 248.
  std::vector<uint8_t> halves(65536);
  for (int i = 0; i < 65536; ++i) halves[i] = (i & 255) < 128 ? 1 : 31;
  for (TextureFilter filter : {GR_TEXTUREFILTER_POINT_SAMPLED, GR_TEXTUREFILTER_BILINEAR}) {
    LoadTexture(halves, palette_);
    TextureMode(filter);
    // One pixel per texel, texel centres on pixel centres.
    Vertex a = V(0, 0, 255, 255, 255, 255, 0, 0), b = V(256, 0, 255, 255, 255, 255, 256, 0),
           c = V(0, 8, 255, 255, 255, 255, 0, 8);
    grDrawTriangle(&a, &b, &c);
    EXPECT_EQ(Back(127, 1) >> 10, 1);
    EXPECT_EQ(Back(128, 1) >> 10, 31);
    // Half way between two texels of the two halves.
    Vertex e = V(0, 10, 255, 255, 255, 255, 128, 0), f = V(8, 10, 255, 255, 255, 255, 128, 0),
           g = V(0, 18, 255, 255, 255, 255, 128, 8);
    grDrawTriangle(&e, &f, &g);
    int red = Back(1, 11) >> 10;
    if (filter == GR_TEXTUREFILTER_BILINEAR)
      EXPECT_EQ(red, 16);  // (8 + 248) / 2 = 128
    else
      EXPECT_EQ(red, 31);
  }
}

TEST_F(GlideTextureTest, TextureMemoryIsTheDevicesOwnCopy) {
  LoadTexture(page_, palette_, 3 * 65536);
  TextureMode(GR_TEXTUREFILTER_POINT_SAMPLED);
  Blit(0, 0, 0, 0, 16, 16);
  uint16_t before = Back(5, 5);
  // Changing the caller's page changes nothing until it is downloaded again.
  std::vector<uint8_t> changed = page_;
  for (uint8_t& texel : changed) texel = 200;
  page_.swap(changed);
  Blit(0, 0, 0, 0, 16, 16);
  EXPECT_EQ(Back(5, 5), before);
  LoadTexture(page_, palette_, 3 * 65536);
  Blit(0, 0, 0, 0, 16, 16);
  EXPECT_EQ(IndexOf(Back(5, 5)), 200);
}

TEST_F(GlideTextureTest, TextureMemoryHoldsTenPagesOrMoreAndTheLastOneFits) {
  TextureInfo info{GR_LOD_256, GR_LOD_256, GR_ASPECT_1x1, GR_TEXFMT_P_8, page_.data()};
  EXPECT_EQ(grTexTextureMemRequired(GR_MIPMAPLEVELMASK_EVEN, &info), 65536u);
  EXPECT_EQ(grTexMinAddress(GR_TMU0), 0u);
  uint32_t top = grTexMaxAddress(GR_TMU0);
  EXPECT_GE(top, 10u * 65536u);
  // The page that ends exactly at the top is kept and drawn.
  LoadTexture(page_, palette_, top - 65536);
  TextureMode(GR_TEXTUREFILTER_POINT_SAMPLED);
  Blit(0, 0, 0, 0, 16, 16);
  EXPECT_EQ(IndexOf(Back(5, 6)), PictureIndex(5, 6));
  // A download past the end is refused, and a source there draws index 0.
  grTexDownloadMipMap(GR_TMU0, top - 65535, GR_MIPMAPLEVELMASK_EVEN, &info);
  grTexSource(GR_TMU0, UINT32_MAX - 10, GR_MIPMAPLEVELMASK_EVEN, &info);
  Blit(0, 0, 0, 0, 16, 16);
  EXPECT_EQ(Back(5, 6), 0);
}

TEST(GlideTextureMemoryTest, SmallTextureMemoryIsInjected) {
  platform::headless::Reset();
  dev::Reset();
  dev::SetTextureMemory(3 * 65536);
  ASSERT_TRUE(grSstWinOpen(0, GR_RESOLUTION_640x480, GR_REFRESH_60Hz, GR_COLORFORMAT_ARGB,
                           GR_ORIGIN_UPPER_LEFT, 2, 0));
  EXPECT_EQ(grTexMaxAddress(GR_TMU0), 3u * 65536u);
  dev::Reset();
}

// ---------------------------------------------------------------- blending

TEST_F(GlideDeviceTest, TranslucentOverlaysBlendByTheIteratedAlpha) {
  struct Case {
    bool white;
    float alpha;
    uint32_t under;
    uint32_t expected;  // 8-bit rgb after blending and 555 storage
  };
  // dst 255 (555: 31 -> 255); black alpha 76 keeps 179/255 -> 179 -> 22 -> 181.
  const Case cases[] = {
      {false, 76, 0xFFFFFF, 0xB5B5B5},
      {false, 256, 0xFFFFFF, 0x000000},  // alpha above 255 is held at 255
      {false, -40, 0xFFFFFF, 0xFFFFFF},  // and below 0 at 0
      {true, 128, 0x000000, 0x848484},   // 255 x 128 / 255 = 128 -> 16 -> 132
      {true, 0, 0x000000, 0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    OpaqueBlend();
    FlatMode(c.under);
    Quad(0, 0, 64, 64);
    TranslucentMode(c.white);
    Vertex a = V(0, 0, 255, 255, 255, c.alpha), b = V(64, 0, 255, 255, 255, c.alpha),
           d = V(0, 64, 255, 255, 255, c.alpha);
    grDrawTriangle(&a, &b, &d);
    EXPECT_EQ(dev::Rgb(Back(2, 2)), c.expected);
    OpaqueBlend();
  }
}

TEST_F(GlideDeviceTest, ConstantColourTakesTheConstantAndIgnoresItsTopByte) {
  FlatMode(0xAB123456);
  Quad(0, 0, 4, 4);
  EXPECT_EQ(Back(1, 1), Pack(0x12, 0x34, 0x56));
}

// ---------------------------------------------------------------- swaps and showing

TEST_F(GlideDeviceTest, SwapsExchangeTheBuffersNeverCopy) {
  FlatMode(0xFF0000);
  Quad(0, 0, 640, 480);
  grBufferSwap(1);
  grSstIdle();
  EXPECT_EQ(Front(3, 3), Red);
  EXPECT_EQ(Back(3, 3), 0);  // the old front, black as opened
  FlatMode(0x00FF00);
  Quad(0, 0, 640, 480);
  grBufferSwap(1);
  grSstIdle();
  EXPECT_EQ(Front(3, 3), Green);
  EXPECT_EQ(Back(3, 3), Red);
  EXPECT_EQ(dev::SwapCount(), 2);
}

TEST_F(GlideDeviceTest, ASwapCompletesAtTheNextTickOfA60HzRetrace) {
  const int64_t frequency = platform::CounterFrequency();
  // The game's measurement: swap, idle, read; swap, idle, read.
  grSstIdle();
  grBufferSwap(1);
  grSstIdle();
  int64_t t0 = platform::ReadCounter();
  grBufferSwap(1);
  grSstIdle();
  int64_t t1 = platform::ReadCounter();
  ASSERT_GT(t1, t0);
  EXPECT_EQ(std::lround(static_cast<double>(frequency) / static_cast<double>(t1 - t0)), 60);
  // The retrace is on the counter: the idle ends on a tick.
  int64_t moment = platform::headless::Now();
  grBufferSwap(1);
  grSstIdle();
  int64_t ended = platform::headless::Now();
  int64_t tick = (ended * 60 + frequency - 1) / frequency;  // the tick at or after the end
  EXPECT_LE(ended - tick * frequency / 60, 8);
  EXPECT_GT(ended, moment);
  // An idle with no swap queued does not wait.
  int64_t before = platform::headless::Now();
  grSstIdle();
  EXPECT_LT(platform::headless::Now() - before, 8);
}

TEST_F(GlideDeviceTest, FrontBufferDrawingShowsAtOnce) {
  std::vector<std::vector<uint32_t>> shown;
  dev::SetPresenter([&](const uint32_t* argb, int w, int h) {
    shown.emplace_back(argb, argb + static_cast<size_t>(w) * h);
  });
  grRenderBuffer(GR_BUFFER_FRONTBUFFER);
  FlatMode(0xFFFFFF);
  Quad(10, 10, 5, 5);
  EXPECT_EQ(Front(12, 12), White);
  EXPECT_EQ(Back(12, 12), 0);
  grSstIdle();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back()[12 * 640 + 12], 0xFFFFFFFFu);
  size_t count = shown.size();
  grSstIdle();  // nothing new to show
  EXPECT_EQ(shown.size(), count);
  grRenderBuffer(GR_BUFFER_BACKBUFFER);
  Quad(20, 20, 5, 5);
  EXPECT_EQ(Front(22, 22), 0);
  EXPECT_EQ(Back(22, 22), White);
  dev::SetPresenter(nullptr);
}

TEST_F(GlideDeviceTest, GammaActsOnlyOnTheWayToTheMonitor) {
  FlatMode(0x808080);
  grRenderBuffer(GR_BUFFER_FRONTBUFFER);
  Quad(0, 0, 8, 8);
  uint16_t stored = Front(1, 1);
  grGammaCorrectionValue(0.5f);
  EXPECT_EQ(Front(1, 1), stored);
  uint32_t shown = dev::ShownFrame()[1 * 640 + 1];
  EXPECT_LT(shown & 0xFF, 0x80u);
  // The monitor is handed the frame through the gamma.
  std::vector<uint32_t> presented;
  dev::SetPresenter([&](const uint32_t* argb, int w, int h) {
    presented.assign(argb, argb + static_cast<size_t>(w) * h);
  });
  grSstIdle();
  ASSERT_EQ(presented.size(), 640u * 480u);
  EXPECT_EQ(presented[1 * 640 + 1], shown);
  dev::SetPresenter(nullptr);
  grGammaCorrectionValue(1.0f);
  EXPECT_EQ(dev::ShownFrame()[1 * 640 + 1] & 0xFFFFFF, dev::Rgb(stored));
  // An exponent that makes no ramp keeps the one in use.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    grGammaCorrectionValue(bad);
    EXPECT_EQ(dev::Gamma(), 1.0f);
  }
}

TEST_F(GlideDeviceTest, HandingTheMonitorBackShowsNothingUntilItIsTaken) {
  int presents = 0;
  dev::SetPresenter([&](const uint32_t*, int, int) { ++presents; });
  EXPECT_TRUE(grSstControl(GR_CONTROL_DEACTIVATE));
  EXPECT_TRUE(dev::HandedBack());
  grBufferSwap(1);
  grSstIdle();
  EXPECT_EQ(presents, 0);
  EXPECT_TRUE(grSstControl(GR_CONTROL_ACTIVATE));
  EXPECT_FALSE(dev::HandedBack());
  EXPECT_EQ(presents, 1);
  dev::SetPresenter(nullptr);
}

// ---------------------------------------------------------------- frame buffer

TEST_F(GlideDeviceTest, WriteRegionsAreOpaqueAndCutAtTheBuffer) {
  std::vector<uint16_t> picture(20 * 10);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint16_t>(0x8000 | i);
  struct Case {
    int x, y;
  };
  for (Case c : {Case{5, 7}, Case{-6, -3}, Case{630, 475}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    std::vector<uint16_t> before = dev::BackBuffer();
    EXPECT_TRUE(grLfbWriteRegion(GR_BUFFER_BACKBUFFER, c.x, c.y, GR_LFB_SRC_FMT_555, 20, 10, 40,
                                 picture.data()));
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        int i = x - c.x, j = y - c.y;
        uint16_t expected = (i >= 0 && j >= 0 && i < 20 && j < 10)
                                ? static_cast<uint16_t>(picture[j * 20 + i] & 0x7FFF)
                                : before[y * 640 + x];
        ASSERT_EQ(Back(x, y), expected) << x << "," << y;
      }
  }
  // Wholly off the buffer, or of no size: nothing.
  EXPECT_FALSE(grLfbWriteRegion(GR_BUFFER_BACKBUFFER, 640, 0, GR_LFB_SRC_FMT_555, 20, 10, 40,
                                picture.data()));
  EXPECT_FALSE(grLfbWriteRegion(GR_BUFFER_BACKBUFFER, INT32_MIN, INT32_MIN, GR_LFB_SRC_FMT_555,
                                20, 10, 40, picture.data()));
  EXPECT_FALSE(grLfbWriteRegion(GR_BUFFER_BACKBUFFER, INT32_MAX, 0, GR_LFB_SRC_FMT_555, INT32_MAX,
                                10, 40, picture.data()));
  EXPECT_FALSE(grLfbWriteRegion(GR_BUFFER_BACKBUFFER, 0, 0, GR_LFB_SRC_FMT_555, 0, 10, 40,
                                picture.data()));
}

TEST_F(GlideDeviceTest, TheLockHandsOutTheBackBufferItself) {
  LfbInfo info{};
  ASSERT_TRUE(grLfbLock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_555,
                        GR_ORIGIN_UPPER_LEFT, true, &info));
  EXPECT_EQ(info.pointer, dev::BackBuffer().data());
  EXPECT_EQ(info.strideBytes, 640 * 2);
  LfbInfo again{};
  EXPECT_FALSE(grLfbLock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_555,
                         GR_ORIGIN_UPPER_LEFT, true, &again));
  auto* pixels = static_cast<uint16_t*>(info.pointer);
  pixels[3 * 640 + 4] = 0xFFFF;  // the scanner's white: bit 15 set
  pixels[3 * 640 + 5] = 0x001F;
  EXPECT_TRUE(grLfbUnlock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER));
  EXPECT_FALSE(grLfbUnlock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER));
  EXPECT_EQ(dev::Rgb(Back(4, 3)), 0xFFFFFFu);
  EXPECT_EQ(dev::Rgb(Back(5, 3)), 0x0000FFu);
  grBufferSwap(1);
  grSstIdle();
  EXPECT_EQ(dev::ShownFrame()[3 * 640 + 4], 0xFFFFFFFFu);

  dev::FailLock(true);
  EXPECT_FALSE(grLfbLock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_555,
                         GR_ORIGIN_UPPER_LEFT, true, &info));
}

// ---------------------------------------------------------------- lines

TEST_F(GlideDeviceTest, LineEndPointsLieInTheirFlooredPixels) {
  FlatMode(0xFFFFFF);
  Vertex a = V(10, 21), b = V(110, 21);
  grDrawLine(&a, &b);
  EXPECT_EQ(CountBack(White), 101);
  EXPECT_EQ(Back(10, 21), White);
  EXPECT_EQ(Back(110, 21), White);
  EXPECT_EQ(Back(111, 21), 0);
  EXPECT_EQ(Back(50, 20), 0);
  Vertex c = V(300.9f, 100.2f), d = V(300.1f, 140.99f);
  grDrawLine(&c, &d);
  for (int y = 100; y <= 140; ++y) EXPECT_EQ(Back(300, y), White) << y;
  EXPECT_EQ(Back(300, 141), 0);
  EXPECT_EQ(Back(300, 99), 0);
}

TEST_F(GlideDeviceTest, TranslucentLinesBlendLikeTriangles) {
  FlatMode(0xFFFFFF);
  Quad(0, 0, 640, 480);
  TranslucentMode(false);
  Vertex a = V(0, 5, 255, 255, 255, 76), b = V(639, 5, 255, 255, 255, 76);
  grDrawLine(&a, &b);
  EXPECT_EQ(dev::Rgb(Back(300, 5)), 0xB5B5B5u);
  EXPECT_EQ(Back(300, 6), White);
}

// ---------------------------------------------------------------- far off the buffer

TEST_F(GlideDeviceTest, CoordinatesFarOffTheBufferDrawOnlyOnIt) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  FlatMode(0xFFFFFF);
  // A triangle far larger than the buffer covers all of it.
  Vertex a = V(-3e6f, -3e6f), b = V(3e7f, -1e6f), c = V(-1e6f, 4e7f);
  grDrawTriangle(&a, &b, &c);
  EXPECT_EQ(CountBack(White), 640 * 480);
  FlatMode(0);
  Quad(0, 0, 640, 480);
  // A sliver from far away crosses the buffer as a thin band.
  FlatMode(0xFF0000);
  Vertex d = V(-1e9f, 100), e = V(1e9f, 100), f = V(1e9f, 110);
  grDrawTriangle(&d, &e, &f);
  EXPECT_EQ(Back(320, 95), 0);
  EXPECT_EQ(Back(320, 120), 0);
  // Non-finite positions, degenerate triangles and huge lines draw nothing
  // wrong and nothing outside.
  FlatMode(0x00FF00);
  const float bad[][6] = {{nan, 0, 10, 0, 0, 10},     {inf, 0, 10, 0, 0, 10},
                          {0, -inf, 10, 0, 0, 10},    {1e38f, 1e38f, -1e38f, 1e38f, 0, -1e38f},
                          {5, 5, 5, 5, 5, 5},         {0, 0, 1e30f, 1e30f, 2e30f, 2e30f}};
  for (const auto& t : bad) {
    Vertex p = V(t[0], t[1]), q = V(t[2], t[3]), r = V(t[4], t[5]);
    grDrawTriangle(&p, &q, &r);
    guDrawTriangleWithClip(&p, &q, &r);
    grDrawLine(&p, &q);
  }
  // Values beyond any range step without overflowing, in every loop.
  std::vector<uint8_t> page(65536, 1);
  uint32_t palette[256] = {};
  LoadTexture(page, palette);
  for (int mode = 0; mode < 4; ++mode) {
    if (mode == 0) GouraudMode();
    if (mode == 1) TextureMode(GR_TEXTUREFILTER_BILINEAR);
    if (mode == 2) SpriteMode();
    if (mode == 3) TranslucentMode(true);
    Vertex p = V(0, 0, 1e30f, -1e30f, 3e38f, 1e30f, 1e30f, -1e30f),
           q = V(600, 10, -1e30f, 1e30f, -3e38f, -1e30f, -1e30f, 1e30f, 1e-30f),
           r = V(20, 470, 0, 0, 0, 0, 3e38f, 0, 1e30f);
    grDrawTriangle(&p, &q, &r);
    grDrawLine(&p, &q);
    grChromakeyMode(GR_CHROMAKEY_DISABLE);
    OpaqueBlend();
  }
  FlatMode(0);
  Quad(0, 0, 640, 480);
  FlatMode(0x00FF00);
  Vertex g = V(-1e20f, 300), h = V(1e20f, 300);
  grDrawLine(&g, &h);
  EXPECT_EQ(Back(0, 300), Green);
  EXPECT_EQ(Back(639, 300), Green);
  EXPECT_EQ(Back(320, 301), 0);
}

// ---------------------------------------------------------------- the call log

TEST_F(GlideDeviceTest, TheCallLogRecordsCallsAndTheirVertices) {
  EXPECT_TRUE(dev::Calls().empty());  // not recording by default
  dev::RecordCalls(true);
  grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_ONE, GR_COMBINE_LOCAL_CONSTANT,
                 GR_COMBINE_OTHER_CONSTANT, false);
  grConstantColorValue(0x123456);
  Vertex a = V(1, 2), b = V(3, 4), c = V(5, 6);
  grDrawTriangle(&a, &b, &c);
  grBufferSwap(1);
  dev::RecordCalls(false);
  grSstIdle();
  const std::vector<std::string> expected = {
      "grColorCombine GR_COMBINE_FUNCTION_SCALE_OTHER GR_COMBINE_FACTOR_ONE "
      "GR_COMBINE_LOCAL_CONSTANT GR_COMBINE_OTHER_CONSTANT 0",
      "grConstantColorValue 0x00123456", "grDrawTriangle", "grBufferSwap 1"};
  EXPECT_EQ(dev::CallTexts(), expected);
  ASSERT_EQ(dev::Calls()[2].vertices.size(), 3u);
  EXPECT_EQ(dev::Calls()[2].vertices[2].y, 6.0f);
  dev::ClearCalls();
  EXPECT_TRUE(dev::Calls().empty());
}

// ---------------------------------------------------------------- the clipper

// The game's generator: seed x 134775813 + 1, modulo 2^32.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  float Between(float lo, float hi) {
    state_ = state_ * 134775813u + 1u;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / 16777216.0f;
  }

 private:
  uint32_t state_;
};

double Area(const Vertex& a, const Vertex& b, const Vertex& c) {
  return std::fabs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y)) / 2;
}

// The area of the triangle inside [0, w] x [0, h], found column by column: the
// height of the cut through the triangle is linear in x between the vertices'
// x and the places where an edge crosses y = 0 or y = h, so the trapezoid rule
// over those breaks is exact.
double AreaOnScreen(const Vertex (&v)[3], double w, double h) {
  auto height = [&](double x) {
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i < 3; ++i) {
      const Vertex& p = v[i];
      const Vertex& q = v[(i + 1) % 3];
      double x0 = p.x, x1 = q.x;
      if (x < std::min(x0, x1) || x > std::max(x0, x1)) continue;
      double y = x0 == x1 ? p.y : p.y + (q.y - double(p.y)) * (x - x0) / (x1 - x0);
      if (x0 == x1) {
        lo = std::min({lo, double(p.y), double(q.y)});
        hi = std::max({hi, double(p.y), double(q.y)});
      }
      lo = std::min(lo, y), hi = std::max(hi, y);
    }
    return std::max(0.0, std::min(hi, h) - std::max(lo, 0.0));
  };
  std::vector<double> breaks = {0.0, w};
  for (int i = 0; i < 3; ++i) {
    const Vertex& p = v[i];
    const Vertex& q = v[(i + 1) % 3];
    breaks.push_back(p.x);
    for (double edge : {0.0, h})
      if ((p.y - edge) * (q.y - edge) < 0)
        breaks.push_back(p.x + (q.x - double(p.x)) * (edge - p.y) / (q.y - double(p.y)));
  }
  std::sort(breaks.begin(), breaks.end());
  double area = 0;
  for (size_t i = 0; i + 1 < breaks.size(); ++i) {
    double a = std::clamp(breaks[i], 0.0, w), b = std::clamp(breaks[i + 1], 0.0, w);
    if (b > a) area += (b - a) * (height(a + (b - a) * 1e-9) + height(b - (b - a) * 1e-9)) / 2;
  }
  return area;
}

TEST(GlideClipperTest, PiecesLieOnTheScreenKeepTheAreaAndFollowTheAttributes) {
  const float W = 640, H = 480;
  Lcg random(12345);
  for (int n = 0; n < 3000; ++n) {
    float spread = n % 3 == 0 ? 3000.0f : n % 3 == 1 ? 700.0f : 200.0f;
    Vertex v[3] = {};
    for (Vertex& p : v) {
      p.x = random.Between(W / 2 - spread, W / 2 + spread);
      p.y = random.Between(H / 2 - spread, H / 2 + spread);
      p.r = random.Between(0, 255);
      p.oow = random.Between(0.001f, 1.0f);
    }
    std::vector<Vertex> pieces = dev::ClipTriangle(v[0], v[1], v[2], 0, 0, W, H);
    ASSERT_EQ(pieces.size() % 3, 0u);
    ASSERT_LE(pieces.size(), 15u);  // at most a heptagon
    double det = (double(v[1].x) - v[0].x) * (double(v[2].y) - v[0].y) -
                 (double(v[2].x) - v[0].x) * (double(v[1].y) - v[0].y);
    double area = 0;
    for (size_t k = 0; k < pieces.size(); k += 3) {
      for (size_t m = k; m < k + 3; ++m) {
        const Vertex& p = pieces[m];
        ASSERT_TRUE(p.x >= 0 && p.x <= W && p.y >= 0 && p.y <= H) << n;
        if (std::fabs(det) < 1.0) continue;
        // Every attribute follows the triangle's plane at the cut vertices.
        double l1 = ((double(p.x) - v[0].x) * (double(v[2].y) - v[0].y) -
                     (double(v[2].x) - v[0].x) * (double(p.y) - v[0].y)) / det;
        double l2 = ((double(v[1].x) - v[0].x) * (double(p.y) - v[0].y) -
                     (double(p.x) - v[0].x) * (double(v[1].y) - v[0].y)) / det;
        ASSERT_NEAR(p.r, v[0].r + l1 * (v[1].r - v[0].r) + l2 * (v[2].r - v[0].r), 0.05) << n;
        ASSERT_NEAR(p.oow, v[0].oow + l1 * (v[1].oow - v[0].oow) + l2 * (v[2].oow - v[0].oow), 1e-3);
      }
      area += Area(pieces[k], pieces[k + 1], pieces[k + 2]);
    }
    ASSERT_NEAR(area, AreaOnScreen(v, W, H), 1.0 / 16.0) << n;
  }
}

TEST_F(GlideDeviceTest, ClippedTrianglesDrawTheirOnScreenPart) {
  Lcg random(777);
  for (int n = 0; n < 200; ++n) {
    Vertex v[3];
    for (Vertex& p : v) p = V(random.Between(-800, 1400), random.Between(-800, 1200));
    FlatMode(0);
    Quad(0, 0, 640, 480);
    FlatMode(0xFFFFFF);
    grDrawTriangle(&v[0], &v[1], &v[2]);
    int plain = CountBack(White);
    FlatMode(0);
    Quad(0, 0, 640, 480);
    FlatMode(0xFFFFFF);
    guDrawTriangleWithClip(&v[0], &v[1], &v[2]);
    int clipped = CountBack(White);
    // The cut vertices are snapped like any other, so only edge pixels may
    // differ.
    ASSERT_NEAR(clipped, plain, 8 + plain / 100) << n;
  }
}

}  // namespace
