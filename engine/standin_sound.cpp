// Stand-in for the sound unit until it is built: the game runs silent.
#include "engine/krsnd.h"

uint8_t SoundEnabled = 0;
int32_t MusicFadeTarget = 0;

void UpdateSound() {}
void ShutdownSound() { SoundEnabled = 0; }
