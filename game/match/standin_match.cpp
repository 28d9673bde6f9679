// Stand-ins for the parts of the match engine that are not built yet: one
// definition each, under the real name, removed as the real code lands.
#include "engine/krx.h"
#include "game/match/game.h"

// Match set-up
uint8_t SlowMotion = 0;
int32_t MatchZoom = 148;
int32_t AnimationTable[3][10][6];
int32_t SeparationWeights[10];
int32_t KickPowerTable[512];
TCameraPreset CameraPresets[10];
int32_t CameraPresetCount = 10;
int32_t CurrentPreset = 0;
int32_t PitchObjectIndex = 0;
int32_t FlagObjectsFirst = 0;
int32_t CursorRingsFirst = 0;
TObjectRecord* CursorRings[2];
TPerson* BallPerson = nullptr;
TPerson* AimMarker = nullptr;
TObjectRecord* TackleMarks[32];
TObjectRecord* KeeperMarks[16];
char ScoreBarNames[2][25];
void InitMatchEngine() { CalibrateFrameTimer(); }
void SyncSceneObjects() {}
void RebuildPlayerCursors() {}
void InitExercises() {}
void DrawMatchHud() {}
void ResetControllers() {}

// Match world
TPerson* CreatePerson(uint8_t, int32_t, TDirection, int32_t, int32_t) { return nullptr; }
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

// The clock, for the match step of the benchmark until the match world's
// clock lands
void UpdateClock() {}
