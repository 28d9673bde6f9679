// The 3D board build's share of the goalkeepers: a fresh keeper mark keeps
// the translucent shading of its marker object.
#include "game/match/game.h"

void ShadeKeeperMark(TObjectRecord&) {}
