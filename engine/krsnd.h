// Unit krsnd: sound effects and streamed music.
//
// One sound buffer per registered sound, numbered in the order of the sound
// list: numbers 0 to 6 are effects, 7 to 12 crowd sounds, 13 and up menu
// sounds; the class decides the volume mix. The music is streamed from its
// wave file through a looping ring buffer and faded in and out by the frame
// steps. Volumes are in hundredths of a decibel, 0 (full) down to -10000
// (silent); pans from -10000 (left) to 10000 (right).
//
// The play, stop, pan, position and query calls raise GameError with a fixed
// text when the sound system refuses them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"

inline constexpr int32_t SoundListSize = 16;
inline constexpr int32_t SoundNameSize = 32;
inline constexpr int32_t SoundBufferCount = 20;

struct TSoundList {
  int32_t count;
  char names[SoundListSize][SoundNameSize];  // zero-terminated
};
static_assert(sizeof(TSoundList) == 516);

struct TTKRSAudio {
  int32_t device;      // 1 while the sound device is open
  int32_t soundCount;  // the committed list
  char names[SoundListSize][SoundNameSize];
  int32_t primary;      // 1 once the mixer's format is set
  int32_t loadedCount;  // sound buffers made
  platform::PcmFormat primaryFormat;
  int32_t spare;
};
static_assert(sizeof(platform::PcmFormat) == 16);
static_assert(sizeof(TTKRSAudio) == 548);

struct TKRSSoundBuffer {
  int32_t dataSize;  // bytes in the buffer
  int32_t channels;
  int32_t bits;
  platform::AudioBuffer buffer;  // 0: none
};
static_assert(sizeof(TKRSSoundBuffer) == 16);

extern TSoundList PendingSounds;
extern TTKRSAudio Audio;
extern TKRSSoundBuffer SoundBuffers[SoundBufferCount];

extern uint8_t SoundEnabled;     // sound started
extern int32_t MusicSlot;        // sound number of the music; 0: no music
extern int32_t MusicFadeTarget;  // 0 fades the music out, 63 in
extern int32_t MusicFadeLevel;   // 0..63, 63 full
extern int32_t MusicVolume;      // the options' volumes, 0..100
extern int32_t EffectsVolume;
extern int32_t CrowdVolume;

// ---- Start-up and lists

void InitSound();
// Opens the sound device and sets the mixer to 16-bit stereo at rate.
void CreateDirectSound(int32_t rate);
void AddSound(const std::string& name);
void AddMusic(const std::string& name);
void CommitSoundList(const TSoundList& list);
void ShutdownSound();

// ---- Playback (index = sound number)

void StartSound(int32_t index);
void PlaySound(int32_t index);
void PlaySoundLooped(int32_t index);
void StopSound(int32_t index);
void SetSoundVolume(int32_t index, int32_t volume);
int32_t GetSoundVolume(int32_t index);
void SetSoundPan(int32_t index, int32_t pan);
int32_t GetSoundPan(int32_t index);
void SetSoundPosition(int32_t index, int32_t bytes);
int32_t GetSoundPosition(int32_t index);
// True only while the sound plays once: a looping sound reports false.
bool IsSoundPlaying(int32_t index);
// The status bits: SoundStatusPlaying, with SoundStatusLooping for a loop.
inline constexpr uint32_t SoundStatusPlaying = platform::AudioPlaying;
inline constexpr uint32_t SoundStatusLooping = platform::AudioLooping;
uint32_t GetSoundStatus(int32_t index);

// ---- Music

inline constexpr int32_t MusicRingSize = 262144;

void StartMusic();
void StopMusic();
// One step of the music fade and the refill of the streamed music; harmless
// before sound has started.
void UpdateSound();

// ---- Wave files

inline constexpr int32_t WaveReadBufferSize = 8192;
// Data bytes beyond this are never loaded.
inline constexpr int32_t WaveDataLimit = 64 << 20;

// An open wave file with its read buffer: the bytes waiting are
// buffer[next..end); an advance refills the buffer from position on.
struct TWaveFile {
  platform::FileHandle file;
  int64_t size = 0;
  int64_t position = 0;
  int32_t next = 0;
  int32_t end = 0;
  uint8_t buffer[WaveReadBufferSize];
};

struct TWave {
  platform::PcmFormat format;
  std::vector<uint8_t> extra;  // the format's extra bytes (not for PCM)
  std::vector<uint8_t> data;
};

extern uint8_t StreamingSound;  // the sound being made is the music
extern std::unique_ptr<TWaveFile> MusicFile;
extern int32_t MusicDataSize;  // the music's whole data chunk
extern int32_t MusicWritten;   // bytes written into the ring; its low 18 bits are the ring position
extern uint8_t MusicPlaying;

// Reads a wave file's format and data (for the music only the first
// MusicRingSize bytes, keeping the file open as MusicFile). Raises GameError
// with the reader's texts.
void ReadWave(const std::string& name, TWave& wave);
// Refills the read buffer: the bytes it brought, 0 at the end of the file,
// -1 when the file cannot be read.
int32_t AdvanceWaveFile(TWaveFile& file);
void SeekWaveFile(TWaveFile& file, int64_t offset);
