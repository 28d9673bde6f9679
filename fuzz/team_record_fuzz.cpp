// Fuzz target: a team record as a teamset or replay file brings it. After
// the load repairs every name ends inside its field, and the tables looked
// up by the record's bytes are never left.
#include <cstdint>
#include <cstring>

#include "game/manager/manager.h"
#include "game/shell/shell.h"
#include "game/match/tactics.h"

namespace {
template <size_t N>
void MustEndInside(const char (&field)[N]) {
  if (std::memchr(field, 0, N) == nullptr) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTeamRecord team{};
  std::memcpy(&team, data, size < sizeof(team) ? size : sizeof(team));
  FixTeamStrings(team);
  for (TPlayerRecord& player : team.Players) {
    CapitaliseName(player.Name);
    MustEndInside(player.Name);
  }
  MustEndInside(team.Name);
  MustEndInside(team.TacticsName);
  MustEndInside(team.ShortName);
  volatile char sink = CountryCode(team.Country)[0];
  sink = KitStyleName(team.HomeKitStyle)[0];
  const std::string file = TeamTacticsFile(std::string(FieldText(team.TacticsName)));
  if (file.rfind("tactics\\", 0) != 0 && file.rfind("sys\\cpu", 0) != 0) __builtin_trap();
  if (file.find('/') != std::string::npos || file.find('\\', file.find('\\') + 1) != std::string::npos)
    __builtin_trap();
  (void)sink;
  return 0;
}
