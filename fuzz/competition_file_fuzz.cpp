// Fuzz target: a saved competition as it comes from the disk, read by the
// game's reader. A refused file leaves every record as it was; an accepted
// one written back is the same file, and its teams fill the league rows and
// cup entries as the team grid fills them before it is played to its end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/krx.h"
#include "fuzz/competition_play.h"
#include "fuzz/fuzz_support.h"
#include "game/manager/manager.h"
#include "game/menu/menu.h"

namespace {

// The grid's last step: the teams taking part in teamset order, at most the
// competition's size, then 101 exchanges of two rows or entries.
template <typename Get>
void FillAndShuffle(int32_t size, Get slot) {
  int32_t filled = 0;
  for (int32_t team = 0; team < EntrantSlots && filled < size; ++team) {
    const uint8_t entrant = CompetitionEntrants[team];
    if (entrant == 0) continue;
    const bool player = entrant == 2;
    slot(filled++) = {static_cast<uint8_t>(team), static_cast<uint8_t>(player ? 1 : 0),
                      static_cast<uint8_t>(player ? control::Keys1 : control::Computer)};
  }
  fuzz::Require(filled == size);
  for (int32_t n = 0; n < 101; ++n) {
    const int32_t a = Random(size);
    const int32_t b = Random(size);
    std::swap(slot(a), slot(b));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz::LinkFolder("Competitions"), true);
  (void)ready;
  fuzz::SetUpOtherCompetition();
  const std::vector<uint8_t> before = fuzz::RecordBytes(CompetitionFile::Prepared);
  fuzz::WriteInput("input.qvc", data, size);
  if (!ReadCompetitionFile("input")) {
    fuzz::Require(fuzz::RecordBytes(CompetitionFile::Prepared) == before);
    return 0;
  }
  const std::vector<uint8_t> taken = fuzz::RecordBytes(CompetitionFile::Prepared);
  fuzz::Require(std::equal(taken.begin(), taken.end(), data));
  fuzz::Require(WriteCompetitionFile("back"));
  fuzz::Require(fuzz::ReadBack(fuzz::ScratchFolder() + "/back.qvc") ==
                std::string(taken.begin(), taken.end()));
  fuzz::SetUpOtherCompetition();
  fuzz::Require(ReadCompetitionFile("back"));
  fuzz::Require(fuzz::RecordBytes(CompetitionFile::Prepared) == taken);

  const uint8_t kind = CompetitionKind;
  const bool league = (kind & (LeagueKind | SeasonKind)) != 0;
  const bool cup = (kind & (CupKind | SeasonKind)) != 0;
  if (league)
    FillAndShuffle(CompetitionState.teams,
                   [](int32_t i) -> TEntrant& { return CompetitionState.rows[i].entrant; });
  if (cup)
    FillAndShuffle(league ? CompetitionState.teams : CupState.teamsLeft,
                   [](int32_t i) -> TEntrant& { return CupState.entries[i]; });
  fuzz::PlayToTheEnd();
  return 0;
}
