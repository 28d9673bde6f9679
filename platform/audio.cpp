// The sound buffers' rules, shared by both mixers, and the calls of
// platform/audio.h, which go to the mixer of the active back end.
#include <algorithm>
#include <cstring>

#include "platform/audio_mixer.h"
#include "platform/platform.h"

namespace platform {
namespace {

// No sound the game plays comes near this; it keeps a damaged size from
// asking for gigabytes.
constexpr uint32_t MaxBufferBytes = 64u << 20;

// A plain pointer, as the back end's: the device is closed by CloseAudio
// (through ShutdownBackend), never by an exit-time destructor.
AudioMixer* mixer = nullptr;

// Deletes the current mixer before taking the next one. The argument is built before this runs, so
// a caller that needs the old mixer gone first must pass nullptr beforehand, as OpenAudio does.
void ReplaceMixer(AudioMixer* next) {
  delete mixer;
  mixer = next;
}

}  // namespace

// ---------------------------------------------------------------- rules

bool AudioFormatUsable(const PcmFormat& format) {
  return format.formatTag == 1 && (format.channels == 1 || format.channels == 2) &&
         (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
         format.blockAlign == format.channels * format.bitsPerSample / 8 &&
         format.samplesPerSecond >= 100 && format.samplesPerSecond <= 100000;
}

// A handle is the voice's place in the list plus one, which leaves 0 free for "none". A released
// voice leaves a null entry, so its handle gives nullptr just like one that was never handed out.
AudioVoice* AudioMixer::Find(AudioBuffer buffer) {
  if (buffer <= 0 || static_cast<size_t>(buffer) > voices_.size()) return nullptr;
  return voices_[static_cast<size_t>(buffer) - 1].get();
}

namespace {

// The gains are stored results of volume and pan together, so this has to run again after either
// of them changes; otherwise the voice keeps its former loudness.
void SetGains(AudioVoice& voice) {
  float left, right;
  PanGains(voice.pan, left, right);
  float gain = VolumeGain(voice.volume);
  voice.gainLeft = gain * left;
  voice.gainRight = gain * right;
}

std::string Id(AudioBuffer buffer) { return std::to_string(buffer); }

}  // namespace

// Every call below holds the mixer's lock while it looks at a voice: the
// audio thread moves cursors and ends voices under the same lock.

AudioBuffer AudioMixer::Create(const PcmFormat& format, uint32_t bytes) {
  if (!AudioFormatUsable(format) || bytes < format.blockAlign || bytes > MaxBufferBytes)
    return 0;
  // Asked before a voice exists, so a create that fails here uses up no handle.
  if (Fails("create")) return 0;
  auto voice = std::make_unique<AudioVoice>();
  voice->format = format;
  // Silence depends on the format: 8-bit PCM samples are unsigned with their middle at 0x80, while
  // 16-bit samples are signed and rest at 0.
  voice->data.assign(bytes, format.bitsPerSample == 8 ? 0x80 : 0);
  // Only whole frames count: 10 bytes in 4-byte frames make 2 frames, and the last 2 bytes can be
  // written but belong to no frame.
  voice->frames = bytes / format.blockAlign;
  SetGains(*voice);
  AudioBuffer buffer;
  {
    Guard held(*this);
    voices_.push_back(std::move(voice));
    // The size after the push is the new voice's index plus one, the form Find expects. It is read
    // under the same lock as the push.
    buffer = static_cast<AudioBuffer>(voices_.size());
  }
  Record("create " + Id(buffer) + " " + std::to_string(format.channels) + "x" +
         std::to_string(format.bitsPerSample) + " " + std::to_string(format.samplesPerSecond) +
         " " + std::to_string(bytes));
  return buffer;
}

void AudioMixer::Release(AudioBuffer buffer) {
  // Declared outside the locked block so that the voice is destroyed after the lock is given back,
  // and the audio thread does not wait for the freeing.
  std::unique_ptr<AudioVoice> gone;
  {
    Guard held(*this);
    if (Find(buffer) == nullptr) return;
    // The entry is emptied, not erased: erasing would shift the later voices and make their
    // handles name the wrong buffers.
    gone = std::move(voices_[static_cast<size_t>(buffer) - 1]);
  }
  Record("release " + Id(buffer));
}

bool AudioMixer::Write(AudioBuffer buffer, uint32_t offset, const void* data, uint32_t count) {
  {
    Guard held(*this);
    AudioVoice* voice = Find(buffer);
    if (voice == nullptr || Fails("write")) return false;
    // Written as a subtraction because offset + count could wrap in 32 bits and pass the test. Of
    // 1000 bytes, offset 900 takes a count of 100 but not 101; nothing is copied in part.
    if (offset > voice->data.size() || count > voice->data.size() - offset) return false;
    if (count != 0) std::memcpy(voice->data.data() + offset, data, count);
  }
  Record("write " + Id(buffer) + " " + std::to_string(offset) + " " + std::to_string(count));
  return true;
}

AudioResult AudioMixer::Play(AudioBuffer buffer, bool looping) {
  {
    Guard held(*this);
    AudioVoice* voice = Find(buffer);
    if (voice == nullptr || Fails("play")) return AudioResult::Failed;
    // A lost voice keeps its flags and cursor as they are; it has to go through Restore before
    // Play accepts it.
    if (voice->lost) {
      Record("play " + Id(buffer) + " lost");
      return AudioResult::Lost;
    }
    // CatchUp comes before the flags change, so it still sees the mode the voice has had until
    // now; Rebase follows once the new mode is set.
    CatchUp(*voice);
    voice->playing = true;
    voice->looping = looping;
    Rebase(*voice);
  }
  Record("play " + Id(buffer) + (looping ? " looping" : " once"));
  return AudioResult::Ok;
}

bool AudioMixer::Stop(AudioBuffer buffer) {
  {
    Guard held(*this);
    AudioVoice* voice = Find(buffer);
    if (voice == nullptr || Fails("stop")) return false;
    CatchUp(*voice);
    // The cursor is not rewound here. To start again from the beginning, a caller sets position 0
    // before the next Play.
    voice->playing = false;
    voice->looping = false;
  }
  Record("stop " + Id(buffer));
  return true;
}

bool AudioMixer::Restore(AudioBuffer buffer) {
  {
    Guard held(*this);
    AudioVoice* voice = Find(buffer);
    if (voice == nullptr || Fails("restore")) return false;
    // Only the mark is cleared: the data is not refilled and playback is not started, so the
    // caller writes the sound and calls Play again.
    voice->lost = false;
  }
  Record("restore " + Id(buffer));
  return true;
}

bool AudioMixer::Status(AudioBuffer buffer, uint32_t& status) {
  Guard held(*this);
  AudioVoice* voice = Find(buffer);
  if (voice == nullptr || Fails("status")) return false;
  CatchUp(*voice);
  // Looping is reported only together with playing, so the result is 0, 1 or 5 (1 | 4).
  status = voice->playing ? AudioPlaying | (voice->looping ? AudioLooping : 0) : 0;
  return true;
}

bool AudioMixer::SetVolume(AudioBuffer buffer, int32_t volume) {
  // Clamped before it is stored and recorded, so a request of 500 is kept, recorded and read back
  // as 0.
  volume = std::clamp(volume, AudioVolumeSilent, AudioVolumeFull);
  {
    Guard held(*this);
    AudioVoice* voice = Find(buffer);
    if (voice == nullptr || Fails("volume")) return false;
    voice->volume = volume;
    SetGains(*voice);
  }
  Record("volume " + Id(buffer) + " " + std::to_string(volume));
  return true;
}

bool AudioMixer::Volume(AudioBuffer buffer, int32_t& volume) {
  Guard held(*this);
  AudioVoice* voice = Find(buffer);
  if (voice == nullptr || Fails("get volume")) return false;
  volume = voice->volume;
  return true;
}

bool AudioMixer::SetPan(AudioBuffer buffer, int32_t pan) {
  // As with the volume, the value in range is what is stored and recorded: -12000 becomes -10000.
  pan = std::clamp(pan, AudioPanLeft, AudioPanRight);
  {
    Guard held(*this);
    AudioVoice* voice = Find(buffer);
    if (voice == nullptr || Fails("pan")) return false;
    voice->pan = pan;
    SetGains(*voice);
  }
  Record("pan " + Id(buffer) + " " + std::to_string(pan));
  return true;
}

bool AudioMixer::Pan(AudioBuffer buffer, int32_t& pan) {
  Guard held(*this);
  AudioVoice* voice = Find(buffer);
  if (voice == nullptr || Fails("get pan")) return false;
  pan = voice->pan;
  return true;
}

bool AudioMixer::SetPosition(AudioBuffer buffer, uint32_t position) {
  uint32_t at;
  {
    Guard held(*this);
    AudioVoice* voice = Find(buffer);
    if (voice == nullptr || Fails("position")) return false;
    // A position equal to the size passes this test and wraps to frame 0 below; only one beyond it
    // is refused.
    if (position > voice->data.size()) return false;
    // Rounds down to a frame: byte 10 with 4-byte frames is frame 2, recorded as position 8.
    uint32_t frame = position / voice->format.blockAlign;
    if (frame >= voice->frames) frame = 0;  // the end of the data is its start
    CatchUp(*voice);
    // The cursor is fixed point, with the whole frame in the upper 32 bits and the fraction of a
    // frame in the lower 32. Setting it clears the fraction.
    voice->cursor = static_cast<uint64_t>(frame) << 32;
    Rebase(*voice);
    at = frame * voice->format.blockAlign;
  }
  Record("position " + Id(buffer) + " " + std::to_string(at));
  return true;
}

bool AudioMixer::Position(AudioBuffer buffer, uint32_t& position) {
  Guard held(*this);
  AudioVoice* voice = Find(buffer);
  if (voice == nullptr || Fails("get position")) return false;
  CatchUp(*voice);
  // Drops the fraction, so the offset is always the start of a frame: a cursor at frame 2.5 with
  // 4-byte frames gives 8.
  position = static_cast<uint32_t>(voice->cursor >> 32) * voice->format.blockAlign;
  return true;
}

// ---------------------------------------------------------------- calls

bool OpenAudio() {
  // Closes the old mixer before the new one is created, so the two never exist side by side.
  // Handles from the old one are void: each mixer numbers its voices from 1 in its own list.
  ReplaceMixer(nullptr);
  ReplaceMixer(HeadlessActive() ? CreateHeadlessMixer() : CreateSdlMixer());
  return mixer != nullptr;
}

bool SetMixFormat(const PcmFormat& format) {
  // Narrower than AudioFormatUsable, since this is the output and not a buffer: 16-bit stereo
  // only, so 2 channels of 2 bytes give the block alignment of 4.
  if (!mixer || format.formatTag != 1 || format.channels != 2 || format.bitsPerSample != 16 ||
      format.blockAlign != 4 || format.samplesPerSecond < 8000 ||
      format.samplesPerSecond > 48000)
    return false;
  return mixer->SetMixFormat(format);
}

void CloseAudio() { ReplaceMixer(nullptr); }
bool AudioOpen() { return mixer != nullptr; }

AudioBuffer CreateBuffer(const PcmFormat& format, uint32_t bytes) {
  // Without a mixer the answer is 0, the handle for no buffer, which the later calls turn down, so
  // a game without sound can make the same calls.
  return mixer ? mixer->Create(format, bytes) : 0;
}
void ReleaseBuffer(AudioBuffer buffer) {
  if (mixer) mixer->Release(buffer);
}
bool WriteBuffer(AudioBuffer buffer, uint32_t offset, const void* data, uint32_t count) {
  return mixer && mixer->Write(buffer, offset, data, count);
}
AudioResult PlayBuffer(AudioBuffer buffer, bool looping) {
  return mixer ? mixer->Play(buffer, looping) : AudioResult::Failed;
}
bool StopBuffer(AudioBuffer buffer) { return mixer && mixer->Stop(buffer); }
bool RestoreBuffer(AudioBuffer buffer) { return mixer && mixer->Restore(buffer); }
bool BufferStatus(AudioBuffer buffer, uint32_t& status) {
  // Without a mixer, status is left unwritten, as it is for an unknown buffer; callers must look
  // at the result first. The same holds for the volume, pan and position readers below.
  return mixer && mixer->Status(buffer, status);
}
bool SetBufferVolume(AudioBuffer buffer, int32_t volume) {
  return mixer && mixer->SetVolume(buffer, volume);
}
bool BufferVolume(AudioBuffer buffer, int32_t& volume) {
  return mixer && mixer->Volume(buffer, volume);
}
bool SetBufferPan(AudioBuffer buffer, int32_t pan) { return mixer && mixer->SetPan(buffer, pan); }
bool BufferPan(AudioBuffer buffer, int32_t& pan) { return mixer && mixer->Pan(buffer, pan); }
bool SetBufferPosition(AudioBuffer buffer, uint32_t position) {
  return mixer && mixer->SetPosition(buffer, position);
}
bool BufferPosition(AudioBuffer buffer, uint32_t& position) {
  return mixer && mixer->Position(buffer, position);
}

}  // namespace platform
