// Stand-ins for the front end until it is built. The main menu is a blank
// screen that runs its frame steps until Esc.
#include "engine/krx.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

uint8_t HalfRateDrawing = 0;
uint8_t PanelPinned = 0;
uint8_t ScannerOff = 0;
int32_t MenuKeyTime = 0;
int16_t GameOptions[18];  // as at the first start: the cursor and text style options unset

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
