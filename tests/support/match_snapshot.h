// Everything a match step reads or writes, copied whole: saved once from a
// match in progress and put back before each run or step, so that runs from
// one saved state can be compared or timed.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/krx.h"
#include "game/match/game.h"

namespace testing_support {

struct MatchSnapshot {
  TPerson persons[PersonLimit];
  TPerson* sidePlayers[2][PlayersPerSide];
  TPerson* activePlayer[2];
  TSideControl controls[2];
  TObjectRecord objects[SceneObjectLimit];
  TVector3 ballPosition, ballVelocity, ballAbsVelocity;
  int32_t ballSpeedSq;
  TTargetPoint ballForecast;
  TBallHistory ballHistory;
  TTeamRecord teams[2];
  TTacticsTable tactics[2];
  uint8_t score[2];
  TMatchStats stats;
  uint8_t matchState, matchSubState;
  int32_t stateTicks;
  char clockText[6], clockEndText[6];
  int32_t clockAccumulator;
  uint8_t restartSide, restartTaker, previousToucher, ownGoal, possessionSide;
  int32_t replayIndex, replayCount, replayStart;
  int32_t frameCounter;  // the computer's players act on some frames of it
  int32_t kickClock, touchSoundClock, shotClock, keeperClock, keeperCountdown, slideClock;
  uint32_t seed;

  void Save() {
    Pairs([](auto& live, auto& kept) {
      static_assert(sizeof live == sizeof kept);
      std::memcpy(&kept, &live, sizeof live);
    });
  }
  void Restore() {
    Pairs([](auto& live, auto& kept) { std::memcpy(&live, &kept, sizeof live); });
  }

 private:
  // Each global beside the field that keeps it.
  template <typename Copy>
  void Pairs(Copy copy) {
    copy(Persons, persons);
    copy(SidePlayers, sidePlayers);
    copy(ActivePlayer, activePlayer);
    copy(SideControls, controls);
    copy(SceneObjects, objects);
    copy(BallPosition, ballPosition);
    copy(BallVelocity, ballVelocity);
    copy(BallAbsVelocity, ballAbsVelocity);
    copy(BallSpeedSq, ballSpeedSq);
    copy(BallForecast, ballForecast);
    copy(BallHistory, ballHistory);
    copy(MatchTeams, teams);
    copy(MatchTactics, tactics);
    copy(Score, score);
    copy(MatchStats, stats);
    copy(MatchState, matchState);
    copy(MatchSubState, matchSubState);
    copy(StateTicks, stateTicks);
    copy(ClockText, clockText);
    copy(ClockEndText, clockEndText);
    copy(ClockAccumulator, clockAccumulator);
    copy(RestartSide, restartSide);
    copy(RestartTaker, restartTaker);
    copy(PreviousToucher, previousToucher);
    copy(OwnGoal, ownGoal);
    copy(PossessionSide, possessionSide);
    copy(ReplayIndex, replayIndex);
    copy(ReplayCount, replayCount);
    copy(ReplayStart, replayStart);
    copy(FrameCounter, frameCounter);
    copy(KickClock, kickClock);
    copy(TouchSoundClock, touchSoundClock);
    copy(ShotClock, shotClock);
    copy(KeeperClock, keeperClock);
    copy(KeeperCountdown, keeperCountdown);
    copy(SlideClock, slideClock);
    copy(RandomSeed, seed);
  }
};

}  // namespace testing_support
