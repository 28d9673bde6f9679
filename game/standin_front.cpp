// Stand-ins for the match engine and the front end until they are built.
// The main menu is a blank screen that runs its frame steps until Esc.
#include "engine/krx.h"
#include "game/game.h"
#include "game/menu.h"
#include "game/shell.h"

uint8_t SlowMotion = 0;
int32_t MatchZoom = 148;
uint8_t HalfRateDrawing = 0;
uint8_t PanelPinned = 0;
uint8_t ScannerOff = 0;
int32_t MenuKeyTime = 0;

void InitMatchEngine() { CalibrateFrameTimer(); }
void InitExercises() {}
void DrawMatchHud() {}
void ResetControllers() {}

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

void LayoutScoreBar() {}
