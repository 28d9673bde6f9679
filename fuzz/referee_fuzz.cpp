// Fuzz target: the referee file through LoadReferees. It loads when any byte
// was read; every referee's name ends inside its field, his speed is kept
// aside and he carries no suspension; the team's own name and tactics name
// are left as read, and what a short file does not reach keeps its old
// bytes (names and the put-right bytes apart).
//
// Inputs are capped at the one record the reader takes.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/manager/manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > sizeof(TTeamRecord)) size = sizeof(TTeamRecord);
  const std::string path = fuzz::WriteInput("referee.dat", data, size);
  std::memset(static_cast<void*>(&RefereeTeam), 0, sizeof RefereeTeam);
  fuzz::Require(LoadReferees(path) == (size > 0));
  const auto* bytes = reinterpret_cast<const uint8_t*>(&RefereeTeam);
  for (size_t i = 0; i < size && i < sizeof RefereeTeam.Name; ++i)
    fuzz::Require(bytes[i] == data[i]);
  for (const TPlayerRecord& referee : RefereeTeam.Players) {
    fuzz::Require(std::memchr(referee.Name, 0, sizeof referee.Name) != nullptr);
    fuzz::Require(referee.StoredSpeed == referee.Speed && referee.Suspension == 0);
  }
  for (size_t i = size; i < sizeof RefereeTeam; ++i) {
    const size_t at = i - offsetof(TTeamRecord, Players);
    const bool putRight = i >= offsetof(TTeamRecord, Players) && at < sizeof RefereeTeam.Players &&
                          (at % sizeof(TPlayerRecord) == offsetof(TPlayerRecord, StoredSpeed));
    if (!putRight) fuzz::Require(bytes[i] == 0);
  }
  return 0;
}
