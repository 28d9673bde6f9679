// Unit krsnd: sound effects and streamed music.
#pragma once

#include <cstdint>

extern uint8_t SoundEnabled;     // sound started
extern int32_t MusicFadeTarget;  // 0 fades the music out, 63 in

// One step of the music fade and the refill of the streamed music; harmless
// before sound has started.
void UpdateSound();
void ShutdownSound();
