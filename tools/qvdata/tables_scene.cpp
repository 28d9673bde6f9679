// The 3D engine's tables: "sys\sqrt.dat", the square roots it looks up, and
// "sys\qv.ct", the colour table that lights every palette colour.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/qvdata/palette.h"
#include "tools/qvdata/writers.h"

namespace {

// Entry i is the root of i rounded down: at most 255, so no entry wraps to
// 0 in its byte.
std::vector<uint8_t> SqrtTableBytes() {
  std::vector<uint8_t> table(65536);
  uint32_t root = 0;
  for (uint32_t i = 0; i < table.size(); ++i) {
    while ((root + 1) * (root + 1) <= i) ++root;
    table[i] = static_cast<uint8_t>(root);
  }
  return table;
}

bool WriteSqrtTable(const std::string& folder) {
  return WriteGameFile(folder, "sys/sqrt.dat", SqrtTableBytes());
}

// Row L, column c: the palette colour nearest to colour c at light L, that
// is c's red, green and blue times L / 128 (held at 255). Row 128 is the
// palette itself; colour 0, the colour key, stays 0 and is never the shade
// of another colour.
std::vector<uint8_t> ShadeTableBytes() {
  const auto& palette = GamePaletteColours();
  std::vector<uint8_t> table(65536);
  for (int level = 0; level < 256; ++level) {
    for (int c = 0; c < 256; ++c) {
      uint8_t& entry = table[level * 256 + c];
      if (level == 128 || c == 0) {
        entry = static_cast<uint8_t>(c);
        continue;
      }
      auto lit = [level](uint8_t channel) {
        const int value = channel * level / 128;
        return value > 255 ? 255 : value;
      };
      const int r = lit(palette[c].red), g = lit(palette[c].green), b = lit(palette[c].blue);
      int best = 1;
      int64_t bestDistance = INT64_MAX;
      for (int k = 1; k < 256; ++k) {
        const int dr = palette[k].red - r, dg = palette[k].green - g, db = palette[k].blue - b;
        // Green counts most and blue least, roughly as the eye weighs them.
        const int64_t distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
          bestDistance = distance;
          best = k;
        }
      }
      entry = static_cast<uint8_t>(best);
    }
  }
  return table;
}

bool WriteShadeTable(const std::string& folder) {
  return WriteGameFile(folder, "sys/qv.ct", ShadeTableBytes());
}

const DataWriter sqrtTable("square-root table", WriteSqrtTable);
const DataWriter shadeTable("colour table", WriteShadeTable);

}  // namespace
