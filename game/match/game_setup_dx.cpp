// The software-drawn build's share of the match set-up: flat pitch faces in
// the line colour, widened outfield models, and cursor rings shaded for the
// grass they lie on.
#include "engine/krgdx.h"
#include "game/match/game.h"

void DressPitchFaces(TObjectRecord& pitch) {
  if (pitch.polygons == nullptr) return;
  for (int i = 0; i < pitch.polygonCount; ++i) pitch.polygons[i].colour = 228;
}

bool WidensPlayerModels() { return true; }

// Only the 3D board keeps scanner colours of its own.
void SetScannerColourPair(uint8_t, uint8_t) {}

// The rings take the pitch's own shade, as if lit from above; a pitch type
// without a colour set takes the normal pitch's.
void ColourCursorRing(TObjectRecord& ring) {
  if (ShadeTable == nullptr || ring.polygons == nullptr) return;
  const int32_t type = PitchType >= 0 && PitchType < 6 ? PitchType : 3;
  const uint8_t colour = ShadeTable[205 * 256 + PitchColourSets[type][1]];
  for (int i = 0; i < ring.polygonCount; ++i) ring.polygons[i].colour = colour;
}
