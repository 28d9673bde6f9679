// The 3D board build's parts of the match overlay: the score bar and the
// active players' names are blitted from page 6, where LayoutScoreBar wrote
// them; the replay picture is on the font page, slot 7.
#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

namespace {

constexpr int32_t ScratchPage = 6;
constexpr int32_t NameRows = 11;  // players 0..10 have a row of page 6
constexpr int32_t NameWidth = 80;

}  // namespace

void DrawScoreBarStrip() {
  BlitImagePart(ScratchPage, ScreenWidth - ScoreBarWidth, 4, 0, 176, ScoreBarWidth - 42, 16);
}

void DrawActiveNames() {
  const int32_t left = ActiveIndex[0], right = ActiveIndex[1];
  if (left >= 0 && left < NameRows)
    BlitImagePart(ScratchPage, 3, ScreenHeight - 16, 0, 16 * left, NameWidth, 16);
  if (right >= 0 && right < NameRows)
    BlitImagePart(ScratchPage, ScreenWidth - 83, ScreenHeight - 16, NameWidth, 16 * right, NameWidth, 16);
}

int32_t ReplayPictureSlot() { return 7; }

// Page 6 would still name the player who went off.
void PlayersOnPitchChanged() { LayoutScoreBar(); }
