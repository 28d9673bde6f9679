// The referee, state by state, on a hand-built pitch: the step counts of the
// line-up, the kick-off and the periods, the restarts' spots and kicks, and
// the change of ends there and back. Each test steps the rules alone (the
// bodies do not move), placing the persons and faking the ball distances the
// step reads.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/testing.h"
#include "tests/support/match_people.h"

namespace {

using testing_support::ParkX;
// 1 << 20 is the square of 1024 units, far above the squared reaches the tests cross, such as 256
// for 16 units or 72 for the throw.
constexpr int32_t Far = 1 << 20;  // a squared ball distance nobody reaches

// Fills the whole table with one neutral row and then overwrites the throw-in row, so the loop has
// to come first. The throw row's first column, 95, is the PoseIndex the throw-in test expects from
// the taker.
void FillAnimationTable() {
  for (auto& kind : AnimationTable)
    for (auto& row : kind) {
      const int32_t normal[6] = {1, 42, 34, 0, 0, 100};
      for (int c = 0; c < 6; ++c) row[c] = normal[c];
    }
  const int32_t throwRow[6] = {95, 104, 104, 20, 20, 99999999};
  for (int c = 0; c < 6; ++c) AnimationTable[2][3][c] = throwRow[c];
}

// Whether the positioning moves are the real ones: a real MovePlayerTo sets
// a direction and the running flag toward a far point.
bool MovesAreReal() {
  // The probe takes over slot 5 of side 0 for one call and is sent 0x80000 sub-units, or 512
  // units, to its right. That is far enough for a real move to set the direction and the running
  // flag.
  TPerson probe{};
  probe.kind = kind::Outfield;
  probe.action = action::Normal;
  probe.x = probe.y = 0x100000;
  TPerson* saved = SidePlayers[0][5];
  SidePlayers[0][5] = &probe;
  MovePlayerTo(0, 5, {0x180000, 0x100000});
  // The slot gets its person back before the return, because the probe lives on this stack frame
  // and the pointer would dangle.
  SidePlayers[0][5] = saved;
  return probe.Running != 0 || probe.direction != dir::None;
}

// Whether the controllers are the real ones: they read the keys first, so
// a held Kick key shows in side 0's controller. Leaves the key up again.
bool ControllersAreReal() {
  ApplyControlSettings();
  // MatchState and the key are put back at the end, but side 0's ControlType, its KickHeld and
  // whatever else ApplyControllers changed are not. A test that goes on after this probe has to
  // call Reset first.
  const uint8_t s = MatchState;
  MatchState = 99;  // no restart of any kind
  SideControls[0].ControlType = control::Keys1;
  SideControls[0].KickHeld = 0;
  const uint8_t key = static_cast<uint8_t>(KeySets[0][keyrole::Kick]);
  KeyDown[key] = 1;
  ApplyControllers();
  KeyDown[key] = 0;
  MatchState = s;
  return SideControls[0].KickHeld != 0;
}

// Whether MakePass is the real one: it always plays something (a blind
// lofted ball when nobody is there to take it).
bool PassesAreReal() { return MakePass(0); }

// The fixture drives the match's global state, so its helpers are static. Reset is separate from
// SetUp so that a test with a table of cases can return to the same pitch before each case without
// running the HeadlessTest set-up again. The usual order in a test is Reset, Enter with a state,
// the persons and distances by hand, then steps.
class RefereeTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Reset();
  }

  // The world back to the fixture's pitch.
  static void Reset() {
    testing_support::SeatPeople(dir::None);
    // The control of 85 is what the KickPower(85) expectations rest on. Another value here breaks
    // the after-touch checks of the goal kick, the punt and the corner.
    for (int i = 0; i < OnPitchPersons; ++i) Persons[i].control = 85;
    for (int s = 0; s < 2; ++s) {
      ActiveIndex[s] = 9;
      SideControls[s].ControlType = static_cast<uint8_t>(s == 0 ? control::Keys1 : control::Keys2);
      // With everybody at Far no taker has reached the ball, so a restart waits until a test
      // lowers the one distance it cares about.
      for (int i = 0; i < PlayersPerSide; ++i) BallDistances[s][i] = Far;
    }
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    FillAnimationTable();
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    BallVelocity = {0, 0, 0};
    BallSpeedSq = 0;
    MatchState = state::OpenPlay;
    MatchSubState = 1;
    StateTicks = 0;
    RestartSide = RestartTaker = 0;
    RestartParam = 0;
    RestartDirection = dir::None;
    PassSide = -1;
    PassTimer = PassSlack = 0;
    KickClock = ShotClock = KeeperClock = 0;
    MatchMode = 0;
    GoldenGoal = ExtraTime = EndsSwapped = HalfCounter = 0;
    QuitMatch = ReplayOn = PanelPinned = 0;
    TacticsRequest = 0;
    Score[0] = Score[1] = 0;
    MatchStats = TMatchStats{};
    MatchTeams[0] = MatchTeams[1] = TTeamRecord{};
    // The half-time tests therefore change ends with no fixture at all, while the SwapEnds test
    // supplies its own.
    CurrentFixture = nullptr;
    HighlightCount = 0;
    ReplayIndex = ReplayCount = ReplayStart = 0;
    GameOptions[option::AutoReplay] = 0;
    std::strcpy(ClockText, "45:00");
    std::strcpy(ClockEndText, "45:00");
    // The celebration test recomputes the generator's draws from seed 0, so the seed has to go
    // back to 0 with the rest.
    RandomSeed = 0;
  }

  static TPerson& Player(int side, int i) { return *SidePlayers[side][i]; }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) UpdateRules();
  }
  // Steps until the condition holds; the number of steps taken, or -1
  // after the limit.
  static int StepsUntil(const std::function<bool()>& done, int limit = 2000) {
    // The condition is tested after a step, never before the first one, so the result is at least
    // 1 even if the condition already held. Running into the limit gives -1, which fails the
    // comparison instead of looping for ever.
    for (int n = 1; n <= limit; ++n) {
      UpdateRules();
      if (done()) return n;
    }
    return -1;
  }
  static bool In(uint8_t s, uint8_t sub) { return MatchState == s && MatchSubState == sub; }
  // Sets the tick the next step will see. A phase entered here with 0 needs one step more than the
  // same wait reached through the rules, where the next step sees tick 1: the two waits of the
  // line-up take 152 and 151 steps, and both end on tick 151.
  static void Enter(uint8_t s, uint8_t sub, int32_t ticks) {
    MatchState = s;
    MatchSubState = sub;
    StateTicks = ticks;
  }
};

// ---- The timeline

TEST_F(RefereeTest, LineUpAndKickOffWaitsTakeTheirSteps) {
  Enter(state::LineUp, 0, 0);
  EXPECT_EQ(StepsUntil([] { return In(state::LineUp, 1); }), 152);
  EXPECT_EQ(PanelPinned, 1);
  EXPECT_EQ(RestartSide, 1) << "side 1 kicks off the match";
  EXPECT_EQ(BallPosition.x, 0x30000) << "the ball lies by the touchline";
  EXPECT_EQ(StepsUntil([] { return MatchState == state::KickOff; }), 151);
  EXPECT_EQ(MatchSubState, 1) << "from the line-up the kick-off waits once";
  EXPECT_EQ(PanelPinned, 0);
  EXPECT_EQ(StepsUntil([] { return In(state::KickOff, 2); }), 181);
  // The kick-off is taken once the side's active player reaches the ball.
  Steps(10);
  EXPECT_TRUE(In(state::KickOff, 2));
  // Until now Far kept the kick-off waiting. The distance belongs to the active player of side 1,
  // the side that kicks off, and the very next step acts on it.
  BallDistances[1][ActiveIndex[1]] = 323;
  EXPECT_EQ(StepsUntil([] { return MatchState == state::OpenPlay; }), 1);
}

TEST_F(RefereeTest, AfterAGoalTheKickOffWaitsTwice) {
  Score[0] = 1;
  Enter(state::OpenPlay, 2, 0);  // as the ball step leaves it
  // During the celebration RestartSide names the scorers. When the celebration ends it turns into
  // the side that kicks off, which is why 0 here becomes 1 below.
  RestartSide = 0;
  RestartTaker = 9;
  BallPosition = {CentreSpotX, GoalLine1 + 0x4000, 0};
  ShotClock = 61;
  EXPECT_EQ(StepsUntil([] { return MatchState == state::KickOff; }), 90) << "until tick 91";
  EXPECT_EQ(MatchStats.side[0].shots, 1) << "a goal without a shot in the last 60 steps counts one";
  EXPECT_EQ(HighlightCount, 1);
  EXPECT_EQ(RestartSide, 1) << "the side that conceded in goal 1 kicks off";
  EXPECT_EQ(MatchSubState, 0);
  EXPECT_EQ(StepsUntil([] { return In(state::KickOff, 1); }), 181);
  EXPECT_EQ(StepsUntil([] { return In(state::KickOff, 2); }), 181);
}

TEST_F(RefereeTest, CelebrationPointAutoReplayAndShotCredit) {
  struct Case {
    uint8_t scorers;
    int32_t ballY;
    int32_t shotClock;
    int16_t autoReplay;
    int32_t shots;
    uint8_t kicksOff;
  };
  // The two rows sit on either side of the shot limit: at 61 steps since the last shot the goal
  // adds a shot to the scorers, at 60 it adds none. They also cover both goals and the automatic
  // replay on and off.
  for (const Case& c : {Case{0, GoalLine1 + 0x4000, 61, 1, 1, 1}, Case{1, GoalLine0 - 0x4000, 60, 0, 0, 0}}) {
    Reset();
    Enter(state::OpenPlay, 2, 0);
    RestartSide = c.scorers;
    RestartTaker = 7;
    BallPosition = {CentreSpotX, c.ballY, 0};
    ShotClock = c.shotClock;
    GameOptions[option::AutoReplay] = c.autoReplay;
    HighlightCount = 4;
    UpdateRules();
    // Three draws: the whistle's level, then the point's x and y.
    uint32_t seed = 0;
    // Repeats the generator by hand: 0 gives 1, then 134775814, and so on. The product is meant to
    // wrap at 32 bits, so the seed has to stay unsigned.
    for (int i = 0; i < 3; ++i) seed = seed * 134775813u + 1u;
    EXPECT_EQ(RandomSeed, seed);
    EXPECT_EQ(StateTicks, 3) << "the first step counts as tick 2";
    EXPECT_EQ(MatchStats.side[c.scorers].shots, c.shots);
    // The first step leaves the count at 3, and 88 more bring it to 91 with play still in the
    // celebration. The step after that sees tick 91 and moves to the kick-off.
    Steps(88);
    EXPECT_EQ(RandomSeed, seed) << "the celebration draws once";
    EXPECT_EQ(MatchState, state::OpenPlay);
    UpdateRules();
    EXPECT_EQ(MatchState, state::KickOff);
    EXPECT_EQ(ReplayOn, c.autoReplay);
    EXPECT_EQ(HighlightCount, 5);
    EXPECT_EQ(RestartSide, c.kicksOff);
  }
}

TEST_F(RefereeTest, HalfTimeTurnsToTheSecondHalfWithTwoWaits) {
  Enter(state::HalfTime, 0, 0);  // as the clock leaves it
  // The kick-off has to put the colon back, as the check on ClockText below shows, so the text
  // starts without it.
  std::strcpy(ClockText, "45 00");  // the colon blinked off
  // StepsUntil stops on the step that changes the sub-state, so the checks that follow prove that
  // the half counter, the change of ends and the new end time come no later than that step.
  EXPECT_EQ(StepsUntil([] { return MatchSubState == 1; }), 101);
  EXPECT_EQ(HalfCounter, 1);
  EXPECT_EQ(EndsSwapped, 1);
  EXPECT_STREQ(ClockEndText, "90:00");
  EXPECT_EQ(PanelPinned, 1);
  EXPECT_EQ(StepsUntil([] { return MatchState == state::KickOff; }), 250);
  EXPECT_EQ(RestartSide, 1) << "side 1 kicks off the second half";
  EXPECT_EQ(PanelPinned, 0);
  EXPECT_STREQ(ClockText, "45:00");
  EXPECT_EQ(MatchSubState, 0);
  EXPECT_EQ(StepsUntil([] { return In(state::KickOff, 1); }), 181);
  EXPECT_EQ(StepsUntil([] { return In(state::KickOff, 2); }), 181);
  EXPECT_EQ(QuitMatch, 0);
}

TEST_F(RefereeTest, PeriodEndsStopOrGoOnByHalfAndGoldenGoal) {
  struct Case {
    uint8_t state, half, golden, extra;
    uint8_t score0, score1;
    bool kicksOff;
    int32_t highlights;
    const char* end;
  };
  // A period ends the match when it is full time, here either in the second half or through a
  // golden goal at 1-0. The golden goal also adds a highlight. The half-time rows go on to a
  // kick-off, level or not, and the rows in extra time expect an end text of 30:00 instead of
  // 90:00.
  for (const Case& c : {
           Case{state::FullTime, 1, 0, 0, 0, 0, false, 0, "90:00"},
           Case{state::FullTime, 0, 1, 1, 1, 0, false, 1, "30:00"},  // a golden goal decided it
           Case{state::HalfTime, 0, 1, 1, 0, 0, true, 0, "30:00"},   // level: play on
           Case{state::HalfTime, 0, 0, 0, 2, 1, true, 0, "90:00"},
       }) {
    Reset();
    Enter(c.state, 0, 0);
    HalfCounter = c.half;
    GoldenGoal = c.golden;
    ExtraTime = c.extra;
    Score[0] = c.score0;
    Score[1] = c.score1;
    Steps(101);
    EXPECT_EQ(HighlightCount, c.highlights) << int{c.state} << " " << int{c.half};
    EXPECT_STREQ(ClockEndText, c.end);
    // After the change of ends the next step sees tick 1, so the 249 steps here, the one after
    // them, the 109 below and the last one make 360, the tick that ends the loop.
    Steps(249);
    EXPECT_EQ(MatchState, c.state);
    UpdateRules();
    EXPECT_EQ(MatchState == state::KickOff, c.kicksOff) << int{c.state} << " " << int{c.half};
    if (c.kicksOff) continue;
    Steps(109);
    EXPECT_EQ(QuitMatch, 0);
    UpdateRules();
    EXPECT_EQ(QuitMatch, 1) << "the loop ends at tick 360";
  }
}

TEST_F(RefereeTest, PeriodEndWhistlesAtZeroTwentyFiveAndFifty) {
  // Each whistle draws one level; nothing else in the walk to the line
  // draws, so the seed counts the whistles.
  Enter(state::HalfTime, 0, 0);
  std::vector<int> drawsAt;
  for (int t = 0; t < 60; ++t) {
    // No single draw can go unnoticed: seed x 134775813 + 1 equals the old seed only if seed x
    // 134775812 were -1 modulo 2^32, and an even product cannot be. Since the state is entered at
    // tick 0, t is also the tick the step sees.
    const uint32_t before = RandomSeed;
    UpdateRules();
    if (RandomSeed != before) drawsAt.push_back(t);
  }
  EXPECT_EQ(drawsAt, (std::vector<int>{0, 25, 50}));
}

TEST_F(RefereeTest, StatesAboveTwelveOnlyCount) {
  Enter(13, 4, 7);
  const TVector3 ball = BallPosition;
  UpdateRules();
  EXPECT_EQ(MatchState, 13);
  EXPECT_EQ(MatchSubState, 4);
  EXPECT_EQ(StateTicks, 8);
  EXPECT_EQ(BallPosition.x, ball.x);
}

// ---- Goal kick

TEST_F(RefereeTest, GoalKickSpotsSidesAndTheDefaultKick) {
  struct Case {
    int32_t ballX, ballY;
    uint8_t side;
    int32_t spotX, spotY;
    TDirection chosen, facing;
    int32_t vy;
  };
  // The side follows from the goal line the ball crossed, the spot from the half of the pitch it
  // crossed in. The split is at 0x108000, midway between the two spots: 0x107FFF gives 0xD2000 and
  // 0x108000 already gives 0x13E000.
  for (const Case& c : {
           Case{0x100000, GoalLine0 - 0x8000, 0, 0xD2000, 0x53400, dir::Up, dir::Down, 8775},
           Case{0x108000, GoalLine0 - 0x8000, 0, 0x13E000, 0x53400, dir::Up, dir::Down, 8775},
           Case{0x107FFF, GoalLine1 + 0x8000, 1, 0xD2000, 0x2BCC00, dir::Down, dir::Up, -8775},
           Case{0x150000, GoalLine1 + 0x8000, 1, 0x13E000, 0x2BCC00, dir::Down, dir::Up, -8775},
       }) {
    Reset();
    Enter(state::GoalKick, 0, 0);  // as the ball step leaves it
    // The wrong side is put in on purpose, so the right one can come only from the ball's
    // position. The ball's height and velocity are non-zero for the same reason: placing the ball
    // has to clear them.
    RestartSide = 1 - c.side;
    BallPosition = {c.ballX, c.ballY, 0x3000};
    BallVelocity = {100, 200, 300};
    UpdateRules();
    EXPECT_EQ(RestartSide, c.side) << c.ballX;
    EXPECT_EQ(RestartSpot.x, c.spotX) << c.ballX;
    EXPECT_EQ(RestartSpot.y, c.spotY);
    // Tick 51 places the ball on the spot, the keeper's 120 units behind.
    Steps(50);
    EXPECT_EQ(MatchSubState, 0);
    UpdateRules();
    ASSERT_EQ(MatchSubState, 1);
    EXPECT_EQ(BallPosition.x, c.spotX);
    EXPECT_EQ(BallPosition.y, c.spotY);
    EXPECT_EQ(BallPosition.z, 0);
    EXPECT_EQ(BallVelocity.y, 0);
    EXPECT_EQ(RestartDirection, c.chosen);
    // RestartSpot changes its meaning at tick 51: before it is where the ball goes, afterwards
    // where the keeper stands. 0x1E000 is 120 units, so for side 0 the spot moves from 0x53400 to
    // 0x35400, toward his own goal line.
    const int32_t behind = c.side == 0 ? -0x1E000 : 0x1E000;
    EXPECT_EQ(RestartSpot.y, c.spotY + behind);
    // The keeper at his place: he waits until tick 61, then runs to the
    // ball and kicks it once he is within 16 units.
    TPerson& k = Player(c.side, 0);
    // The bodies do not move in these tests, so the keeper is put on his place by hand and marked
    // as standing.
    k.x = RestartSpot.x;
    k.y = RestartSpot.y;
    k.Running = 0;
    EXPECT_EQ(StepsUntil([] { return MatchSubState == 2; }), 61);
    k.direction = c.facing;
    // 256 is 16 units squared and still counts as out of reach; 255 is the first value that lets
    // him kick.
    BallDistances[c.side][0] = 256;
    Steps(3);
    EXPECT_EQ(MatchState, state::GoalKick) << "not yet within 16 units";
    BallDistances[c.side][0] = 255;
    UpdateRules();
    EXPECT_EQ(MatchState, state::OpenPlay);
    EXPECT_EQ(BallVelocity.x, 0);
    EXPECT_EQ(BallVelocity.y, c.vy);
    EXPECT_EQ(BallVelocity.z, 2193);
    // The product is formed before the division, and the division truncates, so the order of the
    // two operations matters for the expected value.
    EXPECT_EQ(SideControls[c.side].AfterTouch, KickPower(85) * 4 / 5);
    EXPECT_EQ(KeeperClock, 0);
  }
}

// ---- The goalkeeper's ball

TEST_F(RefereeTest, KeeperPuntsWithNoDirectionPressed) {
  struct Case {
    uint8_t side;
    int32_t keeperY;
    TDirection faces;
    int32_t vy, vz;
  };
  // Both keepers stand 1248 units from 0x188000 and both end up with Up as the chosen direction.
  // Up is the way side 1 attacks, and its punt leaves at 14625; side 0 attacks downward, so its
  // keeper faces Down and punts at 8775.
  for (const Case& c : {Case{1, 0x2C0000, dir::Up, -14625, 1625}, Case{0, 0x50000, dir::Down, 8775, 975}}) {
    Reset();
    RestartSide = c.side;
    TPerson& k = Player(c.side, 0);
    k.x = 0x108000;
    k.y = c.keeperY;
    BallPosition = {k.x, c.keeperY, 0x6400};
    Enter(state::KeeperHolds, 1, 0);
    Steps(81);
    EXPECT_EQ(MatchSubState, 1) << "he stands until tick 81";
    UpdateRules();
    ASSERT_TRUE(In(state::KeeperHolds, 2));
    EXPECT_EQ(RestartDirection, dir::Up);
    // Carried for 60 steps; the ball runs with him.
    Steps(59);
    EXPECT_EQ(BallVelocity.y, (c.faces == dir::Up ? -46 : 46) * 80);
    UpdateRules();
    EXPECT_EQ(k.direction, c.faces);
    EXPECT_EQ(BallVelocity.x, 0);
    EXPECT_EQ(BallVelocity.y, c.vy);
    EXPECT_EQ(BallVelocity.z, c.vz);
    EXPECT_EQ(SideControls[c.side].AfterTouch, KickPower(85));
    // The punt is not repeated; he runs on, and open play resumes at tick 65.
    BallVelocity = {1, 2, 3};
    Steps(4);
    EXPECT_EQ(BallVelocity.y, 2);
    EXPECT_EQ(k.Running, 1);
    EXPECT_EQ(MatchState, state::KeeperHolds);
    UpdateRules();
    EXPECT_EQ(MatchState, state::OpenPlay);
  }
}

TEST_F(RefereeTest, KeeperLetsGoNearHalfwayOrThrowsWithPassHeld) {
  RestartSide = 0;
  TPerson& k = Player(0, 0);
  k.x = 0x108000;
  // 0xE0000 is 896 units, the distance from 0x188000 at which he no longer carries the ball on.
  // The phase is entered at tick 1, so a count of 61 after a single step shows that the carry was
  // cut short.
  k.y = 0x188000 - 0xE0000;
  BallPosition = {k.x, k.y, 0x6400};
  RestartDirection = dir::Up;
  Enter(state::KeeperHolds, 2, 1);
  UpdateRules();
  EXPECT_EQ(StateTicks, 61) << "the ball within reach of halfway is let go at once";
  EXPECT_EQ(BallVelocity.y, 8775);

  // With Pass held he throws to a mate: the keeper becomes the active
  // player and the ball leaves at height speed 500. The pass itself may
  // set its own timer.
  Reset();
  // The probe plays a pass for side 0 and changes the match, so the pitch is reset both before and
  // after it.
  const bool realPass = PassesAreReal();
  Reset();
  RestartSide = 1;
  TPerson& k1 = Player(1, 0);
  k1.x = 0x108000;
  k1.y = 0x2C0000;
  BallPosition = {k1.x, k1.y, 0x6400};
  ApplyControlSettings();
  SideControls[1].ControlType = control::Keys2;
  // The key and the controller's own flag are both set, so Pass counts as held whether or not this
  // step reads the keys.
  KeyDown[static_cast<uint8_t>(KeySets[1][keyrole::Pass])] = 1;
  SideControls[1].PassHeld = 1;
  SideControls[1].Direction = dir::UpLeft;
  // At tick 60 the keeper releases the ball, so a single step shows the throw without the carry
  // before it.
  Enter(state::KeeperHolds, 2, 60);
  UpdateRules();
  if (!realPass) EXPECT_EQ(PassTimer, -100);
  EXPECT_EQ(ActivePlayer[1], &k1);
  if (!realPass) EXPECT_EQ(SideControls[1].Player, 0);
  EXPECT_EQ(BallVelocity.z, 500);
}

// A held pose has a negative pose index; the hands are read from the pose
// the keeper's object shows.
TEST_F(RefereeTest, CatchEasesTheBallIntoTheHandsTheObjectShows) {
  TPoint3D points[10] = {};
  points[8] = {0, 10, 20};
  points[9] = {0, 6, 30};
  TObjectRecord object{};
  object.modelPoints = points;
  object.pointCount = 10;
  object.z = 5;
  TPerson& k = Player(1, 0);
  k.object = &object;
  k.PoseIndex = -12;
  k.action = 7;  // still catching
  k.direction = dir::Right;
  k.x = 0x100000;
  k.y = GoalLine1 + 0x10000;  // beyond his goal line
  RestartSide = 1;
  RestartParam = 0x300;
  BallPosition = {0x106000, 0x2D0000, 0x9000};
  BallVelocity = {50, 60, 70};
  Enter(state::KeeperHolds, 0, 0);
  UpdateRules();
  // Eased: x (k x + param) x 2 + x over 3, y, z; the keeper half-way back.
  const int32_t ex = ((0x100000 + 0x300) * 2 + 0x106000) / 3;
  const int32_t ey = ((GoalLine1 + 0x10000) * 2 + 0x2D0000) / 3;
  const int32_t ez = (0x9000 + 51200) / 3;
  const int32_t ky = (GoalLine1 + 0x10000 + GoalLine1) / 2;
  // The sums of the two hand points, 10 + 6 and 20 + 30. 32 times a sum is 64 times the mean, the
  // same scale as the 64 x 5 for the object's own height.
  const int32_t h = 16, hz = 50;
  // With the numbers in, the ball goes to x (0x100000 + 0x102200 - 0x200) / 2 = 0x101000, and the
  // keeper then to 0x100900. The ball's x uses the keeper's old x, but its y uses the ky he has
  // already been moved to.
  const int32_t bx = (0x100000 + ex - 32 * h) / 2;
  EXPECT_EQ(BallPosition.x, bx);
  EXPECT_EQ(k.x, (0x100000 + bx + 32 * h) / 2);
  EXPECT_EQ(k.y, ky);
  EXPECT_EQ(BallPosition.y, (ky + ey - 0x2000) / 2);
  EXPECT_EQ(BallPosition.z, (32 * hz + 64 * 5 + ez) / 2);
  EXPECT_EQ(BallVelocity.x, 0);
  EXPECT_EQ(MatchSubState, 0);
  // His catch over, he stands with the ball where he is.
  k.action = action::Normal;
  UpdateRules();
  EXPECT_EQ(MatchSubState, 1);
  EXPECT_EQ(RestartSpot.x, k.x);
  EXPECT_EQ(RestartParam, 0);
  // The object and its points are locals of this test, so the keeper must not keep a pointer to
  // them.
  k.object = nullptr;
}

// ---- Kick-off

TEST_F(RefereeTest, KickOffPairIsTheTwoHighestOnThePitch) {
  struct Case {
    std::vector<int> off;
    uint8_t a, b;
  };
  // Persons off the pitch are skipped from the top down: with 10 and 8 away the pair is 9 and 7.
  // If one outfield player is left he fills both places, and with none left the keeper does.
  for (const Case& c : {Case{{}, 10, 9}, Case{{10}, 9, 8}, Case{{10, 8}, 9, 7},
                        Case{{1, 2, 4, 5, 6, 7, 8, 9, 10}, 3, 3}, Case{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 0}}) {
    for (uint8_t side : {0, 1}) {
      Reset();
      RestartSide = side;
      for (int j : c.off) Player(side, j).action = action::OffPitch;
      // 77 is no player's index, so a place left unwritten shows up.
      uint8_t pair[2] = {77, 77};
      PickKickOffPair(pair);
      EXPECT_EQ(pair[0], c.a) << c.off.size() << " off, side " << int{side};
      EXPECT_EQ(pair[1], c.b) << c.off.size() << " off, side " << int{side};
    }
  }
}

TEST_F(RefereeTest, KickOffIsAShortPassTowardThePartner) {
  RestartSide = 0;
  Player(0, 9).x = 0xFF000;
  Player(0, 9).y = 0x188800;
  Player(0, 10).Running = 1;
  Enter(state::KickOff, 2, 1);
  // A leftover velocity has to be cleared in every step of the wait, or the ball would roll off
  // before the kick.
  BallVelocity = {9, 9, 9};
  UpdateRules();
  EXPECT_EQ(MatchState, state::KickOff);
  EXPECT_EQ(BallVelocity.x, 0) << "the ball stays still until kicked";
  BallDistances[0][ActiveIndex[0]] = 100;
  UpdateRules();
  EXPECT_EQ(MatchState, state::OpenPlay);
  EXPECT_EQ(BallVelocity.x, -4500);
  EXPECT_EQ(BallVelocity.y, 0);
  EXPECT_EQ(BallVelocity.z, 500);
  EXPECT_EQ(PassTarget.x, 0xFF000 + 0x6000);
  EXPECT_EQ(PassTarget.y, 0x188800);
  EXPECT_EQ(SideControls[0].HeldDirection, dir::Up);
  EXPECT_EQ(SideControls[1].HeldDirection, dir::Down);
  EXPECT_EQ(SideControls[0].TurnCounter, -30);
  EXPECT_EQ(Player(0, 10).Running, 0);
}

// ---- Corner

TEST_F(RefereeTest, CornerSpotsAndCrosses) {
  struct Case {
    int32_t ballX, ballY;
    uint8_t touched, side;
    int32_t spotX, spotY, sector;
    int32_t placedX, placedY;
    TDirection facing, chosen;
    int32_t vx, vy;
  };
  // The side that did not touch the ball gets the corner. The ball is placed 0x6000, or 24 units,
  // inside the spot on both axes, and the sector, 12 or 14, goes with the left or right edge. The
  // crosses are multiples of 1550 across and 400 along: 9 and 9 with no direction chosen, 10 and
  // 10 for UpLeft, 8 and 10 in the last row.
  for (const Case& c : {
           Case{0x60000, GoalLine0 - 0x8000, 0, 1, 0x2A000, 0x2A000, 12, 0x30000, 0x30000, dir::DownRight,
                dir::None, 13950, 3600},
           Case{0x1C0000, GoalLine1 + 0x8000, 1, 0, 0x1E6000, 0x2E6000, 14, 0x1E0000, 0x2E0000, dir::UpLeft,
                dir::UpLeft, -15500, -4000},
           Case{0x108000, GoalLine0 - 0x8000, 0, 1, 0x1E6000, 0x2A000, 14, 0x1E0000, 0x30000, dir::DownLeft,
                dir::DownRight, -8 * 1550, 10 * 400},
       }) {
    Reset();
    Enter(state::Corner, 0, 0);
    RestartSide = c.touched;
    ActiveIndex[c.side] = 6;
    BallPosition = {c.ballX, c.ballY, 0};
    TPerson& taker = Player(c.side, 6);
    taker.Running = 1;
    UpdateRules();
    EXPECT_EQ(MatchStats.side[c.side].corners, 1);
    EXPECT_EQ(RestartSide, c.side);
    EXPECT_EQ(RestartTaker, 6);
    EXPECT_EQ(RestartSpot.x, c.spotX);
    EXPECT_EQ(RestartSpot.y, c.spotY);
    EXPECT_EQ(RestartParam, c.sector);
    EXPECT_EQ(MatchSubState, 0) << "the taker has not arrived";
    taker.x = c.spotX;  // he reaches the spot and stops there
    taker.y = c.spotY;
    UpdateRules();
    ASSERT_EQ(MatchSubState, 1);
    EXPECT_EQ(BallPosition.x, c.placedX);
    EXPECT_EQ(BallPosition.y, c.placedY);
    ActivePlayer[c.side] = &taker;
    UpdateRules();
    EXPECT_EQ(taker.direction, c.facing);
    RestartDirection = c.chosen;
    EXPECT_EQ(StepsUntil([] { return MatchSubState == 2; }), 99) << "at tick 100";
    BallDistances[c.side][6] = 195;
    UpdateRules();
    EXPECT_EQ(BallVelocity.x, c.vx);
    EXPECT_EQ(BallVelocity.y, c.vy);
    EXPECT_EQ(BallSpeedSq, BallSpeedSquared(BallVelocity));
    EXPECT_EQ(BallVelocity.z, 7 * BallSpeedSq);
    EXPECT_EQ(SideControls[c.side].AfterTouch, KickPower(85) * 5 / 6);
    BallDistances[c.side][6] = Far;  // the ball is away
    EXPECT_EQ(StepsUntil([] { return MatchState == state::OpenPlay; }), 5) << "at tick 105";
  }
}

TEST_F(RefereeTest, CornerCrossGoldenValues) {
  Enter(state::Corner, 2, 5);
  RestartSide = 1;
  RestartTaker = 4;
  RestartParam = 12;
  RestartDirection = dir::None;
  BallPosition = {0x30000, 0x30000, 0};
  BallDistances[1][4] = 10;
  UpdateRules();
  EXPECT_EQ(BallVelocity.x, 13950);
  EXPECT_EQ(BallVelocity.y, 3600);
  // 178 is 13 x 13 + 3 x 3: 13950 and 3600 are cut to whole units of 1024 before squaring. The
  // lift follows from it, 7 x 178 = 1246.
  EXPECT_EQ(BallSpeedSq, 178);
  EXPECT_EQ(BallVelocity.z, 1246);
  // Entered at tick 5, the count ends at 101 because the cross moves it on to 100 and the step
  // adds one. That leaves the five steps to tick 105 that the test above counts.
  EXPECT_EQ(StateTicks, 101);
}

TEST_F(RefereeTest, CornerPassChosenGoesToTheMate) {
  Enter(state::Corner, 2, 1001);  // Pass chosen: the controllers set 1000
  RestartSide = 0;
  RestartTaker = 4;
  RestartParam = 14;
  BallPosition = {0x1E0000, 0x2E0000, 0};
  BallDistances[0][4] = 10;
  // The active player is deliberately not the taker, player 4, so the check shows whose direction
  // the pass clears.
  ActivePlayer[0] = &Player(0, 8);
  const uint32_t seed = RandomSeed;
  UpdateRules();
  EXPECT_EQ(Player(0, 8).direction, dir::None);
  EXPECT_EQ(BallVelocity.x, 0) << "no cross";
  EXPECT_NE(RandomSeed, seed) << "the kick sounds";
  EXPECT_EQ(StateTicks, 101);
}

// ---- Throw-in

TEST_F(RefereeTest, ThrowInSpotSideAndPlacingAtTickForty) {
  struct Case {
    int32_t ballX;
    uint8_t touched, side;
    int32_t spotX, param;
    TDirection faces;
    int reachAt;  // the tick the taker is within 16 units; 0 never
    int placedAfter;
  };
  // The first two rows wait for the taker in vain and have the ball placed at tick 40; in the
  // third he comes within 16 units at tick 12 and it is placed at once.
  for (const Case& c : {Case{TouchLineLeft - 0x3000, 1, 0, 0x2E000, 0x5000, dir::Right, 0, 40},
                        Case{TouchLineRight + 0x3000, 0, 1, 0x1E2000, -0x5000, dir::Left, 0, 40},
                        Case{TouchLineLeft - 0x3000, 0, 1, 0x2E000, 0x5000, dir::Right, 12, 12}}) {
    Reset();
    Enter(state::ThrowIn, 0, 0);
    RestartSide = c.touched;
    ActiveIndex[c.side] = 3;
    BallPosition = {c.ballX, 0x200000, 0x800};
    UpdateRules();
    EXPECT_EQ(RestartSide, c.side);
    EXPECT_EQ(RestartTaker, 3);
    EXPECT_EQ(RestartSpot.x, c.spotX);
    EXPECT_EQ(RestartSpot.y, 0x200000);
    EXPECT_EQ(RestartParam, c.param);
    EXPECT_EQ(RestartDirection, c.faces);
    int placed = -1;
    for (int t = 1; t <= 45 && placed < 0; ++t) {
      if (c.reachAt != 0 && t == c.reachAt) BallDistances[c.side][3] = 255;
      UpdateRules();
      if (BallPosition.x == c.spotX) placed = t;
    }
    EXPECT_EQ(placed, c.placedAfter);
    // The count is 41 either way: an early arrival moves it on to 40 before the step adds one.
    EXPECT_EQ(StateTicks, 41);
    EXPECT_EQ(BallPosition.y, 0x200000);
    EXPECT_EQ(BallPosition.z, 0);
    // The throw waits for the taker within 72.
    BallDistances[c.side][3] = 72;
    Steps(5);
    EXPECT_EQ(MatchSubState, 0);
    BallDistances[c.side][3] = 71;
    UpdateRules();
    ASSERT_EQ(MatchSubState, 1);
    EXPECT_EQ(Player(c.side, 3).action, action::ThrowIn);
    EXPECT_EQ(Player(c.side, 3).PoseIndex, 95);
    EXPECT_EQ(Player(c.side, 3).PoseStep, 0);
  }
}

TEST_F(RefereeTest, ThrowIsKeptPointingIntoTheField) {
  struct Case {
    int32_t spotX;
    TDirection chosen, kept;
  };
  const int32_t L = 0x2E000, R = 0x1E2000;
  // An outward diagonal loses its outward part, so UpLeft at the left line becomes Up. Straight
  // outward is turned round to point into the field, and directions along the line, inward or None
  // stay as they are.
  for (const Case& c : {Case{L, dir::UpLeft, dir::Up}, Case{L, dir::DownLeft, dir::Down},
                        Case{L, dir::Left, dir::Right}, Case{L, dir::UpRight, dir::UpRight},
                        Case{L, dir::Up, dir::Up}, Case{R, dir::UpRight, dir::Up},
                        Case{R, dir::DownRight, dir::Down}, Case{R, dir::Right, dir::Left},
                        Case{R, dir::DownLeft, dir::DownLeft}, Case{R, dir::None, dir::None}}) {
    Reset();
    Enter(state::ThrowIn, 1, 1);
    RestartSide = 0;
    RestartTaker = 3;
    RestartSpot = {c.spotX, 0x200000};
    RestartDirection = c.chosen;
    TPerson& taker = Player(0, 3);
    taker.x = c.spotX + 0x4000;
    taker.y = 0x200000 + 0x800;
    BallPosition = {c.spotX, 0x200000, 0};
    BallVelocity = {7, 8, -9};
    Player(1, 9).Running = 1;
    UpdateRules();
    EXPECT_EQ(RestartDirection, c.kept) << c.spotX << " " << int{c.chosen};
    EXPECT_EQ(taker.direction, c.kept);
    EXPECT_EQ(taker.x, c.spotX + 0x3000) << "a quarter of the way to the ball";
    EXPECT_EQ(taker.y, 0x200000 + 0x600);
    EXPECT_EQ(BallPosition.z, 0xC800);
    EXPECT_EQ(BallVelocity.x, 0);
    EXPECT_EQ(BallVelocity.z, 0);
    EXPECT_EQ(Player(1, 9).Running, 0) << "the other side's active player stands";
  }
}

TEST_F(RefereeTest, ThrownBallIsInPlayOnceInsideBothTouchlines) {
  struct Case {
    int32_t x;
    bool inPlay;
  };
  // The limit is strict on both sides: a ball whose centre is exactly one radius inside the line
  // is not yet in play, one sub-unit further in is.
  for (const Case& c : {Case{TouchLineLeft + BallRadius, false}, Case{TouchLineLeft + BallRadius + 1, true},
                        Case{TouchLineRight - BallRadius, false}, Case{TouchLineRight - BallRadius - 1, true}}) {
    Enter(state::ThrowIn, 2, 3);
    BallPosition = {c.x, 0x200000, 0xC800};
    UpdateRules();
    EXPECT_EQ(MatchState == state::OpenPlay, c.inPlay) << c.x;
  }
}

// The short throw needs the controllers: Kick with no direction, after five
// ticks in the throw pose.
TEST_F(RefereeTest, ShortThrowFromTheLeftTouchline) {
  if (!ControllersAreReal()) GTEST_SKIP() << "needs the real controllers";
  // The controller probe changed side 0's controls, so the pitch is set up afresh before the throw
  // is staged.
  Reset();
  ApplyControlSettings();
  Enter(state::ThrowIn, 1, 6);
  RestartSide = 0;
  RestartTaker = 3;
  RestartParam = 0x5000;
  RestartDirection = dir::Right;
  RestartSpot = {0x2E000, 0x200000};
  ActiveIndex[0] = 3;
  ActivePlayer[0] = &Player(0, 3);
  SideControls[0].Player = 3;
  TPerson& taker = Player(0, 3);
  taker.action = action::ThrowIn;
  taker.direction = dir::Right;
  taker.x = 0x2E000;
  taker.y = 0x200000;
  BallPosition = {0x2E000, 0x200000, 0xC800};
  KeyDown[static_cast<uint8_t>(KeySets[0][keyrole::Kick])] = 1;
  UpdateRules();
  EXPECT_EQ(BallVelocity.x, 6610);
  EXPECT_EQ(BallVelocity.z, 1170);
  EXPECT_EQ(MatchSubState, 2);
}

// ---- Open play

TEST_F(RefereeTest, OpenPlayCountersAndPassFollowUp) {
  Enter(state::OpenPlay, 1, 5);
  // The starting values all differ, so a counter mixed up with another would show. PassTimer,
  // KeeperCountdown and SlideClock count down; the others count up.
  PassTimer = 3;
  KickClock = 4;
  TouchSoundClock = 5;
  ShotClock = 6;
  KeeperCountdown = 7;
  KeeperClock = 8;
  SlideClock = 9;
  UpdateRules();
  EXPECT_EQ(PassTimer, 2);
  EXPECT_EQ(KickClock, 5);
  EXPECT_EQ(TouchSoundClock, 6);
  EXPECT_EQ(ShotClock, 7);
  EXPECT_EQ(KeeperCountdown, 6);
  EXPECT_EQ(KeeperClock, 9);
  EXPECT_EQ(SlideClock, 8);

  struct Case {
    int32_t dR, slack, z, timer, kickClock;
    int32_t side;  // after the step
    int32_t vx;    // after the step, from 1000
    int32_t newSlack;
  };
  // 225 is 15 units squared and counts as arrived; a ball below 25600 is then slowed from 1000 to
  // 600. A receiver further off than the slack has fallen behind and loses the pass unless the
  // ball is at 34133 or higher. While he gains, the slack closes half the gap: 500 against 400
  // becomes 450.
  for (const Case& c : {
           Case{225, 0, 25599, 9, 20, -1, 600, 0},      // arrived, cushioned
           Case{225, 0, 25600, 9, 20, -1, 1000, 0},     // arrived high: not cushioned
           Case{400, 399, 34132, 9, 20, -1, 1000, 399}, // falling behind a low ball
           Case{400, 399, 34133, 9, 20, 0, 1000, 399},  // a high ball: he keeps going
           Case{400, 500, 0, 9, 20, 0, 1000, 450},
           Case{400, 500, 0, 0, 20, -1, 1000, 450},     // the timer ran out
       }) {
    Reset();
    Enter(state::OpenPlay, 1, 5);
    PassSide = 0;
    PassReceiver = 4;
    PassSlack = c.slack;
    PassTimer = c.timer;
    KickClock = c.kickClock;
    BallDistances[0][4] = c.dR;
    BallSpeedSq = 100;  // not slow: no lead
    BallPosition.z = c.z;
    BallVelocity = {1000, 1000, 0};
    UpdateRules();
    EXPECT_EQ(PassSide, c.side) << c.dR << " " << c.slack << " " << c.z;
    EXPECT_EQ(BallVelocity.x, c.vx) << c.dR << " " << c.z;
    EXPECT_EQ(PassSlack, c.newSlack);
  }
}

TEST_F(RefereeTest, ReceiverWaitsForTheFirstEightSteps) {
  Enter(state::OpenPlay, 1, 5);
  PassSide = 1;
  PassReceiver = 2;
  // At 800 against a slack of 900 he is not falling behind, so the pass stays alive and what is
  // seen is the wait itself.
  PassSlack = 900;
  PassTimer = 50;
  KickClock = 8;
  BallDistances[1][2] = 800;
  Player(1, 2).direction = dir::Left;
  UpdateRules();
  EXPECT_EQ(Player(1, 2).direction, dir::None);
  EXPECT_EQ(PassSide, 1);
}

// A slow pass an opponent may reach first: the target leads the ball by
// Round(√dR × speed / 1100) steps of its velocity, halved with the old one.
// The opponent's distance is multiplied in 64 bits (a parked opponent is far
// past what 32 bits hold).
TEST_F(RefereeTest, SlowPassLeadsTheReceiver) {
  struct Case {
    int32_t opponent, dR;
    bool leads;
  };
  // The rows fit an opponent nearer than 1.25 times the receiver's distance. For 64, or 8 units,
  // the limit is 10 units squared: 99 leads and 100 does not. For 20000000 it is 31250000, so
  // 36000000 does not lead either.
  for (const Case& c : {Case{99, 64, true}, Case{100, 64, false}, Case{40000000, 60000000, true},
                        Case{36000000, 20000000, false}}) {
    Reset();
    Enter(state::OpenPlay, 1, 5);
    PassSide = 0;
    PassReceiver = 4;
    // The largest slack keeps the pass from being dropped because the receiver falls behind, even
    // at the huge distances.
    PassSlack = 0x7FFFFFFF;
    PassTimer = 50;
    KickClock = 0;
    BallDistances[0][4] = c.dR;
    ActiveIndex[1] = 6;
    BallDistances[1][6] = c.opponent;
    BallSpeedSq = 69;
    BallPosition = {0x100000, 0x100000, 0x10000};
    BallVelocity = {1000, -500, 0};
    PassTarget = {0x120000, 0x120000};
    UpdateRules();
    // For 64 this is 8 x 80 / 1100 = 0.58, rounded to 1 step, so the target's x becomes (0x120000
    // + 0x100000 + 1000) / 2 = 1114612.
    const int32_t n = static_cast<int32_t>(std::nearbyint(std::sqrt(float(c.dR)) * 80.0f / 1100.0f));
    if (c.leads) {
      EXPECT_EQ(PassTarget.x, (0x120000 + 0x100000 + 1000 * n) / 2) << c.opponent;
      EXPECT_EQ(PassTarget.y, (0x120000 + 0x100000 - 500 * n) / 2) << c.opponent;
    } else {
      EXPECT_EQ(PassTarget.x, 0x120000) << c.opponent;
    }
  }
}

// ---- The change of ends

TEST_F(RefereeTest, SwapEndsThereAndBackRestoresEverything) {
  std::strcpy(MatchTeams[0].Name, "Home");
  std::strcpy(MatchTeams[1].Name, "Away");
  // Speed is the one thing checked here that two changes do not restore: the 50 goes to 54 and
  // then 58, the 98 stops at 100 both times.
  for (int j = 0; j < 16; ++j) {
    MatchTeams[0].Players[j].Speed = 50;
    MatchTeams[1].Players[j].Speed = 98;
  }
  Score[0] = 2;
  Score[1] = 1;
  TFixture fixture{0, 3, 4, 5, 6};
  CurrentFixture = &fixture;
  SubstitutionsLeft[0] = 3;
  SubstitutionsLeft[1] = 1;
  std::strcpy(ScoreBarNames[0], "HOME");
  std::strcpy(ScoreBarNames[1], "AWAY");
  std::strcpy(ShootoutMarks[0], "x-");
  std::strcpy(ShootoutMarks[1], "xx");
  MatchStats.side[0] = {1, 2, 3, 4, 5, 6};
  MatchStats.side[1] = {11, 12, 13, 14, 15, 16};
  MatchStats.middleThird = 99;
  SideControls[0].ControlType = control::Keys1;
  SideControls[1].ControlType = control::Computer;
  TPerson* slots[2][PlayersPerSide];
  // Keeps the pointers, not the persons. The change of ends exchanges which person sits in which
  // slot, so comparing these bytes later proves that each one is back.
  std::memcpy(slots, SidePlayers, sizeof slots);
  TacticsRequest = 1;
  // 40 + 83 = 123, a recording that runs from the start up to the current index. The change of
  // ends empties it by moving the start to the index.
  ReplayIndex = 123;
  ReplayStart = 40;
  ReplayCount = 83;

  SwapEnds();
  EXPECT_EQ(EndsSwapped, 1);
  EXPECT_STREQ(MatchTeams[0].Name, "Away");
  EXPECT_EQ(Score[0], 1);
  EXPECT_EQ(Score[1], 2);
  EXPECT_EQ(fixture.homeGoals, 6);
  EXPECT_EQ(fixture.awayGoals, 5);
  EXPECT_EQ(SubstitutionsLeft[0], 1);
  EXPECT_STREQ(ScoreBarNames[0], "AWAY");
  EXPECT_STREQ(ShootoutMarks[0], "xx");
  EXPECT_EQ(MatchStats.side[0].shots, 11);
  EXPECT_EQ(MatchStats.side[0].attackingThird, 16);
  EXPECT_EQ(MatchStats.side[1].possession, 5);
  EXPECT_EQ(MatchStats.middleThird, 99);
  EXPECT_EQ(SidePlayers[0][4], slots[1][4]);
  EXPECT_EQ(Keepers[0], slots[1][0]);
  EXPECT_EQ(Keepers[1], slots[0][0]);
  EXPECT_EQ(SideControls[0].ControlType, control::Computer);
  EXPECT_EQ(TacticsRequest, 2);
  EXPECT_EQ(ReplayCount, 0);
  EXPECT_EQ(ReplayStart, 123) << "a rewind now goes nowhere";
  // Outfield players regain 4 points of speed, at most 100; keepers none.
  EXPECT_EQ(MatchTeams[0].Players[5].Speed, 100);
  EXPECT_EQ(MatchTeams[1].Players[5].Speed, 54);
  EXPECT_EQ(MatchTeams[1].Players[0].Speed, 50);

  SwapEnds();
  EXPECT_EQ(EndsSwapped, 0);
  EXPECT_STREQ(MatchTeams[0].Name, "Home");
  EXPECT_EQ(Score[0], 2);
  EXPECT_EQ(fixture.homeGoals, 5);
  EXPECT_EQ(SubstitutionsLeft[0], 3);
  EXPECT_STREQ(ScoreBarNames[1], "AWAY");
  EXPECT_STREQ(ShootoutMarks[1], "xx");
  EXPECT_EQ(MatchStats.side[0].shots, 1);
  EXPECT_EQ(std::memcmp(slots, SidePlayers, sizeof slots), 0);
  EXPECT_EQ(SideControls[1].ControlType, control::Computer);
  EXPECT_EQ(TacticsRequest, 1);
  EXPECT_EQ(MatchTeams[0].Players[5].Speed, 58);
  EXPECT_EQ(MatchTeams[1].Players[5].Speed, 100);
  for (uint8_t r : {0, 3}) {
    TacticsRequest = r;
    SwapEnds();
    EXPECT_EQ(TacticsRequest, r) << "only 1 and 2 are exchanged";
  }
  // The fixture is a local of this test, so the global must not go on pointing to it.
  CurrentFixture = nullptr;
}

// Half time and full time each change ends; the match ends where it began.
TEST_F(RefereeTest, HalfAndFullTimeChangeEndsThereAndBack) {
  std::strcpy(MatchTeams[0].Name, "Home");
  std::strcpy(MatchTeams[1].Name, "Away");
  Score[0] = 3;
  MatchStats.side[1].corners = 7;
  TPerson* slots[2][PlayersPerSide];
  std::memcpy(slots, SidePlayers, sizeof slots);
  SideControls[1].ControlType = control::Computer;

  Enter(state::HalfTime, 0, 0);
  Steps(101);
  EXPECT_EQ(EndsSwapped, 1);
  EXPECT_STREQ(MatchTeams[1].Name, "Home");
  EXPECT_EQ(Score[1], 3);
  EXPECT_EQ(MatchStats.side[0].corners, 7);
  EXPECT_EQ(SidePlayers[1][7], slots[0][7]);
  EXPECT_EQ(SideControls[0].ControlType, control::Computer);
  Steps(250);
  ASSERT_EQ(MatchState, state::KickOff);

  // There is no Reset in between: the half counter and the swapped ends carry over from half time,
  // and that is what makes this second change bring both teams back.
  Enter(state::FullTime, 0, 0);  // the clock ends the second half
  Steps(101);
  EXPECT_EQ(HalfCounter, 2);
  EXPECT_EQ(EndsSwapped, 0);
  EXPECT_STREQ(MatchTeams[0].Name, "Home");
  EXPECT_EQ(Score[0], 3);
  EXPECT_EQ(MatchStats.side[1].corners, 7);
  EXPECT_EQ(std::memcmp(slots, SidePlayers, sizeof slots), 0);
  EXPECT_EQ(SideControls[1].ControlType, control::Computer);
  Steps(359);
  EXPECT_EQ(QuitMatch, 0);
  UpdateRules();
  EXPECT_EQ(QuitMatch, 1);
  EXPECT_EQ(MatchState, state::FullTime);
}

// The teams' walk at the end of a period and in the line-up, seen through
// the real positioning moves.
TEST_F(RefereeTest, LineUpRowsFaceEachOtherAcrossHalfway) {
  if (!MovesAreReal()) GTEST_SKIP() << "needs the real positioning moves";
  for (int s = 0; s < 2; ++s)
    for (int j = 0; j < PlayersPerSide; ++j) {
      // Everybody is put where the line-up wants him, so nobody has to run: 32 units apart along
      // x, from 352 units past 0x30000 for the keeper down to 32 for player 10, with side 0 32
      // units above 0x188000 and side 1 32 units below.
      Player(s, j).x = 0x30000 + (352 - 32 * j) * 1024;
      Player(s, j).y = 0x188000 + (64 * s - 32) * 1024;
    }
  Enter(state::LineUp, 0, 0);
  UpdateRules();
  for (int s = 0; s < 2; ++s)
    for (int j = 0; j < PlayersPerSide; ++j) EXPECT_EQ(Player(s, j).Running, 0) << s << " " << j;
}

}  // namespace
