// The crowd: the murmur and cheer loops, which repeat without a seam (every
// voice that runs past the end carries on at the start, and every filter
// has settled into the repetition), and the "ooh" and the boo.
#include <algorithm>
#include <cmath>

#include "tools/qvdata/sounds.h"

namespace sounds {
namespace {

// Pinkish noise in a band, rising and falling slowly: whole cycles per loop
// so that it repeats.
Signal CrowdBed(int length, Random& random, double low, double high, const double (&swell)[4]) {
  Signal bed(static_cast<size_t>(length));
  for (double& x : bed) x = random.Noise();
  Biquad lowCut, highCut;
  lowCut.SetHighPass(low, 0.7);
  highCut.SetLowPass(high, 0.7);
  OnePole pink;
  pink.Set(700);
  RunLooped(bed, [&](double x) { return highCut.Run(lowCut.Run(0.6 * x + 2.0 * pink.Run(x))); });
  const double phase1 = random.Uniform(), phase2 = random.Uniform();
  for (int i = 0; i < length; ++i) {
    double t = static_cast<double>(i) / length;
    bed[static_cast<size_t>(i)] *= 1.0 + swell[0] * std::sin(2 * Pi * (swell[1] * t + phase1)) +
                                   swell[2] * std::sin(2 * Pi * (swell[3] * t + phase2));
  }
  return bed;
}

// Far away across the stands: duller, and inside the stadium's echo.
void Distance(Signal& signal, double cutoff, double wet, uint64_t seed, bool looped) {
  Biquad dull;
  dull.SetLowPass(cutoff, 0.7);
  Room room(0.8, 0.35, seed);
  auto filter = [&](double x) {
    double d = dull.Run(x);
    return (1.0 - wet) * d + wet * 2.2 * room.Run(d);
  };
  if (looped) {
    RunLooped(signal, filter);
  } else {
    for (double& x : signal) x = filter(x);
  }
}

bool Female(Random& random, double share) { return random.Uniform() < share; }

// A fan's whistle, two fingers in the mouth: a bright tone that swoops.
void AddFanWhistle(Signal& out, Random& random, double start, double length, double level,
                   bool looped) {
  const int n = Samples(length);
  const int64_t begin = Samples(start);
  double pitch = random.Range(2100, 3300);
  double swoop = random.Range(-0.5, 0.35);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / n;
    double frequency = pitch * std::exp2(swoop * t * t) * (1 + 0.01 * std::sin(2 * Pi * 7 * t));
    phase += frequency / Rate;
    double e = std::min({1.0, 12.0 * t, 5.0 * (1.0 - t)});
    AddAt(out, begin + i, level * e * (std::sin(2 * Pi * phase) + 0.2 * random.Noise()), looped);
  }
}

}  // namespace

Signal CrowdMurmur(uint64_t seed) {
  // Forty thousand people waiting for something to happen: a wash of
  // chatter, a few calls standing out of it.
  Random random(seed);
  const int length = Samples(8.0);
  const double swell[4] = {0.12, 2, 0.08, 5};
  Signal out = CrowdBed(length, random, 180, 1900, swell);
  Scale(out, 0.35);
  Signal voices(static_cast<size_t>(length), 0.0);
  for (int k = 0; k < 150; ++k) {
    VoiceShape v;
    bool female = Female(random, 0.3);
    v.start = random.Range(0, 8.0);
    v.length = random.Range(0.6, 2.2);
    v.pitch = female ? random.Range(185, 260) : random.Range(95, 155);
    v.formantScale = female ? 1.16 : 1.0;
    v.glide = random.Range(-0.3, 0.15);
    v.syllables = random.Range(3.0, 5.5);
    v.breath = 0.3;
    v.level = random.Range(0.25, 1.0);
    v.attack = 0.06;
    v.release = 0.25;
    AddVoice(voices, v, random, true);
  }
  for (int k = 0; k < 12; ++k) {
    // Calls: someone shouting at the players.
    VoiceShape v;
    v.start = random.Range(0, 8.0);
    v.length = random.Range(0.35, 0.9);
    v.pitch = random.Range(170, 320);
    v.glide = random.Range(-0.6, -0.1);
    v.rise = 0.15;
    v.vowel = random.Uniform() < 0.5 ? VowelO : VowelAh;
    v.vowelEnd = VowelA;
    v.breath = 0.4;
    v.level = random.Range(0.8, 1.6);
    v.attack = 0.04;
    v.release = 0.2;
    AddVoice(voices, v, random, true);
  }
  Normalise(voices, 1.0);
  for (size_t i = 0; i < out.size(); ++i) out[i] += 0.9 * voices[i];
  Distance(out, 3000, 0.5, seed + 1, true);
  Normalise(out, 0.55);
  return out;
}

Signal CrowdCheer(uint64_t seed) {
  // A goal: everybody on their feet, roaring, whistling.
  Random random(seed);
  const int length = Samples(6.0);
  const double swell[4] = {0.1, 3, 0.07, 7};
  Signal out = CrowdBed(length, random, 260, 4200, swell);
  Scale(out, 0.7);
  Signal voices(static_cast<size_t>(length), 0.0);
  const Vowel shouts[] = {VowelA, VowelE, VowelAh, VowelO, VowelA};
  for (int k = 0; k < 230; ++k) {
    VoiceShape v;
    bool female = Female(random, 0.3);
    v.start = random.Range(0, 6.0);
    v.length = random.Range(0.7, 2.6);
    v.pitch = female ? random.Range(290, 430) : random.Range(165, 270);
    v.formantScale = female ? 1.15 : 1.0;
    v.glide = random.Range(-0.45, 0.1);
    v.rise = random.Range(0.0, 0.25);
    v.risePoint = random.Range(0.1, 0.4);
    v.vowel = shouts[random.Below(5)];
    v.vowelEnd = shouts[random.Below(5)];
    v.breath = 0.45;
    v.vibrato = 0.02;
    v.level = random.Range(0.3, 1.0);
    v.attack = 0.08;
    v.release = 0.35;
    AddVoice(voices, v, random, true);
  }
  Normalise(voices, 1.0);
  for (size_t i = 0; i < out.size(); ++i) out[i] += 0.85 * voices[i];
  for (int k = 0; k < 14; ++k)
    AddFanWhistle(out, random, random.Range(0, 6.0), random.Range(0.25, 0.8),
                  random.Range(0.04, 0.1), true);
  Distance(out, 3600, 0.45, seed + 1, true);
  Normalise(out, 0.8);
  return out;
}

Signal CrowdOoh() {
  // A shot just wide: the crowd's breath drawn in together, "oooooh", rising
  // and then falling away.
  Random random(901);
  Signal out(static_cast<size_t>(Samples(2.6)), 0.0);
  for (int k = 0; k < 90; ++k) {
    VoiceShape v;
    bool female = Female(random, 0.3);
    v.start = random.Range(0.0, 0.14);
    v.length = random.Range(1.5, 2.1);
    v.pitch = female ? random.Range(210, 300) : random.Range(115, 175);
    v.formantScale = female ? 1.14 : 1.0;
    v.glide = random.Range(-0.75, -0.45);
    v.rise = random.Range(0.28, 0.42);
    v.risePoint = 0.22;
    v.vibrato = 0.015;
    v.vowel = VowelU;
    v.vowelEnd = VowelO;
    v.breath = 0.22;
    v.level = random.Range(0.4, 1.0);
    v.attack = 0.22;
    v.release = 0.9;
    AddVoice(out, v, random, false);
  }
  Distance(out, 2600, 0.4, 902, false);
  Normalise(out, 0.85);
  FadeEnds(out, 0.005, 0.2);
  return out;
}

Signal CrowdBoo() {
  // A decision the home end did not like: a low, long "booo", with a few
  // whistles of contempt.
  Random random(1001);
  Signal out(static_cast<size_t>(Samples(3.0)), 0.0);
  for (int k = 0; k < 80; ++k) {
    VoiceShape v;
    bool female = Female(random, 0.2);
    v.start = random.Range(0.0, 0.3);
    v.length = random.Range(1.9, 2.6);
    v.pitch = female ? random.Range(180, 240) : random.Range(88, 145);
    v.formantScale = female ? 1.12 : 1.0;
    v.glide = random.Range(-0.25, -0.05);
    v.rise = random.Range(0.0, 0.1);
    v.vibrato = 0.012;
    v.vowel = VowelU;
    v.vowelEnd = VowelO;
    v.breath = 0.25;
    v.level = random.Range(0.4, 1.0);
    v.attack = 0.3;
    v.release = 0.7;
    AddVoice(out, v, random, false);
  }
  Normalise(out, 1.0);
  for (int k = 0; k < 6; ++k)
    AddFanWhistle(out, random, random.Range(0.1, 1.6), random.Range(0.4, 0.9),
                  random.Range(0.05, 0.09), false);
  Distance(out, 2400, 0.4, 1002, false);
  Normalise(out, 0.85);
  FadeEnds(out, 0.005, 0.25);
  return out;
}

}  // namespace sounds
