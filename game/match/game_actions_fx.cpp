// The 3D board build's skid marks: a mark keeps the translucent shading its
// marker object was built with; there is no shade table to colour it from.
#include "game/match/game.h"

void ColourSkidMark(TObjectRecord&) {}
