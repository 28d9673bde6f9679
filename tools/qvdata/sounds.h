// The game's sounds, synthesised: a small toolkit (noise, filters, voices,
// a room) and the makers of each sound. Everything is deterministic: the
// same build always makes the same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sounds {

inline constexpr int Rate = 22050;
inline constexpr double Pi = 3.14159265358979323846;

using Signal = std::vector<double>;

int Samples(double seconds);

// A small fast generator (xorshift64*), seeded per sound.
class Random {
 public:
  explicit Random(uint64_t seed);
  uint64_t Next();
  double Uniform();                     // [0, 1)
  double Range(double low, double high);
  double Noise();                       // [-1, 1)
  int Below(int n);

 private:
  uint64_t state_;
};

// A second-order filter section (the usual audio forms).
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;
  double Run(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
  void SetLowPass(double frequency, double q);
  void SetHighPass(double frequency, double q);
  void SetBandPass(double frequency, double q);  // 0 dB at the centre
  void SetPeak(double frequency, double q, double gainDb);
};

// A gentle one-pole low-pass.
struct OnePole {
  double a = 0, y = 0;
  void Set(double frequency);
  double Run(double x) { return y += a * (x - y); }
};

// A room: a few damped combs and all-passes; wet signal only.
class Room {
 public:
  Room(double size, double damping, uint64_t seed);
  double Run(double x);

 private:
  struct Comb {
    std::vector<double> line;
    size_t at = 0;
    double store = 0;
  };
  struct AllPass {
    std::vector<double> line;
    size_t at = 0;
  };
  std::vector<Comb> combs_;
  std::vector<AllPass> passes_;
  double feedback_, damping_;
};

// Runs a filter over a signal that repeats: one pass to let the filter
// settle into the repetition, then the pass that is kept, so the result
// repeats seamlessly too.
template <class Filter>
void RunLooped(Signal& signal, Filter&& filter) {
  for (double x : signal) filter(x);
  for (double& x : signal) x = filter(x);
}

// Adds one sample at an index, wrapping around the end when looped, dropped
// past the end otherwise.
inline void AddAt(Signal& out, int64_t index, double value, bool looped) {
  int64_t n = static_cast<int64_t>(out.size());
  if (looped)
    index = ((index % n) + n) % n;
  else if (index < 0 || index >= n)
    return;
  out[static_cast<size_t>(index)] += value;
}

double Peak(const Signal& signal);
void Scale(Signal& signal, double factor);
// Scales so that the loudest sample has this peak (full scale 1.0).
void Normalise(Signal& signal, double peak);
// Short fades against clicks at the start and end of a sound played once.
void FadeEnds(Signal& signal, double fadeIn, double fadeOut);

// A crowd voice: one person shouting or chanting on a vowel.
struct Vowel {
  double f1, f2, f3;
};
inline constexpr Vowel VowelA{730, 1090, 2440};
inline constexpr Vowel VowelE{530, 1840, 2480};
inline constexpr Vowel VowelI{300, 2200, 2950};
inline constexpr Vowel VowelO{570, 840, 2410};
inline constexpr Vowel VowelU{320, 800, 2240};
inline constexpr Vowel VowelAh{640, 1190, 2390};

struct VoiceShape {
  double start = 0;     // seconds
  double length = 1;    // seconds
  double pitch = 150;   // Hz at the start
  double glide = 0;     // pitch change over the length, in octaves
  double rise = 0;      // an extra bend up and back, in octaves, peaking at risePoint
  double risePoint = 0.3;
  double vibrato = 0.01;
  double attack = 0.05, release = 0.2;  // seconds
  double level = 1;
  double breath = 0.15;  // noise in the voice
  double syllables = 0;  // syllables per second; 0: one long vowel
  Vowel vowel = VowelA;
  Vowel vowelEnd = VowelA;  // glides to this over the length (one long vowel)
  double formantScale = 1;  // 1.15 or so for higher voices
};
void AddVoice(Signal& out, const VoiceShape& shape, Random& random, bool looped);

// The sounds, as mono or stereo signals at Rate.
Signal RefereeWhistle(double seconds, double pitch, uint64_t seed);
Signal FinalWhistle();
Signal Kick(bool heavy);
Signal Bounce();
Signal PostHit();
Signal MenuClick(bool right);
Signal CrowdMurmur(uint64_t seed);
Signal CrowdCheer(uint64_t seed);
Signal CrowdOoh();
Signal CrowdBoo();
// The music's left and right channels; exactly one loop long.
void Music(Signal& left, Signal& right);

// A 16-bit PCM wave file at Rate with a plain 44-byte header; stereo when
// right is given. Samples beyond full scale are clipped.
std::vector<uint8_t> WaveFile(const Signal& left, const Signal* right = nullptr);

}  // namespace sounds
