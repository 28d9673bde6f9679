// The frame loops' per-build work at their start: the board's render
// counters start again from 0.
#include <algorithm>

#include "engine/krgdx.h"
#include "game/match/game.h"

void ClearRenderCounters() { std::fill(std::begin(RenderCounters), std::end(RenderCounters), 0); }
