// The frame loops' per-build work at their start: this build keeps no
// render counters.
#include "game/match/game.h"

void ClearRenderCounters() {}
