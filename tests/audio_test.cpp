// The sound half of the platform layer: the gain laws, the mixing of
// buffers in their own formats, and the buffers' rules on the headless
// mixer (status, play time on the virtual clock, positions, clamping).
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_headless.h"
#include "platform/audio_mixer.h"
#include "platform/platform.h"
#include "tests/support/testing.h"

namespace {

namespace hl = platform::headless;
using platform::AudioBuffer;
using platform::PcmFormat;

PcmFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
  PcmFormat f;
  f.channels = channels;
  f.samplesPerSecond = rate;
  f.bitsPerSample = bits;
  // Bytes in one frame, all channels together: 16-bit stereo gives 4. Tests that need a wrong
  // format change the fields after this call.
  f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  f.averageBytesPerSecond = rate * f.blockAlign;
  return f;
}

// A voice of 16-bit samples (interleaved when stereo).
platform::AudioVoice Voice16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
  platform::AudioVoice v;
  v.format = Pcm(channels, rate, 16);
  v.data.resize(samples.size() * 2);
  std::memcpy(v.data.data(), samples.data(), v.data.size());
  v.frames = static_cast<uint32_t>(samples.size() / channels);
  v.playing = true;
  return v;
}

// Mixes into silence at 22050 Hz, giving left at out[2 * i] and right at out[2 * i + 1]. The voice
// is passed by reference so that a test can look at its cursor and playing flag afterwards.
std::vector<float> Mix(platform::AudioVoice& voice, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  platform::AudioVoice* voices[] = {&voice};
  platform::MixVoices(voices, 1, out.data(), frames, 22050);
  return out;
}

TEST(AudioGain, HundredthsOfADecibel) {
  struct Case {
    int32_t volume;
    float gain;
  };
  // The gain is 10^(volume / 2000), so -2000 (20 dB down) gives 0.1. The lowest volume, -10000,
  // breaks from the curve and must be exact silence: its tolerance works out as 0.
  const Case cases[] = {{0, 1.0f}, {-600, 0.50119f}, {-2000, 0.1f}, {-4000, 0.01f},
                        {-9999, 1.0012e-5f}, {-10000, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(platform::VolumeGain(c.volume), c.gain, c.gain * 1e-3f);

  float left, right;
  // Pan only ever lowers the side turned away from; the other side stays at exactly 1.
  platform::PanGains(2000, left, right);  // right: the left side is 20 dB down
  EXPECT_NEAR(left, 0.1f, 1e-6f);
  EXPECT_EQ(right, 1.0f);
  platform::PanGains(-10000, left, right);
  EXPECT_EQ(left, 1.0f);
  EXPECT_EQ(right, 0.0f);
  platform::PanGains(0, left, right);
  EXPECT_EQ(left, 1.0f);
  EXPECT_EQ(right, 1.0f);
}

TEST(AudioMix, ResamplesEachVoiceFromItsOwnRate) {
  // 11025 Hz: every source frame lasts two output frames, the second halfway
  // to the next sample.
  platform::AudioVoice v = Voice16(1, 11025, {0, 8192, 16384, 16384});
  std::vector<float> out = Mix(v, 4);
  const float expected[] = {0.0f, 0.125f, 0.25f, 0.375f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(out[2 * i], expected[i]);
    EXPECT_FLOAT_EQ(out[2 * i + 1], expected[i]);  // mono on both sides
  }
  // The cursor holds whole source frames in its upper 32 bits and the fraction below: four output
  // frames at half a source frame each make 2.
  EXPECT_EQ(v.cursor >> 32, 2u);

  // Stereo at 44100 takes every other frame; channels stay apart.
  platform::AudioVoice s = Voice16(2, 44100, {1000, -1000, 2000, -2000, 3000, -3000, 4000, -4000});
  // The step is 44100 / 22050 = 2 source frames, so frames 0 and 2 are heard and frames 1 and 3
  // are passed over.
  out = Mix(s, 2);
  EXPECT_FLOAT_EQ(out[0], 1000 / 32768.0f);
  EXPECT_FLOAT_EQ(out[1], -1000 / 32768.0f);
  EXPECT_FLOAT_EQ(out[2], 3000 / 32768.0f);
  EXPECT_FLOAT_EQ(out[3], -3000 / 32768.0f);
}

TEST(AudioMix, EightBitSamplesAreUnsigned) {
  platform::AudioVoice v;
  v.format = Pcm(1, 22050, 8);
  // 0x80 is the middle of the range, hence silence: 0xC0 is (192 - 128) / 128 = 0.5 and 0x00 is
  // -128 / 128 = -1.
  v.data = {0x80, 0xC0, 0x00};
  v.frames = 3;
  v.playing = true;
  std::vector<float> out = Mix(v, 3);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[2], 0.5f);
  EXPECT_FLOAT_EQ(out[4], -1.0f);
}

TEST(AudioMix, OnceStopsAtTheEndLoopingWraps) {
  platform::AudioVoice once = Voice16(1, 22050, {100, 200, 300});
  std::vector<float> out = Mix(once, 5);
  EXPECT_FALSE(once.playing);
  // Running off the end rewinds the voice as well as stopping it, and the frames left over stay
  // silent.
  EXPECT_EQ(once.cursor, 0u);
  EXPECT_FLOAT_EQ(out[4], 300 / 32768.0f);
  EXPECT_EQ(out[6], 0.0f);

  platform::AudioVoice loop = Voice16(1, 22050, {100, 200, 300});
  loop.looping = true;
  out = Mix(loop, 5);
  EXPECT_TRUE(loop.playing);
  EXPECT_FLOAT_EQ(out[6], 100 / 32768.0f);
  EXPECT_FLOAT_EQ(out[8], 200 / 32768.0f);
  // Five frames out of a three-frame loop play 0, 1, 2, 0, 1, which leaves frame 2 as the next
  // one.
  EXPECT_EQ(loop.cursor >> 32, 2u);
}

TEST(AudioMix, GainsAndClipping) {
  platform::AudioVoice a = Voice16(1, 22050, {30000, 30000});
  platform::AudioVoice b = Voice16(1, 22050, {30000, 30000});
  b.gainLeft = 0.0f;  // panned hard right
  // The empty entry in the middle must be skipped without ending the mix: b after it still has to
  // reach the right side, where 30000 + 30000 exceeds the 16-bit range.
  platform::AudioVoice* voices[] = {&a, nullptr, &b};
  int16_t out[4];
  platform::MixVoicesS16(voices, 3, out, 2, 22050);
  EXPECT_EQ(out[0], 30000);
  EXPECT_EQ(out[1], 32767);  // two voices on the right clip at full scale
}

class HeadlessAudioTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    hl::ResetAudio();
    ASSERT_TRUE(platform::OpenAudio());
  }
  void TearDown() override {
    hl::ResetAudio();
    HeadlessTest::TearDown();
  }
  static uint32_t Status(AudioBuffer b) {
    // The 99 is a value no test expects, so a call that reports success without writing its result
    // shows up.
    uint32_t status = 99;
    EXPECT_TRUE(platform::BufferStatus(b, status));
    return status;
  }
  static uint32_t Position(AudioBuffer b) {
    uint32_t position = 99;
    EXPECT_TRUE(platform::BufferPosition(b, position));
    return position;
  }
};

TEST_F(HeadlessAudioTest, NoDeviceMeansNoMixer) {
  // SetUp has already opened the mixer, so it is reset before the failing open is tried.
  hl::ResetAudio();
  hl::FailAudioOpen(true);
  EXPECT_FALSE(platform::OpenAudio());
  EXPECT_FALSE(platform::AudioOpen());
  EXPECT_EQ(platform::CreateBuffer(Pcm(1, 22050, 16), 100), 0);
  EXPECT_EQ(platform::PlayBuffer(1, false), platform::AudioResult::Failed);
}

TEST_F(HeadlessAudioTest, OnlyUsableFormatsAndSizesMakeBuffers) {
  struct Case {
    const char* what;
    PcmFormat format;
    uint32_t bytes;
    bool made;
  };
  PcmFormat adpcm = Pcm(1, 22050, 4);
  adpcm.formatTag = 2;
  PcmFormat misaligned = Pcm(2, 22050, 16);
  misaligned.blockAlign = 3;
  // The sizes are chosen to fit the point of each row: 999 bytes are 333 whole 24-bit frames, 3
  // bytes fall one short of a 4-byte stereo frame, and the last row is one frame over the limit.
  const Case cases[] = {
      {"16-bit mono", Pcm(1, 22050, 16), 2, true},
      {"8-bit stereo at 8000", Pcm(2, 8000, 8), 1000, true},
      {"not PCM", adpcm, 1000, false},
      {"misaligned", misaligned, 1000, false},
      {"no channels", Pcm(0, 22050, 16), 1000, false},
      {"24 bits", Pcm(1, 22050, 24), 999, false},
      {"rate 50", Pcm(1, 50, 16), 1000, false},
      {"rate 200000", Pcm(1, 200000, 16), 1000, false},
      {"less than a frame", Pcm(2, 22050, 16), 3, false},
      {"more than 64 MB", Pcm(1, 22050, 16), (64u << 20) + 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioBuffer b = platform::CreateBuffer(c.format, c.bytes);
    EXPECT_EQ(b != 0, c.made);
    platform::ReleaseBuffer(b);
  }
}

TEST_F(HeadlessAudioTest, PlayingLastsAsLongAsTheData) {
  const int64_t second = platform::CounterFrequency();
  AudioBuffer b = platform::CreateBuffer(Pcm(1, 11025, 16), 11025 * 2);  // one second
  ASSERT_NE(b, 0);
  EXPECT_EQ(Status(b), 0u);
  ASSERT_EQ(platform::PlayBuffer(b, false), platform::AudioResult::Ok);
  EXPECT_EQ(Status(b), platform::AudioPlaying);
  hl::Advance(second / 4);
  // The division comes first so that the result stays on a whole frame: 11025 / 4 is 2756 frames,
  // or 5512 bytes.
  EXPECT_EQ(Position(b), 11025u / 4 * 2);
  EXPECT_TRUE(platform::StopBuffer(b));
  hl::Advance(second);  // stopped: the position stays
  EXPECT_EQ(Position(b), 11025u / 4 * 2);
  ASSERT_EQ(platform::PlayBuffer(b, false), platform::AudioResult::Ok);
  // Playing resumes where it stopped, so this reaches 0.99 of a second in all, and the next step
  // 1.01, just past the end.
  hl::Advance(second * 3 / 4 - second / 100);
  EXPECT_EQ(Status(b), platform::AudioPlaying);
  hl::Advance(second / 50);
  EXPECT_EQ(Status(b), 0u);
  EXPECT_EQ(Position(b), 0u);

  ASSERT_EQ(platform::PlayBuffer(b, true), platform::AudioResult::Ok);
  hl::Advance(second * 5 / 2);
  EXPECT_EQ(Status(b), platform::AudioPlaying | platform::AudioLooping);
  // Half of 22050 bytes is 11025, which is not on a 2-byte frame, so one frame either way is
  // accepted.
  EXPECT_NEAR(Position(b), 11025, 2);  // half way through its third time
}

TEST_F(HeadlessAudioTest, ValuesAreClampedPositionsKeptOnFrames) {
  AudioBuffer b = platform::CreateBuffer(Pcm(2, 22050, 16), 4000);
  ASSERT_NE(b, 0);
  struct Case {
    int32_t asked, volume, pan;
  };
  // The first row asks for a pan of 12000 in place of its 56, because 56 lies above the volume
  // range but well inside the pan range.
  const Case cases[] = {{56, 0, 10000}, {-20000, -10000, -10000}, {-1928, -1928, -1928}};
  for (const Case& c : cases) {
    EXPECT_TRUE(platform::SetBufferVolume(b, c.asked));
    EXPECT_TRUE(platform::SetBufferPan(b, c.asked == 56 ? 12000 : c.asked));
    int32_t volume, pan;
    EXPECT_TRUE(platform::BufferVolume(b, volume));
    EXPECT_TRUE(platform::BufferPan(b, pan));
    EXPECT_EQ(volume, c.volume);
    EXPECT_EQ(pan, c.pan);
  }
  // A frame is 4 bytes here, so 1003 is rounded down to 1000.
  EXPECT_TRUE(platform::SetBufferPosition(b, 1003));
  EXPECT_EQ(Position(b), 1000u);
  EXPECT_TRUE(platform::SetBufferPosition(b, 4000));  // the end is the start
  EXPECT_EQ(Position(b), 0u);
  EXPECT_FALSE(platform::SetBufferPosition(b, 4001));
  uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_TRUE(platform::WriteBuffer(b, 3992, bytes, 8));
  EXPECT_FALSE(platform::WriteBuffer(b, 3993, bytes, 8));
  // Byte 3999 holds the last value of the accepted write; had the refused write at 3993 been cut
  // short instead, it would hold 7.
  EXPECT_EQ(hl::AudioBufferData(b)[3999], 8);
  EXPECT_FALSE(platform::SetBufferVolume(b + 1, 0));  // no such buffer
  platform::ReleaseBuffer(b);
  // A released handle is refused like one that never existed.
  EXPECT_FALSE(platform::StopBuffer(b));
  EXPECT_EQ(hl::AudioBufferCount(), 0);
}

}  // namespace
