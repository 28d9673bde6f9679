// The font image and the score bar: the two side names and the score, laid
// out once into a strip of the font picture, which the match overlay copies
// to the top right corner of every frame.
//
// While the strip is drawn the screen width may stand for the picture's
// width; it is put back on every way out.
#include <string>

#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "game/shell/shell_dressing.h"

int32_t ScoreBarWidth = 0;
uint8_t LargeFont = 0;

void LoadFont(bool large) {
  LargeFont = large ? 1 : 0;
  const std::string name = large ? "GFX\\textl.bmp" : "GFX\\text.bmp";
  ReloadImageSurface(1, name);
  ReloadImageMemory(7, name);
  BuildFontTables();
  // The kit blocks live in the font's memory page, which the new picture
  // has just covered: the sides' kits are painted again.
  PaintKitTextures();
}

namespace {

constexpr uint8_t NameStyle = 0, AskingStyle = 16, ScoreStyle = 8;
constexpr int32_t Gap = 4;
constexpr int32_t OverlayMargin = 38;  // the bar's room at the screen's right edge
constexpr uint8_t TacticsAsked[2] = {1, 2};
constexpr uint8_t Unplayed = 255;

// ScreenWidth stands for another width while the object lives.
class ScreenWidthFor {
 public:
  explicit ScreenWidthFor(int32_t width) : saved_(ScreenWidth), active_(width > 0) {
    if (active_) ScreenWidth = width;
  }
  ~ScreenWidthFor() {
    if (active_) ScreenWidth = saved_;
  }
  ScreenWidthFor(const ScreenWidthFor&) = delete;
  ScreenWidthFor& operator=(const ScreenWidthFor&) = delete;

 private:
  int32_t saved_;
  bool active_;
};

// A second leg shows each side's goals over both legs around the match
// score; only a fixture whose first leg was played has them.
bool ShowsAggregate() {
  return MatchMode == 3 && CurrentFixture != nullptr && CurrentFixture->homeGoals != Unplayed &&
         CurrentFixture->awayGoals != Unplayed;
}

std::string ScoreText() {
  const std::string match = IntText(Score[0]) + " " + IntText(Score[1]);
  if (!ShowsAggregate()) return match;
  return "(" + IntText(Score[0] + CurrentFixture->homeGoals) + ")" + match + "(" +
         IntText(Score[1] + CurrentFixture->awayGoals) + ")";
}

uint8_t NameStyleOf(int32_t side) {
  return (TacticsRequest & TacticsAsked[side]) != 0 ? AskingStyle : NameStyle;
}

}  // namespace

void LayoutScoreBar() {
  const TScoreBarStrip strip = ClearScoreBarStrip();
  {
    const ScreenWidthFor clip(strip.clipWidth);
    int32_t x = 0;
    auto draw = [&](std::string_view text, uint8_t style) {
      x += DrawStripText(strip, x, text, style) + Gap;
    };
    draw(FieldText(ScoreBarNames[0]), NameStyleOf(0));
    draw(ScoreText(), ScoreStyle);
    draw(FieldText(ScoreBarNames[1]), NameStyleOf(1));
    ScoreBarWidth = x + OverlayMargin;
  }
  ScoreBarLaidOut();
}
