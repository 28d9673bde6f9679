// Frames of the side panel to look at, written to screens/sidepanel/: the
// panel at rest beside a match at half time (goals, a booking and a
// sending-off, statistics, wind), the line-up without its bars, and the
// card of a training exercise, at 640 x 480 and 800 x 600.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/menu/menu.h"
#include "platform/headless.h"
#include "tests/support/match_fixture.h"

namespace {

namespace headless = platform::headless;

class SidePanelScreens : public testing_support::PreparedMatchTest,
                         public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {
 protected:
  void SetUp() override {
    StartAt(GetParam().first, GetParam().second);
    std::filesystem::create_directories(Dir());
    PreparedMatchTest::SetUp();
    InitExercises();
    PrepareKickOff({.pitchType = 3, .wind = {12, 16}});
    PlaceTeamsInHalves();
    LayoutScoreBar();
  }
  void TearDown() override {
    MatchMode = 0;
    MatchState = 0;
    HalfCounter = 0;
    PanelPinned = 0;
    PanelOrigin = {ScreenWidth, 0};
    PreparedMatchTest::TearDown();
  }
  static std::string Dir() { return std::string(QV_SCREENS_DIR) + "/sidepanel"; }
  static void Shoot(const std::string& name) {
    PanelOrigin = {ScreenWidth, 20};
    ResetMenuPanel();
    for (int step = 0; step < 25; ++step) SlideMenuIn();
    RenderFrameWith(DrawMatchInfo);
    const std::string size = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight);
    EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + "_" + size + ".png")) << name;
  }
};

TEST_P(SidePanelScreens, HalfTimeLineUpAndExercise) {
  Score[0] = 2;
  Score[1] = 1;
  MatchTeams[0].Players[9].MatchGoals = 2;
  MatchTeams[1].Players[10].MatchGoals = 1;
  MatchTeams[0].Players[4].MatchCards = 1;
  MatchTeams[1].Players[3].MatchCards = 2;
  MatchTeams[1].PlayStyle = 3;
  MatchStats.side[0] = {7, 4, 3, 61, 140, 90};
  MatchStats.side[1] = {4, 6, 2, 48, 110, 55};
  MatchStats.middleThird = 105;
  MatchState = state::HalfTime;
  Shoot("half_time");

  MatchState = state::LineUp;
  HalfCounter = 1;
  Shoot("line_up");

  MatchMode = ExerciseMode;
  for (uint8_t exercise : {uint8_t{4}, uint8_t{8}}) {
    CurrentExercise = exercise;
    TrainingState.values[exercise + 1] = exercise == 4 ? 547 : 0;
    Shoot("exercise_" + std::to_string(exercise + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SidePanelScreens,
                         ::testing::Values(std::make_pair(640, 480), std::make_pair(800, 600)));

}  // namespace
