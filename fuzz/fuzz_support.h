// What the fuzz targets share: the one scratch folder through which a reader
// that only reads by name gets its input. The folder is made once per
// process and removed at exit; the current folder is never changed, so
// libFuzzer keeps finding its corpus and writing its findings where it was
// told. Readers that log a refusal append to qvdebug.txt in the current
// folder, a line per refused input: a folder without a log of its own gets
// one that is a link to /dev/null, so the log cannot grow while fuzzing.
// Run the targets from a folder of their own (./setup.sh fuzz does).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fuzz {

// Made before the first input, once in each target: the game's logging is
// unchanged, its lines go nowhere. A log that is there already (a real file)
// is left alone.
[[maybe_unused]] static const bool DebugLogSilenced = [] {
  std::error_code error;
  const std::filesystem::path log("qvdebug.txt");
  if (!std::filesystem::exists(std::filesystem::symlink_status(log, error)))
    std::filesystem::create_symlink("/dev/null", log, error);
  return true;
}();

inline const std::string& ScratchFolder() {
  // Never destroyed: the removal at exit still needs it.
  static const std::string* folder = [] {
    // In memory where the system has such a folder: the inputs go through it
    // thousands of times a second.
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", error) &&
                                                 access("/dev/shm", W_OK) == 0
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    const std::filesystem::path path = parent / ("quorvel-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    auto* name = new std::string(path.string());
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return name;
  }();
  return *folder;
}

// The input as the whole of a file of that name in the scratch folder; its
// full path.
inline std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = ScratchFolder() + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}

// The whole of a file, for reading back what a writer wrote.
inline std::string ReadBack(const std::string& path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    std::fclose(file);
  }
  return bytes;
}

// A check that must hold after a read: a finding when it does not.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace fuzz
