// The active players' actions: one kick a step, the sliding tackle's
// windows and its booking rate, the trap and hold, the receivers a pass may
// choose, shots and kicks that must not turn backward, and the guarded
// roots of long passes and of persons parked off the pitch. Each test places
// the persons it needs; the others are parked off the pitch. Both sides are
// steered by scripted controllers (a control type without a device, whose
// record the reading step leaves as it is), unless a test says otherwise.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/match_people.h"

namespace {

constexpr int32_t Unit = 1024;
using testing_support::ParkX;
constexpr uint8_t Scripted = 5;      // a controller no device fills

void FillAnimationTable() {
  for (auto& kind : AnimationTable)
    for (auto& row : kind) {
      const int32_t normal[6] = {1, 42, 34, 0, 0, 100};
      for (int c = 0; c < 6; ++c) row[c] = normal[c];
    }
  const int32_t slide[6] = {43, 56, 56, 30, 16, 75}, fall[6] = {85, 94, 94, 45, 30, 1000};
  for (int k = 1; k < 3; ++k)
    for (int c = 0; c < 6; ++c) {
      AnimationTable[k][action::Slide][c] = slide[c];
      AnimationTable[k][action::Fallen][c] = fall[c];
    }
}

class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedBookings_ = GameOptions[option::Bookings];
    savedPitchType_ = PitchType;
    Reset();
  }
  // The world as each case starts it.
  void Reset() {
    testing_support::SeatPeople();
    for (int i = 0; i < OnPitchPersons; ++i) {
      TPerson& p = Persons[i];
      p.PoseStep = 0;
      p.balance = 100;
      p.control = p.passing = p.shooting = p.tackling = 60;
      p.NearestSpacing = 100000;
    }
    for (int s = 0; s < 2; ++s) {
      SideControls[s].ControlType = Scripted;
      MatchStats.side[s] = TSideStats{};
    }
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    BallVelocity = BallAbsVelocity = {0, 0, 0};
    MatchState = state::OpenPlay;
    MatchSubState = 1;
    StateTicks = 0;
    RestartSide = RestartTaker = PendingBooking = LoftedKick = 0;
    PassSide = -1;
    PassReceiver = 0;
    PassTimer = -100;
    KickClock = 100;
    TouchSoundClock = ShotClock = 0;
    SlideClock = -1000;
    MatchReferee = TPlayerRecord{};
    GameOptions[option::Bookings] = 1;
    RandomSeed = 0;
    FillAnimationTable();
    for (int i = 0; i < 65536; ++i) SqrtTable[i] = static_cast<uint8_t>(std::sqrt(double(i)));
    for (int i = 0; i < 512; ++i) KickPowerTable[i] = 300 - i / 2;
    for (TObjectRecord*& mark : TackleMarks) mark = nullptr;
  }
  void TearDown() override {
    GameOptions[option::Bookings] = savedBookings_;
    PitchType = savedPitchType_;
    for (TObjectRecord*& mark : TackleMarks) mark = nullptr;
    ShadeTable = nullptr;
  }

  static TPerson& Player(int side, int i) { return *SidePlayers[side][i]; }
  // Places a person dx, dy pitch units from the ball.
  static void NearBall(TPerson& p, int32_t dx, int32_t dy) {
    p.x = BallPosition.x + dx * Unit;
    p.y = BallPosition.y + dy * Unit;
  }
  // Distances, active players and the opponents' distances, as the step
  // measures them before the rules.
  static void Measure() {
    UpdateDistances();
    SeparatePlayers();
  }

  int16_t savedBookings_ = 0;
  int32_t savedPitchType_ = 0;
};

// ---- One kick a step

TEST_F(ActionsTest, OnlyTheFirstSideHandledKicksAndEitherSideMayBeFirst) {
  int kicks[2] = {0, 0};
  for (int step = 0; step < 20; ++step) {
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    BallVelocity = {0, 0, 0};
    for (int s = 0; s < 2; ++s) {
      TPerson& p = Player(s, 9);
      NearBall(p, 0, s == 0 ? -10 : 10);
      p.z = p.vz = p.vx = p.vy = 0;
      SideControls[s].Direction = s == 0 ? dir::Down : dir::Up;
      SideControls[s].KickPressed = 1;
    }
    Measure();
    ApplyControllers();
    const bool k0 = Player(0, 9).vz == -1001, k1 = Player(1, 9).vz == -1001;
    ASSERT_NE(k0, k1) << "step " << step;
    ++kicks[k0 ? 0 : 1];
    EXPECT_EQ(RestartSide, k0 ? 0 : 1);
    // The ball goes the kicker's way.
    EXPECT_EQ(BallVelocity.y > 0, k0);
  }
  EXPECT_GT(kicks[0], 0);
  EXPECT_GT(kicks[1], 0);
  EXPECT_EQ(MatchStats.side[0].passes + MatchStats.side[1].passes, 20);
}

// Kick pressed within 456 units of goal 1 shoots when the goal lies in his
// direction; no direction counts as every direction.
TEST_F(ActionsTest, KickShootsWhenTheGoalIsInHisDirection) {
  struct Case {
    TDirection g;
    int32_t ballY;
    bool shot;
  };
  for (const Case& c : {Case{dir::None, 0x2A0000, true}, Case{dir::Down, 0x2A0000, true},
                        Case{dir::Up, 0x2A0000, false}, Case{dir::None, CentreSpotY, false}}) {
    SCOPED_TRACE(int(c.g));
    Reset();
    BallPosition = {CentreSpotX, c.ballY, 0};
    TPerson& P = Player(0, 9);
    NearBall(P, 0, -5);
    SideControls[0].Direction = c.g;
    SideControls[0].KickPressed = 1;
    Measure();
    ApplyControllers();
    ASSERT_EQ(P.vz, -1001);
    EXPECT_EQ(MatchStats.side[0].shots, c.shot ? 1 : 0);
    EXPECT_EQ(MatchStats.side[0].passes, c.shot ? 0 : 1);
    EXPECT_EQ(BallVelocity.z, 100);
    EXPECT_EQ(SideControls[1].AfterTouch, 0);
  }
}

// In the air the buttons' edges are dropped; off the pitch he only turns.
TEST_F(ActionsTest, AirborneAndOffThePitchPlayersDoNotKick) {
  TPerson& P = Player(0, 9);
  NearBall(P, 0, -5);
  P.vz = -200;  // coming down, z 0: no volley either
  SideControls[0].KickPressed = SideControls[0].PassPressed = 1;
  Measure();
  ApplyControllers();
  EXPECT_EQ(SideControls[0].KickPressed, 0);
  EXPECT_EQ(SideControls[0].PassPressed, 0);
  EXPECT_EQ(MatchStats.side[0].passes, 0);
  P.vz = 0;
  P.action = action::OffPitch;
  SideControls[0].Direction = dir::Left;
  SideControls[0].KickPressed = 1;
  Measure();
  ApplyControllers();
  EXPECT_EQ(P.direction, dir::Left);
  EXPECT_EQ(P.vz, 0);
  EXPECT_EQ(MatchStats.side[0].passes, 0);
}

// A running touch keeps the ball moving ahead of him; standing, he slows it.
TEST_F(ActionsTest, DribbleTouchPushesTheBallAheadAndStandingStopsIt) {
  TPerson& P = Player(0, 9);
  NearBall(P, 0, -10);
  BallVelocity = {0, 3000, 0};  // BallSpeedSq 4
  SideControls[0].Direction = dir::Down;
  SideControls[0].DribbleAssist = 1;
  TouchSoundClock = 20;
  Measure();
  ApplyControllers();
  EXPECT_EQ(RestartSide, 0);
  EXPECT_EQ(RestartTaker, 9);
  EXPECT_EQ(SideControls[0].Dribbling, 1);
  EXPECT_EQ(TouchSoundClock, 0);
  EXPECT_GT(BallVelocity.y, 0);
  EXPECT_EQ(BallPosition.x, P.x);
  // Standing: vx, vy and vz down to 83 in a hundred.
  Reset();
  NearBall(Player(0, 9), 0, -10);
  BallVelocity = {1000, 3000, 100};
  Measure();
  ApplyControllers();
  EXPECT_EQ(BallVelocity.x, 830);
  EXPECT_EQ(BallVelocity.y, 2490);
  EXPECT_EQ(BallVelocity.z, 83);
}

// ---- The sliding tackle

// Side 0's player 9 slides beside side 1's player 9; the ball lies 20 units
// away. A tackling rating of 0 never wins the ball, 100 always does here.
struct SlideCase {
  int32_t slideClock;
  uint8_t tackling;
  bool contact, foul;
};

TEST_F(ActionsTest, SlideContactAndFoulFollowTheSlideClock) {
  const std::vector<SlideCase> cases = {
      {-1000, 0, true, true},
      {-121, 0, true, true},
      {-120, 0, true, false},
      {-61, 0, true, false},
      {-60, 0, false, false},
      {-15, 0, false, false},
      {-14, 0, true, false},
      {0, 0, true, false},
      // Winning the ball and touching the man in the same step: no foul.
      {-1000, 100, true, false},
  };
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(c.slideClock);
    Reset();
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    TPerson& P = Player(0, 9);
    TPerson& Q = Player(1, 9);
    NearBall(P, 0, -14);
    NearBall(Q, 3, -20);
    P.action = action::Slide;
    P.Running = 1;
    P.tackling = c.tackling;
    SlideClock = c.slideClock;
    Measure();
    ASSERT_LT(DuelDistance, 169);
    ApplyControllers();
    EXPECT_EQ(Q.action == action::Fallen, c.contact);
    EXPECT_EQ(MatchState == state::FreeKick, c.foul);
    if (c.foul) {
      EXPECT_EQ(RestartSide, 1);
      EXPECT_EQ(RestartTaker, 9);
    }
    if (c.tackling == 100) {
      EXPECT_EQ(SlideClock, 0);
      EXPECT_EQ(RestartSide, 0);
    }
  }
}

TEST_F(ActionsTest, UnexcusedFoulsAreBookedAtTheCardChancePlusOnePercent) {
  for (const uint8_t chance : {0, 9, 49, 99}) {
    SCOPED_TRACE(int(chance));
    Reset();
    MatchReferee.Speed = chance;
    MatchReferee.Keeping = 115;
    constexpr int Fouls = 3000;
    int booked = 0;
    for (int n = 0; n < Fouls; ++n) {
      MatchState = state::OpenPlay;
      BallPosition = {CentreSpotX, CentreSpotY, 0};
      TPerson& P = Player(0, 9);
      TPerson& Q = Player(1, 9);
      NearBall(P, 0, -40);
      NearBall(Q, 2, -41);  // closer than 5 units: the distance never excuses it
      P.action = action::Slide;
      P.Running = 1;
      P.tackling = 0;
      Q.action = action::Normal;
      SlideClock = -1000;
      PendingBooking = 0;
      Measure();
      ApplyControllers();
      ASSERT_EQ(MatchState, state::FreeKick);
      if (PendingBooking == 9) ++booked;
    }
    const double p = (chance + 1) / 100.0;
    const double sigma = std::sqrt(Fouls * p * (1 - p));
    EXPECT_NEAR(booked, Fouls * p, 4 * sigma + 1);
  }
}

TEST_F(ActionsTest, AFoulNearTheBallWithThePlayersApartIsNeverBooked) {
  MatchReferee.Speed = 99;  // books every foul the distance does not excuse
  MatchReferee.Keeping = 0;
  for (int n = 0; n < 200; ++n) {
    MatchState = state::OpenPlay;
    TPerson& P = Player(0, 9);
    TPerson& Q = Player(1, 9);
    NearBall(P, 0, -30);  // d 901, below every (Random(20) + 115)^2
    NearBall(Q, 6, -31);  // 6 units across: 37 apart squared
    P.action = action::Slide;
    P.Running = 1;
    P.tackling = 0;
    Q.action = action::Normal;
    SlideClock = -1000;
    Measure();
    ApplyControllers();
    ASSERT_EQ(MatchState, state::FreeKick);
    ASSERT_EQ(PendingBooking, 0);
  }
}

TEST_F(ActionsTest, BookingsOffNeverMarksTheTackler) {
  GameOptions[option::Bookings] = 2;
  MatchReferee.Speed = 99;
  TPerson& P = Player(0, 9);
  NearBall(P, 0, -40);
  NearBall(Player(1, 9), 2, -41);
  P.action = action::Slide;
  P.Running = 1;
  P.tackling = 0;
  Measure();
  ApplyControllers();
  EXPECT_EQ(MatchState, state::FreeKick);
  EXPECT_EQ(PendingBooking, 0);
}

// A slide lays the next skid mark under him in the grass's shade, turned
// within 64 of his heading, and the mark grows as he slides on.
TEST_F(ActionsTest, SkidMarkIsLaidShadedAndStretched) {
  std::vector<uint8_t> shades(65536, 0);
  shades[0x3000] = 77;  // no pitch texture headless: the texel reads 0
  ShadeTable = shades.data();
  std::vector<TObjectRecord> marks(32);
  std::vector<TPolygonRecord> polygons(32);
  std::vector<TPoint3D> points(32 * 3, TPoint3D{0, -400, 0});
  for (int i = 0; i < 32; ++i) {
    marks[i].polygonCount = 1;
    marks[i].pointCount = 3;
    marks[i].polygons = &polygons[i];
    marks[i].modelPoints = &points[3 * i];
    TackleMarks[i] = &marks[i];
  }
  TObjectRecord body{};
  TPerson& P = Player(0, 9);
  P.object = &body;
  BallPosition = {CentreSpotX, CentreSpotY, 0};
  NearBall(P, 0, -40);  // d 1601: too far for a kick, in reach of a slide
  body.x = P.x / 64;
  body.y = P.y / 64;
  P.Running = 1;
  SideControls[0].Direction = dir::Down;
  SideControls[0].KickPressed = 1;
  Measure();
  ApplyControllers();
  ASSERT_EQ(P.action, action::Slide);
  int laid = -1;
  for (int i = 0; i < 32; ++i)
    if (marks[i].modelPoints[2].y == 0) laid = i;
  ASSERT_GE(laid, 0);
  const TObjectRecord& mark = marks[laid];
  EXPECT_EQ(mark.x, body.x);
  EXPECT_EQ(mark.y, body.y);
  EXPECT_EQ(mark.polygons[0].colour, 77);
  const int32_t turn = ((mark.yaw - DirectionHeading(dir::Down)) + 3072) % 2048 - 1024;
  EXPECT_GE(turn, -64);
  EXPECT_LT(turn, 64);
  // The next step he slides on: the mark follows and stretches.
  body.x += 40;
  SideControls[0].KickPressed = 0;
  PitchType = 3;
  Measure();
  ApplyControllers();
  EXPECT_EQ(mark.x, body.x);
  EXPECT_EQ(mark.modelPoints[2].y, -7);
}

// ---- Trap and hold

TEST_F(ActionsTest, PassHeldTrapsAndHoldsAndReleasingItPasses) {
  TPerson& P = Player(0, 9);
  NearBall(P, 0, -10);  // d 101
  TPerson& mate = Player(0, 5);
  NearBall(mate, 0, 200);  // ahead, 210 units from him
  NearBall(Player(1, 9), 0, 60);
  BallVelocity = {1500, 0, 0};
  TSideControl& c = SideControls[0];
  c.PassHeld = 1;
  Measure();
  const int32_t bx = BallPosition.x, by = BallPosition.y;
  ApplyControllers();
  EXPECT_EQ(c.Holding, 1);
  EXPECT_EQ(BallPosition.x, (P.x + 4 * bx) / 5);
  EXPECT_EQ(BallPosition.y, (P.y + 4 * by) / 5);
  EXPECT_EQ(BallVelocity.x, 0);
  EXPECT_EQ(BallVelocity.y, 0);
  // Held: he stands on it, even with a direction pressed.
  c.Direction = dir::Down;
  P.Running = 1;
  Measure();
  ApplyControllers();
  EXPECT_EQ(c.Holding, 1);
  EXPECT_EQ(P.Running, 0);
  EXPECT_EQ(BallVelocity.y, 0);
  EXPECT_EQ(PassSide, -1);
  // Let go with a direction: the pass to the mate ahead, and he stops.
  c.PassHeld = 0;
  Measure();
  ApplyControllers();
  EXPECT_EQ(c.Holding, 0);
  EXPECT_EQ(PassSide, 0);
  EXPECT_EQ(PassReceiver, 5);
  EXPECT_GT(BallVelocity.y, 0);
  EXPECT_EQ(P.Running, 0);
}

TEST_F(ActionsTest, HoldLetGoWithoutDirectionGoesOnToTheKick) {
  TPerson& P = Player(0, 9);
  NearBall(P, 0, -10);
  NearBall(Player(1, 9), 0, 60);
  TSideControl& c = SideControls[0];
  c.Holding = 1;
  c.KickPressed = 1;
  Measure();
  ApplyControllers();
  EXPECT_EQ(c.Holding, 0);
  EXPECT_EQ(P.vz, -1001);
  EXPECT_EQ(MatchStats.side[0].passes, 1);
}

// ---- Receivers

struct PassCase {
  const char* what;
  uint8_t controlType;
  uint8_t matchState;
  int32_t nearUnits, farUnits;  // two mates straight ahead
};

TEST_F(ActionsTest, PassesSkipMatesInsideTheMinimumDistance) {
  const std::vector<PassCase> cases = {
      {"computer, open play", control::Computer, state::OpenPlay, 143, 145},
      {"human, open play", Scripted, state::OpenPlay, 71, 73},
      {"human, throw-in", Scripted, state::ThrowIn, 47, 49},
      {"computer, throw-in", control::Computer, state::ThrowIn, 47, 49},
      {"human, free kick", Scripted, state::FreeKick, 47, 49},
      {"computer, keeper's throw", control::Computer, state::KeeperHolds, 47, 49},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    MatchState = c.matchState;
    TPerson& P = Player(0, 9);
    NearBall(P, 0, -1);
    P.Running = 1;
    P.control = 25;  // a computer side's mates are all free enough
    NearBall(Player(0, 3), 0, c.nearUnits);
    NearBall(Player(0, 4), 0, c.farUnits);
    SideControls[0].ControlType = c.controlType;
    SideControls[0].Direction = dir::Down;
    Measure();
    SideControls[0].Player = 9;
    ASSERT_TRUE(MakePass(0));
    EXPECT_EQ(PassSide, 0);
    EXPECT_EQ(PassReceiver, 4);
    EXPECT_EQ(KickClock, 0);
  }
}

TEST_F(ActionsTest, NoMateFarEnoughGivesALoftedBallOrNoThrow) {
  TPerson& P = Player(0, 9);
  NearBall(P, 0, -1);
  P.Running = 1;
  P.direction = dir::Down;
  NearBall(Player(0, 3), 0, 70);
  SideControls[0].Direction = dir::Down;
  Measure();
  SideControls[0].Player = 9;
  ASSERT_TRUE(MakePass(0));
  EXPECT_EQ(PassSide, -1);
  EXPECT_EQ(BallVelocity.z, 1260);
  EXPECT_GT(BallVelocity.y, 0);
  // In a throw-in the mate 40 units off is no candidate: nothing is thrown.
  BallVelocity = {0, 0, 0};
  MatchState = state::ThrowIn;
  NearBall(Player(0, 3), 0, 40);
  Measure();
  SideControls[0].Player = 9;
  EXPECT_FALSE(MakePass(0));
  EXPECT_EQ(BallVelocity.z, 0);
}

TEST_F(ActionsTest, ComputerPassAvoidsABlockedLane) {
  SideControls[0].ControlType = control::Computer;
  TPerson& P = Player(0, 9);
  NearBall(P, 0, -1);
  P.Running = 1;
  P.control = 25;
  NearBall(Player(0, 3), 0, 300);    // straight ahead, an opponent half way
  NearBall(Player(0, 4), 200, 300);  // off to the side, the lane open
  NearBall(Player(1, 5), 0, 200);
  P.passing = 100;
  SideControls[0].Direction = dir::Down;
  Measure();
  SideControls[0].Player = 9;
  ASSERT_TRUE(MakePass(0));
  EXPECT_EQ(PassReceiver, 4);
}

// ---- Faults mended

// A pass to a mate 800 units away looks past the end of the root table;
// the persons parked off the pitch do in the lane test.
TEST_F(ActionsTest, LongPassesAndParkedOpponentsTakeRootsPastTheTable) {
  for (const uint8_t type : {uint8_t{control::Computer}, Scripted}) {
    SCOPED_TRACE(int(type));
    Reset();
    SideControls[0].ControlType = type;
    BallPosition = {CentreSpotX, 0x40000, 0};
    TPerson& P = Player(0, 9);
    NearBall(P, 0, -1);
    P.Running = 1;
    P.control = 25;
    NearBall(Player(0, 4), 0, 800);
    SideControls[0].Direction = dir::Down;
    Measure();
    ASSERT_GT(BallDistances[1][3] >> 8, 65535);  // a parked opponent
    SideControls[0].Player = 9;
    ASSERT_TRUE(MakePass(0));
    EXPECT_EQ(PassReceiver, 4);
    // The distance clamped to 672 units: Round(sqrt(672) x 435) = 11276.
    EXPECT_EQ(PassTimer, 11276 / 150);
    EXPECT_LE(PassTarget.y, GoalLine1);
  }
}

// A passing rating past 120 gives a negative spread; the pass is then exact.
TEST_F(ActionsTest, DamagedPassingRatingPassesWithoutError) {
  TPerson& P = Player(0, 9);
  NearBall(P, 0, -1);
  P.Running = 1;
  P.passing = 200;
  TPerson& mate = Player(0, 0);  // the keeper: no lead either
  NearBall(mate, 0, 200);
  SideControls[0].Direction = dir::Down;
  Measure();
  SideControls[0].Player = 9;
  ASSERT_TRUE(MakePass(0));
  ASSERT_EQ(PassReceiver, 0);
  EXPECT_EQ(PassTarget.x, mate.x);
  EXPECT_EQ(PassTarget.y, mate.y);
}

// A computer shooter reading the keeper level with the ball (the original
// divided by zero), or a hair off it (the product left 32 bits).
TEST_F(ActionsTest, ComputerShotWithTheKeeperLevelWithTheBall) {
  for (const int32_t gap : {0, 1, -1}) {
    SCOPED_TRACE(gap);
    Reset();
    SideControls[0].ControlType = control::Computer;
    BallPosition = {0x120000, 0x280000, 0};
    TPerson& P = Player(0, 9);
    NearBall(P, 0, -2);
    P.control = 110;  // always reads the keeper
    P.shooting = 100;
    P.direction = dir::Down;
    TPerson& k = Player(1, 0);
    k.x = CentreSpotX;
    k.y = BallPosition.y + gap;
    Measure();
    ShootAtGoal(0, 200);
    EXPECT_GT(BallVelocity.y, 0);
    EXPECT_EQ(ShotClock, 0);
    EXPECT_EQ(MatchStats.side[0].shots, 1);
    const double length = std::hypot(double(BallVelocity.x), double(BallVelocity.y));
    EXPECT_NEAR(length, 200 * 47, 2);
  }
}

// A raised ball with a challenger at his shoulder leaves no strength: the
// kick must not go backward, nor a shot of no strength anywhere.
TEST_F(ActionsTest, KickStrengthNeverDropsBelowNothing) {
  BallPosition = {CentreSpotX, CentreSpotY, 20000};
  TPerson& P = Player(0, 9);
  NearBall(P, 0, -1);
  P.vy = 4500;
  NearBall(Player(1, 9), 1, -1);  // dQ 3: the strength shrinks to nothing
  for (int i = 0; i < 512; ++i) KickPowerTable[i] = 5;
  SideControls[0].Direction = dir::Down;
  SideControls[0].KickPressed = 1;
  SideControls[1].ControlType = Scripted;
  Measure();
  ApplyControllers();
  ASSERT_EQ(P.vz, -1001);
  EXPECT_GE(BallVelocity.y, -1024);  // no more than the random spread
  // A shot with no strength leaves the ball where it is.
  BallVelocity = {0, 0, 0};
  ShootAtGoal(0, -100);
  EXPECT_EQ(BallVelocity.x, 0);
  EXPECT_EQ(BallVelocity.y, 0);
}

// Without "sys\power.dat" the table is all zeros: kicks have no power, and
// nothing fails.
TEST_F(ActionsTest, NoKickPowerFileGivesPowerlessKicks) {
  for (int32_t& k : KickPowerTable) k = 0;
  BallPosition = {CentreSpotX, 0x2A0000, 0};  // near goal 1: a shot
  TPerson& P = Player(0, 9);
  NearBall(P, 0, -5);
  SideControls[0].Direction = dir::Down;
  SideControls[0].KickPressed = 1;
  Measure();
  ApplyControllers();
  ASSERT_EQ(P.vz, -1001);
  EXPECT_EQ(MatchStats.side[0].shots, 1);
  EXPECT_EQ(BallVelocity.x, 0);
  EXPECT_EQ(BallVelocity.y, 0);
}

// ---- Restarts

TEST_F(ActionsTest, ThrowInShortAndLongAndAPassThatNeverLeavesTheHands) {
  struct Throw {
    TDirection g;
    int32_t vx, vz;
  };
  // Thrown to the right with RestartParam 20480: 4500 x f div 100 + 2560.
  for (const Throw& t : {Throw{dir::None, 6610, 1170}, Throw{dir::Right, 11560, 1350}}) {
    Reset();
    MatchState = state::ThrowIn;
    MatchSubState = 1;
    StateTicks = 6;
    RestartSide = 0;
    RestartParam = 20480;
    TPerson& P = Player(0, 9);
    NearBall(P, 0, 0);
    P.action = action::ThrowIn;
    P.direction = dir::Right;
    SideControls[0].Direction = t.g;
    SideControls[0].KickPressed = 1;
    Measure();
    ApplyControllers();
    EXPECT_EQ(MatchSubState, 2);
    EXPECT_EQ(BallVelocity.x, t.vx);
    EXPECT_EQ(BallVelocity.z, t.vz);
    EXPECT_EQ(SideControls[0].AfterTouch, 75);
  }
  // Pass with nobody beyond 48 units: the throw is not taken.
  Reset();
  MatchState = state::ThrowIn;
  MatchSubState = 1;
  StateTicks = 6;
  TPerson& P = Player(0, 9);
  NearBall(P, 0, 0);
  P.action = action::ThrowIn;
  SideControls[0].PassPressed = 1;
  for (int i = 0; i < 4; ++i) {
    Measure();
    ApplyControllers();
  }
  EXPECT_EQ(MatchSubState, 1);
  EXPECT_EQ(BallVelocity.x, 0);
  EXPECT_EQ(BallVelocity.z, 0);
}

// The set pieces a button starts: the state's sub-state, ticks and timers.
TEST_F(ActionsTest, RestartButtonsStartTheSetPieces) {
  struct Case {
    uint8_t matchState;
    bool pass;
    uint8_t sub;
    int32_t ticks, passTimer;
    bool runs;
  };
  const std::vector<Case> cases = {
      {state::Penalty, false, 2, 0, 33, false},     {state::Shootout, false, 2, 0, 33, false},
      {state::Penalty, true, 1, 7, 33, false},      {state::FreeKick, false, 2, 0, 33, true},
      {state::FreeKick, true, 2, 1000, -100, true}, {state::Corner, false, 2, 0, 33, true},
      {state::Corner, true, 2, 1000, -100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.matchState) << (c.pass ? " pass" : " kick"));
    Reset();
    MatchState = c.matchState;
    MatchSubState = 1;
    StateTicks = 7;
    RestartSide = 1;
    PassTimer = 33;
    TPerson& P = Player(1, 9);
    NearBall(P, 0, 2);
    SideControls[1].Direction = dir::UpRight;
    (c.pass ? SideControls[1].PassPressed : SideControls[1].KickPressed) = 1;
    Measure();
    ApplyControllers();
    EXPECT_EQ(MatchSubState, c.sub);
    EXPECT_EQ(StateTicks, c.ticks);
    EXPECT_EQ(PassTimer, c.passTimer);
    if (c.runs) {
      EXPECT_EQ(RestartDirection, dir::UpRight);
      EXPECT_EQ(P.direction, dir::UpRight);
      EXPECT_EQ(P.Running, 1);
    }
  }
}

TEST_F(ActionsTest, GoalKickButtonsBringTheKickForward) {
  MatchState = state::GoalKick;
  StateTicks = 20;
  RestartSide = 1;
  NearBall(Player(1, 9), 0, 5);
  SideControls[1].Direction = dir::UpLeft;
  SideControls[1].PassPressed = 1;
  Measure();
  ApplyControllers();
  EXPECT_EQ(RestartDirection, dir::UpLeft);
  EXPECT_EQ(StateTicks, 60);
}

}  // namespace
