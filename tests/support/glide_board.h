// A fresh software 3D device on a headless machine, opened at 640 x 480, with
// small helpers that set the pipeline the way the game's render modes do and
// build vertices and textures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/glide/device.h"
#include "platform/glide/calls.h"
#include "tests/support/testing.h"

namespace testing_support {

// Tests call OpenBoard first, pick a mode, load a texture if the mode samples one, then draw and
// read the raw 16-bit pixels back with Back, Front or CountBack. The fixture holds no data of its
// own: the pipeline state lives in the global device, so a setting made by one helper stays in
// force until another call replaces it. SetUp and TearDown reset that device inside the base
// fixture's own set-up and tear-down.
class GlideBoardTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    glide::device::Reset();
  }
  void TearDown() override {
    glide::device::Reset();
    HeadlessTest::TearDown();
  }

  // SetUp does not open the board, so a test must call this and check the result: false means that
  // no hardware was found or the window failed to open. The upper-left origin makes y grow
  // downwards, which matches the row order Back and Front index by.
  static bool OpenBoard(glide::Resolution resolution = glide::GR_RESOLUTION_640x480) {
    glide::grGlideInit();
    glide::HardwareConfig config{};
    if (!glide::grSstQueryHardware(&config)) return false;
    glide::grSstSelect(0);
    return glide::grSstWinOpen(0, resolution, glide::GR_REFRESH_60Hz, glide::GR_COLORFORMAT_ARGB,
                               glide::GR_ORIGIN_UPPER_LEFT, 2, 0);
  }

  // The constant colour, no blend.
  static void FlatMode(uint32_t rgb) {
    // Scaling "other" by a factor of one passes the constant through, so the local input has no
    // effect.
    glide::grColorCombine(glide::GR_COMBINE_FUNCTION_SCALE_OTHER, glide::GR_COMBINE_FACTOR_ONE,
                          glide::GR_COMBINE_LOCAL_CONSTANT, glide::GR_COMBINE_OTHER_CONSTANT,
                          false);
    glide::grConstantColorValue(rgb);
  }
  // The iterated vertex colour.
  static void GouraudMode() {
    glide::grColorCombine(glide::GR_COMBINE_FUNCTION_SCALE_OTHER, glide::GR_COMBINE_FACTOR_ONE,
                          glide::GR_COMBINE_LOCAL_CONSTANT, glide::GR_COMBINE_OTHER_ITERATED,
                          false);
  }
  // The texel colour.
  static void TextureMode(glide::TextureFilter filter) {
    glide::grColorCombine(glide::GR_COMBINE_FUNCTION_SCALE_OTHER, glide::GR_COMBINE_FACTOR_ONE,
                          glide::GR_COMBINE_LOCAL_CONSTANT, glide::GR_COMBINE_OTHER_TEXTURE,
                          false);
    glide::grTexFilterMode(glide::GR_TMU0, filter, filter);
  }
  // Texel times vertex colour, point sampled, black keyed out.
  static void SpriteMode() {
    // The local factor multiplies the texel by the vertex colour: 255 leaves it as it is, 128
    // about halves it.
    glide::grColorCombine(glide::GR_COMBINE_FUNCTION_SCALE_OTHER, glide::GR_COMBINE_FACTOR_LOCAL,
                          glide::GR_COMBINE_LOCAL_ITERATED, glide::GR_COMBINE_OTHER_TEXTURE,
                          false);
    glide::grTexFilterMode(glide::GR_TMU0, glide::GR_TEXTUREFILTER_POINT_SAMPLED,
                           glide::GR_TEXTUREFILTER_POINT_SAMPLED);
    glide::grChromakeyValue(0);
    // No helper here switches the key off again, so it also applies to a TextureMode set later in
    // the same test.
    glide::grChromakeyMode(glide::GR_CHROMAKEY_ENABLE);
  }
  // Black or white with the iterated alpha, blended over the buffer.
  static void TranslucentMode(bool white) {
    glide::guColorCombineFunction(white ? glide::GR_COLORCOMBINE_ONE : glide::GR_COLORCOMBINE_ZERO);
    glide::grAlphaCombine(glide::GR_COMBINE_FUNCTION_LOCAL, glide::GR_COMBINE_FACTOR_NONE,
                          glide::GR_COMBINE_LOCAL_ITERATED, glide::GR_COMBINE_OTHER_ITERATED,
                          false);
    // The result is source * a + buffer * (1 - a): black at alpha 128 roughly halves what is
    // already there.
    glide::grAlphaBlendFunction(glide::GR_BLEND_SRC_ALPHA, glide::GR_BLEND_ONE_MINUS_SRC_ALPHA,
                                glide::GR_BLEND_ZERO, glide::GR_BLEND_ZERO);
  }
  // Ends the blending TranslucentMode turns on, but leaves its colour and alpha combine settings,
  // so a new mode must still be chosen.
  static void OpaqueBlend() {
    glide::grAlphaBlendFunction(glide::GR_BLEND_ONE, glide::GR_BLEND_ZERO, glide::GR_BLEND_ONE,
                                glide::GR_BLEND_ZERO);
  }

  static glide::Vertex V(float x, float y, float r = 255, float g = 255, float b = 255,
                         float a = 255, float s = 0, float t = 0, float oow = 1) {
    glide::Vertex v{};
    v.x = x, v.y = y, v.r = r, v.g = g, v.b = b, v.a = a, v.oow = oow;
    // Texture coordinates are stored already multiplied by 1/w, because the device divides by the
    // interpolated oow at each pixel: s = 128 with oow = 0.5 stores 64, and 64 / 0.5 gives 128
    // back.
    v.tmu[0].sow = s * oow;
    v.tmu[0].tow = t * oow;
    return v;
  }

  // The quad (x, y)-(x + w, y + h) as two triangles a-b-c and a-c-d.
  static void Quad(float x, float y, float w, float h) {
    // The corners take V's defaults, white, opaque and s = t = 0, so in a texture mode the whole
    // quad samples the texel at (0, 0).
    glide::Vertex a = V(x, y), b = V(x + w, y), c = V(x + w, y + h), d = V(x, y + h);
    glide::grDrawTriangle(&a, &b, &c);
    glide::grDrawTriangle(&a, &c, &d);
  }

  // Downloads a page and the palette, and selects the page.
  static void LoadTexture(const std::vector<uint8_t>& page, const uint32_t (&palette)[256],
                          uint32_t address = 0) {
    // The page must hold 256 * 256 = 65536 bytes, one palette index per texel; its length is not
    // checked here.
    glide::TextureInfo info{glide::GR_LOD_256, glide::GR_LOD_256, glide::GR_ASPECT_1x1,
                            glide::GR_TEXFMT_P_8, page.data()};
    glide::grTexDownloadMipMap(glide::GR_TMU0, address, glide::GR_MIPMAPLEVELMASK_EVEN, &info);
    glide::TexturePalette table;
    for (int i = 0; i < 256; ++i) table.data[i] = palette[i];
    // The palette belongs to the texture unit, not to the page, so a second load also recolours
    // pages downloaded earlier.
    glide::grTexDownloadTable(glide::GR_TMU0, glide::GR_TEXTABLE_PALETTE, &table);
    glide::grTexSource(glide::GR_TMU0, address, glide::GR_MIPMAPLEVELMASK_EVEN, &info);
  }

  static uint16_t Back(int x, int y) {
    return glide::device::BackBuffer()[static_cast<size_t>(y) * glide::device::Width() +
                                       static_cast<size_t>(x)];
  }
  // Drawing goes to the back buffer, so a new picture shows up here only after the test swaps
  // buffers.
  static uint16_t Front(int x, int y) {
    return glide::device::FrontBuffer()[static_cast<size_t>(y) * glide::device::Width() +
                                        static_cast<size_t>(x)];
  }
  static int CountBack(uint16_t value) {
    int n = 0;
    for (uint16_t p : glide::device::BackBuffer()) n += p == value;
    return n;
  }
};

}  // namespace testing_support
