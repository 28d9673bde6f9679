// What the objects built in code take from their build: the polygon type and
// colour of the marker, ring and arc faces, and whether the pitch tiles are
// built. Each build defines these in its own file; the builders are shared.
#pragma once

#include <cstdint>

struct TBuiltFace {
  uint8_t type;
  int16_t colour;
};

// The marker's one triangle.
TBuiltFace MarkerFace();
// A ring's faces: its band's quads, or the lines of a ring without width,
// given the colour asked for.
TBuiltFace RingFace(bool band, int32_t colour);
// An arc's band quads (the disc at its centre keeps type 15 and the colour).
TBuiltFace ArcBandFace(int32_t colour);
// Whether BuildPitchTileObjectA and B build their tiles (else they leave
// the object empty).
bool PitchTilesWanted();
