// CONTROLS with its key help, the two key redefinition screens, SETUP
// JOYSTICK BUTTONS and DRIBBLING SETUP. Each passes on whether the attract
// background runs behind it: the pause menu opens CONTROLS with it off.
//
// A key set never takes a key the match reads itself before it reads the
// controllers (Esc, the function keys it answers, the zoom keys): such a key
// would pause, zoom or replay and never steer. Of these screens only the
// sixth redefined key and "Exit" of the joystick set-up write the file.
#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

const char ControlsMenuItems[5][16] = {"Redefine Keys 1", "Redefine Keys 2", "Joystick Setup",
                                       "Dribbling Setup", "     Exit     "};
const char InGameKeysHelp[8][28] = {
    "ESC     : QUIT",         "F1      : PAUSE",    "F2      : SCANNER ON-OFF",
    "F11 F12 : TACTICS+SUBS", "F5      : REPLAY",   "PAGEUP  : ZOOM OUT",
    "PAGEDN  : ZOOM IN",      "HOME    : DEFAULT ZOOM"};
const char ReplayKeysHelp[7][24] = {"ESC     : EXIT",      "F6      : SAVE REPLAY",
                                    "F7      : SLOW MOTION", "F8      : PLOT BALL",
                                    "PAGEUP  : NEXT VIEW", "PAGEDN  : PREV VIEW",
                                    "HOME    : DEFAULT VIEW"};
const char KeyRoleNames[6][7] = {"Up", "Down", "Left", "Right", "Kick", "Pass"};
const char JoystickTexts[5][6][24] = {
    {"Joy1 buttons>", "1:Kick 2:Pass", "1:Pass 2:Kick"},
    {"Joy1 rotate>", "none", "90 degrees", "180 degrees", "270 degrees"},
    {"Joy2 buttons>", "1:Kick 2:Pass", "1:Pass 2:Kick"},
    {"Joy2 rotate>", "none", "90 degrees", "180 degrees", "270 degrees"},
    {"                  Exit"}};
const char DribblingTexts[4][3][16] = {
    {"Keys 1>", "Auto", "Normal"},
    {"Keys 2>", "Auto", "Normal"},
    {"Joy 1>", "Auto", "Normal"},
    {"Joy 2>", "Auto", "Normal"}};

TMenuState ControlsMenuState = {ControlsMenuCount, 0, {}};

namespace {

namespace vk = platform::vk;

constexpr int32_t KeyRoles = 6;
constexpr int32_t JoystickRows = 5;
constexpr int32_t JoystickExitRow = 4;
constexpr int32_t JoystickLastCell = 5;
constexpr int32_t DribblingRows = 4;
constexpr int16_t DribbleAuto = 1, DribbleNormal = 2;

constexpr uint8_t KeyF(int n) { return static_cast<uint8_t>(vk::F1 + n - 1); }

constexpr uint8_t MatchKeys[12] = {vk::Escape, KeyF(1),  KeyF(2),  KeyF(5),   KeyF(6),  KeyF(7),
                                   KeyF(8),    KeyF(11), KeyF(12), vk::Prior, vk::Next, vk::Home};

void MoveCursor(TMenuState& s) {
  if (MenuKey(menukey::Up)) s.cursor = (s.cursor + s.count - 1) % s.count;
  if (MenuKey(menukey::Down)) s.cursor = (s.cursor + 1) % s.count;
}

// ---- Key redefinition

std::string_view KeyName(int16_t code) {
  if (code < 0 || code > 255) return {};
  return KeyNames[code];
}

bool InKeySet(const TMenuState& keys, int32_t roles, int32_t code) {
  for (int32_t role = 0; role < roles && role < KeyRoles; ++role)
    if (keys.values[role] == code) return true;
  return false;
}

// A key is taken for the next role unless this screen took it already, the
// other key set has it, or the match reads it itself.
bool MayTake(const TMenuState& keys, const TMenuState& other, int32_t code) {
  return !InKeySet(keys, keys.cursor, code) && !InKeySet(other, KeyRoles, code) &&
         !MatchReadsKey(code);
}

// Every key hit since the last pass, in increasing order of code; once six
// are taken, the rest of the pass is ignored.
void TakeKeysHit(TMenuState& keys, const TMenuState& other) {
  for (int32_t code = 0; code < 256; ++code) {
    if (!KeyHit(static_cast<uint8_t>(code))) continue;
    if (keys.cursor >= KeyRoles || !MayTake(keys, other, code)) continue;
    PlayMenuClick();
    keys.values[keys.cursor] = static_cast<int16_t>(code);
    ++keys.cursor;
  }
}

void RedefineKeys(TMenuState& keys, const TMenuState& other, bool attract, void (*draw)(),
                  std::string_view note) {
  ClearKeys();
  keys.count = KeyRoles;
  keys.cursor = 0;
  NoteScreen(note);
  ResetMenuPanel();
  for (;;) {
    if (attract) AttractStep();
    MenuFrame(draw);
    SlideMenuIn();
    if (keys.cursor >= KeyRoles) {
      CloseMenu(draw);
      SaveOptions();
      return;
    }
    if (MenuKey(menukey::Escape)) {
      // The roles not asked yet keep their codes, even one a new key repeats.
      CloseMenu(draw);
      return;
    }
    TakeKeysHit(keys, other);
  }
}

void DrawRedefinition(const TMenuState& keys) {
  const int32_t count = keys.count;
  DrawMenuPanel(count * 16 + 102, 28, 164, count * 16 + 14, "REDEFINE KEYS1");
  for (int32_t row = 0; row < count && row < KeyRoles; ++row) {
    const bool asked = row == keys.cursor;
    const int32_t y = 88 + 16 * row;
    DrawRowBar(30, y, 160, asked);
    DrawTextAt(32, y, KeyRoleNames[row], RowStyle(AlignLeft, asked));
    DrawTextAt(106, y, KeyName(keys.values[row]), RowStyle(AlignLeft, asked));
  }
}

// ---- Joystick and dribbling

bool JoystickSettingRow(int32_t row) { return row >= 0 && row < JoystickExitRow; }

void StepJoystickValue(int32_t step) {
  const int32_t row = JoystickState.cursor;
  if (!JoystickSettingRow(row)) return;  // "Exit" changes nothing
  int16_t& v = JoystickState.values[row];
  v = static_cast<int16_t>(StepThroughTexts(v, step, JoystickLastCell, [row](int32_t cell) {
    return JoystickTexts[row][cell][0] != 0;
  }));
}

// The value text of a joystick row; the "Exit" row has none.
std::string_view JoystickValueText(int32_t row) {
  const int16_t v = JoystickState.values[row];
  if (!JoystickSettingRow(row) || v < 0 || v > JoystickLastCell) return {};
  return JoystickTexts[row][v];
}

void ToggleDribbling() {
  const int32_t row = DribblingState.cursor;
  if (row < 0 || row >= DribblingRows) return;
  int16_t& v = DribblingState.values[row];
  v = v == DribbleAuto ? DribbleNormal : DribbleAuto;
}

std::string_view DribblingValueText(int32_t row) {
  const int16_t v = DribblingState.values[row];
  if (v < 0 || v > 2) return {};
  return DribblingTexts[row][v];
}

}  // namespace

bool MatchReadsKey(int32_t code) {
  for (uint8_t key : MatchKeys)
    if (code == key) return true;
  return false;
}

// ---- CONTROLS

void ControlsMenu(bool attract) {
  TMenuState& s = ControlsMenuState;
  s.count = ControlsMenuCount;
  s.cursor = 0;
  for (;;) {
    NoteScreen("CONTROLS");
    ResetMenuPanel();
    for (;;) {
      if (attract) AttractStep();
      MenuFrame(DrawControlsMenu);
      SlideMenuIn();
      MoveCursor(s);
      if (MenuKey(menukey::Escape)) {
        CloseMenu(DrawControlsMenu);
        return;
      }
      if (MenuKey(menukey::Return)) break;
    }
    CloseMenu(DrawControlsMenu);
    switch (s.cursor) {
      case 0: RedefineKeys1(attract); break;
      case 1: RedefineKeys2(attract); break;
      case 2: JoystickSetup(attract); break;
      default: DribblingSetup(attract); break;
    }
  }
}

void DrawControlsMenu() {
  const TMenuState& s = ControlsMenuState;
  const int32_t count = s.count;
  DrawMenuPanel(count * 16 + 288, 14, 184, count * 16 + 14, "CONTROLS");
  for (int32_t i = 0; i < count && i < ControlsMenuCount; ++i) {
    const bool selected = i == s.cursor;
    DrawRowBar(16, 88 + 16 * i, 180, selected);
    DrawTextAt(106, 88 + 16 * i, ControlsMenuItems[i], RowStyle(AlignCentre, selected));
  }
  const int32_t top = count * 16 + 89;
  FillRectAt(14, top, 184, 186, 255);
  DrawSmallTextAt(106, top + 6, "- IN GAME KEYS -", AlignCentre + 8);
  for (int32_t i = 0; i < 8; ++i) DrawSmallTextAt(18, top + 18 + 10 * i, InGameKeysHelp[i], AlignLeft);
  DrawSmallTextAt(106, top + 102, "- REPLAY KEYS -", AlignCentre + 8);
  for (int32_t i = 0; i < 7; ++i) DrawSmallTextAt(18, top + 114 + 10 * i, ReplayKeysHelp[i], AlignLeft);
}

// ---- Key redefinition

void RedefineKeys1(bool attract) {
  RedefineKeys(KeySet1State, KeySet2State, attract, DrawRedefineKeys1, "REDEFINE KEYS1");
}

void RedefineKeys2(bool attract) {
  RedefineKeys(KeySet2State, KeySet1State, attract, DrawRedefineKeys2, "REDEFINE KEYS2");
}

void DrawRedefineKeys1() { DrawRedefinition(KeySet1State); }
void DrawRedefineKeys2() { DrawRedefinition(KeySet2State); }

// ---- SETUP JOYSTICK BUTTONS

void JoystickSetup(bool attract) {
  TMenuState& s = JoystickState;
  s.cursor = 0;
  s.count = JoystickRows;
  NoteScreen("SETUP JOYSTICK BUTTONS");
  ResetMenuPanel();
  for (;;) {
    if (attract) AttractStep();
    MenuFrame(DrawJoystickSetup);
    SlideMenuIn();
    MoveCursor(s);
    if (MenuKey(menukey::Right)) StepJoystickValue(1);
    if (MenuKey(menukey::Left)) StepJoystickValue(-1);
    if (MenuKey(menukey::Escape)) {
      CloseMenu(DrawJoystickSetup);
      return;
    }
    if (MenuKey(menukey::Return) && s.cursor == JoystickExitRow) {
      CloseMenu(DrawJoystickSetup);
      SaveOptions();
      return;
    }
  }
}

void DrawJoystickSetup() {
  const TMenuState& s = JoystickState;
  const int32_t count = s.count;
  DrawMenuPanel(count * 16 + 102, 4, 204, count * 16 + 14, "SETUP JOYSTICK BUTTONS");
  for (int32_t row = 0; row < count && row < JoystickRows; ++row) {
    const bool selected = row == s.cursor;
    const int32_t y = 88 + 16 * row;
    DrawRowBar(6, y, 200, selected);
    DrawTextAt(8, y, std::string(JoystickTexts[row][0]) + std::string(JoystickValueText(row)),
               RowStyle(AlignLeft, selected));
  }
}

// ---- DRIBBLING SETUP

void DribblingSetup(bool attract) {
  TMenuState& s = DribblingState;
  s.count = DribblingRows;
  s.cursor = 0;
  NoteScreen("DRIBBLING SETUP");
  ResetMenuPanel();
  for (;;) {
    if (attract) AttractStep();
    MenuFrame(DrawDribblingSetup);
    SlideMenuIn();
    MoveCursor(s);
    if (MenuKey(menukey::Right)) ToggleDribbling();
    if (MenuKey(menukey::Left)) ToggleDribbling();
    // The values reach the file with the next save of the options.
    if (MenuKey(menukey::Escape) || MenuKey(menukey::Return)) {
      CloseMenu(DrawDribblingSetup);
      return;
    }
  }
}

void DrawDribblingSetup() {
  const TMenuState& s = DribblingState;
  const int32_t count = s.count;
  DrawMenuPanel(count * 16 + 110, 24, 164, count * 16 + 14, "DRIBBLING SETUP");
  for (int32_t row = 0; row < count && row < DribblingRows; ++row) {
    const bool selected = row == s.cursor;
    const int32_t y = 88 + 16 * row;
    DrawRowBar(26, y, 160, selected);
    DrawTextAt(28, y, DribblingTexts[row][0], RowStyle(AlignLeft, selected));
    DrawTextAt(108, y, DribblingValueText(row), RowStyle(AlignLeft, selected));
  }
}
