// The 3D scene's frame time beside a plain fill of the same frame buffer:
// the match scene through the match camera and a free camera at 640 x 480
// and 1600 x 1200, and the fill rates of flat and textured spans. Each
// figure carries "x_fill", its time over the time of one plain fill of the
// frame, both measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/support/match_scene.h"

namespace {

struct Frame {
  int32_t width, height;
  std::vector<uint8_t> pixels;
  Frame(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  void Attach() {
    ScreenWidth = width;
    ScreenHeight = height;
    ProjScale = width * 10 / 9;
    ScreenCentre = {width / 2, height / 2};
    DrawBuffer = pixels.data();
    DrawPitch = width;
  }
};

// The scene is built once, from the game folder.
bool SceneReady() {
  static const bool ready = [] {
    std::filesystem::current_path(QV_GAME_FOLDER);
    testing_support::StartEngine();
    bool ok = testing_support::LoadTexturePage(3, "gfx\\gr03.bmp") &&
              testing_support::LoadTexturePage(4, "gfx\\crwd.bmp") &&
              testing_support::LoadTexturePage(5, "gfx\\krads.bmp");
    PitchType = 3;
    const testing_support::MatchScene scene = testing_support::BuildMatchObjects();
    testing_support::AddMatchPlayers(scene);
    PrepareSceneObjects();
    BuildStaticScene();
    return ok;
  }();
  return ready;
}

// Seconds for one plain fill of the frame, as the mean of many.
double PlainFillSeconds(Frame& frame) {
  const int reps = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) {
    std::memset(frame.pixels.data(), i & 255, frame.pixels.size());
    benchmark::DoNotOptimize(frame.pixels.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

// Runs the loop, timing it, and reports the time per frame over the fill.
template <typename Draw>
void Measure(benchmark::State& state, Frame& frame, Draw draw) {
  const double fill = PlainFillSeconds(frame);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    draw();
    benchmark::DoNotOptimize(frame.pixels.data());
    benchmark::ClobberMemory();
  }
  const double each =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  state.counters["x_fill"] = each / fill;
  state.counters["fill_us"] = fill * 1e6;
}

void BM_PlainFill(benchmark::State& state) {
  Frame frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  Measure(state, frame, [&frame] { std::memset(frame.pixels.data(), 7, frame.pixels.size()); });
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.pixels.size()));
}

void BM_MatchCamera(benchmark::State& state) {
  if (!SceneReady()) {
    state.SkipWithError("the game folder's data could not be read");
    return;
  }
  Frame frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  frame.Attach();
  FreeCamera = 0;
  PitchMode = 2;  // the checks: the textured pitch is a blit of the display
  Camera = {16896, 7000, 0, 512, 0, 0, 0};
  CameraPosition = {16896, 7000, 0};
  UpdateCameraMatrix();
  SetPitchZoom(ScreenWidth * 148 / 640, false);
  Measure(state, frame, [] {
    DrawPitchBackground();
    DrawScenePolygons();
  });
  state.counters["polygons"] = ScenePolygonCount;
}

void BM_FreeCamera(benchmark::State& state) {
  if (!SceneReady()) {
    state.SkipWithError("the game folder's data could not be read");
    return;
  }
  Frame frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  frame.Attach();
  FreeCamera = 1;
  Camera = {16896, 8000, 600, 1024 - 70, 0, 1024, -9000};
  UpdateCameraMatrix();
  Measure(state, frame, [] {
    ClearScreenSky();
    RenderStaticScene();
    RenderSceneObjects();
    DrawStaticPolygons();
    DrawScenePolygons();
  });
  FreeCamera = 0;
  state.counters["polygons"] = ScenePolygonCount + StaticPolygonCount;
}

// A quadrilateral covering the whole frame, flat or textured.
void BM_FlatSpans(benchmark::State& state) {
  SceneReady();
  Frame frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  frame.Attach();
  ClipEnabled = 0;
  const int32_t w = frame.width - 1, h = frame.height - 1;
  Measure(state, frame, [w, h] { FillQuad({0, 0}, {w, 0}, {w, h}, {0, h}, ColourFillWords[113]); });
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frame.pixels.size()));
}

void BM_TexturedSpans(benchmark::State& state) {
  SceneReady();
  Frame frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  frame.Attach();
  ClipEnabled = static_cast<uint8_t>(state.range(2));
  const int32_t w = frame.width - 1, h = frame.height - 1;
  Measure(state, frame, [w, h] {
    TextureQuad({0, 0}, {w, 0}, {w, h}, {0, h}, PackTexel(0, 0), PackTexel(255, 0),
                PackTexel(255, 255), PackTexel(0, 255), 128, 4);
  });
  ClipEnabled = 0;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frame.pixels.size()));
}

BENCHMARK(BM_PlainFill)->Args({640, 480})->Args({1600, 1200});
BENCHMARK(BM_MatchCamera)->Args({640, 480})->Args({1600, 1200});
BENCHMARK(BM_FreeCamera)->Args({640, 480})->Args({1600, 1200});
BENCHMARK(BM_FlatSpans)->Args({640, 480})->Args({1600, 1200});
BENCHMARK(BM_TexturedSpans)->Args({640, 480, 0})->Args({640, 480, 1})->Args({1600, 1200, 0});

}  // namespace
