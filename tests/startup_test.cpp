// The program's run from start to end on the headless machine: the order of
// start-up and shut-down, the start-up failures, the autorun policy value.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/shell/shell.h"
#include "platform/audio_headless.h"
#include "game/match/game.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;
using platform::MessageKind;
using platform::RegistryType;
using platform::RegistryValue;

// Runs the whole program on the headless machine and judges it by what it leaves behind: the
// journal, the debug log, the registry and the files in the test's folder. Input, faults and
// arguments have to be set before RunProgram, which returns only when the run has ended. RunToQuit
// posts the keys for a normal exit, and tests of failing starts call RunProgram directly. The
// parameterised fixtures reuse this one for display modes, start-up failures and the registry
// value.
class StartupTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    // A run before this one in the same process left its scene objects
    // pointing into the arena it gave back.
    testing_support::ClearObjectTables();
    // Cursor and key state are globals too: a pointer or a held key from the run before would
    // otherwise carry over into this one.
    CursorRings[0] = CursorRings[1] = nullptr;
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    platform::SetArguments({});
  }
  void TearDown() override {
    // Arguments belong to the process, not to the fixture, so they are cleared for the tests that
    // follow.
    platform::SetArguments({});
    GameDataTest::TearDown();
  }

  // Runs the program; the player leaves the title picture with Esc after a
  // second, then in the main menu goes up from "Single Game" to "Quit" and
  // takes it.
  void RunToQuit() {
    // Times are in counter ticks, 3579545 to a second. The presses fall one, two and three seconds
    // from now, each released a tenth of a second later, and are queued in advance because nothing
    // can be posted from here during the run.
    const int64_t second = 3579545, now = headless::Now();
    const struct {
      uint8_t key;
      int64_t at;
    } presses[] = {{platform::vk::Escape, 1}, {platform::vk::Up, 2}, {platform::vk::Return, 3}};
    for (const auto& press : presses) {
      headless::PostKey(press.key, true, now + press.at * second);
      headless::PostKey(press.key, false, now + press.at * second + second / 10);
    }
    RunProgram();
  }

  // Entries of the journal, in order, that start with one of the texts.
  std::vector<std::string> JournalOf(std::initializer_list<const char*> starts) const {
    std::vector<std::string> picked;
    // The journal is the outer loop, so entries keep the order in which they happened whatever the
    // order of the texts. An entry that matches two of the texts is listed twice.
    for (const std::string& entry : headless::Journal())
      for (const char* start : starts)
        if (entry.rfind(start, 0) == 0) picked.push_back(entry);
    return picked;
  }

  std::vector<std::string> Boxes() const { return JournalOf({"box "}); }

  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    // With no log file the stream fails to open and the list stays empty, so an empty result also
    // means nothing was logged.
    std::ifstream file(folder_.path() / "qvdebug.txt");
    // The first 21 characters of each line are cut off and the rest is compared. A shorter line
    // would make substr throw.
    for (std::string line; std::getline(file, line);) lines.push_back(line.substr(21));
    return lines;
  }

  void ExpectEndedInOrder() const {
    EXPECT_EQ(headless::CursorCount(), 0) << "the cursor is back where it began";
    EXPECT_FALSE(platform::GameWindowExists());
    EXPECT_EQ(headless::DisplayWidth(), 0) << "the desktop has its display back";
  }
};

TEST_F(StartupTest, QuitEndsInOrder) {
  RunToQuit();
  // The window exists before the display mode changes, and the display is restored before the
  // window goes.
  EXPECT_EQ(JournalOf({"window", "display"}),
            (std::vector<std::string>{"window 1600x1200 Quorvel", "display 640x480",
                                      "display restored", "window destroyed"}));
  EXPECT_TRUE(Boxes().empty());
  ExpectEndedInOrder();
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(StartupTest, TitleThenMainMenuAndQuitWritesTheOptions) {
  // With the old file gone, the one found afterwards must have been written by this run; file_size
  // throws if there is none.
  std::filesystem::remove(folder_.path() / "sys" / "soccer.opt");
  RunToQuit();
  EXPECT_EQ(JournalOf({"screen"}),
            (std::vector<std::string>{"screen picture title", "screen MAIN MENU"}));
  EXPECT_EQ(std::filesystem::file_size(folder_.path() / "sys" / "soccer.opt"), 472u);
}

TEST_F(StartupTest, GraphicsShutDownBeforeSound) {
  RunToQuit();
  // Sound opens after the display is set and closes after it is restored.
  EXPECT_EQ(JournalOf({"display", "audio"}),
            (std::vector<std::string>{"display 640x480", "audio open", "display restored",
                                      "audio closed"}));
}

TEST_F(StartupTest, MachineWithoutSoundRunsSilent) {
  headless::FailAudioOpen(true);
  RunToQuit();
  // A device that will not open leaves no audio entry at all, and the player gets no message box.
  EXPECT_TRUE(JournalOf({"audio"}).empty());
  EXPECT_TRUE(Boxes().empty());
  ExpectEndedInOrder();
}

TEST_F(StartupTest, CloseRequestEndsTheRunInOrder) {
  // No key is posted, so the close message alone has to end the run, by the same steps as Quit.
  headless::Post({MessageKind::Close}, 3579545);
  RunProgram();
  EXPECT_EQ(JournalOf({"window", "display"}),
            (std::vector<std::string>{"window 1600x1200 Quorvel", "display 640x480",
                                      "display restored", "window destroyed"}));
  ExpectEndedInOrder();
}

// One command line with the first display entry it should lead to.
struct ModeCase {
  std::vector<std::string> arguments;
  const char* display;
  bool logged;  // an unusable mode says so in the debug log
};

class ModeTest : public StartupTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, CommandLineChoosesTheDisplayMode) {
  // Must come after SetUp, which clears the arguments, and before the run that reads them.
  platform::SetArguments(GetParam().arguments);
  RunToQuit();
  // "display restored" begins with the same text, so only the first entry tells the mode that was
  // set.
  EXPECT_EQ(JournalOf({"display "}).front(), GetParam().display);
  EXPECT_EQ(!LogLines().empty(), GetParam().logged);
  ExpectEndedInOrder();
}

// Unusable modes fall back to 640x480. No arguments, or an empty first one, do so without a word;
// a lone width, letters (the "6OO" has two letter Os), zero, a negative, an oversized mode and a
// number too big for 32 bits are logged as well.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ModeTest,
    ::testing::Values(ModeCase{{}, "display 640x480", false},
                      ModeCase{{"800", "600"}, "display 800x600", false},
                      ModeCase{{"1600", "1200"}, "display 1600x1200", false},
                      ModeCase{{"", "600"}, "display 640x480", false},
                      ModeCase{{"800"}, "display 640x480", true},
                      ModeCase{{"abc", "480"}, "display 640x480", true},
                      ModeCase{{"800", "6OO"}, "display 640x480", true},
                      ModeCase{{"0", "0"}, "display 640x480", true},
                      ModeCase{{"-640", "480"}, "display 640x480", true},
                      ModeCase{{"4000", "3000"}, "display 640x480", true},
                      ModeCase{{"99999999999", "480"}, "display 640x480", true}));

struct FailureCase {
  const char* name;
  const char* removed;  // a data file taken away, or nothing
  bool failDisplay;
  // The text after the window title; the test adds "box Quorvel: " in front.
  const char* box;
};

class FailureTest : public StartupTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, StartupFailureShowsOneBoxAndEndsInOrder) {
  // The damage is done after SetUp has laid out the data and before the run. No keys are posted,
  // since a failed start has to end by itself.
  if (GetParam().removed != nullptr) std::filesystem::remove(folder_.path() / GetParam().removed);
  headless::FailDisplayMode(GetParam().failDisplay);
  RunProgram();
  // Comparing the whole list also proves that there is one box and no second one after it.
  EXPECT_EQ(Boxes(), std::vector<std::string>{std::string("box Quorvel: ") + GetParam().box});
  // The box is shown with the cursor visible, and over the desktop.
  const auto& journal = headless::Journal();
  auto box = std::find_if(journal.begin(), journal.end(),
                          [](const std::string& e) { return e.rfind("box ", 0) == 0; });
  // Keeps the step back to the entry before the box inside the journal.
  ASSERT_NE(box, journal.begin());
  EXPECT_EQ(*(box - 1), "cursor 0");
  // The search runs from the box onwards: a restore found there would mean that the box was shown
  // while the game still held the display.
  EXPECT_EQ(std::find(box, journal.end(), "display restored"), journal.end());
  ExpectEndedInOrder();
}

// The lambda names each test after its case, so a failure reads "Referees" and not an index.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTest,
    ::testing::Values(
        FailureCase{"Display", nullptr, true,
                    "Could not initialize DirectX - restart your computer and try again."},
        FailureCase{"Referees", "sys/referee.dat", false,
                    "Could not load the default referees file - please re-install Quorvel."},
        FailureCase{"Teamset", "Team Data/default.tdt", false,
                    "Could not load the default teamset - default.tdt - please re-install "
                    "Quorvel."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, MissingRefereesAreReportedBeforeTheTeamsetIsRead) {
  std::filesystem::remove(folder_.path() / "sys/referee.dat");
  // Both files are missing, yet one box about the referees is expected: the first failure ends
  // start-up before the teamset is tried.
  std::filesystem::remove(folder_.path() / "Team Data/default.tdt");
  RunProgram();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("referees"), std::string::npos);
}

TEST_F(StartupTest, ProgramFolderThatCannotBeEnteredIsLoggedAndTheRunEnds) {
  headless::SetProgramFolder((folder_.path() / "nowhere").string());
  headless::Registry()[PolicyKey][AutorunValueName] = {RegistryType::Binary, {1, 2, 3, 4}};
  RunProgram();
  EXPECT_TRUE(JournalOf({"window"}).empty()) << "no window is made";
  // Two lines, against three when an error escapes the running game: the version line is not there
  // yet.
  EXPECT_EQ(LogLines().size(), 2u) << "the message and the address";
  // EXPECT does not stop the test, so the size is checked again before the second line is indexed.
  if (LogLines().size() == 2) {
    EXPECT_EQ(LogLines()[1].size(), 8u);
  }
  EXPECT_EQ(headless::CursorCount(), 0);
  EXPECT_EQ(headless::Registry()[PolicyKey][AutorunValueName].data,
            (std::vector<uint8_t>{1, 2, 3, 4}))
      << "the policy value goes back on this way out too";
}

TEST_F(StartupTest, ErrorEscapingTheGameIsLoggedAndTheRunStillEnds) {
  // The file is there but cannot be read as a picture, which gives an error that escapes the game
  // instead of a start-up box.
  folder_.Write("gfx/text.bmp", "not a picture");
  headless::Registry()[PolicyKey][AutorunValueName] = {RegistryType::Binary, {1, 2, 3, 4}};
  RunProgram();
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 3u) << "the version, the message and the address";
  EXPECT_EQ(lines[0], VersionText);
  EXPECT_NE(lines[1].find("text.bmp"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].size(), 8u);
  // The address is eight upper-case hexadecimal digits.
  EXPECT_EQ(lines[2].find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_TRUE(Boxes().empty());
  // ExpectEndedInOrder would not fit here, because graphics are still up until the call below. The
  // cursor count and the registry value must be right even so.
  EXPECT_EQ(headless::CursorCount(), 0);
  EXPECT_EQ(headless::Registry()[PolicyKey][AutorunValueName].data,
            (std::vector<uint8_t>{1, 2, 3, 4}));
  // The crash leaves graphics to the end of the process.
  ShutdownGraphics();
}

// ---- The autorun policy value

struct PolicyCase {
  const char* name;
  bool keyExists;
  // An empty optional means the value is absent from the key, both here and in the expected state
  // after the run.
  std::optional<RegistryValue> before;
  bool failWrites;
  std::optional<RegistryValue> after;
};

class PolicyTest : public StartupTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(PolicyTest, ValueIsPutBackAtTheEnd) {
  const PolicyCase& c = GetParam();
  auto& registry = headless::Registry();
  // Indexing the map is enough to create the key with no values in it.
  if (c.keyExists) registry[PolicyKey];
  if (c.before) registry[PolicyKey][AutorunValueName] = *c.before;
  // Switched on only after the starting value is in place; from here the program's own writes are
  // refused.
  headless::FailRegistryWrites(c.failWrites);
  RunToQuit();
  if (!c.keyExists) {
    // Tested on the whole registry and followed by a return, because indexing with PolicyKey below
    // would itself create the key.
    EXPECT_TRUE(registry.empty()) << "a missing key is neither made nor written";
    return;
  }
  auto value = registry[PolicyKey].find(AutorunValueName);
  // Presence must match before the iterator is used: an ASSERT stops here, where an EXPECT would
  // go on to read through the end iterator.
  ASSERT_EQ(value != registry[PolicyKey].end(), c.after.has_value());
  if (c.after) {
    EXPECT_EQ(value->second.type, c.after->type);
    EXPECT_EQ(value->second.data, c.after->data);
  }
}

using Bytes = std::vector<uint8_t>;

// An absent value ends as the four bytes 149, 0, 0, 0, and a short binary one comes back filled
// with zeros to four bytes, 7 8 becoming 7 8 0 0. A value of another type or longer than four
// bytes ends with its type and bytes as they were, and so does one that cannot be written.
INSTANTIATE_TEST_SUITE_P(
    Values, PolicyTest,
    ::testing::Values(
        PolicyCase{"NoKey", false, std::nullopt, false, std::nullopt},
        PolicyCase{"Absent", true, std::nullopt, false,
                   RegistryValue{RegistryType::Binary, Bytes{149, 0, 0, 0}}},
        PolicyCase{"Binary", true, RegistryValue{RegistryType::Binary, Bytes{0x91, 0, 0, 0}},
                   false, RegistryValue{RegistryType::Binary, Bytes{0x91, 0, 0, 0}}},
        PolicyCase{"ShortBinary", true, RegistryValue{RegistryType::Binary, Bytes{7, 8}}, false,
                   RegistryValue{RegistryType::Binary, Bytes{7, 8, 0, 0}}},
        PolicyCase{"OtherType", true, RegistryValue{RegistryType::Dword, Bytes{0x95, 0, 0, 0}},
                   false, RegistryValue{RegistryType::Dword, Bytes{0x95, 0, 0, 0}}},
        PolicyCase{"LongBinary", true, RegistryValue{RegistryType::Binary, Bytes{1, 2, 3, 4, 5}},
                   false, RegistryValue{RegistryType::Binary, Bytes{1, 2, 3, 4, 5}}},
        PolicyCase{"Unwritable", true, RegistryValue{RegistryType::Binary, Bytes{5, 0, 0, 0}},
                   true, RegistryValue{RegistryType::Binary, Bytes{5, 0, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, PolicyValueIsTwoFiftyFiveWhileTheGameRuns) {
  headless::Registry()[PolicyKey][AutorunValueName] = {RegistryType::Binary, {0x91, 0, 0, 0}};
  RunToQuit();
  // The journal shows the bytes in stored order, so 255 reads ff000000. The value is changed
  // before the window is made and put back after it is destroyed, which covers the whole time the
  // game is on screen.
  EXPECT_EQ(JournalOf({"registry", "window"}),
            (std::vector<std::string>{"registry NoDriveTypeAutoRun = ff000000",
                                      "window 1600x1200 Quorvel", "window destroyed",
                                      "registry NoDriveTypeAutoRun = 91000000"}));
}

}  // namespace
