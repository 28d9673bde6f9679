// This build's part of the zoom keys: the frame timer starts afresh after
// the pitch was drawn again at the new zoom.
#include "engine/krx.h"
#include "game/match/game.h"

void SyncAfterZoom() { SyncFrame(); }
