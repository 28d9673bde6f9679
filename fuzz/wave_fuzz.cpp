// Fuzz target: a wave file as it comes from the disk, through ReadWave. The
// reader either gives a format and data that fit what it checked (no more
// data and no more extra format bytes than the file holds) or raises its
// error with a text.
#include <cstdint>
#include <string>

#include "engine/krsnd.h"
#include "engine/krx.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("fuzz.wav", data, size);
  TWave wave;
  try {
    ReadWave(path, wave);
    fuzz::Require(wave.data.size() <= size);
    fuzz::Require(wave.extra.size() <= size);
  } catch (const GameError& error) {
    fuzz::Require(error.what()[0] != 0);
  }
  return 0;
}
