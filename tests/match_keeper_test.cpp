// The goalkeepers: how late a keeper sees the ball, the dive and its save
// row, the contacts in a dive (catch, tip over, deflection, parry) and
// standing (kick clear, catch, spill), the marks on the grass, and his
// place on the line. Each test places the persons and the ball on a
// hand-built pitch, measures with the physics and steps KeeperAI.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "tests/support/match_scene.h"
#include "tests/support/match_engine.h"
#include "tests/support/testing.h"
#include "tests/support/match_people.h"

namespace {

using testing_support::ParkX;
constexpr int32_t LineY = 0x30000;   // goal line 0

void SetRow(int kind, int action, std::vector<int32_t> v) {
  for (int c = 0; c < 6; ++c) AnimationTable[kind][action][c] = v[c];
}

// The animation rows as the set-up writes them.
void FillAnimationTable() {
  for (auto& kind : AnimationTable)
    for (auto& row : kind) {
      const int32_t normal[6] = {1, 42, 34, 0, 0, 100};
      for (int c = 0; c < 6; ++c) row[c] = normal[c];
    }
  SetRow(2, 1, {1, 42, 34, 0, 0, 100});
  SetRow(1, 1, {1, 42, 12, 0, 0, 100});
  SetRow(1, 4, {57, 70, 70, 60, 30, 100});
  SetRow(1, 5, {57, 70, 70, 60, 30, 100});
  SetRow(1, 6, {71, 84, 84, 60, 30, 100});
  SetRow(1, 7, {71, 84, 84, 60, 30, 100});
  SetRow(0, 1, {0, 0, 0, 0, 0, 100});
}

// The n-th number (from 0) the generator gives for bound n after the seed.
int32_t DrawAt(uint32_t seed, int index, int32_t bound) {
  for (int i = 0; i <= index; ++i) seed = seed * 134775813u + 1u;
  return static_cast<int32_t>((uint64_t{seed} * static_cast<uint32_t>(bound)) >> 32);
}

// Both sides parked off the pitch with the officials, side 0's keeper on his
// goal line with a scene object whose hands are model points 8 and 9, the
// ring of keeper marks, a still ball in open play.
class KeeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SeatPeople();
    for (int i = 0; i < OnPitchPersons; ++i) {
      Persons[i].balance = 100;
      Persons[i].control = 80;
    }
    keeper().x = 0x108000;
    keeper().y = LineY;
    keeper().direction = dir::Down;
    keeper().PoseIndex = 12;
    keeperObject_ = TObjectRecord{};
    for (int i = 0; i < 10; ++i) keeperPoints_[i] = {0, 0, 0};
    keeperPoints_[8] = {0, 10, 20};
    keeperPoints_[9] = {0, 6, 30};
    keeperObject_.modelPoints = keeperPoints_;
    keeperObject_.pointCount = 10;
    keeperObject_.z = 620;
    keeper().object = &keeperObject_;
    for (int m = 0; m < 16; ++m) {
      marks_[m] = TObjectRecord{};
      markPoints_[m][0] = {-30, 100, 0};
      markPoints_[m][1] = {30, 100, 0};
      markPoints_[m][2] = {0, -400, 0};
      markFaces_[m] = TPolygonRecord{};
      markFaces_[m].colour = 68;
      marks_[m].modelPoints = markPoints_[m];
      marks_[m].pointCount = 3;
      marks_[m].polygons = &markFaces_[m];
      marks_[m].polygonCount = 1;
      marks_[m].x = marks_[m].y = -1000;
      KeeperMarks[m] = &marks_[m];
    }
    NewestKeeperMark = 0;
    shade_.assign(65536, 0);
    shade_[0x3000] = 99;  // the grass texel off the pitch picture is 0
    ShadeTable = shade_.data();
    PitchType = 3;
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    BallVelocity = BallAbsVelocity = {0, 0, 0};
    BallHistory = TBallHistory{};
    MatchState = state::OpenPlay;
    MatchSubState = 1;
    StateTicks = 100;
    RestartSide = 1;
    RestartTaker = 9;
    PreviousToucher = 0;
    RestartParam = 0;
    LoftedKick = 0;
    KeeperClock = 0;
    KeeperCountdown = 0;
    ShotClock = 0;
    MatchStats = TMatchStats{};
    KeeperReaction = 9;
    RandomSeed = 0;
    FillAnimationTable();
    for (int i = 0; i < 65536; ++i) SqrtTable[i] = static_cast<uint8_t>(std::sqrt(double(i)));
  }
  void TearDown() override {
    ShadeTable = nullptr;
    for (TObjectRecord*& m : KeeperMarks) m = nullptr;
    for (TPerson& p : Persons) p.object = nullptr;
  }

  static TPerson& keeper() { return *Keepers[0]; }

  // The ball at a point with a velocity, and the same ball in every frame
  // of its history, so that the keeper sees it as it is whatever his delay.
  static void Ball(int32_t x, int32_t y, int32_t z, int32_t vx, int32_t vy, int32_t vz = 0) {
    BallPosition = {x, y, z};
    BallVelocity = {vx, vy, vz};
    for (TBallHistoryEntry& e : BallHistory.entries) e = {{x, y, z}, {vx, vy, vz}};
  }
  // The distances measured, then one frame of the keeper.
  static void Step() {
    UpdateDistances();
    KeeperAI();
  }
  // The keeper in a low dive to his right, the ball at his hands.
  void Diving(TDirection d = dir::Right) {
    keeper().action = 6;
    keeper().direction = d;
    keeper().PoseIndex = 75;
  }

  TObjectRecord keeperObject_{};
  TPoint3D keeperPoints_[10]{};
  TObjectRecord marks_[16]{};
  TPoint3D markPoints_[16][3]{};
  TPolygonRecord markFaces_[16]{};
  std::vector<uint8_t> shade_;
};

// ---- How late he sees the ball

// On his line with the ball far out, he shuffles toward where the ball was
// r frames ago; the frames from `firstLeft` back hold the ball on his left,
// the newer ones on his right.
int32_t ShuffleAfter(uint32_t seed, int32_t firstLeft) {
  RandomSeed = seed;
  BallPosition = {CentreSpotX, 0xC0000, 0};
  BallVelocity = {0, 0, 0};
  BallHistory.newest = 5;
  for (int age = 0; age < 16; ++age) {
    const int32_t x = age >= firstLeft ? CentreSpotX - 0xD0000 : CentreSpotX + 0xD0000;
    BallHistory.entries[(5 - age) & 15] = {{x, 0xC0000, 0}, {0, 0, 0}};
  }
  Keepers[0]->vx = 0;
  Keepers[0]->x = CentreSpotX;
  UpdateDistances();
  KeeperAI();
  return Keepers[0]->vx;
}

TEST_F(KeeperTest, ReactionDelayOfKeepingFiftyByKeeperSkill) {
  keeper().control = 50;
  struct Case {
    int32_t reaction, fewest, most;
  };
  for (const Case& c : {Case{6, 11, 12}, Case{15, 4, 12}}) {
    KeeperReaction = c.reaction;
    bool sawFewest = false, sawMost = false;
    for (uint32_t seed = 0; seed < 400; ++seed) {
      // Always as far back as the fewest frames, never further than the most.
      EXPECT_LT(ShuffleAfter(seed * 7919u, c.fewest), 0) << c.reaction << " seed " << seed;
      EXPECT_GT(ShuffleAfter(seed * 7919u, c.most + 1), 0) << c.reaction << " seed " << seed;
      sawFewest |= ShuffleAfter(seed * 7919u, c.fewest + 1) > 0;
      sawMost |= ShuffleAfter(seed * 7919u, c.most) < 0;
    }
    EXPECT_TRUE(sawFewest) << c.reaction;
    EXPECT_TRUE(sawMost) << c.reaction;
  }
}

TEST_F(KeeperTest, NothingHappensFarFromHisGoalOrTheBall) {
  // 700 units out in the middle of his half: beyond 672 units of the mouth.
  Ball(CentreSpotX - 0x60000, LineY + 700 * 1024, 0, 0, 0);
  keeper().vx = 1234;
  const uint32_t seed = RandomSeed;
  Step();
  EXPECT_EQ(keeper().vx, 1234);
  EXPECT_EQ(RandomSeed, seed);  // not even the reaction is drawn
}

// ---- The dive

// A shot along y at a keeper stood on his line, crossing it at x: he dives
// only for crossings strictly inside the corridor.
TEST_F(KeeperTest, DivesOnlyAtCrossingsInsideTheCorridor) {
  struct Case {
    int32_t keeperX, crossing;
    bool dives;
  };
  const Case cases[] = {{0xE8000, 0xDE000, false}, {0xE8000, 0xDE001, true},  {0xE8000, 0xDD000, false},
                        {0x128000, 0x131FFF, true}, {0x128000, 0x132000, false}, {0x108000, 0x108000, true}};
  for (const Case& c : cases) {
    SetUp();
    keeper().x = c.keeperX;
    KeeperClock = 100;
    Ball(c.crossing, LineY + 20 * 1024, 0, 0, -8000);
    Step();
    EXPECT_EQ(keeper().action != action::Normal, c.dives) << std::hex << c.crossing;
    EXPECT_EQ(KeeperClock == 0, c.dives) << std::hex << c.crossing;
  }
}

TEST_F(KeeperTest, NoDiveWhileTheClockIsLowOrTheBallMovesAway) {
  struct Case {
    int32_t clock, vy;
  };
  for (const Case& c : {Case{40, -8000}, Case{100, 8000}}) {
    SetUp();
    keeper().x = 0xE8000;
    KeeperClock = c.clock;
    Ball(0xE0000, LineY + 20 * 1024, 0, 0, c.vy);
    Step();
    EXPECT_EQ(keeper().action, action::Normal) << c.clock;
  }
}

// The further he has to go, the more poses and the longer the hold; a dive
// of more than 4 lays a mark.
TEST_F(KeeperTest, TheDiveStretchesItsSaveRowAndLaysAMark) {
  struct Case {
    int32_t offset, height;  // crossing from the keeper, ball height
    uint8_t control, speed;
    int32_t reaction;
    int32_t action, n;
    TDirection direction;
  };
  const Case cases[] = {
      // 40960 / (46 x 80) = 11, capped at (80 + 100) div 23 = 7, + 9 div 4 - 1.
      {-0xA000, 0, 80, 80, 9, 6, 8, dir::Left},
      // High: 8192 / 3680 = 2, + 15 div 4 - 1 = 4: no mark.
      {0x2000, 0x9000, 80, 80, 15, 4, 4, dir::Right},
      // Speed 0 moves as speed 1: far beyond the cap of (110 + 100) div 23.
      {0x300, 0, 110, 0, 9, 6, 10, dir::Right},
      // 12 poses at most.
      {0x4000, 0, 110, 20, 60, 6, 23, dir::Right},
  };
  for (const Case& c : cases) {
    SetUp();
    keeper().control = c.control;
    keeper().speed = c.speed;
    KeeperReaction = c.reaction;
    KeeperClock = 100;
    keeperObject_.x = 16896;
    keeperObject_.y = 3072;
    // Crossing well inside the corridor; close enough to reach.
    keeper().x = 0x108000 - c.offset;
    Ball(0x108000, LineY + 20 * 1024, c.height, 0, -8000);
    Step();
    const int32_t first = c.action == 4 ? 57 : 71;
    const int32_t cUsed = c.n < 12 ? c.n : 12;
    ASSERT_EQ(keeper().action, c.action) << c.n;
    EXPECT_EQ(keeper().PoseIndex, first);
    EXPECT_EQ(keeper().PoseStep, 1);
    EXPECT_EQ(keeper().direction, c.direction);
    EXPECT_EQ(keeper().Running, 1);
    EXPECT_EQ(keeper().vx, 0);
    EXPECT_EQ(keeperObject_.yaw, DirectionHeadings[c.direction]);
    const int32_t* e = AnimationTable[kind::Keeper][c.action];
    EXPECT_EQ(e[AnimFirst], first);
    EXPECT_EQ(e[AnimLast], first + cUsed) << c.n;
    EXPECT_EQ(e[AnimRest], first + cUsed);
    EXPECT_EQ(e[AnimHold], cUsed + 10);
    EXPECT_EQ(e[AnimRelease], cUsed / 2 + 8);
    if (c.n > 4) {
      EXPECT_EQ(NewestKeeperMark, 1);
      const TObjectRecord& m = marks_[1];
      EXPECT_EQ(m.x, 16896);
      EXPECT_EQ(m.y, 3072);
      EXPECT_EQ(m.modelPoints[2].y, 0);
      EXPECT_EQ(m.polygons[0].colour, 99);
      // The reaction, then the mark's turn.
      const int32_t turn = DrawAt(0, 1, 128);
      EXPECT_EQ(m.yaw, (DirectionHeadings[c.direction] + turn - 64) & 2047);
    } else {
      EXPECT_EQ(NewestKeeperMark, 0);
      EXPECT_EQ(marks_[1].x, -1000);
    }
  }
}

TEST_F(KeeperTest, TheDiveRunsItsCourseThroughTheAnimation) {
  KeeperClock = 100;
  keeper().x = 0x108000 - 0xA000;
  Ball(0x108000, LineY + 20 * 1024, 0, 0, -8000);
  Step();
  ASSERT_EQ(keeper().action, 6);
  // Eight poses, then the rest pose held 18 steps.
  int32_t steps = 0;
  while (keeper().action != action::Normal && steps < 200) {
    UpdateAnimations();
    ++StateTicks;
    ++steps;
  }
  EXPECT_EQ(steps, 9 + 18);
  EXPECT_GT(keeper().x, 0x108000 - 0xA000);  // he went to his right
}

// ---- Contact in a dive

TEST_F(KeeperTest, ADiveCatchesASlowBallInHisHands) {
  Diving();
  Ball(0x108000 + 0x800, LineY + 5 * 1024, 0x2000, 0, -5120);  // squared speed 25
  const int32_t kx = keeper().x, ky = keeper().y, bx = BallPosition.x, by = BallPosition.y;
  RestartSide = 1;
  RestartTaker = 9;
  ShotClock = 61;
  Step();
  EXPECT_EQ(MatchState, state::KeeperHolds);
  EXPECT_EQ(MatchSubState, 0);  // the hold's own start
  EXPECT_EQ(StateTicks, 0);
  EXPECT_EQ(RestartSide, 0);
  EXPECT_EQ(RestartTaker, 0);
  EXPECT_EQ(PreviousToucher, 9);
  EXPECT_EQ(MatchStats.side[1].shots, 1);
  EXPECT_EQ(KeeperCountdown, 10);
  EXPECT_EQ(RestartParam, 0x3000);
  EXPECT_EQ(BallVelocity.x, 0);
  EXPECT_EQ(BallVelocity.y, 0);
  EXPECT_EQ(BallVelocity.z, 0);
  // The hands: points 8 and 9 give y 16 and z 50.
  const int32_t h = 16 * 32;
  const int32_t newBx = (2 * bx + kx - h) / 3;
  EXPECT_EQ(BallPosition.x, newBx);
  EXPECT_EQ(keeper().x, (2 * kx + newBx + h) / 3);
  EXPECT_EQ(BallPosition.y, (2 * by + ky + 0x2000) / 3);
  EXPECT_EQ(BallPosition.z, (2 * 0x2000 + 620 * 64 + 50 * 32) / 3);
}

TEST_F(KeeperTest, ACatchReadsTheHandsOfThePoseShownOrNone) {
  Diving(dir::Left);
  keeper().PoseIndex = -5;  // holding the rest pose
  keeperObject_.pointCount = 8;  // a model without hands
  Ball(0x108000 - 0x800, LineY + 5 * 1024, 0, 0, -5120);
  const int32_t kx = keeper().x, bx = BallPosition.x;
  Step();
  ASSERT_EQ(MatchState, state::KeeperHolds);
  EXPECT_EQ(RestartParam, -0x3000);
  EXPECT_EQ(BallPosition.x, (2 * bx + kx) / 3);
  EXPECT_EQ(BallPosition.z, 620 * 64 / 3);
}

// vx 2048, vy -12288 (squared speed 148: too fast to hold), vz 400.
TEST_F(KeeperTest, TheThreeDeflections) {
  struct Case {
    const char* name;
    int32_t dx, z;
    TDirection dive;
    int32_t vx, vy, vz;
  };
  const int32_t wrongVx = (DrawAt(0, 2, 100) - 50) * 4096 / 50 + 2048 / 3;
  const Case cases[] = {
      {"tipped over", 0, 0xD000, dir::Right, 4096, -12288 / 9, 2048 / 6 + 200 + 12288 / 6},
      {"round the post", 0, 0xD000, dir::Left, -4096, -12288 / 9, 2048 / 6 + 200 + 12288 / 6},
      {"wrong side", -0x2000, 0x2000, dir::Right, wrongVx, 4096, 80},
      {"parried", 0, 0x2000, dir::Right, 7168, 2457, 200},
      {"parried left", 0, 0x2000, dir::Left, -7168, 2457, 200},
  };
  for (const Case& c : cases) {
    SetUp();
    Diving(c.dive);
    Ball(keeper().x + c.dx, LineY + 5 * 1024, c.z, 2048, -12288, 400);
    Step();
    EXPECT_EQ(MatchState, state::OpenPlay) << c.name;
    EXPECT_EQ(RestartSide, 0) << c.name;
    EXPECT_EQ(BallVelocity.x, c.vx) << c.name;
    EXPECT_EQ(BallVelocity.y, c.vy) << c.name;
    EXPECT_EQ(BallVelocity.z, c.vz) << c.name;
  }
}

TEST_F(KeeperTest, ADiveHoldsNoBackPassNoShootOutKickAndTouchesOnceInTen) {
  struct Case {
    const char* name;
    uint8_t state, restartSide, taker, lofted;
    bool caught;
  };
  const Case cases[] = {
      {"ground back-pass", state::OpenPlay, 0, 5, 0, false},
      {"lofted back-pass", state::OpenPlay, 0, 5, 1, true},
      {"shoot-out kick", state::Shootout, 1, 10, 1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Diving();
    MatchState = c.state;
    RestartSide = c.restartSide;
    RestartTaker = c.taker;
    LoftedKick = c.lofted;
    Ball(keeper().x, LineY + 5 * 1024, 0x2000, 0, -5120);
    Step();
    EXPECT_EQ(MatchState == state::KeeperHolds, c.caught) << c.name;
    EXPECT_EQ(RestartSide, 0) << c.name;
    if (c.restartSide == 0) {
      EXPECT_EQ(KeeperClock, 30) << c.name;
    }
    if (!c.caught) {
      // A second touch waits for the cool-down.
      const TVector3 v = BallVelocity;
      Step();
      EXPECT_EQ(BallVelocity.y, v.y) << c.name;
      EXPECT_EQ(KeeperCountdown, 10) << c.name;
    }
  }
}

// ---- Contact standing

TEST_F(KeeperTest, StandingKeeperClearsGroundBackPassesAndBallsOutsideHisArea) {
  struct Case {
    const char* name;
    int32_t y;
    uint8_t restartSide, taker, lofted;
    bool holds;
  };
  const Case cases[] = {
      {"ground back-pass", 0x50000, 0, 5, 0, false},
      {"lofted back-pass", 0x50000, 0, 5, 1, true},
      {"opponent's ball in the area", 0x50000, 1, 9, 0, true},
      {"opponent's ball outside the area", 0xA0000, 1, 9, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    keeper().y = c.y;
    keeper().direction = dir::UpLeft;  // his sideways part stays in the clearance
    RestartSide = c.restartSide;
    RestartTaker = c.taker;
    LoftedKick = c.lofted;
    Ball(keeper().x + 0x1000, c.y + 0x2000, 0x1000, 0, -3072);
    Step();
    EXPECT_EQ(MatchState == state::KeeperHolds, c.holds) << c.name;
    EXPECT_EQ(RestartSide, 0) << c.name;
    if (c.holds) {
      EXPECT_EQ(RestartParam, 0) << c.name;
      EXPECT_EQ(BallVelocity.y, 0) << c.name;
      EXPECT_EQ(BallPosition.z, (2 * 0x1000 + 0x6400) / 3) << c.name;
    } else {
      EXPECT_EQ(RestartTaker, c.restartSide == 0 ? c.taker : 0) << c.name;
      EXPECT_GT(BallVelocity.y, 6000) << c.name;  // up the pitch
      EXPECT_LT(BallVelocity.x, -2000) << c.name;  // and to his left
      EXPECT_EQ(BallVelocity.z, 3650) << c.name;
    }
  }
}

TEST_F(KeeperTest, AKickClearFollowsTheWrittenDraws) {
  keeper().y = 0xA0000;
  keeper().direction = dir::Up;
  keeper().vx = 400;
  keeper().vy = -600;
  Ball(keeper().x, keeper().y + 0x2000, 0x5000, 0, -7168);  // high, squared speed 49
  Step();
  // Reaction, ooh (squared speed above 40), then factor and jitter per axis.
  const int32_t fx = DrawAt(0, 2, 100) + 270 - 49, jx = DrawAt(0, 3, 2048);
  const int32_t fy = DrawAt(0, 4, 100) + 270 - 49, jy = DrawAt(0, 5, 2048);
  EXPECT_EQ(BallVelocity.x, fx * 400 / 1700 + jx - 1024);
  EXPECT_EQ(BallVelocity.y, fy * (9 * 4500 - 600) / 1700 + jy - 1024);
  EXPECT_EQ(BallVelocity.z, 100);
  EXPECT_EQ(keeper().vx, 200);
  EXPECT_EQ(keeper().vy, -300);
  EXPECT_EQ(RestartTaker, 0);
}

TEST_F(KeeperTest, AStandingKeeperSpillsWhatHeCannotHoldAndEveryShootOutKick) {
  struct Case {
    uint8_t state;
    int32_t vy;
  };
  // Squared speed 144 beats any grip of keeping 80; 25 never does.
  for (const Case& c : {Case{state::OpenPlay, -12288}, Case{state::Shootout, -5120}}) {
    SetUp();
    keeper().y = 0x50000;
    MatchState = c.state;
    Ball(keeper().x, keeper().y + 0x2000, 0x1000, 1000, c.vy, 500);
    Step();
    EXPECT_EQ(MatchState, c.state);
    EXPECT_EQ(BallVelocity.y, -c.vy / 4);
    EXPECT_EQ(BallVelocity.x, 200);
    EXPECT_EQ(BallVelocity.z, 100);
    EXPECT_EQ(KeeperClock, 30);
    EXPECT_EQ(RestartSide, 0);
    EXPECT_EQ(RestartTaker, 0);
  }
}

// ---- The marks

TEST_F(KeeperTest, OnlyTheDiveThatLaidTheNewestMarkDragsIt) {
  keeperObject_.x = 15000;
  keeperObject_.y = 3100;
  KeeperClock = 100;
  keeper().x = 0x108000 - 0xA000;
  Ball(0x108000, LineY + 20 * 1024, 0, 0, -8000);
  Step();
  ASSERT_EQ(NewestKeeperMark, 1);
  // While he dives the mark follows, 96 units toward his goal, and grows.
  keeperObject_.x = 14800;
  Ball(0x108000, LineY + 200 * 1024, 0, 0, 3000);
  Step();
  EXPECT_EQ(marks_[1].x, 14800);
  EXPECT_EQ(marks_[1].y, 3100 - 96);
  EXPECT_EQ(marks_[1].modelPoints[2].y, -(10 - 3) * 3 / 2);
  // Up again, then a short dive that lays no mark: the old one stays put.
  keeper().action = action::Normal;
  keeper().PoseIndex = 12;
  keeper().x = 0x108000 - 0x800;
  KeeperClock = 100;
  KeeperReaction = 6;
  Ball(0x108000, LineY + 20 * 1024, 0, 0, -8000);
  Step();
  ASSERT_EQ(keeper().action, 6);
  ASSERT_EQ(NewestKeeperMark, 1);
  keeperObject_.x = 20000;
  Ball(0x108000, LineY + 200 * 1024, 0, 0, 3000);
  Step();
  EXPECT_EQ(marks_[1].x, 14800);
  EXPECT_EQ(marks_[1].modelPoints[2].y, -10);
}

TEST_F(KeeperTest, TheMarkRingWraps) {
  NewestKeeperMark = 15;
  KeeperClock = 100;
  keeper().x = 0x108000 - 0xA000;
  Ball(0x108000, LineY + 20 * 1024, 0, 0, -8000);
  Step();
  EXPECT_EQ(NewestKeeperMark, 0);
  EXPECT_EQ(marks_[0].polygons[0].colour, 99);
}

// ---- His place

TEST_F(KeeperTest, OnHisLineHeOnlyShufflesInFrontOrBehindHeStepsBack) {
  struct Case {
    const char* name;
    int32_t x, y;
    TDirection direction;
    uint8_t running;
    int32_t vx;
  };
  // The ball in the middle of the pitch, a little to the right: the shuffle
  // point is right of the middle.
  const Case cases[] = {
      {"on his line", 0x108000, LineY, dir::Down, 0, 682},
      {"on his line right of the shuffle point", 0x118000, LineY, dir::Down, 0, -682},
      {"in front of his line", 0x108000, LineY + 0x8000, dir::Up, 1, 682},
      {"behind his line", 0x108000, LineY - 0x8000, dir::Down, 1, 682},
      {"in front and well off to the right", 0x108000 + 0x19000, LineY + 0x8000, dir::UpLeft, 1, 0},
      {"on his line well off to the left", 0x108000 - 0x19000, LineY, dir::Right, 1, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    keeper().x = c.x;
    keeper().y = c.y;
    Ball(0x110000, 0xD0000, 0, 0, 0);  // inside 672 units of his goal mouth
    Step();
    EXPECT_EQ(keeper().direction, c.direction) << c.name;
    EXPECT_EQ(keeper().Running, c.running) << c.name;
    EXPECT_EQ(keeper().vx, c.vx) << c.name;
  }
}

// ---- Bad input

TEST_F(KeeperTest, OutOfRangeValuesNeitherCrashNorHang) {
  struct Case {
    const char* name;
    int32_t reaction;
    uint8_t control, speed;
    int32_t newest;
  };
  const Case cases[] = {
      {"no keeper skill", 0, 80, 80, 0},
      {"negative keeper skill", -40, 80, 80, 0},
      {"keeping past its cap", 9, 255, 80, 0},
      {"a history index from nowhere", 9, 80, 0, 0x7FFFFFF3},
  };
  for (const Case& c : cases) {
    SetUp();
    KeeperReaction = c.reaction;
    keeper().control = c.control;
    keeper().speed = c.speed;
    KeeperClock = 100;
    keeper().x = 0x108000 - 0x4000;
    Ball(0x108000, LineY + 20 * 1024, 0, 0, -8000);
    BallHistory.newest = c.newest;
    Step();
    int32_t steps = 0;
    while (keeper().action != action::Normal && steps < 500) {
      UpdateAnimations();
      ++StateTicks;
      ++steps;
    }
    EXPECT_LT(steps, 500) << c.name;
  }
}

TEST_F(KeeperTest, ASlowlyClosingBallFarOutAndABallInTheNet) {
  // Closing at one sub-unit a step from far out: long crossings, no dive.
  KeeperClock = 100;
  BallPosition = {0x108000, LineY + 230 * 1024, 0};
  BallVelocity = {0x7FFF, -1, 0};
  for (TBallHistoryEntry& e : BallHistory.entries) e = {BallPosition, {0x7FFFFF, -1, 0}};
  Step();
  EXPECT_EQ(keeper().action, action::Normal);
  // A ball at rest in the net, the keeper on his line: he goes for it
  // without dividing by the ball's own distance from the line.
  SetUp();
  KeeperClock = 100;
  keeper().y = LineY + 0x2000;
  Ball(0x108000, 0x28000, 0, 0, 0);
  Step();
  EXPECT_EQ(keeper().Running, 1);
  EXPECT_EQ(keeper().action, action::Normal);
}

TEST_F(KeeperTest, SideOnesKeeperTakesTheFarHalf) {
  TPerson& far = *Keepers[1];
  far.x = 0x108000;
  far.y = GoalLine1;
  far.direction = dir::Up;
  KeeperClock = 100;
  Ball(0x108000 + 0xA000, GoalLine1 - 20 * 1024, 0, 0, 8000);
  Step();
  EXPECT_EQ(far.action, 7);
  EXPECT_EQ(far.direction, dir::Right);
  EXPECT_EQ(keeper().action, action::Normal);
}

// ---- On the generated game folder

namespace data {

class KeeperDataTest : public testing_support::MatchEngineTest {
 protected:
  void SetUp() override {
    MatchEngineTest::SetUp();
  }
};

int32_t Brightness(uint8_t c) {
  const TPaletteEntry& p = GamePalette[c];
  return 299 * p.red + 587 * p.green + 114 * p.blue;
}

// A caught ball settles where the hands of the save pose hold it: above the
// grass, below the bar.
TEST_F(KeeperDataTest, EverySavePoseHoldsTheBallBetweenGrassAndBar) {
  const TObjectRecord* model = Keepers[0] != nullptr ? Keepers[0]->object : nullptr;
  ASSERT_NE(model, nullptr);
  ASSERT_GE(model->pointCount, 10);
  for (int32_t pose = AnimationTable[kind::Keeper][4][AnimFirst];
       pose <= AnimationTable[kind::Keeper][6][AnimLast]; ++pose) {
    ASSERT_NE(InbetweenPoses[pose], nullptr) << pose;
    ASSERT_EQ(InbetweenEntryCounts[pose], model->pointCount + model->polygonCount) << pose;
    const TPoint3D* p = InbetweenPoses[pose];
    const int32_t held = 32 * (p[8].z + p[9].z) + 64 * 620;  // a keeper on the ground
    EXPECT_GT(held, 0) << pose;
    EXPECT_LT(held, 0x10400) << pose;
  }
}

TEST_F(KeeperDataTest, TheMarkShadeDarkensEveryGrassColour) {
  ASSERT_NE(ShadeTable, nullptr);
  for (int32_t type = 1; type <= 5; ++type) {
    LoadPitchGraphics(type);
    const uint8_t* page = TexturePage(3);
    ASSERT_NE(page, nullptr);
    bool seen[256] = {};
    for (int i = 0; i < 65536; ++i) seen[page[i]] = true;
    for (int c = 0; c < 256; ++c)
      if (seen[c]) {
        EXPECT_LT(Brightness(ShadeTable[0x3000 + c]), Brightness(static_cast<uint8_t>(c)))
            << "pitch " << type << " colour " << c;
      }
  }
}

}  // namespace data

}  // namespace
