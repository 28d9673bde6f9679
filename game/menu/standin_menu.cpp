// Stand-ins for the front end's screens that are not built yet. Each shows
// the common placeholder screen, after the messages its screen gives when
// there is nothing to show.
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

void DrawMatchInfo() {}
