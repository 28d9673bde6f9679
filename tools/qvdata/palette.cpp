// Placeholder palette (a grey ramp) until the game's own colours are chosen.
#include "tools/qvdata/palette.h"

const std::array<platform::PaletteEntry, 256>& GamePaletteColours() {
  static const std::array<platform::PaletteEntry, 256> colours = [] {
    std::array<platform::PaletteEntry, 256> ramp{};
    for (int i = 0; i < 256; ++i)
      ramp[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
    return ramp;
  }();
  return colours;
}
