// Stand-ins for the parts of the match engine that are not built yet: one
// definition each, under the real name, removed as the real code lands.
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

// Match set-up
uint8_t SlowMotion = 0;
int32_t MatchZoom = 148;
void InitExercises() {}
void DrawMatchHud() {}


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
// Esc leaves the match.
void HandleMatchKeys() {
  if (KeyHit(platform::vk::Escape)) QuitMatch = 1;
}
// The pause ends as soon as it starts.
void PauseLoop() { Paused = 0; }
void FollowBallCameraSmooth() {}
void UpdateCrowdSound() {}

// Computer sides
void CpuController(uint8_t) {}

// Referee
void PickKickOffPair(uint8_t (&pair)[2]) { pair[0] = 10, pair[1] = 9; }


// Camera, keys and boxes
void FollowBallCamera() {}
void SetCameraView() {}
void HandleReplayKeys() {}
bool ConfirmBox(const std::string&, void (*)()) { return true; }
void TimedMessage(const std::string&) {}

// Replay ring: the sound track and crowd tracks, slot 500 taking any slot
// outside the ring.
namespace {
uint16_t StandInSoundTrack[501];
int16_t StandInMurmurTrack[501];
int16_t StandInCheerTrack[501];
int32_t StandInSlot(int32_t slot) { return slot >= 0 && slot < 500 ? slot : 500; }
}  // namespace
uint16_t& SoundTrackSlot(int32_t slot) { return StandInSoundTrack[StandInSlot(slot)]; }
int16_t& MurmurTrackSlot(int32_t slot) { return StandInMurmurTrack[StandInSlot(slot)]; }
int16_t& CheerTrackSlot(int32_t slot) { return StandInCheerTrack[StandInSlot(slot)]; }

// Camera, in-game keys, boxes, HUD and crowd: the crowd levels
int32_t MurmurLevel = 0;
int32_t CheerLevel = 0;
