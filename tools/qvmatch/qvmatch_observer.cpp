// The soak's watcher (see qvmatch_observer.h). It is called on every frame
// put on screen; a match step shows exactly one frame in the soak (nothing
// is skipped on the headless clock), and a frame that is not a new step (a
// modal panel drawn in the middle of one) only repeats what was seen, so
// counts are kept from changes between two looks, never from the looks
// themselves.
#include "tools/qvmatch/qvmatch_observer.h"

#include <cstring>
#include <set>

#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "platform/headless.h"

namespace qvmatch {

MatchCounts& MatchCounts::operator+=(const MatchCounts& m) {
  penalties += m.penalties;
  freeKicks += m.freeKicks;
  throwIns += m.throwIns;
  corners += m.corners;
  goalKicks += m.goalKicks;
  catches += m.catches;
  saves += m.saves;
  bookings += m.bookings;
  sendingsOff += m.sendingsOff;
  injuries += m.injuries;
  substitutions += m.substitutions;
  ownGoals += m.ownGoals;
  shootoutKicks += m.shootoutKicks;
  shootoutSaves += m.shootoutSaves;
  return *this;
}

namespace {

// Steps a restart, a break or one shoot-out kick may take before the match
// counts as stuck (a minute of play), and the steps a ball in open play may
// lie untouched.
constexpr int64_t RestartBound = 3600;
constexpr int64_t StillBallBound = 1800;
// A shoot-out that has not been won after this many kicks never will be.
constexpr int64_t ShootoutKickBound = 2000;
// One step of the fastest ball (the speed cap, 16191) and the wind on it.
constexpr int32_t OneStep = 0x4800;
// The countdown a goalkeeper's touch in a dive starts.
constexpr int32_t DiveTouch = 10;

struct Watch {
  bool active = false;
  std::string names[2];  // home, away
  MatchCounts counts;
  std::set<std::string> failures;

  // The last look.
  bool seen = false;
  int32_t frameStep = -1;
  int64_t step = 0;  // steps of the match, over all its periods
  uint8_t state = 255;
  int32_t keeperCountdown = 0;
  int32_t shootoutKick = 0;
  int32_t cards[2] = {0, 0};      // by team: cards shown
  int32_t sentOff[2] = {0, 0};    // by team: players sent off
  int32_t score[2] = {0, 0};      // by team
  int32_t ownGoalsFor[2] = {0, 0};
  int32_t shots[2] = {0, 0};      // by team, before any shoot-out
  bool shootoutSeen = false;
  char lineUp[2][11][21] = {};    // by team: who plays in slots 0..10
  int64_t frameSteps = 0;         // the match loop's, over the periods ended
  int32_t periods = 0;

  // Since when the current stretch has lasted.
  int64_t stateSince = 0;
  int64_t kickSince = 0;
  int64_t stillSince = 0;
  TVector3 ball{};
};

Watch W;

void Fail(const std::string& name) {
  W.failures.insert(name);
}
// A check that can never come right again: the period ends here.
void FailAndStop(const std::string& name) {
  Fail(name);
  QuitMatch = 1;
}

// The team (0 home, 1 away) whose record lies in slot s now.
int TeamIn(int s) {
  return std::strncmp(MatchTeams[s].Name, W.names[0].c_str(), sizeof MatchTeams[s].Name) == 0 ? 0 : 1;
}

int32_t GoalsOf(const TTeamRecord& team) {
  int32_t goals = 0;
  for (const TPlayerRecord& p : team.Players) goals += p.MatchGoals;
  return goals;
}

void CountState(uint8_t was, uint8_t now) {
  MatchCounts& c = W.counts;
  switch (now) {
    case state::Penalty: ++c.penalties; break;
    case state::FreeKick:
      // After an injury the same free kick resumes.
      if (was != state::Injury) ++c.freeKicks;
      break;
    case state::ThrowIn: ++c.throwIns; break;
    case state::Corner: ++c.corners; break;
    case state::GoalKick: ++c.goalKicks; break;
    case state::KeeperHolds: ++c.catches; break;
    case state::Injury: ++c.injuries; break;
    default: break;
  }
}

// Cards, sendings-off and the eleven on the pitch, by team.
void WatchTeams(bool first) {
  for (int s = 0; s < 2; ++s) {
    const TTeamRecord& team = MatchTeams[s];
    const int t = TeamIn(s);
    int32_t cards = 0, sentOff = 0;
    for (const TPlayerRecord& p : team.Players) {
      cards += p.MatchCards;
      if (p.MatchCards == 2) ++sentOff;
    }
    if (!first) {
      if (cards > W.cards[t]) W.counts.bookings += cards - W.cards[t];
      if (sentOff > W.sentOff[t]) W.counts.sendingsOff += sentOff - W.sentOff[t];
      for (int j = 0; j < 11; ++j)
        if (std::strncmp(W.lineUp[t][j], team.Players[j].Name, 21) != 0) ++W.counts.substitutions;
    }
    W.cards[t] = cards;
    W.sentOff[t] = sentOff;
    for (int j = 0; j < 11; ++j) std::memcpy(W.lineUp[t][j], team.Players[j].Name, 21);
    if (team.Players[0].MatchCards != 0) Fail("keeper-booked");
  }
}

// The score against the scorers, by team; own goals count for the other.
void WatchGoals(bool first) {
  for (int s = 0; s < 2; ++s) {
    const int t = TeamIn(s);
    if (!first && Score[s] > W.score[t] && OwnGoal != 0) {
      W.ownGoalsFor[t] += Score[s] - W.score[t];
      W.counts.ownGoals += Score[s] - W.score[t];
    }
    W.score[t] = Score[s];
    if (!ShootoutMode && Score[s] != GoalsOf(MatchTeams[s]) + W.ownGoalsFor[t]) Fail("goals-do-not-add-up");
  }
}

// A player sent off stays off the pitch once play has restarted.
void WatchSentOff() {
  if (MatchState != state::OpenPlay) return;
  for (int s = 0; s < 2; ++s)
    for (int j = 0; j < PlayersPerSide; ++j) {
      const TPerson* p = SidePlayers[s][j];
      if (p != nullptr && MatchTeams[s].Players[j].MatchCards == 2 && p->action != action::OffPitch)
        Fail("sent-off-player-on-pitch");
    }
}

bool BallWithinAStepOfTheBoards() {
  const TVector3& b = BallPosition;
  return b.x >= BoardLeft - OneStep && b.x <= BoardRight + OneStep && b.y >= BoardTop - OneStep &&
         b.y <= BoardBottom + OneStep;
}

void WatchBall() {
  if (!BallWithinAStepOfTheBoards()) Fail("ball-beyond-the-boards");
  const TVector3& b = BallPosition;
  const bool moved = b.x != W.ball.x || b.y != W.ball.y || b.z != W.ball.z;
  W.ball = b;
  if (moved || MatchState != state::OpenPlay || MatchSubState != 1) {
    W.stillSince = W.step;
  } else if (W.step - W.stillSince > StillBallBound) {
    FailAndStop("ball-stuck");
  }
}

void WatchKeepers() {
  // A touch in a dive restarts the countdown; one that did not end in his
  // hands was a save (parried, tipped over or round).
  if (KeeperCountdown == DiveTouch && W.keeperCountdown != DiveTouch && MatchState != state::KeeperHolds) {
    if (MatchState == state::Shootout)
      ++W.counts.shootoutSaves;
    else
      ++W.counts.saves;
  }
  W.keeperCountdown = KeeperCountdown;
}

void WatchRestarts(uint8_t now) {
  if (now != W.state) W.stateSince = W.step;
  if (now == state::Shootout) {
    if (ShootoutMode && RestartParam != W.shootoutKick) {
      W.shootoutKick = RestartParam;
      W.kickSince = W.step;
      if (RestartParam != 0 && MatchSubState == 0) ++W.counts.shootoutKicks;
    }
    if (W.step - W.kickSince > RestartBound) FailAndStop("shootout-kick-stuck");
    if (W.counts.shootoutKicks > ShootoutKickBound) FailAndStop("shootout-never-won");
    return;
  }
  if (ShootoutMode && now == state::KeeperHolds) Fail("keeper-holds-in-shootout");
  if (now != state::OpenPlay && W.step - W.stateSince > RestartBound)
    FailAndStop("restart-" + std::to_string(now) + "-stuck");
}

void Look() {
  if (!W.active) return;
  const bool newStep = FrameStepCount != W.frameStep;
  W.frameStep = FrameStepCount;
  if (newStep) ++W.step;
  const bool first = !W.seen;
  const uint8_t now = MatchState;
  if (!first && now != W.state) CountState(W.state, now);
  WatchTeams(first);
  WatchGoals(first);
  WatchSentOff();
  WatchKeepers();
  if (ShootoutMode) {
    W.shootoutSeen = true;
  } else if (!W.shootoutSeen) {
    for (int s = 0; s < 2; ++s) W.shots[TeamIn(s)] = MatchStats.side[s].shots;
  }
  if (newStep) {
    WatchBall();
    WatchRestarts(now);
  }
  W.state = now;
  W.seen = true;
}

}  // namespace

void BeginMatch(const std::string& home, const std::string& away) {
  W = Watch{};
  W.names[0] = home;
  W.names[1] = away;
}

namespace {

void BeginPeriod() {
  W.active = true;
  W.frameStep = -1;
  W.stateSince = W.kickSince = W.stillSince = W.step;
  W.shootoutKick = 0;
}

void EndPeriod() {
  W.active = false;
  // Every step must have been seen, or the counts and checks missed some.
  if (DrawnFrameCount != FrameStepCount) Fail("steps-not-watched");
  W.frameSteps += FrameStepCount;
  ++W.periods;
}

std::string Count(const char* name, int64_t n) { return std::string(name) + " " + std::to_string(n); }

}  // namespace

bool WatchedPeriod() {
  BeginPeriod();
  const bool played = MatchLoop();
  EndPeriod();
  return played;
}

int64_t WatchedSteps() { return W.frameSteps; }
int32_t WatchedPeriods() { return W.periods; }

// What the watcher saw, in the order a report of the match would give it.
std::string SeenText(const MatchCounts& c) {
  std::string text = Count("penalties", c.penalties) + ", " + Count("free kicks", c.freeKicks) + ", " +
                     Count("throw-ins", c.throwIns) + ", " + Count("corners", c.corners) + ", " +
                     Count("goal kicks", c.goalKicks) + ", " + Count("catches", c.catches) + ", " +
                     Count("saves", c.saves) + ", " + Count("bookings", c.bookings) + ", " +
                     Count("sent off", c.sendingsOff) + ", " + Count("injuries", c.injuries) + ", " +
                     Count("substitutions", c.substitutions) + ", " + Count("own goals", c.ownGoals);
  if (c.shootoutKicks > 0)
    text += ", " + Count("shoot-out kicks", c.shootoutKicks) + ", " + Count("shoot-out saves", c.shootoutSaves);
  return text;
}

const MatchCounts& Counts() { return W.counts; }

int32_t MatchShots(int team) { return W.shots[team != 0 ? 1 : 0]; }

std::string Failures() {
  std::string text;
  for (const std::string& f : W.failures) text += " " + f;
  return text;
}

void InstallWatcher() { platform::headless::WatchPresents(Look); }

}  // namespace qvmatch
