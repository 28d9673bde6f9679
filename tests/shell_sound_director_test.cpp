// The match sound director on the headless mixer with the generated sounds:
// what each request writes into the replay ring's sound track, and what the
// mixer is asked to play, at which volume and pan, once or looping.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "platform/audio_headless.h"
#include "platform/audio_mixer.h"
#include "platform/platform.h"
#include "tests/support/testing.h"

namespace {

namespace hl = platform::headless;

// Sound numbers, used both to index SoundBuffers and to form a track item, which is sound * 32 +
// level with the level in 0 to 31. A kick at level 9 is 3 * 32 + 9 = 105. The expected slots below
// spell the same numbers out as literals, so the two have to change together.
constexpr int32_t Kick = 3, Post = 6, Murmur1 = 7, Murmur2 = 8, Cheer1 = 9, Cheer2 = 10;
constexpr int32_t Ooh = 11, Boo = 12;

// The sound code keeps its state in globals, so SetUp and TearDown put them at known values and
// one test cannot colour the next. Tests then compare exact call lists from the audio journal,
// which is why the ball, the ring index and the volumes all need a fixed start.
class SoundDirectorTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
#ifndef QV_GAME_FOLDER
    // This returns from SetUp at once and the test body does not run, but GoogleTest still calls
    // TearDown, which therefore has to cope with a machine where no sound was loaded.
    GTEST_SKIP() << "no generated game folder";
#else
    for (const char* folder : {"Audio", "tactics"})
      std::filesystem::copy(std::filesystem::path(QV_GAME_FOLDER) / folder, folder_.path() / folder,
                            std::filesystem::copy_options::recursive);
#endif
    ShutdownSound();
    PendingSounds = {};
    MusicSlot = 0;
    MusicFadeLevel = MusicFadeTarget = 0;
    MusicVolume = EffectsVolume = CrowdVolume = 100;
    TicksPerMs = 3580;
    platform::CreateGameWindow(640, 480, "Quorvel");
    LoadSoundList();
    ASSERT_TRUE(SoundEnabled);
    ReplayIndex = 0;
    // The tracks are rings of 500 frames. A leftover item of a higher sound would win over a
    // test's own request, so every sound slot starts empty. -4095 is the level ResetCrowdSound
    // also sets for a silent crowd.
    for (int32_t slot = 0; slot < 500; ++slot) {
      SoundTrackSlot(slot) = NoSoundEvent;
      MurmurTrackSlot(slot) = CheerTrackSlot(slot) = -4095;
    }
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    MurmurLevel = CheerLevel = 0;
    // Cleared last, so that calls made while the sounds load cannot turn up in the exact lists the
    // tests compare.
    hl::ClearAudioJournal();
  }
  void TearDown() override {
    ShutdownSound();
    hl::ResetAudio();
    EffectsVolume = CrowdVolume = MusicVolume = 0;
    HeadlessTest::TearDown();
  }

  static std::string Buffer(int32_t sound) { return std::to_string(SoundBuffers[sound].buffer); }
  // The journal's entries about one sound, with its buffer number taken out:
  // "play once", "volume -1928".
  static std::vector<std::string> Calls(int32_t sound) {
    std::vector<std::string> calls;
    std::string buffer = " " + Buffer(sound);
    // An entry is a verb, a buffer number and perhaps an argument. The whole second word is
    // compared, so buffer 1 does not match an entry of buffer 12. For buffer 7, "volume 7 -1928"
    // becomes "volume -1928" and "stop 7" becomes "stop".
    for (const std::string& entry : hl::AudioJournal()) {
      size_t space = entry.find(' ');
      if (space == std::string::npos) continue;
      size_t end = entry.find(' ', space + 1);
      if (entry.compare(space, end - space, buffer) != 0) continue;
      std::string call = entry.substr(0, space);
      if (end != std::string::npos) call += entry.substr(end);
      calls.push_back(call);
    }
    return calls;
  }
  static int Plays(int32_t sound) {
    int count = 0;
    // Tests for the prefix, so "play once" and "play looping" both count as a play.
    for (const std::string& call : Calls(sound)) count += call.rfind("play ", 0) == 0;
    return count;
  }
  // Past the end of every effect.
  static void LetSoundsEnd() { hl::Advance(30 * TimerFrequency()); }
  // The millisecond timer's next reading will be even or odd.
  static void MillisecondsNext(bool even) {
    // Starting two milliseconds ahead keeps the target in the future, so the clock is never turned
    // back. At millisecond 10 the target is 12, or 13 when an odd one is wanted, and the clock
    // lands exactly on its first tick. Call this right before the request under test, as a later
    // advance can change the parity.
    int64_t ms = hl::Now() / TicksPerMs + 2;
    if ((ms % 2 == 0) != even) ++ms;
    hl::Advance(ms * TicksPerMs - hl::Now());
  }
};

// ---- The sound track

TEST_F(SoundDirectorTest, EachFrameKeepsTheHighestSoundAndItsFirstLevel) {
  // Priority goes by sound number, not by the whole item: a post at level 0 is 192 and stays,
  // although the same post at level 7 would be 199. The level is clamped to 0 to 31 before it is
  // stored, so 40 becomes 31 and cannot spill into the sound number. A boo at 30 is 12 * 32 + 22 =
  // 406, which beats a post.
  enum Kind { Effect, BooAt, OohAt };
  struct Request {
    Kind kind;
    int32_t value, level;
  };
  struct Case {
    const char* name;
    std::vector<Request> requests;
    bool effectsOn;
    uint16_t slot0, slot499;
  };
  const Case cases[] = {
      {"kick then whistle", {{Effect, Kick, 9}, {Effect, 0, 20}}, true, 3 * 32 + 9, NoSoundEvent},
      {"whistle then kick", {{Effect, 0, 20}, {Effect, Kick, 9}}, true, 3 * 32 + 9, NoSoundEvent},
      {"same sound twice", {{Effect, Kick, 5}, {Effect, Kick, 20}}, true, 3 * 32 + 5, NoSoundEvent},
      {"first level 0 stays", {{Effect, Post, 0}, {Effect, Post, 7}}, true, 6 * 32 + 0, NoSoundEvent},
      {"level too high", {{Effect, Post, 40}}, true, 6 * 32 + 31, NoSoundEvent},
      {"level too low", {{Effect, Post, -3}}, true, 6 * 32 + 0, NoSoundEvent},
      {"effects off", {{Effect, Kick, 12}}, false, 3 * 32 + 12, NoSoundEvent},
      {"boo at 30", {{BooAt, 30, 0}}, true, 406, NoSoundEvent},
      {"boo at 99", {{BooAt, 99, 0}}, true, 414, NoSoundEvent},
      {"boo over a post", {{Effect, Post, 3}, {BooAt, 30, 0}}, true, 406, NoSoundEvent},
      {"ooh at frame 0", {{OohAt, 30, 0}}, true, NoSoundEvent, 11 * 32 + 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Slot 499 is watched as well, because an ooh requested at frame 0 is written one slot back
    // and wraps round to the end of the ring.
    SoundTrackSlot(0) = SoundTrackSlot(499) = NoSoundEvent;
    EffectsVolume = c.effectsOn ? 100 : 0;
    hl::ClearAudioJournal();
    for (const Request& r : c.requests) {
      if (r.kind == Effect) PlayEffect(r.value, r.level);
      if (r.kind == BooAt) PlayCrowdBoo(r.value);
      if (r.kind == OohAt) PlayCrowdOoh(r.value);
    }
    EXPECT_EQ(SoundTrackSlot(0), c.slot0);
    EXPECT_EQ(SoundTrackSlot(499), c.slot499);
    // Switching the effects off silences the mixer but not the track: the item is still written,
    // so a replay can sound it later.
    if (!c.effectsOn) {
      EXPECT_TRUE(hl::AudioJournal().empty());
    }
    LetSoundsEnd();
  }
}

// At intensity 99 the ooh is stored with level 30, giving 11 * 32 + 30 = 382. The current frame's
// slot is left untouched.
TEST_F(SoundDirectorTest, TheOohGoesIntoTheSlotBeforeTheCurrentOne) {
  ReplayIndex = 250;
  PlayCrowdOoh(99);
  EXPECT_EQ(SoundTrackSlot(249), 11 * 32 + 30);
  EXPECT_EQ(SoundTrackSlot(250), NoSoundEvent);
}

// ---- Live effects

TEST_F(SoundDirectorTest, EffectsPlayOnceAtTheirLevelPannedByTheBall) {
  struct Case {
    int32_t sound, level, ballOffset;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {Kick, 10, 0, {"position 0", "volume -1288", "pan 0", "play once"}},
      {Kick, 10, 300000, {"position 0", "volume -1288", "pan 1000", "play once"}},
      {5, 0, -300000, {"position 0", "volume -1928", "pan -1000", "play once"}},
      {Post, 20, 300000, {"position 0", "volume -648", "pan 300", "play once"}},
      {4, 31, -299, {"position 0", "volume 0", "pan 0", "play once"}},  // +56 asked
      {1, 20, 300000, {"position 0", "volume -648", "play once"}},       // whistles unpanned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << " offset " << c.ballOffset);
    BallPosition.x = CentreSpotX + c.ballOffset;
    hl::ClearAudioJournal();
    PlayEffect(c.sound, c.level);
    EXPECT_EQ(Calls(c.sound), c.calls);
    // The second case plays the kick again. Were the first still sounding, the effect would not be
    // restarted and the expected "play once" would be missing.
    LetSoundsEnd();
  }
}

TEST_F(SoundDirectorTest, AnEffectStillPlayingIsRecordedButNotRestarted) {
  PlayEffect(Kick, 8);
  // A new frame is needed here, since slot 0 already holds the kick and would keep its first level
  // of 8.
  ReplayIndex = 1;
  PlayEffect(Kick, 14);
  EXPECT_EQ(Plays(Kick), 1);
  EXPECT_EQ(SoundTrackSlot(1), 3 * 32 + 14);
  LetSoundsEnd();
  PlayEffect(Kick, 14);
  EXPECT_EQ(Plays(Kick), 2);
}

TEST_F(SoundDirectorTest, AWhistleTurnsTheMurmurAndRethinksTacticsOnAnEvenMillisecond) {
  // Gives the murmur loops their opposite pans of -4092 and 4092. Without a pan other than zero, a
  // change of sign could not be seen.
  ResetCrowdSound();
  for (bool even : {false, true}) {
    SCOPED_TRACE(even ? "even" : "odd");
    // Read afresh in each round, because the whistle of the round before has already turned the
    // pair. Murmur2 stands opposite, at -before, so after the turn it is expected at before.
    int32_t before = GetSoundPan(Murmur1);
    // A known byte pattern shows whether the tactics were written at all: one byte that differs
    // from 0x5A is enough to count as rethought.
    std::memset(MatchTactics, 0x5A, sizeof MatchTactics);
    MillisecondsNext(even);
    PlayEffect(2, 25);
    EXPECT_EQ(GetSoundPan(Murmur1), -before);
    EXPECT_EQ(GetSoundPan(Murmur2), before);
    bool untouched = true;
    const auto* bytes = reinterpret_cast<const uint8_t*>(MatchTactics);
    for (size_t k = 0; k < sizeof MatchTactics; ++k) untouched = untouched && bytes[k] == 0x5A;
    EXPECT_EQ(untouched, !even);
    // A whistle still blowing turns nothing.
    PlayEffect(2, 25);
    EXPECT_EQ(GetSoundPan(Murmur1), -before);
    LetSoundsEnd();
  }
}

// With the sound shut down every request must be harmless, yet the bookkeeping goes on: track
// items are still written and both crowd levels still drop to -4095. The journal is cleared after
// the shutdown, so that only the requests are judged.
TEST_F(SoundDirectorTest, ASilentMachineMakesNoSoundCall) {
  ShutdownSound();
  EffectsVolume = CrowdVolume = 0;
  hl::ClearAudioJournal();
  ResetCrowdSound();
  PlayEffect(0, 20);
  PlayCrowdBoo(50);
  PlayCrowdOoh(50);
  UpdateCrowdLoops();
  SwapCrowdPan();
  PauseEffects();
  ResumeEffects();
  StopCrowdSound();
  PlayRecordedEffect(3 * 32 + 4);
  EXPECT_TRUE(hl::AudioJournal().empty());
  EXPECT_EQ(SoundTrackSlot(0), 12 * 32 + 24);  // the boo replaced the whistle
  EXPECT_EQ(MurmurLevel, -4095);
  EXPECT_EQ(CheerLevel, -4095);
}

// ---- Replayed effects

TEST_F(SoundDirectorTest, RecordedItemsPlayByTheirSwitchAndDamagedOnesAreSkipped) {
  struct Case {
    int32_t item;
    bool effectsOn, crowdOn;
    std::vector<std::string> calls;  // of the item's sound; empty: nothing
  };
  const std::vector<std::string> none;
  const Case cases[] = {
      {0 * 32 + 20, true, false, {"position 0", "volume -832", "stop", "position 0", "play once"}},
      {0 * 32 + 20, false, true, none},
      {3 * 32 + 31, true, false, {"position 0", "volume -128", "pan 600", "stop", "position 0", "play once"}},
      {6 * 32 + 0, true, false, {"position 0", "volume -2112", "pan 250", "stop", "position 0", "play once"}},
      {11 * 32 + 22, false, true, {"position 0", "volume -704", "pan 250", "stop", "position 0", "play once"}},
      {11 * 32 + 22, true, false, none},
      {12 * 32 + 30, false, true, {"position 0", "volume -192", "pan 250", "stop", "position 0", "play once"}},
      {13 * 32 + 5, true, true, none},  // a menu sound
      {15 * 32, true, true, none},      // the music's number
      {65535, true, true, none},
      {-1, true, true, none},
  };
  // Well off the centre spot, so that a missing or wrong pan shows up in the lists.
  BallPosition.x = CentreSpotX + 300000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item);
    EffectsVolume = c.effectsOn ? 100 : 0;
    CrowdVolume = c.crowdOn ? 100 : 0;
    hl::ClearAudioJournal();
    PlayRecordedEffect(c.item);
    // In C++ -1 / 32 is 0, the number of a whistle. An item below zero therefore has to be refused
    // before the division, or it would sound as one.
    int32_t sound = c.item / 32;
    if (c.calls.empty()) {
      EXPECT_TRUE(hl::AudioJournal().empty());
    } else {
      EXPECT_EQ(Calls(sound), c.calls);
    }
    LetSoundsEnd();
  }
}

TEST_F(SoundDirectorTest, ARecordedSoundStillPlayingIsNotRestarted) {
  PlayRecordedEffect(5 * 32 + 10);
  PlayRecordedEffect(5 * 32 + 10);
  EXPECT_EQ(Plays(5), 1);
}

// ---- The crowd

TEST_F(SoundDirectorTest, ResetStartsTheFourLoopsSilentlyAndSpreadsEachPair) {
  ResetCrowdSound();
  EXPECT_EQ(Calls(Murmur1), (std::vector<std::string>{"volume -10000", "stop", "play looping", "pan -4092"}));
  EXPECT_EQ(Calls(Murmur2), (std::vector<std::string>{"volume -10000", "stop", "play looping", "pan 4092"}));
  EXPECT_EQ(Calls(Cheer1), Calls(Murmur1));
  EXPECT_EQ(Calls(Cheer2), Calls(Murmur2));
  EXPECT_EQ(MurmurLevel, -4095);
  EXPECT_EQ(CheerLevel, -4095);
  for (int32_t sound : {Murmur1, Murmur2, Cheer1, Cheer2})
    EXPECT_EQ(GetSoundStatus(sound), SoundStatusPlaying | SoundStatusLooping);

  PlayCrowdBoo(40);
  StopCrowdSound();
  // Covers the four loops, the ooh and the boo. The ooh was not played here, yet its last call is
  // also "stop", so the stop is sent whether or not a sound is running.
  for (int32_t sound = Murmur1; sound <= Boo; ++sound) {
    EXPECT_EQ(GetSoundStatus(sound), 0u) << sound;
    EXPECT_EQ(Calls(sound).back(), "stop") << sound;
  }
}

// The buffers are loaded here, unlike on the silent machine, so CrowdVolume alone has to hold back
// the mixer calls. Levels and track are still kept up to date.
TEST_F(SoundDirectorTest, CrowdOffStillResetsTheLevels) {
  CrowdVolume = 0;
  ResetCrowdSound();
  SwapCrowdPan();
  StopCrowdSound();
  PlayCrowdBoo(60);
  EXPECT_TRUE(hl::AudioJournal().empty());
  EXPECT_EQ(MurmurLevel, -4095);
  EXPECT_EQ(CheerLevel, -4095);
  EXPECT_EQ(SoundTrackSlot(0), 12 * 32 + 26);
}

// The volume is 10 times the intensity less 1200: 30 gives -900, 99 gives -210. Unlike an effect,
// a boo that is still sounding is cut off and started again, which accounts for the extra "stop"
// in the second round. The ball at -120000 gives a pan of -100.
TEST_F(SoundDirectorTest, CrowdReactionsRestartAtTheirIntensity) {
  BallPosition.x = CentreSpotX - 120000;
  PlayCrowdBoo(30);
  PlayCrowdBoo(99);
  EXPECT_EQ(Calls(Boo), (std::vector<std::string>{"stop", "position 0", "play once", "volume -900", "pan -100",
                                                  "stop", "stop", "position 0", "play once", "volume -210",
                                                  "pan -100"}));
  PlayCrowdOoh(50);
  EXPECT_EQ(Calls(Ooh), (std::vector<std::string>{"stop", "position 0", "play once", "volume -700", "pan -100"}));
}

TEST_F(SoundDirectorTest, ReplayedCrowdFollowsTheRecordedLevels) {
  ResetCrowdSound();
  struct Step {
    int16_t murmur, cheer;
    const char* cheerLoops;  // the cheer loops' status after the step
    int cheerPlays;          // plays of each cheer loop since the reset
  };
  // The cheer loops turn on a threshold of -3700. Rising to it from below starts them afresh, even
  // if they were already looping, as from -3701 to -3700 in the second step. Falling below it
  // stops them. Staying on one side changes nothing, so the first step keeps the loops started by
  // the reset.
  const Step steps[] = {
      {-2000, -3701, "looping", 1}, {-1500, -3700, "looping", 2}, {-1000, -2500, "looping", 2},
      {-1200, -3700, "looping", 2}, {-1400, -3701, "stopped", 2}, {-1500, -4095, "stopped", 2},
      {-900, -10, "looping", 3},
  };
  int32_t frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    ReplayIndex = frame++;
    MurmurTrackSlot(ReplayIndex) = s.murmur;
    CheerTrackSlot(ReplayIndex) = s.cheer;
    UpdateCrowdLoops();
    EXPECT_EQ(MurmurLevel, s.murmur);
    EXPECT_EQ(CheerLevel, s.cheer);
    // The murmur plays 512 below its recorded level, while the cheer plays at its own level and
    // becomes fully silent below -4000.
    EXPECT_EQ(GetSoundVolume(Murmur1), s.murmur - 512);
    EXPECT_EQ(GetSoundVolume(Murmur2), s.murmur - 512);
    EXPECT_EQ(GetSoundVolume(Cheer1), s.cheer < -4000 ? -10000 : s.cheer);
    bool looping = GetSoundStatus(Cheer1) == (SoundStatusPlaying | SoundStatusLooping);
    EXPECT_EQ(looping ? "looping" : "stopped", std::string(s.cheerLoops));
    EXPECT_EQ(GetSoundStatus(Cheer2), GetSoundStatus(Cheer1));
    EXPECT_EQ(Plays(Cheer1), s.cheerPlays);
    EXPECT_EQ(Plays(Cheer2), s.cheerPlays);
  }
}

// ---- Pause and resume

TEST_F(SoundDirectorTest, PauseAndResumeKeepLoopsOnceSoundsAndPositions) {
  ResetCrowdSound();            // the loops at their very start
  PlayEffect(0, 20);            // a whistle, playing once
  hl::Advance(TimerFrequency() / 10);
  PlayEffect(Kick, 10);         // a kick just started
  PauseEffects();
  for (int32_t sound = 0; sound < PausedSoundCount; ++sound)
    EXPECT_EQ(GetSoundStatus(sound), 0u) << sound;
  EXPECT_GT(PausedSounds[0], 0);                    // a tenth of a second in
  EXPECT_EQ(PausedSounds[0] % 2, 0);                // on a sample frame
  EXPECT_EQ(PausedSounds[Kick], 0);                 // paused exactly at its start
  EXPECT_LT(PausedSounds[Murmur1], 0);              // looping, a tenth in
  EXPECT_EQ(PausedSounds[Ooh], 0);                  // not playing

  int32_t whistleAt = PausedSounds[0];
  int32_t murmurAt = -PausedSounds[Murmur1];
  // Time passing during the pause must not move the positions: each sound has to go on from the
  // place saved before this line.
  hl::Advance(TimerFrequency() * 5);  // the pause menu
  hl::ClearAudioJournal();
  ResumeEffects();
  EXPECT_EQ(Calls(0), (std::vector<std::string>{"position " + std::to_string(whistleAt), "play once"}));
  EXPECT_EQ(Calls(Murmur1),
            (std::vector<std::string>{"position " + std::to_string(murmurAt), "stop", "play looping"}));
  EXPECT_EQ(Calls(Kick), (std::vector<std::string>{"stop"}));
  EXPECT_EQ(Calls(Ooh), (std::vector<std::string>{"stop"}));
  EXPECT_EQ(GetSoundStatus(0), SoundStatusPlaying);
  for (int32_t sound : {Murmur1, Murmur2, Cheer1, Cheer2})
    EXPECT_EQ(GetSoundStatus(sound), SoundStatusPlaying | SoundStatusLooping) << sound;
}

// A loop's saved position of 0 carries no minus sign to mark it as looping, so the four crowd
// loops have to come back on resume without relying on it.
TEST_F(SoundDirectorTest, ALoopPausedAtItsStartStillResumes) {
  ResetCrowdSound();
  PauseEffects();
  EXPECT_EQ(PausedSounds[Murmur1], 0);
  ResumeEffects();
  for (int32_t sound : {Murmur1, Murmur2, Cheer1, Cheer2})
    EXPECT_EQ(GetSoundStatus(sound), SoundStatusPlaying | SoundStatusLooping) << sound;
}

// EffectsVolume decides whether a pause does anything, even for the crowd loops, whose own volume
// is still on here.
TEST_F(SoundDirectorTest, WithEffectsOffAPauseLeavesTheCrowdRunning) {
  ResetCrowdSound();
  EffectsVolume = 0;
  hl::ClearAudioJournal();
  PauseEffects();
  ResumeEffects();
  EXPECT_TRUE(hl::AudioJournal().empty());
  EXPECT_EQ(GetSoundStatus(Murmur1), SoundStatusPlaying | SoundStatusLooping);
}

// ---- What comes out of the mixer

// The voices of sounds as the headless mixer holds them, to mix a moment of
// the match through the real mixing code.
std::vector<platform::AudioVoice> VoicesOf(const std::vector<int32_t>& sounds) {
  static const char* const files[] = {"Audio/whistle1.wav", "", "", "", "", "", "", "Audio/mu1x.wav",
                                      "Audio/mu2x.wav", "Audio/gl1_Lc.wav", "Audio/gl1_Rc.wav"};
  std::vector<platform::AudioVoice> voices;
  for (int32_t sound : sounds) {
    TWave wave;
    ReadWave(files[sound], wave);
    platform::AudioVoice voice;
    voice.format = wave.format;
    voice.data = hl::AudioBufferData(SoundBuffers[sound].buffer);
    voice.frames = static_cast<uint32_t>(voice.data.size() / wave.format.blockAlign);
    uint32_t status = GetSoundStatus(sound);
    voice.playing = (status & SoundStatusPlaying) != 0;
    voice.looping = (status & SoundStatusLooping) != 0;
    // The cursor counts frames in its upper 32 bits and leaves the lower 32 for the fraction. Byte
    // 8820 of a sound with 2 bytes per frame is frame 4410.
    voice.cursor = static_cast<uint64_t>(GetSoundPosition(sound) / wave.format.blockAlign) << 32;
    voice.volume = GetSoundVolume(sound);
    voice.pan = GetSoundPan(sound);
    // PanGains fills in both gains, so it has to run before they are scaled by the volume.
    platform::PanGains(voice.pan, voice.gainLeft, voice.gainRight);
    voice.gainLeft *= platform::VolumeGain(voice.volume);
    voice.gainRight *= platform::VolumeGain(voice.volume);
    voices.push_back(std::move(voice));
  }
  return voices;
}

struct Levels {
  double left = 0, right = 0;  // root mean square, full scale 1
};

// Works on fresh copies of the voices, so mixing does not move the real sounds on, and several
// calls in a row all measure the same moment.
Levels Mix(const std::vector<int32_t>& sounds, int frames) {
  std::vector<platform::AudioVoice> voices = VoicesOf(sounds);
  std::vector<platform::AudioVoice*> pointers;
  // Pointers are taken once the vector is complete; adding a voice afterwards could move the
  // others and leave them dangling.
  for (auto& voice : voices) pointers.push_back(&voice);
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  platform::MixVoices(pointers.data(), pointers.size(), out.data(), frames, 22050);
  Levels levels;
  for (int k = 0; k < frames; ++k) {
    levels.left += out[2 * k] * out[2 * k];
    levels.right += out[2 * k + 1] * out[2 * k + 1];
  }
  levels.left = std::sqrt(levels.left / frames);
  levels.right = std::sqrt(levels.right / frames);
  return levels;
}

TEST_F(SoundDirectorTest, AWhistleRingsOutOverTheCrowd) {
  ResetCrowdSound();
  MurmurTrackSlot(0) = -1000;
  CheerTrackSlot(0) = -4095;
  UpdateCrowdLoops();  // the murmur at -1512, the cheer silent
  // An odd millisecond keeps the whistle from rethinking the tactics, which play no part here.
  MillisecondsNext(false);
  PlayEffect(0, 20);   // -648, from the middle; the murmur turns round
  const int frames = 4410;  // the whistle's first fifth of a second

  Levels whistle = Mix({0}, frames);
  Levels murmurLeft = Mix({Murmur1}, frames);
  Levels murmurRight = Mix({Murmur2}, frames);
  Levels cheer = Mix({Cheer1, Cheer2}, frames);
  Levels all = Mix({0, Murmur1, Murmur2, Cheer1, Cheer2}, frames);

  EXPECT_GT(whistle.left, 0.01);
  EXPECT_DOUBLE_EQ(whistle.left, whistle.right);  // unpanned
  // The cheer loops are still running, but a level below -4000 was turned into volume -10000, so
  // the mix has to be exactly zero and not just faint.
  EXPECT_EQ(cheer.left, 0.0);                      // -4095 is silence
  EXPECT_EQ(cheer.right, 0.0);
  // After the whistle the left murmur loop is heard on the right, 40.92 dB
  // down on the left, and the other way round.
  EXPECT_NEAR(murmurLeft.left / murmurLeft.right, std::pow(10.0, -4092 / 2000.0), 1e-4);
  EXPECT_NEAR(murmurRight.right / murmurRight.left, std::pow(10.0, -4092 / 2000.0), 1e-4);
  // The whistle stands clear of the murmur on both sides.
  double crowd = std::hypot(murmurLeft.left, murmurRight.left);
  // Separate noises add up by their squares, hence hypot for the crowd. A factor of 4 is about 12
  // dB.
  EXPECT_GT(whistle.left / crowd, 4.0);
  // Whistle and crowd are heard together, neither drowning the other.
  EXPECT_NEAR(all.left / std::hypot(whistle.left, crowd), 1.0, 0.02);
}

}  // namespace
