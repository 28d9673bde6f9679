// The 3D board build's scene beside a plain fill of the board's frame
// buffer: the 8-bit benchmark's match scene and cameras at 640 x 480 and
// 1600 x 1200 drawn through the board build into our device, small textured
// triangles and a full-screen textured quad. Each figure carries "x_fill",
// its time over the time of one plain fill of the frame, both measured in the
// same run; bench/compare_builds.sh puts the frame times beside the 8-bit
// build's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "engine-glide/glide.h"
#include "platform/glide/device.h"
#include "platform/headless.h"
#include "tests/support/match_objects.h"

namespace {

// The board at a screen size with the game's slots and the match scene.
bool StartScene(int32_t width, int32_t height) {
  static const bool folder = [] {
    platform::headless::Reset();
    std::filesystem::current_path(QV_GAME_FOLDER);
    return true;
  }();
  (void)folder;
  ShutdownGraphics();
  testing_support::ClearObjectTables();
  glide::device::Reset();
  BindGlide();
  if (!InitGraphics(width, height)) return false;
  try {
    CreateImageSurface(width, height);
    LoadImageSurface("gfx\\text.bmp", 0);
    LoadImageSurface("gfx\\gr03.bmp", 0);
    for (const char* page : {"gfx\\gr03.bmp", "gfx\\crwd.bmp", "gfx\\krads.bmp", "gfx\\tile.bmp",
                             "gfx\\text.bmp", "gfx\\flags.bmp", "gfx\\circle.bmp"})
      LoadImageMemory(page);
  } catch (const std::exception&) {
    return false;
  }
  BuildFontTables();
  DownloadTextures();
  SavePalette();
  PitchType = 3;
  const testing_support::MatchScene scene = testing_support::BuildMatchObjects();
  TObjectRecord& pitch = SceneObjects[scene.pitch];
  for (int i = 0; i < pitch.polygonCount; ++i) {
    pitch.polygons[i].type = 21;
    pitch.polygons[i].colour = 192;
  }
  testing_support::AddMatchPlayers(scene);
  PrepareSceneObjects();
  BuildStaticScene();
  ClipTriangles = 0;
  return true;
}

// The back buffer through the lock, as the scanner writes it.
struct Frame {
  uint16_t* pixels = nullptr;
  size_t bytes = 0;
  Frame() {
    glide::LfbInfo info{};
    if (glide::grLfbLock(glide::GR_LFB_WRITE_ONLY, glide::GR_BUFFER_BACKBUFFER, glide::GR_LFBWRITEMODE_555,
                         glide::GR_ORIGIN_UPPER_LEFT, true, &info)) {
      pixels = static_cast<uint16_t*>(info.pointer);
      bytes = static_cast<size_t>(info.strideBytes) * glide::device::Height();
      glide::grLfbUnlock(glide::GR_LFB_WRITE_ONLY, glide::GR_BUFFER_BACKBUFFER);
    }
  }
};

double PlainFillSeconds(const Frame& frame) {
  const int reps = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) {
    std::memset(frame.pixels, i & 255, frame.bytes);
    benchmark::DoNotOptimize(frame.pixels);
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

template <typename Draw>
void Measure(benchmark::State& state, const Frame& frame, Draw draw) {
  const double fill = PlainFillSeconds(frame);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    draw();
    benchmark::DoNotOptimize(frame.pixels);
    benchmark::ClobberMemory();
  }
  const double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  state.counters["x_fill"] = each / fill;
  state.counters["fill_us"] = fill * 1e6;
}

bool Started(benchmark::State& state) {
  if (StartScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)))) return true;
  state.SkipWithError("the board could not be started on the game folder's data");
  return false;
}

void BM_PlainFill(benchmark::State& state) {
  if (!Started(state)) return;
  const Frame frame;
  Measure(state, frame, [&frame] { std::memset(frame.pixels, 7, frame.bytes); });
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.bytes));
}

// Textured triangles drawn per second, from the device's count of them.
void CountTriangles(benchmark::State& state, int32_t before) {
  state.counters["textured_triangles_per_s"] =
      benchmark::Counter(static_cast<double>(RenderCounters[0] - before), benchmark::Counter::kIsRate);
}

void BM_MatchCamera(benchmark::State& state) {
  if (!Started(state)) return;
  const Frame frame;
  FreeCamera = 0;
  Camera = {16896, 7000, 0, 512, 0, 0, 0};
  CameraPosition = {16896, 7000, 0};
  UpdateCameraMatrix();
  SetPitchZoom(ScreenWidth * 148 / 640, true);
  const int32_t before = RenderCounters[0];
  Measure(state, frame, [] {
    DrawPitchBackground();
    DrawScenePolygons();
  });
  CountTriangles(state, before);
  state.counters["polygons"] = ScenePolygonCount;
}

void BM_FreeCamera(benchmark::State& state) {
  if (!Started(state)) return;
  const Frame frame;
  FreeCamera = 1;
  Camera = {16896, 8000, 600, 1024 - 70, 0, 1024, -9000};
  UpdateCameraMatrix();
  const int32_t before = RenderCounters[0];
  Measure(state, frame, [] {
    ClearScreenSky();
    RenderStaticScene();
    RenderSceneObjects();
    DrawStaticPolygons();
    DrawScenePolygons();
  });
  FreeCamera = 0;
  CountTriangles(state, before);
  state.counters["polygons"] = ScenePolygonCount + StaticPolygonCount;
}

// A grid of small perspective-textured triangles from the crowd page.
void BM_SmallTexturedTriangles(benchmark::State& state) {
  if (!Started(state)) return;
  const Frame frame;
  ClipTriangles = 0;
  constexpr float Side = 8.0f;
  const int columns = ScreenWidth / 8, rows = ScreenHeight / 8;
  Measure(state, frame, [columns, rows] {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const float x = static_cast<float>(c) * Side, y = static_cast<float>(r) * Side;
        TextureTriangle({x, y}, {x + Side, y}, {x, y + Side}, PackTexel(0, 0), PackTexel(31, 0), PackTexel(0, 31),
                        3000, 3100, 3200, 4);
      }
    }
  });
  state.SetItemsProcessed(state.iterations() * columns * rows);
}

// The whole frame as one textured quad (affine, bilinear): the pitch page.
void BM_FullScreenTexturedQuad(benchmark::State& state) {
  if (!Started(state)) return;
  const Frame frame;
  CameraPosition = {16896, 25088, 4000};
  SceneObjectCount = 0;
  Measure(state, frame, [] { DrawPitchBackground(); });
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frame.bytes / 2));
}

BENCHMARK(BM_PlainFill)->Args({640, 480})->Args({1600, 1200});
BENCHMARK(BM_MatchCamera)->Args({640, 480})->Args({1600, 1200});
BENCHMARK(BM_FreeCamera)->Args({640, 480})->Args({1600, 1200});
BENCHMARK(BM_SmallTexturedTriangles)->Args({640, 480});
BENCHMARK(BM_FullScreenTexturedQuad)->Args({640, 480})->Args({1600, 1200});

}  // namespace
