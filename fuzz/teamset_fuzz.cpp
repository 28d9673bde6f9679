// Fuzz target: a whole teamset file through LoadTeamset, then SaveTeamset of
// what was read, read again. After the load every name ends inside its
// field, play styles are in range, speeds are kept aside and no suspension
// came in; the bytes past what the file held are as they were; the written
// file is the loaded records byte for byte, and reading it back gives them.
//
// Inputs are capped at the 257 records the reader takes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/manager/manager.h"

namespace {

constexpr size_t ReadLimit = TeamSlots * sizeof(TTeamRecord);

template <size_t N>
void EndsInside(const char (&field)[N]) {
  fuzz::Require(std::memchr(field, 0, N) != nullptr);
}

void CheckTeams(int32_t records) {
  fuzz::Require(LoadedTeamCount == records);
  fuzz::Require(TeamCount == (records < MaxTeams ? records : MaxTeams));
  fuzz::Require(TeamGridRows == 27);
  for (int32_t t = 0; t < TeamCount; ++t) {
    const TTeamRecord& team = Teams[t];
    EndsInside(team.Name);
    EndsInside(team.TacticsName);
    EndsInside(team.ShortName);
    fuzz::Require(team.PlayStyle < 5);
    for (const TPlayerRecord& player : team.Players) {
      EndsInside(player.Name);
      fuzz::Require(player.StoredSpeed == player.Speed && player.Suspension == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > ReadLimit) size = ReadLimit;
  const std::string path = fuzz::WriteInput("fuzz.tdt", data, size);
  auto* bytes = reinterpret_cast<uint8_t*>(Teams);
  std::memset(bytes, 0xA5, sizeof Teams);
  const bool loaded = LoadTeamset(path);
  const auto records = static_cast<int32_t>(size / sizeof(TTeamRecord));
  fuzz::Require(loaded == (records > 0));
  CheckTeams(records);
  for (size_t i = size; i < sizeof Teams; ++i) fuzz::Require(bytes[i] == 0xA5);
  // Records the load did not put right (the two beyond the game's 255) are
  // as the file had them.
  for (int32_t t = TeamCount; t < records; ++t)
    fuzz::Require(std::memcmp(&Teams[t], data + t * sizeof(TTeamRecord), sizeof(TTeamRecord)) == 0);

  TeamsetFileName = fuzz::ScratchFolder() + "/saved.tdt";
  SaveTeamset();
  const std::string saved = fuzz::ReadBack(TeamsetFileName);
  fuzz::Require(saved.size() == static_cast<size_t>(LoadedTeamCount) * sizeof(TTeamRecord));
  fuzz::Require(std::memcmp(saved.data(), Teams, saved.size()) == 0);
  auto kept = std::make_unique<TTeamRecord[]>(TeamSlots);
  std::memcpy(static_cast<void*>(kept.get()), Teams, sizeof Teams);
  fuzz::Require(LoadTeamset(TeamsetFileName) == loaded);
  CheckTeams(records);
  // A second load of what a load gave changes only older stored names.
  for (int32_t t = 0; t < TeamCount; ++t) {
    fuzz::Require(Teams[t].PlayStyle == kept[t].PlayStyle && Teams[t].Country == kept[t].Country);
    fuzz::Require(std::memcmp(Teams[t].ShortName, kept[t].ShortName, sizeof Teams[t].ShortName) == 0);
  }
  TeamsetFileName.clear();
  return 0;
}
