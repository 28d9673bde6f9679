// The software-drawn build's share of the goalkeepers: a fresh keeper mark
// takes the darker shade of the grass it lies on.
#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

// Light row 0x30 of the shade table: the grass in shadow.
void ShadeKeeperMark(TObjectRecord& mark) {
  if (ShadeTable == nullptr || mark.polygons == nullptr || mark.polygonCount == 0) return;
  mark.polygons[0].colour = ShadeTable[0x3000 + PitchTexelAt(mark)];
}
