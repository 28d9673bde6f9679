// The game palette: one table of 256 colours, the only place the game's
// colours are defined. Every bitmap the generator writes carries it, and the
// shade table is built from it.
#pragma once

#include <array>

#include "platform/platform.h"

const std::array<platform::PaletteEntry, 256>& GamePaletteColours();
