// The pieces every front-end screen is built from: the menu key test with
// its key repeat, the panel that slides in from the right edge and out again,
// the menu sounds and the common panel drawing. A menu key is taken at once,
// again 12 frame steps after its first acceptance, then every 4; whatever the
// answer, every other key that is down is forgotten.
#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

uint8_t HalfRateDrawing = 0;
uint8_t PanelPinned = 0;
uint8_t ScannerOff = 0;
int32_t MenuKeyTime = 0;
uint8_t MenuKeyRole = 0;
int32_t PanelSlideSpeed = 28;

namespace {

constexpr int32_t RepeatDelay = 12;  // frame steps before a held key repeats
constexpr int32_t RepeatStep = 4;    // frame steps between repeats
constexpr int32_t SlideStart = 28;   // the first slide step, in pixels
constexpr int32_t PanelRestX = 430;  // the panel never rests further left
constexpr int32_t ClickSound = 13, SwishSound = 14;

// The key (or, for Delete, the first of the keys) that stands for a role; 0
// for a role no key stands for.
uint8_t RoleKey(uint8_t role) {
  switch (role) {
    case menukey::Up: return platform::vk::Up;
    case menukey::Down: return platform::vk::Down;
    case menukey::Right: return platform::vk::Right;
    case menukey::Left: return platform::vk::Left;
    case menukey::Return: return platform::vk::Return;
    case menukey::Escape: return platform::vk::Escape;
    case menukey::Delete: return platform::vk::Delete;
    default: return 0;
  }
}

bool RoleDown(uint8_t role) {
  if (role == menukey::Delete) return KeyDown[platform::vk::Delete] || KeyDown[platform::vk::Back];
  const uint8_t key = RoleKey(role);
  return key != 0 && KeyDown[key];
}

// Frame steps since a moment of the frame counter, which wraps.
int32_t StepsSince(int32_t moment) {
  return static_cast<int32_t>(static_cast<uint32_t>(FrameCounter) - static_cast<uint32_t>(moment));
}

void PlayPanned(int32_t sound, int32_t pan, int32_t volume) {
  SetSoundPan(sound, pan);
  SetSoundVolume(sound, volume);
  PlaySound(sound);
}

}  // namespace

int32_t TeamChoiceSide(const TMenuState& state) {
  const auto low = static_cast<uint16_t>(state.values[20]);
  const auto high = static_cast<uint16_t>(state.values[21]);
  return static_cast<int32_t>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
}

void SetTeamChoiceSide(TMenuState& state, int32_t side) {
  const auto bits = static_cast<uint32_t>(side);
  state.values[20] = static_cast<int16_t>(static_cast<uint16_t>(bits & 0xFFFF));
  state.values[21] = static_cast<int16_t>(static_cast<uint16_t>(bits >> 16));
}

// ---- Menu keys

bool MenuKey(uint8_t role) {
  if (!RoleDown(role)) {
    if (role == MenuKeyRole) MenuKeyRole = 0;
    return false;
  }
  const bool repeat = role == MenuKeyRole;
  const bool accepted = !(repeat && StepsSince(MenuKeyTime) < RepeatDelay);
  if (accepted) {
    PlayMenuClick();
    MenuKeyTime = repeat ? WrapAdd(MenuKeyTime, RepeatStep) : FrameCounter;
    MenuKeyRole = role;
  }
  KeepOnlyMenuKey(role);
  return accepted;
}

void KeepOnlyMenuKey(uint8_t role) {
  ClearKeys();
  if (role == menukey::Delete) {
    KeyDown[platform::vk::Delete] = 1;
    KeyDown[platform::vk::Back] = 1;
  } else if (const uint8_t key = RoleKey(role); key != 0) {
    KeyDown[key] = 1;
  }
}

// ---- Menu sounds

void PlayMenuClick() {
  if (SoundEnabled) PlayPanned(ClickSound, 0, -1200);
}

void ResetMenuPanel() {
  PanelOrigin.x = ScreenWidth;
  PanelSlideSpeed = SlideStart;
  if (!SoundEnabled) return;
  PlayPanned(ClickSound, 10000, -1200);
  PlayPanned(SwishSound, -10000, -1200);
}

void PlaySlideOutSound() {
  if (!SoundEnabled) return;
  PlayPanned(ClickSound, -8100, -1024);
  PlayPanned(SwishSound, 8100, -1024);
}

// ---- The sliding panel

void SlideMenuIn() {
  if (PanelSlideSpeed > 0) {
    PanelOrigin.x -= PanelSlideSpeed;
    PanelSlideSpeed -= 2;
  } else if (PanelOrigin.x == ScreenWidth) {
    PanelSlideSpeed = SlideStart;  // a closed panel starts sliding in again
  }
  if (PanelOrigin.x < PanelRestX) PanelOrigin.x = PanelRestX;
}

void SlideMenuOutStep() {
  if (PanelOrigin.x < ScreenWidth) {
    PanelOrigin.x += PanelSlideSpeed;
    PanelSlideSpeed += 2;
  }
  if (PanelOrigin.x >= ScreenWidth) {
    PanelOrigin.x = ScreenWidth;
    PanelSlideSpeed = SlideStart;
  }
}

void CloseMenu(void (*draw)()) {
  PlaySlideOutSound();
  PanelSlideSpeed = 0;
  while (PanelOrigin.x < ScreenWidth) {
    SlideMenuOutStep();
    if (AttractActive) AttractStep();
    MenuFrame(draw);
  }
  PanelOrigin.x = ScreenWidth;
  PanelSlideSpeed = SlideStart;
  MenuFrame(draw);
  MenuFrame(draw);
  ClearKeys();
}

// ---- Panel drawing

void DrawMenuPanel(int32_t panelHeight, int32_t boxX, int32_t boxWidth, int32_t boxHeight,
                   std::string_view title) {
  PanelHeight = panelHeight;
  DrawWindowFrame();
  DrawMenuLogo();
  DrawRaisedBoxAt(boxX, 76, boxWidth, boxHeight, 146);
  FillRectAt(boxX, 76, boxWidth, 11, 255);
  DrawSmallTextAt(boxX + boxWidth / 2, 78, title, AlignCentre + 8);
}

void DrawRowBar(int32_t x, int32_t y, int32_t width, bool selected) {
  if (selected) FillRectAt(x, y, width, 16, 146);
}

uint8_t RowStyle(uint8_t style, bool selected) {
  return static_cast<uint8_t>(selected ? style + 8 : style);
}

void NoteScreen(std::string_view title) { platform::Note("screen " + std::string(title)); }

// ---- The screens not here yet

std::string PlaceholderTitle;

void DrawPlaceholder() {
  DrawMenuPanel(16 + 128, 14, 184, 16 + 40, PlaceholderTitle);
  DrawRowBar(16, 96, 180, true);
  DrawTextAt(106, 96, "Not done yet", RowStyle(AlignCentre, true));
}

void ShowPlaceholder(const std::string& title) {
  PlaceholderTitle = title;
  NoteScreen(title);
  ResetMenuPanel();
  for (;;) {
    AttractStep();
    MenuFrame(DrawPlaceholder);
    SlideMenuIn();
    if (MenuKey(menukey::Return) || MenuKey(menukey::Escape)) break;
  }
  CloseMenu(DrawPlaceholder);
}
