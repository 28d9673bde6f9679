// The mixer behind platform/audio.h. Not for game code.
//
// AudioMixer keeps the buffers and their rules (positions, once or looping,
// volume and pan); the SDL and headless mixers supply the clock (mixing on
// the audio thread, or the virtual clock) and the locking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace platform {

// One sound buffer.
struct AudioVoice {
  PcmFormat format;
  std::vector<uint8_t> data;
  uint32_t frames = 0;  // whole sample frames in data
  int32_t volume = 0;
  int32_t pan = 0;
  float gainLeft = 1.0f, gainRight = 1.0f;  // from volume and pan
  bool playing = false;
  bool looping = false;
  bool lost = false;
  uint64_t cursor = 0;  // play position in frames, 32.32 fixed point
  // The headless mixer counts play time from here.
  int64_t startTick = 0;
  uint64_t startFrame = 0;
};

// The amplitude factor of a volume in hundredths of a decibel:
// 10^(volume / 2000), and 0 at -10000.
float VolumeGain(int32_t volume);
// Each channel's factor for a pan: the side away from the pan is
// attenuated by |pan| hundredths of a decibel.
void PanGains(int32_t pan, float& left, float& right);

// Adds every playing voice, resampled to rate, to out (frames stereo frames,
// left and right interleaved, full scale 1.0), advancing each voice's cursor;
// a voice playing once stops at its end with its cursor back at 0. Null
// entries are skipped.
void MixVoices(AudioVoice* const* voices, size_t count, float* out, int frames, int rate);
// The same into 16-bit samples (out is overwritten, clipped at full scale).
void MixVoicesS16(AudioVoice* const* voices, size_t count, int16_t* out, int frames, int rate);

class AudioMixer {
 public:
  virtual ~AudioMixer() = default;

  virtual bool SetMixFormat(const PcmFormat& format) = 0;

  AudioBuffer Create(const PcmFormat& format, uint32_t bytes);
  void Release(AudioBuffer buffer);
  bool Write(AudioBuffer buffer, uint32_t offset, const void* data, uint32_t count);
  AudioResult Play(AudioBuffer buffer, bool looping);
  bool Stop(AudioBuffer buffer);
  bool Restore(AudioBuffer buffer);
  bool Status(AudioBuffer buffer, uint32_t& status);
  bool SetVolume(AudioBuffer buffer, int32_t volume);
  bool Volume(AudioBuffer buffer, int32_t& volume);
  bool SetPan(AudioBuffer buffer, int32_t pan);
  bool Pan(AudioBuffer buffer, int32_t& pan);
  bool SetPosition(AudioBuffer buffer, uint32_t position);
  bool Position(AudioBuffer buffer, uint32_t& position);

  // Every live buffer (released ones are null), for the headless controls.
  const std::vector<std::unique_ptr<AudioVoice>>& Voices() const { return voices_; }

 protected:
  // Held while buffers change, so that the audio thread never sees half a
  // change.
  virtual void Lock() {}
  virtual void Unlock() {}
  class Guard {
   public:
    explicit Guard(AudioMixer& mixer) : mixer_(mixer) { mixer_.Lock(); }
    ~Guard() { mixer_.Unlock(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    AudioMixer& mixer_;
  };
  // Brings a voice's cursor and status up to now (the headless clock).
  virtual void CatchUp(AudioVoice&) {}
  // The voice's cursor or play state was set: the clock counts from here.
  virtual void Rebase(AudioVoice&) {}
  // True when an injected fault fails this call (headless).
  virtual bool Fails(const char*) { return false; }
  virtual void Record(const std::string&) {}

  std::vector<std::unique_ptr<AudioVoice>> voices_;

 private:
  AudioVoice* Find(AudioBuffer buffer);
};

// The SDL mixer on the default output device; null when none opens.
AudioMixer* CreateSdlMixer();
// The headless mixer on the virtual clock; null when a fault says there is
// no device.
AudioMixer* CreateHeadlessMixer();

}  // namespace platform
