// A small PNG writer for looking at 8-bit frames: tests and tools write
// surfaces, image slots and the frame on screen through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace platform {

// Writes width x height 8-bit pixels as a palette PNG at a path of this
// machine (not a game path). Row r starts at pixels + r x pitch, so a
// negative pitch with a pointer to the last stored row writes a bottom-up
// picture upright. False when the file cannot be written.
bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height,
              std::ptrdiff_t pitch, const PaletteEntry (&palette)[256]);
// Writes width x height words 0xAARRGGBB (alpha ignored), rows top-down and
// width words apart, as an RGB PNG; false when the file cannot be written.
bool WriteRgbPng(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace platform
