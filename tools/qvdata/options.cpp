// The default options file "sys\soccer.opt": nine menu states of 52 bytes
// (count, cursor, 22 values) and the camera view, 472 bytes, little-endian.
// Keys 1 against the computer, the first two teams, the options screen's
// defaults with the first value text where a row has none, the textured
// pitch and even, audible volumes, the two built-in key sets (the cursor keys
// with Control and Shift; W S A D with F and G, both clear of the match and
// replay keys), both joysticks "1:Kick 2:Pass" unturned, the dribble assist
// on for every control type and no exercise completed.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/platform.h"
#include "tools/qvdata/writers.h"

namespace {

namespace vk = platform::vk;

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutState(std::vector<uint8_t>& bytes, int32_t count, std::initializer_list<int> values) {
  PutLittleEndian(bytes, static_cast<uint32_t>(count), 4);
  PutLittleEndian(bytes, 0, 4);  // the cursor
  int written = 0;
  for (int value : values) {
    PutLittleEndian(bytes, static_cast<uint16_t>(value), 2);
    ++written;
  }
  for (; written < 22; ++written) PutLittleEndian(bytes, 0, 2);
}

std::vector<uint8_t> DefaultOptions() {
  constexpr int Keys1 = 0, Computer = 4;
  std::vector<uint8_t> bytes;
  PutState(bytes, 11, {});                 // main menu
  PutState(bytes, 2, {Keys1, Computer});   // the two sides' controls
  PutState(bytes, 2, {0, 1});              // the teams of a single game
  PutState(bytes, 18, {1, 16, 1, 1, 1, 2, 3, 1, 1, 1, 1, 1, 1, 3, 2, 60, 80, 60});
  PutState(bytes, 6, {vk::Up, vk::Down, vk::Left, vk::Right, vk::Control, vk::Shift});
  PutState(bytes, 6, {'W', 'S', 'A', 'D', 'F', 'G'});
  PutState(bytes, 5, {1, 1, 1, 1});        // joysticks
  PutState(bytes, 11, {Keys1});            // training: no best times
  PutState(bytes, 4, {1, 1, 1, 1});        // dribbling "Auto"
  PutLittleEndian(bytes, 0, 4);            // the first camera view
  return bytes;
}

bool WriteDefaultOptions(const std::string& folder) {
  return WriteGameFile(folder, "sys/soccer.opt", DefaultOptions());
}

const DataWriter defaultOptions("options file", WriteDefaultOptions);

}  // namespace
