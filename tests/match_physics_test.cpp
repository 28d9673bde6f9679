// The bodies and the ball: distances and the active players, separation,
// the officials, animation, the ball's flight, the goal lines and the net,
// the dribbling touch, kick power and the camera angles. Each test places
// the persons it needs on a hand-built pitch; the others are parked off it.
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krx.h"
#include "game/match/game.h"
#include "tests/support/match_people.h"

namespace {

// Positions and velocities are held in sub-units, 1024 to a pitch unit, while the measured
// distances below are squares of whole units. The centre spot's x, 0x108000, is therefore 1056
// units, and a velocity of 16 * Unit carries the ball 16 units a step.
constexpr int32_t Unit = 1024;
using testing_support::ParkX;

// The animation rows and separation weights as the set-up writes them.
void FillAnimationTable() {
  // Every kind and action first gets the ordinary running row, so an action without a row of its
  // own below still animates and has a divisor that is not zero.
  for (auto& kind : AnimationTable)
    for (auto& row : kind) {
      // As the animation tests read them, the columns are the first pose, the last pose, the pose
      // shown at rest, the steps the last pose is held (a negative value makes the cycle swing
      // back), how many steps before the end of the hold the run is released, and the divisor of
      // the running speed.
      const int32_t normal[6] = {1, 42, 34, 0, 0, 100};
      for (int c = 0; c < 6; ++c) row[c] = normal[c];
    }
  auto set = [](int kind, int action, std::vector<int32_t> v) {
    for (int c = 0; c < 6; ++c) AnimationTable[kind][action][c] = v[c];
  };
  set(2, 1, {1, 42, 34, 0, 0, 100});
  set(2, 3, {95, 104, 104, 20, 20, 99999999});
  set(2, 4, {43, 56, 56, 30, 16, 75});
  set(2, 6, {85, 94, 94, 45, 30, 1000});
  set(2, 9, {33, 35, 36, 0, 0, 2147483647});
  set(1, 1, {1, 42, 12, 0, 0, 100});
  set(0, 1, {0, 0, 0, 0, 0, 100});
  // A weight makes its owner's collision softer, because it goes into the divisor of the push. At
  // 320 squared units the divisor is 320 * 3 + 1 = 961 without a weight and 320 * 33 + 1 = 10561
  // with the weight of 30.
  for (int a = 0; a < 10; ++a) SeparationWeights[a] = (a >= 4 && a <= 6) ? 30 : 0;
}

// Side 0's eleven, side 1's eleven and the three officials, all parked on
// one spot off the pitch (where nobody pushes anybody), and a still ball on
// the centre spot in open play.
class PhysicsTest : public ::testing::Test {
 protected:
  // Tests that loop over cases call this again for each case, so whatever one case changes and the
  // next relies on has to be put back here. A case's own values must be set after the call, or
  // they are lost.
  void SetUp() override {
    // This comes first because the lines below and the Player helper work on the persons it seats.
    // Indexes 22 and up are the officials, who get the greater balance and so give way less in a
    // collision.
    testing_support::SeatPeople();
    for (int i = 0; i < OnPitchPersons; ++i) Persons[i].balance = i >= 22 ? 160 : 100;
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    BallVelocity = BallAbsVelocity = {0, 0, 0};
    BallHistory = TBallHistory{};
    BallSpeedSq = 0;
    // Open play with sub-state 1 is the state in which MoveBall judges the lines. A goal moves the
    // sub-state on to 2, so a case that scores needs a fresh SetUp before the next one can score.
    MatchState = state::OpenPlay;
    MatchSubState = 1;
    StateTicks = 0;
    RestartSide = RestartTaker = PreviousToucher = OwnGoal = ShootoutScored = 0;
    Score[0] = Score[1] = 0;
    MatchTeams[0] = MatchTeams[1] = TTeamRecord{};
    PitchBounce = 512;
    PitchRoll = 1004;
    Wind = {0, 0};
    PossessionSide = 0;
    // MoveBall reads these distances but does not measure them. At this value a ball going out is
    // no near miss, so the crowd draws no random number unless a test sets a smaller distance.
    GoalDistance[0] = GoalDistance[1] = 0x7FFFFFFF;
    RandomSeed = 0;
    FillAnimationTable();
    // Whole square roots, rounded down. The largest index, 65535, gives 255, so each root fits the
    // byte it is stored in.
    for (int i = 0; i < 65536; ++i) SqrtTable[i] = static_cast<uint8_t>(std::sqrt(double(i)));
  }

  // Index 0 is the side's keeper. Side 1's player i is also Persons[11 + i], which is how the
  // separation tests find person 15 as opponent 4.
  static TPerson& Player(int side, int i) { return *SidePlayers[side][i]; }
  static void Place(TPerson& p, int32_t x, int32_t y) {
    p.x = x;
    p.y = y;
  }
  // Places a person dx, dy pitch units from the ball.
  static void NearBall(TPerson& p, int32_t dx, int32_t dy) {
    // The offset is taken from where the ball is now, so a test that moves the ball must do so
    // before it places anybody.
    Place(p, BallPosition.x + dx * Unit, BallPosition.y + dy * Unit);
  }
  // Steps the random generator by hand, one multiply and add for each draw, wrapping as unsigned
  // 32-bit arithmetic does. Comparing RandomSeed with the result shows how many draws a call made,
  // whatever ranges it asked for.
  static uint32_t SeedAfter(uint32_t seed, int draws) {
    for (int i = 0; i < draws; ++i) seed = seed * 134775813u + 1u;
    return seed;
  }
};

// ---- Distances and the active players

TEST_F(PhysicsTest, NearestOutfieldPlayerIsActiveAndTiesGoToTheLowerIndex) {
  NearBall(Player(0, 5), 10, 0);
  NearBall(Player(0, 3), 0, -10);  // as near as player 5
  NearBall(Player(0, 7), 30, 0);
  NearBall(Player(1, 8), -12, 5);
  UpdateDistances();
  // A ball distance is the square in whole units plus 1, here 10 * 10 + 0 + 1, so a person
  // standing on the ball measures 1 and not 0.
  EXPECT_EQ(BallDistances[0][5], 101);
  EXPECT_EQ(BallDistances[0][3], 101);
  EXPECT_EQ(BallDistances[1][8], 144 + 25 + 1);
  EXPECT_EQ(ActiveIndex[0], 3);
  EXPECT_EQ(SupportIndex[0], 5);
  EXPECT_EQ(ActivePlayer[0], &Player(0, 3));
  EXPECT_EQ(SideControls[0].Player, 3);
  EXPECT_EQ(ActiveDistance[0], 101);
  EXPECT_EQ(ActiveIndex[1], 8);
  EXPECT_EQ(ActivePlayer[1], &Player(1, 8));
  // The two active players 12 units apart across and 15 along.
  EXPECT_EQ(DuelDistance, 144 + 225 + 1);
  // Parked players far off the pitch measure without wrapping.
  EXPECT_EQ(BallDistances[0][1], (6064 - 1056) * (6064 - 1056) + 1);
}

TEST_F(PhysicsTest, ABallFarFromEveryoneGoesToThePlayerNearestItsForecast) {
  struct Case {
    int32_t nearest;  // units left of the ball of player 2
    int32_t active, support;
  };
  // Player 2 is nearer the ball in both cases, and player 6 is nearer the forecast. At 220 units
  // (48401 squared) the ball counts as far from everyone and the forecast decides; at 200 units
  // (40001) the plain distance does. The limit lies between the two.
  for (const Case& c : std::vector<Case>{{220, 6, 2}, {200, 2, 6}}) {
    SetUp();
    BallVelocity = {16 * Unit, 0, 0};  // 240 units in 15 steps
    NearBall(Player(0, 2), -c.nearest, 0);
    NearBall(Player(0, 6), 240, 30);
    UpdateDistances();
    EXPECT_EQ(BallSpeedSq, 256);
    EXPECT_EQ(BallForecast.x, CentreSpotX + 240 * Unit);
    EXPECT_EQ(ForecastIndex[0], 6);
    EXPECT_EQ(ForecastSecondIndex[0], 2);
    EXPECT_EQ(PredictedDistances[0][6], 901);
    EXPECT_EQ(ActiveIndex[0], c.active) << c.nearest;
    EXPECT_EQ(SupportIndex[0], c.support) << c.nearest;
    EXPECT_EQ(ActiveDistance[0], BallDistances[0][c.active]);
  }
}

TEST_F(PhysicsTest, ADivingKeeperIsMeasuredAtHalfHisSidewaysDistanceWithHeight) {
  BallPosition = {0x108000, 0x48000, 0};
  Place(Player(0, 0), 0x100000, 0x40000);
  UpdateDistances();
  // Standing, he is 32 units away both across and along, which makes 2049. The same spot measures
  // 1306 once he dives, because the sideways part falls from 1024 to 256 and the height adds only
  // 25.
  EXPECT_EQ(BallDistances[0][0], 32 * 32 + 32 * 32 + 1);
  Player(0, 0).action = 4;
  UpdateDistances();
  // (512 - 528)^2 + (256 - 288)^2 + (34133 div 6000)^2 + 1
  EXPECT_EQ(BallDistances[0][0], 256 + 1024 + 25 + 1);
}

TEST_F(PhysicsTest, GoalAndRefereeDistancesUseTheNearerPostOffTheMouth) {
  struct Case {
    int32_t x, y, goal0, goal1;
  };
  // The expected values put the posts at 960 and 1152 units across, and the lines at 192 and 2944
  // along. At x = 0x130000, or 1216 units, the ball is 64 beyond the right post; at 0xE0000, or
  // 896, it is 64 short of the left one. Between the posts nothing is added for x.
  for (const Case& c : std::vector<Case>{
           {0x108000, 0x40000, 64 * 64 + 1, 2688 * 2688 + 1},  // level with the mouth
           {0x130000, 0x40000, 64 * 64 + 64 * 64 + 1, 64 * 64 + 2688 * 2688 + 1},
           {0xE0000, 0x2E0000, 64 * 64 + 2752 * 2752 + 1, 64 * 64 + 1}}) {
    BallPosition = {c.x, c.y, 0};
    UpdateDistances();
    EXPECT_EQ(GoalDistance[0], c.goal0) << std::hex << c.x;
    EXPECT_EQ(GoalDistance[1], c.goal1) << std::hex << c.x;
  }
  BallPosition = {CentreSpotX, CentreSpotY, 0};
  NearBall(*Officials[0], 3, -4);
  UpdateDistances();
  EXPECT_EQ(RefereeDistance, 26);
}

TEST_F(PhysicsTest, PossessionPassesOnlyWhileTheBallIsSlowAndItsHolderAway) {
  struct Case {
    int32_t vx, vy;        // the ball's, in units a step
    int32_t side0, side1;  // units from the ball of each side's nearest
    uint8_t before, after;
  };
  // The speed limit lies between 9 * 9 + 1 * 1 = 82, which still lets the ball change hands, and
  // 85, which does not. A holder within 24 units keeps it even when the other side is nearer, and
  // when both are equally near nothing changes.
  for (const Case& c : std::vector<Case>{{0, 0, 30, 20, 0, 1},
                                         {9, 1, 30, 20, 0, 1},
                                         {9, 2, 30, 20, 0, 0},    // 85: too fast
                                         {0, 0, 20, 30, 1, 0},
                                         {0, 0, 20, 10, 0, 0},    // side 0 within 24 units
                                         {0, 0, 30, 30, 0, 0}}) {  // level: side 0 keeps it
    SetUp();
    BallVelocity = {c.vx * Unit, c.vy * Unit, 0};
    NearBall(Player(0, 3), c.side0, 0);
    NearBall(Player(1, 4), -c.side1, 0);
    PossessionSide = c.before;
    UpdateDistances();
    EXPECT_EQ(PossessionSide, c.after) << c.vx << " " << c.vy << " " << c.side0 << " " << c.side1;
  }
}

// ---- Separation

TEST_F(PhysicsTest, OverlappingPersonsArePushedApartAsIfNoCloserThanNineUnits) {
  struct Case {
    int32_t dx, dy;  // units from person 2 to person 15
    int32_t action;  // of person 15
    bool pushed;
    int32_t c;
  };
  // Persons at 320 squared units are pushed and at 324 they are not. Anything closer than 81
  // counts as 81, so the push stops growing at nine units: (8, 4) gives 80 and is treated as 81.
  // Two persons on exactly the same spot are left alone, which lets the parked ones share a place.
  for (const Case& k : std::vector<Case>{{0, 0, 1, false, 0},
                                         {1, 0, 1, true, 81},
                                         {8, 4, 1, true, 81},
                                         {9, 0, 1, true, 81},
                                         {16, 8, 1, true, 320},
                                         {16, 8, action::Slide, true, 320},
                                         {18, 0, 1, false, 0}}) {
    SetUp();
    TPerson& a = Persons[2];
    TPerson& b = Persons[15];
    Place(a, 0x100000, 0x100000);
    Place(b, a.x + k.dx * Unit, a.y + k.dy * Unit);
    b.action = k.action;
    b.balance = 160;
    const uint32_t seed = RandomSeed;
    SeparatePlayers();
    const int32_t d = k.dx * k.dx + k.dy * k.dy;
    EXPECT_EQ(a.NearestSpacing, d);
    EXPECT_EQ(b.NearestSpacing, d);
    EXPECT_EQ(OpponentDistances[0][2][4], d);
    EXPECT_EQ(OpponentDistances[1][4][2], d);
    // Without a push no jitter may be drawn either. A stray draw would shift every later random
    // number of the match.
    if (!k.pushed) {
      EXPECT_EQ(RandomSeed, seed) << k.dx;
      EXPECT_EQ(a.vx, 0);
      EXPECT_EQ(b.vy, 0);
      continue;
    }
    // The jitter across first, then along.
    RandomSeed = seed;
    // The two draws are repeated in the order SeparatePlayers makes them, from the seed it started
    // with. Swapping them would give each axis the other's jitter.
    const int32_t jx = Random(4096), jy = Random(4096);
    // The vector points from person 15 to person 2, with a jitter of up to two units either way on
    // each axis. Person 2 is pushed along it and person 15 against it.
    const int32_t dx = jx - k.dx * Unit - 2048, dy = jy - k.dy * Unit - 2048;
    // The push is shared out by balance: person 2, with 100, takes 130 parts, and person 15, with
    // 160, takes 70. At nine units the divisor is 81 * 3 + 1 = 244, so without jitter person 2
    // would get -9216 * 130 / 244 = -4910 across.
    const int32_t g = k.c * ((k.action == action::Slide ? 30 : 0) + 3) + 1;
    EXPECT_EQ(a.vx, dx * 130 / g) << k.dx;
    EXPECT_EQ(a.vy, dy * 130 / g) << k.dx;
    EXPECT_EQ(b.vx, -(dx * 70 / g)) << k.dx;
    EXPECT_EQ(b.vy, -(dy * 70 / g)) << k.dx;
  }
}

TEST_F(PhysicsTest, SpacingCoversPlayersAndOfficialsButOpponentsOnlyAcrossSides) {
  Place(Persons[1], 0x100000, 0x100000);
  Place(Persons[4], 0x100000 + 40 * Unit, 0x100000);   // a team-mate 40 units off
  Place(Persons[23], 0x100000, 0x100000 + 30 * Unit);  // a linesman 30 units off
  // A value no measurement can give, so the check below proves that the entry was written again
  // even for a pair thousands of units apart.
  OpponentDistances[0][1][0] = -5;
  SeparatePlayers();
  // The linesman at 30 units beats the team-mate at 40, so an official counts here as a player
  // does. Unlike the ball distances, these squares have no 1 added.
  EXPECT_EQ(Persons[1].NearestSpacing, 900);
  EXPECT_EQ(Persons[4].NearestSpacing, 1600);
  EXPECT_EQ(Persons[23].NearestSpacing, 900);
  // The parked opponents lie where they are: far off, and on top of each other.
  EXPECT_EQ(OpponentDistances[0][1][0], (6064 - 1024) * (6064 - 1024) + (1568 - 1024) * (1568 - 1024));
  // He still stands on the shared parking spot, so his nearest neighbour is at distance 0.
  EXPECT_EQ(Persons[12].NearestSpacing, 0);
}

// ---- Officials

TEST_F(PhysicsTest, RefereeBacksAwayWatchesOrFollowsByHisDistanceFromTheBall) {
  struct Case {
    int32_t dx, dy;  // units from the ball
    TDirection direction;
    uint8_t running;
  };
  // Down is the way y grows, so a referee placed at a positive dy backs away by running Down and
  // faces the ball by looking Up. Each limit belongs to the farther band: 215 still backs away and
  // 216 watches, 311 watches and 312 runs.
  for (const Case& c : std::vector<Case>{{0, 200, dir::Down, 1},   // within 216: backs away
                                         {0, 215, dir::Down, 1},
                                         {0, 216, dir::Up, 0},     // 216 to 312: watches
                                         {0, 250, dir::Up, 0},
                                         {0, 311, dir::Up, 0},
                                         {0, 312, dir::Up, 1},     // back toward the halfway line
                                         {400, 0, dir::Left, 1}}) {  // far: follows
    SetUp();
    TPerson& r = *Officials[0];
    NearBall(r, c.dx, c.dy);
    r.direction = dir::None;
    UpdateDistances();
    MoveOfficials();
    EXPECT_EQ(r.direction, c.direction) << c.dx << ", " << c.dy;
    EXPECT_EQ(r.Running, c.running) << c.dx << ", " << c.dy;
  }
}

TEST_F(PhysicsTest, RefereeFarFromTheHalfwayLineGoesBackToIt) {
  TPerson& r = *Officials[0];
  BallPosition = {CentreSpotX + 400 * Unit, CentreSpotY + 50 * Unit, 0};
  Place(r, CentreSpotX, CentreSpotY + 400 * Unit);
  UpdateDistances();
  MoveOfficials();
  EXPECT_EQ(r.direction, dir::Up);  // not UPRIGHT toward the ball
  EXPECT_EQ(r.Running, 1);
  // Four steps in eight he keeps what he was doing.
  r.direction = dir::Left;
  // The calls before this ran at tick 0. Ticks 0 and 8 fall in the half of the cycle in which he
  // decides anew and tick 4 in the half in which he does not, so the Left set above survives this
  // call and is replaced by the next.
  StateTicks = 4;
  MoveOfficials();
  EXPECT_EQ(r.direction, dir::Left);
  StateTicks = 8;
  MoveOfficials();
  EXPECT_EQ(r.direction, dir::Up);
}

TEST_F(PhysicsTest, RefereeAtRestartsGoesToTheCentreOrBesideThePenaltySpot) {
  TPerson& r = *Officials[0];
  MatchState = state::GoalKick;
  // He counts as being at the centre up to and including 8192 sub-units, or 8 units, on each axis.
  // One sub-unit more, in the second placing, sends him running again.
  Place(r, CentreSpotX + 8192, CentreSpotY - 8192);
  BallPosition = {CentreSpotX, 0x40000, 0};
  UpdateDistances();
  MoveOfficials();
  EXPECT_EQ(r.direction, dir::Up);  // at the centre: faces the ball, stops
  EXPECT_EQ(r.Running, 0);
  Place(r, CentreSpotX + 8193, CentreSpotY);
  MoveOfficials();
  EXPECT_EQ(r.direction, dir::Left);
  EXPECT_EQ(r.Running, 1);

  MatchState = state::Penalty;
  // Four units off on each axis is near enough to slide into place, and each step takes away half
  // of what is left: 0xD9000 becomes 0xD8800 and 0x77000 becomes 0x77800.
  Place(r, 0xD8000 + 4096, 0x78000 - 4096);
  MoveOfficials();
  EXPECT_EQ(r.x, 0xD8800);  // half-way to his place at once
  EXPECT_EQ(r.y, 0x77800);
  EXPECT_EQ(r.direction, dir::Right);
  EXPECT_EQ(r.Running, 0);
  // Only the referee has moved; the ball is still at goal 0's end. He now heads for (0x138000,
  // 0x298000), so his place is chosen by the quarter of the pitch he stands in. The places lie 192
  // units either side of the centre across and 1088 along.
  Place(r, 0x140000, 0x200000);  // right half, goal 1's end
  MoveOfficials();
  EXPECT_EQ(r.direction, dir::Down);
  EXPECT_EQ(r.Running, 1);
  Place(r, 0x138000, 0x298000);
  MoveOfficials();
  EXPECT_EQ(r.direction, dir::Left);
  EXPECT_EQ(r.Running, 0);
}

TEST_F(PhysicsTest, LinesmenFollowTheBallOnTheirTouchlineInTheirOwnHalf) {
  TPerson& first = *Officials[1];
  TPerson& second = *Officials[2];
  BallPosition = {CentreSpotX, 0x100000, 0};
  // The x of 0 is deliberately wrong for both linesmen. MoveOfficials sets each one's x to his own
  // touchline whether he runs or waits, so only y is really steered.
  Place(first, 0, 0x188000);
  Place(second, 0, 0x120000);
  MoveOfficials();
  EXPECT_EQ(first.x, 0x2A000);
  EXPECT_EQ(first.direction, dir::Up);
  EXPECT_EQ(first.Running, 1);
  EXPECT_EQ(second.x, 0x1E6000);
  EXPECT_EQ(second.direction, dir::Left);  // both in goal 0's half: he waits
  EXPECT_EQ(second.Running, 0);
  // Within 48 units of the ball along the line he stands.
  Place(first, 0, 0x100000 + 0xC000);
  MoveOfficials();
  EXPECT_EQ(first.direction, dir::Right);
  EXPECT_EQ(first.Running, 0);
  // In goal 1's half the first linesman waits.
  BallPosition.y = 0x200000;
  Place(first, 0, 0x180000);
  Place(second, 0, 0x180000);
  MoveOfficials();
  EXPECT_EQ(first.direction, dir::Right);
  EXPECT_EQ(first.Running, 0);
  EXPECT_EQ(second.direction, dir::Down);
  EXPECT_EQ(second.Running, 1);
}

// ---- Animation

// Poses that only record which one an object shows.
class AnimationTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    savedCount_ = InbetweenCount;
    for (int i = 0; i < 105; ++i) {
      savedPoses_[i] = InbetweenPoses[i];
      savedEntries_[i] = InbetweenEntryCounts[i];
      // Each pose gets its own row of points_, so the pointer the object holds afterwards tells
      // which pose was shown.
      InbetweenPoses[i] = points_[i];
      InbetweenEntryCounts[i] = 4;
    }
    InbetweenCount = 105;
    object_.pointCount = 3;
    object_.polygonCount = 1;
  }
  void TearDown() override {
    // The table would otherwise keep pointing into this fixture, which is destroyed after the
    // test, and later code that draws poses would read freed memory.
    for (int i = 0; i < 105; ++i) {
      InbetweenPoses[i] = savedPoses_[i];
      InbetweenEntryCounts[i] = savedEntries_[i];
    }
    InbetweenCount = savedCount_;
  }
  int Shown() const {
    for (int i = 0; i < 105; ++i)
      if (object_.modelPoints == points_[i]) return i;
    // The object points at none of the fixture's poses, as before the first update. Being
    // negative, the value matches no expected pose.
    return -1;
  }

  TPoint3D points_[105][4] = {};
  TObjectRecord object_ = {};
  TPoint3D* savedPoses_[105] = {};
  uint8_t savedEntries_[105] = {};
  int32_t savedCount_ = 0;
};

TEST_F(AnimationTest, ASlideShowsFourteenPosesThenHoldsThirtyStepsAndStands) {
  TPerson& p = Player(0, 4);
  Place(p, 0x100000, 0x100000);
  p.object = &object_;
  p.action = action::Slide;
  p.PoseIndex = 43;
  p.PoseStep = 1;
  p.Running = 1;
  p.direction = dir::Right;
  for (int k = 0; k < 14; ++k) {
    UpdateAnimations();
    EXPECT_EQ(Shown(), 43 + k);
  }
  // The hold is kept in the same field as a negative count taken from the row. Running goes off on
  // the update with k = 13, which leaves 16 of the 30 steps, and the last one returns him to the
  // normal action at pose 1.
  EXPECT_EQ(p.PoseIndex, -30);
  for (int k = 0; k < 30; ++k) {
    ASSERT_EQ(p.action, action::Slide) << k;
    UpdateAnimations();
    EXPECT_EQ(Shown(), 56) << k;
    // He slides on until the release point, 16 steps before the end.
    EXPECT_EQ(p.Running, k < 13 ? 1 : 0) << k;
  }
  EXPECT_EQ(p.action, action::Normal);
  EXPECT_EQ(p.PoseIndex, 1);
  UpdateAnimations();
  EXPECT_EQ(Shown(), 34);  // standing: the rest pose
  EXPECT_EQ(p.PoseIndex, 35);
}

TEST_F(AnimationTest, TheRunningCycleLoopsAndSwingsBackWhereTheHoldIsNegative) {
  TPerson& p = Player(1, 2);
  p.object = &object_;
  p.Running = 1;
  p.direction = dir::Down;
  p.PoseIndex = 42;
  UpdateAnimations();
  EXPECT_EQ(Shown(), 42);
  EXPECT_EQ(p.PoseIndex, 1);
  // Poses 10 to 12, with -1 in the hold column. At pose 12 the index stays put for one update
  // while the step turns to -1, so the end pose is shown twice before the cycle runs back to 11.
  const int32_t swing[6] = {10, 12, 10, -1, 0, 100};
  for (int c = 0; c < 6; ++c) AnimationTable[2][7][c] = swing[c];
  p.action = 7;
  p.PoseIndex = 12;
  UpdateAnimations();
  EXPECT_EQ(p.PoseIndex, 12);
  EXPECT_EQ(p.PoseStep, -1);
  UpdateAnimations();
  EXPECT_EQ(p.PoseIndex, 11);
  // A pose past the poses made leaves the object as it was.
  p.action = action::Normal;
  p.PoseIndex = 41;
  // Only poses below 40 count as made, so pose 41 is not shown. The 12 checked below is what the
  // swing's last update left on the object.
  InbetweenCount = 40;
  UpdateAnimations();
  EXPECT_EQ(Shown(), 12);
}

TEST_F(PhysicsTest, RunnersEaseTowardTheirRunAndOthersSlowByAFifth) {
  TPerson& p = Player(0, 6);
  Place(p, 0x100000, 0x100000);
  p.Running = 1;
  p.direction = dir::Right;
  p.speed = 100;
  UpdateAnimations();
  EXPECT_EQ(p.vx, 1125);  // (100 x 4500 div 100 + 0) div 4
  UpdateAnimations();
  // Each update keeps three quarters of the old velocity and adds a quarter of the full run of
  // 4500: (4500 + 3375) / 4 = 1968, rounded down. The person moves by the new velocity, so x has
  // grown by both results.
  EXPECT_EQ(p.vx, (4500 + 3 * 1125) / 4);
  EXPECT_EQ(p.x, 0x100000 + 1125 + 1968);
  p.Running = 0;
  UpdateAnimations();
  EXPECT_EQ(p.vx, 1968 * 4 / 5);
  // A row without a divisor runs at nothing rather than dividing by it.
  for (int c = 0; c < 6; ++c) AnimationTable[2][8][c] = 0;
  p.action = 8;
  p.PoseIndex = 0;
  p.Running = 1;
  // With the zero row the target speed is 0, and a running person still eases instead of braking:
  // 3 * 400 / 4 = 300, where standing would give 320.
  p.vx = 400;
  UpdateAnimations();
  EXPECT_EQ(p.vx, 300);
}

TEST_F(PhysicsTest, ALandingKeepsAnEighthOfTheBoostedVelocity) {
  TPerson& p = Player(0, 8);
  Place(p, 0x100000, 0x100000);
  p.vx = 800;
  p.vy = -400;
  // The step would take him to 50 - 100 = -50, below the grass, and that counts as the landing:
  // height and vertical speed both become 0 and the sideways loss is applied once.
  p.z = 50;
  p.vz = -100;
  UpdateAnimations();
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(p.vz, 0);
  // (800, -400) x 105 div 100 div 8 = (105, -52), then a fifth lost standing.
  EXPECT_EQ(p.vx, 105 * 4 / 5);
  EXPECT_EQ(p.vy, -52 * 4 / 5);
  EXPECT_EQ(p.x, 0x100000 + 84);
  EXPECT_EQ(p.y, 0x100000 - 41);
  // In the air: height and gravity.
  p.vz = 500;
  UpdateAnimations();
  EXPECT_EQ(p.z, 500);
  // The height moves by the old speed before gravity takes 97 from it, so the first step rises the
  // full 500. The ball's own gravity is 80.
  EXPECT_EQ(p.vz, 403);
}

// ---- The ball

TEST_F(PhysicsTest, AStillBallSettlesAndRollsDampedByBounceAndPitch) {
  BallVelocity = {2048, 0, 0};
  MoveBall();
  // Gravity comes off after the move. A still ball thus ends its step at height 0 with -80, and
  // the next step starts by meeting the grass. The sideways move also uses the speed from before
  // the roll, 2048 and not 2008.
  EXPECT_EQ(BallVelocity.z, -80);
  EXPECT_EQ(BallPosition.z, 0);
  EXPECT_EQ(BallVelocity.x, 2048 * 1004 / 1024);
  EXPECT_EQ(BallPosition.x, CentreSpotX + 2048);
  MoveBall();
  // It touches the grass again: rebound of 512/1024, 1016/1024 on top of the roll.
  EXPECT_EQ(BallPosition.z, 0);
  // The fall of 80 comes back as 80 * 512 / 1024 = 40, and gravity then leaves -40. Sideways, 2008
  // becomes 1992 by the touch and 1953 by the roll, each division dropping its remainder.
  EXPECT_EQ(BallVelocity.z, 40 - 80);
  EXPECT_EQ(BallVelocity.x, (2008 * 1016 / 1024) * 1004 / 1024);
  EXPECT_EQ(BallHistory.newest, 2);
  EXPECT_EQ(BallHistory.entries[2].position.x, CentreSpotX + 2048 + 2008);
  EXPECT_EQ(BallHistory.entries[2].velocity.z, -40);
  EXPECT_EQ(BallAbsVelocity.z, 40);
}

TEST_F(PhysicsTest, TheBallIsCappedAtSixteenThousandOneHundredNinetyOne) {
  BallPosition.z = 0x10000;
  BallVelocity = {20000, 0, 6000};
  MoveBall();
  EXPECT_EQ(BallPosition.x, CentreSpotX + 16191);
  EXPECT_EQ(BallPosition.z, 0x10000 + 4500);
  EXPECT_EQ(BallVelocity.x, 16191 * 10165 / 10240);  // air drag
  EXPECT_EQ(BallVelocity.z, 4420);
  // The square is taken from whole units across and along only: 16191 / 1024 gives 15, and the
  // vertical 4 units a step are not counted.
  EXPECT_EQ(BallSpeedSq, 15 * 15);
}

TEST_F(PhysicsTest, AfterTouchBendsWithoutSpeedingUpAndKickHeldLifts) {
  struct Case {
    TDirection direction;
    uint8_t held;
    int32_t vx, vy, vz;  // after the step, in the air
  };
  // Steering across the flight adds 90 sideways and takes 1 from the forward speed, since 90
  // squared is tiny beside 8000 squared. Steering straight back would take 90, of which half is
  // given back: 7910 + 45 = 7955. Holding the kick lifts by 14 and costs 24 forward. Direction 12
  // is no compass point and bends nothing.
  for (const Case& c : std::vector<Case>{
           {dir::Right, 0, 90 * 10165 / 10240, 7999 * 10165 / 10240, -80},
           {dir::Up, 0, 0, 7955 * 10165 / 10240, -80},  // half the loss kept
           {dir::None, 1, 0, 7976 * 10165 / 10240, 14 - 80},
           {TDirection{12}, 0, 0, 8000 * 10165 / 10240, -80}}) {
    SetUp();
    BallPosition.z = 0x8000;
    BallVelocity = {0, 8000, 0};
    SideControls[0].AfterTouch = 30;
    SideControls[0].Direction = c.direction;
    SideControls[0].KickHeld = c.held;
    MoveBall();
    EXPECT_EQ(BallVelocity.x, c.vx) << int(c.direction);
    EXPECT_EQ(BallVelocity.y, c.vy) << int(c.direction);
    EXPECT_EQ(BallVelocity.z, c.vz) << int(c.direction);
    // The counter falls by 3 a step whether or not the direction bent anything, so a player cannot
    // save it by letting go.
    EXPECT_EQ(SideControls[0].AfterTouch, 27);
  }
}

TEST_F(PhysicsTest, TheOtherSidesAfterTouchTakesOverWhenTheFirstRunsOut) {
  BallPosition.z = 0x8000;
  BallVelocity = {0, 8000, 0};
  SideControls[0].AfterTouch = 2;
  SideControls[1].AfterTouch = 30;
  SideControls[1].Direction = dir::Left;
  MoveBall();
  // Only one side is served in a step. Side 0 still has 2 left, so it takes this step and drops to
  // -1, and side 1's counter and direction stay untouched until the next.
  EXPECT_EQ(SideControls[0].AfterTouch, -1);
  EXPECT_EQ(SideControls[1].AfterTouch, 30);
  EXPECT_EQ(BallVelocity.x, 0);
  MoveBall();
  EXPECT_EQ(SideControls[1].AfterTouch, 27);
  EXPECT_LT(BallVelocity.x, 0);
}

TEST_F(PhysicsTest, WindMovesOnlyABallInTheAir) {
  Wind = {20, -20};
  BallPosition.z = 60000;
  MoveBall();
  EXPECT_EQ(BallVelocity.x, (20 * 51200 / 35555) * 10165 / 10240);
  EXPECT_EQ(BallVelocity.y, -((20 * 51200 / 35555) * 10165 / 10240));
  // This puts the ball back on the grass but also clears the wind, so the wind has to be set again
  // for the second half to mean anything.
  SetUp();
  Wind = {20, -20};
  MoveBall();
  EXPECT_EQ(BallVelocity.x, 0);
}

TEST_F(PhysicsTest, TheBoardsReturnAQuarterOfLastStepsSpeed) {
  struct Case {
    int32_t x, y;  // where the step takes the ball
    int32_t vx, vy;
    int32_t ex, ey;  // before the roll
  };
  // The part across the board turns inward and the part along it keeps its sign, each at a quarter
  // of its size: 4000 gives 1000 and 800 gives 200. The roll then leaves 1000 * 1004 / 1024 = 980.
  // Each x or y is one sub-unit beyond its board.
  for (const Case& c : std::vector<Case>{{0x17FFF, 0x100000, -4000, 800, 1000, 200},
                                         {0x1F8001, 0x100000, 4000, -800, -1000, -200},
                                         {0x100000, 0x1FFFF, 800, -4000, 200, 1000},
                                         {0x100000, 0x2F0001, -800, 4000, -200, -1000}}) {
    SetUp();
    MatchState = state::KickOff;  // lines not judged
    BallPosition = {c.x - c.vx, c.y - c.vy, 0};
    BallVelocity = {c.vx, c.vy, 0};
    BallAbsVelocity = {std::abs(c.vx), std::abs(c.vy), 0};
    MoveBall();
    EXPECT_EQ(BallVelocity.x, c.ex * PitchRoll / 1024) << std::hex << c.x << " " << c.y;
    EXPECT_EQ(BallVelocity.y, c.ey * PitchRoll / 1024) << std::hex << c.x << " " << c.y;
  }
}

// ---- The goal lines

// A ball lying over goal line 1 (one sub-unit past its edge) at x and z.
void BallOverLine1(int32_t x, int32_t z) {
  // With no velocity the step leaves x, y and z as they are before the lines are judged, so a case
  // can test a bound to the single sub-unit.
  BallPosition = {x, GoalLine1 + BallRadius + 1, z};
  BallVelocity = {0, 0, 0};
}

TEST_F(PhysicsTest, GoalPostOrOutAtTheGoalMouthsBounds) {
  enum Outcome { Goal, Post, Out };
  struct Case {
    int32_t x, z;
    Outcome outcome;
  };
  // The mouth runs 98 units either side of its middle and the posts from there to 104, with the
  // ball's radius taken off at both bounds. Upwards the bar fills 65 to 71 units. The inner bound
  // belongs to the goal across but to the bar in height: 0x103FF scores and 0x10400 does not.
  for (const Case& c : std::vector<Case>{{0xEF800 + BallRadius, 0, Goal},
                                         {0xEF800 + BallRadius - 1, 0, Post},
                                         {0x120800 - BallRadius, 0, Goal},
                                         {0x120800 - BallRadius + 1, 0, Post},
                                         {CentreSpotX, 0x103FF, Goal},
                                         {CentreSpotX, 0x10400, Post},  // the bar
                                         {CentreSpotX, 0x11BFF, Post},
                                         {CentreSpotX, 0x11C00, Out},
                                         {0xEE000 + BallRadius, 0, Post},
                                         {0xEE000 + BallRadius - 1, 0, Out},
                                         {0x122000 - BallRadius + 1, 0, Out}}) {
    SetUp();
    BallOverLine1(c.x, c.z);
    MoveBall();
    EXPECT_EQ(Score[0], c.outcome == Goal ? 1 : 0) << std::hex << c.x << " " << c.z;
    EXPECT_EQ(BallPosition.y == GoalLine1, c.outcome == Post) << std::hex << c.x << " " << c.z;
    // The ball goes out as a goal kick because SetUp leaves side 0, which attacks goal 1, as the
    // last to touch it. With side 1 last it would be a corner.
    const uint8_t s = c.outcome == Out ? state::GoalKick : state::OpenPlay;
    EXPECT_EQ(MatchState, s) << std::hex << c.x << " " << c.z;
  }
  // On the line itself the ball is still in play.
  SetUp();
  BallPosition = {CentreSpotX, GoalLine1 + BallRadius, 0};
  MoveBall();
  EXPECT_EQ(Score[0], 0);
  EXPECT_EQ(BallPosition.y, GoalLine1 + BallRadius);
}

TEST_F(PhysicsTest, AGoalAtGoalZeroIsSideOnes) {
  BallPosition = {CentreSpotX, GoalLine0 - BallRadius - 1, 0};
  RestartSide = 1;
  RestartTaker = 6;
  MoveBall();
  EXPECT_EQ(Score[1], 1);
  EXPECT_EQ(Score[0], 0);
  EXPECT_EQ(MatchTeams[1].Players[6].MatchGoals, 1);
  EXPECT_EQ(MatchSubState, 2);
  // Off the post at this end the ball is put back on goal line 0.
  SetUp();
  BallPosition = {0xEF800 + BallRadius - 1, GoalLine0 - BallRadius - 1, 0};
  MoveBall();
  EXPECT_EQ(Score[1], 0);
  EXPECT_EQ(BallPosition.y, GoalLine0);
}

TEST_F(PhysicsTest, AGoalIsCreditedPastTheKeeperAndNotForAnOwnGoal) {
  struct Case {
    uint8_t side, taker, previous;
    uint8_t own, scorer;
  };
  // When the last touch was by the defending side's player 0, its keeper, the goal goes to the
  // attacker in PreviousToucher. Any other defender makes it an own goal: the taker's number stays
  // as the scorer, but the restart side becomes 0.
  for (const Case& c : std::vector<Case>{{0, 7, 3, 0, 7},     // side 0's own shot
                                         {1, 0, 9, 0, 9},     // past side 1's keeper
                                         {1, 4, 9, 1, 4}}) {  // a side-1 defender's touch
    SetUp();
    MatchTeams[0].Players[c.scorer].SeasonGoals = 5;
    RestartSide = c.side;
    RestartTaker = c.taker;
    PreviousToucher = c.previous;
    BallOverLine1(CentreSpotX, 0);
    MoveBall();
    EXPECT_EQ(Score[0], 1);
    EXPECT_EQ(OwnGoal, c.own) << int(c.taker);
    EXPECT_EQ(RestartSide, 0);
    EXPECT_EQ(RestartTaker, c.scorer);
    // The record read is side 0's even for the own goal, where the number belongs to a side 1
    // player. This shows that side 0's man with the same number gets no goal by mistake.
    const TPlayerRecord& p = MatchTeams[0].Players[c.scorer];
    EXPECT_EQ(p.MatchGoals, c.own ? 0 : 1) << int(c.taker);
    EXPECT_EQ(p.SeasonGoals, c.own ? 5 : 6) << int(c.taker);
  }
}

TEST_F(PhysicsTest, OffThePostTheBallReboundsIntoPlayWithItsDrawsInOrder) {
  BallPosition = {CentreSpotX, GoalLine1 + 2000, 0x10800};
  BallVelocity = {1000, 2048, 300};
  const uint32_t seed = RandomSeed;
  MoveBall();
  // The seed is wound back so that the test can draw the same three numbers as MoveBall. They must
  // be taken in its order, because each depends on the one before.
  RandomSeed = seed;
  Random(40);  // the crowd's ooh first
  const int32_t jitter = Random(4096);
  const int32_t keep = Random(50);
  EXPECT_EQ(BallPosition.y, GoalLine1);
  EXPECT_EQ(BallVelocity.y, (-2048 / 2) * 10165 / 10240);
  EXPECT_EQ(BallVelocity.x, (jitter + 500 - 2048) * 10165 / 10240);
  // Between 25 and 74 percent of the vertical speed survives, and gravity comes off afterwards.
  // The air drag applies only across and along.
  EXPECT_EQ(BallVelocity.z, (keep + 25) * 300 / 100 - 80);
  EXPECT_EQ(RandomSeed, SeedAfter(seed, 3));
  EXPECT_EQ(Score[0], 0);
}

TEST_F(PhysicsTest, ANearMissDrawsTheCrowdBeforeTheCornerOrGoalKick) {
  struct Case {
    int32_t goalDistance;
    uint8_t lastSide;
    int draws;
    uint8_t next;
  };
  // The limit 0x9000 is 192 * 192, so only a ball that was last measured less than 192 units from
  // goal excites the crowd. Who touched it last does not matter for that, only for choosing corner
  // or goal kick.
  for (const Case& c : std::vector<Case>{{0x8FFF, 1, 1, state::Corner},
                                         {0x9000, 1, 0, state::Corner},
                                         {0x8FFF, 0, 1, state::GoalKick}}) {
    SetUp();
    BallOverLine1(0x130000, 0);
    GoalDistance[1] = c.goalDistance;
    RestartSide = c.lastSide;
    const uint32_t seed = RandomSeed;
    MoveBall();
    EXPECT_EQ(RandomSeed, SeedAfter(seed, c.draws)) << std::hex << c.goalDistance;
    EXPECT_EQ(MatchState, c.next);
  }
}

TEST_F(PhysicsTest, OverATouchlineOnlyBeyondTheBallsWidth) {
  for (int32_t x : {TouchLineLeft - BallRadius, TouchLineLeft - BallRadius - 1,
                    TouchLineRight + BallRadius, TouchLineRight + BallRadius + 1}) {
    SetUp();
    BallPosition = {x, 0x100000, 0};
    MoveBall();
    const bool out = x == TouchLineLeft - BallRadius - 1 || x == TouchLineRight + BallRadius + 1;
    EXPECT_EQ(MatchState, out ? state::ThrowIn : state::OpenPlay) << std::hex << x;
    EXPECT_EQ(Score[0] + Score[1], 0);
  }
}

TEST_F(PhysicsTest, LinesAreJudgedOnlyWithTheBallInPlay) {
  for (uint8_t s : {state::KickOff, state::GoalKick, state::Corner}) {
    SetUp();
    MatchState = s;
    BallOverLine1(CentreSpotX, 0);
    const uint32_t seed = RandomSeed;
    MoveBall();
    EXPECT_EQ(Score[0], 0);
    EXPECT_EQ(MatchState, s);
    EXPECT_EQ(RandomSeed, seed);
  }
}

// ---- The net

TEST_F(PhysicsTest, AScoredBallStaysInTheNet) {
  struct Case {
    uint8_t state, sub, shootoutScored;
    int32_t x, y, z;
    int32_t ex, ey;   // where the netting puts it
    int32_t evx, evy, evz;  // before the bounce and the roll
  };
  const int32_t inside = 0x2E0000 + 0x6000;
  for (const Case& c : std::vector<Case>{
           // side netting, small x: (vz - 200) div 3
           {state::OpenPlay, 2, 0, 0xF0000, inside, 0x4000, 0xF0C00, inside, 600 / 6, 0, (900 - 200) / 3},
           // side netting, large x
           {state::OpenPlay, 2, 0, 0x120000, inside, 0x4000, 0x11F400, inside, -(600 / 6), 0, 900 / 3},
           // back netting, in a shoot-out
           {state::Shootout, 0, 1, CentreSpotX, 0x2EA000, 0x4000, CentreSpotX, 0x2E9400, 0, -(700 / 7), 900 / 3},
       }) {
    SetUp();
    MatchState = c.state;
    MatchSubState = c.sub;
    ShootoutScored = c.shootoutScored;
    BallPosition = {c.x, c.y, c.z};
    // The ball has no sideways or forward speed here, so what comes off the netting must be taken
    // from the last step's magnitudes: 600 / 6 = 100 from the sides and 700 / 7 = 100 from the
    // back.
    BallVelocity = {0, 0, 900};
    BallAbsVelocity = {600, 700, 100};
    MoveBall();
    EXPECT_EQ(BallPosition.x, c.ex) << std::hex << c.x << " " << c.y;
    EXPECT_EQ(BallPosition.y, c.ey) << std::hex << c.x << " " << c.y;
    EXPECT_EQ(BallVelocity.x, c.evx * 10165 / 10240);
    EXPECT_EQ(BallVelocity.y, c.evy * 10165 / 10240);
    EXPECT_EQ(BallVelocity.z, c.evz - 80);
  }
  // The roof sends it down at half last step's vertical speed.
  SetUp();
  MatchSubState = 2;
  BallPosition = {CentreSpotX, inside, 0x10000};
  BallVelocity = {0, 0, 500};
  BallAbsVelocity = {0, 0, 500};
  MoveBall();
  EXPECT_EQ(BallVelocity.z, -250 - 80);
  // A shoot-out kick that missed is not held.
  SetUp();
  MatchState = state::Shootout;
  // The same place as the first case above, but SetUp has left ShootoutScored at 0, so x must not
  // be moved to 0xF0C00.
  BallPosition = {0xF0000, inside, 0x4000};
  BallAbsVelocity = {600, 0, 0};
  MoveBall();
  EXPECT_EQ(BallPosition.x, 0xF0000);
}

TEST_F(PhysicsTest, ADeadBallGlancesOffTheOutsideOfTheNet) {
  MatchState = state::GoalKick;
  BallPosition = {CentreSpotX - 0x8000, 0x2E0000 + 0x8000, 0x4000};
  BallVelocity = {400, -800, 0};
  BallAbsVelocity = {400, 800, 0};
  MoveBall();
  EXPECT_EQ(BallVelocity.x, -(400 / 2) * 10165 / 10240);
  // The ball came from behind the goal and is turned back away from it: half its forward speed,
  // 400, plus a quarter of its sideways speed, 100. The sideways part is halved and reversed.
  EXPECT_EQ(BallVelocity.y, (800 / 2 + 400 / 4) * 10165 / 10240);
  // Beyond the back of the net nothing is touched.
  SetUp();
  MatchState = state::GoalKick;
  BallPosition = {CentreSpotX, 0x188000 + 0x162000 + BallRadius, 0x4000};
  BallVelocity = {400, 0, 0};
  BallAbsVelocity = {400, 0, 0};
  MoveBall();
  EXPECT_EQ(BallVelocity.x, 400 * 10165 / 10240);
}

// ---- The dribbling touch

TEST_F(PhysicsTest, KeepBallAtFeetPullsBallAndPlayerTogetherWithinTwentyUnits) {
  TPerson& p = Player(0, 5);
  TSideControl& control = SideControls[0];
  const int32_t x = 0x100000, y = 0x100000;
  Place(p, x, y);
  BallPosition = {x + 8 * Unit, y + 4 * Unit, 0};
  EXPECT_TRUE(KeepBallAtFeet(control, &p, 81, dir::Right, 1000));  // R = 9
  // Both new places come from the old ones. The ball goes a seventh of the way to a point R units
  // ahead of the player: (6 * 8192 + 9 * 1024) / 7 = 8338 across and 6 * 4096 / 7 = 3510 along.
  // The player closes in by the same rule, and his -1024 / 7 becomes -147 because the whole
  // position is rounded down.
  EXPECT_EQ(BallPosition.x, x + 8338);
  EXPECT_EQ(BallPosition.y, y + 3510);
  EXPECT_EQ(p.x, x - 147);
  EXPECT_EQ(p.y, y + 585);
  EXPECT_EQ(p.direction, dir::Right);
  EXPECT_EQ(p.Running, 1);
  EXPECT_EQ(control.LastDirection, dir::Right);
}

TEST_F(PhysicsTest, KeepBallAtFeetLeavesAFastHighOrUndirectedBall) {
  struct Case {
    int32_t speedSq, z;
    TDirection d;
  };
  // Each case breaks just one condition of the touch: speed, height above 12800, no direction, or
  // a direction outside the compass. The call still returns true, so its result does not tell
  // whether the ball was touched.
  for (const Case& c : std::vector<Case>{{31, 0, dir::Right}, {0, 12801, dir::Right},
                                         {0, 0, dir::None}, {0, 0, TDirection{9}}}) {
    SetUp();
    TPerson& p = Player(0, 5);
    Place(p, 0x100000, 0x100000);
    BallPosition = {0x100000 + 8 * Unit, 0x100000, c.z};
    BallSpeedSq = c.speedSq;
    SideControls[0].KickPressed = 1;
    EXPECT_TRUE(KeepBallAtFeet(SideControls[0], &p, 65, c.d, 1000));
    EXPECT_EQ(BallPosition.x, 0x100000 + 8 * Unit);
    EXPECT_EQ(p.x, 0x100000);
    // A Kick during a dribble is kept until the ball leaves.
    EXPECT_EQ(SideControls[0].KickLatch, 1);
  }
}

TEST_F(PhysicsTest, KeepBallAtFeetChasesAnOpponentsBallOrWhereTheBallWillBe) {
  TPerson& p = Player(0, 5);
  TSideControl& control = SideControls[0];
  const int32_t x = 0x100000, y = 0x100000;
  struct Case {
    int32_t bx, by, bvy;  // ball offset in units, its vy in units a step
    int32_t d2, limit;
    uint8_t speed;
    bool result;
    TDirection d;
    bool pulled;
  };
  // The last argument is compared with d2, so 500 against 450 means that the opponent is nearer:
  // he runs at the ball, the call returns true and the ball is not pulled. The false results are
  // the cases where he has to run to reach it.
  for (const Case& c : std::vector<Case>{
           {20, 20, 0, 500, 450, 80, true, dir::DownRight, false},   // the opponent is nearer
           {22, 0, 0, 500, 1000, 80, true, dir::Right, true},        // in the octant: touched on
           {22, 0, 4, 500, 1000, 80, false, dir::DownRight, false},  // runs to where it goes
           {29, 0, 0, 841, 1000, 80, false, dir::Right, false},      // 29 units: too far to touch
           {22, 0, 4, 500, 1000, 0, false, dir::DownRight, false}}) {  // a speed of 0 counts as 1
    SetUp();
    Place(p, x, y);
    p.speed = c.speed;
    BallPosition = {x + c.bx * Unit, y + c.by * Unit, 0};
    BallVelocity = {0, c.bvy * Unit, 0};
    EXPECT_EQ(KeepBallAtFeet(control, &p, c.d2, dir::Right, c.limit), c.result) << c.d2;
    EXPECT_EQ(p.direction, c.d) << c.bx << " " << c.bvy;
    EXPECT_EQ(control.LastDirection, c.d);
    EXPECT_EQ(p.Running, 1);
    EXPECT_EQ(p.x, x);
    if (c.pulled) {
      // (6 x ball + player + 22 x 1024) div 7: already where the touch puts it.
      EXPECT_EQ(BallPosition.x, x + 22 * Unit);
    }
  }
}

// ---- No position overflows

// Persons and the ball at the ends of the int32 range, with extreme
// velocities: every step wraps as 32-bit arithmetic does and nothing
// overflows (the sanitizers stop the test if anything does).
TEST_F(PhysicsTest, NoPositionOrVelocityOverflowsAnyStep) {
  const int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, ParkX, INT32_MAX - 1, INT32_MAX};
  // Each row leads to other branches: judged lines, a ball held in the net after a goal, the
  // outside of the net, the referee's penalty place, a scored shoot-out kick and a corner. The
  // third value goes into ShootoutScored.
  const uint8_t states[][3] = {{state::OpenPlay, 1, 0}, {state::OpenPlay, 2, 0}, {state::GoalKick, 0, 0},
                               {state::Penalty, 0, 0},  {state::Shootout, 0, 1}, {state::Corner, 0, 0}};
  int n = 0;
  for (const auto& st : states) {
    for (int round = 0; round < 8; ++round) {
      // The different multipliers and offsets walk the eight extremes out of step with each other,
      // so that position, velocity and height meet in many pairings over the rounds instead of all
      // being the same extreme.
      for (int i = 0; i < OnPitchPersons; ++i) {
        TPerson& p = Persons[i];
        p.x = extremes[(i + round) % 8];
        p.y = extremes[(i * 3 + round) % 8];
        p.vx = extremes[(i * 5 + round + 1) % 8];
        p.vy = extremes[(i + 2 * round + 3) % 8];
        p.z = extremes[(i + round + 5) % 8];
        p.vz = extremes[(i * 7 + round) % 8];
        p.PoseStep = extremes[(i + round) % 8];
        p.Running = static_cast<uint8_t>(i & 1);
        p.direction = static_cast<TDirection>((i * 37 + round) & 255);
        p.speed = static_cast<uint8_t>(i * 11);
        p.balance = static_cast<uint8_t>(i * 23);
      }
      BallPosition = {extremes[round], extremes[(round + 3) % 8], extremes[(round + 6) % 8]};
      BallVelocity = {extremes[(round + 1) % 8], extremes[(round + 7) % 8], extremes[(round + 2) % 8]};
      BallAbsVelocity = {INT32_MIN, INT32_MAX, INT32_MIN};
      Wind = {extremes[(round + 4) % 8], extremes[round]};
      SideControls[round & 1].AfterTouch = extremes[(round + 5) % 8];
      SideControls[round & 1].Direction = static_cast<TDirection>(round * 33);
      SideControls[round & 1].KickHeld = 1;
      PitchBounce = extremes[(round + 2) % 8];
      PitchRoll = extremes[(round + 6) % 8];
      MatchState = st[0];
      MatchSubState = st[1];
      ShootoutScored = st[2];
      // Ticks 0 to 7 take the referee through both the steps in which he decides and those in
      // which he keeps on.
      StateTicks = round;
      UpdateDistances();
      SeparatePlayers();
      MoveOfficials();
      UpdateAnimations();
      MoveBall();
      for (int32_t d2 : {INT32_MIN, -1, 0, 399, 500, 840, INT32_MAX}) {
        // Speed and height are reset before each call because a fast or high ball would be left
        // alone, and the arithmetic of the touch and the chase would then not be run.
        BallSpeedSq = 0;
        BallPosition.z = 0;
        KeepBallAtFeet(SideControls[0], &Player(0, 3), d2, static_cast<TDirection>(1 + round), d2 / 2);
      }
      const TTargetPoint a = {extremes[round], extremes[(round + 1) % 8]};
      const TTargetPoint b = {extremes[(round + 4) % 8], extremes[(round + 7) % 8]};
      EXPECT_LE(DirectionTo(a, b), 8);
      EXPECT_LE(DirectionToWide(a, b), 8);
      EXPECT_NE(FacingDirection(a, b), dir::None);
      EXPECT_NE(DirectionBySlope(a, b), dir::None);
      // The values go from none at 0 past the last compass point, 8, to 9, so each test is also
      // asked about directions that do not exist.
      for (TDirection d = 0; d < 10; ++d) {
        n += InDirectionSector(a, b, d) + InDirectionNarrow(a, b, d) + InDirectionOctant(a, b, d);
        n += InDirectionCone(a, b, d) + AheadOfDirection(a, b, d) + TargetInDirection(a, b, d);
      }
      const int32_t zone = BallZone(a);
      EXPECT_TRUE(zone >= 0 && zone <= 11);
      SmoothAngle(a.x, b.y);
      AngleOf(a.x, b.y);
    }
  }
  // If this stayed 0, every direction test would have refused every pair, and the loop would have
  // shown nothing about their accepting side.
  EXPECT_GT(n, 0);
  // The ball's after-touch for every pair of extreme velocities.
  for (int32_t vx : extremes)
    for (int32_t vy : extremes) {
      // Puts the ball, wind and pitch back to ordinary values, so the extremes now reach only the
      // two velocity components that the after-touch has to scale.
      SetUp();
      BallVelocity = {vx, vy, 0};
      SideControls[0].AfterTouch = 30;
      SideControls[0].Direction = dir::Right;
      MoveBall();
    }
}

// ---- Kick power and angles

TEST(PhysicsFormulas, KickPowerIsAThirdOfTheRatingPlus109) {
  // The third is rounded down: 85 / 3 = 28 and 28 + 109 = 137. The largest rating a byte can hold
  // gives 85 + 109 = 194.
  EXPECT_EQ(KickPower(85), 137);
  EXPECT_EQ(KickPower(0), 109);
  EXPECT_EQ(KickPower(100), 142);
  EXPECT_EQ(KickPower(255), 194);
}

TEST(PhysicsFormulas, AngleOfCoversTheCompassWithoutWrapping) {
  struct Case {
    int32_t a, b, angle;
  };
  // A full turn is 2048, so (1, 1) at 45 degrees is 256. A negative second value adds half a turn:
  // (1, -1) is -256 + 1024 = 768. When it is 0 nothing can be divided, and the answer is 512 for a
  // positive first value and -512 otherwise, also for (0, 0). Results thus run from -512 to 1536.
  for (const Case& c : std::vector<Case>{{1, 1, 256},     {-1, 1, -256},   {0, 5, 0},
                                         {0, -5, 1024},   {1, -1, 768},    {-1, -1, 1280},
                                         {5, 0, 512},     {1, 0, 512},     {0, 0, -512},
                                         {-3, 0, -512},   {1000, 1, 512},  {-1000, -1, 1536},
                                         {1, 2, 151},     {3, 10, 95}})
    EXPECT_EQ(AngleOf(c.a, c.b), c.angle) << c.a << " / " << c.b;
}

TEST(PhysicsFormulas, SmoothAngleMovesAnEighteenthTheShortWayRound) {
  struct Case {
    int32_t current, target, result;
  };
  // The result is (17 * current + target) / 18, kept within 0 to 2047. If the two are more than
  // 1024 apart, the smaller first gets a full turn: from 10 to 2000 it is (17 * 2058 + 2000) / 18
  // = 2054, which is 6. A gap of exactly 1024 is not turned, so 0 to 1024 goes up to 56 while 0 to
  // 1025 goes down to 1991.
  for (const Case& c : std::vector<Case>{{0, 18, 1},      {100, 100, 100},  {2000, 10, 2003},
                                         {10, 2000, 6},   {0, 1025, 1991},  {0, 1024, 56},
                                         {-100, 0, 1954}, {2047, 2047, 2047}})
    EXPECT_EQ(SmoothAngle(c.current, c.target), c.result) << c.current << " -> " << c.target;
}

}  // namespace
