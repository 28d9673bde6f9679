// The computer sides: the restarts they take (and leave alone), the target
// ring's age by skill and the lead time, the shot near goal and none from
// 456 units, the clearance and the long pass under pressure, the swerve
// past a challenger and the turn away from the boards, the tackle, marking,
// the after-touch on their own kicks, and records no match writes. The
// small fixtures place the persons they need on a hand-built pitch (the
// others parked off it) and measure with the physics; the soak at the end
// plays a whole match Computer against Computer on the generated game
// folder with the real match step.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

constexpr int32_t Unit = 1024;
constexpr int32_t ParkX = 0x5EC000;  // where the match parks persons off the pitch
constexpr uint8_t Scripted = 5;      // a controller no device fills

// The computer-skill parameters by "CPU Skill" 1..4, as the match flow sets
// them.
struct Skill {
  int32_t possession, delay, marking, dribble, turn, rating;
};
constexpr Skill Skills[5] = {{0, 0, 0, 0, 0, 0},
                             {20, 19, 220, 931, 42, 87},
                             {40, 11, 205, 923, 38, 94},
                             {60, 5, 190, 915, 34, 101},
                             {80, 1, 175, 907, 30, 105}};

void SetSkill(TSideControl& c, int level) {
  const Skill& k = Skills[level];
  c.PossessionPercent = k.possession;
  c.ReactionDelay = k.delay;
  c.MarkingWeight = k.marking;
  c.DribbleBase = k.dribble;
  c.TurnInterval = k.turn;
  c.RatingPercent = k.rating;
}

// The next number the generator gives for the bound; the seed is left as
// it was.
int32_t NextDraw(int32_t bound) {
  const uint32_t seed = RandomSeed;
  const int32_t r = Random(bound);
  RandomSeed = seed;
  return r;
}

// Draws until the next draw for the bound satisfies the test.
template <typename Test>
void SeedFor(int32_t bound, Test test) {
  while (!test(NextDraw(bound))) Random(bound);
}

void FillAnimationTable() {
  for (auto& kind : AnimationTable)
    for (auto& row : kind) {
      const int32_t normal[6] = {1, 42, 34, 0, 0, 100};
      for (int c = 0; c < 6; ++c) row[c] = normal[c];
    }
  const int32_t slide[6] = {43, 56, 56, 30, 16, 75};
  for (int k = 1; k < 3; ++k)
    for (int c = 0; c < 6; ++c) AnimationTable[k][action::Slide][c] = slide[c];
}

class CpuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFrame_ = FrameCounter;
    Reset();
  }
  void TearDown() override {
    FrameCounter = savedFrame_;
    AimMarker = nullptr;
    for (TSideControl& c : SideControls) c = TSideControl{};
  }

  // The world as each case starts it: side 0 a computer side at "High",
  // side 1 scripted, everyone parked, a still ball on the centre spot in
  // open play that side 0 played last.
  void Reset() {
    for (TPerson& p : Persons) p = TPerson{};
    for (int s = 0; s < 2; ++s)
      for (int i = 0; i < PlayersPerSide; ++i) {
        TPerson& p = Persons[s * PlayersPerSide + i];
        p.kind = i == 0 ? kind::Keeper : kind::Outfield;
        SidePlayers[s][i] = &p;
      }
    for (int j = 0; j < 3; ++j) {
      Officials[j] = &Persons[22 + j];
      Officials[j]->kind = kind::Outfield;
    }
    for (int i = 0; i < OnPitchPersons; ++i) {
      TPerson& p = Persons[i];
      p.action = action::Normal;
      p.direction = dir::Up;
      p.PoseIndex = 34;
      p.x = ParkX;
      p.y = HalfwayLine;
      p.balance = 100;
      p.speed = 80;
      p.control = p.passing = p.shooting = p.tackling = 60;
      p.NearestSpacing = 100000;
    }
    PersonCount = OnPitchPersons;
    for (int s = 0; s < 2; ++s) {
      Keepers[s] = SidePlayers[s][0];
      ActivePlayer[s] = SidePlayers[s][9];
      SideControls[s] = TSideControl{};
      SetSkill(SideControls[s], 3);
      MatchStats.side[s] = TSideStats{};
    }
    SideControls[0].ControlType = control::Computer;
    SideControls[0].DribbleAssist = 1;
    SideControls[1].ControlType = Scripted;
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    BallVelocity = BallAbsVelocity = {0, 0, 0};
    MatchState = state::OpenPlay;
    MatchSubState = 1;
    StateTicks = 0;
    RestartSide = RestartTaker = PendingBooking = LoftedKick = 0;
    RestartParam = 0;
    RestartDirection = dir::None;
    PassSide = -1;
    PassReceiver = PassTimer = 0;
    KickClock = 100;
    TouchSoundClock = ShotClock = 0;
    SlideClock = -1000;
    MatchReferee = TPlayerRecord{};
    FrameCounter = 1;  // no tackle unless a case asks for one
    AimMarker = nullptr;
    RandomSeed = 0;
    FillAnimationTable();
    for (int i = 0; i < 65536; ++i) SqrtTable[i] = static_cast<uint8_t>(std::sqrt(double(i)));
    for (int i = 0; i < 512; ++i) KickPowerTable[i] = 300 - i / 2;
    for (TObjectRecord*& mark : TackleMarks) mark = nullptr;
  }

  static TPerson& Player(int side, int i) { return *SidePlayers[side][i]; }
  static void PutBall(int32_t x, int32_t y) {
    BallPosition = {x, y, 0};
    BallVelocity = {0, 0, 0};
  }
  // Places a person dx, dy pitch units from the ball.
  static void NearBall(TPerson& p, int32_t dx, int32_t dy) {
    p.x = BallPosition.x + dx * Unit;
    p.y = BallPosition.y + dy * Unit;
  }
  // The step's distances as the physics measures them before the rules,
  // with the opponents' distances but without the separating push.
  static void Measure() {
    UpdateDistances();
    for (int i = 0; i < PlayersPerSide; ++i)
      for (int j = 0; j < PlayersPerSide; ++j) {
        const int64_t dx = (Player(0, i).x >> 10) - (Player(1, j).x >> 10);
        const int64_t dy = (Player(0, i).y >> 10) - (Player(1, j).y >> 10);
        OpponentDistances[0][i][j] = OpponentDistances[1][j][i] = static_cast<int32_t>(dx * dx + dy * dy);
      }
  }
  static void ExpectButtons(const TSideControl& c, int kickPressed, int kickHeld, int passPressed,
                            int passHeld) {
    EXPECT_EQ(c.KickPressed, kickPressed);
    EXPECT_EQ(c.KickHeld, kickHeld);
    EXPECT_EQ(c.PassPressed, passPressed);
    EXPECT_EQ(c.PassHeld, passHeld);
    EXPECT_EQ(c.KickReleased, 0);
    EXPECT_EQ(c.PassReleased, 0);
  }

  int32_t savedFrame_ = 0;
};

// ---- Restarts

TEST_F(CpuTest, OtherSidesRestartLeavesButtonsClearedAndDirectionUntouched) {
  struct Case {
    uint8_t state, sub;
    int32_t ticks;
    bool noRow;  // nothing for either side
  };
  const std::vector<Case> cases = {
      {state::GoalKick, 2, 40, false},  {state::KeeperHolds, 2, 40, false},
      {state::FreeKick, 1, 100, false}, {state::Penalty, 1, 100, false},
      {state::Penalty, 2, 100, false},  {state::KickOff, 2, 5, false},
      {state::Corner, 1, 50, false},    {state::ThrowIn, 1, 120, false},
      {state::Shootout, 1, 100, false}, {state::HalfTime, 0, 10, true},
      {state::LineUp, 1, 10, true},     {state::Injury, 0, 10, true},
  };
  for (const Case& k : cases) {
    for (uint8_t taker : {uint8_t{1}, uint8_t{0}}) {
      if (taker == 0 && !k.noRow) continue;  // the taker's own rows are below
      Reset();
      MatchState = k.state;
      MatchSubState = k.sub;
      StateTicks = k.ticks;
      RestartSide = taker;
      RestartParam = 1;
      TSideControl& c = SideControls[0];
      c.KickPressed = c.KickHeld = c.KickReleased = c.PassPressed = c.PassHeld = c.PassReleased = 1;
      c.Direction = dir::UpLeft;
      c.HeldDirection = dir::Right;
      c.AfterTouch = 100;
      const uint32_t seed = RandomSeed;
      CpuController(0);
      SCOPED_TRACE(::testing::Message() << "state " << int(k.state) << " taker " << int(taker));
      ExpectButtons(c, 0, 1, 0, 0);
      EXPECT_EQ(c.Direction, dir::UpLeft);
      EXPECT_EQ(c.HeldDirection, dir::Right);
      EXPECT_EQ(RandomSeed, seed) << "nothing drawn";
    }
  }
}

TEST_F(CpuTest, ThrowInPassesFromTickFiftyAndThrowsLongFromTickHundred) {
  struct Case {
    int32_t ticks;
    int pass, kick;
  };
  for (const Case& k : std::vector<Case>{{0, 0, 0}, {49, 0, 0}, {50, 1, 0}, {99, 1, 0}, {100, 0, 1}, {300, 0, 1}}) {
    Reset();
    MatchState = state::ThrowIn;
    MatchSubState = 1;
    StateTicks = k.ticks;
    RestartDirection = dir::DownRight;
    CpuController(0);
    const TSideControl& c = SideControls[0];
    EXPECT_EQ(c.Direction, dir::DownRight) << k.ticks;
    EXPECT_EQ(c.PassPressed, k.pass) << k.ticks;
    EXPECT_EQ(c.KickPressed, k.kick) << k.ticks;
    EXPECT_EQ(c.KickHeld, 0) << "a throw is not held";
  }
}

TEST_F(CpuTest, KickOffLooksBackAndPressesNothing) {
  for (uint8_t side : {uint8_t{0}, uint8_t{1}}) {
    Reset();
    SideControls[side].ControlType = control::Computer;
    MatchState = state::KickOff;
    MatchSubState = 2;
    RestartSide = side;
    CpuController(side);
    const TSideControl& c = SideControls[side];
    EXPECT_EQ(c.HeldDirection, side == 0 ? dir::Up : dir::Down);
    ExpectButtons(c, 0, 0, 0, 0);
  }
}

// A direct free kick is struck at the far side of the goal with the
// after-touch remembered the other way; through the controllers the kick
// goes where the side pointed it.
TEST_F(CpuTest, DirectFreeKickIsStruckForwardAcrossAndBentBack) {
  struct Case {
    uint8_t side;
    int32_t ballX;
    TDirection struck, bend;
  };
  const std::vector<Case> cases = {
      {0, 0x140000, dir::DownLeft, dir::Right},
      {0, 0xD0000, dir::DownRight, dir::Left},
      {0, CentreSpotX, dir::DownRight, dir::Left},  // the middle counts as the left
      {1, 0x140000, dir::UpLeft, dir::Right},
      {1, 0xD0000, dir::UpRight, dir::Left},
  };
  for (const Case& k : cases) {
    Reset();
    for (TSideControl& c : SideControls) c.ControlType = control::Computer;
    MatchState = state::FreeKick;
    MatchSubState = 1;
    StateTicks = 100;
    RestartSide = k.side;
    RestartParam = 1;  // direct
    PutBall(k.ballX, k.side == 0 ? 0x240000 : 0x120000);
    NearBall(Player(k.side, 9), 0, 0);
    Measure();
    SeedFor(300, [](int32_t r) { return r < 200; });
    ApplyControllers();
    const TSideControl& c = SideControls[k.side];
    EXPECT_EQ(RestartDirection, k.struck) << int(k.side) << " " << k.ballX;
    EXPECT_EQ(c.HeldDirection, k.bend);
    EXPECT_EQ(MatchSubState, 2) << "the kick was taken";
    EXPECT_EQ(c.KickHeld, 1);
  }
  // The one draw in three that passes instead, and an indirect kick, which
  // draws nothing: a pass toward the centre.
  for (int32_t param : {1, 0}) {
    Reset();
    MatchState = state::FreeKick;
    MatchSubState = 1;
    StateTicks = 100;
    RestartParam = param;
    PutBall(0x140000, 0x240000);
    SeedFor(300, [](int32_t r) { return r >= 200; });
    const uint32_t seed = RandomSeed;
    CpuController(0);
    const TSideControl& c = SideControls[0];
    EXPECT_EQ(c.Direction, dir::Left);
    ExpectButtons(c, 0, 0, 1, 0);
    if (param == 0) {
      EXPECT_EQ(RandomSeed, seed);
    }
  }
  // Before tick 100 the taker only points where he last meant to go.
  Reset();
  MatchState = state::FreeKick;
  MatchSubState = 1;
  StateTicks = 99;
  SideControls[0].HeldDirection = dir::UpRight;
  CpuController(0);
  EXPECT_EQ(SideControls[0].Direction, dir::UpRight);
  ExpectButtons(SideControls[0], 0, 0, 0, 0);
}

TEST_F(CpuTest, CornerAtTickFiftyPassesOrCrossesTowardTheCentre) {
  struct Case {
    int32_t ballX;
    bool pass;
    TDirection toward;
  };
  for (const Case& k : std::vector<Case>{{0x2F000, true, dir::None},
                                         {0x2F000, false, dir::Right},
                                         {0x1E1000, false, dir::Left}}) {
    Reset();
    MatchState = state::Corner;
    MatchSubState = 1;
    StateTicks = 50;
    PutBall(k.ballX, 0x2DA000);
    SideControls[0].Direction = dir::None;
    SeedFor(2, [&](int32_t r) { return (r == 0) == k.pass; });
    CpuController(0);
    const TSideControl& c = SideControls[0];
    if (k.pass) {
      ExpectButtons(c, 0, 0, 1, 0);
    } else {
      ExpectButtons(c, 1, 1, 0, 0);
    }
    EXPECT_EQ(c.Direction, k.toward);
  }
}

TEST_F(CpuTest, GoalKickAndKeepersBallGoForwardAndPlayAtTickForty) {
  struct Case {
    uint8_t state, side;
    int32_t ballX;
    bool straight;
    TDirection direction;
  };
  const std::vector<Case> cases = {
      {state::GoalKick, 0, 0xD2000, true, dir::Down},
      {state::GoalKick, 0, 0xD2000, false, dir::DownRight},
      {state::GoalKick, 0, CentreSpotX, false, dir::DownRight},
      {state::KeeperHolds, 1, 0x13E000, false, dir::UpLeft},
      {state::KeeperHolds, 1, 0x13E000, true, dir::Up},
  };
  for (const Case& k : cases) {
    for (int32_t ticks : {39, 40}) {
      Reset();
      SideControls[k.side].ControlType = control::Computer;
      MatchState = k.state;
      MatchSubState = 2;
      StateTicks = ticks;
      RestartSide = k.side;
      PutBall(k.ballX, 0x60000);
      SeedFor(100, [&](int32_t r) { return (r < 50) == k.straight; });
      const uint32_t seed = RandomSeed;
      Random(100);
      const int32_t play = NextDraw(3);
      RandomSeed = seed;
      CpuController(k.side);
      const TSideControl& c = SideControls[k.side];
      EXPECT_EQ(c.Direction, k.direction);
      EXPECT_EQ(c.HeldDirection, k.side == 0 ? dir::Down : dir::Up);
      if (ticks != 40) {
        ExpectButtons(c, 0, 0, 0, 0);
      } else if (play == 0) {
        ExpectButtons(c, 0, 0, 1, 1);
      } else {
        ExpectButtons(c, 1, 1, 0, 0);
      }
    }
  }
}

TEST_F(CpuTest, PenaltyIsStruckWhenTheMarkerSwingsNearTheMiddle) {
  TPerson marker{};
  struct Case {
    int32_t markerX;
    uint8_t control;
    int32_t ticks;
    bool ready;  // the marker near enough and the wait over
  };
  const std::vector<Case> cases = {
      {CentreSpotX, 0, 61, true},
      {CentreSpotX, 0, 60, false},
      // |dx| x 13 div 5 - control x 245 below 0x2A000.
      {CentreSpotX + 0x10000, 0, 100, true},
      {CentreSpotX + 0x10276, 0, 100, true},
      {CentreSpotX + 0x10277, 0, 100, false},
      {CentreSpotX - 0x11000, 0, 100, false},
      {CentreSpotX - 0x11000, 60, 100, true},  // a surer taker strikes from further out
  };
  for (const Case& k : cases) {
    Reset();
    AimMarker = &marker;
    marker.x = k.markerX;
    MatchState = state::Penalty;
    MatchSubState = 1;
    StateTicks = k.ticks;
    RestartTaker = 9;
    Player(0, 9).control = k.control;
    SideControls[0].Direction = dir::Down;
    SeedFor(1000, [](int32_t r) { return r < 50; });
    const uint32_t seed = RandomSeed;
    Random(1000);
    const int32_t side = NextDraw(300);
    RandomSeed = seed;
    CpuController(0);
    const TSideControl& c = SideControls[0];
    SCOPED_TRACE(::testing::Message() << std::hex << k.markerX << " " << std::dec << k.ticks);
    if (!k.ready) {
      ExpectButtons(c, 0, 0, 0, 0);
      EXPECT_EQ(RandomSeed, seed) << "no draw before the marker is near";
      continue;
    }
    ExpectButtons(c, 1, 1, 0, 0);
    const TDirection expected = side < 100 ? dir::Left : side < 200 ? dir::Right : dir::Down;
    EXPECT_EQ(c.Direction, expected);
    EXPECT_EQ(c.HeldDirection, expected);
  }
  // Without an aim marker the taker reads the middle.
  Reset();
  MatchState = state::Shootout;
  MatchSubState = 1;
  StateTicks = 61;
  SeedFor(1000, [](int32_t r) { return r < 50; });
  CpuController(0);
  EXPECT_EQ(SideControls[0].KickPressed, 1);
}

// ---- The target ring and the lead time

// The side runs to the interception point it worked out ReactionDelay
// frames before: the previous frame's at "Super", nineteen frames old at
// "Low".
TEST_F(CpuTest, RunsToTheInterceptionPointOfReactionDelayFramesBefore) {
  for (int level : {4, 2, 1}) {
    Reset();
    SetSkill(SideControls[0], level);
    const int32_t delay = Skills[level].delay;
    TPerson& p = Player(0, 9);
    p.x = 0x80000;
    p.y = 0x120000;
    BallVelocity = {3000, -2000, 0};
    std::vector<TTargetPoint> written;
    for (int frame = 0; frame < 45; ++frame) {
      BallPosition.x += BallVelocity.x;
      BallPosition.y += BallVelocity.y;
      // The ball turns now and then, so the points differ.
      if (frame % 7 == 6) BallVelocity = {-BallVelocity.y, BallVelocity.x, 0};
      Measure();
      CpuController(0);
      const TSideControl& c = SideControls[0];
      written.push_back(c.TargetRing[(c.TargetRingIndex + delay) & 31]);
      if (frame < delay) continue;
      const TTargetPoint seen = c.TargetRing[c.TargetRingIndex];
      ASSERT_EQ(seen.x, written[frame - delay].x) << "level " << level << " frame " << frame;
      ASSERT_EQ(seen.y, written[frame - delay].y);
      // 17 units back toward the own goal.
      const TTargetPoint target = {seen.x, seen.y - 17 * Unit};
      EXPECT_EQ(c.Direction, DirectionToWide(PositionOf(p), target));
      EXPECT_EQ(c.HeldDirection, dir::Down);
    }
  }
}

TEST_F(CpuTest, LeadTimeGrowsWithDistanceAndAFallingBallAndShrinksNearGoal) {
  struct Case {
    int32_t ballY;
    int32_t z, vz;
    int32_t lead;
  };
  // The man 150 units behind a ball running 1 unit a frame across: the
  // forecast distance 150.75 units at speed 80 gives Round(3.77) = 4, and
  // Round(sqrt(40 x 4)) = 13 frames, Round(sqrt(20 x 4)) = 9 near the goal.
  // A ball at height 0x8000 rising at 500 comes down in Round((sqrt(1396880)
  // + 500) x 0.65 / 90) = 12, so Round(sqrt(480)) = 22; at 0xA000 or above
  // the side reads the ball where it is.
  const std::vector<Case> cases = {
      {0x188000, 0, 0, 13},
      {0x2E0000 - 100 * Unit, 0, 0, 9},
      {0x188000, 0x8000, 500, 22},
      {0x188000, 0xA000, 500, 0},
  };
  for (const Case& k : cases) {
    Reset();
    BallPosition = {CentreSpotX, k.ballY, k.z};
    BallVelocity = {Unit, 0, k.vz};
    TPerson& p = Player(0, 9);
    NearBall(p, 0, -150);
    Measure();
    CpuController(0);
    const TSideControl& c = SideControls[0];
    const TTargetPoint q = c.TargetRing[(c.TargetRingIndex + c.ReactionDelay) & 31];
    EXPECT_EQ(q.x, CentreSpotX + k.lead * Unit) << k.ballY << " " << k.z;
    EXPECT_EQ(q.y, k.ballY);
  }
}

// ---- On the ball

// In front of goal with the ball at his feet the side shoots now and then;
// from 456 units or more it never shoots.
TEST_F(CpuTest, ShootsFromInsideFourHundredFiftySixUnitsOnly) {
  struct Case {
    int32_t units;
    bool shoots;
  };
  for (const Case& k : std::vector<Case>{{455, true}, {456, false}, {700, false}}) {
    int shots = 0, kicks = 0;
    Reset();
    for (int frame = 0; frame < 200; ++frame) {
      const uint32_t seed = RandomSeed;
      Reset();
      RandomSeed = seed;
      PutBall(CentreSpotX, (2944 - k.units) * Unit);
      TPerson& p = Player(0, 9);
      NearBall(p, 0, -3);
      p.direction = dir::Down;
      p.Running = 1;
      p.vy = 3000;
      NearBall(Player(1, 9), 20, 22);  // 30 units off: no pressure so near goal
      Player(1, 0).x = 0x130000;       // the keeper off his line's middle
      Player(1, 0).y = 0x2E0000 - 2 * Unit;
      Measure();
      ApplyControllers();
      kicks += SideControls[0].KickPressed;
      shots += MatchStats.side[0].shots;
    }
    if (k.shoots) {
      EXPECT_GT(shots, 0) << k.units;
    } else {
      EXPECT_EQ(shots, 0) << k.units;
      EXPECT_EQ(kicks, 0) << k.units;
    }
  }
}

// A shot is a real one: through the controllers the ball flies at the goal.
TEST_F(CpuTest, ShotChanceKicksAtTheGoalPointWhenItLiesAhead) {
  PutBall(0x120000, 0x2A0000);
  TPerson& p = Player(0, 9);
  NearBall(p, 0, -3);
  p.direction = dir::Down;
  p.Running = 1;
  NearBall(Player(1, 9), 20, 22);
  Measure();
  int frames = 0;
  while (SideControls[0].KickPressed == 0 && frames++ < 200) {
    const uint32_t seed = RandomSeed;
    CpuController(0);
    if (SideControls[0].KickPressed == 0) continue;
    RandomSeed = seed;
    ApplyControllers();
  }
  ASSERT_EQ(SideControls[0].KickPressed, 1);
  EXPECT_EQ(SideControls[0].Direction, DirectionBySlope(PositionOf(p), GoalPoints[1]));
  EXPECT_EQ(SideControls[0].HeldDirection, SideControls[0].Direction);
  EXPECT_EQ(MatchStats.side[0].shots, 1);
  EXPECT_GT(BallVelocity.y, 0) << "toward goal 1";
  EXPECT_EQ(ShotClock, 0);
}

// Pressed far from goal: a long pass to a mate 700 units ahead, along the
// ground or kicked, each outcome by the draws in the order of the rules;
// without a mate in that direction the side dribbles on.
TEST_F(CpuTest, UnderPressureFindsTheLongPassOrDribblesOn) {
  int passes = 0, kicks = 0, dribbles = 0;
  for (int frame = 0; frame < 60; ++frame) {
    const uint32_t seed = RandomSeed;
    Reset();
    RandomSeed = seed;
    PutBall(CentreSpotX, 0x100000);
    TPerson& p = Player(0, 9);
    NearBall(p, 0, -5);
    NearBall(Player(1, 9), 0, 10);       // g = 101: always pressed
    NearBall(Player(0, 5), 0, 700);      // in the cone DOWN, not DOWNLEFT
    PassTimer = 5;
    Measure();
    // The draws the rules make: pressure, onward, wide, then on the ground.
    const int32_t d0 = Random(101), d1 = Random(100), d2 = Random(50), d3 = Random(100);
    RandomSeed = seed;
    ASSERT_LT(d0, 784);
    (void)d1;  // the ball is in the middle strip: onward whatever it says
    CpuController(0);
    const TSideControl& c = SideControls[0];
    if (d2 < 25) {
      // DOWNLEFT finds nobody: the dribble.
      ++dribbles;
      EXPECT_EQ(PassSide, -1);
      EXPECT_EQ(c.KickPressed, 0);
    } else if (d3 < 30) {
      ++passes;
      ExpectButtons(c, 0, 0, 1, 1);
      EXPECT_EQ(c.Direction, dir::Down);
      EXPECT_EQ(PassSide, -1) << "the long pass gives way to the pass's own choice";
      EXPECT_EQ(PassTimer, 0);
    } else {
      ++kicks;
      ExpectButtons(c, 1, 1, 0, 0);
      EXPECT_EQ(c.Direction, dir::Down);
      EXPECT_EQ(c.HeldDirection, dir::Down);
      EXPECT_EQ(PassSide, 0) << "the kick goes to the long pass's receiver";
      EXPECT_EQ(PassReceiver, 5);
      EXPECT_EQ(p.vy, 3 * 4500 / 4);
    }
  }
  EXPECT_GT(passes, 0);
  EXPECT_GT(kicks, 0);
  EXPECT_GT(dribbles, 0);
}

TEST_F(CpuTest, UnderPressureNearAGoalLineTheBallIsCleared) {
  struct Case {
    int32_t x, y;
    TDirection clear;
  };
  const std::vector<Case> cases = {
      {CentreSpotX, 0x40000, dir::Down},  // near the own goal: upfield
      {0x40000, 0x2D0000, dir::Right},    // wide by the other goal line: toward the centre
      {0x1D0000, 0x2D0000, dir::Left},
  };
  for (const Case& k : cases) {
    Reset();
    PutBall(k.x, k.y);
    NearBall(Player(0, 9), 0, -5);
    NearBall(Player(1, 9), 0, 10);
    Measure();
    CpuController(0);
    const TSideControl& c = SideControls[0];
    ExpectButtons(c, 1, 1, 0, 0);
    EXPECT_EQ(c.Direction, k.clear) << k.x << " " << k.y;
    EXPECT_EQ(c.HeldDirection, dir::Down);
  }
}

// ---- Dribbling

// With a challenger within 72 units the dribbler swerves away from him:
// diagonally when he is well to one side, straight across when he is
// nearly in front, not at all when he is more than 12 units behind.
TEST_F(CpuTest, DribblerSwervesAwayFromTheChallenger) {
  struct Case {
    int32_t cx, cy;  // the challenger from the dribbler, units
    int32_t ballX;
    int32_t turnCounter;
    TDirection held;
  };
  const std::vector<Case> cases = {
      {20, 30, CentreSpotX, 100, dir::DownLeft},
      {8, 30, CentreSpotX, 100, dir::Left},
      {-20, 30, CentreSpotX, 100, dir::DownRight},
      {-8, 30, CentreSpotX, 100, dir::Right},
      {0, 30, CentreSpotX, 100, dir::Right},
      {5, -11, CentreSpotX, 100, dir::Left},  // less than 12 units behind counts as ahead
      {10, -20, CentreSpotX, 100, dir::Down},
      // Too soon after the last turn, or too near a touchline: no swerve.
      {20, 30, CentreSpotX, 16, dir::Down},
      {20, 30, 0x4E000, 100, dir::Down},
      {20, 30, 0x1C2000, 100, dir::Down},
  };
  for (const Case& k : cases) {
    Reset();
    PutBall(k.ballX, 0x150000);
    TPerson& p = Player(0, 9);
    NearBall(p, 0, -3);
    TPerson& rival = Player(1, 9);
    rival.x = p.x + k.cx * Unit;
    rival.y = p.y + k.cy * Unit;
    TSideControl& c = SideControls[0];
    c.HeldDirection = dir::Down;
    c.TurnCounter = k.turnCounter;
    Measure();
    CpuController(0);
    SCOPED_TRACE(::testing::Message() << k.cx << ", " << k.cy << " x " << k.ballX);
    EXPECT_EQ(c.HeldDirection, k.held);
    EXPECT_EQ(c.Direction, k.held);
    EXPECT_EQ(c.TurnCounter, k.held == dir::Down ? k.turnCounter + 1 : 0);
    EXPECT_EQ(c.KickPressed, 0);
  }
}

// The swerve's readiness bound can come out below zero for a well-rated
// dribbler at the higher skills: it draws as a bound of 0 (the swerve
// always ready), one number all the same.
TEST_F(CpuTest, SwerveBoundBelowZeroDrawsAsZero) {
  std::vector<uint8_t> seen[2];
  std::vector<uint32_t> seeds[2];
  for (int variant = 0; variant < 2; ++variant) {
    RandomSeed = 0;
    for (int frame = 0; frame < 120; ++frame) {
      const uint32_t seed = RandomSeed;
      Reset();
      RandomSeed = seed;
      TSideControl& c = SideControls[0];
      c.DribbleBase = 5 * c.RatingPercent + 4 * 60 + (variant == 0 ? 0 : -4000);
      c.HeldDirection = dir::Down;
      c.TurnCounter = 100;
      PutBall(CentreSpotX, 0x150000);
      TPerson& p = Player(0, 9);
      NearBall(p, 0, -3);
      NearBall(Player(1, 9), 60, 60);  // beyond 72 units: the bound is drawn
      Measure();
      CpuController(0);
      seen[variant].push_back(c.HeldDirection);
      seeds[variant].push_back(RandomSeed);
    }
  }
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seeds[0], seeds[1]);
}

// A dribble that would take the ball over a line turns in from it: a pass,
// or deep by the other goal line a cross. By the own goal line the turn
// goes upfield as well, so the dribbler leaves the line.
TEST_F(CpuTest, DribblerTurnsInFromTheBoards) {
  struct Case {
    int32_t x, y, vx, vy;
    TDirection in;
    bool canCross;
  };
  const std::vector<Case> cases = {
      {0x32000, 0x150000, -2048, 0, dir::Right, false},
      {0x1DE000, 0x150000, 2048, 0, dir::Left, false},
      {0x90000, 0x2CA000, 0, 2048, dir::Right, true},
      {0x90000, 0x46000, 0, -2048, dir::DownRight, false},
      {0x110000, 0x46000, 0, -2048, dir::DownLeft, false},
  };
  for (const Case& k : cases) {
    int passes = 0, crosses = 0;
    for (int frame = 0; frame < 40; ++frame) {
      const uint32_t seed = RandomSeed;
      Reset();
      RandomSeed = seed;
      BallPosition = {k.x, k.y, 0};
      BallVelocity = {k.vx, k.vy, 0};
      TPerson& p = Player(0, 9);
      NearBall(p, -k.vx / 1024, -k.vy / 1024 - 1);
      // Both keepers on their lines' middles: no shot from the corner.
      for (int s = 0; s < 2; ++s) {
        Player(s, 0).x = CentreSpotX;
        Player(s, 0).y = s == 0 ? GoalLine0 : GoalLine1;
      }
      Measure();
      CpuController(0);
      const TSideControl& c = SideControls[0];
      EXPECT_EQ(c.Direction, k.in) << k.x << " " << k.y;
      EXPECT_EQ(c.HeldDirection, k.in);
      passes += c.PassPressed;
      crosses += c.KickPressed;
    }
    EXPECT_GT(passes, 0);
    if (k.canCross) {
      EXPECT_GT(crosses, 0) << k.x;
    } else {
      EXPECT_EQ(crosses, 0) << k.x;
    }
  }
}

// ---- Without the ball

// A ball the other side plays is tackled for on every sixteenth frame
// when the side's man is about as near as theirs; through the controllers
// he slides in.
TEST_F(CpuTest, TacklesOnEverySixteenthFrame) {
  for (int32_t frame : {32, 33}) {
    Reset();
    FrameCounter = frame;
    RestartSide = 1;
    PutBall(CentreSpotX, CentreSpotY);
    BallVelocity = {0, -4096, 0};
    TPerson& p = Player(0, 9);
    NearBall(p, 0, -40);
    NearBall(Player(1, 9), 0, 3);
    SideControls[1].Direction = dir::Up;  // theirs steers the ball on
    Measure();
    ApplyControllers();
    const TSideControl& c = SideControls[0];
    if (frame == 32) {
      EXPECT_EQ(c.KickPressed, 1);
      EXPECT_EQ(c.Direction, dir::Down);
      EXPECT_EQ(p.action, action::Slide);
    } else {
      EXPECT_EQ(c.KickPressed, 0);
      EXPECT_EQ(p.action, action::Normal);
    }
  }
}

// A loose ball within 56 units is run at; a dribbler keeps his line.
TEST_F(CpuTest, ChasesALooseBallItCanReach) {
  PutBall(CentreSpotX, CentreSpotY);
  TPerson& p = Player(0, 9);
  NearBall(p, -30, -20);
  RestartSide = 1;
  SideControls[1].Direction = dir::None;  // nobody steers at it
  NearBall(Player(1, 9), 20, 30);
  Measure();
  CpuController(0);
  EXPECT_EQ(SideControls[0].Direction, DirectionBySlope(PositionOf(p), {CentreSpotX, CentreSpotY}));
}

// With the other side on the ball the side's man runs at a point drawn
// toward his own goal; the two points are blended by weights that sum to
// the skill's marking weight, divided by that sum, so at "Super" the point
// stays between the two and is not pulled toward the pitch's corner.
TEST_F(CpuTest, MarkingBlendsTowardTheOwnGoal) {
  for (int level : {1, 4}) {
    Reset();
    SetSkill(SideControls[0], level);
    RestartSide = 1;
    PutBall(CentreSpotX, 0x150000);
    TPerson& p = Player(0, 9);
    NearBall(p, 30, 40);  // m = 2501
    NearBall(Player(1, 9), 1, 1);
    SideControls[1].Direction = dir::Up;
    // What the ring holds from before: 200 units ahead of the ball.
    const TTargetPoint seen = {CentreSpotX, 0x150000 + 200 * Unit};
    for (TTargetPoint& t : SideControls[0].TargetRing) t = seen;
    Measure();
    CpuController(0);
    const int64_t k = 50;
    const int64_t gx = CentreSpotX, gy = GoalPoints[0].y;
    const int64_t tx = seen.x + (gx - seen.x) * k / 1536, ty = seen.y + (gy - seen.y) * k / 1536;
    const int64_t q = p.tackling + Skills[level].rating - 50, r = Skills[level].marking - q;
    const TTargetPoint blend = {static_cast<int32_t>((q * seen.x + r * tx) / (q + r)),
                                static_cast<int32_t>((q * seen.y + r * ty) / (q + r) - 17 * Unit)};
    const TTargetPoint by220 = {static_cast<int32_t>((q * seen.x + r * tx) / 220),
                                static_cast<int32_t>((q * seen.y + r * ty) / 220 - 17 * Unit)};
    EXPECT_EQ(SideControls[0].Direction, DirectionToWide(PositionOf(p), blend)) << level;
    if (level == 4) {
      EXPECT_NE(SideControls[0].Direction, DirectionToWide(PositionOf(p), by220));
    }
  }
}

// ---- After-touch

TEST_F(CpuTest, SteerCpuShotBendsTowardTheStripInsideThePosts) {
  struct Case {
    uint8_t side;
    int32_t power, goal;
    int32_t x, y, vx, vy;
    int32_t forecastY;
    bool acts;
    TDirection direction;  // when it acts
    int kickHeld;
  };
  // The ball 64 frames from the goal line at 4 units a frame along.
  const int32_t Y = 0x2A0000;
  const std::vector<Case> cases = {
      {0, 65, 400000, CentreSpotX, Y, 0, 4096, 0, false, dir::None, 0},
      {0, 66, 10000, CentreSpotX, Y, 0, 4096, 0, true, dir::None, 0},  // a weak kick near goal lets go
      {0, 120, 921600, CentreSpotX, Y, 0, 4096, 0, false, dir::None, 1},
      {0, 120, 400000, CentreSpotX, Y, 0, 4096, 0, true, dir::None, 1},
      {0, 120, 400000, 0xF0000, Y, 0, 4096, 0, true, dir::Right, 1},
      {0, 120, 400000, 0xF3000, Y, 0, 4096, 0, true, dir::None, 1},
      {0, 120, 400000, 0x100000, Y, 0, 4096, 0, true, dir::Left, 1},
      {0, 120, 400000, 0x110000, Y, 0, 4096, 0, true, dir::Right, 1},
      {0, 120, 400000, 0x11C000, Y, 0, 4096, 0, true, dir::None, 1},
      {0, 120, 400000, 0x130000, Y, 0, 4096, 0, true, dir::Left, 1},
      // A crossing predicted exactly at the middle steers nowhere.
      {0, 120, 400000, CentreSpotX - 64 * 1024, Y, 1024, 4096, 0, true, dir::None, 1},
      // Near goal a ball nearly square across the line: the crossing lies
      // far to the right, past 32 bits.
      {0, 120, 32401, CentreSpotX, 0x2E0000 - 180 * Unit, 16191, 1, 0, true, dir::Left, 1},
      // Across the pitch far out: pulled back when beyond halfway and going on.
      {0, 120, 400000, CentreSpotX, 0x200000, 4096, 100, 0x200000, true, dir::Up, 1},
      {0, 120, 400000, CentreSpotX, 0x200000, 4096, 100, 0x100000, true, dir::None, 1},
      {1, 120, 400000, CentreSpotX, 0x100000, 4096, -100, 0x100000, true, dir::Down, 1},
      {1, 120, 400000, CentreSpotX, 0x100000, 4096, 100, 0x100000, true, dir::None, 1},
      // Across nearer than 288 units: the remembered direction.
      {0, 120, 50000, CentreSpotX, 0x2A0000, 4096, 100, 0x2B0000, true, dir::UpRight, 1},
  };
  for (const Case& k : cases) {
    Reset();
    TSideControl& c = SideControls[k.side];
    c.AfterTouch = k.power;
    c.KickHeld = 1;
    c.HeldDirection = dir::UpRight;
    c.Direction = dir::DownLeft;
    GoalDistance[1 - k.side] = k.goal;
    BallPosition = {k.x, k.y, 0x2000};
    BallVelocity = {k.vx, k.vy, 0};
    BallForecast = {k.x, k.forecastY};
    const uint32_t seed = RandomSeed;
    SCOPED_TRACE(::testing::Message() << std::hex << k.x << " " << k.y << " " << k.vx << " " << k.vy);
    EXPECT_EQ(SteerCpuShot(k.side), k.acts);
    EXPECT_EQ(c.KickHeld, k.kickHeld);
    if (k.acts) {
      EXPECT_EQ(c.Direction, k.direction);
      EXPECT_EQ(c.HeldDirection, k.direction);
    } else {
      EXPECT_EQ(c.Direction, dir::DownLeft);
    }
    if (k.power >= 115 || k.power <= 65) {
      EXPECT_EQ(RandomSeed, seed) << "no release drawn";
    }
  }
}

// A computer kick keeps its lift across the clearing of each call until
// the after-touch falls to 65, unless a weak kick's draw lets go sooner.
TEST_F(CpuTest, KickHeldLastsUntilThePowerFallsToSixtyFive) {
  PutBall(CentreSpotX, 0x60000);  // far from the goal it attacks
  TPerson& p = Player(0, 9);
  NearBall(p, 0, -100);
  Measure();
  TSideControl& c = SideControls[0];
  c.KickHeld = 1;
  bool held = true;
  for (int32_t power = 130; power > 50; power -= 3) {
    c.AfterTouch = power;
    if (power <= 65) held = false;
    if (power > 65 && power < 115 && NextDraw(GoalDistance[1]) < 14200) held = false;
    CpuController(0);
    EXPECT_EQ(c.KickHeld, held ? 1 : 0) << power;
    EXPECT_EQ(c.KickPressed, 0);
  }
  EXPECT_EQ(c.KickHeld, 0);
}

// ---- Records no match writes

TEST_F(CpuTest, RecordsOutsideTheTablesNeverCrash) {
  struct Case {
    const char* what;
    void (*spoil)(TSideControl&);
  };
  const std::vector<Case> cases = {
      {"delay below zero", [](TSideControl& c) { c.ReactionDelay = -7; }},
      {"delay past the ring", [](TSideControl& c) { c.ReactionDelay = INT32_MIN; }},
      {"ring index past the ring", [](TSideControl& c) { c.TargetRingIndex = 200; }},
      {"held direction past the table", [](TSideControl& c) { c.HeldDirection = 77; }},
      {"no turn interval", [](TSideControl& c) { c.TurnInterval = INT32_MIN; }},
      {"turn counter at its end", [](TSideControl& c) { c.TurnCounter = INT32_MAX; }},
      {"swerve bound far below zero", [](TSideControl& c) { c.DribbleBase = INT32_MIN; }},
      {"weights that sum to 0", [](TSideControl& c) { c.MarkingWeight = 0; c.RatingPercent = -10; }},
      {"possession by any margin", [](TSideControl& c) { c.PossessionPercent = INT32_MAX; }},
      {"after-touch at its end", [](TSideControl& c) { c.AfterTouch = INT32_MAX; }},
  };
  const uint8_t states[] = {state::OpenPlay, state::FreeKick, state::Penalty, state::Corner,
                            state::GoalKick, state::ThrowIn, state::Shootout};
  for (const Case& k : cases) {
    for (uint8_t st : states) {
      Reset();
      k.spoil(SideControls[0]);
      MatchState = st;
      MatchSubState = 1;
      RestartParam = 1;
      RestartTaker = 200;  // no such player
      for (int frame = 0; frame < 64; ++frame) {
        FrameCounter = frame;
        StateTicks = frame * 5;
        RestartSide = static_cast<uint8_t>(frame % 2);
        // The ball wanders through the pitch and past its corners, the
        // side's man beside it or parked off the pitch.
        BallPosition = {0x20000 + frame * 0x7000, 0x20000 + frame * 0xB000, (frame % 5) * 0x3000};
        BallVelocity = {(frame % 3 - 1) * 16191, (frame % 4 - 2) * 8000, frame % 3 == 0 ? 400 : -300};
        NearBall(Player(0, 9), frame % 9, 2);
        if (frame % 8 == 0) Player(0, 9).x = ParkX;
        NearBall(Player(1, 9), 5, -(frame % 7));
        Measure();
        if (frame % 16 == 7) ActiveIndex[0] = 11;
        CpuController(0);
        if (st == state::OpenPlay && ActiveIndex[0] < PlayersPerSide) {
          EXPECT_LT(SideControls[0].TargetRingIndex, 32) << k.what;
          // A held direction past the table is steered as it stands (the
          // controllers read it as none).
          if (SideControls[0].HeldDirection <= 8) {
            EXPECT_LE(SideControls[0].Direction, 8) << k.what;
          }
        }
      }
    }
  }
  CpuController(2);  // no such side
}

// ---- A whole match, Computer against Computer

// The match on the generated game folder, set up the way the match flow
// sets it up for two computer sides, played with the real step.
class CpuMatchTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    testing_support::ClearObjectTables();
    ASSERT_TRUE(LoadGameData());
    LoadSqrtTable();
    saved_ = {GameOptions[option::Bookings], GameOptions[option::Injuries],
              GameOptions[option::AutoReplay]};
    GameOptions[option::Bookings] = 1;
    GameOptions[option::Injuries] = 1;
    GameOptions[option::AutoReplay] = 0;
    for (TPerson& p : Persons) p = TPerson{};  // as a fresh game has them
    InitMatchEngine();
  }
  void TearDown() override {
    GameOptions[option::Bookings] = saved_[0];
    GameOptions[option::Injuries] = saved_[1];
    GameOptions[option::AutoReplay] = saved_[2];
    if (SoundEnabled) ShutdownSound();
    testing_support::StopGraphics();
    PersonCount = 0;
    CursorRings[0] = CursorRings[1] = nullptr;
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    BallPerson = AimMarker = nullptr;
    for (TSideControl& c : SideControls) c = TSideControl{};
    GameDataTest::TearDown();
  }

  // What the match flow does before the first step for two computer sides
  // at a skill, with halves of 3600 steps, then the loop's own start.
  static void StartMatch(int32_t home, int32_t away, int level, uint32_t seed) {
    RandomSeed = seed;  // the computer sides draw their formations from it
    for (TSideControl& c : SideControls) {
      c = TSideControl{};
      SetSkill(c, level);
      c.ControlType = control::Computer;
    }
    ApplyControlSettings();
    Score[0] = Score[1] = 0;
    MatchTeams[0] = Teams[home];
    MatchTeams[1] = Teams[away];
    EndsSwapped = 0;
    for (TTeamRecord& team : MatchTeams) {
      for (TPlayerRecord& player : team.Players) {
        player.MatchCards = 0;
        player.Speed = player.StoredSpeed;
        player.MatchGoals = 0;
      }
      team.PlayStyle = 2;
      team.RatingFactor = static_cast<uint8_t>(Skills[level].rating);
    }
    PitchType = 3;
    PitchBounce = 512;
    PitchRoll = 1004;
    Wind = {0, 0};
    MatchMode = 0;
    ClockAccumulator = 0;
    ClockStep = 90;
    std::strcpy(ClockText, "00:00");
    std::strcpy(ClockEndText, "45:00");
    GoldenGoal = ExtraTime = ShootoutMode = 0;
    MatchFrames = 7200;
    KeeperBonus = 2;
    ResolveKitClash(true);
    PrepareTeams();
    SubstitutionsLeft[0] = SubstitutionsLeft[1] = 3;
    MatchStats = TMatchStats{};
    for (int s = 0; s < 2; ++s) {
      ActiveIndex[s] = ForecastIndex[s] = 0;
      SupportIndex[s] = 10;
      for (int i = 0; i < PlayersPerSide; ++i) {
        TPerson* p = SidePlayers[s][i];
        p->x = 0x18000;
        p->y = 0x188000 + (s == 0 ? -1 : 1) * (480 - 32 * i) * Unit;
        p->action = action::Normal;
      }
    }
    MatchState = state::LineUp;
    MatchSubState = 0;
    StateTicks = 0;
    RestartSide = 0;
    RestartSpot = {0x108000, 0x178000};
    RestartTaker = 10;
    PassSide = -1;
    HalfCounter = 0;
    QuitMatch = ReplayOn = Paused = 0;
    // The counters a match leaves to the next, as a fresh game has them.
    KickClock = TouchSoundClock = ShotClock = KeeperClock = KeeperCountdown = SlideClock = 0;
    LoftedKick = PossessionSide = PendingBooking = OwnGoal = PreviousToucher = ShootoutScored = 0;
    PassTimer = PassReceiver = PassSlack = RestartParam = 0;
    PassTarget = {0, 0};
    RestartDirection = dir::None;
    BallVelocity = BallAbsVelocity = {0, 0, 0};
    MatchReferee = RefereeTeam.Players[0];
    SetOfficialAttributes(Officials[0]);
    FrameCounter = 0;
  }

  // One step of the match loop, without the keys, the replays and drawing.
  static void Step() {
    UpdateDistances();
    SeparatePlayers();
    UpdateRules();
    MoveOfficials();
    UpdateAnimations();
    MoveBall();
    UpdateClock();
    SyncSceneObjects();
    FrameCounter = WrapAdd(FrameCounter, 1);
    ReplayOn = 0;
  }

  std::vector<int16_t> saved_;
};

bool Within(int64_t v, int64_t low, int64_t high) { return v >= low && v <= high; }

// Three matches at "High", each from its own seed, between the first two
// teams of the teamset.
TEST_F(CpuMatchTest, ComputerSidesPlayAWholeMatch) {
  int allShots = 0;
  for (uint32_t seed : {0u, 1u, 2u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    StartMatch(0, 1, 3, seed);
    struct Tally {
      int touches = 0;   // open-play steps in which the side took over the ball
      int kicks = 0;     // steps in which the side's Kick went down
      int passes = 0;    // ... its Pass
      int tackles = 0;   // slides begun
    } sides[2];
    std::map<int, int> entries;  // state -> times entered
    int64_t travelled = 0;       // the ball's path, units
    int longestRestart = 0, restartSteps = 0, openSteps = 0, steps = 0;
    uint8_t lastState = 255, lastSide = RestartSide;
    bool inRange = true;
    std::string firstOutOfRange;
    // The team in slot 0 at the start; the slots change at the change of ends.
    uint8_t teamOf[2] = {0, 1};
    for (; steps < 12000 && QuitMatch == 0; ++steps) {
      const TVector3 before = BallPosition;
      uint8_t sliding[2][PlayersPerSide];
      for (int s = 0; s < 2; ++s)
        for (int i = 0; i < PlayersPerSide; ++i)
          sliding[s][i] = SidePlayers[s][i]->action == action::Slide;
      const uint8_t swapped = EndsSwapped;
      Step();
      if (EndsSwapped != swapped) std::swap(teamOf[0], teamOf[1]);
      travelled += (std::llabs(int64_t{BallPosition.x} - before.x) + std::llabs(int64_t{BallPosition.y} - before.y)) / Unit;
      if (MatchState != lastState) {
        ++entries[MatchState];
        lastState = MatchState;
      }
      for (int s = 0; s < 2; ++s) {
        const TSideControl& c = SideControls[s];
        sides[teamOf[s]].kicks += c.KickPressed;
        sides[teamOf[s]].passes += c.PassPressed;
        for (int i = 0; i < PlayersPerSide; ++i)
          if (!sliding[s][i] && SidePlayers[s][i]->action == action::Slide) ++sides[teamOf[s]].tackles;
      }
      if (MatchState == state::OpenPlay) {
        ++openSteps;
        if (RestartSide != lastSide && RestartSide < 2) ++sides[teamOf[RestartSide]].touches;
        restartSteps = 0;
      } else if (MatchState != state::HalfTime && MatchState != state::FullTime &&
                 MatchState != state::LineUp) {
        longestRestart = std::max(longestRestart, ++restartSteps);
      }
      lastSide = RestartSide;
      // Everything stays where a match can put it: persons on the pitch or
      // parked beside it, the ball inside the boards within a step.
      auto check = [&](const char* what, int64_t v, int64_t low, int64_t high) {
        if (Within(v, low, high) || !inRange) return;
        inRange = false;
        firstOutOfRange = std::string(what) + " = " + std::to_string(v) + " at step " + std::to_string(steps);
      };
      for (int i = 0; i < PersonCount; ++i) {
        const TPerson& p = Persons[i];
        check("person x", p.x, -0x100000, 0x800000);
        check("person y", p.y, -0x100000, 0x400000);
        check("person vx", p.vx, -100000, 100000);
        check("person vy", p.vy, -100000, 100000);
        check("person z", p.z, 0, 0x100000);
      }
      check("ball x", BallPosition.x, BoardLeft - 0x10000, BoardRight + 0x10000);
      check("ball y", BallPosition.y, BoardTop - 0x10000, BoardBottom + 0x10000);
      check("ball z", BallPosition.z, 0, 0x200000);
      check("ball vx", BallVelocity.x, -20000, 20000);
      check("ball vy", BallVelocity.y, -20000, 20000);
      for (const TSideControl& c : SideControls) check("direction", c.Direction, 0, 8);
    }
    const int shots[2] = {MatchStats.side[0].shots, MatchStats.side[1].shots};
    std::cout << "[ soak     ] seed " << seed << ": " << steps << " steps, " << openSteps << " in open play; score "
              << int(Score[0]) << "-" << int(Score[1]) << "; shots " << shots[0] << "-" << shots[1]
              << "; passes " << MatchStats.side[0].passes << "-" << MatchStats.side[1].passes
              << "; corners " << MatchStats.side[0].corners << "-" << MatchStats.side[1].corners
              << "; ball travelled " << travelled << " units; longest restart " << longestRestart
              << " steps\n";
    for (int t = 0; t < 2; ++t)
      std::cout << "[ soak     ] team " << t << ": took the ball " << sides[t].touches << " times, Kick "
                << sides[t].kicks << ", Pass " << sides[t].passes << ", slides " << sides[t].tackles << "\n";
    std::cout << "[ soak     ] states entered:";
    for (const auto& [st, n] : entries) std::cout << " " << st << "x" << n;
    std::cout << "\n";

    EXPECT_TRUE(inRange) << firstOutOfRange;
    EXPECT_EQ(QuitMatch, 1) << "the match reached its end";
    EXPECT_GE(entries[state::HalfTime], 1);
    EXPECT_GE(entries[state::FullTime], 1);
    EXPECT_GE(entries[state::KickOff], 2);
    EXPECT_GT(openSteps, steps / 2) << "most of a match is open play";
    EXPECT_LT(longestRestart, 2000) << "every restart comes back to open play";
    EXPECT_GT(travelled, 20000) << "the ball goes about the pitch";
    for (int t = 0; t < 2; ++t) {
      EXPECT_GT(sides[t].touches, 5) << "team " << t << " plays the ball";
      EXPECT_GT(sides[t].kicks, 0) << t;
      EXPECT_GT(sides[t].passes, 0) << t;
    }
    EXPECT_LT(Score[0], 10) << "no scores in double figures";
    EXPECT_LT(Score[1], 10);
    allShots += shots[0] + shots[1];
  }
  EXPECT_GE(allShots, 3) << "shots happen";
}

}  // namespace
