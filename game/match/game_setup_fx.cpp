// The 3D board build's share of the match set-up: the pitch's faces are
// white translucent overlays, the player models are left as they are, the
// scanner colours are kept as 16-bit pixels, and the cursor rings keep the
// faces their ring objects were built with.
#include "engine/krgdx.h"
#include "game/match/game.h"

void DressPitchFaces(TObjectRecord& pitch) {
  if (pitch.polygons == nullptr) return;
  for (int i = 0; i < pitch.polygonCount; ++i) {
    pitch.polygons[i].type = 21;
    pitch.polygons[i].colour = 192;
  }
}

bool WidensPlayerModels() { return false; }

// Each side's scanner colour as X1R5G5B5, in both halves of the word.
void SetScannerColourPair(uint8_t c0, uint8_t c1) {
  const uint8_t colours[2] = {c0, c1};
  for (int side = 0; side < 2; ++side) {
    const TPaletteEntry& e = GamePalette[colours[side]];
    const uint32_t w = static_cast<uint32_t>(((e.red >> 3) << 10) + ((e.green >> 3) << 5) + (e.blue >> 3));
    ScannerColourPair[side] = w + w * 65536;
  }
}

void ColourCursorRing(TObjectRecord&) {}
