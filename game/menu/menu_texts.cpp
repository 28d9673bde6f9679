// Texts the team sheet and the match side panel share: the names of the
// five play styles, in their fixed cells.
#include "game/menu/menu.h"

const char PlayStyleNames[5][PlayStyleNameSize] = {"Very Defensive", "Defensive", "Moderate",
                                                   "Attacking", "Very Attacking"};
const char PlayStyleTitles[5][PlayStyleNameSize] = {" VERY DEFENSIVE", " DEFENSIVE", " MODERATE",
                                                    " ATTACKING", " VERY ATTACKING"};
