// The software-drawn build's skid marks: a mark takes the colour of the
// grass under it, darkened through the shade table.
#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

void ColourSkidMark(TObjectRecord& mark) {
  if (ShadeTable == nullptr || mark.polygons == nullptr || mark.polygonCount == 0) return;
  mark.polygons[0].colour = ShadeTable[0x3000 + PitchTexelAt(mark)];
}
