// The 3D board build's share of the match flow: the repainted kits and the
// new names reach the board before play.
#include "engine/krx.h"
#include "game/match/game.h"

void SendKitTextures() { DownloadTextures(); }
