// The 8-bit display's faces for the objects built in code: the marker, ring
// and arc faces in the colour they were asked for, and pitch tiles only for
// the textured pitch.
#include "engine/krgdx.h"
#include "engine/krgdx_faces.h"

TBuiltFace MarkerFace() { return {0, 68}; }

TBuiltFace RingFace(bool band, int32_t colour) {
  return {static_cast<uint8_t>(band ? 1 : 2), static_cast<int16_t>(colour)};
}

TBuiltFace ArcBandFace(int32_t colour) { return {1, static_cast<int16_t>(colour)}; }

// The tiles exist only for the textured pitch.
bool PitchTilesWanted() { return PitchMode == 3; }
