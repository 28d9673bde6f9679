// The crowd's two levels, which follow the ball and the state of play every
// frame: the murmur, louder the nearer the ball comes to a goal, and the
// cheer, which rises fast and falls slowly. The replay recorder stores both.
//
// The levels evolve whatever the volumes; only the sound calls depend on
// them: the murmur and cheer loops on the crowd volume, the fading of the
// crowd's reaction to a goal on the effects volume. Levels are hundredths of
// a decibel, 0 full volume; divisions truncate.
#include <algorithm>
#include <cstdlib>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "game/match/game.h"

int32_t MurmurLevel = 0;
int32_t CheerLevel = 0;

namespace {

// The crowd's sounds: the two murmur loops, the two cheer loops and the
// reaction to a goal.
constexpr int32_t Murmur1 = 7, Murmur2 = 8, Cheer1 = 9, Cheer2 = 10, GoalReaction = 11;
// The cheer loops play while the cheer is at or above this level.
constexpr int32_t CheerAudible = -3700;

bool BallInSide0Half() { return BallPosition.y < HalfwayLine; }
bool BallInSide1Half() { return BallPosition.y > HalfwayLine; }

int64_t ActiveBallDistance(int32_t side) {
  const int32_t index = ActiveIndex[side];
  if (index < 0 || index >= PlayersPerSide) return 0;
  return BallDistances[side][index];
}

// The crowd holds its breath while the side that defends the half the ball
// is in has its player clearly nearer the ball than the attacker.
bool DefenderCloser(int32_t side) {
  return ActiveBallDistance(side) * 10 < ActiveBallDistance(1 - side) * 12;
}
bool CrowdDamped() {
  if (MatchState != state::OpenPlay || MatchSubState != 1) return false;
  return (BallInSide0Half() && RestartSide == 0 && DefenderCloser(0)) ||
         (BallInSide1Half() && RestartSide == 1 && DefenderCloser(1));
}

int32_t BallDistanceFromHalfway() {
  return static_cast<int32_t>(std::abs(int64_t{BallPosition.y} - HalfwayLine) / 568);
}

// The cheer the play asks for, before the states override it: louder the
// nearer the ball is to the goal of its half.
int32_t CheerTarget(bool damped) {
  const int32_t g = GoalDistance[BallInSide1Half() ? 1 : 0];
  int32_t c = -768 - g / 130;
  if (damped) c = (c - 4096) / 2;
  return std::clamp(c, -4096, -512);
}

// A goal: the cheer swells from +50 down to full volume, the reaction to the
// goal fades and the murmur rises.
int32_t GoalCheer() {
  const int32_t c = WrapAdd(50, -WrapMul(2, StateTicks));
  return std::min(0, c);
}
void FadeGoalReaction() {
  if (EffectsVolume != 0)
    SetSoundVolume(GoalReaction, (GetSoundVolume(GoalReaction) - 4096) / 2);
}

// The penalty's silence before the kick, and the roar once it is taken.
constexpr int32_t PenaltyRunUp = 5015;

int32_t CheerForState(int32_t c) {
  if (MatchState == state::OpenPlay && MatchSubState == 2) {
    FadeGoalReaction();
    MurmurLevel = (2 * MurmurLevel + 512) / 3;
    return GoalCheer();
  }
  if (MatchState == state::FreeKick && RestartParam != 0) return -1024;
  if (MatchState == state::Penalty || MatchState == state::Shootout) {
    if (StateTicks > PenaltyRunUp) {
      MurmurLevel = static_cast<int32_t>(int64_t{MurmurLevel} * 3 / 4);
      return 0;
    }
    MurmurLevel = -1500;
    return -2000;
  }
  if (MatchState >= state::HalfTime && MatchState <= state::Injury) return -1500;
  if (MatchState == state::KickOff) return -768;
  return c;
}

int32_t Mirrored(int32_t pan) { return -pan; }

void PlayCrowdLoops(int32_t old) {
  if (CrowdVolume == 0) return;
  SetSoundVolume(Murmur1, MurmurLevel - 512);
  SetSoundVolume(Murmur2, MurmurLevel - 512);
  if (old < CheerAudible && CheerAudible <= CheerLevel) {
    SetSoundPan(Cheer1, Mirrored(GetSoundPan(Cheer1)));
    SetSoundPan(Cheer2, Mirrored(GetSoundPan(Cheer2)));
    PlaySoundLooped(Cheer1);
    PlaySoundLooped(Cheer2);
  } else if (old >= CheerAudible && CheerAudible > CheerLevel) {
    StopSound(Cheer1);
    StopSound(Cheer2);
  }
  SetSoundVolume(Cheer1, CheerLevel);
  SetSoundVolume(Cheer2, CheerLevel);
}

}  // namespace

void UpdateCrowdSound() {
  const int32_t d = BallDistanceFromHalfway();
  int32_t m = d - 2048;
  const bool damped = CrowdDamped();
  if (damped) m = (d - 4096) / 2;
  m = std::clamp(m, -2000, 0);
  MurmurLevel = static_cast<int32_t>((9 * int64_t{MurmurLevel} + m) / 10);
  const int32_t c = CheerForState(CheerTarget(damped));
  const int32_t old = CheerLevel;
  if (c > old)
    CheerLevel = static_cast<int32_t>((3 * int64_t{old} + c) / 4);
  else
    CheerLevel = static_cast<int32_t>((99 * int64_t{old} + c) / 100);
  PlayCrowdLoops(old);
}
