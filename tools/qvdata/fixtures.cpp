// The league fixture lists "sys\fix<N>.dat", one for every league size the
// game offers. A list holds both legs: each team meets every other once per
// leg, plays once a week, and alternates home and away as far as a round
// robin allows; the second leg repeats the first with home and away changed.
#include <cstring>
#include <vector>

#include "game/manager/manager.h"
#include "tools/qvdata/writers.h"

namespace {

constexpr int LeagueSizes[] = {4, 8, 10, 12, 14, 16, 18, 20, 22};

// The first leg by the circle method: team N - 1 stays put while the others
// turn round it.
std::vector<uint8_t> FixtureList(int teams) {
  TFixture fixtures[FixtureSlots] = {};
  const int turning = teams - 1;
  for (int week = 0; week < turning; ++week) {
    TFixture* first = &fixtures[FixturesPerWeek * week];
    TFixture* second = &fixtures[FixturesPerWeek * (week + turning)];
    for (int k = 0; k < teams / 2; ++k) {
      int home, away;
      if (k == 0) {
        home = week % 2 == 0 ? teams - 1 : week;
        away = week % 2 == 0 ? week : teams - 1;
      } else {
        const int a = (week + k) % turning;
        const int b = (week - k + turning) % turning;
        home = k % 2 == 1 ? a : b;
        away = k % 2 == 1 ? b : a;
      }
      first[k] = {0, static_cast<uint8_t>(home), static_cast<uint8_t>(away), 0, 0};
      second[k] = {0, static_cast<uint8_t>(away), static_cast<uint8_t>(home), 0, 0};
    }
  }
  std::vector<uint8_t> bytes(FixtureFileSize);
  std::memcpy(bytes.data(), fixtures, bytes.size());
  return bytes;
}

bool WriteFixtures(const std::string& folder) {
  for (int teams : LeagueSizes)
    if (!WriteGameFile(folder, "sys/fix" + std::to_string(teams) + ".dat", FixtureList(teams)))
      return false;
  return true;
}

const DataWriter fixtures("fixture lists", WriteFixtures);

}  // namespace
