// The match sound director: the game's sounds, numbered in the order they
// are registered.
#include "engine/krsnd.h"
#include "game/shell/shell.h"

namespace {

// Numbers 0..6 are effects, 7..12 the crowd, 13 and 14 the menu; the music,
// when there is one, comes last.
const char* const SoundFiles[] = {
    "Audio\\whistle1.wav", "Audio\\whistle2.wav", "Audio\\finalwhistle1.wav",
    "Audio\\kick1.wav",    "Audio\\kick2.wav",    "Audio\\bounce1.wav",
    "Audio\\post1.wav",    "Audio\\mu1x.wav",     "Audio\\mu2x.wav",
    "Audio\\gl1_Lc.wav",   "Audio\\gl1_Rc.wav",   "Audio\\oh1_mono.wav",
    "Audio\\bo1_mono.wav", "Audio\\menu_L.wav",   "Audio\\menu_R.wav"};

}  // namespace

void LoadSoundList() {
  InitSound();
  if (!SoundEnabled) return;  // a machine without sound runs silent
  for (const char* name : SoundFiles) AddSound(name);
  AddMusic("Audio\\music.wav");
  CommitSoundList(PendingSounds);
}
