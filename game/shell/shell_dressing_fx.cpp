// The 3D board build's steps of the stadium dressing: the markings keep
// their overlay colour, and the score bar is laid out in page 6 with both
// sides' names, then sent to the board.
#include <algorithm>

#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "game/shell/shell_dressing.h"

namespace {

constexpr int32_t ScratchPage = 6;
constexpr int32_t StripRow = 176;
constexpr int32_t NameRows = 11;
constexpr int32_t NameRight = 160;
constexpr size_t NameLength = 16;

}  // namespace

void ColourPitchLines(uint8_t) {}

TScoreBarStrip ClearScoreBarStrip() {
  FillImageRect(ScratchPage, 0, 0, 256, 256, 0);
  for (int32_t i = 0; i < NameRows; ++i) {
    DrawTextOnSurface(0, 16 * i, FieldText(MatchTeams[0].Players[i].Name).substr(0, NameLength), AlignLeft);
    DrawTextOnSurface(NameRight, 16 * i, FieldText(MatchTeams[1].Players[i].Name).substr(0, NameLength),
                      AlignRight);
  }
  return {nullptr, StripRow, 0};
}

int32_t DrawStripText(const TScoreBarStrip& strip, int32_t x, std::string_view text, uint8_t style) {
  return DrawTextOnSurface(x, strip.y, text, style);
}

void ScoreBarLaidOut() { DownloadTextures(); }
