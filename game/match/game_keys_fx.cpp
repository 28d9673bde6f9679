// The 3D board build's part of the zoom keys: the pitch is not drawn ahead,
// so the frame timer runs on.
#include "game/match/game.h"

void SyncAfterZoom() {}
