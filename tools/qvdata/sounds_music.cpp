// The menu music: eight bars of bright, driving pop at 126 beats a minute in
// D major (D A Bm G D A G A): four-on-the-floor drums, an eighth-note bass,
// a wide chord pad and a lead tune with an echo. Every note that rings past
// the end carries on at the start, so the piece loops seamlessly.
#include <algorithm>
#include <cmath>

#include "tools/qvdata/sounds.h"

namespace sounds {
namespace {

constexpr int BeatFrames = 10500;  // 60 / 126 s at 22050 Hz, exactly
constexpr int Bars = 8;
constexpr int LoopFrames = Bars * 4 * BeatFrames;

double Frequency(int note) { return 440.0 * std::exp2((note - 69) / 12.0); }

struct Stereo {
  Signal left, right;
  void Add(int64_t at, double value, double pan) {  // pan -1 left .. 1 right
    AddAt(left, at, value * std::sqrt(0.5 * (1.0 - pan)), true);
    AddAt(right, at, value * std::sqrt(0.5 * (1.0 + pan)), true);
  }
};

// ---- drums

void Kick(Stereo& out, int64_t at, double level) {
  double phase = 0;
  for (int i = 0; i < Samples(0.3); ++i) {
    double t = static_cast<double>(i) / Rate;
    phase += (48 + 110 * std::exp(-t / 0.03)) / Rate;
    double v = std::sin(2 * Pi * phase) * std::exp(-t / 0.12) + 0.3 * std::exp(-t / 0.002);
    out.Add(at + i, level * v, 0.0);
  }
}

void Snare(Stereo& out, Random& random, int64_t at, double level) {
  Biquad band;
  band.SetBandPass(2400, 0.8);
  for (int i = 0; i < Samples(0.22); ++i) {
    double t = static_cast<double>(i) / Rate;
    double v = 0.9 * band.Run(random.Noise()) * std::exp(-t / 0.055) +
               0.5 * std::sin(2 * Pi * 185 * t) * std::exp(-t / 0.03);
    out.Add(at + i, level * v, 0.05);
  }
}

void HiHat(Stereo& out, Random& random, int64_t at, double level, double decay) {
  Biquad high;
  high.SetHighPass(7500, 0.8);
  for (int i = 0; i < Samples(decay * 5); ++i) {
    double t = static_cast<double>(i) / Rate;
    out.Add(at + i, level * high.Run(random.Noise()) * std::exp(-t / decay), 0.3);
  }
}

void Crash(Stereo& out, Random& random, int64_t at, double level) {
  Biquad high;
  high.SetHighPass(4500, 0.7);
  for (int i = 0; i < Samples(2.0); ++i) {
    double t = static_cast<double>(i) / Rate;
    double v = high.Run(random.Noise()) * std::exp(-t / 0.6);
    out.Add(at + i, level * v, -0.35);
  }
}

// ---- tuned parts

// A sawtooth note through a low-pass whose cutoff falls after the attack.
void SawNote(Stereo& out, int64_t at, int frames, int note, double level, double pan,
             double detune, double cutoff, double attack, double release) {
  Biquad filter;
  double phase = 0;
  const double frequency = Frequency(note) * std::exp2(detune / 1200.0);
  const int tail = Samples(release);
  for (int i = 0; i < frames + tail; ++i) {
    double t = static_cast<double>(i) / Rate;
    if (i % 32 == 0) filter.SetLowPass(cutoff * (0.45 + 0.55 * std::exp(-t / 0.15)), 0.9);
    phase += frequency / Rate;
    phase -= std::floor(phase);
    double saw = 2.0 * phase - 1.0;
    double e = std::min(1.0, t / attack);
    if (i >= frames) e *= std::exp(-static_cast<double>(i - frames) / (0.3 * tail));
    out.Add(at + i, level * e * filter.Run(saw), pan);
  }
}

// A square-ish lead with vibrato that comes in late in each note.
void LeadNote(Stereo& out, int64_t at, int frames, int note, double level) {
  Biquad filter;
  filter.SetLowPass(3200, 0.8);
  double phase = 0;
  const double frequency = Frequency(note);
  const int tail = Samples(0.08);
  for (int i = 0; i < frames + tail; ++i) {
    double t = static_cast<double>(i) / Rate;
    double vibrato = 1.0 + 0.006 * std::min(1.0, t / 0.3) * std::sin(2 * Pi * 5.5 * t);
    phase += frequency * vibrato / Rate;
    phase -= std::floor(phase);
    double pulse = (phase < 0.3 ? 1.0 : -0.43) + 0.25 * (2.0 * phase - 1.0);
    double e = std::min(1.0, t / 0.006) * (0.75 + 0.25 * std::exp(-t / 0.1));
    if (i >= frames) e *= 1.0 - static_cast<double>(i - frames) / tail;
    out.Add(at + i, level * e * filter.Run(pulse), -0.15);
  }
}

struct Chord {
  int bass;       // the bass's root
  int notes[3];   // the pad's voicing
};

const Chord kChords[Bars] = {
    {50, {62, 66, 69}},  // D
    {45, {61, 64, 69}},  // A
    {47, {62, 66, 71}},  // Bm
    {43, {62, 67, 71}},  // G
    {50, {62, 66, 69}},  // D
    {45, {61, 64, 69}},  // A
    {43, {62, 67, 71}},  // G
    {45, {61, 64, 69}},  // A
};

struct Note {
  int note;    // 0: rest
  int eighths;
};

// The tune, bar by bar, in eighth notes.
const Note kTune[] = {
    {69, 2}, {66, 1}, {69, 1}, {74, 2}, {73, 1}, {74, 1},  // D
    {76, 3}, {73, 1}, {69, 2}, {0, 2},                     // A
    {78, 2}, {76, 1}, {74, 1}, {71, 2}, {74, 2},           // Bm
    {71, 2}, {69, 1}, {67, 1}, {71, 2}, {74, 2},           // G
    {69, 2}, {66, 1}, {69, 1}, {74, 2}, {76, 1}, {78, 1},  // D
    {76, 3}, {73, 1}, {76, 2}, {81, 2},                    // A
    {79, 2}, {78, 1}, {76, 1}, {74, 2}, {71, 2},           // G
    {73, 2}, {76, 2}, {69, 3}, {0, 1},                     // A
};

// An echo three sixteenths late, on the other side.
void Echo(Signal& from, Signal& into, double feedback, double level) {
  const size_t delay = 3 * BeatFrames / 4;
  std::vector<double> line(delay, 0.0);
  size_t at = 0;
  Signal wet(from.size(), 0.0);
  size_t i = 0;
  RunLooped(from, [&](double x) {
    double delayed = line[at];
    line[at] = x + delayed * feedback;
    at = (at + 1) % delay;
    wet[i] = delayed;
    i = (i + 1) % from.size();
    return x;
  });
  for (size_t k = 0; k < into.size(); ++k) into[k] += level * wet[k];
}

}  // namespace

void Music(Signal& left, Signal& right) {
  Random random(1101);
  Stereo mix{Signal(LoopFrames, 0.0), Signal(LoopFrames, 0.0)};
  const int eighth = BeatFrames / 2;

  // Drums.
  Crash(mix, random, 0, 0.22);
  for (int beat = 0; beat < Bars * 4; ++beat) {
    int64_t at = static_cast<int64_t>(beat) * BeatFrames;
    Kick(mix, at, 0.95);
    if (beat % 2 == 1) Snare(mix, random, at, 0.5);
    HiHat(mix, random, at, 0.1, 0.012);
    HiHat(mix, random, at + eighth, 0.16, 0.05);
  }
  // A fill into the top of the loop.
  for (int k = 1; k < 4; ++k)
    Snare(mix, random, static_cast<int64_t>(Bars * 4 - 1) * BeatFrames + k * BeatFrames / 4,
          0.25 + 0.08 * k);

  // Bass and pad.
  for (int bar = 0; bar < Bars; ++bar) {
    const Chord& chord = kChords[bar];
    int64_t barStart = static_cast<int64_t>(bar) * 4 * BeatFrames;
    for (int e = 0; e < 8; ++e) {
      int note = chord.bass + (e % 2 == 1 ? 12 : 0);
      SawNote(mix, barStart + e * eighth, eighth - 400, note, 0.32, 0.0, 0, 900, 0.004, 0.03);
    }
    for (int n : chord.notes) {
      SawNote(mix, barStart, 4 * BeatFrames - 800, n, 0.06, -0.7, -9, 2400, 0.06, 0.25);
      SawNote(mix, barStart, 4 * BeatFrames - 800, n, 0.06, 0.7, 9, 2400, 0.06, 0.25);
    }
  }

  // The tune, with its echo.
  Stereo lead{Signal(LoopFrames, 0.0), Signal(LoopFrames, 0.0)};
  int64_t at = 0;
  for (const Note& n : kTune) {
    if (n.note != 0) LeadNote(lead, at, n.eighths * eighth - 600, n.note, 0.2);
    at += static_cast<int64_t>(n.eighths) * eighth;
  }
  Echo(lead.left, mix.right, 0.35, 0.45);
  Echo(lead.right, mix.left, 0.35, 0.45);
  for (size_t i = 0; i < mix.left.size(); ++i) {
    mix.left[i] += lead.left[i];
    mix.right[i] += lead.right[i];
  }

  double peak = std::max(Peak(mix.left), Peak(mix.right));
  if (peak > 0) {
    Scale(mix.left, 0.89 / peak);
    Scale(mix.right, 0.89 / peak);
  }
  left = std::move(mix.left);
  right = std::move(mix.right);
}

}  // namespace sounds
