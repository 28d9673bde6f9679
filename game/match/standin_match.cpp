// Stand-ins for the parts of the match engine that are not built yet: one
// definition each, under the real name, removed as the real code lands.
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

// Match set-up
uint8_t SlowMotion = 0;
int32_t MatchZoom = 148;
void InitExercises() {}
void DrawMatchHud() {}


// Flow, camera and replays

void ApplyFatigue() {}
// The exercise waits 360 steps (or for Return) to start, is then played as
// open play, and ends 120 steps after it is over.
void UpdateExercise() {
  if (MatchState != state::KickOff) UpdateRules();
  if (ExerciseState == 4 && (ExerciseCounter >= 360 || IsKeyDown(platform::vk::Return))) {
    ExerciseState = 1;
    ExerciseCounter = 0;
    SetMatchState(state::OpenPlay);
    SetMatchSubState(1);
  } else if (ExerciseState == 2 && ExerciseCounter >= 120) {
    QuitMatch = 1;
  }
  ++ExerciseCounter;
}
// Esc leaves the match.
void HandleMatchKeys() {
  if (KeyHit(platform::vk::Escape)) QuitMatch = 1;
}
// The pause ends as soon as it starts.
void PauseLoop() { Paused = 0; }
void FollowBallCameraSmooth() {}
void UpdateCrowdSound() {}

// Computer sides
void CpuController(uint8_t) {}


// Camera, keys and boxes
void FollowBallCamera() {}
void SetCameraView() {}
void HandleReplayKeys() {}
bool ConfirmBox(const std::string&, void (*)()) { return true; }
void TimedMessage(const std::string&) {}

// Camera, in-game keys, boxes, HUD and crowd: the crowd levels
int32_t MurmurLevel = 0;
int32_t CheerLevel = 0;

// Fouls, injuries and discipline: the foul states end at once (a free kick
// or a penalty goes on as open play, an injury back to its free kick), the
// shoot-out is decided at once.
bool UpdateFreeKick() {
  SetMatchState(state::OpenPlay);
  return true;
}
bool UpdatePenalty() {
  SetMatchState(state::OpenPlay);
  return true;
}
bool UpdateInjury() {
  SetMatchState(state::FreeKick);
  return true;
}
bool UpdateShootout() {
  HalfCounter = 1;
  SetMatchState(state::FullTime);
  return true;
}
uint8_t SubstitutionsLeft[2] = {3, 3};

// Match flow and exercises
bool PlayMatch(uint8_t, uint8_t, TFixture*, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t,
               uint8_t, uint8_t) {
  return false;
}
void SimulateResult(uint8_t, uint8_t, TFixture*, uint8_t, bool) {}
uint8_t PlayExercise(uint8_t, uint8_t) { return 0; }

// Camera, in-game keys, boxes, HUD and crowd: the ball plot's switch, the
// preset views' target and the confirm box's text
uint8_t PlotBall = 0;
TVector3 ViewTarget = {};
char ConfirmText[ConfirmTextSize];
