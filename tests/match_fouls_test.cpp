// Fouls and discipline on a hand-built pitch: the free kick's set-up, wall,
// kicks and timings, the penalty's marker and kick, the injury and the
// substitute, bookings and sendings-off, fatigue, and the shoot-out's
// decisions, kicker order and marks. Each test steps the rules alone (the
// bodies do not move), placing the persons and faking the ball distances the
// step reads; the last plays a whole shoot-out on the generated folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/headless.h"
#include "tests/support/match_scene.h"
#include "tests/support/match_engine.h"
#include "tests/support/testing.h"

namespace {

// Positions are fixed point with 1024 steps to the unit, so 0x6000 is 24 units and this x is 6064
// units. It lies far beyond the touchline region near 0x1EC000, and serves both as the fixture's
// default place for persons and as the place where a sent-off player must end up.
constexpr int32_t ParkX = 0x5EC000;
// Ball and goal distances are squares of whole units, not of fixed-point values. This one is 1024
// units squared, which is more than the 864 squared (746496) that limits a direct free kick, so an
// untouched entry triggers no nearness rule.
constexpr int32_t Far = 1 << 20;  // a squared ball distance nobody reaches

// The fixture works on the game's global state, so a test sets globals, calls one rule function or
// steps UpdateRules, and reads the globals back. Nothing here calls UpdateDistances or MoveBall:
// moving a person does not refresh his ball distance, and a struck ball keeps its position. A test
// that needs a player near the ball must lower his BallDistances entry itself.
class FoulsTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The millisecond clock the booking panel and the messages time out on,
    // as the graphics start-up sets it.
    TicksPerMs = TimerFrequency() / 1000;
    Reset();
  }

  // It is static and complete enough to be called again inside a case loop, which matters because
  // one step can leave cards, statistics, random draws and person states behind. A global that a
  // new test changes has to be restored here too, or a later case inherits it.
  static void Reset() {
    for (TPerson& p : Persons) p = TPerson{};
    for (int s = 0; s < 2; ++s)
      for (int i = 0; i < PlayersPerSide; ++i) {
        // Side s owns a block of eleven persons, so side 1's player 6 is Persons[17]. Index 0 in a
        // side is its keeper. The officials follow from 22 and the aim marker sits at 26, which is
        // why the person count is 27.
        TPerson& p = Persons[s * PlayersPerSide + i];
        p.kind = i == 0 ? kind::Keeper : kind::Outfield;
        SidePlayers[s][i] = &p;
      }
    for (int j = 0; j < 3; ++j) Officials[j] = &Persons[22 + j];
    for (int i = 0; i < OnPitchPersons; ++i) {
      TPerson& p = Persons[i];
      p.action = action::Normal;
      p.PoseIndex = 34;
      // All persons start parked off the field, so a test has to place the few who matter and the
      // rest do not get into the penalty area or the wall by accident.
      p.x = ParkX;
      p.y = HalfwayLine;
      p.speed = 80;
      p.control = 85;
    }
    AimMarker = &Persons[26];
    PersonCount = 27;
    for (int s = 0; s < 2; ++s) {
      Keepers[s] = SidePlayers[s][0];
      // Player 9 is the active one on both sides while FoulAt uses player 5 as taker. Tests that
      // need the taker to be the active player therefore set RestartTaker to 9.
      ActivePlayer[s] = SidePlayers[s][9];
      ActiveIndex[s] = 9;
      SideControls[s] = TSideControl{};
      // Both sides start under computer control, which can press Kick by itself. Tests that
      // measure a full waiting time replace this with a type that presses nothing.
      SideControls[s].ControlType = control::Computer;
      for (int i = 0; i < PlayersPerSide; ++i) BallDistances[s][i] = Far;
      GoalDistance[s] = Far;
      SubstitutionsLeft[s] = 3;
    }
    for (auto& kind : AnimationTable)
      for (auto& row : kind) {
        const int32_t normal[6] = {1, 42, 34, 0, 0, 100};
        for (int c = 0; c < 6; ++c) row[c] = normal[c];
      }
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    BallVelocity = {0, 0, 0};
    BallSpeedSq = 0;
    MatchState = state::OpenPlay;
    MatchSubState = 1;
    StateTicks = 0;
    RestartSide = RestartTaker = 0;
    RestartParam = 0;
    RestartDirection = dir::None;
    PendingBooking = 0;
    ShootoutScored = 0;
    FreeKickAim = {0, 0};
    PassSide = -1;
    PassTimer = 0;
    MatchMode = 0;
    GoldenGoal = ExtraTime = EndsSwapped = HalfCounter = 0;
    QuitMatch = ReplayOn = 0;
    TacticsRequest = 0;
    Score[0] = Score[1] = 0;
    MatchStats = TMatchStats{};
    for (TTeamRecord& team : MatchTeams) {
      team = TTeamRecord{};
      // A factor of 100 leaves ratings unscaled: a player's running speed is then Speed / 2 + 65,
      // so the record speed of 60 set below would rate as 95.
      team.RatingFactor = 100;
      for (TPlayerRecord& p : team.Players) p.Speed = 60;
    }
    SetText(MatchTeams[0].Name, "Ashcombe");
    SetText(MatchTeams[1].Name, "Fellbridge");
    CurrentFixture = nullptr;
    ReplayIndex = ReplayCount = ReplayStart = 0;
    GameOptions[option::Injuries] = 0;
    GameOptions[option::Bookings] = 1;
    MatchFrames = 10800;
    std::memset(ShootoutMarks, 0, sizeof ShootoutMarks);
    // A fixed seed makes the draws repeat from run to run, and lets a test count them by comparing
    // the seed with SeedAfter(0, n).
    RandomSeed = 0;
  }

  static TPerson& Player(int side, int i) { return *SidePlayers[side][i]; }
  static void Place(TPerson& p, int32_t x, int32_t y) {
    p.x = x;
    p.y = y;
  }
  // The result counts the step that made the condition true, so a condition met by the first step
  // gives 1. If the limit runs out it gives -1, which fails a comparison with an expected count
  // instead of hanging the test.
  static int StepsUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int n = 1; n <= limit; ++n) {
      UpdateRules();
      if (done()) return n;
    }
    return -1;
  }
  static bool In(uint8_t s, uint8_t sub) { return MatchState == s && MatchSubState == sub; }
  static void Enter(uint8_t s, uint8_t sub, int32_t ticks) {
    MatchState = s;
    MatchSubState = sub;
    StateTicks = ticks;
  }
  // A foul on side's player 5 at the point, as the tackle gives it.
  static void FoulAt(uint8_t side, int32_t x, int32_t y, int32_t goalDistance) {
    // Sub-state 0 at tick 1 is where the step performs the foul's set-up: it fixes the restart
    // spot, chooses direct, indirect or penalty, and counts the free kick. Tests that enter at
    // tick 5 are past this and must fill in the restart fields themselves.
    Enter(state::FreeKick, 0, 1);
    RestartSide = side;
    RestartTaker = 5;
    Place(Player(side, 5), x, y);
    // The distance is stored under the other side because side's kick attacks the goal of 1 -
    // side. Side 0 attacks goal 1, at the high y end, and side 1 attacks goal 0.
    GoalDistance[1 - side] = goalDistance;
  }
  // The seed after this many draws.
  static uint32_t SeedAfter(uint32_t seed, int draws) {
    // The step is a linear congruential generator in 32-bit unsigned arithmetic, so overflow wraps
    // as intended. From seed 0 one draw gives 1 and two draws give 134775814.
    for (int i = 0; i < draws; ++i) seed = seed * 134775813u + 1u;
    return seed;
  }
  static double Speed(const TVector3& v) {
    // The vertical part is left out, so kick speeds are compared along the ground and the lift is
    // checked separately through z.
    return std::hypot(static_cast<double>(v.x), static_cast<double>(v.y));
  }
};

// ---- The free kick

TEST_F(FoulsTest, FreeKickIsDirectWithin864UnitsAndAPenaltyInTheArea) {
  struct Case {
    const char* name;
    uint8_t side;
    int32_t x, y, goalDistance;
    // The sign carries the attacking side: -1 is a direct kick by side 0, 1 a direct kick by side
    // 1, and 0 an indirect kick by either.
    int32_t param;
    uint8_t state;
  };
  // The distance test is strict: 746495 is direct, while 746496, exactly 864 squared, is indirect.
  // The area's edge does not count as inside, and a foul on a side in its own area stays a free
  // kick because the area has to be the opponents'.
  for (const Case& c : {
           Case{"just inside 864 units", 0, 0x140000, 0x240000, 746495, -1, state::FreeKick},
           Case{"at 864 units", 0, 0x140000, 0x240000, 746496, 0, state::FreeKick},
           Case{"side 1 direct", 1, 0xC0000, 0xE0000, 1000, 1, state::FreeKick},
           Case{"in goal 1's area", 0, 0x100000, 0x280000, 1000, -1, state::Penalty},
           Case{"in goal 0's area", 1, 0x100000, 0x90000, 1000, 1, state::Penalty},
           Case{"on the area's edge", 0, 0x84000, 0x280000, 1000, -1, state::FreeKick},
           Case{"side 0 in its own area", 0, 0x100000, 0x90000, Far, 0, state::FreeKick},
       }) {
    Reset();
    FoulAt(c.side, c.x, c.y, c.goalDistance);
    UpdateRules();
    EXPECT_EQ(RestartParam, c.param) << c.name;
    EXPECT_EQ(MatchState, c.state) << c.name;
    EXPECT_EQ(RestartSpot.x, c.x) << c.name;
    EXPECT_EQ(RestartDirection, 2 - c.side) << c.name;
    // The count goes up in the penalty cases as well, since the foul is counted as a free kick
    // before it is turned into a penalty.
    EXPECT_EQ(MatchStats.side[c.side].freeKicks, 1) << c.name;
    if (c.state == state::Penalty) {
      EXPECT_EQ(StateTicks, 0) << c.name << ": the step is not counted";
    }
    // The aim is checked for direct kicks and penalties alone, as an indirect kick has no goal to
    // point at.
    if (c.param == 0) continue;
    // A 24-unit aim from the spot toward the near post on the attacked line.
    EXPECT_NEAR(std::hypot(FreeKickAim.x, FreeKickAim.y), 0x6000, 40) << c.name;
    // The near post is the one on the ball's side of the centre. The angles are compared instead
    // of the components because the aim vector has been scaled to a fixed length and rounded.
    const int32_t post = c.x > CentreSpotX ? GoalPostRight : GoalPostLeft;
    const int32_t line = c.side == 0 ? GoalLine1 : GoalLine0;
    EXPECT_NEAR(std::atan2(FreeKickAim.y, FreeKickAim.x), std::atan2(line - c.y, post - c.x), 0.01) << c.name;
  }
}

TEST_F(FoulsTest, FreeKickWallStandsNineAimsOutTowardTheMiddle) {
  FoulAt(0, 0x160000, 0x220000, 1000);
  UpdateRules();
  ASSERT_EQ(RestartParam, -1);
  // The wall: 9 aims out, 24 units apart toward the middle (the spot is
  // right of centre), slanting by |dx| / 32 (back toward halfway in the
  // far half).
  const int32_t d = -(0x160000 - CentreSpotX) / 32;
  for (int i = 4; i <= 7; ++i)
    Place(Player(1, i), 0x160000 + 9 * FreeKickAim.x - (i - 4) * 0x6000,
          0x220000 + 9 * FreeKickAim.y + (i - 4) * d);
  // One defender near the ball, one a little farther, one booked.
  Place(Player(1, 2), 0x160000, 0x228000);
  // 1000 is about 32 units from the ball, close enough that he must retreat. The 60000 given to
  // player 3 is about 245 units, inside the 288-unit circle (82944 squared), where he has to stop
  // even though he was set running.
  BallDistances[1][2] = 1000;
  Place(Player(1, 3), 0x170000, 0x230000);
  BallDistances[1][3] = 60000;
  Player(1, 3).Running = 1;
  PendingBooking = 8;
  // A player with a pending booking is not used as a wall man. His point is beyond the touchline,
  // offset from the halfway line by 48 units for each step of his number: for player 8 that is 384
  // units toward goal 0.
  Place(Player(1, 8), 0x1F8000, HalfwayLine - 8 * 0xC000);
  BallPosition = {0x160000, 0x220000, 0};
  BuildFreeKickWall();
  for (int i = 4; i <= 8; ++i) EXPECT_EQ(Player(1, i).Running, 0) << i << " is at his point";
  EXPECT_EQ(Player(1, 2).Running, 1);
  // The direction is worked out from the goal to the ball and then reversed, which gives the way
  // from the ball back to goal 1, the goal side 1 defends.
  EXPECT_EQ(Player(1, 2).direction, Opposite(DirectionToWide(GoalPoints[1], {0x160000, 0x220000})))
      << "he runs off toward his own goal";
  EXPECT_EQ(Player(1, 3).Running, 0) << "within 288 units he stands";
  // A wall player out of place walks.
  Place(Player(1, 6), 0x100000, 0x200000);
  BuildFreeKickWall();
  EXPECT_EQ(Player(1, 6).Running, 1);
}

TEST_F(FoulsTest, FreeKickArrivalBooksTestsInjuryAndWaitsThreeHundredTicks) {
  struct Case {
    const char* name;
    uint8_t injuries, subsLeft, pending;
    bool draws;
  };
  // An injury needs both the option and a substitution left. With either missing the number is not
  // drawn at all, which the seed check below can see even when a drawn number would have caused no
  // injury.
  for (const Case& c : {Case{"no injuries", 0, 3, 0, false}, Case{"no substitutions left", 1, 0, 0, false},
                        Case{"injury drawn", 1, 3, 0, true}, Case{"a booking", 0, 3, 6, false}}) {
    Reset();
    GameOptions[option::Injuries] = c.injuries;
    SubstitutionsLeft[0] = c.subsLeft;
    PendingBooking = c.pending;
    FoulAt(0, 0x100000, 0x100000, Far);  // indirect: the run-up is the spot
    UpdateRules();                       // the taker stands on the spot: he arrives at once
    // Both states are accepted because the injury case really draws: the test fixes how many
    // numbers are used, not whether this one hurts the player.
    ASSERT_TRUE(MatchState == state::FreeKick || MatchState == state::Injury) << c.name;
    const uint32_t seed = RandomSeed;
    // The next arrival step draws the injury number only when it may count.
    (void)seed;
    // The set-up's whistle (two draws), the booking's (two), the injury's one.
    EXPECT_EQ(RandomSeed, SeedAfter(0, 2 + (c.pending != 0 ? 2 : 0) + (c.draws ? 1 : 0))) << c.name;
    if (c.pending != 0) {
      // The offender is on the side that did not get the kick, so a foul on side 0 with 6 pending
      // books side 1's player 6. The loop below makes sure that no team-mate of his was booked
      // instead.
      EXPECT_EQ(MatchTeams[1].Players[6].MatchCards, 1) << c.name;
      EXPECT_EQ(PendingBooking, 0) << c.name;
    }
    for (const TPlayerRecord& p : MatchTeams[1].Players)
      if (&p != &MatchTeams[1].Players[6]) {
        EXPECT_EQ(p.MatchCards, 0) << c.name;
      }
    EXPECT_EQ(BallPosition.x, 0x100000) << c.name << ": the ball on the taker's feet";
  }
  // Without an injury, and with nobody pressing Kick (a control type no
  // reader fills), the kick waits 300 ticks, then is taken anyway.
  Reset();
  // With the default computer control the kick could come before the time is up, so neither side
  // may be able to press here.
  SideControls[0].ControlType = SideControls[1].ControlType = 5;
  FoulAt(0, 0x100000, 0x100000, Far);
  UpdateRules();
  ASSERT_TRUE(In(state::FreeKick, 1));
  EXPECT_EQ(StepsUntil([] { return In(state::FreeKick, 2); }), 300);
}

TEST_F(FoulsTest, InjuriesComeAboutSevenTimesInAHundred) {
  GameOptions[option::Injuries] = 1;
  int injuries = 0;
  for (int n = 0; n < 1000; ++n) {
    // The state is entered afresh on each pass, because an injury leaves the match in another
    // state. The seed is not reset, so the thousand passes walk through one fixed sequence and the
    // count is the same on each run.
    Enter(state::FreeKick, 0, 5);
    RestartSide = 0;
    RestartTaker = 5;
    RestartParam = 0;
    Place(Player(0, 5), 0x100000, 0x100000);
    RestartSpot = {0x100000, 0x100000};
    UpdateRules();
    if (MatchState == state::Injury) ++injuries;
  }
  // The bounds are wide on purpose: at seven in a hundred the expected count is 70 with a spread
  // of about 8, so 46 to 109 passes while a rate that was doubled or halved would fail.
  EXPECT_GT(injuries, 45);
  EXPECT_LT(injuries, 110);
}

TEST_F(FoulsTest, DirectKickSpeedsByChosenDirection) {
  struct Case {
    uint8_t side;
    TDirection d;
    int32_t n, aimX;
  };
  // The speed is 875 times n. Side 0 starts from 15 and side 1 from 17; a direction toward the
  // attacked goal adds 2 and one away from it takes 2 off. Side 0 with DownLeft thus kicks at 17 *
  // 875 = 14875. A sideways part moves the aim 108 units (0x1B000) from the centre of the goal.
  for (const Case& c :
       {Case{0, dir::None, 15, CentreSpotX}, Case{0, dir::Up, 13, CentreSpotX},
        Case{0, dir::DownLeft, 17, CentreSpotX - 0x1B000}, Case{1, dir::None, 17, CentreSpotX},
        Case{1, dir::UpRight, 19, CentreSpotX + 0x1B000}, Case{1, dir::Down, 15, CentreSpotX}}) {
    Reset();
    Enter(state::FreeKick, 2, 5);
    RestartSide = c.side;
    RestartTaker = 5;
    RestartParam = c.side == 0 ? -1 : 1;
    RestartDirection = c.d;
    const int32_t y = c.side == 0 ? 0x240000 : 0x120000;
    RestartSpot = {0x100000, y};
    BallPosition = {0x100000, y, 0};
    // A squared distance of 100 puts the taker 10 units from the ball. Without it he stays at the
    // Far distance and the strike is not reached.
    BallDistances[c.side][5] = 100;
    UpdateRules();
    const std::string name = std::to_string(c.side) + " " + std::to_string(c.d);
    // The strike moves the clock from 5 straight to 991, which ends the waiting for a strike and
    // leaves a short run to the return of open play.
    EXPECT_EQ(StateTicks, 991) << name;
    EXPECT_NEAR(Speed(BallVelocity), 875.0 * c.n, 3) << name;
    EXPECT_EQ(BallVelocity.z, 50) << name;
    EXPECT_EQ(MatchStats.side[c.side].shots, 1) << name;
    const int32_t aimY = c.side == 0 ? GoalLine1 : GoalLine0;
    EXPECT_NEAR(std::atan2(BallVelocity.y, BallVelocity.x), std::atan2(aimY - y, c.aimX - 0x100000), 0.01)
        << name;
  }
}

TEST_F(FoulsTest, IndirectKickIsStruckOnceAndPlayGoesOnAtTick995) {
  Enter(state::FreeKick, 2, 5);
  RestartSide = 0;
  RestartTaker = 5;
  RestartParam = 0;
  RestartDirection = dir::Down;
  RestartSpot = {0x100000, 0x100000};
  Place(Player(0, 5), 0x100000, 0x100000);
  BallDistances[0][5] = 100;
  for (int i = 4; i <= 7; ++i) Player(1, i).Running = 1;
  UpdateRules();
  // The velocity is kept because the rules do not move or slow the ball in this test. A difference
  // later on can come only from a second strike.
  const TVector3 kick = BallVelocity;
  EXPECT_EQ(kick.z, 250);
  // The chosen direction is Down, toward higher y, so the whole strength of 12150 belongs in y and
  // x stays near zero. The tolerance of 1024 allows a small deviation in direction.
  EXPECT_NEAR(kick.y, 4500 * 270 / 100, 1024);
  EXPECT_NEAR(kick.x, 0, 1024);
  EXPECT_EQ(SideControls[0].AfterTouch, KickPower(85));
  for (int i = 4; i <= 7; ++i) EXPECT_EQ(Player(1, i).Running, 0) << "the wall stands";
  // The ball still at his feet: no second kick.
  EXPECT_EQ(StepsUntil([] { return MatchState == state::OpenPlay; }), 5);
  // The step that struck left the clock at 991, so the five further steps run at ticks 991 to 995
  // and the last of them opens play. The ball distance still says 10 units all this time, yet the
  // velocity must be unchanged.
  EXPECT_EQ(BallVelocity.x, kick.x);
  EXPECT_EQ(BallVelocity.y, kick.y);
  EXPECT_EQ(MatchStats.side[0].shots, 0);
}

TEST_F(FoulsTest, SecondBookingSendsOffAndTheRestartWalksHimOff) {
  struct Case {
    uint8_t cards, suspension;
    uint8_t cardsAfter, suspensionAfter, pendingAfter;
  };
  // The first card clears the pending number. The second adds 2 to the suspension and keeps the
  // number, because the later kick uses it to find the man to walk off. 254 + 2 would wrap a byte
  // to 0 and free him, so the value stops at 255.
  for (const Case& c :
       {Case{0, 0, 1, 0, 0}, Case{1, 0, 2, 2, 4}, Case{1, 1, 2, 3, 4}, Case{1, 254, 2, 255, 4}}) {
    Reset();
    RestartSide = 0;
    PendingBooking = 4;
    MatchTeams[1].Players[4].MatchCards = c.cards;
    MatchTeams[1].Players[4].Suspension = c.suspension;
    BookPlayer(1, 4);
    EXPECT_EQ(MatchTeams[1].Players[4].MatchCards, c.cardsAfter) << int(c.cards) << " " << int(c.suspension);
    EXPECT_EQ(MatchTeams[1].Players[4].Suspension, c.suspensionAfter);
    EXPECT_EQ(PendingBooking, c.pendingAfter);
  }
  BookPlayer(1, 11);  // no such person: nothing happens
  // The sent-off player leaves at the kick, beside the pitch by his number.
  Enter(state::FreeKick, 2, 5);
  // This part relies on what the last case left behind: side 0 has the kick and PendingBooking is
  // still 4, naming side 1's player 4.
  RestartTaker = 5;
  Place(Player(0, 5), 0x100000, 0x100000);
  UpdateRules();
  const TPerson& p = Player(1, 4);
  EXPECT_EQ(p.action, action::OffPitch);
  EXPECT_EQ(p.x, ParkX);
  // The places are 48 units (0xC000) apart, so player 4 stands 192 units from the halfway line and
  // several men sent off do not share one point. The direction of the offset depends on which side
  // has the kick.
  EXPECT_EQ(p.y, HalfwayLine - 4 * 0xC000);
  EXPECT_EQ(p.direction, dir::Left);
  EXPECT_EQ(p.Running, 0);
  // Side 0's player for side 1's kick goes the other way.
  RestartSide = 1;
  PendingBooking = 2;
  WalkOffPlayer();
  EXPECT_EQ(Player(0, 2).y, HalfwayLine + 2 * 0xC000);
}

TEST_F(FoulsTest, TeamSheetKeepsTheSuspendedOffAndBringsTheOthersBack) {
  // The dividing value is 2: players 3 and 7, with 2 and 3, must be off, while player 4 with 1
  // stays. It matches the 2 that a second card adds.
  MatchTeams[0].Players[3].Suspension = 2;
  MatchTeams[0].Players[4].Suspension = 1;
  MatchTeams[1].Players[7].Suspension = 3;
  Place(Player(0, 3), 0x100000, 0x100000);
  Player(0, 3).Running = 1;
  // His suspension is 0, so the off-pitch state belongs to the man who had the slot before. He
  // must re-enter from the edge at a run, not appear at his former place.
  Player(1, 2).action = action::OffPitch;  // a substitute took his slot
  Place(Player(1, 2), ParkX, 0x200000);
  RemoveSentOffPlayers();
  EXPECT_EQ(Player(0, 3).action, action::OffPitch);
  EXPECT_EQ(Player(0, 3).x, ParkX);
  EXPECT_EQ(Player(0, 3).Running, 0);
  EXPECT_EQ(Player(0, 4).action, action::Normal) << "a booking alone keeps him on";
  EXPECT_EQ(Player(1, 7).action, action::OffPitch);
  EXPECT_EQ(Player(1, 2).action, action::Normal);
  EXPECT_EQ(Player(1, 2).x, 0x1EC000) << "just beyond the touchline";
  EXPECT_EQ(Player(1, 2).Running, 1);
  EXPECT_EQ(Player(1, 2).direction, dir::Left);
}

TEST_F(FoulsTest, AutoSubstituteBringsOnTheFastestFieldPlayer) {
  struct Case {
    const char* name;
    uint8_t speeds[5], keeping[5];
    int chosen;
  };
  // Candidates are the bench slots 11 to 15. A man counts if his speed is above 70 and his keeping
  // below 75; in the first case the 95 is passed over for a keeping of 80, so the 90 in slot 12
  // wins. Equal speeds keep the earlier slot, and with no candidate the last slot, 15, is taken.
  for (const Case& c : {Case{"fastest", {71, 90, 80, 60, 95}, {0, 0, 0, 0, 80}, 12},
                        Case{"none above 70", {70, 50, 60, 70, 10}, {0, 0, 0, 0, 0}, 15},
                        Case{"first of a tie", {0, 88, 88, 0, 0}, {0, 0, 0, 0, 0}, 12},
                        Case{"keepers only", {99, 99, 99, 99, 99}, {75, 90, 75, 80, 99}, 15}}) {
    Reset();
    TTeamRecord& team = MatchTeams[1];
    for (int j = 0; j < 16; ++j) {
      // Distinct names and stamina values make the sixteen records differ, so the byte comparison
      // below can tell which two were exchanged.
      SetText(team.Players[j].Name, "P" + std::to_string(j));
      team.Players[j].Stamina = static_cast<uint8_t>(j);
    }
    for (int j = 0; j < 5; ++j) {
      team.Players[11 + j].Speed = c.speeds[j];
      team.Players[11 + j].Keeping = c.keeping[j];
    }
    const TPlayerRecord injured = team.Players[6], sub = team.Players[c.chosen];
    AutoSubstitute(1, 6);
    // The two records change places as a whole. The injured man is kept on the bench slot instead
    // of being overwritten, so the person on the field keeps index 6 and gets new data.
    EXPECT_EQ(std::memcmp(&team.Players[6], &sub, sizeof sub), 0) << c.name;
    EXPECT_EQ(std::memcmp(&team.Players[c.chosen], &injured, sizeof injured), 0) << c.name;
    EXPECT_EQ(Player(1, 6).speed, 100 * (sub.Speed / 2 + 65) / 100) << c.name << ": rated again";
    // The swap itself does not use up a substitution, so a caller that wants it counted has to do
    // that.
    EXPECT_EQ(SubstitutionsLeft[1], 3) << c.name;
  }
}

TEST_F(FoulsTest, InjuredPlayerSlowsWalksOffAndTheFreeKickResumes) {
  for (uint8_t type : {control::Computer, control::Keys1}) {
    Reset();
    SideControls[1].ControlType = type;
    MatchTeams[1].RatingFactor = 90;
    // 85 makes slot 11 the fastest on the bench and above the limit of 70, so the computer's
    // choice is certain.
    MatchTeams[1].Players[11].Speed = 85;
    Enter(state::Injury, 0, 1);
    RestartSide = 1;
    RestartTaker = 5;
    RestartParam = 0;
    RestartSpot = {0x100000, 0x100000};
    Place(Player(1, 5), 0xC000, HalfwayLine);  // already at the exit
    UpdateRules();
    // After a computer's substitution the injured record has moved to slot 11. With keys no swap
    // is made and it is still in slot 5.
    const uint8_t hurt =
        type == control::Computer ? MatchTeams[1].Players[11].Speed : MatchTeams[1].Players[5].Speed;
    // The injury brings the speed down from the 60 set by Reset to a value from 40 to 54.
    EXPECT_GE(hurt, 40);
    EXPECT_LT(hurt, 55);
    EXPECT_TRUE(In(state::Injury, 1));
    if (type == control::Computer) {
      EXPECT_EQ(MatchTeams[1].Players[5].Speed, 85) << "the substitute took the slot";
      EXPECT_EQ(TacticsRequest, 0);
    } else {
      // The rating is computed again with the team factor of 90. For a speed of 47, integer
      // division gives 23 + 65 = 88, and 90 * 88 / 100 gives 79.
      EXPECT_EQ(Player(1, 5).speed, 90 * (hurt / 2 + 65) / 100);
      EXPECT_EQ(TacticsRequest, 2);
    }
    // Back to the spot, and the kick waits again without a booking or injury.
    Place(Player(1, 5), 0x100000, 0x100000);
    UpdateRules();
    // Play resumes in sub-state 1, past the arrival step, so the same foul cannot book or injure a
    // second time.
    EXPECT_TRUE(In(state::FreeKick, 1));
    EXPECT_EQ(StateTicks, 1);
  }
}

TEST_F(FoulsTest, FatigueTakesAPointNowAndThenAndNeverWithoutAMatchLength) {
  struct Case {
    const char* name;
    int32_t frames;
    uint8_t stamina, speed;
    int lost;
  };
  // With a stamina of 1 and a match of one frame the loss is certain, but a speed of 50 is the
  // floor and is not lowered. A match length of 0 must leave before the random draw, as the
  // unchanged seed shows.
  for (const Case& c : {Case{"no match length", 0, 1, 80, 0}, Case{"certain", 1, 1, 80, 1},
                        Case{"at 50", 1, 1, 50, 0}, Case{"long match, fit", 20000, 100, 80, 0}}) {
    Reset();
    MatchFrames = c.frames;
    FrameCounter = 1;
    for (TTeamRecord& team : MatchTeams)
      for (TPlayerRecord& p : team.Players) {
        p.Stamina = c.stamina;
        p.Speed = c.speed;
      }
    ApplyFatigue();
    int lost = 0;
    for (int s = 0; s < 2; ++s)
      for (int i = 0; i < 16; ++i) {
        const TPlayerRecord& p = MatchTeams[s].Players[i];
        if (p.Speed == c.speed) continue;
        ++lost;
        EXPECT_EQ(s, 1) << c.name << ": the side of the frame";
        EXPECT_EQ(p.Speed, c.speed - 1) << c.name;
        // The running speed has to follow the record at once: 80 falls to 79, and 79 / 2 + 65
        // gives 104.
        EXPECT_EQ(Player(s, i).speed, (c.speed - 1) / 2 + 65) << c.name;
      }
    EXPECT_EQ(lost, c.lost) << c.name;
    if (c.frames == 0) {
      EXPECT_EQ(RandomSeed, 0u) << c.name << ": nothing drawn";
    }
  }
}

TEST_F(FoulsTest, WaitingTakerFacesTheGoalOrTheChosenWay) {
  struct Case {
    const char* name;
    uint8_t side;
    int32_t param, x;
    TDirection chosen, faces;
  };
  // For a direct kick the chosen direction is ignored and the taker faces the attacked goal. He
  // turns diagonally once he is well off centre: at 240 units (0x3C000) he still faces straight
  // ahead, at 244 (0x3D000) he turns inward. For an indirect kick he faces the way that was
  // chosen.
  for (const Case& c : {Case{"direct, central", 0, -1, CentreSpotX, dir::Left, dir::Down},
                        Case{"direct, far right", 0, -1, CentreSpotX + 0x3D000, dir::None, dir::DownLeft},
                        Case{"direct, just inside", 1, 1, CentreSpotX + 0x3C000, dir::None, dir::Up},
                        Case{"direct, far left", 1, 1, CentreSpotX - 0x3D000, dir::None, dir::UpRight},
                        Case{"indirect", 1, 0, CentreSpotX, dir::DownRight, dir::DownRight}}) {
    Reset();
    Enter(state::FreeKick, 1, 5);
    RestartSide = c.side;
    RestartTaker = 9;  // the active player
    RestartParam = c.param;
    RestartDirection = c.chosen;
    RestartSpot = {c.x, 0x100000};
    Player(c.side, 9).Running = 1;
    UpdateRules();
    EXPECT_EQ(Player(c.side, 9).direction, c.faces) << c.name;
    EXPECT_EQ(Player(c.side, 9).Running, 0) << c.name;
    EXPECT_TRUE(In(state::FreeKick, 1)) << c.name;
  }
}

TEST_F(FoulsTest, ChosenPassIsPlayedAndPlayGoesOn) {
  // Tick 1001 in the kicking sub-state stands for a chosen pass, where the earlier tests use tick
  // 5 for a shot or an indirect kick. Play opens in this same step, and the pass is not counted as
  // a shot.
  Enter(state::FreeKick, 2, 1001);
  RestartSide = 0;
  RestartTaker = 9;
  RestartDirection = dir::Right;
  Place(Player(0, 9), 0x100000, 0x100000);
  // The receiver stands 256 units to the right of the taker, in line with the chosen direction, so
  // there is somebody for the pass to reach.
  Place(Player(0, 7), 0x140000, 0x100000);
  BallPosition = {0x100000, 0x100000, 0};
  BallDistances[0][9] = 100;
  UpdateRules();
  EXPECT_EQ(MatchState, state::OpenPlay);
  EXPECT_TRUE(BallVelocity.x != 0 || BallVelocity.y != 0) << "the pass is played";
  EXPECT_EQ(MatchStats.side[0].shots, 0);
}

TEST_F(FoulsTest, PenaltyLineUpClearsTheAreaAndSendsTheKeepersToTheirPlaces) {
  RestartSide = 1;  // the kick at goal 0
  BallPosition = {PenaltySpotX, PenaltySpot0Y, 0};
  Place(Player(0, 3), 0x100000, 0x80000);   // in the area
  Place(Player(1, 4), 0x100000, 0x100000);  // outside it, but near the ball
  // He shows that the two reasons to move are separate: his place is outside the area, but about
  // 32 units from the ball is too near, so he runs just as the man inside does.
  BallDistances[1][4] = 1000;
  Place(Player(1, 6), 0x100000, 0x140000);  // well away
  Player(1, 6).Running = 1;
  Place(Player(0, 0), PenaltySpotX, GoalLine0);
  Place(Player(1, 0), PenaltySpotX, 0x274000);
  LineUpPenalty();
  // Goal 0 is at the low y end, so Down leads away from it and out of the area.
  EXPECT_EQ(Player(0, 3).direction, dir::Down);
  EXPECT_EQ(Player(0, 3).Running, 1);
  EXPECT_EQ(Player(1, 4).direction, dir::Down);
  EXPECT_EQ(Player(1, 4).Running, 1);
  EXPECT_EQ(Player(1, 6).direction, dir::Up) << "he faces the goal";
  EXPECT_EQ(Player(1, 6).Running, 0);
  EXPECT_EQ(Player(0, 0).Running, 0) << "the keeper is on his line";
  EXPECT_EQ(Player(1, 0).Running, 0) << "the kickers' keeper waits at his area";
}

// ---- The penalty

TEST_F(FoulsTest, PenaltyMarkerSwingsAndTheKickIsTakenAtTick500) {
  // Nobody presses Kick: a control type no reader fills (the computer would).
  SideControls[0].ControlType = SideControls[1].ControlType = 5;
  FoulAt(1, 0x100000, 0x80000, 1000);
  UpdateRules();
  ASSERT_TRUE(In(state::Penalty, 0));
  // The set-up step leaves the clock at 0, so the penalty's own first step is still to come and
  // the taker can be placed before it runs.
  EXPECT_EQ(StateTicks, 0);
  // The taker already stands 96 units behind goal 0's spot.
  Place(Player(1, 5), PenaltySpotX, PenaltySpot0Y + 0x18000);
  UpdateRules();
  ASSERT_TRUE(In(state::Penalty, 1));
  EXPECT_EQ(BallPosition.x, PenaltySpotX);
  EXPECT_EQ(BallPosition.y, PenaltySpot0Y);
  EXPECT_EQ(AimMarker->x, CentreSpotX);
  EXPECT_EQ(AimMarker->y, PenaltySpot0Y - 0x1E000);
  EXPECT_EQ(AimSwing, 12000);
  UpdateRules();
  EXPECT_EQ(AimMarker->x, CentreSpotX + 12000);
  // The marker moves by the old swing first and the swing changes afterwards: x gains 12000, then
  // the swing drops by 700 to 11300.
  EXPECT_EQ(AimSwing, 11300);
  int32_t lowest = AimMarker->x, highest = AimMarker->x;
  // The count starts at 1 because the first swinging step was made above. The limit of 600 ends
  // the loop if the kick does not come.
  int steps = 1;
  while (In(state::Penalty, 1) && steps < 600) {
    UpdateRules();
    ++steps;
    // The step that ends the swinging leaves sub-state 1, so it is counted but does not widen the
    // range.
    if (In(state::Penalty, 1)) {
      lowest = std::min(lowest, AimMarker->x);
      highest = std::max(highest, AimMarker->x);
    }
  }
  EXPECT_EQ(steps, 500);
  EXPECT_LT(lowest, GoalPostLeft) << "it swings across the whole goal";
  EXPECT_GT(highest, GoalPostRight);
  EXPECT_LT(highest, CentreSpotX + 0x20000);
  EXPECT_GT(lowest, CentreSpotX - 0x20000);
  // The aim is frozen where the marker stood, the marker hidden.
  const int32_t aim = AimMarker->x;
  BallDistances[1][5] = 100;
  UpdateRules();
  EXPECT_EQ(AimMarker->x, 0);
  EXPECT_EQ(MatchState, state::OpenPlay);
  const double speed = Speed(BallVelocity);
  EXPECT_GE(speed, 12950 - 2);
  EXPECT_LT(speed, 14000 + 2);
  EXPECT_EQ(BallVelocity.z, 1100);
  EXPECT_NEAR(std::atan2(BallVelocity.y, BallVelocity.x), std::atan2(-0x1E000, aim - PenaltySpotX), 0.01);
  EXPECT_EQ(MatchStats.side[1].shots, 1);
}

// ---- The shoot-out

TEST_F(FoulsTest, ShootoutIsDecidedOnceOneTeamCannotBeCaught) {
  struct Case {
    const char* name;
    // The sign tells the teams apart and the size counts their kicks: k is the first team's k-th
    // kick and -k the second team's. The order runs 0, 1, -1, 2, -2, so after 3 comes -3, and
    // after -3 comes 4.
    int32_t before;  // RestartParam before the kick
    // After the change of ends the team about to kick is in slot 1. In the case with 5 before, the
    // second team has 2 goals and one kick left; it can reach 3, not the first team's 4, so the
    // kick is not taken.
    uint8_t s0, s1;  // the slots' scores as they stand for the kick
    bool decided;
    // When the decision falls just before a second team's kick, the ends are changed back, making
    // two changes. In both kinds of decision the first team therefore finishes in slot 1.
    int swaps;  // changes of ends in the step
  };
  for (const Case& c : {
           Case{"first kick", 0, 0, 0, false, 1},
           Case{"3-0 after three each", -3, 0, 3, true, 1},
           Case{"3-0 before the second's third", 3, 3, 0, false, 1},
           Case{"first 4 of 5, second 2 of 4", 5, 4, 2, true, 2},
           Case{"first 3 of 5, second 2 of 4", 5, 3, 2, false, 1},
           Case{"second leads with the first done", 5, 2, 3, true, 2},
           Case{"4-4 after five each", -5, 4, 4, false, 1},
           Case{"5-4 after five each", -5, 4, 5, true, 1},
           Case{"sudden death, first scored", 6, 6, 5, false, 1},
           Case{"sudden death pair won", -6, 6, 5, true, 1},
       }) {
    Reset();
    Enter(state::Shootout, 0, 0);
    RestartParam = c.before;
    // The step changes ends first: the scores go in the other way round.
    Score[0] = c.s1;
    Score[1] = c.s0;
    UpdateRules();
    EXPECT_EQ(MatchState == state::FullTime, c.decided) << c.name;
    EXPECT_EQ(EndsSwapped, c.swaps % 2) << c.name;
    if (c.decided) {
      EXPECT_EQ(HalfCounter, 1) << c.name;
      EXPECT_EQ(StateTicks, 0) << c.name << ": the step is not counted";
    } else {
      EXPECT_EQ(RestartSide, 1) << c.name;
      EXPECT_EQ(StateTicks, 3) << c.name;
    }
  }
}

TEST_F(FoulsTest, KickersCountDownFromTenSkipThoseOffAndEndWithTheKeeper) {
  struct Case {
    const char* name;
    int32_t k;
    std::vector<int> off;
    int kicker;
  };
  // The order is 10 down to 1 and then the keeper, starting over after the last. With 10 and 8 off
  // it is 9, 7, 6, 5, 4, 3, 2, 1, 0: the third kick falls to 6, and the tenth wraps round to 9.
  // With all eleven off the search must still end, and gives 0.
  for (const Case& c : {Case{"first", 1, {}, 10}, Case{"tenth", 10, {}, 1}, Case{"eleventh", 11, {}, 0},
                        Case{"twelfth", 12, {}, 10}, Case{"ten off", 1, {10}, 9},
                        Case{"two off", 3, {10, 8}, 6}, Case{"wrapping with two off", 10, {10, 8}, 9},
                        Case{"eleven off", 7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0}}) {
    Reset();
    Enter(state::Shootout, 0, 0);
    // It is set to the second team's previous kick, so the step moves on to k. For k = 1 this
    // gives 0, the start of the shoot-out.
    RestartParam = -(c.k - 1);  // the first team's k-th kick comes next
    for (int s = 0; s < 2; ++s)
      for (int j : c.off) Player(s, j).action = action::OffPitch;
    UpdateRules();
    ASSERT_EQ(MatchState, state::Shootout) << c.name;
    EXPECT_EQ(RestartParam, c.k) << c.name;
    EXPECT_EQ(RestartTaker, c.kicker) << c.name;
  }
}

TEST_F(FoulsTest, MarksAreWrittenInsideTheirTexts) {
  // Kick k is written at index k - 1, and 32 marks fit before the closing zero at index 32. Kick
  // 33 would land on that zero, so it and later kicks must leave the text alone.
  for (int32_t k : {1, 32, 33, 40}) {
    Reset();
    Enter(state::Shootout, 2, 10090);
    RestartParam = -k;
    RestartTaker = 10;
    ShootoutScored = 1;
    BallPosition = {CentreSpotX, 0x20000, 0};
    UpdateRules();
    // Only the first kick's mark starts the text; the others leave zeros
    // before them in this fixture.
    EXPECT_EQ(std::strlen(ShootoutMarks[1]), k == 1 ? 1u : 0u) << k;
    if (k <= 32) {
      EXPECT_EQ(ShootoutMarks[1][k - 1], 'x') << k;
    }
    EXPECT_EQ(ShootoutMarks[1][32], '\0') << k;
    EXPECT_EQ(ShootoutMarks[0][0], '\0') << k;
    EXPECT_EQ(MatchSubState, 0) << k << ": the ball lies still, the next kick";
  }
}

TEST_F(FoulsTest, ShotAtTheLineScoresHitsThePostOrGoesWide) {
  struct Case {
    const char* name;
    int32_t x, z;
    uint8_t score;
    bool bounced;
  };
  for (const Case& c :
       {Case{"in", CentreSpotX, 0x8000, 1, false}, Case{"inside the post", 0xEF800 + 3072, 0x8000, 1, false},
        Case{"the post", 0xEF000, 0x8000, 0, true}, Case{"the bar", CentreSpotX, 0x11000, 0, true},
        Case{"wide", 0xE0000, 0x8000, 0, false}}) {
    Reset();
    Enter(state::Shootout, 2, 5010);
    RestartParam = 2;
    RestartTaker = 9;
    BallPosition = {c.x, 0x2F000, c.z};
    BallVelocity = {0, -12000, 300};
    UpdateRules();
    // The jump from 5010 to 10001 ends the judging of this shot, so a ball that stays behind the
    // line cannot score again.
    EXPECT_EQ(StateTicks, 10001) << c.name;
    EXPECT_EQ(Score[1], c.score) << c.name;
    EXPECT_EQ(ShootoutScored, c.score) << c.name;
    EXPECT_EQ(MatchTeams[1].Players[9].MatchGoals, c.score) << c.name;
    EXPECT_EQ(MatchTeams[1].Players[9].SeasonGoals, c.score) << c.name;
    EXPECT_EQ(BallVelocity.y > 0, c.bounced) << c.name;
    if (c.bounced) {
      EXPECT_EQ(BallPosition.y, GoalLine0) << c.name;
    }
  }
  // Byte counters stop at 255.
  Reset();
  Enter(state::Shootout, 2, 5010);
  RestartTaker = 9;
  // One more would wrap the byte to 0 and wipe out the goals already counted.
  Score[1] = 255;
  MatchTeams[1].Players[9].SeasonGoals = 255;
  BallPosition = {CentreSpotX, 0x2F000, 0x8000};
  UpdateRules();
  EXPECT_EQ(Score[1], 255);
  EXPECT_EQ(MatchTeams[1].Players[9].SeasonGoals, 255);
}

// A sudden death long enough to reach the byte's top: a goal at 255 still
// puts the kicker's team ahead, so a missed reply decides the shoot-out
// instead of leaving it level for ever.
TEST_F(FoulsTest, SuddenDeathAtTheTopOfTheScoreIsStillWon) {
  struct Case {
    const char* name;
    uint8_t s0, s1;          // the slots' scores before the goal
    uint8_t after0, after1;  // and after it
  };
  // When the kicker's score is already 255 and level, the lead is made by taking one from the
  // other side, giving 254 to 255. At 255 to 254 the kicker can still go up, so the goal levels
  // the score as usual.
  for (const Case& c : {Case{"below the top", 200, 200, 200, 201}, Case{"level at the top", 255, 255, 254, 255},
                        Case{"the other side a goal ahead", 255, 254, 255, 255}}) {
    Reset();
    Enter(state::Shootout, 2, 5010);
    RestartParam = 300;  // the first team's 300th kick
    RestartTaker = 9;
    Score[0] = c.s0;
    Score[1] = c.s1;
    BallPosition = {CentreSpotX, 0x2F000, 0x8000};
    BallVelocity = {0, -12000, 300};
    UpdateRules();
    EXPECT_EQ(ShootoutScored, 1) << c.name;
    EXPECT_EQ(Score[0], c.after0) << c.name;
    EXPECT_EQ(Score[1], c.after1) << c.name;
  }
  // Level at the top, the first team scores and the second misses its
  // reply: the next kick is not taken.
  Reset();
  Enter(state::Shootout, 2, 5010);
  RestartParam = 300;
  RestartTaker = 9;
  Score[0] = Score[1] = 255;
  BallPosition = {CentreSpotX, 0x2F000, 0x8000};
  BallVelocity = {0, -12000, 300};
  UpdateRules();
  // Entering the choosing sub-state by hand stands for the end of the kick before it. Here the
  // first team leads by one, but the second still has its 300th kick, so the shoot-out has to go
  // on for one more.
  Enter(state::Shootout, 0, 0);
  UpdateRules();  // the second team's kick: -300
  ASSERT_EQ(MatchState, state::Shootout);
  ASSERT_EQ(RestartParam, -300);
  Enter(state::Shootout, 0, 0);  // it missed
  UpdateRules();
  EXPECT_EQ(MatchState, state::FullTime);
}

// ---- A whole shoot-out on the generated folder

namespace headless = platform::headless;

// Unlike the tests above, this one runs the started engine, with real distances, movement and
// animation, so nothing is faked except the press of the Kick control.
class ShootoutMatchTest : public testing_support::MatchEngineTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    // The timer frequency is set before the engine starts, so start-up already sees this value.
    headless::SetFrequency(3579545);
    testing_support::StartMatchEngine();
  }
  static int Count(const char* marks, char c) {
    int n = 0;
    // The limit of 32 is the room for marks in one text, so the count stays inside it.
    for (int i = 0; i < 32 && marks[i] != '\0'; ++i) n += marks[i] == c ? 1 : 0;
    return n;
  }
};

TEST_F(ShootoutMatchTest, LevelMatchIsSettledByPenaltiesWithoutTheKeeperHolding) {
  for (TTeamRecord& team : MatchTeams) team.RatingFactor = 100;
  ApplyTeamRatings();
  MatchMode = 0;
  GoldenGoal = ExtraTime = EndsSwapped = 0;
  Score[0] = Score[1] = 1;
  MatchFrames = 10800;
  PitchBounce = 512;  // a normal pitch, no wind, as the match flow sets them
  PitchRoll = 1004;
  Wind = {0, 0};
  WindStrength = 0;
  std::memset(ShootoutMarks, 0, sizeof ShootoutMarks);
  // The loop's start of a shoot-out, then its steps without the drawing.
  // The kicking side presses Kick as the swinging marker passes a point
  // that moves from kick to kick, so some kicks go in and some do not.
  MatchState = state::Shootout;
  MatchSubState = 0;
  StateTicks = 0;
  RestartParam = 0;
  HalfCounter = 0;
  PassSide = -1;
  int steps = 0;
  bool onlyShootout = true;
  while (MatchState == state::Shootout && steps < 60000) {
    // The controls are set again before each step, because a press must last for one step and must
    // not carry over to the next kicker.
    for (TSideControl& c : SideControls) {
      c.ControlType = control::Computer;
      c.KickPressed = 0;
    }
    if (MatchSubState == 1 && AimMarker != nullptr) {
      const int32_t k = RestartParam < 0 ? -RestartParam : RestartParam;
      // Since 37 leaves 1 when divided by 9, the point moves 10 units (0x2800) per round, within
      // 40 units of the centre. The first team's kick 1 gives 1 - 4 = -3, or 30 units left; the
      // second team's gives 42 % 9 - 4 = 2, or 20 units right.
      const int32_t point = CentreSpotX + ((k * 37 + (RestartParam < 0 ? 5 : 0)) % 9 - 4) * 0x2800;
      // The window is 12288 wide in fixed point, a little more than the 12000 the marker covers in
      // a step at its starting swing, so the marker does not jump over it at that pace. The
      // kicking team is in slot 1, hence that side's control.
      if (std::abs(AimMarker->x - point) < 0x1800) SideControls[1].KickPressed = 1;
    }
    // The distances come first because the rules read them to decide whether the taker has reached
    // the ball. The ball moves after the rules, so a kick's new velocity takes effect in the same
    // pass.
    UpdateDistances();
    SeparatePlayers();
    UpdateRules();
    MoveOfficials();
    UpdateAnimations();
    MoveBall();
    UpdateClock();
    SyncSceneObjects();
    ++steps;
    // The loop condition would also stop on a return to open play, so the flag records which state
    // ended it.
    if (MatchState != state::Shootout && MatchState != state::FullTime) onlyShootout = false;
  }
  ASSERT_EQ(MatchState, state::FullTime)
      << "after " << steps << " steps, marks " << ShootoutMarks[0] << "|" << ShootoutMarks[1];
  EXPECT_TRUE(onlyShootout) << "the keeper never holds, the ball never goes back into play";
  EXPECT_EQ(HalfCounter, 1);
  // Every kick left a mark, and the scores moved by the goals marked.
  const int kicks0 = static_cast<int>(std::strlen(ShootoutMarks[0]));
  const int kicks1 = static_cast<int>(std::strlen(ShootoutMarks[1]));
  // Six is the earliest possible end: 3-0 after three kicks each. After five kicks a team with
  // none still has three to come and can draw level.
  EXPECT_GE(kicks0 + kicks1, 6);
  EXPECT_LE(std::abs(kicks0 - kicks1), 1);
  EXPECT_EQ(Count(ShootoutMarks[0], 'x') + Count(ShootoutMarks[0], '-'), kicks0) << ShootoutMarks[0];
  EXPECT_EQ(Count(ShootoutMarks[1], 'x') + Count(ShootoutMarks[1], '-'), kicks1) << ShootoutMarks[1];
  // The match stood at 1-1 before the shoot-out, so the starting goal is taken off. Marks and
  // scores must agree slot by slot even after the teams have changed ends many times.
  EXPECT_EQ(Score[0] - 1, Count(ShootoutMarks[0], 'x')) << ShootoutMarks[0];
  EXPECT_EQ(Score[1] - 1, Count(ShootoutMarks[1], 'x')) << ShootoutMarks[1];
  EXPECT_NE(Score[0], Score[1]) << "a shoot-out always has a winner";
  // Both kinds of mark must occur, or the run would not have exercised both scoring and missing.
  EXPECT_GT(Count(ShootoutMarks[0], 'x') + Count(ShootoutMarks[1], 'x'), 0);
  EXPECT_GT(Count(ShootoutMarks[0], '-') + Count(ShootoutMarks[1], '-'), 0);
}

}  // namespace
