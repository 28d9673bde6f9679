// The options screen: the stepping rule of every kind of row as one table,
// the rows' texts, the keys driving the real screen (each change applied at
// once, the file written on Return only) and where the rows are drawn.
#include <string>
#include <vector>

#include "tests/support/menu_keys.h"

namespace {

namespace vk = platform::vk;

// ---- The stepping rule

struct StepCase {
  int32_t row;
  int16_t value;
  int32_t step;  // +1 Right, -1 Left
  int16_t expected;
};

TEST(OptionStepping, EachRowKindStepsByItsRule) {
  namespace o = option;
  const StepCase cases[] = {
      // the referee round sixteen names and "Random"
      {o::Referee, 15, 1, 16}, {o::Referee, 16, 1, 0}, {o::Referee, 0, -1, 16}, {o::Referee, 7, -1, 6},
      // the volumes over the even numbers
      {o::EffectsVolume, 100, 1, 100}, {o::EffectsVolume, 99, 1, 99}, {o::EffectsVolume, 98, 1, 100},
      {o::EffectsVolume, 1, 1, 2},     {o::EffectsVolume, 1, -1, 1},  {o::EffectsVolume, 2, -1, 0},
      {o::CrowdVolume, 3, -1, 0},      {o::MusicVolume, 0, 1, 2},     {o::MusicVolume, 0, -1, 0},
      {o::MusicVolume, 51, 1, 52},     {o::CrowdVolume, 51, -1, 48},
      // text rows skip the empty cells and wrap round
      {o::PitchMode, 3, 1, 1},  {o::PitchMode, 4, 1, 1},   {o::PitchMode, 4, -1, 3}, {o::PitchMode, 1, -1, 3},
      {o::TargetFps, 1, 1, 2},  {o::TargetFps, 2, 1, 1},   {o::TargetFps, 1, -1, 2},
      {o::Wind, 3, 1, 4},       {o::Wind, 4, 1, 1},        {o::Wind, 1, -1, 4},
      {o::HalfLength, 5, 1, 1}, {o::HalfLength, 1, -1, 5}, {o::PitchType, 6, 1, 1},
      // a text row at 0 (no options file) and values outside the cells
      {o::Injuries, 0, 1, 1},   {o::Injuries, 0, -1, 2},   {o::HalfLength, 40, 1, 1},
      {o::HalfLength, -3, -1, 5}, {o::HalfLength, 40, -1, 5},
  };
  for (const StepCase& c : cases)
    EXPECT_EQ(SteppedOption(c.row, c.value, c.step), c.expected)
        << "row " << c.row << " from " << c.value << (c.step > 0 ? " Right" : " Left");
}

// ---- The rows' texts

TEST(OptionTexts, ARowShowsItsLabelAndItsValueText) {
  namespace o = option;
  RefereeTeam = {};
  SetText(RefereeTeam.Players[3].Name, "H. Vandermeer");
  struct Case {
    int32_t row;
    int16_t value;
    const char* text;
  } const cases[] = {
      {o::Referee, 16, "Referee>Random"},    {o::Referee, 3, "Referee>H. Vandermeer"},
      {o::Wind, 4, "Wind>Random "},          {o::EffectsVolume, 42, "SFX Vol>42"},
      {o::HalfLength, 5, "Half Length>Golden Goal"},
      // a text row at 0 repeats its label at the tab stop
      {o::Injuries, 0, "Injuries>Injuries>"}, {o::PitchMode, 4, "Pitch Mode>"},
  };
  const int16_t kept = GameOptions[0];
  for (const Case& c : cases) {
    const int16_t before = GameOptions[c.row];
    GameOptions[c.row] = c.value;
    EXPECT_EQ(OptionRowText(c.row), c.text);
    GameOptions[c.row] = before;
  }
  GameOptions[0] = kept;
  RefereeTeam = {};
}

// ---- The screen

class OptionsScreenTest : public testing_support::MenuKeysTest {};

TEST_F(OptionsScreenTest, ChangesActAtOnceAndReturnWritesThem) {
  RemoveOptionsFile();
  GameOptions[option::EffectsVolume] = 1;
  GameOptions[option::KeeperSkill] = 2;
  GameOptions[option::Scanner] = 1;
  // SFX Right twice (1 -> 2 -> 4); Keeper Skill Right; Scanner Left (On -> Off).
  std::vector<uint8_t> keys = {vk::Up, vk::Up, vk::Right, vk::Right};  // row 16
  keys.insert(keys.end(), 7, vk::Down);  // row 5
  keys.push_back(vk::Right);
  keys.insert(keys.end(), 5, vk::Down);  // row 10
  keys.push_back(vk::Left);
  keys.push_back(vk::Return);
  Script(keys);
  RunScreen(OptionsMenu);
  EXPECT_EQ(GameOptions[option::EffectsVolume], 4);
  EXPECT_EQ(EffectsVolume, 4) << "the effects volume follows SFX";
  EXPECT_EQ(GameOptions[option::KeeperSkill], 3);
  EXPECT_EQ(KeeperReaction, 3 * 3 + 3) << "the keeper skill acts on leaving";
  EXPECT_EQ(ScannerOff, 1) << "applied at once";
  ASSERT_TRUE(OptionsWritten());
  const std::vector<uint8_t> file = OptionsFile();
  ASSERT_EQ(file.size(), 472u);
  EXPECT_EQ(FileValue(file, OptionsBlock, option::EffectsVolume), 4);
  EXPECT_EQ(FileValue(file, OptionsBlock, option::KeeperSkill), 3);
  EXPECT_EQ(FileValue(file, OptionsBlock, option::Scanner), 2);
  EXPECT_EQ(ScreensNoted(), std::vector<std::string>{"OPTIONS"});
}

TEST_F(OptionsScreenTest, EscKeepsTheChangesInMemoryAndWritesNothing) {
  RemoveOptionsFile();
  GameOptions[option::HalfLength] = 5;
  GameOptions[option::KeeperSkill] = 1;
  Script({vk::Right, vk::Down, vk::Down, vk::Down, vk::Down, vk::Down, vk::Left, vk::Escape});
  RunScreen(OptionsMenu);
  EXPECT_EQ(GameOptions[option::HalfLength], 1) << "Golden Goal Right wraps to 01:00";
  EXPECT_EQ(GameOptions[option::KeeperSkill], 4) << "Low Left wraps to Super";
  EXPECT_EQ(KeeperReaction, 4 * 3 + 3);
  EXPECT_FALSE(OptionsWritten());
  // The kept values reach the file with the next save.
  ASSERT_TRUE(SaveOptions());
  EXPECT_EQ(FileValue(OptionsFile(), OptionsBlock, option::HalfLength), 1);
}

TEST_F(OptionsScreenTest, UpAndDownWrapOverTheEighteenRows) {
  GameOptions[option::CrowdVolume] = 10;
  GameOptions[option::HalfLength] = 1;
  // Up from row 0 is the last row; Down from it row 0 again.
  Script({vk::Up, vk::Right, vk::Down, vk::Right, vk::Escape});
  RunScreen(OptionsMenu);
  EXPECT_EQ(GameOptions[option::CrowdVolume], 12);
  EXPECT_EQ(GameOptions[option::HalfLength], 2);
}

// The selected row's bar on each screen, 16 high, at the place and width
// of its screen; the options groups open 13 pixels lower at rows 4 and 11,
// PAUSED's option rows 13 pixels lower from row 3.
struct BarCase {
  const char* screen;
  void (*draw)();
  TMenuState* state;
  int32_t count, cursor;
  int32_t x, y, width;
};

TEST_F(OptionsScreenTest, TheSelectedRowStandsOnItsBar) {
  const BarCase cases[] = {
      {"options", DrawOptions, &OptionsState, 18, 0, 16, 88, 180},
      {"options", DrawOptions, &OptionsState, 18, 3, 16, 136, 180},
      {"options", DrawOptions, &OptionsState, 18, 4, 16, 165, 180},
      {"options", DrawOptions, &OptionsState, 18, 10, 16, 261, 180},
      {"options", DrawOptions, &OptionsState, 18, 11, 16, 290, 180},
      {"options", DrawOptions, &OptionsState, 18, 17, 16, 386, 180},
      {"controls", DrawControlsMenu, &ControlsMenuState, 4, 2, 16, 120, 180},
      {"redefinition", DrawRedefineKeys1, &KeySet1State, 6, 3, 30, 136, 160},
      {"redefinition 2", DrawRedefineKeys2, &KeySet2State, 6, 5, 30, 168, 160},
      {"joystick", DrawJoystickSetup, &JoystickState, 5, 4, 6, 152, 200},
      {"dribbling", DrawDribblingSetup, &DribblingState, 4, 1, 26, 104, 160},
      {"paused", DrawPauseMenu, &PauseState, 12, 2, 26, 120, 160},
      {"paused", DrawPauseMenu, &PauseState, 12, 3, 26, 149, 160},
      {"paused", DrawPauseMenu, &PauseState, 12, 11, 26, 277, 160},
  };
  PanelOrigin = {430, 20};
  for (const BarCase& c : cases) {
    c.state->count = c.count;
    c.state->cursor = c.cursor;
    DrawScreen(c.draw);
    const std::vector<uint8_t>& frame = platform::headless::FrontFrame();
    auto bar = [&](int32_t x, int32_t y) {
      return frame[static_cast<size_t>(PanelOrigin.y + y) * ScreenWidth + PanelOrigin.x + x] == 146;
    };
    const std::string what = std::string(c.screen) + ", row " + std::to_string(c.cursor);
    // Its top row and left column hold no text.
    for (int32_t i = 0; i < c.width; ++i) ASSERT_TRUE(bar(c.x + i, c.y)) << what << ", x " << c.x + i;
    for (int32_t j = 0; j < 16; ++j) ASSERT_TRUE(bar(c.x, c.y + j)) << what << ", y " << c.y + j;
    EXPECT_FALSE(bar(c.x - 1, c.y)) << what;
    EXPECT_FALSE(bar(c.x + c.width, c.y)) << what;
    EXPECT_FALSE(bar(c.x, c.y - 1)) << what;
    EXPECT_FALSE(bar(c.x, c.y + 16)) << what;
  }
}

}  // namespace
