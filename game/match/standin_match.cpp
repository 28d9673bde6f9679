// Stand-ins for the match engine until it is built.
#include "engine/krx.h"
#include "game/match/game.h"

uint8_t SlowMotion = 0;
int32_t MatchZoom = 148;

void InitMatchEngine() { CalibrateFrameTimer(); }
void InitExercises() {}
void DrawMatchHud() {}
void ResetControllers() {}
