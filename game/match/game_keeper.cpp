// The goalkeepers: once a frame the keeper of the half the ball is in keeps
// to his line and level with the ball, comes off it, reads a shot from where
// the ball was a few frames ago and dives, and when the ball reaches him
// catches it, kicks it clear, tips it over or parries it. A dive rewrites
// his kind's save row of the animation table, so the dive lasts as long as
// the distance he has to cover.
//
// The rule a reader must know: the random draws happen in the order the
// rules are written, one per statement, and only on the paths that reach
// them; every crossing and pull is worked out 64 bits wide (a slowly closing
// ball makes long products) and truncated toward zero.
#include <cmath>

#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

int32_t KeeperReaction = 9;  // "Keeper Skill" "Medium"
int32_t NewestKeeperMark = 0;

namespace {

// The keeper whose dive laid the newest mark, while that dive lasts; the
// mark follows nobody else.
const TPerson* MarkOwner = nullptr;

constexpr int32_t OwnHalfLimit = 451584;     // 672 units from the goal mouth
constexpr int32_t ReachLimit = 921600;       // 960 units from the ball
constexpr int32_t PenaltyBoxLeft = 0x84000;  // the keeper's area, bounds included
constexpr int32_t PenaltyBoxRight = 0x18C000;
constexpr int32_t DiveCorridorLeft = 0xDE000;  // a crossing outside draws no dive
constexpr int32_t DiveCorridorRight = 0x132000;

int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t Narrow(int64_t v) { return static_cast<int32_t>(v); }
int64_t Abs64(int64_t v) { return v < 0 ? -v : v; }

// The sign of y toward side k's goal, and the goal line he guards.
int32_t TowardGoal(uint8_t k) { return k == 0 ? -1 : 1; }
int32_t GoalLineOf(uint8_t k) { return k == 0 ? GoalLine0 : GoalLine1; }
TDirection FacingPitch(uint8_t k) { return k == 0 ? dir::Down : dir::Up; }
TDirection FacingGoal(uint8_t k) { return k == 0 ? dir::Up : dir::Down; }

// The divisor of the reaction; an options file that gives no sensible skill
// still divides by at least 1.
int32_t ReactionDivisor() { return KeeperReaction > 0 ? KeeperReaction : 1; }

// How many frames late the keeper sees the ball: at most 12.
int32_t ReactionDelay(const TPerson& keeper) {
  const int32_t spread = 111 - keeper.control;
  const int32_t draw = Random(spread > 0 ? spread : 0);
  const int32_t r = (2 * draw + 120 - keeper.control) / ReactionDivisor();
  return r < 12 ? r : 12;
}

// A keeper of speed 0 (a rating factor of 0 or 1) moves as one of speed 1.
int64_t StrideOf(const TPerson& keeper) { return 46 * int64_t{keeper.speed != 0 ? keeper.speed : 1}; }

bool BallInKeeperArea() {
  const int32_t x = BallPosition.x, y = BallPosition.y;
  return (y <= PenaltyArea0 || y >= PenaltyArea1) && x >= PenaltyBoxLeft && x <= PenaltyBoxRight;
}

bool BallWithin(const TPerson& keeper, uint8_t k, int32_t reach) {
  return BallDistances[k][0] < reach && BallPosition.z < 0x10000 &&
         BallSpeedSq < keeper.control + 100;
}

// ---- The hands

// The sideways and vertical offsets of the hands, model points 8 and 9 of
// the pose his scene object shows; a model without them has its hands at
// the centre.
struct Hands {
  int32_t y, z;
};
Hands HandsOf(const TPerson& keeper) {
  const TObjectRecord* o = keeper.object;
  if (o == nullptr || o->modelPoints == nullptr || o->pointCount < 10) return {0, 0};
  const TPoint3D* p = o->modelPoints;
  return {WrapAdd(p[8].y, p[9].y), WrapAdd(p[8].z, p[9].z)};
}

void StopBall() { BallVelocity = {0, 0, 0}; }

// ---- The marks on the grass

void FollowMark(const TPerson& keeper, uint8_t k) {
  if (MarkOwner != &keeper || keeper.object == nullptr) return;
  TObjectRecord* mark = KeeperMarks[NewestKeeperMark & 15];
  if (mark == nullptr) return;
  mark->x = keeper.object->x;
  mark->y = WrapAdd(keeper.object->y, 96 * TowardGoal(k));
  if (mark->modelPoints != nullptr && mark->pointCount > 2)
    mark->modelPoints[2].y = WrapSub(mark->modelPoints[2].y, WrapMul(10 - PitchType, 3) / 2);
}

void LayMark(const TPerson& keeper) {
  NewestKeeperMark = (NewestKeeperMark + 1) & 15;
  const int32_t turn = Random(128);
  MarkOwner = &keeper;
  TObjectRecord* mark = KeeperMarks[NewestKeeperMark];
  if (mark == nullptr) return;
  if (keeper.object != nullptr) {
    mark->x = keeper.object->x;
    mark->y = keeper.object->y;
  }
  mark->yaw = static_cast<int16_t>((DirectionHeading(keeper.direction) + turn - 64) & AngleMask);
  if (mark->modelPoints != nullptr && mark->pointCount > 2) mark->modelPoints[2].y = 0;
  ShadeKeeperMark(*mark);
}

// ---- Contact in a dive

void CountShotAgainst(uint8_t k) {
  if (ShotClock > 60) MatchStats.side[1 - k].shots += 1;
}

// Caught in a dive: the ball settles in his hands and he is drawn toward it.
void CatchInDive(TPerson& keeper, uint8_t k) {
  RestartSide = k;
  RestartTaker = 0;
  SetMatchState(state::KeeperHolds);
  StopBall();
  const bool right = keeper.direction == dir::Right;
  RestartParam = right ? 0x3000 : -0x3000;
  const Hands hands = HandsOf(keeper);
  const int64_t h = int64_t{hands.y} * 32 * (right ? 1 : -1);
  BallPosition.x = Narrow((2 * int64_t{BallPosition.x} + keeper.x - h) / 3);
  keeper.x = Narrow((2 * int64_t{keeper.x} + BallPosition.x + h) / 3);
  BallPosition.y = Narrow((2 * int64_t{BallPosition.y} + keeper.y + (k == 0 ? 0x2000 : -0x2000)) / 3);
  const int64_t lift = keeper.object != nullptr ? int64_t{keeper.object->z} * 64 : 0;
  BallPosition.z = Narrow((2 * int64_t{BallPosition.z} + lift + int64_t{hands.z} * 32) / 3);
}

// Tipped over or round, the ball rising off his hands.
void TipOver(bool right) {
  TVector3& v = BallVelocity;
  const int64_t ax = Abs64(v.x), ay = Abs64(v.y), az = Abs64(v.z);
  v.z = Narrow(ax / 6 + az / 2 + ay / 6);
  const int64_t side = ax / 2 + ay / 4;
  v.x = Narrow(right ? side : -side);
  v.y = v.y / 9;
}

// Struck on the wrong side of his dive: the ball comes back off him.
void DeflectBack() {
  TVector3& v = BallVelocity;
  v.y = Narrow(-int64_t{v.y} / 3);
  const int32_t spin = Random(100);
  v.x = Narrow((int64_t{spin} - 50) * v.y / 50 + v.x / 3);
  v.z = v.z / 5;
}

void ParryWide(bool right) {
  TVector3& v = BallVelocity;
  const int64_t side = Abs64(v.x) / 2 + Abs64(v.y) / 2;
  v.x = Narrow(right ? side : -side);
  v.y = Narrow(-int64_t{v.y} / 5);
  v.z = v.z / 2;
}

void DiveContact(TPerson& keeper, uint8_t k) {
  if (KeeperCountdown > 0 || !BallWithin(keeper, k, 169)) return;
  const int32_t ooh = Random(50);
  PlayCrowdOoh(ooh + 50);
  KeeperCountdown = 10;
  PlayEffect(4, BallSpeedSq / 4);
  const bool right = keeper.direction == dir::Right;
  const bool wrongSide = (right && int64_t{keeper.x} - 0x1800 > BallPosition.x) ||
                         (keeper.direction == dir::Left && int64_t{keeper.x} + 0x1800 < BallPosition.x);
  const bool high = BallPosition.z > 0xC800 && BallSpeedSq > 50;
  if (RestartSide == k) {
    KeeperClock = 30;
  } else {
    PreviousToucher = RestartTaker;
    RestartTaker = 0;
    CountShotAgainst(k);
  }
  const bool backPass = RestartSide == k && RestartTaker != 0 && LoftedKick == 0;
  if (!high && !wrongSide && MatchState != state::Shootout && !backPass) {
    const int32_t grip = Random(keeper.control);
    if (grip + 50 >= BallSpeedSq) {
      CatchInDive(keeper, k);
      return;
    }
  }
  RestartSide = k;
  if (high)
    TipOver(right);
  else if (wrongSide)
    DeflectBack();
  else
    ParryWide(right);
}

// ---- Contact standing

// The ball kicked clear toward the pitch, along the line he faces.
void KickClear(TPerson& keeper, uint8_t k) {
  const uint8_t other = static_cast<uint8_t>(1 - k);
  if (RestartSide == other && BallSpeedSq > 40) {
    const int32_t ooh = Random(40);
    PlayCrowdOoh(ooh + 40);
  }
  const TDirection facing = KnownDirection(keeper.direction);
  const TDirection d = static_cast<TDirection>(3 * (facing / 3) + FacingPitch(k));
  const TTargetPoint& run = RunVelocity(d);
  const int64_t pushX = 9 * int64_t{run.x} + keeper.vx, pushY = 9 * int64_t{run.y} + keeper.vy;
  if (BallPosition.z < 0x42AA) {
    const int32_t fx = Random(30) + 320 - BallSpeedSq / 2;
    const int32_t jitterX = Random(2048);
    BallVelocity.x = Narrow(fx * pushX / 1400 + jitterX - 1024);
    const int32_t fy = Random(30) + 320 - BallSpeedSq / 2;
    const int32_t jitterY = Random(2048);
    BallVelocity.y = Narrow(fy * pushY / 1100 + jitterY - 1024);
    BallVelocity.z = 3650;
  } else {
    const int32_t fx = Random(100) + 270 - BallSpeedSq;
    const int32_t jitterX = Random(2048);
    BallVelocity.x = Narrow(fx * pushX / 1700 + jitterX - 1024);
    const int32_t fy = Random(100) + 270 - BallSpeedSq;
    const int32_t jitterY = Random(2048);
    BallVelocity.y = Narrow(fy * pushY / 1700 + jitterY - 1024);
    BallVelocity.z = 100;
  }
  if (RestartSide == other) RestartTaker = 0;
  RestartSide = k;
  keeper.vx /= 2;
  keeper.vy /= 2;
  const int32_t level = Random(8);
  PlayEffect(3, level + 24);
}

void CatchStanding(TPerson& keeper, uint8_t k) {
  PlayEffect(4, BallSpeedSq / 4);
  if (RestartSide != k) RestartTaker = 0;
  RestartSide = k;
  const int32_t grip = Random(keeper.control);
  if (grip + 50 < BallSpeedSq || MatchState == state::Shootout) {
    BallVelocity.y = Narrow(-int64_t{BallVelocity.y} / 4);
    BallVelocity.x /= 5;
    BallVelocity.z /= 5;
    KeeperClock = 30;
    return;
  }
  SetMatchState(state::KeeperHolds);
  RestartParam = 0;
  BallPosition.x = Narrow((2 * int64_t{keeper.x} + BallPosition.x) / 3);
  BallPosition.y = Narrow((2 * int64_t{keeper.y} + BallPosition.y) / 3);
  BallPosition.z = Narrow((2 * int64_t{BallPosition.z} + 0x6400) / 3);
  StopBall();
}

void StandingContact(TPerson& keeper, uint8_t k) {
  const uint8_t other = static_cast<uint8_t>(1 - k);
  if (RestartSide == other) CountShotAgainst(k);
  const bool backPass = RestartSide == k && RestartTaker != 0 && LoftedKick == 0;
  if (backPass || !BallInKeeperArea())
    KickClear(keeper, k);
  else
    CatchStanding(keeper, k);
}

// ---- The dive

// Where a ball at (x, y) moving (vx, vy) crosses the keeper's y: the frames
// it needs and the x it crosses at.
struct Crossing {
  int64_t t, x;
};
Crossing CrossingOf(const TPerson& keeper, int32_t x, int32_t y, int32_t vx, int32_t vy) {
  const int64_t t = (int64_t{keeper.y} - y) / vy;
  return {t, x + int64_t{vx} * t};
}

int32_t DiveAction(uint8_t k) {
  if (BallPosition.z > 0x8000) return k == 0 ? 4 : 5;
  return k == 0 ? 6 : 7;
}

// The save row of the keeper kind for this dive: the further he has to go,
// the more poses and the longer the hold.
void StretchSaveRow(int32_t action, int64_t n) {
  int32_t* e = AnimationTable[kind::Keeper][action];
  const int32_t c = Narrow(n < 0 ? 0 : n > 12 ? 12 : n);
  e[AnimLast] = WrapAdd(e[AnimFirst], c);
  e[AnimRest] = e[AnimLast];
  e[AnimHold] = c + 10;
  e[AnimRelease] = c / 2 + 8;
}

void Dive(TPerson& keeper, uint8_t k) {
  KeeperClock = 0;
  const Crossing now = CrossingOf(keeper, BallPosition.x, BallPosition.y, BallVelocity.x, BallVelocity.y);
  const int64_t cap = keeper.control + 100;
  int64_t n = Abs64(keeper.x - now.x) / StrideOf(keeper);
  if (23 * n > cap) n = cap / 23;
  n += KeeperReaction / 4 - 1;
  const int32_t a = DiveAction(k);
  keeper.action = a;
  keeper.PoseIndex = AnimationTable[kind::Keeper][a][AnimFirst];
  keeper.PoseStep = 1;
  keeper.direction = now.x > keeper.x ? dir::Right : dir::Left;
  keeper.Running = 1;
  keeper.vx = 0;
  if (keeper.object != nullptr) keeper.object->yaw = static_cast<int16_t>(DirectionHeading(keeper.direction));
  StretchSaveRow(a, n);
  if (n > 4)
    LayMark(keeper);
  else
    MarkOwner = nullptr;
}

// Whether the shot as he saw it r frames ago is one to dive at; a shot he
// can still wait for leaves its crossing for the shuffle.
bool DivesAt(const TPerson& keeper, uint8_t k, const TBallHistoryEntry& seen, int32_t r, int32_t& x0) {
  const int32_t sgn = TowardGoal(k);
  if (!(int64_t{sgn} * seen.velocity.y > 0 && BallDistances[k][0] < 57600 &&
        int64_t{sgn} * BallVelocity.y > 0))
    return false;
  const Crossing c = CrossingOf(keeper, seen.position.x, seen.position.y, seen.velocity.x, seen.velocity.y);
  if (c.t < 0 || c.x <= DiveCorridorLeft || c.x >= DiveCorridorRight) return false;
  int64_t reach = Abs64(keeper.x - c.x) / StrideOf(keeper);
  if (reach > 20) reach = -100;
  if (c.t - r <= reach) return true;
  x0 = Narrow(c.x);
  return false;
}

// ---- Off his line

int32_t PitchUnits(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) >> 10); }

int32_t DistanceToGoalPoint(const TPerson& keeper, uint8_t k) {
  const int32_t dx = PitchUnits(keeper.x) - PitchUnits(GoalPoints[k].x);
  const int32_t dy = PitchUnits(keeper.y) - PitchUnits(GoalPoints[k].y);
  return WrapAdd(WrapAdd(WrapMul(dx, dx), WrapMul(dy, dy)), 1);
}

bool ComesOut(uint8_t k) {
  const int64_t speed = BallSpeedSq, gd = GoalDistance[k], nk = ActiveDistance[k];
  const int64_t dk = BallDistances[k][0];
  if (speed >= 60 && (gd >= 9216 || 4 * Abs64(BallVelocity.y) >= Abs64(BallVelocity.x))) return false;
  if (nk <= 1024 && !(gd < 9216 && nk > 576)) return false;
  if (gd >= 278784) return false;
  if ((speed + 30) * gd < 4665600 || PredictedDistances[k][0] < 9216 || dk < 3 * nk) return true;
  const TPerson* mate = ActivePlayer[k];
  if (mate == nullptr) return false;
  const int32_t sgn = TowardGoal(k);
  const bool ballNearer = int64_t{sgn} * (int64_t{BallPosition.y} - mate->y) > 0x6000;
  return ballNearer && dk < 7 * nk &&
         Abs64(int64_t{BallPosition.x} - CentreSpotX) < Abs64(int64_t{BallPosition.y} - GoalLineOf(k));
}

// A target beyond a goal line is brought back to where the line from the
// ball through it meets that line; a ball level with it keeps its x.
void OntoGoalLine(int64_t& tx, int64_t& ty) {
  int64_t line;
  if (ty > 0x2E0C00)
    line = GoalLine1;
  else if (ty < 0x2F400)
    line = GoalLine0;
  else
    return;
  const int64_t bx = BallPosition.x, by = BallPosition.y;
  if (ty != by) {
    const float share = static_cast<float>((tx - bx) * (line - by)) / static_cast<float>(ty - by);
    tx = bx + static_cast<int64_t>(std::nearbyint(share));
  }
  ty = line;
}

TTargetPoint InterceptTarget(const TPerson& keeper, uint8_t k) {
  const int64_t dk = BallDistances[k][0];
  int64_t tx, ty;
  if (dk < 2304 && BallSpeedSq < 50) {
    tx = BallPosition.x;
    ty = BallPosition.y;
  } else {
    const int64_t lead = SqrtLookup(dk / 2048);
    tx = BallForecast.x + lead * BallVelocity.x;
    ty = BallForecast.y + lead * BallVelocity.y;
    if (ActiveDistance[1 - k] < 2304) {
      const int64_t p = 6 * int64_t{SqrtLookup(dk / 32)} + 1;
      int64_t q = 14 * int64_t{SqrtLookup(GoalDistance[k] / 32)} + 1;
      if (q < 2016) q = 2016;
      tx -= (tx - CentreSpotX) * 5 * p / (2 * q);
      ty += (GoalLineOf(k) - ty) * p / q;
    }
  }
  if (BallPosition.z > 0xA000) {
    const int64_t rise = int64_t{BallPosition.z} - 0xA000;
    tx += rise * BallVelocity.x / 3500;
    ty += rise * BallVelocity.y / 3500;
  }
  OntoGoalLine(tx, ty);
  return {Narrow((3 * int64_t{keeper.x} + tx) / 4), Narrow((3 * int64_t{keeper.y} + ty) / 4)};
}

// ---- On his line

// The x across the goal in line with the ball as he saw it, a fraction of
// its offset from the middle that grows as it nears.
int32_t LineUpX(const TBallHistoryEntry& seen, float divisor) {
  const int64_t along = Abs64(int64_t{HalfwayLine} - seen.position.y) + 1;
  const int64_t product = (int64_t{seen.position.x} - CentreSpotX) * along;
  return Narrow(CentreSpotX + static_cast<int64_t>(std::nearbyint(static_cast<float>(product) / divisor)));
}

TDirection WithSideStep(TDirection d, int32_t x, const TPerson& keeper) {
  if (int64_t{x} + 0x9000 < keeper.x) return static_cast<TDirection>(d + dir::Left);
  if (int64_t{x} - 0x9000 > keeper.x) return static_cast<TDirection>(d + dir::Right);
  return d;
}

void Position(TPerson& keeper, uint8_t k, const TBallHistoryEntry& seen, int32_t x0) {
  if (DistanceToGoalPoint(keeper, k) > 20736) {
    MoveKeeperTo(k, {Narrow((int64_t{GoalPoints[k].x} + keeper.x) / 2),
                     Narrow((int64_t{GoalPoints[k].y} + keeper.y) / 2)});
    return;
  }
  keeper.direction = FacingPitch(k);
  keeper.Running = 0;
  const int64_t e = TowardGoal(k) * (int64_t{keeper.y} - HalfwayLine);
  if (e < 0x155400 || e > 0x159400) {
    const TDirection facing = e < 0x155400 ? FacingGoal(k) : FacingPitch(k);
    keeper.direction = WithSideStep(facing, LineUpX(seen, 14000000.0f), keeper);
    keeper.Running = 1;
  }
  if (Abs64(int64_t{keeper.x} - CentreSpotX) > 0x18000) {
    // The step toward the middle takes the place of any step sideways
    // already chosen: a direction has one sideways part.
    const TDirection along =
        keeper.Running == 0 ? dir::None : static_cast<TDirection>(keeper.direction % 3);
    keeper.direction = static_cast<TDirection>(along + (keeper.x > CentreSpotX ? dir::Left : dir::Right));
    keeper.Running = 1;
    return;
  }
  int32_t x = x0 != 0 ? x0 : LineUpX(seen, 8000000.0f);
  if (x < GoalPostLeft) x = GoalPostLeft;
  if (x > GoalPostRight) x = GoalPostRight;
  if (int64_t{x} > int64_t{keeper.x} + 0x800)
    keeper.vx = Narrow((5 * int64_t{keeper.vx} + 0x1000) / 6);
  else if (int64_t{x} < int64_t{keeper.x} - 0x800)
    keeper.vx = Narrow((5 * int64_t{keeper.vx} - 0x1000) / 6);
}

void StandingPlay(TPerson& keeper, uint8_t k, int32_t r) {
  // The ring is read modulo its 16 frames, whatever the index holds.
  const uint32_t age = static_cast<uint32_t>(BallHistory.newest) - static_cast<uint32_t>(r);
  const TBallHistoryEntry& seen = BallHistory.entries[age & 15];
  int32_t x0 = 0;
  const bool watching = KeeperClock <= 40 ||
                        int64_t{BallDistances[k][0]} + PredictedDistances[k][0] >= 518400;
  if (!watching) {
    if (DivesAt(keeper, k, seen, r, x0)) {
      Dive(keeper, k);
      return;
    }
    const uint8_t other = static_cast<uint8_t>(1 - k);
    if (DistanceToGoalPoint(keeper, k) > 278784 && BallDistances[k][0] > ActiveDistance[other] &&
        BallSpeedSq > 10) {
      MoveKeeperTo(k, GoalPoints[k]);
      return;
    }
    if (ComesOut(k)) {
      MoveKeeperTo(k, InterceptTarget(keeper, k));
      keeper.Running = 1;
      return;
    }
  }
  Position(keeper, k, seen, x0);
}

}  // namespace

void KeeperAI() {
  const uint8_t k = BallPosition.y > HalfwayLine ? 1 : 0;
  TPerson* keeper = Keepers[k];
  if (keeper == nullptr) return;
  if (GoalDistance[k] > OwnHalfLimit || BallDistances[k][0] > ReachLimit) return;
  const int32_t r = ReactionDelay(*keeper);
  if (keeper->action != action::Normal) {
    FollowMark(*keeper, k);
    DiveContact(*keeper, k);
    return;
  }
  if (MarkOwner == keeper) MarkOwner = nullptr;
  if (BallWithin(*keeper, k, 210)) {
    StandingContact(*keeper, k);
    return;
  }
  StandingPlay(*keeper, k, r);
}
