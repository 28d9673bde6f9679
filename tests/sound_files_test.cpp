// The sounds the data generator wrote into the game folder: plain wave
// files the game reads, of sensible lengths and levels, the loops without a
// click at their seams, and the music long enough to stream.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krsnd.h"

namespace {

struct Expected {
  const char* name;
  int channels;
  double shortest, longest;  // seconds
  bool loop;
};

const Expected kSounds[] = {
    {"whistle1.wav", 1, 0.3, 1.0, false},      {"whistle2.wav", 1, 0.5, 1.5, false},
    {"finalwhistle1.wav", 1, 1.5, 3.5, false}, {"kick1.wav", 1, 0.1, 0.6, false},
    {"kick2.wav", 1, 0.1, 0.6, false},         {"bounce1.wav", 1, 0.1, 0.6, false},
    {"post1.wav", 1, 0.5, 2.5, false},         {"mu1x.wav", 1, 4.0, 12.0, true},
    {"mu2x.wav", 1, 4.0, 12.0, true},          {"gl1_Lc.wav", 1, 4.0, 12.0, true},
    {"gl1_Rc.wav", 1, 4.0, 12.0, true},        {"oh1_mono.wav", 1, 1.0, 4.0, false},
    {"bo1_mono.wav", 1, 1.5, 4.0, false},      {"menu_L.wav", 1, 0.03, 0.3, false},
    {"menu_R.wav", 1, 0.03, 0.3, false},       {"music.wav", 2, 10.0, 40.0, true},
};

std::string Path(const std::string& name) { return std::string(QV_GAME_FOLDER) + "/Audio/" + name; }

std::vector<uint8_t> FileBytes(const std::string& name) {
  std::ifstream file(Path(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The first channel's samples.
std::vector<int> Samples(const TWave& wave) {
  std::vector<int> samples;
  const size_t step = wave.format.blockAlign;
  for (size_t at = 0; at + step <= wave.data.size(); at += step)
    samples.push_back(static_cast<int16_t>(wave.data[at] | wave.data[at + 1] << 8));
  return samples;
}

double AdjacentStepRms(const std::vector<int>& s) {
  double sum = 0;
  for (size_t i = 1; i < s.size(); ++i) sum += std::pow(s[i] - s[i - 1], 2.0);
  return std::sqrt(sum / static_cast<double>(s.size() - 1));
}

double Rms(const std::vector<int>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(count));
}

void PrintTo(const Expected& e, std::ostream* out) { *out << e.name; }

class SoundFiles : public ::testing::TestWithParam<Expected> {};

TEST_P(SoundFiles, PlainWaveFileOfSensibleLengthAndLevel) {
  const Expected& e = GetParam();
  std::vector<uint8_t> bytes = FileBytes(e.name);
  ASSERT_GT(bytes.size(), 44u) << "missing: " << Path(e.name);
  // A plain 44-byte header and nothing after the data.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Le32(bytes, 16), 16u);
  EXPECT_EQ(Le16(bytes, 20), 1);
  EXPECT_EQ(Le16(bytes, 22), e.channels);
  EXPECT_EQ(Le32(bytes, 24), 22050u);
  EXPECT_EQ(Le16(bytes, 32), 2 * e.channels);
  EXPECT_EQ(Le16(bytes, 34), 16);
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(Le32(bytes, 40), bytes.size() - 44);

  // The game's own reader takes it.
  TWave wave;
  StreamingSound = 0;
  ASSERT_NO_THROW(ReadWave(Path(e.name), wave));
  ASSERT_TRUE(platform::AudioFormatUsable(wave.format));
  std::vector<int> s = Samples(wave);
  double seconds = static_cast<double>(s.size()) / 22050.0;
  EXPECT_GE(seconds, e.shortest);
  EXPECT_LE(seconds, e.longest);

  int peak = 0;
  for (size_t at = 0; at + 1 < wave.data.size(); at += 2)
    peak = std::max(peak, std::abs(static_cast<int16_t>(wave.data[at] | wave.data[at + 1] << 8)));
  EXPECT_LT(peak, 31000) << "too close to clipping";
  EXPECT_GT(peak, 12000) << "too quiet";

  if (!e.loop) {
    // Played once: silent at both ends, so it starts and stops without a click.
    EXPECT_LT(std::abs(s.front()), 330);
    EXPECT_LT(std::abs(s.back()), 330);
  }
}

TEST(SoundLoops, CrowdLoopsRepeatWithoutASeam) {
  for (const char* name : {"mu1x.wav", "mu2x.wav", "gl1_Lc.wav", "gl1_Rc.wav"}) {
    SCOPED_TRACE(name);
    TWave wave;
    StreamingSound = 0;
    ReadWave(Path(name), wave);
    std::vector<int> s = Samples(wave);
    ASSERT_GT(s.size(), 22050u);
    // The step from the last sample back to the first is an ordinary one.
    EXPECT_LE(std::abs(s.back() - s.front()), 3.0 * AdjacentStepRms(s));
    // And no fade to either side of the seam.
    double whole = Rms(s, 0, s.size());
    EXPECT_GT(Rms(s, 0, 2205), 0.4 * whole);
    EXPECT_GT(Rms(s, s.size() - 2205, 2205), 0.4 * whole);
  }
}

TEST(SoundLoops, TheMusicStreamsAndLoopsToByte64WithoutASeam) {
  std::vector<uint8_t> bytes = FileBytes("music.wav");
  ASSERT_GT(bytes.size(), 44u + MusicRingSize);
  TWave wave;
  StreamingSound = 0;
  ReadWave(Path("music.wav"), wave);
  ASSERT_EQ(wave.format.blockAlign, 4);
  ASSERT_GT(wave.data.size(), static_cast<size_t>(MusicRingSize));
  // Byte 64 of the file is frame 5 of the data; the stream goes from the
  // last frame straight there.
  const size_t frames = wave.data.size() / 4;
  auto frame = [&](size_t f, int channel) {
    size_t at = f * 4 + static_cast<size_t>(channel) * 2;
    return static_cast<int>(static_cast<int16_t>(wave.data[at] | wave.data[at + 1] << 8));
  };
  for (int channel = 0; channel < 2; ++channel) {
    SCOPED_TRACE(channel);
    std::vector<int> s;
    for (size_t f = 0; f < frames; ++f) s.push_back(frame(f, channel));
    // The last five frames are the first five again: what follows them is
    // frame 5.
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(s[frames - 5 + k], s[k]);
    EXPECT_LE(std::abs(s[5] - s[frames - 1]), 3.0 * AdjacentStepRms(s));
  }
}

INSTANTIATE_TEST_SUITE_P(GameFolder, SoundFiles, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<Expected>& info) {
                           std::string name = info.param.name;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
