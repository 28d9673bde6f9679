// Fuzz target: a league fixture list ("sys\fixN.dat") through LoadFixtures
// into a league that is then played through. The list fills the fixtures
// from their start and nothing else of the league; the results of its
// fixtures stay inside the league's rows, whose order stays a ranking of
// them.
//
// Inputs are capped at the fixture list's size, which is all the reader
// takes.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/manager/manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > FixtureFileSize) size = FixtureFileSize;
  const std::string path = fuzz::WriteInput("fix.dat", data, size);
  const uint8_t teams = static_cast<uint8_t>(size > 0 ? 2 + data[0] % 23 : 20);
  SetupLeague(teams, 2, 3);
  std::memset(CompetitionState.fixtures, 0xA5, sizeof CompetitionState.fixtures);
  TCompetitionState before;
  std::memcpy(&before, &CompetitionState, sizeof before);
  fuzz::Require(LoadFixtures(path) == static_cast<int32_t>(size));
  const auto* now = reinterpret_cast<const uint8_t*>(&CompetitionState);
  const auto* was = reinterpret_cast<const uint8_t*>(&before);
  const size_t from = offsetof(TCompetitionState, fixtures);
  fuzz::Require(std::memcmp(now, was, from) == 0);
  fuzz::Require(std::memcmp(now + from, data, size) == 0);
  fuzz::Require(std::memcmp(now + from + size, was + from + size, sizeof before - from - size) == 0);

  const int32_t count = static_cast<int32_t>(size / sizeof(TFixture));
  for (int32_t k = 0; k < count; ++k) RecordLeagueResult(CompetitionState.fixtures[k]);
  bool seen[LeagueRankSlots] = {};
  for (int32_t r = 0; r < teams && r < LeagueRankSlots; ++r) {
    const uint8_t row = CompetitionState.order[r];
    fuzz::Require(row < teams && !seen[row]);
    seen[row] = true;
  }
  return 0;
}
