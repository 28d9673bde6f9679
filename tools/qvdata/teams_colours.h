// The palette indices the teamset and the referees use. They are the
// colours the team editor offers in its swatch windows, so a team made in the
// editor and a generated one draw from the same colours; the palette gives
// each of them its role.
#pragma once

#include <cstdint>

// Strong kit colours for shirts, arms, shorts and socks (the editor's kit
// swatches less 0, the transparent black, and 13, the goalkeepers' jersey).
inline constexpr uint8_t KitColours[] = {3,   25,  37,  56,  156, 190, 191,
                                         200, 221, 223, 240, 245, 248, 255};
// Shorts and socks may also be black.
inline constexpr uint8_t Black = 0;
inline constexpr uint8_t White = 255;

// Skin tones, from light to dark (227 is the editor's default skin).
inline constexpr uint8_t SkinColours[] = {227, 224, 226, 220, 207, 210};
// Hair: black, dark brown, brown (the editor's default, 117), auburn,
// blond.
inline constexpr uint8_t HairColours[] = {0, 45, 117, 170, 203};
