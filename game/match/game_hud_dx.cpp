// This build's parts of the match overlay: the score bar and the names are
// drawn from the font surface, slot 1, which also holds the replay picture.
#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

namespace {

// The strip on the font surface is 256 pixels wide; a wider bar (long names
// and a second leg's aggregates) is cut there rather than refused whole.
constexpr int32_t StripWidth = 256;

std::string_view ActiveName(int32_t side) {
  const int32_t index = ActiveIndex[side];
  if (index < 0 || index >= 16) return {};
  return FieldText(MatchTeams[side].Players[index].Name);
}

}  // namespace

void DrawScoreBarStrip() {
  int32_t width = ScoreBarWidth - 42;
  if (width > StripWidth) width = StripWidth;
  BlitImagePartClipped(1, ScreenWidth - ScoreBarWidth, 4, 0, 144, width, 16);
}

void DrawActiveNames() {
  DrawText(3, ScreenHeight - 18, ActiveName(0), AlignLeft);
  DrawText(ScreenWidth - 3, ScreenHeight - 18, ActiveName(1), AlignRight);
}

int32_t ReplayPictureSlot() { return 1; }

// The names are drawn from the teams every frame.
void PlayersOnPitchChanged() {}
