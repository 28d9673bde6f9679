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
// The ring counts its frames without recording them.
void RecordReplayFrame() {
  ReplayIndex = ReplayIndex >= 499 ? 0 : ReplayIndex + 1;
  if (ReplayCount < 500) ++ReplayCount;
}
void RewindReplay() {}
void PlayReplay() {}
TVector3 ReplayBallAt(int32_t) { return {}; }
int32_t ReplayIndex = 0;
int32_t ReplayCount = 0;
int32_t ReplayStart = 0;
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

// Replay ring: the sound track and crowd tracks, slot 500 taking any slot
// outside the ring.
namespace {
uint16_t StandInSoundTrack[501];
int16_t StandInMurmurTrack[501];
int16_t StandInCheerTrack[501];
int32_t StandInSlot(int32_t slot) { return slot >= 0 && slot < 500 ? slot : 500; }
}  // namespace
uint16_t& SoundTrackSlot(int32_t slot) { return StandInSoundTrack[StandInSlot(slot)]; }
int16_t& MurmurTrackSlot(int32_t slot) { return StandInMurmurTrack[StandInSlot(slot)]; }
int16_t& CheerTrackSlot(int32_t slot) { return StandInCheerTrack[StandInSlot(slot)]; }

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

// Match flow and exercises: the exercise table's size, the last time and the
// camera view
int32_t ExerciseCount = 10;
int32_t ExerciseTime = 0;
int32_t CameraView = 0;
