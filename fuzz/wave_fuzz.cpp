// Fuzz target: a wave file as it comes from the disk. The reader either
// gives a format and data that fit what it checked, or raises its error.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/krsnd.h"
#include "engine/krx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string name = "/tmp/quorvel-wave-fuzz-" + std::to_string(getpid()) + ".wav";
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  TWave wave;
  try {
    ReadWave(name, wave);
    if (wave.data.size() > size) __builtin_trap();
  } catch (const GameError&) {
  }
  return 0;
}
