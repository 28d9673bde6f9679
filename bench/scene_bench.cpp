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

#include "platform/headless.h"
#include "tests/support/match_scene.h"

namespace {

// Graphics started as in the game at a screen size, with the match scene
// built in them; the back buffer is the frame buffer.
bool StartScene(int32_t width, int32_t height) {
  static const bool folder = [] {
    platform::headless::Reset();
    std::filesystem::current_path(QV_GAME_FOLDER);
    return true;
  }();
  (void)folder;
  testing_support::StopGraphics();
  if (!testing_support::StartGraphics(width, height)) return false;
  PitchType = 3;
  const testing_support::MatchScene scene = testing_support::BuildMatchObjects();
  testing_support::AddMatchPlayers(scene);
  PrepareSceneObjects();
  BuildStaticScene();
  return true;
}

struct Frame {
  std::vector<uint8_t>& pixels;
  Frame() : pixels(BackBuffer->pixels) {}
};

// Seconds for one plain fill of the frame, as the mean of many.
double PlainFillSeconds(const Frame& frame) {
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
  if (!StartScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)))) {
    state.SkipWithError("graphics could not be started on the game folder's data");
    return;
  }
  Frame frame;
  Measure(state, frame, [&frame] { std::memset(frame.pixels.data(), 7, frame.pixels.size()); });
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.pixels.size()));
}

// The match view of play: the tiled pitch blitted, then the scene drawn.
void BM_MatchCamera(benchmark::State& state) {
  if (!StartScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)))) {
    state.SkipWithError("graphics could not be started on the game folder's data");
    return;
  }
  Frame frame;
  FreeCamera = 0;
  PitchMode = 3;
  Camera = {16896, 7000, 0, 512, 0, 0, 0};
  CameraPosition = {16896, 7000, 0};
  UpdateCameraMatrix();
  SetPitchZoom(ScreenWidth * 148 / 640, true);
  Measure(state, frame, [] {
    DrawPitchBackground();
    LockImage(-1);
    DrawScenePolygons();
    UnlockImage(-1);
  });
  state.counters["polygons"] = ScenePolygonCount;
}

// A replay's view: the stadium and the scene from behind a goal.
void BM_FreeCamera(benchmark::State& state) {
  if (!StartScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)))) {
    state.SkipWithError("graphics could not be started on the game folder's data");
    return;
  }
  Frame frame;
  FreeCamera = 1;
  Camera = {16896, 8000, 600, 1024 - 70, 0, 1024, -9000};
  UpdateCameraMatrix();
  Measure(state, frame, [] {
    ClearScreenSky();
    RenderStaticScene();
    RenderSceneObjects();
    LockImage(-1);
    DrawStaticPolygons();
    DrawScenePolygons();
    UnlockImage(-1);
  });
  FreeCamera = 0;
  state.counters["polygons"] = ScenePolygonCount + StaticPolygonCount;
}

// A quadrilateral covering the whole frame, flat or textured.
void BM_FlatSpans(benchmark::State& state) {
  if (!StartScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)))) {
    state.SkipWithError("graphics could not be started on the game folder's data");
    return;
  }
  Frame frame;
  LockImage(-1);
  ClipEnabled = 0;
  const int32_t w = ScreenWidth - 1, h = ScreenHeight - 1;
  Measure(state, frame, [w, h] { FillQuad({0, 0}, {w, 0}, {w, h}, {0, h}, ColourFillWords[113]); });
  UnlockImage(-1);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frame.pixels.size()));
}

void BM_TexturedSpans(benchmark::State& state) {
  if (!StartScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)))) {
    state.SkipWithError("graphics could not be started on the game folder's data");
    return;
  }
  Frame frame;
  LockImage(-1);
  ClipEnabled = static_cast<uint8_t>(state.range(2));
  const int32_t w = ScreenWidth - 1, h = ScreenHeight - 1;
  Measure(state, frame, [w, h] {
    TextureQuad({0, 0}, {w, 0}, {w, h}, {0, h}, PackTexel(0, 0), PackTexel(255, 0),
                PackTexel(255, 255), PackTexel(0, 255), 128, 4);
  });
  UnlockImage(-1);
  ClipEnabled = 0;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frame.pixels.size()));
}

BENCHMARK(BM_PlainFill)->Args({640, 480})->Args({1600, 1200});
BENCHMARK(BM_MatchCamera)->Args({640, 480})->Args({1600, 1200});
BENCHMARK(BM_FreeCamera)->Args({640, 480})->Args({1600, 1200});
BENCHMARK(BM_FlatSpans)->Args({640, 480})->Args({1600, 1200});
BENCHMARK(BM_TexturedSpans)->Args({640, 480, 0})->Args({640, 480, 1})->Args({1600, 1200, 0});

}  // namespace
