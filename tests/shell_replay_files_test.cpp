// The shell's replay files on the set-up match: the name entry by its keys,
// the save dialog and the names it refuses, the raw image packed into the
// replay folder (and what happens without one), the highlights deleted and
// played, the tactics list and the booking panel.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "tests/support/match_scene.h"
#include "tests/support/match_engine.h"
#include "tests/support/testing.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;
namespace vk = platform::vk;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty vector and
// no failure, so a caller must check the size before it indexes the result.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
}

// A directory iterator promises no order, so the names are sorted to compare with a fixed list.
// The sort goes by byte value: "Highlight reel.qvr" comes before "highlights.qvr". A folder that
// does not exist throws.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Keys pressed together, one group every tenth of a second.
using KeyScript = std::vector<std::vector<uint8_t>>;

// Only queues the events, stamped ahead of the headless clock, so it has to run before the call
// that waits for the keys. The first group goes down 0.1 s from now and up at 0.15 s, the second
// down at 0.2 s and up at 0.25 s, so each group is released before the next is pressed.
void PostScript(const KeyScript& script) {
  const int64_t tenth = TimerFrequency() / 10;
  int64_t at = headless::Now();
  for (const auto& group : script) {
    at += tenth;
    for (uint8_t key : group) headless::PostKey(key, true, at);
    for (uint8_t key : group) headless::PostKey(key, false, at + tenth / 2);
  }
}

// Key codes for letters are the capitals, so "aB1" becomes {A}, {Shift, B}, {1}. Any other
// character is sent as its own code, which suits digits but not punctuation: '.' has the code of
// the Delete key.
KeyScript Typed(const std::string& text) {
  KeyScript script;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') script.push_back({static_cast<uint8_t>(c - 'a' + 'A')});
    else if (c >= 'A' && c <= 'Z') script.push_back({vk::Shift, static_cast<uint8_t>(c)});
    else script.push_back({static_cast<uint8_t>(c)});
  }
  return script;
}

KeyScript operator+(KeyScript a, const KeyScript& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const KeyScript Return = {{vk::Return}};

class ReplayFilesTest : public testing_support::MatchEngineTest {
 protected:
  // The replay counters are cleared before the key frame is taken, and the 30 frames are recorded
  // after it. PitchType 3 is the value the raw image test looks for in the file.
  void SetUp() override {
    MatchEngineTest::SetUp();
    ScannerOff = 1;
    ReplayOn = PlotBall = SlowMotion = 0;
    CurrentPreset = 0;
    PitchType = 3;
    ReplayIndex = ReplayCount = ReplayStart = 0;
    CaptureKeyFrame(ReplayKey);
    for (int i = 0; i < 30; ++i) {
      RingPerson(3)->x += 64;
      RecordReplayFrame();
    }
  }

  // The script must end the entry itself, with Return or Esc, as every case here does. The result
  // is read from the buffer alone.
  std::string Entered(const KeyScript& script, const std::string& before) {
    char buffer[64];
    SetText(buffer, before);
    PostScript(script);
    EnterText(buffer, sizeof buffer, "Save Replay");
    return buffer;
  }

  // Packed replays land here, while the raw .rpx image is written one level up, in folder_ itself.
  fs::path Replays() const { return folder_.path() / "Replays"; }
};

TEST_F(ReplayFilesTest, NameEntryTakesItsKeys) {
  struct Case {
    const char* what;
    KeyScript keys;
    const char* expected;
  };
  // The buffer holds "kept" each time, yet typing "aB1" gives "aB1" and not "keptaB1": entry
  // starts from an empty line, and Esc leaves the old text in place. Return on an empty line does
  // not end the entry, so the "x" typed after it still counts.
  const Case cases[] = {
      {"letters, a capital and a digit", Typed("aB1") + Return, "aB1"},
      {"a 25th letter is ignored", Typed(std::string(25, 'q')) + Return,
       "qqqqqqqqqqqqqqqqqqqqqqqq"},
      {"Backspace and Return on nothing do nothing", KeyScript{{vk::Back}} + Return + Typed("x") + Return,
       "x"},
      {"Backspace takes the last character", Typed("ab") + KeyScript{{vk::Back}} + Typed("c") + Return,
       "ac"},
      {"Esc keeps the buffer", Typed("zz") + KeyScript{{vk::Escape}}, "kept"},
      {"keys pressed together: the last tested wins", KeyScript{{'A', '7'}} + Return, "7"},
      {"Delete and Help type . and /", KeyScript{{vk::Delete}, {vk::Delete}, {vk::Help}} + Typed("x") + Return,
       "../x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Entered(c.keys, "kept"), c.expected) << c.what;
}

TEST_F(ReplayFilesTest, SaveDialogSavesUnderAPlainNameOnly) {
  PostScript(Typed("clip") + Return);
  EXPECT_EQ(SaveReplayDialog(), 1);
  EXPECT_EQ(FilesIn(Replays()), std::vector<std::string>{"clip.qvr"});
  // The dialog's name starts empty each time: Esc saves nothing.
  PostScript({{vk::Escape}});
  EXPECT_EQ(SaveReplayDialog(), 0);
  // Names that would leave the replay folder.
  PostScript(KeyScript{{vk::Delete}, {vk::Delete}, {vk::Help}} + Typed("x") + Return);
  EXPECT_EQ(SaveReplayDialog(), 0);
  // Calls SaveReplay directly, so the refusal is shown to hold without the dialog too. Both kinds
  // of slash and the empty name are covered.
  for (const char* name : {"../x", "..\\x", "a\\b", ""}) EXPECT_FALSE(SaveReplay(name)) << name;
  EXPECT_EQ(FilesIn(Replays()), std::vector<std::string>{"clip.qvr"});
  EXPECT_FALSE(fs::exists(folder_.path().parent_path() / "x.rpx"));
  EXPECT_FALSE(fs::exists(folder_.path().parent_path() / "x.qvr"));
  for (const auto& f : FilesIn(folder_.path())) EXPECT_EQ(f.find(".rpx"), std::string::npos) << f;
}

TEST_F(ReplayFilesTest, RawImagePacksAndUnpacksUnchanged) {
  ASSERT_TRUE(WriteReplayImage("round"));
  const std::vector<uint8_t> raw = ReadAll(folder_.path() / "round.rpx");
  // Must hold before the fixed offsets below are read.
  ASSERT_EQ(raw.size(), 70356u);
  int32_t pitch = 0;
  std::memcpy(&pitch, raw.data() + 1544, 4);
  EXPECT_EQ(pitch, 3);
  EXPECT_EQ(raw[1556], Score[0]);
  ASSERT_TRUE(PackReplay("round"));
  EXPECT_FALSE(fs::exists(folder_.path() / "round.rpx"));
  ASSERT_TRUE(UnpackFile("Replays\\round.qvr", "back.rpx"));
  EXPECT_EQ(ReadAll(folder_.path() / "back.rpx"), raw);
  ASSERT_TRUE(PackFile("back.rpx", "again.qvr"));
  // Packing the same bytes under another file name gives an identical file, so neither name
  // affects the packed data.
  EXPECT_EQ(ReadAll(folder_.path() / "again.qvr"), ReadAll(Replays() / "round.qvr"));
}

TEST_F(ReplayFilesTest, WithoutAReplayFolderNothingIsSavedOrLeft) {
  fs::remove_all(Replays());
  EXPECT_FALSE(SaveReplay("lost"));
  EXPECT_FALSE(fs::exists(Replays()));
  // The raw image must be gone even though the packing had nowhere to write.
  EXPECT_FALSE(fs::exists(folder_.path() / "lost.rpx"));
  EXPECT_FALSE(PackReplay("never written"));
}

TEST_F(ReplayFilesTest, HighlightsAreTheNumberedOnesOnly) {
  EXPECT_FALSE(PlayHighlights()) << "none yet";
  for (int i = 1; i <= 3; ++i) {
    // The score marks each replay with its number, so the one loaded last can be told afterwards.
    Score[0] = static_cast<uint8_t>(i);
    ASSERT_TRUE(SaveReplay("Highlight " + std::to_string(i)));
  }
  ASSERT_TRUE(SaveReplay("Highlight reel"));
  ASSERT_TRUE(SaveReplay("highlights"));
  // Cleared so that the 3 expected below can only come from a loaded replay.
  Score[0] = 0;
  EXPECT_TRUE(PlayHighlights());
  ASSERT_EQ(ReplayNameCount, 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(std::string(ReplayNames[i]), "HIGHLIGHT " + std::to_string(i + 1));
  EXPECT_EQ(Score[0], 3) << "Highlight 3 was played last";
  DeleteHighlights();
  EXPECT_EQ(FilesIn(Replays()), (std::vector<std::string>{"Highlight reel.qvr", "highlights.qvr"}));
  EXPECT_FALSE(PlayHighlights());
}

TEST_F(ReplayFilesTest, TacticsListHoldsSixteenNamesWithoutDefault) {
  const fs::path tactics = folder_.path() / "tactics";
  fs::remove_all(tactics);
  fs::create_directory(tactics);
  // Twenty-two files in all: DEFAULT, one name of 20 characters, and t10 to t29. The last twenty
  // alone overfill the list of 16, and which of them are kept is not checked.
  std::vector<std::string> names = {"DEFAULT.TAC", "a_name_of_twenty_chr.tac"};
  for (int i = 0; i < 20; ++i) names.push_back("t" + std::to_string(10 + i) + ".tac");
  for (const std::string& n : names) std::ofstream(tactics / n) << "x";
  ListTactics();
  ASSERT_EQ(TacticCount, 16);
  for (int i = 0; i < 16; ++i) {
    const std::string name = TacticNames[i];
    EXPECT_NE(name, "DEFAULT");
    EXPECT_EQ(name.size(), 3u) << name << ": a name over 19 characters is left out";
    EXPECT_EQ(name[0], 'T');
  }
}

TEST_F(ReplayFilesTest, BookingPanelShowsItsCardForThreeSeconds) {
  // The panel is 360 by 104 and centred; two pixels in from its corner lies the 100 by 100 square
  // compared here. On a 640 by 480 screen that would be x 142, y 190.
  const int32_t x = (ScreenWidth - 360) / 2 + 2, y = (ScreenHeight - 104) / 2 + 2;
  std::vector<std::vector<uint8_t>> cards;
  for (uint8_t card : {SentOffCard, BookedCard}) {
    const int32_t start = TimeMs();
    ShowCardMessage("Booked: Someone", card);
    const int32_t waited = TimeMs() - start;
    EXPECT_GE(waited, 3000);
    EXPECT_LT(waited, 3100);
    // Read after the call has returned, so the panel must still be on the front frame then. The
    // square is copied out before the next card is drawn.
    const std::vector<uint8_t>& frame = headless::FrontFrame();
    std::vector<uint8_t> picture;
    for (int32_t row = 0; row < 100; ++row)
      for (int32_t col = 0; col < 100; ++col)
        picture.push_back(frame[static_cast<size_t>((y + row) * headless::DisplayWidth() + x + col)]);
    cards.push_back(picture);
  }
  EXPECT_NE(cards[0], cards[1]) << "the two cards differ";
  // A key closes it early.
  PostScript({{vk::Return}});
  // Return goes down about 100 ms after this, far below both the limit of 1000 and the full 3000.
  const int32_t start = TimeMs();
  ShowCardMessage("Sent off", SentOffCard);
  EXPECT_LT(TimeMs() - start, 1000);
}

}  // namespace
