// Stand-ins for the parts of the match engine that are not built yet: one
// definition each, under the real name, removed as the real code lands.
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

// Match set-up


// Flow, camera and replays

void ApplyFatigue() {}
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

// Computer sides
void CpuController(uint8_t) {}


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

// Replay ring: the key frame
uint16_t ReplayKey[OnPitchPersons][3];
void CaptureKeyFrame(uint16_t (&)[OnPitchPersons][3]) {}
