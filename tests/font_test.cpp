// The fonts: tables measured from the font image, text with its alignment,
// tab stops and colour bands, the small font.
#include <gtest/gtest.h>

#include "engine/krgdx.h"
#include "tests/support/screen.h"

namespace {

using testing_support::PictureBmp;

class FontTest : public testing_support::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Start();
  }
  // Text drawn at y = 50 has its ink on row 55.
  static constexpr int32_t InkRow = 55;
};

TEST_F(FontTest, CharactersMapToTheirRowsAndPlaces) {
  const std::pair<unsigned char, int> cases[] = {
      {'A', 0},   {0xD9, 31}, {0xC0, 32}, {'5', 64},  {'.', 70},  {'a', 71},
      {')', 98},  {'+', 128}, {'!', 136}, {0xEE, 144}, {' ', 255}, {'>', 255}, {'}', 255},
  };
  for (const auto& [c, glyph] : cases) EXPECT_EQ(CharToGlyph[c], glyph) << int(c);
  EXPECT_EQ(GlyphWidths[255], 4);
}

TEST_F(FontTest, GlyphsAreMeasuredFromTheFontImage) {
  // Leading blanks are skipped; each advance includes the blank after it;
  // colour 1 counts as blank.
  EXPECT_EQ(GlyphPositions[0].x, 1);
  EXPECT_EQ(GlyphWidths[0], 4);
  EXPECT_EQ(GlyphPositions[1].x, 5);
  EXPECT_EQ(GlyphWidths[1], 6);
  EXPECT_EQ(GlyphPositions[2].x, 11);
  EXPECT_EQ(GlyphWidths[2], 2);
  EXPECT_EQ(GlyphWidths[3], 4);  // no shape: the default
  EXPECT_EQ(GlyphPositions[64].x, 0);
  EXPECT_EQ(GlyphPositions[64].y, 16);
  EXPECT_EQ(GlyphWidths[64], 2);
  EXPECT_EQ(SmallGlyphPositions[0].x, 28);
  EXPECT_EQ(SmallGlyphPositions[0].y, 230);
  EXPECT_EQ(SmallGlyphPositions[130].x, 2 * 6 + 28);
  EXPECT_EQ(SmallGlyphPositions[130].y, 2 * 8 + 230);
}

TEST_F(FontTest, ARowStopsAtSixtyFourShapes) {
  // 100 one-column shapes in row 0; row 1's first glyph is 3 wide.
  folder_.Write("gfx/many.bmp", PictureBmp(256, 256, [](int x, int y) -> uint8_t {
                  if (y < 16) return x % 2 == 0 && x < 200 ? 9 : 0;
                  if (y < 32) return x < 2 ? 9 : 0;
                  return 0;
                }));
  ReloadImageMemory(7, "gfx\\many.bmp");
  BuildFontTables();
  EXPECT_EQ(GlyphWidths[63], 2);
  EXPECT_EQ(GlyphPositions[63].x, 126);
  EXPECT_EQ(GlyphWidths[64], 3);
  EXPECT_EQ(GlyphPositions[64].y, 16);
}

TEST_F(FontTest, TextIsMeasuredByItsAdvances) {
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth(" "), 4);
  EXPECT_EQ(TextWidth("AB"), 10);
  EXPECT_EQ(TextWidth("A>B"), 14);
  EXPECT_EQ(TextWidth(std::string_view("AB\0B", 4)), 10);  // up to the terminating zero
}

TEST_F(FontTest, TabStopsCountFromTheGivenX) {
  EXPECT_EQ(DrawText(100, 50, "A>B", 0), 98);
  EXPECT_EQ(FirstColumn(InkRow, 10), 100);
  EXPECT_EQ(FirstColumn(InkRow, 11), 192);  // the stop at 88 and the 4 of ">"
  EXPECT_EQ(Back(197, InkRow), 1);          // colour 1 is drawn
  ClearScreen(0);
  EXPECT_EQ(DrawText(100, 50, "A}B", 0), 110);
  EXPECT_EQ(FirstColumn(InkRow, 11), 204);
}

TEST_F(FontTest, AlignmentMovesTheStartNotTheStops) {
  struct Case {
    const char* text;
    uint8_t style;
    int32_t a, b;  // where A and B start
  };
  const Case cases[] = {
      {"A B", AlignLeft, 300, 308},
      {"AB", AlignRight, 290, 294},
      {"AB", AlignCentre, 295, 299},
      {"AB", AlignCentre | 8, 295, 299},
      // ">" counts 4 pixels wide when aligning; B still goes to its stop.
      {"A>B", AlignRight, 286, 392},
  };
  for (const Case& c : cases) {
    ClearScreen(0);
    DrawText(300, 50, c.text, c.style);
    const uint8_t shift = (c.style >> 3) == 1 ? 10 : 0;
    EXPECT_EQ(FirstColumn(InkRow, static_cast<uint8_t>(10 + shift)), c.a) << c.text << int(c.style);
    EXPECT_EQ(FirstColumn(InkRow, static_cast<uint8_t>(11 + shift)), c.b) << c.text << int(c.style);
  }
}

TEST_F(FontTest, TextStandsOneRowBelowItsY) {
  DrawText(100, 50, "A", 0);
  EXPECT_EQ(FirstColumn(50 + 1 + 1, 10), -1);
  EXPECT_EQ(FirstColumn(50 + 1 + 2, 10), 100);
  EXPECT_EQ(FirstColumn(50 + 1 + 13, 10), 100);
  EXPECT_EQ(FirstColumn(50 + 1 + 14, 10), -1);
}

TEST_F(FontTest, AGlyphPartlyOffTheScreenDrawsNothing) {
  DrawText(-2, 50, "A", 0);
  DrawText(637, 100, "A", 0);
  DrawText(300, 470, "A", 0);
  DrawText(300, -3, "A", 0);
  EXPECT_EQ(Count(10), 0);
  DrawText(636, 100, "A", 0);  // exactly to the edge
  EXPECT_EQ(FirstColumn(105, 10), 636);
}

TEST_F(FontTest, PanelTextIsRelativeToThePanel) {
  PanelOrigin = {200, 100};
  DrawTextAt(10, 0, "A", 0);
  DrawSmallTextAt(10, 40, "A", 0);
  PanelOrigin = {0, 0};
  EXPECT_EQ(FirstColumn(105, 10), 210);
  EXPECT_EQ(FirstColumn(139, 14), 210);
}

TEST_F(FontTest, TextOnASurfaceIsAlignedByItsWidthWithoutTabStops) {
  TSurface* strip = ImageBank.surfaces[1];
  FillSurfaceRect(strip, 0, 144, 256, 16, 0);
  EXPECT_EQ(DrawTextOnSurface(strip, 0, 142, "A>B", 0), 14);
  // y + 2: the ink of row 2 lands on row 146.
  EXPECT_EQ(strip->Row(146)[0], 10);
  EXPECT_EQ(strip->Row(145)[0], 0);
  EXPECT_EQ(strip->Row(146)[8], 11);  // ">" only advances
  FillSurfaceRect(strip, 0, 144, 256, 16, 0);
  EXPECT_EQ(DrawTextOnSurface(strip, 100, 142, "AB", AlignCentre), 10);
  EXPECT_EQ(strip->Row(146)[95], 10);
}

TEST_F(FontTest, SmallTextAdvancesSixForEveryCharacter) {
  DrawSmallText(100, 60, "A B", 0);
  EXPECT_EQ(FirstColumn(59, 14), 100);  // one row above y
  EXPECT_EQ(FirstColumn(59, 15), 112);
  EXPECT_EQ(Back(105, 59), 0);  // cells are 5 wide
  EXPECT_EQ(Back(100, 66), 14);
  EXPECT_EQ(Back(100, 67), 0);
  ClearScreen(0);
  DrawSmallText(100, 60, "AB", AlignRight);
  EXPECT_EQ(FirstColumn(59, 14), 88);
  ClearScreen(0);
  DrawSmallText(100, 60, "AB", AlignCentre);
  EXPECT_EQ(FirstColumn(59, 14), 94);
}

TEST_F(FontTest, WithoutAFontImageEveryGlyphIsFourWide) {
  ShutdownGraphics();
  ASSERT_TRUE(InitGraphics(640, 480));
  BuildFontTables();
  EXPECT_EQ(GlyphWidths[0], 4);
  EXPECT_EQ(TextWidth("AB"), 8);
  EXPECT_EQ(DrawText(10, 10, "AB", 0), 8);
}

}  // namespace
