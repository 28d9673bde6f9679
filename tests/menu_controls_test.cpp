// CONTROLS and its screens driven by scripted keys: the key redefinitions
// (what a set takes, what it refuses, when the file is written), the
// joystick and dribbling set-ups, and a joystick layout chosen here reaching
// the match's controllers.
#include <string>
#include <vector>

#include "tests/support/menu_keys.h"

namespace {

namespace headless = platform::headless;
namespace vk = platform::vk;

// Function key codes run on from F1, so F(11) is vk::F1 + 10. The tables below can then name keys
// by the number printed on them.
constexpr uint8_t F(int n) { return static_cast<uint8_t>(vk::F1 + n - 1); }

// Every test starts without an options file and with two key sets that share no code. A refused
// key can therefore be traced to one set, and a file found afterwards came from the test itself.
class ControlsTest : public testing_support::MenuKeysTest {
 protected:
  void SetUp() override {
    MenuKeysTest::SetUp();
    RemoveOptionsFile();
    // The initialiser gives count, cursor and the six codes. The values left out become zero.
    KeySet1State = {6, 0, {vk::Up, vk::Down, vk::Left, vk::Right, vk::Control, vk::Shift}};
    KeySet2State = {6, 0, {'W', 'S', 'A', 'D', 'F', 'G'}};
  }
  // The values array is longer than a key set, so only the first six entries, one per role, are
  // compared.
  static std::vector<int16_t> Codes(const TMenuState& keys) {
    return {keys.values, keys.values + 6};
  }
};

// ---- Key redefinition

struct RedefineCase {
  const char* what;
  int set;  // 1 or 2
  std::vector<uint8_t> keys;
  // The whole edited set in role order, including roles that should keep their old code.
  std::vector<int16_t> codes;
  bool written;
};

class RedefineTest : public ControlsTest, public ::testing::WithParamInterface<RedefineCase> {};

// One script edits one set. The test then checks the edited codes, the other set and the file, in
// that order.
TEST_P(RedefineTest, TakesSixKeysAndRefusesTheOthers) {
  const RedefineCase& c = GetParam();
  // Copies taken before the screen runs. Without them there would be nothing to hold the unedited
  // set against.
  const TMenuState keys1 = KeySet1State, keys2 = KeySet2State;
  Script(c.keys);
  RunScreen([&] { c.set == 1 ? RedefineKeys1(false) : RedefineKeys2(false); });
  const TMenuState& edited = c.set == 1 ? KeySet1State : KeySet2State;
  EXPECT_EQ(Codes(edited), c.codes);
  EXPECT_EQ(Codes(c.set == 1 ? KeySet2State : KeySet1State), Codes(c.set == 1 ? keys2 : keys1))
      << "the other set is untouched";
  // An assertion rather than an expectation, because the lines after it read the file and need it
  // to be there.
  ASSERT_EQ(OptionsWritten(), c.written);
  if (!c.written) return;
  const std::vector<uint8_t> file = OptionsFile();
  for (size_t role = 0; role < 6; ++role)
    EXPECT_EQ(FileValue(file, c.set == 1 ? KeySet1Block : KeySet2Block, role), c.codes[role])
        << "role " << role;
}

// In the second case W belongs to set 2, the first Q is taken and the second is a repeat, and F1,
// Prior, Home and F11 belong to the match. E, R, T, Y and U then fill roles 1 to 5. In the Esc
// case Control replaces Up in role 0 while role 4 still holds its old Control: a new key is
// compared with those already taken in this run, not with codes still waiting to be replaced.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RedefineTest,
    ::testing::Values(
        RedefineCase{"six distinct keys", 1, {'Q', 'E', 'R', 'T', 'Y', 'U'},
                     {'Q', 'E', 'R', 'T', 'Y', 'U'}, true},
        RedefineCase{"the other set's key, a repeat and the match's keys are refused", 1,
                     {'W', 'Q', 'Q', F(1), vk::Prior, vk::Home, F(11), 'E', 'R', 'T', 'Y', 'U'},
                     {'Q', 'E', 'R', 'T', 'Y', 'U'}, true},
        RedefineCase{"keys past the sixth change nothing", 1, {'Q', 'E', 'R', 'T', 'Y', 'U', 'I'},
                     {'Q', 'E', 'R', 'T', 'Y', 'U'}, true},
        RedefineCase{"Esc after three: the rest keep their codes, even one a new key repeats", 1,
                     {vk::Control, 'E', 'R', vk::Escape},
                     {vk::Control, 'E', 'R', vk::Right, vk::Control, vk::Shift}, false},
        RedefineCase{"set 2 refuses set 1's keys", 2, {vk::Up, 'I', 'K', 'J', vk::Shift, 'L', 'O', 'P'},
                     {'I', 'K', 'J', 'L', 'O', 'P'}, true},
        RedefineCase{"set 2, Esc at once", 2, {vk::Escape}, {'W', 'S', 'A', 'D', 'F', 'G'}, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Four keys go down at the same moment, listed as Z, B, M, C. They must fill roles 0 to 3 as B, C,
// M, Z, by rising code, and X and V then complete the set one after the other.
TEST_F(ControlsTest, KeysHitTogetherAreTakenInOrderOfCode) {
  Together({'Z', 'B', 'M', 'C'}, headless::Now() + 10 * TicksPerFrame);
  Script({0, 'X', 'V'});
  RunScreen([] { RedefineKeys1(false); });
  EXPECT_EQ(Codes(KeySet1State), (std::vector<int16_t>{'B', 'C', 'M', 'Z', 'X', 'V'}));
  EXPECT_TRUE(OptionsWritten());
}

TEST(MatchKeys, NoKeySetTakesAKeyTheMatchReadsItself) {
  // The false rows matter as much as the true ones: F3, F4, F9 and F10 lie between keys the match
  // reads, so a plain F1 to F12 range test would fail here. Codes 0 and 255 check the two ends of
  // the byte range.
  const struct {
    int32_t code;
    bool match;
  } cases[] = {
      {vk::Escape, true}, {F(1), true},      {F(2), true},      {F(5), true},     {F(6), true},
      {F(7), true},       {F(8), true},      {F(11), true},     {F(12), true},    {vk::Prior, true},
      {vk::Next, true},   {vk::Home, true},  {F(3), false},     {F(4), false},    {F(9), false},
      {F(10), false},     {vk::End, false},  {vk::Up, false},   {vk::Control, false},
      {'A', false},       {vk::Return, false}, {0, false},      {255, false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchReadsKey(c.code), c.match) << "code " << c.code;
}

// ---- Joystick and dribbling

struct JoystickCase {
  const char* what;
  std::vector<uint8_t> keys;
  std::vector<int16_t> values;  // Joy1 buttons, rotate, Joy2 buttons, rotate
  bool written;
};

class JoystickTest : public ControlsTest, public ::testing::WithParamInterface<JoystickCase> {};

TEST_P(JoystickTest, RowsStepOverTheirTextsAndExitSaves) {
  const JoystickCase& c = GetParam();
  // Joy1 starts on rotation 4, which is 270 degrees and the last choice, so one Right must wrap to
  // 1, none.
  JoystickState = {5, 0, {1, 4, 1, 1}};
  Script(c.keys);
  RunScreen([] { JoystickSetup(false); });
  EXPECT_EQ((std::vector<int16_t>{JoystickState.values, JoystickState.values + 4}), c.values);
  ASSERT_EQ(OptionsWritten(), c.written);
  if (c.written) {
    // Value 1 of the block is Joy1's rotation, the one setting the saving cases change or leave at
    // 4.
    EXPECT_EQ(FileValue(OptionsFile(), JoystickBlock, 1), c.values[1]);
  }
}

// The first case goes Down to Joy1 rotate, turns 4 into 1, then needs three more Downs past Joy2
// buttons and Joy2 rotate to reach Exit. In the last case Up from the first row wraps straight to
// Exit, and Return there writes the file although no value changed. Leaving with Esc writes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, JoystickTest,
    ::testing::Values(
        JoystickCase{"rotate 270 degrees Right is none; Exit saves",
                     {vk::Down, vk::Right, vk::Down, vk::Down, vk::Down, vk::Return}, {1, 1, 1, 1}, true},
        JoystickCase{"buttons Left from 1 wrap to 2; Return on a setting row does nothing",
                     {vk::Left, vk::Return, vk::Escape}, {2, 4, 1, 1}, false},
        JoystickCase{"Joy2 buttons Right to 2, Joy2 rotate Left from none to 270",
                     {vk::Down, vk::Down, vk::Right, vk::Down, vk::Left, vk::Escape}, {1, 4, 2, 4}, false},
        JoystickCase{"Left and Right on Exit change nothing", {vk::Up, vk::Right, vk::Left, vk::Return},
                     {1, 4, 1, 1}, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ControlsTest, DribblingTogglesAndNeverSaves) {
  // One row for each start: 0 goes Right to 1, 1 goes Left to 2, 2 goes Right to 1, and the last
  // goes 1, 2, 1.
  DribblingState = {4, 0, {0, 1, 2, 1}};
  // 0 becomes Auto; Auto <-> Normal both ways; Return leaves.
  Script({vk::Right, vk::Down, vk::Left, vk::Down, vk::Right, vk::Down, vk::Right, vk::Left,
          vk::Return});
  RunScreen([] { DribblingSetup(false); });
  EXPECT_EQ((std::vector<int16_t>{DribblingState.values, DribblingState.values + 4}),
            (std::vector<int16_t>{1, 2, 1, 1}));
  EXPECT_FALSE(OptionsWritten());
}

// "1:Pass 2:Kick" chosen for Joy 1 makes button 2 kick for a side on Joy 1,
// while a side on Joy 2 keeps button 2 for passing.
TEST_F(ControlsTest, AJoystickLayoutChosenHereReachesTheControllers) {
  JoystickState = {5, 0, {1, 1, 1, 1}};
  // Left wraps Joy1 buttons from 1 to 2, Up wraps from the first row to Exit, and Return leaves.
  Script({vk::Left, vk::Up, vk::Return});
  RunScreen([] { JoystickSetup(false); });
  ASSERT_EQ(JoystickState.values[0], 2);
  SideControls[0] = {};
  SideControls[1] = {};
  SideControls[0].ControlType = control::Joy1;
  SideControls[1].ControlType = control::Joy2;
  // The layout has to be applied after the sides have their control types and before the
  // controllers are read.
  ApplyControlSettings();
  // Both sticks report the same position and button, so a difference between the sides can come
  // only from their layouts.
  const platform::JoyPosition button2{32768, 32768, platform::JoyButton2};
  headless::SetJoystick(0, button2);
  headless::SetJoystick(1, button2);
  ReadControllers();
  EXPECT_EQ(SideControls[0].KickPressed, 1);
  EXPECT_EQ(SideControls[0].PassPressed, 0);
  EXPECT_EQ(SideControls[1].KickPressed, 0);
  EXPECT_EQ(SideControls[1].PassPressed, 1);
}

// ---- CONTROLS

TEST_F(ControlsTest, ControlsRunsTheChosenScreenAndSlidesInAgain) {
  AttractActive = 0;
  // Dribbling Setup (Up from the first item), Return leaves it; then
  // Redefine Keys 2, left at once with Esc; then Esc leaves CONTROLS.
  Script({vk::Up, vk::Return, 0, vk::Return, 0, vk::Down, vk::Down, vk::Return, 0, vk::Escape, 0,
          vk::Escape});
  RunScreen([] { ControlsMenu(false); });
  // CONTROLS is noted three times, once on entry and once after each screen it ran.
  EXPECT_EQ(ScreensNoted(), (std::vector<std::string>{"CONTROLS", "DRIBBLING SETUP", "CONTROLS",
                                                      "REDEFINE KEYS2", "CONTROLS"}));
  // Dribbling Setup was reached by Up from item 0, so the first Down wraps back to 0 and the
  // second stops on 1.
  EXPECT_EQ(ControlsMenuState.cursor, 1) << "the cursor stays where it was";
  EXPECT_EQ(AttractActive, 0) << "with the attract off, nothing starts it";
  EXPECT_FALSE(OptionsWritten());
}

}  // namespace
