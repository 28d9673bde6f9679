// The 8-bit display's text: the proportional font and the small fixed font
// drawn from the font image in image slot 1.
#include "engine/krgdx.h"
#include "engine/krgdx_text.h"

namespace {

using namespace font;

constexpr int32_t FontSlot = 1;  // the font surface, drawn from

TSurface* FontSurface() {
  if (ImageBank.count <= FontSlot) return nullptr;
  return ImageBank.surfaces[FontSlot];
}

// Text drawn from the font surface onto a surface; tabs only on the back
// buffer's text.
int32_t DrawGlyphs(TSurface* target, int32_t x, int32_t y, std::string_view text, uint8_t style,
                   int32_t x0, bool tabs) {
  // The low three bits of style hold the alignment and the bits above them the colour band: style
  // 17 is 2 * 8 + 1, band 2 with alignment 1.
  const int32_t band = (style >> 3) * BandHeight;
  TSurface* font = FontSurface();
  int32_t width = 0;
  for (unsigned char c : text) {
    const uint8_t glyph = CharToGlyph[c];
    // Read before the glyph test because a character without a glyph, such as a space, still moves
    // the pen.
    const int32_t advance = GlyphWidths[glyph];
    if (glyph != NoGlyph) {
      const TGlyphPosition at = GlyphPositions[glyph];
      BlitSurface(target, x, y, font, {at.x, at.y + band, at.x + advance, at.y + band + GlyphHeight}, true);
    } else if (tabs && c == '>') {
      // Stops count from x0, the caller's x before alignment, and replace the width so far. The
      // tab character's own advance is still added below, so the next glyph starts that much past
      // the stop.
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

int32_t DrawText(int32_t x, int32_t y, std::string_view text, uint8_t style) {
  text = UpToZero(text);
  // Kept before alignment shifts x, since the tab stops are measured from it.
  const int32_t x0 = x;
  const int32_t alignment = style & 7;
  if (alignment == AlignRight) x -= TextWidth(text);
  if (alignment == AlignCentre) x -= TextWidth(text) / 2;
  return DrawGlyphs(BackBuffer, x, y + 1, text, style, x0, true);
}

int32_t DrawTextOnSurface(TSurface* surface, int32_t x, int32_t y, std::string_view text,
                          uint8_t style) {
  text = UpToZero(text);
  const int32_t width = TextWidth(text);
  const int32_t alignment = style & 7;
  if (alignment == AlignRight) x -= width;
  if (alignment == AlignCentre) x -= width / 2;
  // With tabs off, '>' and '}' only leave a gap, so the width measured above matches what is
  // drawn.
  DrawGlyphs(surface, x, y + 2, text, style, x, false);
  return width;
}

// Every character takes a 6-pixel cell, so no width table is needed: four centred characters span
// 24 pixels and start 12 to the left. The colour bits of style are not used.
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
      // Copies 5 of the cell's 6 columns.
      BlitSurface(BackBuffer, x, y - 1, font, {at.x, at.y, at.x + 5, at.y + 8}, true);
    }
    x += 6;
  }
}
