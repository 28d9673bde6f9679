// The mixing shared by the real mixer and the tests: the gain laws and the
// resampling of each voice into the output.
#include <algorithm>
#include <cmath>

#include "platform/audio_mixer.h"

namespace platform {

// Turns the playing voices into one stereo stream. MixVoices hands each voice to MixVoice, which
// steps the cursor through the data, blends neighbouring frames and adds the result, scaled by the
// voice's stored gains, to the output. MixVoicesS16 runs this on cleared float scratch, chunk by
// chunk, and converts the sums to 16 bits. Cursors and playing flags change on the way, so each
// chunk or call continues where the last one stopped.
float VolumeGain(int32_t volume) {
  if (volume <= AudioVolumeSilent) return 0.0f;
  if (volume >= AudioVolumeFull) return 1.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(volume) / 2000.0));
}

// A pan of 2000 leaves right at 1 and gives left VolumeGain(-2000), which is 10^-1 or 0.1.
void PanGains(int32_t pan, float& left, float& right) {
  left = 1.0f;
  right = 1.0f;
  if (pan > 0) left = VolumeGain(-pan);
  if (pan < 0) right = VolumeGain(pan);
}

namespace {

// One channel of one frame, full scale 1.0.
float Sample(const AudioVoice& voice, uint32_t frame, int channel) {
  const uint8_t* at = voice.data.data() + static_cast<size_t>(frame) * voice.format.blockAlign;
  if (voice.format.bitsPerSample == 8) return (static_cast<float>(at[channel]) - 128.0f) / 128.0f;
  const uint8_t* sample = at + 2 * channel;
  auto value = static_cast<int16_t>(static_cast<uint16_t>(sample[0] | (sample[1] << 8)));
  return static_cast<float>(value) / 32768.0f;
}

void MixVoice(AudioVoice& voice, float* out, int frames, int rate) {
  // Zero frames must stop here: end would be 0, the modulo below would divide by it and Sample
  // would read past the data.
  if (!voice.playing || voice.frames == 0 || rate <= 0) return;
  // Source frames per output frame in 32.32 fixed point: 22050 Hz into 44100 Hz gives 0x80000000,
  // half a frame.
  const uint64_t step = (static_cast<uint64_t>(voice.format.samplesPerSecond) << 32) /
                        static_cast<uint64_t>(rate);
  const uint64_t end = static_cast<uint64_t>(voice.frames) << 32;
  const int right = voice.format.channels == 2 ? 1 : 0;
  for (int i = 0; i < frames; ++i) {
    auto frame = static_cast<uint32_t>(voice.cursor >> 32);
    float fraction = static_cast<float>(voice.cursor & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    uint32_t next = frame + 1;
    if (next >= voice.frames) next = voice.looping ? 0 : frame;
    float left0 = Sample(voice, frame, 0), left1 = Sample(voice, next, 0);
    float right0 = Sample(voice, frame, right), right1 = Sample(voice, next, right);
    out[2 * i] += (left0 + (left1 - left0) * fraction) * voice.gainLeft;
    out[2 * i + 1] += (right0 + (right1 - right0) * fraction) * voice.gainRight;
    voice.cursor += step;
    if (voice.cursor >= end) {
      if (!voice.looping) {
        voice.playing = false;
        voice.cursor = 0;
        return;
      }
      // A modulo, since one step can exceed a whole short loop; it also keeps the fraction, so the
      // loop point adds no drift.
      voice.cursor %= end;
    }
  }
}

}  // namespace

void MixVoices(AudioVoice* const* voices, size_t count, float* out, int frames, int rate) {
  for (size_t v = 0; v < count; ++v)
    if (voices[v] != nullptr) MixVoice(*voices[v], out, frames, rate);
}

void MixVoicesS16(AudioVoice* const* voices, size_t count, int16_t* out, int frames, int rate) {
  constexpr int Chunk = 256;
  float scratch[2 * Chunk];
  for (int done = 0; done < frames; done += Chunk) {
    int n = std::min(Chunk, frames - done);
    std::fill_n(scratch, 2 * n, 0.0f);
    MixVoices(voices, count, scratch, n, rate);
    for (int i = 0; i < 2 * n; ++i) {
      // Clamped only after all voices are summed; a full-scale 1.0 becomes 32768, one more than
      // int16_t holds.
      float value = std::clamp(scratch[i] * 32768.0f, -32768.0f, 32767.0f);
      out[2 * done + i] = static_cast<int16_t>(std::lrintf(value));
    }
  }
}

}  // namespace platform
