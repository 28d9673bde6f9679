// Fuzz target: a saved competition as it comes from the disk (the kind byte,
// then the league, cup and season blocks), advanced by the competition
// operations. None of them may reach outside its records.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/manager/manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t image[1 + sizeof(TCompetitionState) + sizeof(TCupState) + sizeof(TSeasonSchedule)] = {};
  std::memcpy(image, data, size < sizeof(image) ? size : sizeof(image));
  CompetitionKind = image[0];
  std::memcpy(&CompetitionState, image + 1, sizeof(CompetitionState));
  std::memcpy(&CupState, image + 1 + sizeof(CompetitionState), sizeof(CupState));
  std::memcpy(&SeasonSchedule, image + 1 + sizeof(CompetitionState) + sizeof(CupState),
              sizeof(SeasonSchedule));
  // The fixtures the input reached (the rest are zero and add nothing new
  // but time: each result ranks the table again).
  const size_t fixturesAt = 1 + offsetof(TCompetitionState, fixtures);
  const size_t reached = size > fixturesAt ? (size - fixturesAt + sizeof(TFixture) - 1) / sizeof(TFixture) : 0;
  for (size_t k = 0; k < reached && k < static_cast<size_t>(FixtureSlots); ++k)
    RecordLeagueResult(CompetitionState.fixtures[k]);
  for (const TFixture& tie : CupState.ties) RecordCupResult(tie);
  NextCupRound();
  RecordCupResult(CupState.ties[0]);
  return 0;
}
