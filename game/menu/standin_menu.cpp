// Stand-ins for the front end until it is built. The main menu is a blank
// screen that runs its frame steps until Esc.
#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

uint8_t HalfRateDrawing = 0;
uint8_t PanelPinned = 0;
uint8_t ScannerOff = 0;
int32_t MenuKeyTime = 0;
// The built-in defaults; "Text Style" 1 (Shaded, the small font the start-up
// loads) and "Player Cursor" 2 (Normal, a thin ring) until an options file
// is read.
int16_t GameOptions[OptionCount] = {1, 16, 0, 0, 1, 2, 3, 1, 1, 0, 0, 1, 2, 4, 2, 0, 1, 1};

// The player's control settings until the options file brings its own: the
// cursor keys with Control to kick and Shift to pass, W A S D with F and G,
// both joysticks "1:Kick 2:Pass" unturned, and the dribble assist on.
TMenuState KeySet1State = {
    0, 0, {platform::vk::Up, platform::vk::Down, platform::vk::Left, platform::vk::Right,
           platform::vk::Control, platform::vk::Shift}};
TMenuState KeySet2State = {0, 0, {'W', 'S', 'A', 'D', 'F', 'G'}};
TMenuState JoystickState = {0, 0, {1, 1, 1, 1}};
TMenuState DribblingState = {0, 0, {1, 1, 1, 1}};

namespace {
void DrawNothing() {}
}  // namespace

void MainMenu() {
  SyncFrame();
  while (!KeyHit(platform::vk::Escape)) MenuFrame(DrawNothing);
}
void ShowPicture(const std::string&) {}
void SlideMenuOutStep() {}
void SlideMenuIn() {}
void DrawMatchInfo() {}
void TeamSheet(uint8_t) {}
void AttractStep() {}
void ResetAttract() {}

// Menu keys, panel and sounds: a role is its key hit; the panel jumps.
bool MenuKey(int32_t role) {
  switch (role) {
    case menurole::Up: return KeyHit(platform::vk::Up) != 0;
    case menurole::Down: return KeyHit(platform::vk::Down) != 0;
    case menurole::Right: return KeyHit(platform::vk::Right) != 0;
    case menurole::Left: return KeyHit(platform::vk::Left) != 0;
    case menurole::Return: return KeyHit(platform::vk::Return) != 0;
    case menurole::Escape: return KeyHit(platform::vk::Escape) != 0;
    default: return false;
  }
}
void PlayMenuClick() {}
void ResetMenuPanel() { PanelOrigin.x = ScreenWidth; }
void CloseMenu(void (*)()) { PanelOrigin.x = ScreenWidth; }

// Training
std::string FormatBestTime(int16_t time) {
  if (time == 0) return "incomplete";
  const int32_t hundredths = time % 60 * 100 / 60;
  return std::to_string(time / 60) + "." + (hundredths < 10 ? "0" : "") + std::to_string(hundredths) + "s";
}

// Pause menu and team sheet: the pause menu only asks whether to quit.
void PauseMenu() {
  if (ConfirmBox("Quit ?", nullptr)) QuitMatch = 1;
}
// Options file
int32_t CameraView = 0;
// Replay and saved-game lists; the menu framework's click
char ReplayNames[ReplayNameLimit][ReplayNameSize];
int32_t ReplayNameCount = 0;
