// The replay list's file search over a folder of thousands of replays,
// beside one plain pass over the same folder's entries: the bounded listing
// (44 names kept, the name test applied) and the full sorted listing. Each
// figure carries "x_pass", its time over the time of the plain pass, both
// measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/menu/menu.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// A folder of count empty replay files, made once per count.
const fs::path& ReplayFolder(int count) {
  static fs::path folder;
  static int made = -1;
  if (made != count) {
    folder = fs::temp_directory_path() / ("quorvel-listing-" + std::to_string(count));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
      const fs::path file = folder / ("Replay " + std::to_string((i * 7919) % count) + ".qvr");
      std::fclose(std::fopen(file.c_str(), "wb"));
    }
    made = count;
  }
  return folder;
}

double PlainPassSeconds(const fs::path& folder) {
  const auto start = std::chrono::steady_clock::now();
  size_t entries = 0;
  for (int round = 0; round < 5; ++round)
    for (const auto& entry : fs::directory_iterator(folder)) entries += entry.is_regular_file();
  benchmark::DoNotOptimize(entries);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 5;
}

template <typename List>
void Measure(benchmark::State& state, List list) {
  const fs::path& folder = ReplayFolder(static_cast<int>(state.range(0)));
  const double pass = PlainPassSeconds(folder);
  const std::string pattern = folder.string() + "/*.qvr";
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(list(pattern));
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["x_pass"] = total / static_cast<double>(state.iterations()) / pass;
}

void BoundedListing(benchmark::State& state) {
  Measure(state, [](const std::string& pattern) {
    return platform::ListFiles(pattern, ReplayNameLimit, ListableFileName);
  });
}

void FullListing(benchmark::State& state) {
  Measure(state, [](const std::string& pattern) { return platform::ListFiles(pattern); });
}

}  // namespace

BENCHMARK(BoundedListing)->Arg(45)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullListing)->Arg(45)->Arg(5000)->Unit(benchmark::kMicrosecond);
