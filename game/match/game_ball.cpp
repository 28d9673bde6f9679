// The ball's step: the speed cap, the after-touch, wind, the perimeter
// boards, the goals, posts and lines while the ball is in play, the goal net
// otherwise, bounce, friction and the ball's history.
//
// The rule a reader must know: the lines are judged only in open play with
// the ball in play; in every other state the ball meets only the goal frame
// and net. The random draws of a post rebound come in the written order: the
// crowd, then vx, then vz.
#include <cmath>

#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

namespace {

int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t Abs(int32_t v) { return v < 0 ? WrapSub(0, v) : v; }
// x^2 + y^2 in sub-units; the speed cap keeps it within 32 bits in play, and
// it is held unsigned 64 bits wide so that no velocity overflows it.
uint64_t Squared(int32_t x, int32_t y) {
  return static_cast<uint64_t>(int64_t{x} * x) + static_cast<uint64_t>(int64_t{y} * y);
}

// Round(sqrt(v)) of the game's single-precision floating point.
int32_t RoundedRoot(uint64_t v) {
  const float root = std::nearbyint(static_cast<float>(std::sqrt(static_cast<double>(v))));
  return root < 2147483647.0f ? static_cast<int32_t>(root) : 2147483647;
}

TVector3 Scaled(const TVector3& v, int32_t length) {
  const TPoint3D s = ScaleVector({v.x, v.y, v.z}, length);
  return {s.x, s.y, s.z};
}

// Round(sqrt(250) x 1024): the fastest a ball may travel, 250 units^2 a step.
constexpr int32_t TopSpeed = 16191;

void CapSpeed(TVector3& v) {
  BallSpeedSq = BallSpeedSquared(v);
  if (BallSpeedSq > 250) {
    v = Scaled(v, TopSpeed);
    BallSpeedSq = BallSpeedSquared(v);
  }
  if (v.z > 4500) v.z = 4500;
}

// The side still steering its last kick: side 0 first, one side a step.
TSideControl* SteeringSide() {
  if (SideControls[0].AfterTouch > 0) return &SideControls[0];
  if (SideControls[1].AfterTouch > 0) return &SideControls[1];
  return nullptr;
}

// A direction held bends the ball without ever speeding it up; Kick held
// lifts and slows it.
void AfterTouch(TSideControl& side, TVector3& v) {
  const int32_t a = side.AfterTouch;
  const TDirection d = KnownDirection(side.Direction);
  if (d != dir::None) {
    const uint64_t s = Squared(v.x, v.y);
    const int32_t r = RoundedRoot(s + 1);
    const TTargetPoint& run = RunVelocity(d);
    v.x = WrapAdd(v.x, WrapMul(run.x, a) / 1500);
    v.y = WrapAdd(v.y, WrapMul(run.y, a) / 1500);
    const TVector3 kept = Scaled(v, r);
    if (Squared(v.x, v.y) >= s) {
      v.x = kept.x;
      v.y = kept.y;
    } else {
      v.x = static_cast<int32_t>((int64_t{v.x} + kept.x) / 2);
      v.y = static_cast<int32_t>((int64_t{v.y} + kept.y) / 2);
    }
  }
  if (side.KickHeld != 0) {
    v.z = WrapAdd(v.z, WrapMul(a, a) / 61);
    v.x = WrapMul(v.x, 1994) / 2000;
    v.y = WrapMul(v.y, 1994) / 2000;
  }
  side.AfterTouch = WrapSub(side.AfterTouch, 3);
}

// Only a ball in the air drifts, more the higher it is.
void Drift(const TVector3& p, TVector3& v) {
  const int32_t h = p.z < 51200 ? p.z : 51200;
  v.x = WrapAdd(v.x, WrapMul(Wind.x, h) / 35555);
  v.y = WrapAdd(v.y, WrapMul(Wind.y, h) / 35555);
}

// The perimeter boards send the ball back at a quarter of last step's speed.
void Boards(const TVector3& p, TVector3& v) {
  const TVector3& last = BallAbsVelocity;
  if (p.x < BoardLeft) {
    v.x = last.x / 4;
    v.y /= 4;
  }
  if (p.x > BoardRight) {
    v.x = -(last.x / 4);
    v.y /= 4;
  }
  if (p.y < BoardTop) {
    v.x /= 4;
    v.y = last.y / 4;
  }
  if (p.y > BoardBottom) {
    v.x /= 4;
    v.y = -(last.y / 4);
  }
}

// ---- Goal lines

// One goal line as seen by the ball step: goal line 1 is attacked by side 0.
struct GoalEnd {
  uint8_t scorers;   // the side that scores here
  int32_t lineY;     // where a ball off the post is put back
  int32_t mouth;     // its entry of GoalDistance
};

// The ball's edges, taken wide so that no position overflows.
int64_t Low(int32_t v) { return int64_t{v} - BallRadius; }
int64_t High(int32_t v) { return int64_t{v} + BallRadius; }

bool UnderBar(const TVector3& p) {
  return p.z < 0x10400 && Low(p.x) >= 0xEF800 && High(p.x) <= 0x120800;
}
bool OnFrame(const TVector3& p) {
  return p.z < 0x11C00 && Low(p.x) >= 0xEE000 && High(p.x) <= 0x122000;
}

// Credit: after the defending side's goalkeeper touched it last, the goal is
// the attacker's who played it before him; any other defender's last touch
// is an own goal.
void CreditGoal(uint8_t scorers) {
  const uint8_t defenders = static_cast<uint8_t>(1 - scorers);
  OwnGoal = 0;
  if (RestartSide == defenders) {
    if (RestartTaker == 0)
      RestartTaker = PreviousToucher;
    else
      OwnGoal = 1;
  }
  RestartSide = scorers;
  Score[scorers] = static_cast<uint8_t>(Score[scorers] + 1);
  if (OwnGoal == 0 && RestartTaker < 16) {
    TPlayerRecord& scorer = MatchTeams[scorers].Players[RestartTaker];
    scorer.MatchGoals = static_cast<uint8_t>(scorer.MatchGoals + 1);
    scorer.SeasonGoals = static_cast<uint8_t>(scorer.SeasonGoals + 1);
  }
  LayoutScoreBar();
  SetMatchSubState(2);
}

void OffThePost(const GoalEnd& end, TVector3& p, TVector3& v) {
  const int32_t ooh = Random(40) + 60;
  PlayCrowdOoh(ooh);
  PlayEffect(6, 28);
  p.y = end.lineY;
  v.y = WrapSub(0, v.y) / 2;
  const int32_t jitter = Random(4096);
  v.x = WrapSub(WrapAdd(jitter, v.x / 2), 2048);
  const int32_t keep = Random(50) + 25;
  v.z = WrapMul(keep, v.z) / 100;
}

// Out over the goal line: a corner when the defenders touched it last, else
// a goal kick; a near miss draws the crowd.
void OverTheLine(const GoalEnd& end) {
  if (GoalDistance[end.mouth] < 0x9000) {
    const int32_t ooh = Random(50) + 50;
    PlayCrowdOoh(ooh);
  }
  const uint8_t defenders = static_cast<uint8_t>(1 - end.scorers);
  SetMatchState(RestartSide == defenders ? state::Corner : state::GoalKick);
}

void CrossedGoalLine(const GoalEnd& end, TVector3& p, TVector3& v) {
  if (UnderBar(p))
    CreditGoal(end.scorers);
  else if (OnFrame(p))
    OffThePost(end, p, v);
  else
    OverTheLine(end);
}

void JudgeLines(TVector3& p, TVector3& v) {
  if (Low(p.y) > GoalLine1)
    CrossedGoalLine({0, GoalLine1, 1}, p, v);
  else if (High(p.y) < GoalLine0)
    CrossedGoalLine({1, GoalLine0, 0}, p, v);
  else if (High(p.x) < TouchLineLeft || Low(p.x) > TouchLineRight)
    SetMatchState(state::ThrowIn);
}

bool BallInPlay() { return MatchState == state::OpenPlay && MatchSubState == 1; }

// ---- Bounce and roll

void Bounce(TVector3& p, TVector3& v) {
  p.z = WrapAdd(p.z, v.z);
  if (p.z < 0) {
    p.z = 0;
    v.z = WrapSub(0, WrapMul(v.z, PitchBounce)) / 1024;
    v.x = WrapMul(v.x, 1016) / 1024;
    v.y = WrapMul(v.y, 1016) / 1024;
    if (v.z > 100) PlayEffect(5, v.z / 80);
  }
  v.z = WrapSub(v.z, 80);
}

void Friction(const TVector3& p, TVector3& v) {
  if (p.z < 0x800) {
    v.x = WrapMul(v.x, PitchRoll) / 1024;
    v.y = WrapMul(v.y, PitchRoll) / 1024;
  } else {
    v.x = WrapMul(v.x, 10165) / 10240;
    v.y = WrapMul(v.y, 10165) / 10240;
  }
}

void Remember(const TVector3& p, const TVector3& v) {
  BallHistory.newest = (BallHistory.newest + 1) & 15;
  TBallHistoryEntry& e = BallHistory.entries[BallHistory.newest];
  e.position.x = p.x;
  e.position.y = p.y;
  e.velocity = v;
}

// ---- The net

bool BallInNet() {
  return (MatchState == state::OpenPlay && MatchSubState == 2) ||
         (MatchState == state::Shootout && ShootoutScored != 0);
}

// A scored ball stays inside the net: the side, back and roof netting.
void KeepInNet(TVector3& p, TVector3& v, int64_t ay) {
  const TVector3& last = BallAbsVelocity;
  if (ay > 0x158000) {
    if (Low(p.x) < GoalPostLeft) {
      p.x = 0xF0C00;
      v.x = last.x / 6;
      v.z = WrapSub(v.z, 200) / 3;
    }
    if (High(p.x) > GoalPostRight) {
      p.x = 0x11F400;
      v.x = -(last.x / 6);
      v.z /= 3;
    }
    if (Low(p.y) < NetBack0) {
      p.y = 0x26C00;
      v.y = last.y / 7;
      v.z /= 3;
    }
    if (High(p.y) > NetBack1) {
      p.y = 0x2E9400;
      v.y = -(last.y / 7);
      v.z /= 3;
    }
  }
  if (p.z >= 0x10000) v.z = -(last.z / 2);
}

// A dead ball that comes at a goal from outside glances off its side and
// back netting, away from the goal.
void GlanceOffNet(const TVector3& p, TVector3& v, int64_t ax, int64_t ay) {
  const bool outside = ax > 0xD8000 || ay > 0x158000;
  const bool betweenPosts = Low(p.x) > GoalPostLeft && High(p.x) < GoalPostRight;
  if (!(outside && p.z < 0x10000 && betweenPosts && ay < 0x162000)) return;
  const TVector3& last = BallAbsVelocity;
  v.x = p.x < CentreSpotX ? -(last.x / 2) : last.x / 2;
  if (ax < 0x15000) {
    const int32_t away = WrapAdd(last.y / 2, last.x / 4);
    v.y = p.y < CentreSpotY ? WrapSub(0, away) : away;
  }
}

}  // namespace

void MoveBall() {
  TVector3& p = BallPosition;
  TVector3& v = BallVelocity;
  CapSpeed(v);
  if (TSideControl* side = SteeringSide()) AfterTouch(*side, v);
  p.x = WrapAdd(p.x, v.x);
  p.y = WrapAdd(p.y, v.y);
  Drift(p, v);
  Boards(p, v);
  if (BallInPlay())
    JudgeLines(p, v);
  else
    BounceBall();
  Bounce(p, v);
  Friction(p, v);
  Remember(p, v);
  BallAbsVelocity = {Abs(v.x), Abs(v.y), Abs(v.z)};
  FollowBallCameraSmooth();
}

void BounceBall() {
  TVector3& p = BallPosition;
  TVector3& v = BallVelocity;
  const int64_t ax = std::abs(int64_t{p.x} - CentreSpotX) - BallRadius;
  const int64_t ay = std::abs(int64_t{p.y} - CentreSpotY) - BallRadius;
  if (BallInNet())
    KeepInNet(p, v, ay);
  else
    GlanceOffNet(p, v, ax, ay);
}
