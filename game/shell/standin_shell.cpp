// Stand-ins for the shell's match sound director and replay files until
// they are built.
#include "game/match/game.h"
#include "game/shell/shell.h"

// Sound director
void PlayEffect(int32_t, int32_t) {}
void PlayCrowdBoo(int32_t) {}
void PlayCrowdOoh(int32_t) {}
void ResetCrowdSound() {}
void StopCrowdSound() {}
void UpdateCrowdLoops() {}
void SwapCrowdPan() {}
void PauseEffects() {}
void ResumeEffects() {}

// Replay files
void ListTactics() {}
int32_t SaveReplayDialog() { return 0; }
