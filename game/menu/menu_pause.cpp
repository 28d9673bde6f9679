// PAUSED, the menu a match opens over its frozen frame: "Continue",
// "Controls", "Quit" and the AV options 9..17, stepped by the options
// screen's own rule and drawn as it draws them. Each option change acts at
// once; the file is written whenever the menu is left, never before. A
// confirmed "Quit" leaves at once, without sliding the panel out.
#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

TMenuState PauseState = {PauseRowCount, 0, {}};
const char PauseMenuItems[3][64] = {"Continue", "Controls", "Quit"};

namespace {

constexpr int32_t ContinueRow = 0, ControlsRow = 1, QuitRow = 2;

bool OptionRow(int32_t row) { return row >= PauseFirstOptionRow && row < PauseRowCount; }

// The options below "Quit" form a group of their own, 13 pixels lower.
int32_t PauseRowY(int32_t row) { return 88 + 16 * row + (row >= PauseFirstOptionRow ? 13 : 0); }

// A new pitch mode needs the pitch's tiles made again for the match's zoom,
// or a textured pitch would show the tiles of an earlier one.
void StepPauseOption(int32_t step) {
  const int32_t row = PauseState.cursor + PauseOptionOffset;
  if (!OptionRow(PauseState.cursor)) return;
  const int16_t before = GameOptions[row];
  GameOptions[row] = SteppedOption(row, before, step);
  ApplyOptions();
  if (row == option::PitchMode && GameOptions[row] != before) SetPitchZoom(MatchZoom, true);
}

// How a pass of the menu ended: closed (Esc, "Continue" or an option row),
// "Controls" chosen, or "Quit" confirmed, whose panel stays where it is.
enum class PauseEnd { Closed, Controls, Quit };

PauseEnd RunPauseMenu() {
  TMenuState& s = PauseState;
  NoteScreen("PAUSED");
  ResetMenuPanel();
  for (;;) {
    MenuFrame(DrawPauseMenu);
    SlideMenuIn();
    if (MenuKey(menukey::Up)) s.cursor = (s.cursor + s.count - 1) % s.count;
    if (MenuKey(menukey::Down)) s.cursor = (s.cursor + 1) % s.count;
    if (MenuKey(menukey::Right)) StepPauseOption(1);
    if (MenuKey(menukey::Left)) StepPauseOption(-1);
    if (MenuKey(menukey::Escape)) return PauseEnd::Closed;
    if (!MenuKey(menukey::Return)) continue;
    if (s.cursor == ControlsRow) return PauseEnd::Controls;
    if (s.cursor != QuitRow) return PauseEnd::Closed;
    if (ConfirmBox("Quit ?", DrawPauseMenu)) return PauseEnd::Quit;
  }
}

}  // namespace

void PauseMenu() {
  if (PanelPinned || PanelOrigin.x < ScreenWidth) CloseMenu(DrawMatchInfo);
  PanelOrigin.x = ScreenWidth;
  PauseState.count = PauseRowCount;
  PauseState.cursor = ContinueRow;
  ClearKeys();
  for (PauseEnd end = RunPauseMenu();; end = RunPauseMenu()) {
    if (end == PauseEnd::Quit) {
      QuitMatch = 1;
      break;
    }
    CloseMenu(DrawPauseMenu);
    if (end == PauseEnd::Closed) break;
    ControlsMenu(false);
    ApplyControlSettings();
  }
  SaveOptions();
  ApplyOptionsAndSkill();
  ClearKeys();
}

void DrawPauseMenu() {
  const TMenuState& s = PauseState;
  const int32_t count = s.count;
  DrawMenuPanel(count * 16 + 115, 24, 164, count * 16 + 27, "PAUSED");
  FillRectAt(24, 137, 164, 11, 255);
  DrawSmallTextAt(106, 139, "AV OPTIONS", AlignCentre + 8);
  for (int32_t row = 0; row < count && row < PauseRowCount; ++row) {
    const bool selected = row == s.cursor;
    const int32_t y = PauseRowY(row);
    if (OptionRow(row)) {
      DrawOptionRow(row + PauseOptionOffset, 28, y, 26, 160, selected);
    } else {
      DrawRowBar(26, y, 160, selected);
      DrawTextAt(106, y, PauseMenuItems[row], RowStyle(AlignCentre, selected));
    }
  }
}
