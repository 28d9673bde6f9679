// Frames of the options and controls screens and of PAUSED to look at,
// written to screens/options/ at 640 x 480 and 800 x 600 over the stadium
// scene: the options, CONTROLS with its key help, a key redefinition half
// done, the joystick and dribbling set-ups, and PAUSED under its "Quit ?".
#include <filesystem>
#include <string>

#include "tests/support/menu_keys.h"

namespace {

namespace headless = platform::headless;

class OptionsScreens : public testing_support::MenuKeysTest,
                       public ::testing::WithParamInterface<std::vector<std::string>> {
 protected:
  void SetUp() override {
    platform::SetArguments(GetParam());
    MenuKeysTest::SetUp();
    LoadOptions();
    ApplyOptionsAndSkill();
    SyncSceneObjects();
    std::filesystem::create_directories(Dir());
  }
  void TearDown() override {
    MenuKeysTest::TearDown();
    platform::SetArguments({});
  }
  static std::string Dir() { return std::string(QV_SCREENS_DIR) + "/options"; }

  // The screen with its panel at rest.
  void Shoot(const std::string& name, void (*draw)()) {
    const std::string size = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight);
    PanelOrigin = {ScreenWidth, 20};
    ResetMenuPanel();
    for (int step = 0; step < 20; ++step) SlideMenuIn();
    DrawScreen(draw);
    EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + "_" + size + ".png"));
  }
};

TEST_P(OptionsScreens, EveryScreen) {
  OptionsState.count = OptionCount;
  OptionsState.cursor = 6;
  GameOptions[option::Referee] = 2;
  Shoot("options", DrawOptions);
  OptionsState.cursor = 16;
  Shoot("options_av", DrawOptions);

  ControlsMenuState = {ControlsMenuCount, 2, {}};
  Shoot("controls", DrawControlsMenu);

  // Three keys taken, the fourth asked for.
  KeySet1State.count = 6;
  KeySet1State.cursor = 3;
  KeySet1State.values[0] = 'Q';
  KeySet1State.values[1] = 'A';
  KeySet1State.values[2] = 'O';
  Shoot("redefine_keys", DrawRedefineKeys1);

  JoystickState = {5, 1, {2, 3, 1, 4}};
  Shoot("joystick", DrawJoystickSetup);
  JoystickState.cursor = 4;
  Shoot("joystick_exit", DrawJoystickSetup);

  DribblingState = {4, 2, {1, 2, 1, 2}};
  Shoot("dribbling", DrawDribblingSetup);

  PauseState = {PauseRowCount, 5, {}};
  Shoot("paused", DrawPauseMenu);
  PauseState.cursor = 2;
  SetText(ConfirmText, "Quit ?");
  ConfirmChoice = 1;
  BoxUnderlay = DrawPauseMenu;
  Shoot("paused_quit", DrawConfirmBox);
  BoxUnderlay = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Sizes, OptionsScreens,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"800", "600"}));

}  // namespace
