// Stand-ins for the parts of the match engine that are not built yet: one
// definition each, under the real name, removed as the real code lands.
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

// Match set-up
void InitExercises() {}


// Referee, flow, camera and replays

namespace {

// The stand-in referee sees the ball on the pitch lines: wholly over a goal
// line between the posts (the ball's radius inside them) is a goal, at any
// height; wholly over a goal line elsewhere or over a touchline is out.
bool BallOverGoalLine0() { return BallPosition.y + BallRadius < GoalLine0; }
bool BallOverGoalLine1() { return BallPosition.y - BallRadius > GoalLine1; }
bool BallInGoalMouth() {
  return BallPosition.x - BallRadius >= GoalPostLeft && BallPosition.x + BallRadius <= GoalPostRight;
}
bool BallOverTouchLine() {
  return BallPosition.x + BallRadius < TouchLineLeft || BallPosition.x - BallRadius > TouchLineRight;
}

// Play goes on from the centre spot with the ball at rest.
void ResumeFromCentre() {
  BallPosition = {CentreSpotX, CentreSpotY, 0};
  BallVelocity = {0, 0, 0};
  SetMatchState(state::OpenPlay);
  SetMatchSubState(1);
}

void CreditGoal(uint8_t side) {
  ++Score[side];
  RestartSide = side;
  SetMatchSubState(2);
}

constexpr int32_t CelebrationSteps = 120;

void StandInOpenPlay() {
  switch (MatchSubState) {
    case 0:
      SetMatchSubState(1);
      break;
    case 1:
      if (BallOverGoalLine1() && BallInGoalMouth())
        CreditGoal(0);
      else if (BallOverGoalLine0() && BallInGoalMouth())
        CreditGoal(1);
      else if (BallOverGoalLine0() || BallOverGoalLine1() || BallOverTouchLine())
        ResumeFromCentre();
      break;
    default:
      if (StateTicks >= CelebrationSteps) ResumeFromCentre();
      break;
  }
}

}  // namespace

// A referee without rules: the line-up and the kick-off go straight to open
// play, a restart of any kind is taken from the centre spot at once, half
// time turns straight round into the second half, full time ends the loop.
void UpdateRules() {
  switch (MatchState) {
    case state::OpenPlay:
      StandInOpenPlay();
      break;
    case state::LineUp:
    case state::KickOff:
      SetMatchState(state::OpenPlay);
      SetMatchSubState(1);
      break;
    case state::HalfTime:
      HalfCounter = 1;
      SetText(ClockEndText, ExtraTime ? "30:00" : "90:00");
      ResumeFromCentre();
      break;
    case state::FullTime:
      QuitMatch = 1;
      break;
    case state::Shootout:
      SetMatchState(state::FullTime);
      break;
    default:
      ResumeFromCentre();
      break;
  }
  ++StateTicks;
}
void SwapEnds() { EndsSwapped = static_cast<uint8_t>(1 - EndsSwapped); }
void ApplyFatigue() {}
// The exercise waits 360 steps (or for Return) to start, is then played as
// open play, and ends 120 steps after it is over.
void UpdateExercise() {
  if (MatchState != state::KickOff) UpdateRules();
  if (ExerciseState == 4 && (ExerciseCounter >= 360 || IsKeyDown(platform::vk::Return))) {
    ExerciseState = 1;
    ExerciseCounter = 0;
    SetMatchState(state::OpenPlay);
    SetMatchSubState(1);
  } else if (ExerciseState == 2 && ExerciseCounter >= 120) {
    QuitMatch = 1;
  }
  ++ExerciseCounter;
}
// The ring counts its frames without recording them.
void RecordReplayFrame() {
  ReplayIndex = ReplayIndex >= 499 ? 0 : ReplayIndex + 1;
  if (ReplayCount < 500) ++ReplayCount;
}
void RewindReplay() {}
void PlayReplay() {}
TVector3 ReplayBallAt(int32_t) { return {}; }
int32_t ReplayIndex = 0;
int32_t ReplayCount = 0;

// Computer sides
void CpuController(uint8_t) {}

// Positioning
int32_t AttackLine[2];
void PositionTeams(int32_t) {}
void MoveKeeperTo(uint8_t, const TTargetPoint&) {}
void MovePlayerTo(uint8_t, uint8_t, const TTargetPoint&) {}
void MovePlayerToMate(uint8_t, uint8_t, uint8_t) {}
void MovePlayerToBall(uint8_t, uint8_t) {}
bool TryCpuTackle(uint8_t, const TTargetPoint&) { return false; }
bool FindReceiver(uint8_t, TDirection) { return false; }
void FindNearestToBall() {}

// Referee
void PickKickOffPair(uint8_t (&pair)[2]) { pair[0] = 10, pair[1] = 9; }

// Player actions
void ApplyControllers() {}
bool MakePass(uint8_t) { return false; }
void ShootAtGoal(uint8_t, int32_t) {}

// Goalkeepers
void KeeperAI() {}

// Match flow and exercises
int32_t CurrentExercise = 0;
uint8_t ExerciseResult = 0;
int32_t ExerciseTime = 0;
TTargetPoint ShotPoint = {0, 0};
bool ExerciseScoresAnywhere() { return false; }
