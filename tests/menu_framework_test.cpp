// The menu framework without a screen: the menu key's repeat rule, the
// panel slide, the options file read, written and brought into range, and
// the options pushed into the engine.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/testing.h"

namespace {

namespace vk = platform::vk;

// Options, menu states and key flags are globals shared by all tests. The fixture puts them in a
// known state, saves what the tests overwrite and puts it back afterwards.
class MenuFrameworkTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // With no key down and no role remembered, the first press in a test counts as new and not as
    // a repeat.
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    MenuKeyRole = 0;
    MenuKeyTime = 0;
    FrameCounter = 1000;
    std::copy(std::begin(GameOptions), std::end(GameOptions), options_);
    // TearDown restores these by index, so the two lists must keep the same order.
    states_ = {ControlsState, TeamChoiceState, OptionsState, KeySet1State, KeySet2State,
               JoystickState, TrainingState,   DribblingState, MainMenuState};
    camera_ = CameraView;
    // Opening a file stream for writing does not create folders, so sys has to exist before a test
    // writes its own options file.
    std::filesystem::create_directories(folder_.path() / "sys");
  }
  void TearDown() override {
    std::copy(std::begin(options_), std::end(options_), GameOptions);
    ControlsState = states_[0];
    TeamChoiceState = states_[1];
    OptionsState = states_[2];
    KeySet1State = states_[3];
    KeySet2State = states_[4];
    JoystickState = states_[5];
    TrainingState = states_[6];
    DribblingState = states_[7];
    MainMenuState = states_[8];
    CameraView = camera_;
    // The slide tests change the width, and later tests would otherwise inherit it.
    ScreenWidth = 640;
    HeadlessTest::TearDown();
  }

  std::filesystem::path OptionsPath() const { return folder_.path() / "sys" / "soccer.opt"; }
  // If there is no file, the result is an empty vector.
  std::vector<uint8_t> OptionsBytes() const {
    std::ifstream file(OptionsPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  void WriteOptionsFile(const std::vector<uint8_t>& bytes) const {
    std::ofstream file(OptionsPath(), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A file of the options as they stand in memory.
  static std::vector<uint8_t> BytesOfMemory() {
    uint8_t bytes[OptionsFileSize];
    WriteOptionsBytes(bytes);
    return {std::begin(bytes), std::end(bytes)};
  }
  // Stores the low byte first, whatever the host's byte order. The cast to unsigned comes before
  // the shift so that negative values split cleanly: -60 is 0xFFC4 and is stored as C4, FF.
  static void Put16(std::vector<uint8_t>& bytes, size_t at, int16_t value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF);
  }

  int16_t options_[OptionCount];
  std::vector<TMenuState> states_;
  int32_t camera_ = 0;
};

// ---- Menu keys

TEST_F(MenuFrameworkTest, HeldKeyRepeatsAfterTwelveStepsThenEveryFour) {
  // The key is never released during the loop, so every acceptance after step 0 is a repeat: the
  // first after 12 steps, then one every 4.
  KeyDown[vk::Down] = 1;
  std::vector<int32_t> accepted;
  for (int32_t step = 0; step <= 24; ++step) {
    FrameCounter = 1000 + step;
    if (MenuKey(menukey::Down)) accepted.push_back(step);
    EXPECT_EQ(KeyDown[vk::Down], 1) << "the role's own key stays down";
  }
  EXPECT_EQ(accepted, (std::vector<int32_t>{0, 12, 16, 20, 24}));

  KeyDown[vk::Down] = 0;
  // The release is noticed only because MenuKey is asked while the key is up. The new press at
  // 1026 comes just two steps after the acceptance at 1024, so it would be refused as a repeat if
  // the role were still remembered.
  FrameCounter = 1025;
  EXPECT_FALSE(MenuKey(menukey::Down));
  EXPECT_EQ(MenuKeyRole, 0) << "a released key is forgotten";
  KeyDown[vk::Down] = 1;
  FrameCounter = 1026;
  EXPECT_TRUE(MenuKey(menukey::Down)) << "a new press is taken at once";
}

TEST_F(MenuFrameworkTest, UpWithReturnGivesUpAndForgetsReturn) {
  // Accepting one role clears the other keys that are down. Return is asked for second and finds
  // its flag already gone, so one moment cannot both move the cursor and choose an item.
  KeyDown[vk::Up] = KeyDown[vk::Return] = KeyDown['Q'] = 1;
  EXPECT_TRUE(MenuKey(menukey::Up));
  EXPECT_FALSE(MenuKey(menukey::Return));
  EXPECT_EQ(KeyDown[vk::Return], 0);
  EXPECT_EQ(KeyDown['Q'], 0);
  EXPECT_EQ(MenuKeyRole, menukey::Up);
}

TEST_F(MenuFrameworkTest, DeleteRoleTakesBackspaceAndKeepsBothDown) {
  KeyDown[vk::Back] = 1;
  EXPECT_TRUE(MenuKey(menukey::Delete));
  EXPECT_EQ(KeyDown[vk::Back], 1);
  // Backspace is a second key for this role, and accepting it also marks the Delete key as down.
  EXPECT_EQ(KeyDown[vk::Delete], 1);
  KeyDown[vk::Escape] = 1;
  EXPECT_FALSE(MenuKey(0)) << "a role no key stands for is never down";
}

TEST_F(MenuFrameworkTest, RepeatRuleHoldsAcrossTheCounterWrap) {
  KeyDown[vk::Up] = 1;
  // The press is accepted 5 steps before the counter's maximum. The later values are computed
  // unsigned because signed overflow is undefined in C++. INT32_MAX + 2 wraps to a negative number
  // yet is only 7 steps on, too early for a repeat, while INT32_MAX + 7 is exactly 12.
  FrameCounter = INT32_MAX - 5;
  EXPECT_TRUE(MenuKey(menukey::Up));
  FrameCounter = static_cast<int32_t>(static_cast<uint32_t>(INT32_MAX) + 2u);  // 7 steps on
  EXPECT_FALSE(MenuKey(menukey::Up));
  FrameCounter = static_cast<int32_t>(static_cast<uint32_t>(INT32_MAX) + 7u);  // 12 steps on
  EXPECT_TRUE(MenuKey(menukey::Up));
}

// ---- The panel slide

struct SlideCase {
  int32_t width;
  // The panel's x once it has stopped: 210 left of the screen's right edge, but not below 430.
  int32_t rest;
};

class PanelSlideTest : public MenuFrameworkTest, public ::testing::WithParamInterface<SlideCase> {};

// The figures fit a speed that starts at 28 and drops by 2 each step. Thirteen steps cover 28 + 26
// + ... + 4 = 208, and the fourteenth adds the last 2 to make 210. At width 640 that is x = 432,
// then 430.
TEST_P(PanelSlideTest, PanelRestsAfterFourteenStepsAndLeavesInFifteen) {
  ScreenWidth = GetParam().width;
  ResetMenuPanel();
  for (int step = 0; step < 13; ++step) SlideMenuIn();
  EXPECT_EQ(PanelOrigin.x, std::max(GetParam().width - 208, 430)) << "one step short";
  SlideMenuIn();
  EXPECT_EQ(PanelOrigin.x, GetParam().rest);
  for (int step = 0; step < 5; ++step) SlideMenuIn();
  EXPECT_EQ(PanelOrigin.x, GetParam().rest) << "it stays at rest";

  // As CloseMenu slides it out: from speed 0, 2, 4, ... to the edge.
  PanelSlideSpeed = 0;
  int steps = 0;
  // The limit of 100 makes a panel that never reaches the edge fail the test instead of hanging
  // it.
  while (PanelOrigin.x < ScreenWidth && steps < 100) {
    SlideMenuOutStep();
    ++steps;
  }
  // Going out, 0 + 2 + ... + 28 = 210 takes 15 steps. At width 600 the panel rests at 430 and has
  // only 170 to cover, so the count does not apply there.
  if (GetParam().width >= 640) {
    EXPECT_EQ(steps, 15);
  }
  EXPECT_EQ(PanelOrigin.x, ScreenWidth);
  EXPECT_EQ(PanelSlideSpeed, 28);

  // A closed panel starts sliding in again.
  PanelSlideSpeed = 0;
  // The speed is zeroed first to show that SlideMenuIn itself sets it to 28 when the panel is at
  // the edge.
  SlideMenuIn();
  EXPECT_EQ(PanelSlideSpeed, 28);
}

// Width 600 is the case where the lower limit decides: 600 - 210 would be 390, but the panel stops
// at 430.
INSTANTIATE_TEST_SUITE_P(Widths, PanelSlideTest,
                         ::testing::Values(SlideCase{640, 430}, SlideCase{800, 590},
                                           SlideCase{1024, 814}, SlideCase{600, 430}));

// ---- The options file

TEST_F(MenuFrameworkTest, NoFileGivesTheDefaults) {
  // Injuries has no default, so this 2 must still be there after loading. The control type 3 set
  // next does have one and must be replaced by Keys1.
  GameOptions[option::Injuries] = 2;
  ControlsState.values[0] = 3;
  LoadOptions();
  // One entry per option row, in row order. The 2 at index 2 is the injuries value set above.
  const int16_t expected[OptionCount] = {1, 16, 2, 0, 1, 2, 3, 1, 1, 0, 0, 1, 2, 4, 2, 0, 1, 1};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), GameOptions))
      << "rows without a default keep their value";
  EXPECT_EQ(ControlsState.values[0], control::Keys1);
  EXPECT_EQ(ControlsState.values[1], control::Computer);
  EXPECT_NE(KeySet1State.values[0], 0) << "the built-in keys play without a file";
  EXPECT_EQ(JoystickState.values[1], 1);
}

// Every field distinct and inside its range.
void FillDistinctOptions() {
  TMenuState* blocks[] = {&MainMenuState, &ControlsState, &TeamChoiceState,
                          &OptionsState,  &KeySet1State,  &KeySet2State,
                          &JoystickState, &TrainingState, &DribblingState};
  // Each block holds 22 values, so block b starts at 300 + 22 * b. The team choice block, b = 2,
  // starts at 344.
  int16_t next = 300;
  for (int b = 0; b < 9; ++b) {
    // The four bytes of the count differ from one another, which makes a wrong byte order show up
    // in the file.
    blocks[b]->count = 0x01020300 + b;
    blocks[b]->cursor = -7 - b;
    for (int16_t& v : blocks[b]->values) v = next++;
  }
  // From here on, fields that loading checks get legal values in place of the running numbers,
  // since a number such as 300 would be brought back into range and break the comparison.
  const int16_t options[OptionCount] = {5, 7, 2, 0, 3, 4, 6, 4, 2, 1, 2, 2, 1, 3, 1, 42, 64, 100};
  std::copy(std::begin(options), std::end(options), GameOptions);
  ControlsState.values[0] = 3;
  ControlsState.values[1] = 1;
  TrainingState.values[0] = 2;
  for (int i = 1; i <= 10; ++i) TrainingState.values[i] = static_cast<int16_t>(1000 + i);
  // 255 is the highest key code that loading accepts; the range cases below show 256 being
  // refused.
  const int16_t keys1[6] = {87, 83, 65, 68, 70, 71}, keys2[6] = {38, 40, 37, 39, 17, 255};
  std::copy(std::begin(keys1), std::end(keys1), KeySet1State.values);
  std::copy(std::begin(keys2), std::end(keys2), KeySet2State.values);
  const int16_t sticks[4] = {2, 3, 1, 4}, dribbling[4] = {0, 2, 1, 2};
  std::copy(std::begin(sticks), std::end(sticks), JoystickState.values);
  std::copy(std::begin(dribbling), std::end(dribbling), DribblingState.values);
  CameraView = 7;
}

TEST_F(MenuFrameworkTest, FileRoundTripsToTheByte) {
  FillDistinctOptions();
  ASSERT_TRUE(SaveOptions());
  const std::vector<uint8_t> first = OptionsBytes();
  ASSERT_EQ(first.size(), 472u);
  // Three blocks of 52 bytes come first, then the options block's own count and cursor of 4 bytes
  // each: 3 * 52 + 8 = 164. The game options take the place of that block's first values.
  EXPECT_EQ(first[164], 5) << "GameOptions start at 164";
  EXPECT_EQ(first[199], 0);
  // The last of the 18 rows lies at 164 + 2 * 17 = 198, low byte first, so 100 is followed by a
  // zero.
  EXPECT_EQ(first[198], 100) << "the crowd volume ends at 199";
  EXPECT_EQ(first[468], 7) << "the camera view ends the file";
  EXPECT_EQ(first[0], 0x00);
  EXPECT_EQ(first[1], 0x03);
  EXPECT_EQ(first[3], 0x01) << "little-endian count";

  // Everything is wiped before loading, so the second save can match the first only if every field
  // came back from the file.
  MainMenuState = ControlsState = TeamChoiceState = OptionsState = TMenuState{};
  KeySet1State = KeySet2State = JoystickState = TrainingState = DribblingState = TMenuState{};
  std::fill(std::begin(GameOptions), std::end(GameOptions), int16_t{0});
  CameraView = 0;
  LoadOptions();
  ASSERT_TRUE(SaveOptions());
  EXPECT_EQ(OptionsBytes(), first);
}

TEST_F(MenuFrameworkTest, ShortFileTakesOnlyWholeBlocksAndLongerIsCut) {
  FillDistinctOptions();
  std::vector<uint8_t> bytes = BytesOfMemory();
  // 207 bytes hold blocks 0 to 2 whole, while the options block would need bytes 156 to 207 and
  // lacks the last one.
  bytes.resize(3 * 52 + 51);  // the options block one byte short
  std::fill(std::begin(GameOptions), std::end(GameOptions), int16_t{0});
  TeamChoiceState = TMenuState{};
  // The camera view lies beyond the end of the cut file, so this value has to stay as it is.
  CameraView = 3;
  WriteOptionsFile(bytes);
  LoadOptions();
  EXPECT_EQ(TeamChoiceState.values[0], 344) << "the third block was whole";
  EXPECT_EQ(GameOptions[option::HalfLength], 1) << "the default, not the file's 5";
  EXPECT_EQ(GameOptions[option::MusicVolume], 0);
  EXPECT_EQ(CameraView, 3);

  bytes = BytesOfMemory();
  // Only the added bytes, 472 to 599, are 0xEE. If loading read any of them as data, the camera
  // view would be the first to show it.
  bytes.resize(600, 0xEE);
  WriteOptionsFile(bytes);
  LoadOptions();
  EXPECT_EQ(CameraView, 3) << "bytes past 472 are ignored";
}

struct RangeCase {
  const char* what;
  size_t offset;  // of an int16 in the file
  int16_t value;
  // Points into a global, so it can be set up in the table and still be valid after LoadOptions
  // has written there.
  int16_t* field;  // where it lands
  int16_t expected;
};

class OptionsRangeTest : public MenuFrameworkTest, public ::testing::WithParamInterface<RangeCase> {};

// All other fields are legal, so each case shows the effect of one bad value in the file.
TEST_P(OptionsRangeTest, ValueOutsideItsTableIsBroughtBack) {
  FillDistinctOptions();
  std::vector<uint8_t> bytes = BytesOfMemory();
  Put16(bytes, GetParam().offset, GetParam().value);
  WriteOptionsFile(bytes);
  LoadOptions();
  EXPECT_EQ(*GetParam().field, GetParam().expected) << GetParam().what;
}

// Byte offset of an option row in the file, two bytes per row: row 13 is at 190.
constexpr size_t Option(int row) { return 164 + 2 * static_cast<size_t>(row); }

// A bad value falls back to a fixed one, not to the nearest limit: half length 33 gives 1 and
// pitch type 7 gives 3. In offsets such as 52 + 8, the first number is the start of the block and
// 8 skips its count and cursor. In "controls equal" side 2 already has type 1, so writing 1 for
// side 1 makes them clash, and side 2 is the one that turns into the computer.
INSTANTIATE_TEST_SUITE_P(
    Fields, OptionsRangeTest,
    ::testing::Values(
        RangeCase{"half length", Option(0), 33, &GameOptions[0], 1},
        RangeCase{"referee", Option(1), 17, &GameOptions[1], 16},
        RangeCase{"injuries", Option(2), 3, &GameOptions[2], 1},
        RangeCase{"cpu skill", Option(4), 0, &GameOptions[4], 1},
        RangeCase{"keeper skill", Option(5), 5, &GameOptions[5], 2},
        RangeCase{"pitch type", Option(6), 7, &GameOptions[6], 3},
        RangeCase{"wind", Option(7), -1, &GameOptions[7], 1},
        RangeCase{"extra time", Option(8), 3, &GameOptions[8], 1},
        RangeCase{"pitch mode", Option(13), 0, &GameOptions[13], 4},
        RangeCase{"target fps", Option(14), 3, &GameOptions[14], 2},
        RangeCase{"music", Option(15), 101, &GameOptions[15], 0},
        RangeCase{"sfx", Option(16), -2, &GameOptions[16], 1},
        RangeCase{"controls equal", 52 + 8, 1, &ControlsState.values[1], control::Computer},
        RangeCase{"control type", 52 + 8, 5, &ControlsState.values[0], control::Keys1},
        RangeCase{"training type", 364 + 8, 4, &TrainingState.values[0], 0},
        RangeCase{"best time", 364 + 10, -60, &TrainingState.values[1], 0},
        RangeCase{"key code", 208 + 8, 256, &KeySet1State.values[0], vk::Up},
        RangeCase{"joystick buttons", 312 + 8, 3, &JoystickState.values[0], 1},
        RangeCase{"joystick rotation", 312 + 10, 0, &JoystickState.values[1], 1},
        RangeCase{"dribbling", 416 + 8, 3, &DribblingState.values[0], 1}));

TEST_F(MenuFrameworkTest, CameraViewOutsideThePresetsIsTheFirst) {
  FillDistinctOptions();
  // The round trip above keeps view 7, while 10 is past the last preset and must come back as 0.
  CameraView = 10;
  WriteOptionsFile(BytesOfMemory());
  LoadOptions();
  EXPECT_EQ(CameraView, 0);
}

TEST_F(MenuFrameworkTest, FailedWriteKeepsTheOldFileAndIsLogged) {
  FillDistinctOptions();
  ASSERT_TRUE(SaveOptions());
  const std::vector<uint8_t> before = OptionsBytes();
  // The folder taken away under the file: nothing can be written there.
  std::filesystem::rename(folder_.path() / "sys", folder_.path() / "kept");
  // A folder now stands under the file's own name, and it is not empty, so it can be neither
  // opened as a file nor simply replaced by one.
  std::filesystem::create_directories(folder_.path() / "sys" / "soccer.opt" / "in-the-way");
  // Changes an option so that the bytes to be saved differ from those in the kept file.
  GameOptions[option::HalfLength] = 2;
  EXPECT_FALSE(SaveOptions());
  EXPECT_TRUE(std::filesystem::is_directory(OptionsPath()));
  std::ifstream log(folder_.path() / "qvdebug.txt");
  std::string line;
  ASSERT_TRUE(std::getline(log, line));
  EXPECT_NE(line.find("options file"), std::string::npos);
  // The old file moved away with its folder and is compared there byte by byte.
  std::ifstream kept(folder_.path() / "kept" / "soccer.opt", std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(kept), {}), before);
}

TEST_F(MenuFrameworkTest, TeamChoiceSideIsALittleEndianPair) {
  TMenuState state{};
  SetTeamChoiceSide(state, 1);
  EXPECT_EQ(state.values[20], 1);
  EXPECT_EQ(state.values[21], 0);
  // Value 20 takes the low 16 bits and value 21 the high 16 bits.
  SetTeamChoiceSide(state, 0x12345678);
  EXPECT_EQ(state.values[20], 0x5678);
  EXPECT_EQ(state.values[21], 0x1234);
  EXPECT_EQ(TeamChoiceSide(state), 0x12345678);
  // Both halves are negative as int16. Joining them must not let the low half's sign spill into
  // the high half in a way that changes the result.
  state.values[20] = -1;
  state.values[21] = -1;
  EXPECT_EQ(TeamChoiceSide(state), -1);
}

// ---- Options into the engine

TEST_F(MenuFrameworkTest, KeeperReactionFollowsTheKeeperSkill) {
  for (int16_t skill = 1; skill <= 4; ++skill) {
    GameOptions[option::KeeperSkill] = skill;
    ApplyOptionsAndSkill();
    // The four skills give 6, 9, 12 and 15.
    EXPECT_EQ(KeeperReaction, skill * 3 + 3);
  }
}

// Applies two opposite sets of options, so each switch is seen going on and off again. Scanner 2
// turns the scanner off and target 1 halves the drawing rate. The fade level comes down from 5 to
// 4, but 0 stays 0.
TEST_F(MenuFrameworkTest, ApplyOptionsSetsTheEngineSwitches) {
  GameOptions[option::Scanner] = 2;
  GameOptions[option::TargetFps] = 1;
  GameOptions[option::PitchMode] = 3;
  MusicFadeLevel = 5;
  ApplyOptions();
  EXPECT_EQ(ScannerOff, 1);
  EXPECT_EQ(HalfRateDrawing, 1);
  EXPECT_EQ(PitchMode, 3);
  EXPECT_EQ(MusicFadeLevel, 4);
  GameOptions[option::Scanner] = 1;
  GameOptions[option::TargetFps] = 2;
  MusicFadeLevel = 0;
  ApplyOptions();
  EXPECT_EQ(ScannerOff, 0);
  EXPECT_EQ(HalfRateDrawing, 0);
  EXPECT_EQ(MusicFadeLevel, 0);
  HalfRateDrawing = 0;
}

// ---- Texts

TEST(BestTimeTest, SecondsAndHundredths) {
  const struct {
    int16_t time;
    const char* text;
  } cases[] = {{0, "incomplete"}, {6000, "100.00s"}, {61, "1.01s"}, {90, "1.50s"},
               {59, "0.98s"},     {1, "0.01s"},      {32767, "546.11s"}};
  for (const auto& c : cases) EXPECT_EQ(FormatBestTime(c.time), c.text) << c.time;
}

TEST(KeyNamesTest, NamedKeysAndOwnCharacters) {
  FillKeyNames();
  EXPECT_EQ(KeyNames['W'], "W");
  EXPECT_EQ(KeyNames[38], "Cursor Up");
  EXPECT_EQ(KeyNames[96], "Numpad 0");
  EXPECT_EQ(KeyNames[105], "Numpad 9");
  EXPECT_EQ(KeyNames[110], "Numpad .");
  // A code without a name of its own shows the character with that code, here 108.
  EXPECT_EQ(KeyNames[108], std::string(1, static_cast<char>(108)));
  // Code 0 follows the same rule: its name is one character long, a zero byte, and not an empty
  // string.
  EXPECT_EQ(KeyNames[0].size(), 1u);
}

}  // namespace
