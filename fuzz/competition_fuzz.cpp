// Fuzz target: a saved competition as it comes from the disk (the kind byte,
// then the league, cup and season blocks), advanced by the competition
// operations. None of them may reach outside its records.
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
  for (const TFixture& fixture : CompetitionState.fixtures) RecordLeagueResult(fixture);
  for (const TFixture& tie : CupState.ties) RecordCupResult(tie);
  NextCupRound();
  RecordCupResult(CupState.ties[0]);
  return 0;
}
