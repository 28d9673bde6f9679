// Training on the real set-up of the generated game folder: the exercise
// table, each exercise's set-up and start, the exercise referee's end tests
// (obstacles, the shot point), every exercise played to its end with no
// input, and nothing of an earlier match reaching an exercise.
#include <cstring>
#include <string>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/match_scene.h"
#include "tests/support/match_engine.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;

// The tests drive the exercise referee in two ways: one UpdateExercise call at a time on globals
// they set by hand, or a whole run through PlayExercise.
class MatchExercisesTest : public testing_support::MatchEngineTest {
 protected:
  void SetUp() override {
    MatchEngineTest::SetUp();
    InitExercises();
    // CameraView is a global, and one test below writes 42 to it, so it is put to a known view
    // here.
    CameraView = 0;
  }

  // The exercise referee in a state of its own, as the loop would call it.
  static void Step(uint8_t exercise, int32_t state, int32_t counter) {
    // UpdateExercise takes no arguments and works on globals, so all three are written before the
    // call. Match state, shot point and the like stay as the caller left them and must be set
    // before Step.
    CurrentExercise = exercise;
    ExerciseState = state;
    ExerciseCounter = counter;
    UpdateExercise();
  }
};

TEST_F(MatchExercisesTest, TableHoldsTheTenExercises) {
  // The expected values of one exercise. Only the first attacker and the obstacles at index 0 and
  // 3 are held, so the obstacles between them are not checked here.
  struct Row {
    const char* limit;
    uint8_t state, sub, keeper;
    TTargetPoint ball;
    uint8_t attackers, obstacles, endState, anywhere;
    TTargetPoint firstAttacker, firstObstacle, lastObstacle;
  };
  // Rows without obstacles are still compared at index 0 and 3, so unused obstacle slots must hold
  // zeros.
  const TTargetPoint none{0, 0};
  // The row index is the exercise number passed to Step and PlayExercise. In the last three rows
  // the start state and the end state are the same number: the end test passes over that state, so
  // a set piece does not end while its own restart is still waiting.
  const Row rows[10] = {
      {"00:05", 0, 1, 0, {0x108000, 0x16A000}, 1, 0, 0, 0, {0x108000, 0x188000}, none, none},
      {"00:06", 0, 1, 0, {0x4E000, 0x16A000}, 1, 0, 0, 0, {0x4E000, 0x188000}, none, none},
      {"00:07", 0, 1, 0, {0x108000, 0x16A000}, 1, 4, 0, 0, {0x108000, 0x188000},
       {0x108000, 0x152000}, {0x108000, 0x9E000}},
      {"00:08", 0, 1, 0, {0x108000, 0x16A000}, 1, 4, 0, 0, {0x108000, 0x188000},
       {0x108000, 0x146000}, {0x108000, 0xB6000}},
      {"00:11", 0, 1, 0, {0x108000, 0x16A000}, 1, 4, 0, 0, {0x108000, 0x188000},
       {0xF0000, 0x146000}, {0x120000, 0xB6000}},
      {"00:07", 0, 1, 1, {0x4E000, 0x16A000}, 1, 0, 0, 0, {0x4E000, 0x188000}, none, none},
      {"00:09", 0, 1, 1, {0x108000, 0x16A000}, 1, 4, 0, 0, {0x108000, 0x188000},
       {0x108000, 0x146000}, {0x108000, 0xB6000}},
      {"00:03", 6, 1, 1, {0x30000, 0x30000}, 2, 0, 6, 0, {0x2A000, 0x2A000}, none, none},
      {"00:02", 3, 1, 1, {0xCC000, 0xA2000}, 1, 0, 3, 1, {0xCC000, 0xBA000}, none, none},
      {"00:02", 4, 0, 1, {0x108000, 0x78000}, 1, 0, 4, 0, {0x108000, 0x90000}, none, none},
  };
  // Checked against a plain 10 because the loop covers just ten rows; an exercise added to the
  // table fails here instead of going unchecked.
  EXPECT_EQ(ExerciseCount, 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const TExercise& e = Exercises[i];
    const Row& r = rows[i];
    EXPECT_STREQ(e.timeLimit, r.limit);
    EXPECT_EQ(e.startState, r.state);
    EXPECT_EQ(e.startSubState, r.sub);
    EXPECT_EQ(e.keeper, r.keeper);
    EXPECT_EQ(e.ballStart.x, r.ball.x);
    EXPECT_EQ(e.ballStart.y, r.ball.y);
    EXPECT_EQ(e.attackerCount, r.attackers);
    EXPECT_EQ(e.attackers[0].x, r.firstAttacker.x);
    EXPECT_EQ(e.attackers[0].y, r.firstAttacker.y);
    EXPECT_EQ(e.obstacleCount, r.obstacles);
    EXPECT_EQ(e.obstacles[0].x, r.firstObstacle.x);
    EXPECT_EQ(e.obstacles[0].y, r.firstObstacle.y);
    EXPECT_EQ(e.obstacles[3].x, r.lastObstacle.x);
    EXPECT_EQ(e.obstacles[3].y, r.lastObstacle.y);
    EXPECT_EQ(e.endState, r.endState);
    EXPECT_EQ(e.scoreAnywhere, r.anywhere);
  }
  // The corner exercise is the one row with two attackers, and Row has room for the first only.
  EXPECT_EQ(Exercises[7].attackers[1].x, 0x108000);
  EXPECT_EQ(Exercises[7].attackers[1].y, 0x9C000);
}

// State 4 is the wait before the whistle. A call at counter 100 must place everybody yet leave
// both states alone; a call at counter 360 must start the exercise.
TEST_F(MatchExercisesTest, SetUpPlacesEachRowAndStartsAfter360Frames) {
  for (uint8_t n = 0; n < 10; ++n) {
    SCOPED_TRACE(static_cast<int>(n));
    const TExercise& e = Exercises[n];
    // No row starts in KickOff, so a start that comes too early shows as a changed match state.
    MatchState = state::KickOff;
    MatchSubState = 0;
    SideControls[1].KickPressed = 0;
    Step(n, 4, 100);
    EXPECT_EQ(ExerciseState, 4) << "still waiting";
    EXPECT_EQ(MatchState, state::KickOff);
    EXPECT_EQ(BallPosition.x, e.ballStart.x);
    EXPECT_EQ(BallPosition.y, e.ballStart.y);
    EXPECT_EQ(ShotPoint.x, 0x108000);
    EXPECT_EQ(ShotPoint.y, 0x78000);
    for (int a = 0; a < e.attackerCount; ++a) {
      // Attackers are taken from the end of side 1, number 10 first and then 9. The first attacker
      // is therefore the RestartTaker expected after the whistle.
      const TPerson* p = SidePlayers[1][10 - a];
      EXPECT_EQ(p->x, e.attackers[a].x);
      EXPECT_EQ(p->y, e.attackers[a].y);
      EXPECT_EQ(p->action, action::Normal);
    }
    for (int o = 0; o < e.obstacleCount; ++o) {
      // Obstacles are side 0's players from 10 downwards, so four of them use 10 to 7 and never
      // reach the keeper at index 0.
      const TPerson* p = SidePlayers[0][10 - o];
      EXPECT_EQ(p->x, e.obstacles[o].x);
      EXPECT_EQ(p->y, e.obstacles[o].y);
      EXPECT_EQ(p->action, action::OffPitch) << "obstacles stand still";
    }
    // Everyone else waits off the pitch in a row.
    const TPerson* parked = SidePlayers[1][3];
    // Players 3 and 5 serve as samples because no exercise uses them. Each is parked 48 units
    // times his index from 0x188000, side 1 upwards and side 0 downwards: 144 units above for
    // player 3, 240 below for player 5.
    EXPECT_EQ(parked->x, 0x5EC000);
    EXPECT_EQ(parked->y, 0x188000 + 3 * 48 * 1024);
    EXPECT_EQ(parked->action, action::OffPitch);
    EXPECT_EQ(SidePlayers[0][5]->y, 0x188000 - 5 * 48 * 1024);
    const TPerson* keeper = SidePlayers[0][0];
    if (e.keeper) {
      EXPECT_EQ(keeper->x, 0x108000);
      EXPECT_EQ(keeper->y, 0x30000);
      EXPECT_EQ(keeper->action, action::Normal);
    } else {
      EXPECT_EQ(keeper->x, 0x5EC000);
    }

    // A value the whistle does not give, so the 1 expected below proves that RestartParam was
    // written.
    RestartParam = 7;
    Step(n, 4, 360);
    EXPECT_EQ(ExerciseState, 0) << "the whistle";
    EXPECT_EQ(ExerciseCounter, 1);
    EXPECT_EQ(MatchState, e.startState);
    EXPECT_EQ(MatchSubState, e.startSubState);
    EXPECT_EQ(StateTicks, 0);
    EXPECT_EQ(RestartSide, 1);
    EXPECT_EQ(RestartTaker, 10);
    EXPECT_EQ(RestartParam, 1);
    EXPECT_EQ(RestartSpot.x, e.ballStart.x);
    EXPECT_EQ(RestartSpot.y, e.ballStart.y);
    EXPECT_EQ(ObstacleSign, 1);
  }
  // Return held starts it at once.
  MatchState = state::KickOff;
  // Counter 5 is far short of 360, so only the key can have started the exercise. KeyDown is
  // global and is cleared again afterwards.
  KeyDown[platform::vk::Return] = 1;
  Step(0, 4, 5);
  EXPECT_EQ(ExerciseState, 0);
  KeyDown[platform::vk::Return] = 0;
}

// Exercise 3 in play with the ball at a point, the next obstacle to pass
// given, and side 0's active player (the nearest obstacle) far away.
class ObstacleTest : public MatchExercisesTest {
 protected:
  // Progress is the number of obstacles already passed, and so the index of the next one. Sign 1
  // asks for the ball at a smaller x than that obstacle, sign -1 at a larger x.
  void PlayAt(int32_t x, int32_t y, int32_t progress, int16_t sign, int32_t obstacleDistance) {
    MatchState = state::OpenPlay;
    MatchSubState = 1;
    StateTicks = 5;
    ObstacleProgress = progress;
    ObstacleSign = sign;
    CurrentExercise = 3;
    ExerciseState = 1;
    ExerciseCounter = 10;
    BallPosition = {x, y, 0};
    BallVelocity = {800, -8000, 0};
    // The referee's step measures the distances; the obstacle's is the one
    // the exercise reads.
    UpdateDistances();
    // This must follow UpdateDistances, which would otherwise put the measured distance over the
    // one the case asks for.
    ActiveDistance[0] = obstacleDistance;
    CurrentExercise = 3;
    ExerciseState = 1;
  }
};

TEST_F(ObstacleTest, ObstaclesArePassedOnAlternateSidesAndNeverTouched) {
  struct Case {
    const char* what;
    int32_t x, y, progress;
    int16_t sign;
    int32_t state, progressAfter;
    int16_t signAfter;
  };
  // The four obstacles stand 0x30000 apart from 0x146000 down to 0xB6000, which puts the second at
  // 0x116000.
  const int32_t first = 0x146000, second = 0x116000;
  // The ball travels towards smaller y, so first - 1 is just past the obstacle and first + 1 just
  // short of it. Passing raises the progress and flips the sign even when the side was wrong: at x
  // 0x110000 with sign 1 the state becomes 2, yet progress goes to 1 and the sign to -1.
  const Case cases[] = {
      {"first passed on its left", 0x100000, first - 1, 0, 1, 1, 1, -1},
      {"first passed on its right fails", 0x110000, first - 1, 0, 1, 2, 1, 1},
      {"second passed on its right", 0x110000, second - 1, 1, -1, 1, 2, 1},
      {"second passed on its left fails", 0x100000, second - 1, 1, -1, 2, 2, -1},
      {"not yet past the first", 0x110000, first + 1, 0, 1, 1, 0, 1},
      {"all four passed: nothing more to test", 0x1C0000, 0x40000, 4, 1, 1, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayAt(c.x, c.y, c.progress, c.sign, 100000);
    UpdateExercise();
    EXPECT_EQ(ExerciseState, c.state);
    EXPECT_EQ(ObstacleProgress, c.progressAfter);
    EXPECT_EQ(ObstacleSign, c.signAfter);
  }
  // An obstacle within 8 units of the ball ends it, the ball slowed.
  PlayAt(0x108000, first + 0x10000, 0, 1, 0);
  // Here the ball is still 64 units short of the first obstacle, so the distance of 0 alone ends
  // the exercise. PlayAt gave it a y speed of -8000, so at most 8000 / 8 + 64 = 1064 may be left.
  const TVector3 before = BallVelocity;
  UpdateExercise();
  EXPECT_EQ(ExerciseState, 2);
  EXPECT_EQ(ExerciseCounter, 1);
  EXPECT_LE(std::abs(BallVelocity.y), std::abs(before.y) / 8 + 64);
}

TEST_F(MatchExercisesTest, GoalCountsFromInsideTheAreaUnlessAnywhereIsAllowed) {
  struct Case {
    uint8_t exercise;
    TTargetPoint shot;
    uint8_t sub;
    uint8_t result;
  };
  // The wide point is nearer the goal line than the inside one but off to the side, so a test on y
  // alone would wrongly accept it.
  const TTargetPoint inside{0x108000, 0x80000}, outside{0x108000, 0xB0000}, wide{0x30000, 0x50000};
  // Exercise 8 allows a score from anywhere, while 5 and 0 do not. The last case shoots from
  // inside but has match sub-state 1 instead of 2, so it must not count.
  for (const Case& c : {Case{8, outside, 2, 1}, Case{8, inside, 2, 1}, Case{5, outside, 2, 0},
                        Case{5, inside, 2, 1}, Case{5, wide, 2, 0}, Case{0, inside, 2, 1},
                        Case{5, inside, 1, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.exercise));
    MatchState = state::OpenPlay;
    MatchSubState = c.sub;
    StateTicks = 1;
    ShotPoint = c.shot;
    // Neither result is 9, so an expected 0 proves that the referee wrote it.
    ExerciseResult = 9;
    Step(c.exercise, 2, 1);
    EXPECT_EQ(ExerciseResult, c.result);
    EXPECT_EQ(QuitMatch, 0);
  }
  Step(0, 2, 120);
  EXPECT_EQ(QuitMatch, 1) << "the result stays up for 120 frames";
  QuitMatch = 0;
}

TEST_F(MatchExercisesTest, EndTestsOnTheRefereesState) {
  struct Case {
    uint8_t exercise, state, sub;
    bool ends;
  };
  // The same state can end one exercise and not another: a corner is exercise 7's own restart, but
  // it ends the free kick of exercise 8. A kick-off ends an exercise only once its sub-state is 2.
  for (const Case& c : {Case{0, state::OpenPlay, 2, true}, Case{0, state::OpenPlay, 1, false},
                        Case{0, state::ThrowIn, 0, true}, Case{0, state::KickOff, 0, false},
                        Case{0, state::KickOff, 2, true}, Case{7, state::Corner, 0, false},
                        Case{8, state::FreeKick, 1, false}, Case{8, state::Corner, 0, true},
                        Case{9, state::Penalty, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.exercise) + " " + std::to_string(c.state));
    CurrentExercise = c.exercise;
    ExerciseState = 1;
    ExerciseCounter = 77;
    ExerciseTime = 0;
    MatchState = c.state;
    MatchSubState = c.sub;
    // The end test looks before the referee steps.
    const bool endsNow =
        ExerciseState != 2 &&
        ((MatchState == 0 && MatchSubState == 2) ||
         (MatchState != 0 && MatchState != Exercises[c.exercise].endState &&
          (MatchSubState == 2 || MatchState != state::KickOff)));
    // Checks the hand-written column against the rule spelled out above, so a wrong case is told
    // apart from a wrong referee.
    ASSERT_EQ(endsNow, c.ends);
    UpdateExercise();
    EXPECT_EQ(ExerciseState == 2, c.ends);
    if (c.ends) {
      // The time is the counter as it stood when the exercise ended, before the counter starts
      // again for the result.
      EXPECT_EQ(ExerciseTime, 77);
    }
  }
}

TEST_F(MatchExercisesTest, EveryExerciseWithNoInputComesToItsEnd) {
  for (uint8_t n = 0; n < 10; ++n) {
    SCOPED_TRACE(static_cast<int>(n));
    FrameStepCount = 0;
    EXPECT_EQ(PlayExercise(n, control::Keys1), 0);
    EXPECT_EQ(ExerciseState, 2);
    EXPECT_EQ(QuitMatch, 1);
    EXPECT_EQ(MatchMode, 2);
    EXPECT_EQ(EndsSwapped, 0);
    EXPECT_EQ(std::string(MatchTeams[0].Name), "Computer");
    EXPECT_EQ(std::string(MatchTeams[1].Name), "Player 1");
    EXPECT_EQ(SideControls[0].ControlType, control::Computer);
    EXPECT_EQ(SideControls[0].ReactionDelay, 6);
    EXPECT_EQ(PitchType, 3);
    // Open play with nobody on the ball ends only on the clock; the set
    // pieces are taken for the player when he waits.
    if (Exercises[n].startState == state::OpenPlay) {
      EXPECT_EQ(ExerciseTimeOver, 1) << "only the clock ends it";
    }
  }
  // An exercise the table does not hold is not played.
  FrameStepCount = 0;
  // 10 is the first index past the table and 255 the largest a byte holds. The return value 0 also
  // means a failed exercise, so the frame count is what shows that nothing ran.
  EXPECT_EQ(PlayExercise(10, control::Keys1), 0);
  EXPECT_EQ(PlayExercise(255, control::Keys1), 0);
  EXPECT_EQ(FrameStepCount, 0);
}

TEST_F(MatchExercisesTest, NothingOfTheLastMatchReachesAnExercise) {
  // Each global gets a value an exercise must not inherit. MatchFrames, PendingBooking and
  // RestartDirection are not read back below; a leftover there can show only in how the exercise
  // runs.
  GoldenGoal = 1;
  ExtraTime = 1;
  ShootoutMode = 1;
  WindStrength = 50;
  MatchFrames = 7200;
  KeeperBonus = 16;
  PendingBooking = 4;
  RestartDirection = dir::Left;
  CameraView = 42;
  // Finishing 1: the ball starts on the wing, far from halfway, and nobody
  // plays it; the clock must run out.
  EXPECT_EQ(PlayExercise(5, control::Keys1), 0);
  EXPECT_EQ(ExerciseTimeOver, 1) << "the clock ran";
  EXPECT_EQ(GoldenGoal, 0);
  EXPECT_EQ(ExtraTime, 0);
  EXPECT_EQ(ShootoutMode, 0);
  EXPECT_EQ(WindStrength, 0);
  EXPECT_EQ(KeeperBonus, 0);
  EXPECT_EQ(CameraView, 0);
}

TEST_F(MatchExercisesTest, HalfTimeInAnExerciseLeavesTheSidesAtTheirEnds) {
  // Dribbling 1 starts near halfway: when its time runs out the clock calls
  // half time, which changes the ends.
  EXPECT_EQ(PlayExercise(0, control::Keys1), 0);
  EXPECT_EQ(ExerciseTimeOver, 1);
  EXPECT_EQ(EndsSwapped, 0);
  // SidePlayers point into Persons, side 0 at the first block and side 1 at the second, so ends
  // left changed would show as crossed pointers.
  for (int i = 0; i < PlayersPerSide; ++i) {
    EXPECT_EQ(SidePlayers[0][i], &Persons[i]);
    EXPECT_EQ(SidePlayers[1][i], &Persons[PlayersPerSide + i]);
  }
  EXPECT_EQ(std::string(MatchTeams[0].Name), "Computer");
}

class DribbleScriptTest : public MatchExercisesTest {
 protected:
  static constexpr int64_t Frequency = 3579545;
  static void KeyAt(uint8_t key, bool down, double seconds, int64_t from) {
    // Seconds become clock ticks counted from the given start, with the fraction cut off: 0.05 s
    // is 178977 ticks.
    headless::PostKey(key, down, from + static_cast<int64_t>(seconds * Frequency));
  }
};

// The player starts at once, runs up the pitch with the ball and shoots:
// from inside the area the exercise is completed with its time, from
// outside it fails.
TEST_F(DribbleScriptTest, DribblingOneIsCompletedWithItsTime) {
  // The frequency is set before the calibration, so the frame timer and the key times count on the
  // same clock.
  headless::SetFrequency(Frequency);
  CalibrateFrameTimer();
  struct Case {
    double kick;
    uint8_t result;
    bool inside;
  };
  // Kicking at 4.0 s gives the run time to reach the area; at 3.4 s the ball is still outside it.
  for (const Case& c : {Case{4.0, 1, true}, Case{3.4, 0, false}}) {
    SCOPED_TRACE(c.kick);
    // Read again for each case, because the clock has moved on during the exercise before. All
    // keys are queued ahead, and Return at 0.05 s cuts short the wait of 360 frames.
    const int64_t now = headless::Now();
    KeyAt(platform::vk::Return, true, 0.05, now);
    KeyAt(platform::vk::Return, false, 0.15, now);
    KeyAt(platform::vk::Up, true, 0.2, now);
    KeyAt(platform::vk::Control, true, c.kick, now);
    KeyAt(platform::vk::Control, false, c.kick + 0.1, now);
    KeyAt(platform::vk::Up, false, c.kick + 0.3, now);
    EXPECT_EQ(PlayExercise(0, control::Keys1), c.result);
    EXPECT_EQ(ExerciseTimeOver, 0) << "the goal came in time";
    // The time is in frames, so the bounds of 180 and 300 stand for three and five seconds at 60
    // frames a second.
    EXPECT_GT(ExerciseTime, 60 * 3);
    EXPECT_LT(ExerciseTime, 60 * 5);
    EXPECT_EQ(ShotPoint.y < PenaltyArea0, c.inside);
  }
}

}  // namespace
