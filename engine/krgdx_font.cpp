// The proportional font (three glyph rows, 16 pixels high, in colour bands
// of 48 rows) and the small fixed font: their glyph tables, measured from the
// memory copy of the font image in slot 7, shared by both builds.
#include "engine/krgdx.h"
#include "engine/krgdx_text.h"

// Windows-1252 text: row 0 ends with U grave and A grave; row 2 holds
// punctuation and the accented small letters.
const char* const CharacterOrders[3] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234\xD9\xC0",
    "56789:.abcdefghijklmnopqrstuvwxyz()",
    "+-&?@'_,!\xB0\xE8\xE0\xF9\xE9\xF4\xEA\xEE",
};
uint8_t CharToGlyph[256] = {};
uint8_t GlyphWidths[256] = {};
TGlyphPosition GlyphPositions[256] = {};
TGlyphPosition SmallGlyphPositions[256] = {};
uint32_t ScannerTeamColour[2] = {};

namespace {

using namespace font;

constexpr int32_t FontWidth = 256;    // columns measured in each row
constexpr int32_t ShapesPerRow = 64;  // glyph indices of a row: 64 r .. 64 r + 63

// Colours 0 and 1 are blank when measuring.
bool ColumnEmpty(const uint8_t* page, int32_t height, int32_t width, int32_t row, int32_t column) {
  for (int32_t y = GlyphHeight * row; y < GlyphHeight * row + GlyphHeight; ++y) {
    const uint8_t pixel = page[static_cast<std::ptrdiff_t>(height - 1 - y) * width + column];
    if (pixel > 1) return false;
  }
  return true;
}

}  // namespace

void BuildFontTables() {
  for (int c = 0; c < 256; ++c) {
    GlyphWidths[c] = 4;
    GlyphPositions[c] = {0, 0};
    CharToGlyph[c] = NoGlyph;
  }
  // Walked backwards, so that the first place that holds a character wins.
  for (int row = 2; row >= 0; --row) {
    const std::string_view order = CharacterOrders[row];
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i)
      CharToGlyph[static_cast<unsigned char>(order[static_cast<size_t>(i)])] = static_cast<uint8_t>(64 * row + i);
  }

  // Glyph widths from the memory copy of the font image: each glyph is a run
  // of inked columns, and its advance reaches to the first empty column
  // after it, which is included.
  const uint8_t* page = ImageBank.count > FontMemorySlot ? ImageBank.memory[FontMemorySlot] : nullptr;
  const TImageSize size = ImageBank.count > FontMemorySlot ? ImageBank.sizes[FontMemorySlot] : TImageSize{0, 0};
  if (page != nullptr && size.width >= FontWidth && size.height >= 3 * GlyphHeight) {
    for (int32_t row = 0; row < 3; ++row) {
      int32_t glyph = ShapesPerRow * row;
      int32_t start = 0;
      GlyphPositions[glyph] = {start, GlyphHeight * row};
      for (int32_t column = 0; column < FontWidth; ++column) {
        if (!ColumnEmpty(page, size.height, size.width, row, column)) continue;
        if (column == start) {
          start = column + 1;  // leading empty columns are skipped
        } else {
          GlyphWidths[glyph] = static_cast<uint8_t>(column + 1 - start);
          // A row holds at most 64 shapes: more would run into the next
          // row's glyph numbers.
          if (glyph + 1 >= ShapesPerRow * (row + 1)) break;
          ++glyph;
          start = column + 1;
        }
        GlyphPositions[glyph] = {start, GlyphHeight * row};
      }
    }
  }

  for (int g = 0; g < 256; ++g) SmallGlyphPositions[g] = {(g & 63) * 6 + 28, (g >> 6) * 8 + 230};
}

int32_t TextWidth(std::string_view text) {
  int32_t width = 0;
  for (unsigned char c : UpToZero(text)) width += GlyphWidths[CharToGlyph[c]];
  return width;
}

void DrawTextAt(int32_t x, int32_t y, std::string_view text, uint8_t style) {
  DrawText(x + PanelOrigin.x, y + PanelOrigin.y, text, style);
}

void DrawSmallTextAt(int32_t x, int32_t y, std::string_view text, uint8_t style) {
  DrawSmallText(x + PanelOrigin.x, y + PanelOrigin.y, text, style);
}
