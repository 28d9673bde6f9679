// Frames of a match to look at, written to screens/match/: the set-up match
// from the start-up camera at 640 x 480 and at 1600 x 1200 with both teams
// placed in their halves, the stadium from a free camera, a kit clash that
// puts the away side in its second kit, and a lob as it flies and bounces.
// Every frame is drawn by the game's own frame drawing after the program's
// real start-up and match set-up on the generated game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "platform/headless.h"
#include "tests/support/match_fixture.h"

namespace {

namespace headless = platform::headless;

std::string Dir() { return std::string(QV_SCREENS_DIR) + "/match"; }

class MatchScreens : public testing_support::PreparedMatchTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Dir());
    PreparedMatchTest::SetUp();
  }

  // The frame as the match draws it, on screen and written to a file.
  static void Shoot(const std::string& name) {
    SyncSceneObjects();
    RenderFrame();
    EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + ".png")) << name;
  }
  // The same scene from a free camera low beside the halfway line, looking
  // across the kick-off: the kits, the officials and the ball up close.
  static void ShootBeside(const std::string& name, int32_t focusX = 16896) {
    const TCamera startUp = Camera;
    FreeCamera = 1;
    Camera = {focusX, 24200, 400, 1024 - 90, 0, 512, -9000};
    UpdateCameraMatrix();
    Shoot(name);
    FreeCamera = 0;
    Camera = startUp;
    UpdateCameraMatrix();
  }
  static uint8_t Screen(int32_t x, int32_t y) {
    return headless::FrontFrame()[static_cast<size_t>(y) * headless::DisplayWidth() + x];
  }
  // The columns of a screen row that hold the colour.
  static std::vector<int32_t> ColumnsOf(int32_t y, uint8_t colour) {
    std::vector<int32_t> xs;
    for (int32_t x = 0; x < headless::DisplayWidth(); ++x)
      if (Screen(x, y) == colour) xs.push_back(x);
    return xs;
  }
  // The line colour the pitch markings were given, as the light of the
  // scene shows it.
  static uint8_t LineColour() {
    const TPolygonRecord& face = SceneObjects[1].polygons[0];
    return ShadeTable[face.light * 256 + (face.colour & 255)];
  }
};

// The start-up camera looks straight down on the centre spot: the circle is
// the widest run of line colour across the middle rows, the halfway line
// crosses the screen, and the ball lies in the middle.
void CheckStartUpFrame(int32_t width, uint8_t line) {
  const int32_t height = headless::DisplayHeight();
  const int32_t scale100 = width * 100 / 640;
  // The halfway line: a row (near the middle) mostly in line colour.
  int32_t halfway = -1;
  for (int32_t y = height / 2 - height / 10; y < height / 2 + height / 10 && halfway < 0; ++y) {
    int32_t n = 0;
    for (int32_t x = 0; x < width; ++x)
      n += headless::FrontFrame()[static_cast<size_t>(y) * width + x] == line;
    if (n > width / 2) halfway = y;
  }
  ASSERT_GE(halfway, 0) << "no halfway line";
  // The circle crosses a row a little above the halfway line on both sides
  // of the centre, about 185 pixels out at 640.
  const int32_t y = halfway - 4 * scale100 / 100;
  int32_t left = -1, right = -1;
  for (int32_t x = 0; x < width / 2; ++x)
    if (headless::FrontFrame()[static_cast<size_t>(y) * width + x] == line) {
      left = x;
      break;
    }
  for (int32_t x = width - 1; x >= width / 2; --x)
    if (headless::FrontFrame()[static_cast<size_t>(y) * width + x] == line) {
      right = x;
      break;
    }
  ASSERT_GE(left, 0);
  ASSERT_GE(right, 0);
  const int32_t radius = (right - left) / 2;
  EXPECT_NEAR(radius, 185 * scale100 / 100, 10 * scale100 / 100);
  EXPECT_NEAR((left + right) / 2, width / 2, 3 * scale100 / 100);
  // The ball hides the line on the centre spot.
  EXPECT_NE(headless::FrontFrame()[static_cast<size_t>(halfway) * width + width / 2], line);
  // The cursor rings lie under the active players.
  for (int32_t s = 0; s < 2; ++s) {
    EXPECT_EQ(CursorRings[s]->x, ActivePlayer[s]->object->x);
    EXPECT_EQ(CursorRings[s]->y, ActivePlayer[s]->object->y);
  }
}

TEST_F(MatchScreens, SetUpMatchAt640) {
  PrepareKickOff();
  PlaceTeamsInHalves();
  Shoot("setup_640x480");
  CheckStartUpFrame(640, LineColour());
  ShootBeside("setup_640x480_beside");
  // The referee up close.
  FreeCamera = 1;
  const TCamera startUp = Camera;
  Camera = {Officials[0]->x >> 6, Officials[0]->y >> 6, 250, 1024 - 110, 0, 512, -5000};
  UpdateCameraMatrix();
  Shoot("setup_640x480_referee");
  FreeCamera = 0;
  Camera = startUp;
}

class MatchScreens1600 : public MatchScreens {
 protected:
  void SetUp() override {
    StartAt(1600, 1200);
    MatchScreens::SetUp();
  }
};

TEST_F(MatchScreens1600, SetUpMatchAt1600) {
  ASSERT_EQ(ScreenWidth, 1600);
  EXPECT_EQ(MatchZoom, 1600 * 148 / 640);
  PrepareKickOff();
  PlaceTeamsInHalves();
  Shoot("setup_1600x1200");
  CheckStartUpFrame(1600, LineColour());
  ShootBeside("setup_1600x1200_beside", 16896 + 2000);
}

// The stadium from free cameras: the whole ground from behind goal 1, and
// a corner of goal 0 close up, the flags in a wind blowing toward goal 0 and
// the right touchline, the keepers in their goals, the linesmen on their
// lines.
TEST_F(MatchScreens, StadiumFromAFreeCamera) {
  PrepareKickOff({.pitchType = 3, .wind = {12, -9}});
  PlaceTeamsInHalves();
  Keepers[0]->y = GoalLine0 + 0x8000;
  Keepers[1]->y = GoalLine1 - 0x8000;
  Officials[1]->x = TouchLineLeft - 0x6000;
  Officials[2]->x = TouchLineRight + 0x6000;
  FreeCamera = 1;
  struct View {
    const char* name;
    TCamera camera;
  };
  for (const View& v : {View{"stadium_ground", {16896, 27000, 0, 1024 - 150, 0, 0, -52000}},
                        View{"stadium_goal0", {16896, 4000, 0, 1024 - 170, 0, 1024, -16000}},
                        View{"stadium_corner", {28000, 5500, 0, 1024 - 230, 0, 256, -9000}},
                        View{"stadium_flag", {30720, 3072, 700, 1024 - 60, 0, 1536, -3500}},
                        View{"stadium_flag_above", {30500, 3300, 0, 512, 0, 0, -2500}}}) {
    Camera = v.camera;
    UpdateCameraMatrix();
    Shoot(v.name);
  }
  FreeCamera = 0;
}

// The away side's first kit is the home side's: it changes into its
// second, white with blue stripes.
TEST_F(MatchScreens, KitClashPutsTheAwaySideInItsSecondKit) {
  TTeamRecord& away = Teams[1];
  const TTeamRecord& home = Teams[0];
  away.HomeShirt = home.HomeShirt;
  away.HomeArms = home.HomeArms;
  away.HomeShorts = home.HomeShorts;
  away.HomeSocks = home.HomeSocks;
  away.HomeKitStyle = home.HomeKitStyle;
  away.AwayShirt = away.AwaySocks = 255;
  away.AwayArms = away.AwayShorts = 37;
  away.AwayKitStyle = 1;
  const uint8_t second = away.AwayShirt;
  PrepareKickOff();
  EXPECT_EQ(KitsSwapped, 1);
  EXPECT_EQ(MatchTeams[1].HomeShirt, second);
  EXPECT_EQ(MatchTeams[1].HomeKitStyle, 1);
  PlaceTeamsInHalves();
  Shoot("kit_clash");
  ShootBeside("kit_clash_beside");
}

// A lob through side 0's midfield toward the halfway line, at 1600 x 1200 with the
// match camera over its path and again from a free camera beside it, drawn
// at the steps given and at every bounce, when the ball meets its shadow.
TEST_F(MatchScreens1600, LobFliesAndBouncesOntoItsShadow) {
  PrepareKickOff();
  PlaceTeamsInHalves();
  for (TSideControl& c : SideControls) c.AfterTouch = 0;
  MatchState = state::OpenPlay;
  MatchSubState = 1;
  BallPosition = {CentreSpotX + 0x8000, CentreSpotY - 0x40000, 0};
  BallVelocity = {300, 2400, 1140};
  BallAbsVelocity = {300, 2400, 1140};
  auto shootBoth = [](const std::string& name) {
    Shoot(name);
    ShootBeside(name + "_beside", BallPosition.x >> 6);
  };
  const std::vector<int32_t> steps = {0, 15, 30, 45, 60, 90};
  std::vector<int32_t> bounces;
  for (int32_t step = 0; step <= 90; ++step) {
    bool bounced = false;
    if (step > 0) {
      const int32_t vz = BallVelocity.z;
      MoveBall();
      // A bounce: the ball came down and is on the grass.
      bounced = vz < 0 && BallPosition.z == 0 && BallVelocity.z > 0;
      if (bounced) bounces.push_back(step);
    }
    const bool listed = std::find(steps.begin(), steps.end(), step) != steps.end();
    if (listed)
      shootBoth("lob_step" + std::to_string(step));
    else if (bounced && bounces.size() <= 3)
      shootBoth("lob_bounce_step" + std::to_string(step));
  }
  // Up at 1140 less 80 a step, down on the 30th; half of that speed back
  // on this pitch.
  ASSERT_GE(bounces.size(), 2u);
  EXPECT_EQ(bounces[0], 30);
  EXPECT_EQ(bounces[1], 44);
}

}  // namespace
