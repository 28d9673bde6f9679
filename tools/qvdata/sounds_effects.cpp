// The match's effects: the referee's whistle, kicks, a bounce, the ball
// against a post, and the menu clicks.
#include <algorithm>
#include <cmath>

#include "tools/qvdata/sounds.h"

namespace sounds {
namespace {

// One blast of a pea whistle into out from start: the pea rattling in the
// chamber makes the tone trill in pitch and loudness; breath noise sits
// under it.
void WhistleBlast(Signal& out, double start, double seconds, double pitch, Random& random) {
  const int length = Samples(seconds);
  const int begin = Samples(start);
  const int attack = Samples(0.022), release = Samples(0.06);
  Biquad breath;
  breath.SetBandPass(pitch, 3.0);
  Biquad hiss;
  hiss.SetHighPass(5000, 0.7);
  OnePole wobble;
  wobble.Set(6.0);
  double phase = random.Uniform(), trill = random.Uniform();
  const double trillRate = random.Range(27.0, 33.0);
  for (int i = 0; i < length; ++i) {
    double t = static_cast<double>(i) / Rate;
    // The pea never spins quite evenly.
    double rate = trillRate * (1.0 + 0.08 * std::sin(2 * Pi * 1.7 * t)) +
                  6.0 * wobble.Run(random.Noise());
    trill += rate / Rate;
    double pea = std::sin(2 * Pi * trill) + 0.35 * std::sin(4 * Pi * trill + 0.9);
    double blow = std::min({1.0, static_cast<double>(i) / attack,
                            static_cast<double>(length - i) / release});
    // Pitch rises into the note as the breath builds and sags as it dies.
    double bend = -0.05 * std::exp(-t / 0.018) - 0.035 * (1.0 - std::min(1.0, 1.3 * blow));
    double frequency = pitch * (1.0 + 0.028 * pea + bend);
    phase += frequency / Rate;
    phase -= std::floor(phase);
    double tone = std::sin(2 * Pi * phase) + 0.2 * std::sin(4 * Pi * phase + 0.4) +
                  0.05 * std::sin(6 * Pi * phase + 1.1);
    double loud = 1.0 - 0.3 * (0.5 + 0.37 * pea);
    double noise = random.Noise();
    double air = 0.45 * breath.Run(noise) + 0.04 * hiss.Run(noise);
    double chiff = 0.5 * std::exp(-t / 0.006) * noise;
    AddAt(out, begin + i, blow * (tone * loud + air) + chiff * std::min(1.0, blow * 4), false);
  }
}

// Open air with the stands behind: a short, thin echo.
void AddStadiumEcho(Signal& signal, double wet, uint64_t seed) {
  Room room(0.55, 0.45, seed);
  Biquad dull;
  dull.SetLowPass(3500, 0.7);
  for (double& x : signal) x += wet * dull.Run(room.Run(x));
}

// A decaying sine whose pitch falls from high to low.
void AddThump(Signal& out, double high, double low, double decay, double level) {
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / Rate;
    double frequency = low + (high - low) * std::exp(-t / (decay * 0.5));
    phase += frequency / Rate;
    out[i] += level * std::sin(2 * Pi * phase) * std::exp(-t / decay) * std::min(1.0, t / 0.0008);
  }
}

// A burst of filtered noise.
void AddBurst(Signal& out, Random& random, double frequency, double q, double decay,
              double level, bool highPass = false) {
  Biquad band;
  if (highPass)
    band.SetHighPass(frequency, q);
  else
    band.SetBandPass(frequency, q);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / Rate;
    out[i] += level * band.Run(random.Noise()) * std::exp(-t / decay);
  }
}

// A decaying partial with a slow beat between two close modes.
void AddRing(Signal& out, double frequency, double level, double decay, double beat) {
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / Rate;
    double e = std::exp(-t / decay) * std::min(1.0, t / 0.0005);
    out[i] += level * e * 0.5 *
              (std::sin(2 * Pi * frequency * t) + std::sin(2 * Pi * (frequency + beat) * t + 0.6));
  }
}

}  // namespace

Signal RefereeWhistle(double seconds, double pitch, uint64_t seed) {
  Random random(seed);
  Signal out(static_cast<size_t>(Samples(seconds + 0.35)), 0.0);
  WhistleBlast(out, 0.005, seconds, pitch, random);
  AddStadiumEcho(out, 0.18, seed + 1);
  Normalise(out, 0.85);
  FadeEnds(out, 0.002, 0.05);
  return out;
}

Signal FinalWhistle() {
  // Two short blasts and the long one.
  Random random(301);
  Signal out(static_cast<size_t>(Samples(2.45)), 0.0);
  WhistleBlast(out, 0.005, 0.26, 3080, random);
  WhistleBlast(out, 0.40, 0.26, 3090, random);
  WhistleBlast(out, 0.80, 1.25, 3070, random);
  AddStadiumEcho(out, 0.2, 302);
  Normalise(out, 0.85);
  FadeEnds(out, 0.002, 0.05);
  return out;
}

Signal Kick(bool heavy) {
  // Boot on leather: a hard click, the panels of the ball slapping, and the
  // thump of the air inside; a harder strike (or a keeper's gloves) is
  // heavier and duller.
  Random random(heavy ? 402 : 401);
  Signal out(static_cast<size_t>(Samples(heavy ? 0.42 : 0.34)), 0.0);
  AddBurst(out, random, 2500, 0.7, 0.0012, 1.4, true);
  AddBurst(out, random, heavy ? 750 : 1150, 2.5, heavy ? 0.016 : 0.011, heavy ? 1.6 : 1.3);
  AddThump(out, heavy ? 190 : 240, heavy ? 62 : 85, heavy ? 0.07 : 0.05, heavy ? 1.0 : 0.75);
  AddThump(out, heavy ? 420 : 520, heavy ? 330 : 400, 0.022, 0.3);
  AddStadiumEcho(out, 0.22, heavy ? 403 : 404);
  Normalise(out, 0.9);
  FadeEnds(out, 0.0005, 0.04);
  return out;
}

Signal Bounce() {
  // The ball landing on turf: a soft thud, a little grass.
  Random random(501);
  Signal out(static_cast<size_t>(Samples(0.3)), 0.0);
  AddThump(out, 170, 78, 0.045, 1.0);
  AddBurst(out, random, 650, 1.5, 0.014, 0.8);
  AddBurst(out, random, 3800, 0.8, 0.006, 0.12, true);
  Biquad soft;
  soft.SetLowPass(1600, 0.7);
  for (double& x : out) x = soft.Run(x);
  AddStadiumEcho(out, 0.15, 502);
  Normalise(out, 0.85);
  FadeEnds(out, 0.0005, 0.04);
  return out;
}

Signal PostHit() {
  // The ball against an aluminium post: the strike, then the hollow tube
  // ringing, its higher modes dying first.
  Random random(601);
  Signal out(static_cast<size_t>(Samples(1.8)), 0.0);
  AddBurst(out, random, 2200, 0.7, 0.0015, 1.2, true);
  AddBurst(out, random, 1000, 2.0, 0.012, 1.0);
  AddThump(out, 230, 120, 0.09, 0.8);
  struct Mode {
    double frequency, level, decay, beat;
  };
  const Mode modes[] = {{512, 0.55, 0.75, 1.3},  {1409, 0.42, 0.5, 2.1}, {2763, 0.3, 0.32, 3.4},
                        {4568, 0.18, 0.2, 4.0},  {6824, 0.1, 0.12, 5.5}, {9260, 0.05, 0.07, 6.0}};
  for (const Mode& m : modes) AddRing(out, m.frequency, m.level, m.decay, m.beat);
  AddStadiumEcho(out, 0.2, 602);
  Normalise(out, 0.88);
  FadeEnds(out, 0.0005, 0.1);
  return out;
}

Signal MenuClick(bool right) {
  // A crisp tick; the two sides differ a little in pitch, so that both
  // together sound wide.
  Random random(right ? 702 : 701);
  Signal out(static_cast<size_t>(Samples(0.08)), 0.0);
  double pitch = right ? 2150 : 1750;
  AddBurst(out, random, 3000, 0.7, 0.0007, 0.9, true);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / Rate;
    out[i] += std::sin(2 * Pi * pitch * t) * std::exp(-t / 0.007) +
              0.4 * std::sin(2 * Pi * pitch * 2.71 * t) * std::exp(-t / 0.0035) +
              0.35 * std::sin(2 * Pi * 460 * t) * std::exp(-t / 0.012);
  }
  Normalise(out, 0.8);
  FadeEnds(out, 0.0005, 0.02);
  return out;
}

}  // namespace sounds
