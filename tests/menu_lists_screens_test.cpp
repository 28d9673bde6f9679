// Frames of the list screens and the attract background to look at, written
// to screens/lists/ at 640 x 480 and 800 x 600: replay lists of 5 and 44,
// saved-game lists of 3 and 32 (both run past the bottom of the smaller
// screen, drawn safely), the delete box over a list, and the main menu over
// a replay playing behind it from three camera presets.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/menu_lists.h"

namespace {

namespace headless = platform::headless;

// The test parameter is the list of program arguments, so each test here runs once per screen
// size.
class ListsScreens : public testing_support::MenuListsTest,
                     public ::testing::WithParamInterface<std::vector<std::string>> {
 protected:
  std::vector<std::string> Arguments() const override { return GetParam(); }
  void SetUp() override {
    MenuListsTest::SetUp();
    FillKeyNames();
    LoadOptions();
    ApplyOptionsAndSkill();
    SyncSceneObjects();
    std::filesystem::create_directories(Dir());
  }
  // Gives up after ten steps, so a state that is not reached fails the caller's assertion instead
  // of hanging the test. If the state already holds, no step is taken.
  static bool StepUntil(uint8_t state) {
    for (int i = 0; i < 10 && AttractState != state; ++i) AttractStep();
    return AttractState == state;
  }
  static std::string Dir() { return std::string(QV_SCREENS_DIR) + "/lists"; }
  // Read from the live screen size and put in each file name, so the second size does not
  // overwrite the frames of the first.
  static std::string Size() { return std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight); }

  // The screen with its panel at rest.
  static void Shoot(const std::string& name, void (*draw)()) {
    // The panel starts at the right edge of the screen and the slide steps bring it in; without
    // them the frame would not show it at rest.
    PanelOrigin = {ScreenWidth, 20};
    ResetMenuPanel();
    for (int step = 0; step < 25; ++step) SlideMenuIn();
    DrawScreen(draw);
    EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + "_" + Size() + ".png"));
  }
  // Fills only the name table and its count; no files are made. The first eight names come from
  // the words, later ones from the stem and their index: entry 8 with "Replay" reads "Replay 8".
  // The table must have room for count names.
  static void Names(char (*names)[64], int32_t count, int32_t& counted, const char* stem) {
    static const char* const words[] = {"Cup Final", "Derby day", "Late winner", "Rain match",
                                        "Own goal",  "Penalties", "Long range",  "Header"};
    counted = count;
    for (int32_t i = 0; i < count; ++i)
      SetText(names[i], std::string(i < 8 ? words[i] : stem) + (i < 8 ? "" : " " + IntText(i)));
  }
};

TEST_P(ListsScreens, Lists) {
  Names(ReplayNames, 5, ReplayNameCount, "Replay");
  FileListState.cursor = 3;
  Shoot("replays_5", DrawReplayList);
  Names(ReplayNames, 44, ReplayNameCount, "Replay");
  FileListState.cursor = 30;
  Shoot("replays_44", DrawReplayList);
  Names(SavedNames, 3, SavedNameCount, "Season");
  FileListState.cursor = 1;
  Shoot("saved_3", DrawSavedGameList);
  Names(SavedNames, 32, SavedNameCount, "Season");
  // Cursors count from 0, so this is the last of the 32 entries.
  FileListState.cursor = 31;
  Shoot("saved_32", DrawSavedGameList);

  Names(ReplayNames, 5, ReplayNameCount, "Replay");
  FileListState.cursor = 1;
  // The text is set by hand and has to match the entry under the cursor: index 1 is "Derby day".
  SetText(ConfirmText, "Delete replay : Derby day ?");
  ConfirmChoice = 1;
  BoxUnderlay = DrawReplayList;
  Shoot("delete_box", DrawConfirmBox);
  // The underlay is a global, so it is cleared to keep the list from showing up in later tests.
  BoxUnderlay = nullptr;
}

TEST_P(ListsScreens, MainMenuOverTheAttract) {
  ASSERT_TRUE(MakeReplay("behind", 400, 2, 0x3800, 0x2000, 3));
  for (int32_t preset : {1, 4, 8}) {
    SCOPED_TRACE(preset);
    // Starts the attract afresh for each preset, so the three views show the same stretch of the
    // replay.
    ResetAttract();
    AttractIndex = 0;
    AttractStep();
    ASSERT_EQ(AttractState, AttractPlaying);
    ASSERT_LT(preset, CameraPresetCount);
    // SetCameraView takes no argument, so the preset has to be stored first.
    CurrentPreset = preset;
    SetCameraView();
    for (int frame = 0; frame < 90; ++frame) AttractStep();
    MainMenuState.count = 11;
    MainMenuState.cursor = 7;
    Shoot("main_menu_attract_view" + IntText(preset), DrawMainMenu);
  }
}

TEST_P(ListsScreens, TheDemoReplaysBehindTheMainMenu) {
  testing_support::CopyDemoReplays(folder_.path());
  MainMenuState.count = 11;
  MainMenuState.cursor = 0;
  for (int32_t demo = 1; demo <= 3; ++demo) {
    // The loop at the end of each pass runs the demo out. Otherwise this would return at once with
    // the same demo still playing.
    ASSERT_TRUE(StepUntil(AttractPlaying));
    // Demos 1, 2 and 3 get presets 2, 4 and 6, and are shot after 220, 240 and 260 steps.
    CurrentPreset = 2 * demo;
    SetCameraView();
    for (int frame = 0; frame < 200 + 20 * demo; ++frame) AttractStep();
    Shoot("demo" + IntText(demo) + "_view" + IntText(CurrentPreset), DrawMainMenu);
    while (AttractState == AttractPlaying) AttractStep();
  }
}

// The empty list leaves the default 640 x 480.
INSTANTIATE_TEST_SUITE_P(Sizes, ListsScreens,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"800", "600"}));

}  // namespace
