// The software 3D device's drawing beside a plain fill of its back buffer:
// a full-screen textured quad (the pitch background, affine and bilinear),
// a full-screen translucent overlay (the fades), and many small perspective
// textured triangles (the scene), at 640 x 480 and 1600 x 1200. Each figure
// carries "x_fill", its time over the time of one plain fill of the buffer,
// both measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/glide/device.h"
#include "platform/glide/calls.h"
#include "platform/headless.h"

namespace {

using namespace glide;

// Any width other than 1600 gives the 640 x 480 mode, so a new size needs a case here as well as
// an Arg. The benchmarks read the real size back from the device once it is open.
Resolution ResolutionOf(int width) {
  return width == 1600 ? GR_RESOLUTION_1600x1200 : GR_RESOLUTION_640x480;
}

// The board opened as the game opens it, with a downloaded page of noise.
bool OpenBoard(int width) {
  platform::headless::Reset();
  device::Reset();
  if (!grSstWinOpen(0, ResolutionOf(width), GR_REFRESH_60Hz, GR_COLORFORMAT_ARGB,
                    GR_ORIGIN_UPPER_LEFT, 2, 0))
    return false;
  // The page is built on the first call and kept for the whole run, since info below holds a bare
  // pointer into it. Its 65536 bytes are 256 x 256 texels of one palette index each.
  static std::vector<uint8_t> page = [] {
    std::vector<uint8_t> p(65536);
    uint32_t seed = 1;
    // The 32-bit product wraps by design. The top byte is used because the low bits of such a
    // generator repeat after short periods; from seed 1 the first texel is 134775814 >> 24 = 8,
    // the same in every run.
    for (uint8_t& texel : p) texel = static_cast<uint8_t>((seed = seed * 134775813u + 1u) >> 24);
    return p;
  }();
  TextureInfo info{GR_LOD_256, GR_LOD_256, GR_ASPECT_1x1, GR_TEXFMT_P_8, page.data()};
  grTexDownloadMipMap(GR_TMU0, 0, GR_MIPMAPLEVELMASK_EVEN, &info);
  TexturePalette palette;
  // Packed as red, green, blue from the high byte down: entry 100 has red 100, green 155 and blue
  // 300 & 255 = 44, so 0x649B2C.
  for (uint32_t i = 0; i < 256; ++i) palette.data[i] = i << 16 | (255 - i) << 8 | (i * 3 & 255);
  grTexDownloadTable(GR_TMU0, GR_TEXTABLE_PALETTE, &palette);
  grTexSource(GR_TMU0, 0, GR_MIPMAPLEVELMASK_EVEN, &info);
  return true;
}

// Seconds for one plain fill of the back buffer through the lock.
double PlainFillSeconds() {
  LfbInfo lock{};
  // A refused lock gives one second, which keeps the division in Measure defined; x_fill is then
  // simply the drawing time in seconds.
  if (!grLfbLock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_555,
                 GR_ORIGIN_UPPER_LEFT, true, &lock))
    return 1.0;
  auto* pixels = static_cast<uint16_t*>(lock.pointer);
  size_t count = static_cast<size_t>(device::Width()) * static_cast<size_t>(device::Height());
  const int reps = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) {
    // The value changes with each round and the two calls below make the memory count as read,
    // otherwise the compiler could drop every fill but the last.
    std::fill(pixels, pixels + count, static_cast<uint16_t>(i));
    benchmark::DoNotOptimize(pixels);
    benchmark::ClobberMemory();
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
  // The lock is released before Measure starts drawing, so the triangles are not drawn into a
  // locked buffer.
  grLfbUnlock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER);
  return seconds;
}

// The fill is timed first, on the board the caller has just opened. The loop is then timed by a
// clock of its own, because the ratio is needed here as a number: x_fill of 3 means a draw that
// takes as long as three fills.
template <typename Draw>
void Measure(benchmark::State& state, Draw draw) {
  const double fill = PlainFillSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
  const double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["x_fill"] = each / fill;
}

// oow is one over the depth, and the texture coordinates are stored already multiplied by it: s =
// 100 with oow = 0.5 is stored as 50. With the default of 1 they pass unchanged and the mapping is
// affine.
Vertex At(float x, float y, float s, float t, float oow = 1.0f, float a = 255.0f) {
  Vertex v{};
  v.x = x, v.y = y, v.r = v.g = v.b = 255.0f, v.a = a, v.oow = oow;
  v.tmu[0].sow = s * oow, v.tmu[0].tow = t * oow;
  return v;
}

// The combine passes the texel through unscaled, so the white vertex colours have no effect. One
// filter serves for both shrinking and enlarging.
void TextureState(TextureFilter filter) {
  grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_ONE, GR_COMBINE_LOCAL_CONSTANT,
                 GR_COMBINE_OTHER_TEXTURE, false);
  grTexFilterMode(GR_TMU0, filter, filter);
}

void FullScreenTexturedQuad(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  if (!OpenBoard(width)) return state.SkipWithError("no board");
  TextureState(GR_TEXTUREFILTER_BILINEAR);
  // The texture moves 0.7 texels per pixel: across 640 pixels s runs from -300.25 to 147.75, which
  // is 448 texels or 1.75 widths of the page.
  const float w = static_cast<float>(device::Width()), h = static_cast<float>(device::Height());
  // The pitch background: the page repeated over the screen, starting negative.
  Vertex a = At(0, 0, -300.25f, 700.5f), b = At(w, 0, -300.25f + w * 0.7f, 700.5f),
         c = At(w, h, -300.25f + w * 0.7f, 700.5f - h * 0.7f), d = At(0, h, -300.25f, 700.5f - h * 0.7f);
  Measure(state, [&] {
    grDrawTriangle(&a, &b, &c);
    grDrawTriangle(&a, &c, &d);
  });
}
BENCHMARK(FullScreenTexturedQuad)->Arg(640)->Arg(1600)->Unit(benchmark::kMillisecond);

void FullScreenTranslucentOverlay(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  if (!OpenBoard(width)) return state.SkipWithError("no board");
  // The source colour is black and its alpha comes from the vertices. At alpha 76 a pixel keeps
  // 179/255 of its value with every triangle over it, so 200 becomes about 140.
  guColorCombineFunction(GR_COLORCOMBINE_ZERO);
  grAlphaCombine(GR_COMBINE_FUNCTION_LOCAL, GR_COMBINE_FACTOR_NONE, GR_COMBINE_LOCAL_ITERATED,
                 GR_COMBINE_OTHER_ITERATED, false);
  grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_ZERO, GR_BLEND_ZERO);
  const float w = static_cast<float>(device::Width()), h = static_cast<float>(device::Height());
  Vertex a = At(0, 0, 0, 0, 1, 76), b = At(w, 0, 0, 0, 1, 76), c = At(w, h, 0, 0, 1, 76),
         d = At(0, h, 0, 0, 1, 76);
  Measure(state, [&] {
    grDrawTriangle(&a, &b, &c);
    grDrawTriangle(&a, &c, &d);
  });
}
BENCHMARK(FullScreenTranslucentOverlay)->Arg(640)->Arg(1600)->Unit(benchmark::kMillisecond);

void SmallTexturedTriangles(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  if (!OpenBoard(width)) return state.SkipWithError("no board");
  TextureState(GR_TEXTUREFILTER_BILINEAR);
  // 1000 perspective triangles of about 50 pixels, spread over the screen.
  std::vector<Vertex> triangles;
  // The fixed seed gives the same triangles in each run. The top 24 bits of the state, which a
  // float holds exactly, are divided by 2 to the 24th to give a fraction of range.
  uint32_t seed = 7;
  auto next = [&](float range) {
    seed = seed * 134775813u + 1u;
    return range * static_cast<float>(seed >> 8) / 16777216.0f;
  };
  // The margin of 12 keeps the corners at x + 10 and y + 10 on the screen.
  const float w = static_cast<float>(device::Width()) - 12, h = static_cast<float>(device::Height()) - 12;
  for (int i = 0; i < 1000; ++i) {
    // Separate declarators are initialised from left to right, so the order of the draws from next
    // is fixed; as arguments of one call it would not be.
    float x = next(w), y = next(h), s = next(200), t = next(200), w0 = 0.2f + next(0.8f);
    triangles.push_back(At(x, y, s, t, w0));
    // The edges (10, 1) and (3, 10) give an area of (100 - 3) / 2 = 48.5 pixels. The factors 0.9
    // and 1.1 give the three corners different depths, which makes the mapping a perspective one.
    triangles.push_back(At(x + 10, y + 1, s + 12, t, w0 * 0.9f));
    triangles.push_back(At(x + 3, y + 10, s, t + 12, w0 * 1.1f));
  }
  Measure(state, [&] {
    for (size_t i = 0; i < triangles.size(); i += 3)
      grDrawTriangle(&triangles[i], &triangles[i + 1], &triangles[i + 2]);
  });
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(SmallTexturedTriangles)->Arg(640)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace
