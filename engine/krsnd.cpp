// Unit krsnd: sound start-up, the sound list and its buffers, playback, the
// volume mix and the streamed music.
#include "engine/krsnd.h"

#include <algorithm>
#include <cstring>

#include "engine/krx.h"
#include "platform/platform.h"

// Keeps the sound list and its buffers, plays and mixes sounds, and streams the music through a
// ring buffer. AddSound and AddMusic collect names; CommitSoundList copies a list into Audio and,
// with a device open, loads each name into the buffer of the same index, so a sound's number is
// its place in the list. InitSound has to come before AddMusic, which does nothing while sound is
// off, and AddMusic before the commit, because MusicSlot tells the loader which entry to stream.
// From then on UpdateSound fades the music and tops up the ring.
TSoundList PendingSounds = {};
TTKRSAudio Audio = {};
TKRSSoundBuffer SoundBuffers[SoundBufferCount] = {};

uint8_t SoundEnabled = 0;
int32_t MusicSlot = 0;
int32_t MusicFadeTarget = 0;
int32_t MusicFadeLevel = 0;
int32_t MusicVolume = 0;
int32_t EffectsVolume = 0;
int32_t CrowdVolume = 0;
uint8_t MusicPlaying = 0;

namespace {

constexpr int32_t FirstCrowdSound = 7;
constexpr int32_t FirstMenuSound = 13;
// Usable as a mask because the ring size is a power of two: 262144 is 2^18, giving 0x3FFFF.
constexpr int32_t RingMask = MusicRingSize - 1;
// The music loops back to this byte of its file.
constexpr int64_t MusicLoopOffset = 64;

// 32-bit arithmetic that wraps, as the sound code always has.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
// Adding in 64 bits avoids signed overflow, which is undefined in C++; 2147483647 + 1 wraps to
// -2147483648.
int32_t Add(int32_t a, int32_t b) { return Wrap(static_cast<int64_t>(a) + b); }
int32_t Mul(int32_t a, int32_t b) { return Wrap(static_cast<int64_t>(a) * b); }

// A number out of range yields 0, the same value as an entry without a buffer.
platform::AudioBuffer BufferOf(int32_t index) {
  if (index < 0 || index >= SoundBufferCount) return 0;
  return SoundBuffers[index].buffer;
}

// Copies at most 31 characters into a cleared array, so the result is terminated even when a
// longer name is cut.
void CopyName(char (&into)[SoundNameSize], const char* name) {
  std::memset(into, 0, sizeof into);
  std::strncpy(into, name, sizeof into - 1);
}

// Clears each entry after releasing it, so a second call finds nothing to release. MusicSlot is
// left alone, since CommitSoundList calls this after AddMusic has set it.
void ReleaseSoundBuffers() {
  for (TKRSSoundBuffer& sound : SoundBuffers) {
    if (sound.buffer != 0) platform::ReleaseBuffer(sound.buffer);
    sound = {};
  }
  Audio.loadedCount = 0;
  MusicFile.reset();
  MusicPlaying = 0;
}

// Reads the wave file and makes its sound buffer.
void CreateSoundBuffer(int32_t index, const char* name) {
  TWave wave;
  try {
    ReadWave(name, wave);
  } catch (...) {
    // For the music, ReadWave leaves its file open in MusicFile, so a failure has to close it. An
    // ordinary sound must not touch a file that belongs to the music's entry.
    if (StreamingSound) MusicFile.reset();
    throw;
  }
  auto size = static_cast<uint32_t>(wave.data.size());
  platform::AudioBuffer buffer = platform::CreateBuffer(wave.format, size);
  if (buffer == 0) {
    if (StreamingSound) MusicFile.reset();
    throw GameError("CreateSoundBuffer Failed");
  }
  if (!platform::WriteBuffer(buffer, 0, wave.data.data(), size)) {
    platform::ReleaseBuffer(buffer);
    if (StreamingSound) MusicFile.reset();
    throw GameError("DirectSoundSurface Lock Failed");
  }
  // The entry is filled in last, so a failure above leaves it empty.
  SoundBuffers[index] = {static_cast<int32_t>(size), wave.format.channels,
                         wave.format.bitsPerSample, buffer};
}

void CreateSoundBuffers() {
  int32_t count = std::clamp(Audio.soundCount, 0, SoundListSize);
  for (int32_t i = 0; i < count; ++i) {
    // The flag holds for this one sound only and is cleared on both ways out, normal or by
    // exception.
    StreamingSound = MusicSlot != 0 && i == MusicSlot;
    try {
      CreateSoundBuffer(i, Audio.names[i]);
    } catch (...) {
      StreamingSound = 0;
      throw;
    }
    StreamingSound = 0;
    ++Audio.loadedCount;
  }
}

// The music stops and is forgotten.
void DropMusic() {
  // Goes to the platform directly because StopSound would throw on a refusal. The slot is needed
  // to find the buffer, so it is cleared afterwards.
  if (MusicSlot != 0) platform::StopBuffer(BufferOf(MusicSlot));
  MusicSlot = 0;
  MusicPlaying = 0;
  MusicFile.reset();
}

// Copies the bytes waiting in the music file's read buffer into the ring
// when at most half the ring is left to play, then refills the read buffer;
// at the end of the file the music goes on from MusicLoopOffset.
void RefillMusic() {
  if (!MusicFile || MusicSlot == 0) return;
  auto played = static_cast<uint32_t>(GetSoundPosition(MusicSlot));
  auto written = static_cast<uint32_t>(MusicWritten);
  // The masked difference is the stretch already played and free to overwrite. With the write
  // position at 0, a play position of 100000 is below 131072 and waits, while 200000 lets the
  // refill go ahead.
  if (((played - written) & RingMask) < static_cast<uint32_t>(MusicRingSize / 2)) return;

  TWaveFile& file = *MusicFile;
  platform::AudioBuffer ring = BufferOf(MusicSlot);
  int32_t count = file.end - file.next;
  auto at = static_cast<uint32_t>(MusicWritten & RingMask);
  // A write that reaches the end of the ring is split in two. At position 260000 with 8192 bytes
  // waiting, 2144 go to the end and 6048 to the start.
  auto first = static_cast<uint32_t>(std::min<int64_t>(count, MusicRingSize - at));
  const uint8_t* waiting = file.buffer + file.next;
  bool written_ok = count == 0 ||
                    (platform::WriteBuffer(ring, at, waiting, first) &&
                     (first == static_cast<uint32_t>(count) ||
                      platform::WriteBuffer(ring, 0, waiting + first,
                                            static_cast<uint32_t>(count) - first)));
  if (!written_ok) return DropMusic();
  MusicWritten = Add(MusicWritten, count);
  file.next = file.end;

  int32_t got = AdvanceWaveFile(file);
  if (got == 0) {
    SeekWaveFile(file, MusicLoopOffset);
    // Drops the completed laps from the counter but keeps the position in the ring, so the loop's
    // first bytes follow directly on the file's last ones.
    MusicWritten &= RingMask;
    got = AdvanceWaveFile(file);
  }
  if (got < 0) DropMusic();
}

}  // namespace

// ---------------------------------------------------------------- start-up and lists

void CreateDirectSound(int32_t rate) {
  if (!platform::OpenAudio()) throw GameError("Failed to Create DirectSound");
  Audio.device = 1;
  // Closes the device and clears both flags before throwing, so Audio doesn't claim a device that
  // is gone.
  auto fail = [](const char* text) {
    platform::CloseAudio();
    Audio.device = 0;
    Audio.primary = 0;
    throw GameError(text);
  };
  // The device is the game window's: without one it cannot be shared.
  if (!platform::GameWindowExists()) fail("Failed to set directsound copoperative level");
  Audio.primary = 1;
  platform::PcmFormat format;
  format.formatTag = 1;
  format.channels = 2;
  format.samplesPerSecond = static_cast<uint32_t>(rate);
  // A stereo frame of two 16-bit samples takes 4 bytes, so 22050 frames make 88200 bytes per
  // second.
  format.averageBytesPerSecond = static_cast<uint32_t>(rate) * 4;
  format.blockAlign = 4;
  format.bitsPerSample = 16;
  if (!platform::SetMixFormat(format)) fail("Failed to set format");
  Audio.primaryFormat = format;
}

void InitSound() {
  SoundEnabled = 1;
  Audio = {};
  try {
    CreateDirectSound(22050);
  } catch (const GameError&) {
    // No sound device: the game runs silent.
    SoundEnabled = 0;
  }
}

void AddSound(const std::string& name) {
  // A full list silently ignores further names.
  if (PendingSounds.count < 0 || PendingSounds.count >= SoundListSize) return;
  CopyName(PendingSounds.names[PendingSounds.count], name.c_str());
  ++PendingSounds.count;
}

void AddMusic(const std::string& name) {
  if (!SoundEnabled || !platform::FileExists(name)) return;
  // Checked here as well as in AddSound, which doesn't report a full list; otherwise MusicSlot
  // could name an entry that was never added.
  if (PendingSounds.count < 0 || PendingSounds.count >= SoundListSize) return;
  // Slot 0 stands for no music, so at least one sound has to be in the list before the music.
  MusicSlot = PendingSounds.count;
  AddSound(name);
}

void CommitSoundList(const TSoundList& list) {
  // The old buffers go first, as loading overwrites their entries without releasing them.
  ReleaseSoundBuffers();
  Audio.soundCount = std::clamp(list.count, 0, SoundListSize);
  for (int32_t i = 0; i < SoundListSize; ++i) {
    std::memcpy(Audio.names[i], list.names[i], SoundNameSize);
    // The names are copied as raw bytes, so the terminator is forced in case the list lacks one.
    Audio.names[i][SoundNameSize - 1] = 0;
  }
  if (Audio.device) CreateSoundBuffers();
}

void ShutdownSound() {
  // The music is stopped while its slot and buffer still exist, and the buffers are released
  // before the device closes.
  if (MusicSlot != 0) platform::StopBuffer(BufferOf(MusicSlot));
  MusicPlaying = 0;
  MusicSlot = 0;
  ReleaseSoundBuffers();
  Audio.primary = 0;
  Audio.device = 0;
  platform::CloseAudio();
  SoundEnabled = 0;
}

// ---------------------------------------------------------------- playback

namespace {

// A buffer whose memory was lost is restored and stays silent this time.
void PlayBufferOf(int32_t index, bool looping) {
  platform::AudioBuffer buffer = BufferOf(index);
  switch (platform::PlayBuffer(buffer, looping)) {
    case platform::AudioResult::Ok:
      return;
    case platform::AudioResult::Lost:
      platform::RestoreBuffer(buffer);
      return;
    case platform::AudioResult::Failed:
      break;
  }
  throw GameError("Play Failed");
}

}  // namespace

void StartSound(int32_t index) { PlayBufferOf(index, false); }

// Stops and rewinds first, so a sound that is still playing starts again from its beginning.
void PlaySound(int32_t index) {
  StopSound(index);
  SetSoundPosition(index, 0);
  StartSound(index);
}

// Doesn't rewind: for the music, a jump of the play position would no longer match MusicWritten,
// which RefillMusic measures against.
void PlaySoundLooped(int32_t index) {
  StopSound(index);
  PlayBufferOf(index, true);
}

void StopSound(int32_t index) {
  if (!platform::StopBuffer(BufferOf(index))) throw GameError("Stop Failed");
}

void SetSoundVolume(int32_t index, int32_t volume) {
  int32_t mixed;
  // Each branch scales the distance above -4095 by a percentage. Volume 0 at 50 percent gives 4095
  // * 50 / 100 = 2047, and so -2048.
  if (MusicSlot != 0 && index == MusicSlot) {
    // The music has its own volume and no floor.
    mixed = Add(Mul(Add(volume, 4095), MusicVolume) / 100, -4095);
  } else {
    // The music, while it plays, pushes the match sounds down.
    int32_t push = Mul(MusicFadeLevel, MusicFadeLevel);
    if (index >= FirstMenuSound)
      mixed = Add(Mul(Add(volume, 4095), EffectsVolume) / 100, -4095);
    else if (index >= FirstCrowdSound)
      mixed = Add(Mul(Add(Add(volume, -push), 4095), CrowdVolume) / 100, -4095);
    else
      mixed = Add(Mul(Add(Add(volume, -push), 4095), EffectsVolume) / 100, -4095);
    // At full fade the push is 63 * 63 = 3969. A crowd sound of volume 0 at 100 percent then plays
    // at -3969, while one of volume -100 would reach -4069 and is silenced.
    if (mixed < -4000) mixed = platform::AudioVolumeSilent;
  }
  platform::SetBufferVolume(BufferOf(index), mixed);
}

int32_t GetSoundVolume(int32_t index) {
  int32_t volume;
  if (!platform::BufferVolume(BufferOf(index), volume)) throw GameError("GetVolume Failed");
  return volume;
}

void SetSoundPan(int32_t index, int32_t pan) {
  if (!platform::SetBufferPan(BufferOf(index), pan)) throw GameError("SetPan Failed");
}

int32_t GetSoundPan(int32_t index) {
  int32_t pan;
  if (!platform::BufferPan(BufferOf(index), pan)) throw GameError("GetPan Failed");
  return pan;
}

void SetSoundPosition(int32_t index, int32_t bytes) {
  if (bytes < 0 || !platform::SetBufferPosition(BufferOf(index), static_cast<uint32_t>(bytes)))
    throw GameError("SetPosition Failed");
}

int32_t GetSoundPosition(int32_t index) {
  uint32_t position;
  if (!platform::BufferPosition(BufferOf(index), position)) throw GameError("GetPosition Failed");
  return static_cast<int32_t>(position);
}

uint32_t GetSoundStatus(int32_t index) {
  uint32_t status;
  if (!platform::BufferStatus(BufferOf(index), status)) throw GameError("");
  return status;
}

bool IsSoundPlaying(int32_t index) { return GetSoundStatus(index) == SoundStatusPlaying; }

// ---------------------------------------------------------------- music

void StartMusic() {
  if (MusicSlot == 0) return;
  PlaySoundLooped(MusicSlot);
  MusicPlaying = 1;
}

void StopMusic() {
  if (MusicSlot != 0) StopSound(MusicSlot);
  MusicPlaying = 0;
}

void UpdateSound() {
  if (MusicFadeLevel != MusicFadeTarget) {
    // Leaving level 0 starts the loop; its volume is set further down in the same call.
    if (MusicFadeLevel == 0) StartMusic();
    // The level moves by 4 and is held at the target: 0 to 63 takes sixteen steps, the last one
    // from 60 to 63.
    if (MusicFadeLevel < MusicFadeTarget)
      MusicFadeLevel = std::min(MusicFadeLevel + 4, MusicFadeTarget);
    else
      MusicFadeLevel = std::max(MusicFadeLevel - 4, MusicFadeTarget);
    // The squared level gives 0 at 63 (3969 / 2 - 1984), -1472 at 32 and -1984 at 0. Only the
    // music is updated here; other sounds feel the new level at their next SetSoundVolume.
    if (MusicSlot != 0) SetSoundVolume(MusicSlot, Mul(MusicFadeLevel, MusicFadeLevel) / 2 - 1984);
    if (MusicFadeLevel <= 0) StopMusic();
  }
  if (MusicPlaying) RefillMusic();
}
