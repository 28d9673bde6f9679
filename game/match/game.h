// Units game and qvsys: the match engine.
#pragma once

#include <cstdint>

extern uint8_t SlowMotion;  // replay slow motion
extern int32_t MatchZoom;   // the match camera's zoom

void InitMatchEngine();
void InitExercises();
void DrawMatchHud();
// Both sides' controller states cleared.
void ResetControllers();
