// The match clock and the open-play counters, the referee state setters and
// person creation, on a hand-set match world.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

// Every value UpdateClock reads here is a global, so the fixture sets them all by hand. Tests that
// loop over cases call SetUp again inside the loop, since a case that ends the period leaves
// MatchState changed for the next one.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchState = state::OpenPlay;
    MatchSubState = 1;
    StateTicks = 0;
    MatchMode = 0;
    GoldenGoal = ExtraTime = 0;
    HalfCounter = 0;
    Score[0] = Score[1] = 0;
    CurrentFixture = nullptr;
    MatchStats = TMatchStats{};
    RestartSide = 0;
    // Far above the 14400 under which a step counts as possession, so neither side gains any
    // unless a case sets a distance.
    ActiveDistance[0] = ActiveDistance[1] = 1 << 30;
    BallPosition = {CentreSpotX, CentreSpotY, 0};
    ExerciseState = 1;
    ExerciseCounter = 5;
    ExerciseTimeOver = 0;
    Clock("00:00", "45:00", 90);
  }

  // Clearing the accumulator makes the step on which a second falls predictable. A second is 120
  // units: at 90 a step the accumulator goes 90, 60, 30, 0 and the second, third and fourth steps
  // each add a second.
  static void Clock(const char* text, const char* end, int32_t step) {
    std::strcpy(ClockText, text);
    std::strcpy(ClockEndText, end);
    ClockStep = step;
    ClockAccumulator = 0;
  }

  static void Steps(int n) {
    for (int i = 0; i < n; ++i) UpdateClock();
  }

  // Repeats the generator's own recurrence, with the wrap at 32 bits that unsigned arithmetic
  // gives. The seed moves on the same way whatever bound was asked for, so comparing seeds counts
  // the draws: from 0, one draw gives 1 and two give 134775814.
  static uint32_t SeedAfterDraws(uint32_t seed, int draws) {
    for (int i = 0; i < draws; ++i) seed = seed * 134775813u + 1u;
    return seed;
  }
};

TEST_F(ClockTest, OneSecondCarriesThroughEveryDigit) {
  struct Case {
    const char *before, *after;
  };
  // The tens of minutes have no carry: one past '9' is the character ':', so 99:59 turns into
  // ":0:00".
  for (const Case& c : {Case{"00:00", "00:01"}, Case{"00:09", "00:10"}, Case{"00:59", "01:00"},
                        Case{"09:59", "10:00"}, Case{"44:59", "45:00"}, Case{"59:59", "60:00"},
                        Case{"99:59", ":0:00"}}) {
    // The clock's characters never reach '~', so no case can meet the end text and finish the
    // period.
    Clock(c.before, "~~~~~", 120);
    UpdateClock();
    EXPECT_STREQ(ClockText, c.after) << c.before;
    EXPECT_EQ(ClockAccumulator, 0);
  }
}

// At 90 units a step the clock runs three seconds in four steps, so 45
// minutes take 3600 steps; the half ends on the step that reaches them.
TEST_F(ClockTest, HalfLengthEndsOnTheStepThatReachesTheEndText) {
  struct Case {
    uint8_t half, ends;
  };
  for (const Case& c : {Case{0, state::HalfTime}, Case{1, state::FullTime}}) {
    SetUp();
    HalfCounter = c.half;
    // 3599 steps of 90 are 323910 units, which is 2699 whole seconds (44:59) with 30 left over;
    // the next step makes 324000, exactly 2700 seconds.
    Steps(3599);
    EXPECT_STREQ(ClockText, "44:59");
    EXPECT_EQ(MatchState, state::OpenPlay);
    UpdateClock();
    EXPECT_STREQ(ClockText, "45:00");
    EXPECT_EQ(MatchState, c.ends) << "half counter " << int{c.half};
    EXPECT_EQ(StateTicks, 0);
  }
}

// The clock holds at its end while the ball is 600 units or more from the
// halfway line, and the period ends on the first second with it nearer.
TEST_F(ClockTest, PeriodWaitsAtTheEndForTheBallToComeBackTowardHalfway) {
  struct Case {
    int32_t offset;
    bool ends;
  };
  // 0x96000 is 600 units of 1024. Exactly 600 still holds the clock and one less lets the period
  // end, on both sides of halfway.
  for (const Case& c : {Case{0x96000, false}, Case{-0x96000, false}, Case{0x95FFF, true},
                        Case{-0x95FFF, true}, Case{0x200000, false}}) {
    SetUp();
    Clock("44:59", "45:00", 120);
    BallPosition.y = CentreSpotY + c.offset;
    // Only the first of these 30 seconds is needed to reach the end; the others show that the
    // clock stays there.
    Steps(30);
    EXPECT_STREQ(ClockText, "45:00") << "the clock never passes its end";
    EXPECT_EQ(MatchState, c.ends ? state::HalfTime : state::OpenPlay) << c.offset;
  }
  // Once the ball comes back, the next second ends the half.
  BallPosition.y = CentreSpotY;
  // This goes on from the loop's last case, whose clock is still held at 45:00 in open play.
  UpdateClock();
  EXPECT_EQ(MatchState, state::HalfTime);
  EXPECT_STREQ(ClockText, "45:00");
}

TEST_F(ClockTest, GoldenGoalStopsTheClockAndEndsOnceScoresDifferAfterHundredSteps) {
  GoldenGoal = 1;
  Steps(1000);
  EXPECT_STREQ(ClockText, "00:00");
  EXPECT_EQ(ClockAccumulator, 0);
  EXPECT_EQ(MatchState, state::OpenPlay) << "level scores play on";

  struct Case {
    uint8_t mode, extraTime;
    uint8_t first[2];  // the fixture's goals from the first leg
    uint8_t score[2];
    int32_t ticks;
    bool ends;
  };
  // The hundred steps are a strict bound: 100 plays on and 101 ends. In mode 3 with extra time the
  // first leg is added slot by slot, homeGoals to Score[0] and awayGoals to Score[1]: 0-1 and 1-0
  // make 1-1 and play on, while 0-1 and 2-0 make 2-1 and end it.
  for (const Case& c : {
           Case{0, 0, {0, 0}, {1, 0}, 100, false},
           Case{0, 0, {0, 0}, {1, 0}, 101, true},
           Case{1, 1, {0, 0}, {0, 2}, 101, true},
           // A second leg's extra time starts level on aggregate though not
           // on the day; only a goal that breaks the aggregate ends it.
           Case{3, 1, {0, 1}, {1, 0}, 500, false},
           Case{3, 1, {0, 1}, {2, 0}, 101, true},
           Case{3, 1, {2, 1}, {0, 1}, 101, false},
           // A golden-goal second leg in normal time is decided on the day.
           Case{3, 0, {0, 1}, {1, 0}, 101, true},
       }) {
    SetUp();
    GoldenGoal = 1;
    MatchMode = c.mode;
    ExtraTime = c.extraTime;
    TFixture fixture{};
    fixture.homeGoals = c.first[0];
    fixture.awayGoals = c.first[1];
    CurrentFixture = &fixture;
    Score[0] = c.score[0];
    Score[1] = c.score[1];
    StateTicks = c.ticks;
    UpdateClock();
    EXPECT_EQ(MatchState, c.ends ? state::FullTime : state::OpenPlay)
        << "mode " << int{c.mode} << " score " << int{c.score[0]} << "-" << int{c.score[1]};
    EXPECT_STREQ(ClockText, "00:00");
  }
}

TEST_F(ClockTest, ExerciseTimeRunningOutBlowsOneWhistle) {
  MatchMode = ExerciseMode;
  // At 2 units a step a second takes 60 steps, so 59 leave the accumulator at 118 and the next
  // step brings the clock to its end.
  Clock("00:04", "00:05", 2);
  BallPosition.y = CentreSpotY + 0x100000;  // far from halfway: the clock holds
  Steps(59);
  EXPECT_EQ(ExerciseState, 1);
  const uint32_t seed = RandomSeed;
  UpdateClock();
  EXPECT_STREQ(ClockText, "00:05");
  EXPECT_EQ(ExerciseState, 2);
  EXPECT_EQ(ExerciseCounter, 0);
  EXPECT_EQ(ExerciseTimeOver, 1);
  EXPECT_EQ(RandomSeed, SeedAfterDraws(seed, 2)) << "the whistle's sound, then its level";
  Steps(600);
  EXPECT_EQ(RandomSeed, SeedAfterDraws(seed, 2)) << "no second whistle while the clock holds";
  EXPECT_EQ(MatchState, state::OpenPlay);
  // The half-time test follows as in a match.
  BallPosition.y = CentreSpotY;
  // Sixty steps are one full second, so the end test is sure to run with the ball back at halfway.
  Steps(60);
  EXPECT_EQ(MatchState, state::HalfTime);
}

TEST_F(ClockTest, OpenPlayCountsPossessionAndTerritory) {
  struct Case {
    uint8_t side;
    int32_t distance, y;
    int32_t possession0, possession1, attacking0, attacking1, middle;
  };
  // The cases sit on both sides of each bound. Possession needs a distance below 14400 for the
  // side in RestartSide. The pitch runs from 0x30000 to 0x2E0000 in y, and its middle third takes
  // in both 0x115555 and 0x1FAAAB; beyond them side 0 attacks at the high end and side 1 at the
  // low end.
  for (const Case& c : {
           Case{0, 14399, 0x1FAAAC, 1, 0, 1, 0, 0},
           Case{0, 14400, 0x1FAAAB, 0, 0, 0, 0, 1},
           Case{1, 0, 0x115555, 0, 1, 0, 0, 1},
           Case{1, 14400, 0x115554, 0, 0, 0, 1, 0},
       }) {
    SetUp();
    RestartSide = c.side;
    ActiveDistance[c.side] = c.distance;
    BallPosition.y = c.y;
    UpdateClock();
    EXPECT_EQ(MatchStats.side[0].possession, c.possession0) << c.distance;
    EXPECT_EQ(MatchStats.side[1].possession, c.possession1) << c.distance;
    EXPECT_EQ(MatchStats.side[0].attackingThird, c.attacking0) << c.y;
    EXPECT_EQ(MatchStats.side[1].attackingThird, c.attacking1) << c.y;
    EXPECT_EQ(MatchStats.middleThird, c.middle) << c.y;
  }
}

TEST_F(ClockTest, NothingCountsOutsideOpenPlay) {
  // With the man on the ball, a single open-play step would count possession. The stats are not
  // reset between the states, so the checks after the loop cover all four.
  ActiveDistance[0] = 0;
  for (uint8_t s : {state::GoalKick, state::KickOff, state::HalfTime, state::LineUp}) {
    MatchState = s;
    Clock("44:59", "45:00", 120);
    Steps(10);
    EXPECT_STREQ(ClockText, "44:59") << int{s};
    EXPECT_EQ(ClockAccumulator, 0);
    EXPECT_EQ(MatchState, s);
  }
  EXPECT_EQ(MatchStats.side[0].possession, 0);
  EXPECT_EQ(MatchStats.middleThird, 0);
}

// Setting the value already held must do nothing, or a caller repeating it would restart
// StateTicks. A real change of state clears both the sub-state and the ticks; a change of
// sub-state clears only the ticks.
TEST(MatchStateTest, SettersChangeOnlyWhenTheValueDiffers) {
  MatchState = state::Corner;
  MatchSubState = 2;
  StateTicks = 77;
  SetMatchState(state::Corner);
  EXPECT_EQ(MatchSubState, 2);
  EXPECT_EQ(StateTicks, 77);
  SetMatchSubState(2);
  EXPECT_EQ(StateTicks, 77);

  SetMatchSubState(1);
  EXPECT_EQ(MatchState, state::Corner);
  EXPECT_EQ(MatchSubState, 1);
  EXPECT_EQ(StateTicks, 0);

  StateTicks = 12;
  SetMatchState(state::ThrowIn);
  EXPECT_EQ(MatchState, state::ThrowIn);
  EXPECT_EQ(MatchSubState, 0);
  EXPECT_EQ(StateTicks, 0);
}

TEST(MatchStateTest, KeepersReadyStandBothGoalkeepersUp) {
  TPerson keepers[2] = {};
  keepers[0].action = 5;
  keepers[1].action = action::Fallen;
  Keepers[0] = &keepers[0];
  Keepers[1] = &keepers[1];
  SetKeepersReady();
  EXPECT_EQ(keepers[0].action, action::Normal);
  EXPECT_EQ(keepers[1].action, action::Normal);
  // The two persons are locals of this test, so the global pointers must not outlive it.
  Keepers[0] = Keepers[1] = nullptr;
  SetKeepersReady();  // before the set-up there are none
}

// The base class sets up first and tears down last, around the graphics. Emptied object and person
// tables let the tests expect the first person in slot 0 with scene object 0.
class CreatePersonTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    ASSERT_TRUE(InitGraphics(640, 480));
    testing_support::ClearObjectTables();
    PersonCount = 0;
    for (TPerson& p : Persons) p = TPerson{};
  }
  void TearDown() override {
    testing_support::StopGraphics();
    PersonCount = 0;
    GameDataTest::TearDown();
  }
};

TEST_F(CreatePersonTest, AppendsInOrderAndRefusesTheThirtyThird) {
  // A rest pose of 34 for kind 2, action 1 shows that PoseIndex comes from that row of the table;
  // the kind 0 row serves the persons that fill the list below.
  AnimationTable[2][1][AnimRest] = 34;
  AnimationTable[0][0][AnimRest] = 0;
  ObjectLibrary[2].z = 7;
  // Leftovers in the free slot, which CreatePerson has to clear.
  Persons[0].vx = Persons[0].vz = Persons[0].z = 99;
  // Scene units are 64 world units: 130 / 64 gives 2, and -130 / 64 gives -2, where an arithmetic
  // shift would give -3.
  TPerson* first = CreatePerson(2, 1, dir::Left, 0x108000 + 130, -130);
  ASSERT_EQ(first, &Persons[0]);
  EXPECT_EQ(first->kind, 2);
  EXPECT_EQ(first->action, 1);
  EXPECT_EQ(first->direction, dir::Left);
  EXPECT_EQ(first->x, 0x108000 + 130);
  EXPECT_EQ(first->y, -130);
  EXPECT_EQ(first->PoseIndex, 34);
  EXPECT_EQ(first->PoseStep, 1);
  EXPECT_EQ(first->vx, 0);
  EXPECT_EQ(first->vz, 0);
  EXPECT_EQ(first->z, 0);
  ASSERT_EQ(first->object, &SceneObjects[0]);
  EXPECT_EQ(first->object->x, 0x4200 + 2);
  EXPECT_EQ(first->object->y, -2) << "world units truncate toward zero";
  EXPECT_EQ(first->object->z, 7) << "the library model's own height";

  for (int i = 1; i < PersonLimit; ++i) ASSERT_EQ(CreatePerson(0, 0, dir::None, 0, 0), &Persons[i]);
  EXPECT_EQ(PersonCount, 32);
  const int32_t objects = SceneObjectCount;
  // The arguments are the valid kind and action used above, so only the full list can be the
  // reason for the refusal.
  EXPECT_EQ(CreatePerson(2, 1, dir::Up, 0, 0), nullptr);
  EXPECT_EQ(PersonCount, 32);
  EXPECT_EQ(SceneObjectCount, objects) << "a refused person adds no scene object";
}

// Each call spoils one argument and keeps the other valid, so each bound is tested by itself. The
// counts must stay 0: a refusal may leave neither a person nor a scene object behind.
TEST_F(CreatePersonTest, RefusesAKindOrActionOutsideTheAnimationTable) {
  EXPECT_EQ(CreatePerson(3, 1, dir::Up, 0, 0), nullptr);
  EXPECT_EQ(CreatePerson(2, 10, dir::Up, 0, 0), nullptr);
  EXPECT_EQ(CreatePerson(2, -1, dir::Up, 0, 0), nullptr);
  EXPECT_EQ(PersonCount, 0);
  EXPECT_EQ(SceneObjectCount, 0);
}

}  // namespace
