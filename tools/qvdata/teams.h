// The clubs of the default teamset, for the generator's other parts.
#pragma once

#include <cstdint>

#include "game/manager/manager.h"

// The record of club index (0-based) as the default teamset holds it.
TTeamRecord DefaultTeam(int32_t index);
