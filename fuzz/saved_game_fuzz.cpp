// Fuzz target: a saved game as it comes from the disk, read by the game's
// reader. A refused file leaves every record and the options as they were;
// an accepted one written back reads the same, and it is played from where
// it was saved to its end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "fuzz/competition_play.h"
#include "fuzz/fuzz_support.h"
#include "game/manager/manager.h"
#include "game/menu/menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::LinkFolder("Saved Games"), true);
  (void)ready;
  fuzz::SetUpOtherCompetition();
  std::fill(std::begin(GameOptions), std::end(GameOptions), 1);
  CompetitionScreenState = {6, 0, {control::Computer, control::Computer}};
  const std::vector<uint8_t> before = fuzz::RecordBytes(CompetitionFile::InProgress);
  fuzz::WriteInput("input.qvg", data, size);
  if (!ReadSavedGame("input")) {
    fuzz::Require(fuzz::RecordBytes(CompetitionFile::InProgress) == before);
    return 0;
  }
  // Written back, the game reads the same again (its stage lowered once
  // more by the second read).
  const std::vector<uint8_t> taken = fuzz::RecordBytes(CompetitionFile::InProgress);
  const uint8_t stage = SeasonSchedule.stage;
  ++SeasonSchedule.stage;
  fuzz::Require(WriteSavedGame("back"));
  fuzz::SetUpOtherCompetition();
  fuzz::Require(ReadSavedGame("back"));
  fuzz::Require(SeasonSchedule.stage == stage);
  fuzz::Require(fuzz::RecordBytes(CompetitionFile::InProgress) == taken);
  fuzz::PlayToTheEnd();
  return 0;
}
