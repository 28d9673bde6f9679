// Frames of the set pieces to look at, written to screens/setpieces/: a
// direct free kick with its wall, a penalty with the swinging aim marker and
// the keeper on his line, the shoot-out line-up with the marks in the score
// bar, a keeper mid-dive, the booking and sending-off panels, and an injured
// player helped off with his substitute coming on. Each begins where the
// game begins it (the foul as the sliding tackle gives it, the shoot-out as
// the match loop starts it) and is then stepped as the match loop steps it,
// a frame drawn every step; nothing is placed where the rules place it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/krgdx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "platform/headless.h"
#include "tests/support/match_fixture.h"

namespace {

namespace headless = platform::headless;

constexpr int32_t PenaltySpotY0 = 0x78000;

class SetPieceScreens : public testing_support::PreparedMatchTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Dir());
    PreparedMatchTest::SetUp();
    // The card panel and the messages wait three seconds on the clock.
    headless::SetReadCost(1000);
    size_ = std::to_string(ScreenWidth);
    PrepareKickOff();
    LineUp();
    GameOptions[option::Injuries] = 0;
    GameOptions[option::Bookings] = 1;
    RandomSeed = 0;
  }
  static std::string Dir() { return std::string(QV_SCREENS_DIR) + "/setpieces"; }

  // The frame the match draws, then one pass of the match loop without its
  // keys, replays and clock pacing: a panel or message the pass shows
  // stays on the screen over that frame.
  static void Step() {
    RenderFrame();
    UpdateCrowdSound();
    UpdateDistances();
    SeparatePlayers();
    UpdateRules();
    MoveOfficials();
    UpdateAnimations();
    MoveBall();
    UpdateClock();
    SyncSceneObjects();
  }
  // Steps until done holds after one (at most limit steps); the steps
  // taken, or -1.
  static int StepUntil(const std::function<bool()>& done, int limit = 1500) {
    for (int n = 1; n <= limit; ++n) {
      Step();
      if (done()) return n;
    }
    return -1;
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // The frame of the scene as it stands.
  void Keep(const std::string& name) const {
    RenderFrame();
    KeepScreen(name);
  }
  // The screen as the last pass left it: a panel over the frame before.
  void KeepScreen(const std::string& name) const {
    EXPECT_TRUE(headless::WriteFrontPng(Dir() + "/" + name + "_" + size_ + ".png")) << name;
  }

  // Both teams in their halves, the keepers in their goals.
  static void LineUp() {
    PlaceTeamsInHalves();
    Keepers[0]->y = GoalLine0 + 0xC000;
    Keepers[1]->y = GoalLine1 - 0xC000;
    SyncSceneObjects();
  }
  // A foul on the fouled side's player as the sliding tackle gives it: he
  // lies where he was brought down, with the ball at his feet, and the
  // referee's free kick starts; the fouler beside him is to be booked (0:
  // an excused foul, nobody booked, nobody moved).
  static void Foul(uint8_t fouled, uint8_t player, TTargetPoint at, uint8_t fouler) {
    TPerson& p = *SidePlayers[fouled][player];
    p.x = at.x;
    p.y = at.y;
    p.action = action::Fallen;
    p.PoseIndex = AnimationTable[p.kind][action::Fallen][AnimFirst];
    p.PoseStep = 1;
    p.Running = 1;
    if (fouler != 0) {
      TPerson& f = *SidePlayers[1 - fouled][fouler];
      f.x = at.x + 0x3000;
      f.y = at.y + (fouled == 0 ? 0x4000 : -0x4000);
    }
    BallPosition = {at.x, at.y + (fouled == 0 ? 0x2000 : -0x2000), 0};
    BallVelocity = {0, 0, 0};
    MatchState = state::OpenPlay;
    MatchSubState = 1;
    ActivePlayer[fouled] = &p;
    ActiveIndex[fouled] = player;
    RestartSide = fouled;
    SetMatchState(state::FreeKick);
    RestartTaker = player;
    PendingBooking = fouler;
  }
  static bool Arrived(const TPerson& p) { return p.Running == 0 && p.action == action::Normal; }

  std::string size_;
};

// The screens at both sizes: the free kick and the penalty.
class SetPieceScreensAt : public SetPieceScreens,
                          public testing::WithParamInterface<std::pair<int32_t, int32_t>> {
 protected:
  void SetUp() override {
    StartAt(GetParam().first, GetParam().second);
    SetPieceScreens::SetUp();
  }
};

TEST_P(SetPieceScreensAt, DirectFreeKickWithItsWallAndItsKick) {
  ASSERT_EQ(ScreenWidth, GetParam().first);
  // Side 0's number 7 brought down 700 units from goal 1, right of centre.
  // Side 0 is played from the keys and takes its time: the kick comes at
  // tick 300, the wall long formed (a computer side strikes at tick 100,
  // often before the wall has walked into place).
  PrepareKickOff({.controls = {control::Keys1, control::Computer}});
  LineUp();
  const TTargetPoint at = {0x150000, 0x230000};
  Foul(0, 7, at, 0);
  Step();
  ASSERT_EQ(MatchState, state::FreeKick);
  ASSERT_EQ(RestartParam, -1) << "a direct free kick";
  Keep("freekick_awarded");
  ASSERT_GT(StepUntil([] { return MatchSubState == 1; }), 0) << "the taker reaches his run-up";
  ASSERT_GT(StepUntil([] { return StateTicks == 280; }), 0);
  Keep("freekick_wall");
  // The wall: players 4 to 7 of the defending side in a line 216 units
  // out toward the near post, 24 units apart toward the middle.
  for (int i = 4; i <= 7; ++i) {
    const TPerson& w = *SidePlayers[1][i];
    EXPECT_NEAR(w.x, at.x + 9 * FreeKickAim.x - (i - 4) * 0x6000, 0x3000) << i;
    EXPECT_NEAR(w.y, at.y + 9 * FreeKickAim.y - (i - 4) * ((at.x - CentreSpotX) / 32), 0x3000) << i;
  }
  // The kick at tick 300; the ball in flight.
  ASSERT_GT(StepUntil([] { return MatchSubState == 2; }), 0);
  ASSERT_GT(StepUntil([] { return BallSpeedSq > 4; }), 0) << "the kick";
  Steps(12);
  Keep("freekick_struck");
}

TEST_P(SetPieceScreensAt, PenaltyWithItsMarkerAndTheKeeperOnHisLine) {
  ASSERT_EQ(ScreenWidth, GetParam().first);
  // Side 1's number 9 brought down in goal 0's area, out by the right
  // corner of the goal area.
  Foul(1, 9, {0x160000, 0x60000}, 3);
  Step();
  ASSERT_EQ(MatchState, state::Penalty);
  // The message when the taker has walked for 30 steps.
  ASSERT_GT(StepUntil([] { return StateTicks == 31 || MatchSubState == 1; }), 0);
  ASSERT_EQ(MatchSubState, 0) << "the taker still walking";
  KeepScreen("penalty_message");
  ASSERT_GT(StepUntil([] { return MatchSubState == 1; }), 0) << "the taker reaches the spot";
  EXPECT_EQ(BallPosition.y, PenaltySpotY0);
  Steps(30);
  Keep("penalty_marker");
  EXPECT_NE(AimMarker->x, 0) << "the marker is shown";
  EXPECT_NEAR(Keepers[0]->y, GoalLine0, 0x2000) << "the keeper on his line";
  // The kick and the keeper's answer to it.
  ASSERT_GT(StepUntil([] { return MatchState == state::OpenPlay; }), 0);
  Steps(6);
  Keep("penalty_struck");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SetPieceScreensAt,
                         testing::Values(std::pair<int32_t, int32_t>{640, 480},
                                         std::pair<int32_t, int32_t>{1600, 1200}),
                         [](const auto& info) { return "w" + std::to_string(info.param.first); });

TEST_F(SetPieceScreens, BookingAndSendingOffPanels) {
  // A first booking: the panel with the yellow card over the free kick.
  Foul(0, 7, {0x100000, 0x1C0000}, 4);
  const TPlayerRecord& fouler = MatchTeams[1].Players[4];
  ASSERT_GT(StepUntil([&] { return fouler.MatchCards == 1; }), 0);
  KeepScreen("booked_panel");
  EXPECT_EQ(PendingBooking, 0);
  // A second one for the same player, later: red, and he walks off while
  // the kick is taken.
  ASSERT_GT(StepUntil([] { return MatchState == state::OpenPlay; }), 0);
  LineUp();
  Foul(0, 9, {0x140000, 0x1D0000}, 4);
  ASSERT_GT(StepUntil([&] { return fouler.MatchCards == 2; }), 0);
  KeepScreen("sent_off_panel");
  // He walks off to the right touchline until the kick, then leaves the
  // pitch.
  const int32_t carded = SidePlayers[1][4]->x;
  ASSERT_GT(StepUntil([] { return MatchSubState == 1 && StateTicks == 80; }), 0);
  Keep("sent_off_waiting");
  EXPECT_GT(SidePlayers[1][4]->x, carded + 0x20000);
  ASSERT_GT(StepUntil([] { return MatchSubState == 2; }), 0);
  Steps(8);
  Keep("sent_off_gone");
  EXPECT_EQ(SidePlayers[1][4]->action, action::OffPitch);
}

TEST_F(SetPieceScreens, InjuredPlayerHelpedOffAndReplaced) {
  GameOptions[option::Injuries] = 1;
  // The injury is one foul in about thirteen: the first seed that gives
  // one, from a fresh line-up each time.
  bool injured = false;
  for (uint32_t seed = 0; seed < 200 && !injured; ++seed) {
    PrepareKickOff();
    LineUp();
    RandomSeed = seed;
    Foul(1, 6, {0x150000, 0x140000}, 0);
    injured = StepUntil([] { return MatchState == state::Injury || MatchSubState == 1; }) > 0 &&
              MatchState == state::Injury;
  }
  ASSERT_TRUE(injured);
  const std::string name(MatchTeams[1].Players[6].Name);
  // The first step of the injury shows its message over the pitch.
  Step();
  KeepScreen("injury_message");
  Steps(40);
  Keep("injury_walking_off");
  ASSERT_GT(StepUntil([] { return MatchSubState == 1; }), 0) << "he reaches the touchline";
  KeepScreen("injury_substitute_message");
  EXPECT_NE(std::string(MatchTeams[1].Players[6].Name), name) << "a substitute took his slot";
  Steps(30);
  Keep("injury_substitute_on");
  // Back at the ball, the substitute takes the free kick.
  ASSERT_GT(StepUntil([] { return MatchState == state::FreeKick; }), 0);
  EXPECT_EQ(MatchSubState, 1);
  Keep("injury_free_kick_resumes");
}

TEST_F(SetPieceScreens, ShootoutLineUpWithTheMarks) {
  Score[0] = Score[1] = 1;
  ShootoutMode = 1;
  std::memset(ShootoutMarks, 0, sizeof ShootoutMarks);
  MatchState = state::Shootout;
  MatchSubState = 0;
  StateTicks = 0;
  RestartParam = 0;
  // Three kicks each, then the fourth kicker at the spot, the marker
  // swinging, the other players along the halfway line.
  ASSERT_GT(StepUntil([] { return RestartParam == 4 && MatchSubState == 1; }, 20000), 0)
      << ShootoutMarks[0] << "|" << ShootoutMarks[1];
  Steps(20);
  Keep("shootout_lineup");
  EXPECT_EQ(std::strlen(ShootoutMarks[0]), 3u);
  EXPECT_EQ(std::strlen(ShootoutMarks[1]), 3u);
  ASSERT_GT(StepUntil([] { return MatchSubState == 2 && StateTicks >= 5000; }), 0);
  Steps(8);
  Keep("shootout_kick");
}

// A keeper's dive at a shot from open play: side 1's forward strikes hard
// and low from just outside goal 0's area, toward the far side of the goal.
TEST_F(SetPieceScreens, KeeperMidDive) {
  // The closest view of the match camera.
  MatchZoom = ScreenWidth * 3 / 8;
  SetPitchZoom(MatchZoom, true);
  KeeperReaction = 9;
  MatchState = state::OpenPlay;
  MatchSubState = 1;
  RestartSide = 1;
  RestartTaker = 9;
  TPerson& striker = *SidePlayers[1][9];
  striker.x = 0x138000;
  striker.y = 0x7C000;
  BallPosition = {0x130000, 0x78000, 0x800};
  BallVelocity = {-4000, -15000, 700};
  ShotClock = 0;
  KeeperClock = 100;
  KeeperCountdown = 0;
  for (TBallHistoryEntry& e : BallHistory.entries) e = {BallPosition, BallVelocity};
  for (int i = 0; i < 100; ++i) FollowBallCameraSmooth();
  const TPerson& keeper = *Keepers[0];
  const int32_t mark = NewestKeeperMark;
  ASSERT_GT(StepUntil([&] { return keeper.action != action::Normal; }, 60), 0) << "he dives";
  EXPECT_NE(NewestKeeperMark, mark) << "a long dive marks the grass";
  Steps(5);
  Keep("keeper_mid_dive");
  Steps(14);
  Keep("keeper_down");
}

}  // namespace
