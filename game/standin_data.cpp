// Stand-ins for the teamset, referee and competition code until it is built:
// the files only have to be readable.
#include "engine/krgdx.h"
#include "game/manager.h"

namespace {
bool Readable(const std::string& name) {
  uint8_t first;
  return ReadFileBytes(name, &first, 1) > 0;
}
}  // namespace

bool LoadReferees(const std::string& name) { return Readable(name); }
bool LoadTeamset(const std::string& name) { return Readable(name); }
void FitTeamNames() {}
void SetupCompetition(int32_t, int32_t, int32_t, uint8_t, uint8_t, uint8_t) {}
