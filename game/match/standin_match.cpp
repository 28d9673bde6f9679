// Stand-ins for the parts of the match engine that are not built yet: one
// definition each, under the real name, removed as the real code lands.
#include "engine/krx.h"
#include "game/match/game.h"

// Match set-up
uint8_t SlowMotion = 0;
int32_t MatchZoom = 148;
void InitExercises() {}
void DrawMatchHud() {}

// Physics
int32_t ActiveDistance[2];
void UpdateDistances() {}
void SeparatePlayers() {}
void MoveOfficials() {}
void UpdateAnimations() {}
void MoveBall() {}

// Match world
void SetMatchState(uint8_t) {}
void SetMatchSubState(uint8_t) {}

// Referee, flow, camera and replays
void UpdateRules() {}
void SwapEnds() {}
void PrepareTactics() {}
void ApplyFatigue() {}
void UpdateExercise() {}
void RecordReplayFrame() {}
void RewindReplay() {}
void PlayReplay() {}
TVector3 ReplayBallAt(int32_t) { return {}; }
int32_t ReplayIndex = 0;
int32_t ReplayCount = 0;
void HandleMatchKeys() {}
void PauseLoop() {}
void FollowBallCameraSmooth() {}
