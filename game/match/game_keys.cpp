// The keys the match, exercise and replay loops read once a frame, and the
// loop that runs while a match is paused.
//
// Every key is read with KeyHit, which clears it: a key that is read where
// it cannot act is dropped, never kept for a later frame. The steps of
// HandleMatchKeys run in their fixed order, so a pause asked for in the same
// frame as a zoom still zooms first.
#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

uint8_t PlotBall = 0;
uint8_t SlowMotion = 0;
int32_t MatchZoom = 148;

namespace {

namespace vk = platform::vk;
constexpr uint8_t KeyF(int n) { return static_cast<uint8_t>(vk::F1 + n - 1); }

uint8_t Toggled(uint8_t flag) { return flag ? 0 : 1; }

bool AtFullTime() { return MatchState == state::FullTime; }

// The scanner key: the option records the new state, 1 On, 2 Off.
void ScannerKey() {
  if (!KeyHit(KeyF(2))) return;
  ScannerOff = Toggled(ScannerOff);
  GameOptions[option::Scanner] = static_cast<int16_t>(ScannerOff + 1);
}

void EscapeKey() {
  if (!KeyHit(vk::Escape)) return;
  if (Paused) {
    Paused = 0;
    ClearKeys();
  } else if (AtFullTime()) {
    QuitMatch = 1;
  } else {
    PauseEffects();
    PauseMenu();
    ResumeEffects();
    SyncFrame();
  }
}

// The team-sheet keys. The two team records change side numbers at the
// change of ends, so F11 follows the team that started as side 0. Once the
// half counter has passed the second half it names no side of the pair, and
// both keys are ignored.
void RequestTeamSheet(int32_t side) {
  if (side < 0 || side > 1) return;
  if (SideControls[side].ControlType == control::Computer) return;
  TacticsRequest = static_cast<uint8_t>(TacticsRequest ^ (1 << side));
  LayoutScoreBar();
}

void TeamSheetKeys() {
  const bool f11 = KeyHit(KeyF(11)) != 0;
  const bool f12 = KeyHit(KeyF(12)) != 0;
  if (MatchState == state::Shootout || HalfCounter > 1) return;
  const int32_t h = HalfCounter;
  if (f11) RequestTeamSheet(h);
  if (f12) RequestTeamSheet(1 - h);
}

// A request is served once play waits for a restart that is not the
// goalkeeper's.
bool PlayWaitsForRestart() {
  return MatchState != state::OpenPlay && MatchState != state::KeeperHolds && MatchSubState == 1;
}

void ServeTeamSheet(int32_t side) {
  TeamSheet(static_cast<uint8_t>(side));
  ApplyTeamRatings();
  PrepareTactics();
}

void ServeTacticsRequests() {
  if (TacticsRequest == 0 || !PlayWaitsForRestart()) return;
  if (TacticsRequest & 1) ServeTeamSheet(0);
  if (TacticsRequest & 2) ServeTeamSheet(1);
  TacticsRequest = 0;
  LayoutScoreBar();
  ClearKeys();
}

// The zoom keys: Home the standard view, PgUp closer down to three eighths
// of the screen's width a tile, PgDn wider while above two nineteenths.
int32_t StandardZoom() { return ScreenWidth * 148 / 640; }
int32_t ClosestZoom() { return ScreenWidth * 3 / 8; }
int32_t WidestZoom() { return ScreenWidth * 2 / 19; }

void ZoomKeys() {
  bool set = false;
  if (KeyHit(vk::Home)) {
    MatchZoom = StandardZoom();
    set = true;
  }
  if (KeyHit(vk::Prior) && MatchZoom + 2 <= ClosestZoom()) {
    MatchZoom += 2;
    set = true;
  }
  if (KeyHit(vk::Next) && WidestZoom() < MatchZoom) {
    MatchZoom -= 2;
    set = true;
  }
  if (!set) return;
  SetPitchZoom(MatchZoom, true);
  SyncAfterZoom();
}

// The replay views. A preset index from the options file may lie outside
// the presets; it steps as the first view.
int32_t PresetsInUse() { return CameraPresetCount > 0 ? CameraPresetCount : 1; }
int32_t KnownView() {
  return CurrentPreset >= 0 && CurrentPreset < PresetsInUse() ? CurrentPreset : 0;
}

// Views other than the first are applied by the replay loop every frame;
// the keys apply one at once only when entering or leaving the first view.
void ViewKeys() {
  const int32_t count = PresetsInUse();
  if (KeyHit(vk::Next)) {
    CurrentPreset = (KnownView() + count - 1) % count;
    if (CurrentPreset == 0 || CurrentPreset == count - 1) SetCameraView();
  }
  if (KeyHit(vk::Home)) {
    CurrentPreset = 0;
    SetCameraView();
    SetPitchZoom(MatchZoom, true);
  }
  if (KeyHit(vk::Prior)) {
    CurrentPreset = (KnownView() + 1) % count;
    if (CurrentPreset == 0 || CurrentPreset == 1) SetCameraView();
  }
}

}  // namespace

void HandleMatchKeys() {
  ScannerKey();
  EscapeKey();
  if (AtFullTime() && KeyHit(vk::Return)) QuitMatch = 1;
  if (KeyHit(KeyF(1))) Paused = Toggled(Paused);
  if (KeyHit(KeyF(5))) ReplayOn = 1;
  TeamSheetKeys();
  ServeTacticsRequests();
  ZoomKeys();
}

void HandleReplayKeys() {
  ViewKeys();
  if (KeyHit(vk::Escape)) ReplayOn = 0;
  if (KeyHit(KeyF(1))) Paused = Toggled(Paused);
  if (KeyHit(KeyF(7))) {
    SlowMotion = Toggled(SlowMotion);
    SyncFrame();
  }
  if (KeyHit(KeyF(8))) PlotBall = Toggled(PlotBall);
  if (KeyHit(KeyF(6))) SaveReplayDialog();
}

// The side panel slides in while paused. It is closed at the end only when
// it is off the screen and not held there (a team sheet served in the last
// pass leaves it so); a panel still showing slides out during play.
void PauseLoop() {
  ClearKeys();
  PauseEffects();
  if (PanelOrigin.x == ScreenWidth) ResetMenuPanel();
  while (Paused) {
    MenuFrame(DrawMatchInfo);
    SlideMenuIn();
    HandleMatchKeys();
    PollMessages();
  }
  if (!PanelPinned && PanelOrigin.x >= ScreenWidth) CloseMenu(DrawMatchInfo);
  ResumeEffects();
  SyncFrame();
}
