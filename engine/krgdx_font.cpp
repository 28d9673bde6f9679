// The proportional font (three glyph rows, 16 pixels high, in colour bands
// of 48 rows) and the small fixed font, both drawn from the font image in
// image slot 1 and measured from its memory copy in slot 7.
#include "engine/krgdx.h"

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

constexpr int32_t FontSlot = 1;         // the font surface, drawn from
constexpr int32_t FontMemorySlot = 7;   // its memory copy, measured
constexpr int32_t GlyphHeight = 16;
constexpr int32_t BandHeight = 48;
constexpr int32_t FontWidth = 256;      // columns measured in each row
constexpr int32_t ShapesPerRow = 64;    // glyph indices of a row: 64 r .. 64 r + 63
constexpr uint8_t NoGlyph = 255;
constexpr int32_t FirstTabStop = 88, SecondTabStop = 100;

TSurface* FontSurface() {
  if (ImageBank.count <= FontSlot) return nullptr;
  return ImageBank.surfaces[FontSlot];
}

// The text up to its terminating zero.
std::string_view UpToZero(std::string_view text) {
  const size_t end = text.find('\0');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

// Colours 0 and 1 are blank when measuring.
bool ColumnEmpty(const uint8_t* page, int32_t height, int32_t width, int32_t row, int32_t column) {
  for (int32_t y = GlyphHeight * row; y < GlyphHeight * row + GlyphHeight; ++y) {
    const uint8_t pixel = page[static_cast<std::ptrdiff_t>(height - 1 - y) * width + column];
    if (pixel > 1) return false;
  }
  return true;
}

// Text drawn from the font surface onto a surface; tabs only on the back
// buffer's text.
int32_t DrawGlyphs(TSurface* target, int32_t x, int32_t y, std::string_view text, uint8_t style,
                   int32_t x0, bool tabs) {
  const int32_t band = (style >> 3) * BandHeight;
  TSurface* font = FontSurface();
  int32_t width = 0;
  for (unsigned char c : text) {
    const uint8_t glyph = CharToGlyph[c];
    const int32_t advance = GlyphWidths[glyph];
    if (glyph != NoGlyph) {
      const TGlyphPosition at = GlyphPositions[glyph];
      BlitSurface(target, x, y, font, {at.x, at.y + band, at.x + advance, at.y + band + GlyphHeight}, true);
    } else if (tabs && c == '>') {
      x = x0 + FirstTabStop;
      width = FirstTabStop;
    } else if (tabs && c == '}') {
      x = x0 + SecondTabStop;
      width = SecondTabStop;
    }
    x += advance;
    width += advance;
  }
  return width;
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

int32_t DrawText(int32_t x, int32_t y, std::string_view text, uint8_t style) {
  text = UpToZero(text);
  const int32_t x0 = x;
  const int32_t alignment = style & 7;
  if (alignment == AlignRight) x -= TextWidth(text);
  if (alignment == AlignCentre) x -= TextWidth(text) / 2;
  return DrawGlyphs(BackBuffer, x, y + 1, text, style, x0, true);
}

void DrawTextAt(int32_t x, int32_t y, std::string_view text, uint8_t style) {
  DrawText(x + PanelOrigin.x, y + PanelOrigin.y, text, style);
}

int32_t DrawTextOnSurface(TSurface* surface, int32_t x, int32_t y, std::string_view text,
                          uint8_t style) {
  text = UpToZero(text);
  const int32_t width = TextWidth(text);
  const int32_t alignment = style & 7;
  if (alignment == AlignRight) x -= width;
  if (alignment == AlignCentre) x -= width / 2;
  DrawGlyphs(surface, x, y + 2, text, style, x, false);
  return width;
}

void DrawSmallText(int32_t x, int32_t y, std::string_view text, uint8_t style) {
  text = UpToZero(text);
  const int32_t length = static_cast<int32_t>(text.size());
  const int32_t alignment = style & 7;
  if (alignment == AlignRight) x -= 6 * length;
  if (alignment == AlignCentre) x -= 3 * length;
  TSurface* font = FontSurface();
  for (unsigned char c : text) {
    const uint8_t glyph = CharToGlyph[c];
    if (glyph != NoGlyph) {
      const TGlyphPosition at = SmallGlyphPositions[glyph];
      BlitSurface(BackBuffer, x, y - 1, font, {at.x, at.y, at.x + 5, at.y + 8}, true);
    }
    x += 6;
  }
}

void DrawSmallTextAt(int32_t x, int32_t y, std::string_view text, uint8_t style) {
  DrawSmallText(x + PanelOrigin.x, y + PanelOrigin.y, text, style);
}
