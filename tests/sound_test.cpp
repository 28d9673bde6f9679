// The sound unit on the headless mixer: start-up, the volume mix, the music
// fade, the streamed music's ring, playback status and the error texts.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/krsnd.h"
#include "engine/krx.h"
#include "platform/audio_headless.h"
#include "platform/platform.h"
#include "tests/support/testing.h"
#include "tests/support/wave_files.h"

namespace {

namespace hl = platform::headless;
using namespace wave_files;

// Runs the sound unit against a headless mixer and checks its globals, its buffers and the journal
// of calls that reached the mixer. The fixture puts the globals back to known values, and Register
// writes wave files, starts sound and commits the list, in that order. Tests then set fade and
// volume globals, call UpdateSound as a game loop would, and read back the result. The ring tests
// also rebuild the expected music stream from the file's bytes and compare it with the music
// buffer.
constexpr int32_t MusicSound = 15;

class SoundTest : public testing_support::HeadlessTest {
 protected:
  // The unit keeps its state in globals that outlive a test, so the pending list, fade and volumes
  // are put back by hand. The window comes last but must exist before a test starts sound: without
  // one CreateDirectSound throws.
  void SetUp() override {
    HeadlessTest::SetUp();
    hl::ResetAudio();
    ShutdownSound();
    PendingSounds = {};
    MusicFadeLevel = MusicFadeTarget = 0;
    MusicVolume = EffectsVolume = CrowdVolume = 100;
    platform::CreateGameWindow(640, 480, "Quorvel");
  }
  // Sound lets go of its buffers before the mixer under them is reset.
  void TearDown() override {
    ShutdownSound();
    hl::ResetAudio();
    HeadlessTest::TearDown();
  }

  // Sounds 0..14 (a tenth of a second each, 16-bit mono) and, when music
  // is given, "Audio\music.wav" with these data bytes (stereo).
  void Register(const std::string* music = nullptr) {
    // Fifteen effects take numbers 0 to 14, so the music added after them gets number 15, which
    // MusicSound relies on. At 22050 Hz and two bytes a sample, 4410 bytes last 4410 / 44100 = 0.1
    // s.
    for (int i = 0; i < 15; ++i) {
      std::string name = "Audio\\s" + std::to_string(i) + ".wav";
      folder_.Write("Audio/s" + std::to_string(i) + ".wav", Wave(std::string(4410, '\x10')));
      AddSound(name);
    }
    if (music != nullptr) {
      // The whole file, header included, is kept because the music loops to a file offset, not to
      // a data offset; Stream reads from this copy.
      musicFile_ = Wave(*music, Format{1, 2, 22050, 16, -1});
      folder_.Write("Audio/music.wav", musicFile_);
    }
    // InitSound has to come before AddMusic, which registers nothing while sound is off. The
    // ASSERT below leaves only Register when it fails, not the test that called it.
    InitSound();
    ASSERT_TRUE(SoundEnabled);
    AddMusic("Audio\\music.wav");
    CommitSoundList(PendingSounds);
  }

  static std::vector<std::string> Entries(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& entry : hl::AudioJournal())
      if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
    return found;
  }
  // The journal names buffers by the mixer's handle, so a sound number has to be translated before
  // it can be matched with an entry.
  static std::string Buffer(int32_t sound) { return std::to_string(SoundBuffers[sound].buffer); }

  std::string musicFile_;
};

// ---------------------------------------------------------------- start-up

TEST_F(SoundTest, StartUpFailuresLeaveTheGameSilent) {
  struct Case {
    const char* what;
    void (*fault)();
    const char* text;
  };
  const Case cases[] = {
      {"no device", [] { hl::FailAudioOpen(true); }, "Failed to Create DirectSound"},
      {"no window", [] { platform::DestroyGameWindow(); },
       "Failed to set directsound copoperative level"},
      {"format refused", [] { hl::FailAudioFormat(true); }, "Failed to set format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh mixer and window: the fault of the case before must be gone,
    // and the "no window" case has destroyed the window.
    hl::ResetAudio();
    platform::CreateGameWindow(640, 480, "Quorvel");
    c.fault();
    try {
      CreateDirectSound(22050);
      ADD_FAILURE() << "no error";
    } catch (const GameError& error) {
      EXPECT_STREQ(error.what(), c.text);
    }
    EXPECT_FALSE(platform::AudioOpen());  // nothing is left open

    // The fault is still in force here. CreateDirectSound throws, while InitSound takes the same
    // failure quietly and leaves SoundEnabled false.
    InitSound();
    EXPECT_FALSE(SoundEnabled);
    // The file exists and is long enough to be streamed, so an empty list can only come from sound
    // being off.
    folder_.Write("Audio/music.wav", Wave(Pattern(300000)));
    AddMusic("Audio\\music.wav");
    EXPECT_EQ(MusicSlot, 0);
    EXPECT_EQ(PendingSounds.count, 0);
  }
}

TEST_F(SoundTest, StartUpSetsTheMixerTo22050HzStereo) {
  InitSound();
  ASSERT_TRUE(SoundEnabled);
  EXPECT_EQ(Audio.primaryFormat.samplesPerSecond, 22050u);
  // 22050 frames x 2 channels x 2 bytes = 88200 bytes a second, in frames of 4 bytes.
  EXPECT_EQ(Audio.primaryFormat.averageBytesPerSecond, 88200u);
  EXPECT_EQ(Audio.primaryFormat.blockAlign, 4);
  EXPECT_EQ(Entries("format"), std::vector<std::string>{"format 22050 2 16"});
}

TEST_F(SoundTest, OneBufferPerSoundAndNoMusicWithoutItsFile) {
  Register();
  // Register asked for the music as well, but its file was not written: a missing music file is
  // passed over and only the fifteen effects get buffers.
  EXPECT_EQ(MusicSlot, 0);
  EXPECT_EQ(Audio.soundCount, 15);
  EXPECT_EQ(Audio.loadedCount, 15);
  EXPECT_EQ(hl::AudioBufferCount(), 15);
  EXPECT_EQ(SoundBuffers[14].dataSize, 4410);
  EXPECT_EQ(SoundBuffers[14].bits, 16);
  EXPECT_EQ(SoundBuffers[14].channels, 1);

  ShutdownSound();
  EXPECT_EQ(hl::AudioJournal().back(), "close");
  EXPECT_FALSE(platform::AudioOpen());
}

// Unlike missing music, a missing effect is an error: it leaves CommitSoundList as a GameError,
// and no buffer is made.
TEST_F(SoundTest, AMissingSoundFileEndsTheCommit) {
  InitSound();
  AddSound("Audio\\absent.wav");
  try {
    CommitSoundList(PendingSounds);
    ADD_FAILURE() << "no error";
  } catch (const GameError& error) {
    EXPECT_STREQ(error.what(), "mmioOpen Failed");
  }
  EXPECT_EQ(hl::AudioBufferCount(), 0);
}

// ---------------------------------------------------------------- volume mix

TEST_F(SoundTest, VolumeMix) {
  std::string music = Pattern(300000);
  Register(&music);
  ASSERT_EQ(MusicSlot, MusicSound);
  struct Case {
    int32_t sound, volume, level, effects, crowd, musicVolume, expected;
  };
  // Effects first lose the square of the fade level: -1000 - 63 x 63 = -4969. The slider then
  // scales the distance above -4095, as in (-1928 + 4095) x 50 / 100 = 1083, giving -3012. A
  // result below -4000 becomes -10000 and one above 0 becomes 0. Sounds 8, 10 and 12 follow the
  // crowd slider, 13 and 14 the effects slider without the fade.
  const Case cases[] = {
      {3, -1928, 0, 100, 100, 100, -1928},
      {3, -1928, 0, 50, 100, 100, -3012},    // 2167 x 50 / 100 - 4095
      {3, -1000, 63, 100, 100, 100, -10000}, // -4969: below the floor
      {3, 0, 63, 100, 100, 100, -3969},      // full music pushes effects down
      {6, -95, 0, 100, 100, 100, -95},
      {3, -4000, 0, 100, 100, 100, -4000},   // the floor itself stays
      {3, -4001, 0, 100, 100, 100, -10000},
      {3, 56, 0, 100, 100, 100, 0},          // above full: clamped
      {8, -1000, 0, 0, 50, 100, -2548},      // crowd: 3095 x 50 / 100 - 4095
      {12, 0, 63, 100, 100, 100, -3969},
      {10, -1000, 0, 100, 0, 100, -10000},
      {13, -1200, 63, 100, 100, 100, -1200}, // menu sounds ignore the music
      {14, -1200, 0, 0, 100, 100, -10000},
      {15, -1984, 0, 100, 100, 100, -1984},  // the music's own formula
      {15, -1984, 0, 100, 100, 50, -3040},   // 2111 x 50 / 100 - 4095
      {15, 0, 0, 100, 100, 0, -4095},        // no floor for the music
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << " volume " << c.volume);
    // The globals must be set before SetSoundVolume, which mixes them in at that call.
    // GetSoundVolume returns the mixed value, not the one asked for.
    MusicFadeLevel = c.level;
    EffectsVolume = c.effects;
    CrowdVolume = c.crowd;
    MusicVolume = c.musicVolume;
    SetSoundVolume(c.sound, c.volume);
    EXPECT_EQ(GetSoundVolume(c.sound), c.expected);
  }
}

// ---------------------------------------------------------------- fade

TEST_F(SoundTest, FadeWithoutMusicTouchesNoSound) {
  Register();
  // Drops the start-up entries, so the empty journal at the end speaks for the fade alone.
  hl::ClearAudioJournal();
  MusicFadeTarget = 63;
  std::vector<int32_t> levels;
  for (int i = 0; i < 16; ++i) {
    UpdateSound();
    levels.push_back(MusicFadeLevel);
  }
  // The level moves 4 a call and stops at the target: the sixteenth step would reach 64 and is
  // held to 63. On the way down it goes from 63 to 3 in fifteen calls and to 0 in the sixteenth.
  EXPECT_EQ(levels, (std::vector<int32_t>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56,
                                          60, 63}));
  UpdateSound();
  EXPECT_EQ(MusicFadeLevel, 63);
  MusicFadeTarget = 0;
  for (int i = 0; i < 16; ++i) UpdateSound();
  EXPECT_EQ(MusicFadeLevel, 0);
  EXPECT_TRUE(hl::AudioJournal().empty());
}

// The fade level moves even with no mixer open, and polling does not open one.
TEST_F(SoundTest, UpdateSoundBeforeStartUpOnlyMovesTheLevel) {
  MusicFadeTarget = 63;
  UpdateSound();
  UpdateSound();
  EXPECT_EQ(MusicFadeLevel, 8);
  EXPECT_FALSE(platform::AudioOpen());
  EXPECT_TRUE(hl::AudioJournal().empty());
}

TEST_F(SoundTest, FadeStartsRaisesLowersAndStopsTheMusic) {
  std::string music = Pattern(300000);
  Register(&music);
  hl::ClearAudioJournal();
  MusicFadeTarget = 63;
  // The first step away from level 0 starts the music as well as setting its volume.
  UpdateSound();
  EXPECT_EQ(Entries("play"), std::vector<std::string>{"play " + Buffer(MusicSound) + " looping"});
  EXPECT_EQ(GetSoundStatus(MusicSound), SoundStatusPlaying | SoundStatusLooping);
  EXPECT_EQ(GetSoundVolume(MusicSound), -1976);  // level 4: 16 / 2 - 1984
  for (int i = 0; i < 15; ++i) UpdateSound();
  EXPECT_EQ(MusicFadeLevel, 63);
  // At the top 63 x 63 / 2 is 1984 in whole numbers, which cancels the 1984 exactly and gives full
  // volume.
  EXPECT_EQ(GetSoundVolume(MusicSound), 0);

  MusicFadeTarget = 0;
  UpdateSound();
  EXPECT_EQ(GetSoundVolume(MusicSound), 59 * 59 / 2 - 1984);
  for (int i = 0; i < 15; ++i) UpdateSound();
  EXPECT_EQ(MusicFadeLevel, 0);
  // Reaching level 0 stops the buffer rather than leaving it to loop unheard. The single "play"
  // entry shows that the calls in between did not start it again.
  EXPECT_EQ(GetSoundStatus(MusicSound), 0u);
  EXPECT_EQ(Entries("play").size(), 1u);
}

// ---------------------------------------------------------------- the music ring

class MusicRingTest : public SoundTest {
 protected:
  // The bytes the ring should receive, in order: the data, then the file
  // from byte 64 to its end, again and again.
  uint8_t Stream(int64_t k) const {
    // The header takes 44 bytes, so stream byte k is file byte 44 + k on the first pass. Later
    // passes begin at file byte 64, which is data byte 20: with 300000 data bytes, stream byte
    // 300000 is file byte 64 again, and a pass is 299980 bytes long.
    const int64_t data = static_cast<int64_t>(musicFile_.size()) - 44;
    if (k >= data) k = 64 + (k - data) % (static_cast<int64_t>(musicFile_.size()) - 64) - 44;
    return static_cast<uint8_t>(musicFile_[static_cast<size_t>(44 + k)]);
  }
  // The ring holds the last MusicRingSize bytes of the stream.
  void ExpectRingHolds(int64_t total) {
    std::vector<uint8_t> ring = hl::AudioBufferData(SoundBuffers[MusicSound].buffer);
    ASSERT_EQ(ring.size(), static_cast<size_t>(MusicRingSize));
    // Stream byte k lies at k modulo the ring size, and the mask does this because the size is a
    // power of two. The first mismatch returns, so a shifted ring gives one failure instead of
    // thousands.
    for (int64_t k = total - MusicRingSize; k < total; ++k)
      if (ring[static_cast<size_t>(k & (MusicRingSize - 1))] != Stream(k))
        return ADD_FAILURE() << "stream byte " << k << " is not in the ring";
  }
};

TEST_F(MusicRingTest, TheFirstQuarterMegabyteIsInTheRingAtStart) {
  std::string music = Pattern(300000);
  Register(&music);
  EXPECT_EQ(SoundBuffers[MusicSound].dataSize, MusicRingSize);
  EXPECT_EQ(MusicDataSize, 300000);
  // A freshly filled ring leaves MusicWritten at the ring size, not wrapped to 0.
  EXPECT_EQ(MusicWritten, MusicRingSize);
  ExpectRingHolds(MusicRingSize);
}

TEST_F(MusicRingTest, RefillWhenThePlayCursorPassesHalf) {
  std::string music = Pattern(300000);
  Register(&music);
  StartMusic();
  hl::ClearAudioJournal();
  const std::string ring = Buffer(MusicSound);

  // One 4-byte frame short of half: the poll must not write yet.
  SetSoundPosition(MusicSound, MusicRingSize / 2 - 4);
  UpdateSound();
  EXPECT_EQ(MusicWritten, MusicRingSize);
  EXPECT_TRUE(Entries("write").empty());

  // Half the ring played: what waits in the read buffer goes in behind the
  // cursor (nothing yet: the start-up read used the buffer up), and the
  // read buffer is refilled; the next poll copies those 8 KB.
  SetSoundPosition(MusicSound, MusicRingSize / 2);
  UpdateSound();
  EXPECT_EQ(MusicWritten, MusicRingSize);
  UpdateSound();
  EXPECT_EQ(MusicWritten, MusicRingSize + 8192);
  // The entry gives offset and length. MusicWritten was 262144, which is offset 0 in the ring, so
  // the oldest bytes are overwritten first.
  EXPECT_EQ(Entries("write"), std::vector<std::string>{"write " + ring + " 0 8192"});
  ExpectRingHolds(MusicRingSize + 8192);
}

TEST_F(MusicRingTest, TheRingWrapsAndTheMusicLoopsToByte64) {
  std::string music = Pattern(300000);
  Register(&music);
  StartMusic();
  hl::ClearAudioJournal();
  const std::string ring = Buffer(MusicSound);

  int64_t total = MusicRingSize;  // stream bytes written so far
  bool looped = false;
  for (int step = 0; step < 40; ++step) {
    int32_t before = MusicWritten;
    // The cursor at least half a ring behind the writer.
    SetSoundPosition(MusicSound, (MusicWritten + MusicRingSize / 2) & (MusicRingSize - 1) & ~3);
    UpdateSound();
    // The mask counts the bytes written even when MusicWritten drops. At the end of the data it
    // goes from 294912 to 300000 & 262143 = 37856, and the masked difference is still 5088.
    total += (MusicWritten - before) & (MusicRingSize - 1);
    if (MusicWritten < before) looped = true;
    ASSERT_EQ(MusicWritten & (MusicRingSize - 1), total & (MusicRingSize - 1));
  }
  ASSERT_TRUE(looped);
  ASSERT_TRUE(MusicPlaying);
  // The end of the file: the 5088 bytes after the last full read buffer,
  // then MusicWritten keeps only its low 18 bits.
  std::vector<std::string> writes = Entries("write");
  EXPECT_NE(std::find(writes.begin(), writes.end(), "write " + ring + " 32768 5088"), writes.end());
  // A copy that meets the ring's end goes on at its start.
  auto split = std::find(writes.begin(), writes.end(), "write " + ring + " 259040 3104");
  // 259040 + 3104 = 262144, the ring's end, and 3104 + 5088 = 8192, one full read buffer in two
  // writes. Both checks must hold before the entry after it is read.
  ASSERT_NE(split, writes.end());
  ASSERT_NE(split + 1, writes.end());
  EXPECT_EQ(*(split + 1), "write " + ring + " 0 5088");
  // With this much written, the bytes still in the ring all come from after the jump back to byte
  // 64, so the next check covers the loop.
  EXPECT_GT(total, 300000 + MusicRingSize);
  ExpectRingHolds(total);
}

TEST_F(MusicRingTest, PlayedInTimeTheRefillStaysAheadOfTheCursor) {
  std::string music = Pattern(600000);  // a loop of about 6.8 s
  Register(&music);
  MusicFadeTarget = 63;
  // One poll is a sixtieth of a second, in which 88200 / 60 = 1470 bytes are played.
  const int64_t frame = platform::CounterFrequency() / 60;
  int64_t total = MusicRingSize;
  int32_t lowest = MusicRingSize;
  for (int poll = 0; poll < 60 * 20; ++poll) {  // twenty seconds of polls
    hl::Advance(frame);
    int32_t before = MusicWritten;
    UpdateSound();
    ASSERT_TRUE(MusicPlaying);
    total += (MusicWritten - before) & (MusicRingSize - 1);
    int32_t ahead = (MusicWritten - GetSoundPosition(MusicSound)) & (MusicRingSize - 1);
    // The first two seconds are left out because a full ring with the cursor at 0 masks to 0 bytes
    // ahead and would look empty.
    if (poll > 60 * 2) lowest = std::min(lowest, ahead);
  }
  // Never less than half the ring, less one poll's playing, is waiting.
  EXPECT_GE(lowest, MusicRingSize / 2 - 1470 - 4);
  EXPECT_GT(total, 20 * 88200);  // past the end of the file and back, twice
  ExpectRingHolds(total);
}

// Data of exactly the ring's size is the longest that is not streamed. It is loaded whole as sound
// 15, but with MusicSlot 0 neither the fade nor StartMusic plays it.
TEST_F(MusicRingTest, AShortMusicFileIsAnOrdinarySound) {
  std::string music = Pattern(static_cast<size_t>(MusicRingSize));
  Register(&music);
  EXPECT_EQ(MusicSlot, 0);
  EXPECT_FALSE(MusicFile);
  EXPECT_EQ(SoundBuffers[MusicSound].dataSize, MusicRingSize);
  hl::ClearAudioJournal();
  MusicFadeTarget = 63;
  for (int i = 0; i < 16; ++i) UpdateSound();
  StartMusic();
  EXPECT_FALSE(MusicPlaying);
  EXPECT_TRUE(hl::AudioJournal().empty());
}

// ---------------------------------------------------------------- playback

TEST_F(SoundTest, ALoopingSoundIsNotPlayingOnce) {
  Register();
  PlaySoundLooped(7);
  // IsSoundPlaying answers only for a sound played once; a looping one has to be asked for through
  // GetSoundStatus.
  EXPECT_FALSE(IsSoundPlaying(7));
  EXPECT_EQ(GetSoundStatus(7), SoundStatusPlaying | SoundStatusLooping);
  hl::Advance(platform::CounterFrequency());  // ten times its length
  EXPECT_EQ(GetSoundStatus(7), SoundStatusPlaying | SoundStatusLooping);

  PlaySound(3);
  EXPECT_TRUE(IsSoundPlaying(3));
  hl::Advance(platform::CounterFrequency() / 20);  // half of its 0.1 s
  EXPECT_TRUE(IsSoundPlaying(3));
  // Half the sound is 1102.5 samples, so the cursor can only be near byte 2205.
  EXPECT_NEAR(GetSoundPosition(3), 2205, 4);
  // The extra 100 ticks make up for both divisions rounding down, which could leave the cursor
  // just short of the end.
  hl::Advance(platform::CounterFrequency() / 20 + 100);
  EXPECT_FALSE(IsSoundPlaying(3));
  EXPECT_EQ(GetSoundPosition(3), 0);

  StopSound(7);
  EXPECT_EQ(GetSoundStatus(7), 0u);
}

TEST_F(SoundTest, ALostBufferIsRestoredAndNotPlayed) {
  Register();
  hl::LoseAudioBuffers();
  // The call that finds its buffer lost spends itself on restoring it. The sound is heard only
  // when it is started again, as at the end of this test.
  StartSound(3);
  EXPECT_FALSE(IsSoundPlaying(3));
  PlaySoundLooped(8);
  EXPECT_EQ(GetSoundStatus(8), 0u);
  EXPECT_EQ(Entries("restore").size(), 2u);
  StartSound(3);
  EXPECT_TRUE(IsSoundPlaying(3));
}

TEST_F(SoundTest, RefusedCallsRaiseTheirTexts) {
  Register();
  struct Case {
    const char* fault;
    void (*call)();
    const char* text;
  };
  const Case cases[] = {
      {"play", [] { StartSound(3); }, "Play Failed"},
      {"play", [] { PlaySoundLooped(7); }, "Play Failed"},
      {"stop", [] { StopSound(3); }, "Stop Failed"},
      {"get volume", [] { GetSoundVolume(3); }, "GetVolume Failed"},
      {"pan", [] { SetSoundPan(3, 100); }, "SetPan Failed"},
      {"get pan", [] { GetSoundPan(3); }, "GetPan Failed"},
      {"position", [] { SetSoundPosition(3, 0); }, "SetPosition Failed"},
      {"get position", [] { GetSoundPosition(3); }, "GetPosition Failed"},
      {"status", [] { IsSoundPlaying(3); }, ""},
      {"", [] { StartSound(16); }, "Play Failed"},  // no such sound
      {"", [] { SetSoundPosition(3, 4410 + 2); }, "SetPosition Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // The fault is on for one call and off again afterwards, so each text belongs to its own case.
    // The last two cases fail by their arguments: sound 16 was never registered, and byte 4412
    // lies past the 4410 bytes of sound 3.
    hl::FailAudioCall(c.fault, true);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const GameError& error) {
      EXPECT_STREQ(error.what(), c.text);
    }
    hl::FailAudioCall(c.fault, false);
  }
  // A refused volume is not an error.
  hl::FailAudioCall("volume", true);
  EXPECT_NO_THROW(SetSoundVolume(3, -100));
}

TEST_F(SoundTest, PanAndPositionReachTheBuffer) {
  Register();
  SetSoundPan(7, -4092);
  EXPECT_EQ(GetSoundPan(7), -4092);
  SetSoundPan(7, 20000);
  // Pan is held to 10000 at the top instead of being refused.
  EXPECT_EQ(GetSoundPan(7), 10000);
  SetSoundPosition(3, 1001);
  // A 16-bit mono frame is two bytes, so the odd position 1001 is rounded down.
  EXPECT_EQ(GetSoundPosition(3), 1000);  // on a sample frame
}

}  // namespace
