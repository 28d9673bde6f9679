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
  uint8_t score[2];
  TMatchStats stats;
  uint8_t matchState, matchSubState;
  int32_t stateTicks;
  char clockText[6], clockEndText[6];
  int32_t clockAccumulator;
  uint8_t restartSide, restartTaker, previousToucher, ownGoal, possessionSide;
  int32_t replayIndex, replayCount, replayStart;
  int32_t frameCounter;  // the computer's players act on some frames of it
  int32_t counters[6];
  uint32_t seed;

  void Save() {
    std::memcpy(persons, Persons, sizeof Persons);
    std::memcpy(sidePlayers, SidePlayers, sizeof SidePlayers);
    std::memcpy(activePlayer, ActivePlayer, sizeof ActivePlayer);
    std::memcpy(controls, SideControls, sizeof SideControls);
    std::memcpy(objects, SceneObjects, sizeof SceneObjects);
    ballPosition = BallPosition;
    ballVelocity = BallVelocity;
    ballAbsVelocity = BallAbsVelocity;
    ballSpeedSq = BallSpeedSq;
    ballForecast = BallForecast;
    ballHistory = BallHistory;
    teams[0] = MatchTeams[0];
    teams[1] = MatchTeams[1];
    std::memcpy(score, Score, sizeof Score);
    stats = MatchStats;
    matchState = MatchState;
    matchSubState = MatchSubState;
    stateTicks = StateTicks;
    std::memcpy(clockText, ClockText, sizeof ClockText);
    std::memcpy(clockEndText, ClockEndText, sizeof ClockEndText);
    clockAccumulator = ClockAccumulator;
    restartSide = RestartSide;
    restartTaker = RestartTaker;
    previousToucher = PreviousToucher;
    ownGoal = OwnGoal;
    possessionSide = PossessionSide;
    replayIndex = ReplayIndex;
    replayCount = ReplayCount;
    replayStart = ReplayStart;
    frameCounter = FrameCounter;
    const int32_t clocks[6] = {KickClock, TouchSoundClock, ShotClock, KeeperClock, KeeperCountdown,
                               SlideClock};
    std::memcpy(counters, clocks, sizeof clocks);
    seed = RandomSeed;
  }

  void Restore() const {
    std::memcpy(Persons, persons, sizeof Persons);
    std::memcpy(SidePlayers, sidePlayers, sizeof SidePlayers);
    std::memcpy(ActivePlayer, activePlayer, sizeof ActivePlayer);
    std::memcpy(SideControls, controls, sizeof SideControls);
    std::memcpy(SceneObjects, objects, sizeof SceneObjects);
    BallPosition = ballPosition;
    BallVelocity = ballVelocity;
    BallAbsVelocity = ballAbsVelocity;
    BallSpeedSq = ballSpeedSq;
    BallForecast = ballForecast;
    BallHistory = ballHistory;
    MatchTeams[0] = teams[0];
    MatchTeams[1] = teams[1];
    std::memcpy(Score, score, sizeof Score);
    MatchStats = stats;
    MatchState = matchState;
    MatchSubState = matchSubState;
    StateTicks = stateTicks;
    std::memcpy(ClockText, clockText, sizeof ClockText);
    std::memcpy(ClockEndText, clockEndText, sizeof ClockEndText);
    ClockAccumulator = clockAccumulator;
    RestartSide = restartSide;
    RestartTaker = restartTaker;
    PreviousToucher = previousToucher;
    OwnGoal = ownGoal;
    PossessionSide = possessionSide;
    ReplayIndex = replayIndex;
    ReplayCount = replayCount;
    ReplayStart = replayStart;
    FrameCounter = frameCounter;
    KickClock = counters[0];
    TouchSoundClock = counters[1];
    ShotClock = counters[2];
    KeeperClock = counters[3];
    KeeperCountdown = counters[4];
    SlideClock = counters[5];
    RandomSeed = seed;
  }
};

}  // namespace testing_support
