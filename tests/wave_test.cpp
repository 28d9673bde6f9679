// Wave files read by the sound unit: usable layouts load, damaged ones end
// the load with the reader's message and leave no buffer behind.
#include <cstdio>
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

// Starts each test with sound running on the headless audio and no sounds pending, and offers Load
// to push one file through the sound list.
class WaveTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    hl::ResetAudio();
    // Sound state is global and outlives a test, so whatever is left is shut down and the pending
    // list emptied before InitSound.
    ShutdownSound();
    PendingSounds = {};
    platform::CreateGameWindow(640, 480, "Quorvel");
    InitSound();
    ASSERT_TRUE(SoundEnabled);
  }
  void TearDown() override {
    ShutdownSound();
    hl::ResetAudio();
    HeadlessTest::TearDown();
  }

  // Loads the bytes as sound 0; the error text, or "" when it loaded.
  std::string Load(const std::string& bytes) {
    folder_.Write("Audio/test.wav", bytes);
    TSoundList list = {};
    list.count = 1;
    // The list spells the path with a backslash although the file was written with a slash; both
    // have to reach the same file.
    std::snprintf(list.names[0], sizeof list.names[0], "%s", "Audio\\test.wav");
    // Turning the error into a string lets one comparison cover success and failure. An exception
    // of another type still escapes and fails the test.
    try {
      CommitSoundList(list);
    } catch (const GameError& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(WaveTest, UsableLayoutsLoad) {
  struct Case {
    const char* what;
    std::string bytes;
    int32_t size, channels, bits;
  };
  // 1000 bytes divide evenly into 1-, 2- and 4-byte sample frames, so the same data suits each
  // layout below.
  const std::string tone = Pattern(1000);
  // "INFOabc" is 7 bytes long, and RIFF pads odd chunks to an even length, so a reader that
  // forgets the pad byte looks for the next chunk one byte early.
  const Case cases[] = {
      {"16-bit mono", Wave(tone), 1000, 1, 16},
      {"8-bit mono at 11025", Wave(tone, Format{1, 1, 11025, 8, -1}), 1000, 1, 8},
      {"16-bit stereo at 44100", Wave(tone, Format{1, 2, 44100, 16, -1}), 1000, 2, 16},
      {"other chunks first, one of odd size",
       Riff(Chunk("LIST", "INFOabc") + Chunk("fmt ", FmtBody({})) + Chunk("fact", "1234") +
            Chunk("data", tone)),
       1000, 1, 16},
      {"an 18-byte format", Riff(Chunk("fmt ", FmtBody({}) + Le16(0)) + Chunk("data", tone)), 1000,
       1, 16},
      {"a RIFF size past the file", Riff(Chunk("fmt ", FmtBody({})) + Chunk("data", tone), "WAVE",
                                         0xFFFFFFF0),
       1000, 1, 16},
      {"bytes after the data", Wave(tone) + Chunk("LIST", "INFOxy"), 1000, 1, 16},
  };
  // The cases load into slot 0 one after another with no shutdown between them, so each also
  // replaces the buffer before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Load(c.bytes), "");
    EXPECT_EQ(SoundBuffers[0].dataSize, c.size);
    EXPECT_EQ(SoundBuffers[0].channels, c.channels);
    EXPECT_EQ(SoundBuffers[0].bits, c.bits);
    std::vector<uint8_t> data = hl::AudioBufferData(SoundBuffers[0].buffer);
    // Comparing the bytes and not just the size catches a reader that starts at the wrong offset.
    EXPECT_EQ(std::string(data.begin(), data.end()), tone);
  }
}

TEST_F(WaveTest, DamagedFilesAreRefusedCleanly) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* text;
  };
  const std::string good = Wave(Pattern(1000));
  const std::string fmt = Chunk("fmt ", FmtBody({}));
  // The message shows how far the reader got: no complete RIFF header, wrong form or format, a
  // chunk not found or cut, data shorter than declared, and last a format that reads well but
  // cannot be played. Cutting at 30 bytes, for example, leaves 10 of the 16 format bytes after the
  // 20 bytes of headers. Stereo 16-bit frames need 4 bytes, so an alignment of 2 disagrees.
  const Case cases[] = {
      {"empty", "", "mmioDescend Failed"},
      {"shorter than a chunk header", "RIFF\x10", "mmioDescend Failed"},
      {"no form type", "RIFF" + Le32(4), "mmioDescend Failed"},
      {"not RIFF", "RIFX" + good.substr(4), "Not a wave file"},
      {"not a WAVE form", Riff(fmt + Chunk("data", "ab"), "AVI "), "Not a wave file"},
      {"no format chunk", Riff(Chunk("data", Pattern(100))), "Error reading wave file"},
      {"format chunk too small", Riff(Chunk("fmt ", FmtBody({}).substr(0, 14)) + Chunk("data", "ab")),
       "Not a wave file"},
      {"cut inside the format", good.substr(0, 30), "Error reading wave file"},
      {"extra format bytes past the end",
       Riff(Chunk("fmt ", FmtBody({2, 1, 22050, 4, -1}) + Le16(60000)) + Chunk("data", "ab")),
       "Not a wave file"},
      {"no data chunk", Riff(fmt), "Error reading wave file"},
      {"a chunk size that runs off the file",
       Riff(fmt + "LIST" + Le32(0xFFFFFFF0) + Chunk("data", "abcd")), "Error reading wave file"},
      {"truncated data", good.substr(0, good.size() - 1), "Corrupt Wave File"},
      {"absurd data size", Riff(fmt + "data" + Le32(0x7FFFFFF0) + Pattern(64)),
       "Corrupt Wave File"},
      {"zero block alignment", Wave(Pattern(100), Format{1, 1, 22050, 16, 0}),
       "CreateSoundBuffer Failed"},
      {"block alignment that disagrees", Wave(Pattern(100), Format{1, 2, 22050, 16, 2}),
       "CreateSoundBuffer Failed"},
      {"unknown format", Riff(Chunk("fmt ", FmtBody({0x55, 1, 22050, 16, -1}) + Le16(0)) +
                              Chunk("data", Pattern(100))),
       "CreateSoundBuffer Failed"},
      {"24-bit samples", Wave(Pattern(99), Format{1, 1, 22050, 24, -1}), "CreateSoundBuffer Failed"},
      {"three channels", Wave(Pattern(96), Format{1, 3, 22050, 16, -1}), "CreateSoundBuffer Failed"},
      {"zero rate", Wave(Pattern(100), Format{1, 1, 0, 16, -1}), "CreateSoundBuffer Failed"},
      {"no data", Wave(""), "CreateSoundBuffer Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Load(c.bytes), c.text);
    // Checked after each case, so a buffer left behind is reported under the name of the file that
    // caused it.
    EXPECT_EQ(hl::AudioBufferCount(), 0);
    EXPECT_EQ(SoundBuffers[0].buffer, 0);
  }
}

TEST_F(WaveTest, ADamagedMusicFileIsLeftClosed) {
  AddSound("Audio\\s0.wav");
  folder_.Write("Audio/s0.wav", Wave(Pattern(100)));
  std::string music = Wave(Pattern(300000), Format{1, 2, 22050, 16, -1});
  // The header still promises 300000 bytes of data, so the cut shows up only against the file's
  // real length.
  folder_.Write("Audio/music.wav", music.substr(0, 200000));  // cut short
  AddMusic("Audio\\music.wav");
  // Sound 0 holds the first slot, so the music takes the next.
  ASSERT_EQ(MusicSlot, 1);
  try {
    CommitSoundList(PendingSounds);
    // Without this the test would pass if no error were thrown.
    ADD_FAILURE() << "no error";
  } catch (const GameError& error) {
    EXPECT_STREQ(error.what(), "Corrupt Wave File");
  }
  EXPECT_FALSE(MusicFile);
  // The one buffer is sound 0, loaded before the music failed; the error does not take it back.
  EXPECT_EQ(hl::AudioBufferCount(), 1);
}

}  // namespace
