// Stand-ins for the parts of the match engine that are not built yet: one
// definition each, under the real name, removed as the real code lands.
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

// Match set-up


// Flow, camera and replays

void ApplyFatigue() {}

// Computer sides
void CpuController(uint8_t) {}



// Fouls, injuries and discipline: the foul states end at once (a free kick
// or a penalty goes on as open play, an injury back to its free kick), the
// shoot-out is decided at once.
bool UpdateFreeKick() {
  SetMatchState(state::OpenPlay);
  return true;
}
bool UpdatePenalty() {
  SetMatchState(state::OpenPlay);
  return true;
}
bool UpdateInjury() {
  SetMatchState(state::FreeKick);
  return true;
}
bool UpdateShootout() {
  HalfCounter = 1;
  SetMatchState(state::FullTime);
  return true;
}
uint8_t SubstitutionsLeft[2] = {3, 3};

