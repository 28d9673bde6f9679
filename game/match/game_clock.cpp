// The match clock: one step per open-play step of the match and exercise
// loops, with the counters that only open play keeps (possession, territory,
// fatigue) and the ends of the periods.
//
// The clock is a text, "mm:ss", advanced a second at a time by carrying
// digits, and compared byte by byte with the end text. It never passes the
// end text: a period ends only when the ball is near the halfway line, and
// until then the clock stands at its end.
#include <cstring>

#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

namespace {

constexpr int32_t ClockUnitsPerSecond = 120;
// The active player has the ball within 120 units (squared pitch units).
constexpr int32_t PossessionReach = 14400;
// The thirds of the pitch, by the ball's y.
constexpr int32_t AttackingThird0 = 0x1FAAAB;  // beyond: side 0 attacks
constexpr int32_t AttackingThird1 = 0x115555;  // below: side 1 attacks
// A period ends with the ball strictly within 600 units of the halfway
// line, as "within" reads for every distance the referee measures; the ball
// exactly 600 units away keeps the period going.
constexpr int32_t PeriodEndReach = 0x96000;
// A golden goal counts once open play has run this long after the restart.
constexpr int32_t GoldenGoalSettle = 100;
constexpr uint8_t SecondLeg = 3;

void CountPossession() {
  if (RestartSide > 1) return;
  if (ActiveDistance[RestartSide] < PossessionReach) ++MatchStats.side[RestartSide].possession;
}

void CountTerritory() {
  if (BallPosition.y > AttackingThird0)
    ++MatchStats.side[0].attackingThird;
  else if (BallPosition.y < AttackingThird1)
    ++MatchStats.side[1].attackingThird;
  else
    ++MatchStats.middleThird;
}

// One digit up; a digit that goes past its highest value starts again at
// "0" and carries into the next (true).
bool StepDigit(char& digit, char highest) {
  const unsigned next = static_cast<unsigned char>(digit) + 1u;
  if (next > static_cast<unsigned char>(highest)) {
    digit = '0';
    return true;
  }
  digit = static_cast<char>(next);
  return false;
}

// The minutes' tens digit has no limit: it counts on past "9".
void AdvanceClockSecond() {
  if (!StepDigit(ClockText[4], '9')) return;
  if (!StepDigit(ClockText[3], '5')) return;
  if (!StepDigit(ClockText[1], '9')) return;
  ClockText[0] = static_cast<char>(ClockText[0] + 1);
}

bool ClockAtEnd() { return std::strncmp(ClockText, ClockEndText, sizeof ClockText) >= 0; }

bool BallNearHalfway() {
  const int64_t offset = static_cast<int64_t>(BallPosition.y) - HalfwayLine;
  return (offset < 0 ? -offset : offset) < PeriodEndReach;
}

// A training exercise's time is up: one whistle, and the exercise is over.
void ExerciseTimeUp() {
  const int32_t sound = Random(2);
  const int32_t level = Random(8) + 16;
  PlayEffect(sound, level);
  ExerciseState = 2;
  ExerciseCounter = 0;
  ExerciseTimeOver = 1;
}

void ClockReachedEnd() {
  std::memcpy(ClockText, ClockEndText, sizeof ClockText);
  ClockText[sizeof ClockText - 1] = '\0';
  if (MatchMode == ExerciseMode && ExerciseState != 2) ExerciseTimeUp();
  if (BallNearHalfway()) SetMatchState(HalfCounter == 0 ? state::HalfTime : state::FullTime);
}

}  // namespace

// In the extra time of a second leg the tie is level on aggregate while the
// day's score may not be; only a goal that breaks the aggregate decides it.
bool ScoresDiffer() {
  int32_t home = Score[0];
  int32_t away = Score[1];
  if (MatchMode == SecondLeg && ExtraTime && CurrentFixture != nullptr) {
    home += CurrentFixture->homeGoals;
    away += CurrentFixture->awayGoals;
  }
  return home != away;
}

void UpdateClock() {
  if (MatchState != state::OpenPlay) return;
  CountPossession();
  CountTerritory();
  ApplyFatigue();
  if (GoldenGoal && StateTicks > GoldenGoalSettle && ScoresDiffer()) SetMatchState(state::FullTime);
  // In golden-goal play the clock stands still.
  if (!GoldenGoal) ClockAccumulator = WrapAdd(ClockAccumulator, ClockStep);
  while (ClockAccumulator >= ClockUnitsPerSecond) {
    ClockAccumulator -= ClockUnitsPerSecond;
    AdvanceClockSecond();
    if (ClockAtEnd()) ClockReachedEnd();
  }
}
