// The font's layout, shared by the font tables and each build's text drawing:
// glyph rows 16 pixels high in colour bands of 48 rows, the tab stops of the
// back buffer's text, and texts that end at their first zero.
#pragma once

#include <cstdint>
#include <string_view>

namespace font {

inline constexpr int32_t FontMemorySlot = 7;  // the font page, measured (and drawn in the 3D build)
inline constexpr int32_t GlyphHeight = 16;
inline constexpr int32_t BandHeight = 48;
inline constexpr uint8_t NoGlyph = 255;
inline constexpr int32_t FirstTabStop = 88, SecondTabStop = 100;

// The text up to its terminating zero.
inline std::string_view UpToZero(std::string_view text) {
  const size_t end = text.find('\0');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace font
