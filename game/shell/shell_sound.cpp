// The match sound director: the game's sounds, numbered in the order they
// are registered, and what the match asks of them.
//
// The match never plays a sound itself. It asks here, and every request is
// first written into the replay ring's sound track, so that a replay hears
// what the match heard; only then is it played, and only when its class is
// switched on (effects, or the crowd). Both switches stay 0 on a machine
// without sound, so such a machine never makes a sound call. The stereo pan
// follows the ball across the pitch, measured from the line through both
// goal centres.
#include <cstdint>

#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

int32_t PausedSounds[PausedSoundCount];

namespace {

// Numbers 0..6 are effects, 7..12 the crowd, 13 and 14 the menu; the music,
// when there is one, comes last.
const char* const SoundFiles[] = {
    "Audio\\whistle1.wav", "Audio\\whistle2.wav", "Audio\\finalwhistle1.wav",
    "Audio\\kick1.wav",    "Audio\\kick2.wav",    "Audio\\bounce1.wav",
    "Audio\\post1.wav",    "Audio\\mu1x.wav",     "Audio\\mu2x.wav",
    "Audio\\gl1_Lc.wav",   "Audio\\gl1_Rc.wav",   "Audio\\oh1_mono.wav",
    "Audio\\bo1_mono.wav", "Audio\\menu_L.wav",   "Audio\\menu_R.wav"};

constexpr int32_t LastWhistle = 2;    // sounds 0..2 are whistles
constexpr int32_t LastNearSound = 5;  // kicks and the bounce, panned widely
constexpr int32_t MurmurLeft = 7, MurmurRight = 8;
constexpr int32_t CheerLeft = 9, CheerRight = 10;
constexpr int32_t CrowdOoh = 11, CrowdBoo = 12;
constexpr int32_t FirstCrowdReaction = CrowdOoh;  // from here the crowd switch rules
constexpr int32_t LastRecordedSound = CrowdBoo;   // nothing above it is ever recorded

constexpr int32_t LevelsPerSound = 32;
constexpr int32_t HighestLevel = 31;
constexpr int32_t RingSlots = 500;

// Volumes: a level's step and its floor, live and replayed.
constexpr int32_t LevelStep = 64;
constexpr int32_t EffectFloor = -1928;
constexpr int32_t ReplayFloor = -2112;
// The crowd loops start silent, each pair spread to both sides.
constexpr int32_t CrowdSilent = -4095;
constexpr int32_t CrowdSpread = 4092;
// The cheer loops run while the cheer is at least this loud.
constexpr int32_t CheerAudible = -3700;
// The murmur loops play this far below the murmur level.
constexpr int32_t MurmurBelowLevel = 512;

// Pan divisors: ball sub-units across the pitch per pan unit.
constexpr int32_t NearPanLive = 300, FarPanLive = 1000;
constexpr int32_t NearPanReplay = 500, FarPanReplay = 1200;
constexpr int32_t CrowdReactionPan = 1200;

// 32-bit arithmetic that wraps, as the sound code always has.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
int32_t Add(int32_t a, int32_t b) { return Wrap(static_cast<int64_t>(a) + b); }
int32_t Mul(int32_t a, int32_t b) { return Wrap(static_cast<int64_t>(a) * b); }

bool EffectsOn() { return EffectsVolume != 0; }
bool CrowdOn() { return CrowdVolume != 0; }

// Whether each paused sound was looping, kept apart from its position: a
// loop paused exactly at its start is saved as 0 and must still resume.
bool PausedLooping[PausedSoundCount];

bool IsWhistle(int32_t sound) { return sound >= 0 && sound <= LastWhistle; }

// The pan of a sound heard where the ball is: its distance across the pitch
// from the line through both goals, divided down.
int32_t BallPan(int32_t divisor) { return Add(BallPosition.x, -CentreSpotX) / divisor; }

// Whistles are heard from everywhere; kicks and bounces follow the ball
// closely, the rest loosely.
void PanLikeBall(int32_t sound, int32_t nearDivisor, int32_t farDivisor) {
  if (IsWhistle(sound)) return;
  SetSoundPan(sound, BallPan(sound <= LastNearSound ? nearDivisor : farDivisor));
}

int32_t PreviousSlot(int32_t slot) { return Add(slot, RingSlots - 1) % RingSlots; }

uint16_t EventOf(int32_t sound, int32_t level) {
  return static_cast<uint16_t>(Add(Mul(sound, LevelsPerSound), level));
}

// Among the effects of one frame the highest sound stays; a repeat of the
// same sound keeps the first level.
void RecordEffect(int32_t sound, int32_t level) {
  uint16_t& slot = SoundTrackSlot(ReplayIndex);
  if (slot == NoSoundEvent || slot < Mul(sound, LevelsPerSound)) slot = EventOf(sound, level);
}

// A crowd reaction's event: its level follows the intensity, and it
// replaces whatever the frame held.
uint16_t CrowdReactionEvent(int32_t sound, int32_t intensity) {
  return EventOf(sound, Mul(Add(intensity, 150), 31) / 250);
}

void PlayCrowdReaction(int32_t sound, int32_t intensity) {
  if (!CrowdOn()) return;
  if (IsSoundPlaying(sound)) StopSound(sound);
  PlaySound(sound);
  SetSoundVolume(sound, Add(Mul(intensity, 10), -1200));
  SetSoundPan(sound, BallPan(CrowdReactionPan));
}

void StartCrowdPair(int32_t left, int32_t right) {
  SetSoundVolume(left, CrowdSilent);
  SetSoundVolume(right, CrowdSilent);
  PlaySoundLooped(left);
  SetSoundPan(left, -CrowdSpread);
  PlaySoundLooped(right);
  SetSoundPan(right, CrowdSpread);
}

void MirrorPan(int32_t sound) { SetSoundPan(sound, -GetSoundPan(sound)); }

bool CheerStarts(int32_t before, int32_t now) { return before < CheerAudible && now >= CheerAudible; }
bool CheerStops(int32_t before, int32_t now) { return before >= CheerAudible && now < CheerAudible; }

}  // namespace

void LoadSoundList() {
  InitSound();
  if (!SoundEnabled) return;  // a machine without sound runs silent
  for (const char* name : SoundFiles) AddSound(name);
  AddMusic("Audio\\music.wav");
  CommitSoundList(PendingSounds);
}

void PlayEffect(int32_t sound, int32_t level) {
  if (level < 0) level = 0;
  if (level > HighestLevel) level = HighestLevel;
  RecordEffect(sound, level);
  if (!EffectsOn() || IsSoundPlaying(sound)) return;
  SetSoundPosition(sound, 0);
  SetSoundVolume(sound, Add(Mul(level, LevelStep), EffectFloor));
  if (IsWhistle(sound)) {
    // The crowd turns round at a whistle, and the computer sides think
    // again about their tactics at about every second one.
    SwapCrowdPan();
    if ((TimeMs() & 1) == 0) PrepareTactics();
  } else {
    PanLikeBall(sound, NearPanLive, FarPanLive);
  }
  StartSound(sound);
}

void PlayRecordedEffect(int32_t item) {
  // A replay file's item may name any number; only the match's own sounds
  // are played again.
  if (item < 0) return;
  int32_t sound = item / LevelsPerSound;
  int32_t level = item % LevelsPerSound;
  if (sound > LastRecordedSound) return;
  bool on = sound < FirstCrowdReaction ? EffectsOn() : CrowdOn();
  if (!on || IsSoundPlaying(sound)) return;
  SetSoundPosition(sound, 0);
  SetSoundVolume(sound, Add(Mul(level, LevelStep), ReplayFloor));
  PanLikeBall(sound, NearPanReplay, FarPanReplay);
  PlaySound(sound);
}

void PlayCrowdBoo(int32_t intensity) {
  SoundTrackSlot(ReplayIndex) = CrowdReactionEvent(CrowdBoo, intensity);
  PlayCrowdReaction(CrowdBoo, intensity);
}

// The ooh answers what happened a frame ago, so it is written there.
void PlayCrowdOoh(int32_t intensity) {
  SoundTrackSlot(PreviousSlot(ReplayIndex)) = CrowdReactionEvent(CrowdOoh, intensity);
  PlayCrowdReaction(CrowdOoh, intensity);
}

void ResetCrowdSound() {
  if (CrowdOn()) {
    StartCrowdPair(MurmurLeft, MurmurRight);
    StartCrowdPair(CheerLeft, CheerRight);
  }
  MurmurLevel = CrowdSilent;
  CheerLevel = CrowdSilent;
}

void StopCrowdSound() {
  if (!CrowdOn()) return;
  for (int32_t sound = MurmurLeft; sound <= CrowdBoo; ++sound) StopSound(sound);
}

void UpdateCrowdLoops() {
  MurmurLevel = MurmurTrackSlot(ReplayIndex);
  int32_t before = CheerLevel;
  CheerLevel = CheerTrackSlot(ReplayIndex);
  if (!CrowdOn()) return;
  SetSoundVolume(MurmurLeft, Add(MurmurLevel, -MurmurBelowLevel));
  SetSoundVolume(MurmurRight, Add(MurmurLevel, -MurmurBelowLevel));
  if (CheerStarts(before, CheerLevel)) {
    PlaySoundLooped(CheerLeft);
    PlaySoundLooped(CheerRight);
  } else if (CheerStops(before, CheerLevel)) {
    StopSound(CheerLeft);
    StopSound(CheerRight);
  }
  SetSoundVolume(CheerLeft, CheerLevel);
  SetSoundVolume(CheerRight, CheerLevel);
}

void SwapCrowdPan() {
  if (!CrowdOn()) return;
  MirrorPan(MurmurLeft);
  MirrorPan(MurmurRight);
}

// Playing here means the playing bit, once or looping, so that the crowd
// loops pause with the rest.
void PauseEffects() {
  if (!EffectsOn()) return;
  for (int32_t sound = 0; sound < PausedSoundCount; ++sound) {
    uint32_t status = GetSoundStatus(sound);
    PausedSounds[sound] = 0;
    PausedLooping[sound] = false;
    if ((status & SoundStatusPlaying) == 0) continue;
    int32_t position = GetSoundPosition(sound);
    PausedLooping[sound] = (status & SoundStatusLooping) != 0;
    PausedSounds[sound] = PausedLooping[sound] ? -position : position;
    StopSound(sound);
  }
}

void ResumeEffects() {
  if (!EffectsOn()) return;
  for (int32_t sound = 0; sound < PausedSoundCount; ++sound) {
    if (PausedLooping[sound] || PausedSounds[sound] < 0) {
      SetSoundPosition(sound, -PausedSounds[sound]);
      PlaySoundLooped(sound);
    } else if (PausedSounds[sound] > 0) {
      SetSoundPosition(sound, PausedSounds[sound]);
      StartSound(sound);
    } else {
      StopSound(sound);  // a sound paused exactly at its start stays stopped
    }
  }
}
