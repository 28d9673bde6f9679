// The sound toolkit: noise, filters, a room and crowd voices.
#include <algorithm>
#include <cmath>

#include "tools/qvdata/sounds.h"

namespace sounds {

// Holds the signal chain the crowd, effects and music code build on: seeded noise feeds filters,
// the room and the voices, and finished buffers leave as WAV bytes. Lengths in seconds become
// whole samples here, so every routine agrees on timing. Random, filters and rooms carry state
// from call to call, so the order of draws and of samples shapes the result, and the same seed and
// order repeat it. Voices are added into a buffer the caller has already sized, so levels are set
// afterwards, and fades come last.
int Samples(double seconds) { return static_cast<int>(std::nearbyint(seconds * Rate)); }

// ---------------------------------------------------------------- noise

Random::Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
  // A zero state would stay zero through every shift and xor. The eight discarded draws then mix
  // the bits, so neighbouring seeds such as seed and seed + 1 soon diverge.
  if (state_ == 0) state_ = 1;
  for (int i = 0; i < 8; ++i) Next();
}

uint64_t Random::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result can be
// 0 but never 1, which keeps Below(n) within 0 to n - 1 for positive n.
double Random::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
double Random::Range(double low, double high) { return low + (high - low) * Uniform(); }
double Random::Noise() { return 2.0 * Uniform() - 1.0; }
int Random::Below(int n) { return static_cast<int>(Uniform() * n); }

// ---------------------------------------------------------------- filters

namespace {

// Writes only the five coefficients and leaves the filter's running state alone, so a filter can
// be retuned in the middle of a note, as AddVoice does.
void Normalised(Biquad& f, double b0, double b1, double b2, double a0, double a1, double a2) {
  f.b0 = b0 / a0;
  f.b1 = b1 / a0;
  f.b2 = b2 / a0;
  f.a1 = a1 / a0;
  f.a2 = a2 / a0;
}

// The clamp keeps the angle strictly between 0 and pi, so its sine, and with a positive q also
// alpha, stays positive. At 22050 Hz the upper limit is 9922.5 Hz.
double Omega(double frequency) {
  return 2.0 * Pi * std::clamp(frequency, 10.0, 0.45 * Rate) / Rate;
}

}  // namespace

void Biquad::SetLowPass(double frequency, double q) {
  double w = Omega(frequency), alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Normalised(*this, (1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(double frequency, double q) {
  double w = Omega(frequency), alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Normalised(*this, (1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The gain at the centre is 1 whatever q is; a higher q only narrows the band.
void Biquad::SetBandPass(double frequency, double q) {
  double w = Omega(frequency), alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Normalised(*this, alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// The gain enters once above and once below the fraction, hence 40 rather than 20: for +6 dB g is
// about 1.41, and the centre gain g * g is about 2.
void Biquad::SetPeak(double frequency, double q, double gainDb) {
  double w = Omega(frequency), alpha = std::sin(w) / (2 * q), c = std::cos(w);
  double g = std::pow(10.0, gainDb / 40.0);
  Normalised(*this, 1 + alpha * g, -2 * c, 1 - alpha * g, 1 + alpha / g, -2 * c, 1 - alpha / g);
}

void OnePole::Set(double frequency) { a = 1.0 - std::exp(-2.0 * Pi * frequency / Rate); }

// ---------------------------------------------------------------- room

Room::Room(double size, double damping, uint64_t seed) : damping_(damping) {
  // Comb and all-pass lengths a little apart from each other, so that their
  // echoes do not line up.
  static const int combLengths[] = {557, 593, 641, 677, 709, 749, 787, 821};
  static const int passLengths[] = {278, 220, 171, 113};
  Random random(seed);
  // Feedback runs from 0.70 to 0.95 and so stays below 1, which lets the echoes die away; a size
  // of 0.8 gives 0.90.
  feedback_ = 0.70 + 0.25 * std::clamp(size, 0.0, 1.0);
  for (int length : combLengths) {
    Comb comb;
    comb.line.assign(static_cast<size_t>(length + random.Below(23)), 0.0);
    combs_.push_back(std::move(comb));
  }
  for (int length : passLengths) {
    AllPass pass;
    pass.line.assign(static_cast<size_t>(length + random.Below(7)), 0.0);
    passes_.push_back(std::move(pass));
  }
}

// Each comb is read before its slot is overwritten, so a sample returns one line length later. The
// result holds no direct copy of x at the combs' output, and callers mix the dry sound themselves.
// Damping low-passes what is fed back, so high frequencies fade first.
double Room::Run(double x) {
  double out = 0;
  for (Comb& comb : combs_) {
    double y = comb.line[comb.at];
    comb.store = y * (1 - damping_) + comb.store * damping_;
    comb.line[comb.at] = x + comb.store * feedback_;
    if (++comb.at == comb.line.size()) comb.at = 0;
    out += y;
  }
  out *= 1.0 / static_cast<double>(combs_.size());
  for (AllPass& pass : passes_) {
    double delayed = pass.line[pass.at];
    pass.line[pass.at] = out + delayed * 0.5;
    if (++pass.at == pass.line.size()) pass.at = 0;
    out = delayed - out;
  }
  return out;
}

// ---------------------------------------------------------------- levels

double Peak(const Signal& signal) {
  double peak = 0;
  for (double x : signal) peak = std::max(peak, std::fabs(x));
  return peak;
}

void Scale(Signal& signal, double factor) {
  for (double& x : signal) x *= factor;
}

// Silence is left as it is, which avoids dividing by zero.
void Normalise(Signal& signal, double peak) {
  double now = Peak(signal);
  if (now > 0) Scale(signal, peak / now);
}

// Fades longer than the signal are cut to its length, and a zero-length fade skips its loop and
// its division. Otherwise the outermost sample becomes exactly 0.
void FadeEnds(Signal& signal, double fadeIn, double fadeOut) {
  int n = static_cast<int>(signal.size());
  int in = std::min(Samples(fadeIn), n), out = std::min(Samples(fadeOut), n);
  for (int i = 0; i < in; ++i) signal[static_cast<size_t>(i)] *= static_cast<double>(i) / in;
  for (int i = 0; i < out; ++i) signal[static_cast<size_t>(n - 1 - i)] *= static_cast<double>(i) / out;
}

// ---------------------------------------------------------------- voices

namespace {

// A band-limited sawtooth step correction (polyBLEP).
double Blep(double phase, double step) {
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

Vowel Mix(const Vowel& a, const Vowel& b, double t) {
  return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

const Vowel kVowels[] = {VowelA, VowelE, VowelI, VowelO, VowelU, VowelAh};

}  // namespace

// A sawtooth plus breath noise drives three parallel formant filters. With syllables set, vowels
// are drawn at random and vowelEnd goes unused; otherwise the vowel slides from vowel to vowelEnd.
// A looped call needs a non-empty buffer, because its size is the divisor.
void AddVoice(Signal& out, const VoiceShape& shape, Random& random, bool looped) {
  const int length = Samples(shape.length);
  if (length <= 0) return;
  const int64_t start = Samples(shape.start);
  const double vibratoRate = random.Range(4.5, 6.5);
  double vibratoPhase = random.Uniform();
  double phase = random.Uniform();
  Biquad f1, f2, f3;
  OnePole tilt;
  tilt.Set(1400.0);
  Vowel vowel = shape.vowel;
  Vowel next = shape.vowelEnd;
  // Syllables: a new vowel and a dip in loudness every so often.
  int syllableLength = shape.syllables > 0 ? Samples(1.0 / shape.syllables) : length + 1;
  int syllableAt = 0;
  double syllableJitter = 1.0;
  auto setFormants = [&](const Vowel& v) {
    f1.SetBandPass(v.f1 * shape.formantScale, 5.0);
    f2.SetBandPass(v.f2 * shape.formantScale, 7.0);
    f3.SetBandPass(v.f3 * shape.formantScale, 9.0);
  };
  setFormants(vowel);
  // At least one sample, so the envelope never divides by zero.
  const int attack = std::max(1, Samples(shape.attack));
  const int release = std::max(1, Samples(shape.release));
  const int64_t size = static_cast<int64_t>(out.size());
  int64_t index = start;
  // The remainder of a negative number is negative in C++, hence the second step: -30 in a loop of
  // 100 becomes 70.
  if (looped) index = ((index % size) + size) % size;
  double step = 0;
  for (int i = 0; i < length; ++i, ++index) {
    if (index >= size) {
      if (!looped) break;
      index -= size;
    }
    double t = static_cast<double>(i) / length;
    if (shape.syllables > 0) {
      if (++syllableAt >= syllableLength) {
        syllableAt = 0;
        // The bound must match the number of entries in kVowels.
        vowel = kVowels[random.Below(6)];
        syllableJitter = random.Range(0.6, 1.0);
        syllableLength = Samples(random.Range(0.7, 1.4) / shape.syllables);
        setFormants(vowel);
      }
    } else if (i % 64 == 0) {
      setFormants(Mix(vowel, next, t));
    }
    if (i % 16 == 0) {
      // Pitch moves slowly: worked out every 16 samples.
      double bend = shape.rise * std::exp(-std::pow((t - shape.risePoint) / 0.25, 2.0));
      // Glide and rise are in octaves. For pitch 200, glide -0.5, rise 0.25 and risePoint 0.2, at
      // t = 0.2 the exponent is -0.1 + 0.25, giving about 222 Hz before vibrato.
      double pitch = shape.pitch * std::exp2(shape.glide * t + bend) *
                     (1.0 + shape.vibrato * std::sin(2 * Pi * vibratoPhase));
      // The cap keeps Blep's two windows from overlapping and lets a single subtraction wrap the
      // phase.
      step = std::min(pitch / Rate, 0.45);
    }
    vibratoPhase += vibratoRate / Rate;
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
    double source = (2.0 * phase - 1.0) - Blep(phase, step);
    source = tilt.Run(source) * 3.0 + shape.breath * random.Noise();
    double voiced = f1.Run(source) + 0.55 * f2.Run(source) + 0.25 * f3.Run(source);
    double envelope = std::min(1.0, std::min(static_cast<double>(i) / attack,
                                             static_cast<double>(length - i) / release));
    if (shape.syllables > 0) {
      double s = static_cast<double>(syllableAt) / syllableLength;
      // Each syllable opens over its first sixth, holds until three quarters, then sinks towards a
      // quarter before the next starts from 0.
      envelope *= syllableJitter * std::min(1.0, 6.0 * s) * std::min(1.0, 3.0 * (1.0 - s) + 0.25);
    }
    // An unlooped voice with a negative start runs silently until it reaches the buffer.
    if (index >= 0) out[static_cast<size_t>(index)] += voiced * envelope * shape.level;
  }
}

// ---------------------------------------------------------------- files

std::vector<uint8_t> WaveFile(const Signal& left, const Signal* right) {
  const uint16_t channels = right != nullptr ? 2 : 1;
  const auto frames = static_cast<uint32_t>(left.size());
  const uint32_t dataBytes = frames * channels * 2;
  std::vector<uint8_t> file;
  file.reserve(44 + dataBytes);
  // Bytes are written low first by hand, so the file is little-endian on any host.
  auto put16 = [&](uint32_t v) {
    file.push_back(static_cast<uint8_t>(v & 255));
    file.push_back(static_cast<uint8_t>((v >> 8) & 255));
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  auto putId = [&](const char* id) {
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(id[i]));
  };
  putId("RIFF");
  // Counts everything after this field: 36 header bytes plus the samples.
  put32(36 + dataBytes);
  putId("WAVE");
  putId("fmt ");
  put32(16);
  put16(1);
  put16(channels);
  put32(Rate);
  put32(Rate * channels * 2u);
  put16(channels * 2u);
  put16(16);
  putId("data");
  put32(dataBytes);
  auto sample = [&](double x) {
    // Clamping comes before the cast, since a value beyond 16 bits would not survive it; 1.5
    // becomes 32767.
    double v = std::clamp(std::nearbyint(x * 32767.0), -32767.0, 32767.0);
    put16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  };
  for (uint32_t i = 0; i < frames; ++i) {
    sample(left[i]);
    if (right != nullptr) sample(i < right->size() ? (*right)[i] : 0.0);
  }
  return file;
}

}  // namespace sounds
