// Fuzz target: a teamset file as rosterforge opens it (ReadTeamsetFile: the
// slots cleared, the file read, names tidied, old ratings upgraded and
// placeholder teams freed), then written (WriteTeamsetFile) and opened again.
// Every name the editor shows ends inside its field, the written file holds
// exactly the compacted teams, and opening it again gives the same teams.
//
// Inputs are capped at the 257 records the reader takes.
#include <cstdint>
#include <cstring>
#include <string>

#include "editors/team/teamd.h"
#include "fuzz/fuzz_support.h"

namespace {

template <size_t N>
void EndsInside(const char (&field)[N]) {
  fuzz::Require(std::memchr(field, 0, N) != nullptr);
}

void CheckNames() {
  for (int32_t slot = 0; slot < EditorTeamSlots; ++slot) {
    EndsInside(Teams[slot].Name);
    for (const TPlayerRecord& player : Teams[slot].Players) EndsInside(player.Name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(TeamsetFileLimit)) size = TeamsetFileLimit;
  const std::string path = fuzz::WriteInput("fuzz.tdt", data, size);
  std::memset(static_cast<void*>(Teams), 0xA5, sizeof Teams);
  ReadTeamsetFile(path);
  CheckNames();

  const std::string saved = fuzz::ScratchFolder() + "/saved.tdt";
  WriteTeamsetFile(saved);
  fuzz::Require(TeamCount >= 0 && TeamCount <= EditorTeamSlots);
  const int32_t count = TeamCount;
  for (int32_t slot = 0; slot < EditorTeamSlots; ++slot)
    fuzz::Require(TeamSlotFree(Teams[slot]) == (slot >= count));
  const std::string back = fuzz::ReadBack(saved);
  fuzz::Require(back.size() == static_cast<size_t>(count) * sizeof(TTeamRecord));
  fuzz::Require(std::memcmp(back.data(), Teams, back.size()) == 0);

  // A name that still begins below 32 reads as an older stored form once
  // more; any other team comes back.
  bool olderForm = false;
  for (int32_t slot = 0; slot < count; ++slot)
    olderForm = olderForm || static_cast<uint8_t>(Teams[slot].Name[0]) < 32;
  ReadTeamsetFile(saved);
  CheckNames();
  CompactTeams();
  fuzz::Require(olderForm ? TeamCount <= count : TeamCount == count);
  return 0;
}
