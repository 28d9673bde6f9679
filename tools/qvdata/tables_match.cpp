// The match engine's table: "sys\power.dat", the strength of a kick by the
// squared distance (pitch units) of the ball from the kicker. Only entries
// 1..379 are looked up; 0 and 380..511 repeat their neighbours, so a look-up
// just outside the range gives the strength at its edge.
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/qvdata/writers.h"

namespace {

constexpr int32_t Entries = 512;
constexpr int32_t FirstUsed = 1, LastUsed = 379;
constexpr double Weakest = 220, Strongest = 330;

// A smooth rise that levels out toward the far end: a ball a little further
// off is met with a longer swing, up to the strongest kick. A shot is this
// times 47, well under the ball's speed limit of 16191.
int32_t KickStrength(int32_t squaredDistance) {
  const double t = static_cast<double>(squaredDistance - FirstUsed) / (LastUsed - FirstUsed);
  const double eased = 1.0 - (1.0 - t) * (1.0 - t);
  return static_cast<int32_t>(std::nearbyint(Weakest + (Strongest - Weakest) * eased));
}

std::vector<uint8_t> KickPowerBytes() {
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; i < Entries; ++i) {
    const int32_t d = i < FirstUsed ? FirstUsed : i > LastUsed ? LastUsed : i;
    const auto v = static_cast<uint32_t>(KickStrength(d));
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(v >> (8 * b)));
  }
  return bytes;
}

bool WriteKickPowerTable(const std::string& folder) {
  return WriteGameFile(folder, "sys/power.dat", KickPowerBytes());
}

const DataWriter kickPowerTable("kick-power table", WriteKickPowerTable);

}  // namespace
