// The main menu: eleven items in five groups on the sliding panel, each
// leading to its screen, and back to the menu with the panel sliding in
// again. Also the key names the key screens show.
#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

// Loops over attract step, frame, panel slide and keys until Return, then shuts the panel, runs
// the item under the cursor and opens the panel again; Quit saves the options and leaves.
// MainMenuState carries the cursor and count between the key handling and DrawMainMenu, which is
// passed as a callback to whatever has to redraw the menu. The item numbers tie names, row
// positions and dispatch together, so a new item touches all three.
std::string KeyNames[256];

namespace {

constexpr int32_t MainMenuItemCount = 11;
constexpr const char* MainMenuItems[MainMenuItemCount] = {
    "Single Game", "Training",        "Competitions", "Team Stats", "Controls", "Options",
    "Load Saved Game", "Replays", "Highlights",   "Credits",    "Quit"};
namespace item {
constexpr int32_t SingleGame = 0, Training = 1, Competitions = 2, TeamStats = 3, Controls = 4,
                  Options = 5, SavedGames = 6, Replays = 7, Highlights = 8, Credits = 9, Quit = 10;
}

// Items 3, 4, 6 and 9 each open a new group, four pixels further down.
int32_t ItemY(int32_t index) {
  // Item 5 has passed two group starts, so it lands at 88 + 80 + 8 = 176.
  int32_t y = 88 + 16 * index;
  for (int32_t first : {item::TeamStats, item::Controls, item::SavedGames, item::Credits})
    if (index >= first) y += 4;
  return y;
}

void MoveCursor(TMenuState& state) {
  // Adding count - 1 avoids a negative remainder: from 0, Up gives (0 + 10) % 11 = 10. An Up that
  // is down makes MenuKey forget Down and Return, so one pass handles one key.
  if (MenuKey(menukey::Up)) state.cursor = (state.cursor + state.count - 1) % state.count;
  if (MenuKey(menukey::Down)) state.cursor = (state.cursor + 1) % state.count;
}

void ShowMainMenuOnce() {
  DrawScreen(DrawMainMenu);
  FadeIn();
}

// Runs the item chosen; false for "Quit".
bool RunMainMenuItem(int32_t chosen) {
  switch (chosen) {
    case item::SingleGame: ControlsChoice(); break;
    case item::Training: TrainingMenu(); break;
    case item::Competitions: CompetitionMenu(); break;
    case item::TeamStats: TeamStatsMenu(); break;
    case item::Controls: ControlsMenu(true); break;
    case item::Options: OptionsMenu(); break;
    case item::SavedGames: SavedGameList(); break;
    case item::Replays: ReplayList(); break;
    case item::Highlights:
      if (PlayHighlights()) ShowMainMenuOnce();
      break;
    case item::Credits: ShowCredits(); break;
    default: return false;
  }
  return true;
}

}  // namespace

void FillKeyNames() {
  // Letters and digits keep this one-character name; the later passes overwrite codes such as 13
  // or 96 to 105.
  for (int code = 0; code < 256; ++code) KeyNames[code] = std::string(1, static_cast<char>(code));
  const struct {
    int code;
    const char* name;
  } named[] = {{8, "Backspace"},    {9, "Tab"},          {13, "Return"},      {16, "Shift"},
               {17, "Control"},     {18, "Alt"},         {32, "Space"},       {37, "Cursor Left"},
               {38, "Cursor Up"},   {39, "Cursor Right"}, {40, "Cursor Down"}, {46, "Delete"},
               {106, "Numpad Mul"}, {107, "Numpad Add"},  {109, "Numpad Sub"}, {110, "Numpad ."},
               {111, "Numpad Div"}};
  for (const auto& key : named) KeyNames[key.code] = key.name;
  for (int digit = 0; digit <= 9; ++digit) KeyNames[96 + digit] = "Numpad " + IntText(digit);
}

void MainMenu() {
  MenuKeyTime = FrameCounter;
  // Set before LoadOptions, so a block read from the options file replaces these values.
  TeamChoiceState.values[0] = 0;
  TeamChoiceState.values[1] = 1;
  FillKeyNames();
  TrainingState.values[0] = 1;
  LoadOptions();
  ApplyOptionsAndSkill();
  PanelOrigin = {ScreenWidth, 20};
  ClearKeys();
  ResetMenuPanel();
  SyncSceneObjects();
  // Must follow LoadOptions, which can overwrite both fields from the file's first block;
  // MoveCursor divides by count.
  MainMenuState.count = MainMenuItemCount;
  MainMenuState.cursor = 0;
  NoteScreen("MAIN MENU");
  for (bool first = true;; first = false) {
    AttractStep();
    MenuFrame(DrawMainMenu);
    // The fade waits until the first menu frame has been drawn.
    if (first) FadeIn();
    SlideMenuIn();
    MoveCursor(MainMenuState);
    if (!MenuKey(menukey::Return)) continue;
    CloseMenu(DrawMainMenu);
    if (!RunMainMenuItem(MainMenuState.cursor)) {
      SaveOptions();
      FadeOut();
      return;
    }
    ResetMenuPanel();
    // Restarts the repeat delay, so a Return still held from the last screen is refused for 12
    // frame steps.
    MenuKeyTime = FrameCounter;
    SyncFrame();
    NoteScreen("MAIN MENU");
  }
}

void DrawMainMenu() {
  const int32_t count = MainMenuState.count;
  const int32_t panelHeight = count * 16 + 144;
  DrawMenuPanel(panelHeight, 34, 144, count * 16 + 40, "MAIN MENU");
  // Each line sits in the four-pixel gap before a group: row 2 ends at 136, the line covers 137
  // and 138, row 3 starts at 140.
  for (int32_t y : {137, 157, 193, 245}) FillRectAt(34, y, 144, 2, 255);
  // The second bound keeps the index inside MainMenuItems whatever count holds.
  for (int32_t i = 0; i < count && i < MainMenuItemCount; ++i) {
    const bool selected = i == MainMenuState.cursor;
    DrawRowBar(36, ItemY(i), 140, selected);
    DrawTextAt(106, ItemY(i), MainMenuItems[i], RowStyle(AlignCentre, selected));
  }
  DrawMenuVersion(panelHeight);
}
