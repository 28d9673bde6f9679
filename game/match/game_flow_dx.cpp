// The software-drawn build's share of the match flow: the kits are painted
// into the images the renderer reads, so nothing has to be sent anywhere.
#include "game/match/game.h"

void SendKitTextures() {}
