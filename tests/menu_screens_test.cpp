// Frames of the front end to look at, written to screens/menu/: every
// screen with its panel at rest and half-way in, at 640 x 480 and 800 x 600,
// over the stadium scene the menus stand in front of.
#include <filesystem>
#include <string>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/audio_headless.h"
#include "tests/support/match_engine.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;

// Draws the menu screens straight from state set by hand, with no keys and no screen loop, and
// saves each one as two PNG files for a person to look at. The parameter is the program's argument
// list, set before the match engine starts, so one test body serves both sizes. SetUp brings up
// the data, the engine and the options; the test then fills in a screen's state and hands its draw
// function to Shoot. Only the panel's resting place and the writing of the files are checked, not
// the pictures.
class MenuScreens : public testing_support::GameDataTest,
                    public ::testing::WithParamInterface<std::vector<std::string>> {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    testing_support::ClearObjectTables();
    CursorRings[0] = CursorRings[1] = nullptr;
    platform::SetArguments(GetParam());
    // A failed load ends SetUp here; googletest then skips the test body but still runs TearDown.
    ASSERT_TRUE(LoadGameData());
    LoadSqrtTable();
    InitMatchEngine();
    FillKeyNames();
    LoadOptions();
    ApplyOptionsAndSkill();
    SyncSceneObjects();
    std::filesystem::create_directories(Dir());
  }
  void TearDown() override {
    TeamStatsMode = 0;
    testing_support::StopMatchEngine();
    headless::ResetAudio();
    platform::SetArguments({});
    GameDataTest::TearDown();
  }
  static std::string Dir() { return std::string(QV_SCREENS_DIR) + "/menu"; }

  // The screen with its panel at rest, and five steps into its slide.
  void Shoot(const std::string& name, void (*draw)()) {
    const std::string size = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight);
    // Starting again from the right edge makes the five steps count from the same place, wherever
    // the last picture left the panel.
    PanelOrigin = {ScreenWidth, 20};
    ResetMenuPanel();
    for (int step = 0; step < 5; ++step) SlideMenuIn();
    DrawScreen(draw);
    EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + "_sliding_" + size + ".png"));
    for (int step = 0; step < 20; ++step) SlideMenuIn();
    // The 25 steps must be enough to reach rest: x is 640 - 210 = 430 on the small screen and 800
    // - 210 = 590 on the large one.
    EXPECT_EQ(PanelOrigin.x, std::max(ScreenWidth - 210, 430));
    DrawScreen(draw);
    EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + "_" + size + ".png"));
  }
};

TEST_P(MenuScreens, EveryScreen) {
  MainMenuState.count = 11;
  MainMenuState.cursor = 0;
  Shoot("main_menu", DrawMainMenu);
  MainMenuState.cursor = 7;
  Shoot("main_menu_replays", DrawMainMenu);

  ControlsState.count = 2;
  ControlsState.cursor = 1;
  ControlsState.values[0] = control::Keys1;
  ControlsState.values[1] = control::Computer;
  Shoot("select_controls", DrawControlsChoice);

  TeamGridRows = 27;
  TeamChoiceState.values[0] = 2;
  TeamChoiceState.values[1] = 5;
  TeamGridScroll = 0;
  Shoot("select_teams", DrawTeamChoice);
  // The real count is kept aside and put back after the scrolled picture, because the team
  // statistics picture draws from the same global.
  const int32_t teams = TeamCount;
  TeamCount = 200;  // enough to scroll: the arrows blink
  TeamGridScroll = 27;
  FrameCounter = 16;
  Shoot("select_teams_scrolled", DrawTeamChoice);
  TeamCount = teams;
  TeamGridScroll = 0;
  TeamStatsMode = 1;
  Shoot("team_stats", DrawTeamChoice);
  TeamStatsMode = 0;

  TrainingState.count = 11;
  TrainingState.cursor = 3;
  TrainingState.values[0] = control::Keys2;
  // Slot 0 holds the control choice, so the results start at 1: 961, 1022 and 1083 for the first
  // three and 0 for the rest, which puts both kinds of row in one picture.
  for (int i = 1; i <= 10; ++i) TrainingState.values[i] = static_cast<int16_t>(i < 4 ? 900 + 61 * i : 0);
  Shoot("training", DrawTraining);

  PlaceholderTitle = "OPTIONS";
  Shoot("placeholder", DrawPlaceholder);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreens,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"800", "600"}));

}  // namespace
