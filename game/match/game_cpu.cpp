// The computer sides: once a frame a computer side's controller is filled
// the way a player's hands would fill it, and the match then treats the side
// like any other. At a restart only the side taking it acts; in open play
// the side steers its own last kick, then shoots, clears or passes when
// pressed, dribbles and swerves past the challenger, chases a ball it can
// reach, and otherwise runs to where it expects the ball, seen a few frames
// late through the target ring, tackling or marking on the way.
//
// The rule a reader must know: every condition is tested left to right and
// stops at the first that decides, and every random draw is its own
// statement, so how many numbers a frame draws follows the written order of
// the rules. Products of squared distances and rates are taken 64 bits wide
// (a player parked off the pitch is millions of sub-units away).
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/krx.h"
#include "game/match/game.h"

namespace {

constexpr int32_t Middle = CentreSpotX;
constexpr int64_t Farthest = std::numeric_limits<int32_t>::max();

// ---- Distances the rules test (squared pitch units)

constexpr int32_t ShotRange = 207936;        // 456 units from the attacked goal
constexpr int32_t KeeperOffBall = 14400;     // the keeper 120 units from the ball
constexpr int32_t KeeperCentred = 0x18000;   // ... and this close to the middle
constexpr int32_t KeeperUnbeatable = 4900;
constexpr int32_t ShootingChance = 60;
constexpr int32_t CloseEnoughToShoot = 20736;
constexpr int32_t PressureNear = 784;
constexpr int32_t PressureRange = 20736;       // a challenger within 144 units
constexpr int32_t PressureGoalFar = 278784;    // more than 528 units from the goal
constexpr int32_t NearGoalLine = 0x110000;     // within 288 units of a goal line
constexpr int32_t OwnGoalDanger = 921600;      // 960 units from the own goal
constexpr int32_t CentralStrip = 0x4E000;      // 312 units either side of the middle
constexpr int32_t DribbleNearOwnGoal = 230400;
constexpr int32_t CrossNearGoal = 129600;
constexpr int32_t CrossDepth = 0x146000;
constexpr int32_t SwerveClose = 5184;
constexpr int32_t SwervePass = 576;
constexpr int32_t Behind12 = 0x3000;  // 12 units
constexpr int32_t ChaseReach = 3136;
constexpr int32_t ForecastReach = 9216;
constexpr int32_t MarkingRange = 1600;
constexpr int32_t MarkingNear = 9216;
constexpr int32_t LeadNear = 36864;
constexpr int32_t LeadNearGoal = 57600;
constexpr int32_t TackleRange = 2304;

// ---- The ball's heights that matter

constexpr int32_t FeetHeight = 0xC800;
constexpr int32_t LowBall = 0x6400;
constexpr int32_t HighBall = 0xA000;

// ---- After-touch

constexpr int32_t AfterTouchSpent = 65;
constexpr int32_t AfterTouchWeak = 115;
constexpr int32_t ReleaseNearGoal = 14200;
constexpr int32_t SteerRange = 921600;  // 960 units
constexpr int32_t SteerGoalward = 36864;
constexpr int32_t SteerWide = 82944;
constexpr int32_t HalfLength = 0x158000;  // halfway line to a goal line
// The strip the ball is bent toward: 76.8 to 86.4 units either side of the
// goal's middle, inside the posts.
constexpr int64_t StripLeftOuter = 0xF2667, StripLeftInner = 0xF4CCD;
constexpr int64_t StripRightInner = 0x11B333, StripRightOuter = 0x11D999;

int32_t Narrow(int64_t v) { return static_cast<int32_t>(v); }
int64_t Abs64(int64_t v) { return v < 0 ? -v : v; }

// A draw whose bound may come out of a sum: a bound of 0 or less draws
// from 0 (the generator reads a negative bound as a huge unsigned one).
int32_t Draw(int64_t bound) {
  if (bound <= 0) return Random(0);
  return Random(bound < Farthest ? static_cast<int32_t>(bound) : static_cast<int32_t>(Farthest));
}

// ---- Directions

TDirection Forward(uint8_t s) { return s == 0 ? dir::Down : dir::Up; }
int32_t ForwardSign(uint8_t s) { return s == 0 ? 1 : -1; }
TDirection Across(TDirection d) { return static_cast<TDirection>(3 * (KnownDirection(d) / 3)); }
TDirection Along(TDirection d) { return static_cast<TDirection>(KnownDirection(d) % 3); }
TDirection Join(TDirection along, TDirection across) {
  return static_cast<TDirection>(along + across);
}
// Toward the centre: RIGHT from left of the middle, LEFT from it or from
// right of it.
TDirection TowardCentre(int32_t x) { return x < Middle ? dir::Right : dir::Left; }
// The set pieces and the dribbler at the boards turn in the other way
// round: LEFT only from right of the middle.
TDirection InFromTheSide(int64_t x) { return x > Middle ? dir::Left : dir::Right; }

TTargetPoint Ball() { return {BallPosition.x, BallPosition.y}; }
// A dribble that would take the ball within 72 units of the side's own goal
// line.
bool AtOwnGoalLine(uint8_t s, const TTargetPoint& Q) { return s == 0 ? Q.y < 0x42000 : Q.y > 0x2CE000; }
// Where the ball will be after t frames at its present velocity.
TTargetPoint BallAfter(int64_t t) {
  return {Narrow(BallPosition.x + t * BallVelocity.x), Narrow(BallPosition.y + t * BallVelocity.y)};
}

TPerson* Player(uint8_t side, int32_t index) {
  if (side > 1 || index < 0 || index >= PlayersPerSide) return nullptr;
  return SidePlayers[side][index];
}

int32_t DistanceOf(uint8_t side, int32_t index) {
  if (side > 1 || index < 0 || index >= PlayersPerSide) return static_cast<int32_t>(Farthest);
  return BallDistances[side][index];
}

// The slot of the ring that the side reads ReactionDelay frames from now.
TTargetPoint& RingSlotAhead(TSideControl& k) {
  return k.TargetRing[(static_cast<uint32_t>(k.TargetRingIndex) + static_cast<uint32_t>(k.ReactionDelay)) & 31u];
}

// ---- Buttons

void PressKick(TSideControl& k) { k.KickPressed = k.KickHeld = 1; }
void PressPass(TSideControl& k) { k.PassPressed = k.PassHeld = 1; }

// One frame's view of the side.
struct Cpu {
  uint8_t s, o;
  TSideControl& control;
  const TSideControl& other;
  TPerson& P;
  int32_t m;          // P's squared distance to the ball
  int32_t mF;         // ... and to the ball's forecast
  const TPerson* C;   // the challenger: the nearer of the other side's two men on the ball
  int32_t g;          // his squared distance to the ball
  TDirection fwd;
  int32_t sgn;
};

// Kick toward d: P's run turns toward it as the boot meets the ball.
void KickToward(Cpu& c, TDirection d) {
  TSideControl& k = c.control;
  k.Direction = d;
  const TTargetPoint& run = RunVelocity(d);
  c.P.vx = Narrow((int64_t{c.P.vx} + 3 * int64_t{run.x}) / 4);
  c.P.vy = Narrow((int64_t{c.P.vy} + 3 * int64_t{run.y}) / 4);
  PressKick(k);
}

// The side believes it has the ball when its man is clearly nearer to it
// than the challenger, by the skill's margin.
bool InPossession(const Cpu& c) {
  return RestartSide == c.s &&
         100 * int64_t{c.m} < int64_t{c.control.PossessionPercent} * c.g;
}

// ---- Restarts

// Only the taker's side acts; ticks are the state's.
void TakeRestart(uint8_t s) {
  if (RestartSide != s) return;
  TSideControl& k = SideControls[s];
  const TDirection fwd = Forward(s);
  const int32_t bx = BallPosition.x;
  switch (MatchState) {
    case state::KickOff:
      k.HeldDirection = Opposite(fwd);
      break;
    case state::ThrowIn:
      k.Direction = RestartDirection;
      if (StateTicks >= 100) {
        k.KickPressed = 1;
      } else if (StateTicks >= 50) {
        k.PassPressed = 1;
      }
      break;
    case state::FreeKick: {
      k.Direction = k.HeldDirection;
      if (StateTicks != 100) break;
      bool strike = false;
      if (RestartParam != 0) strike = Random(300) < 200;
      if (strike) {
        // Struck at the far side of the goal, to be bent back the other way.
        const TDirection aim = InFromTheSide(bx);
        k.Direction = Join(fwd, aim);
        k.HeldDirection = aim == dir::Left ? dir::Right : dir::Left;
        PressKick(k);
      } else {
        k.Direction = InFromTheSide(bx);
        k.PassPressed = 1;
      }
      break;
    }
    case state::Corner:
      if (StateTicks != 50) break;
      if (Random(2) == 0) {
        k.PassPressed = 1;
      } else {
        k.Direction = TowardCentre(bx);
        PressKick(k);
      }
      break;
    case state::Penalty:
    case state::Shootout: {
      if (MatchSubState != 1) {
        SteerCpuShot(s);
        break;
      }
      // The kick comes once the swinging marker is near enough the middle
      // for the taker's control.
      const TPerson* taker = Player(s, RestartTaker);
      const int64_t aim = AimMarker != nullptr ? AimMarker->x : Middle;
      const int64_t v = Abs64(aim - Middle) * 13 / 5 - int64_t{taker != nullptr ? taker->control : 0} * 245;
      if (StateTicks > 60 && v < 0x2A000 && Random(1000) < 50) {
        PressKick(k);
        const int32_t r = Random(300);
        if (r < 100) {
          k.Direction = dir::Left;
        } else if (r < 200) {
          k.Direction = dir::Right;
        }
        k.HeldDirection = k.Direction;
      }
      break;
    }
    case state::GoalKick:
    case state::KeeperHolds: {
      TDirection d = fwd;
      const int32_t r = Random(100);
      if (r >= 50) d = Join(fwd, bx <= Middle ? dir::Right : dir::Left);
      k.Direction = d;
      k.HeldDirection = fwd;
      if (StateTicks != 40) break;
      if (Random(3) == 0) {
        PressPass(k);
      } else {
        PressKick(k);
      }
      break;
    }
    default:
      break;
  }
}

// ---- Open play, the ball at the feet

// The shot chance near the goal; true when the side acted.
bool TryShot(Cpu& c, int64_t w) {
  TSideControl& k = c.control;
  const TPerson* keeper = Player(c.o, 0);
  if (BallDistances[c.o][0] >= KeeperOffBall && keeper != nullptr &&
      Abs64(int64_t{keeper->x} - Middle) < KeeperCentred && Draw(w) >= KeeperUnbeatable)
    return false;
  if (Random(SqrtLookup(w / 4)) >= ShootingChance) return false;
  const TTargetPoint goal = GoalPoints[c.o];
  if (AheadOfDirection(PositionOf(c.P), goal, c.P.direction) || w < CloseEnoughToShoot) {
    KickToward(c, DirectionBySlope(PositionOf(c.P), goal));
  } else if (Random(50) < c.P.shooting - 50) {
    KickToward(c, Join(c.fwd, TowardCentre(c.P.x)));
  } else {
    PressPass(k);
  }
  k.HeldDirection = k.Direction;
  return true;
}

// Pressed by a challenger far from the goal: clear it, or find a long pass.
// True when the side acted.
bool UnderPressure(Cpu& c) {
  TSideControl& k = c.control;
  const TTargetPoint ball = Ball();
  if (Draw(c.g) >= PressureNear || c.g >= PressureRange || GoalDistance[c.o] <= PressureGoalFar)
    return false;
  if (Abs64(int64_t{ball.y} - HalfwayLine) > NearGoalLine) {
    KickToward(c, GoalDistance[c.s] < OwnGoalDanger ? c.fwd : TowardCentre(ball.x));
    k.HeldDirection = c.fwd;
    return true;
  }
  TDirection d = c.fwd;
  const int32_t onward = Random(100);
  if (!(onward < 80 || Abs64(int64_t{ball.x} - Middle) < CentralStrip)) d = dir::None;
  const int32_t wide = Random(50);
  if (wide < 25 || d == dir::None) d = Join(d, TowardCentre(ball.x));
  if (!FindReceiver(c.s, d)) return false;
  bool along_the_ground = Along(d) == dir::None;
  if (!along_the_ground) along_the_ground = Random(100) < 30;
  if (along_the_ground) {
    // The pass goes to whoever the pass itself finds.
    PassSide = -1;
    PassTimer = 0;
    k.Direction = d;
    PressPass(k);
  } else {
    KickToward(c, d);
    k.HeldDirection = c.fwd;
  }
  return true;
}

// True when the side acted.
bool OnTheBall(Cpu& c) {
  const int32_t rival = DistanceOf(c.o, ActiveIndex[c.o]);
  const int64_t w = int64_t{rival} / 2 + GoalDistance[c.o];
  if (GoalDistance[c.o] < ShotRange && TryShot(c, w)) return true;
  return UnderPressure(c);
}

// The dribble: away from the boards, the swerve past the challenger, the
// ball kept ahead.
void Dribble(Cpu& c) {
  TSideControl& k = c.control;
  TPerson& P = c.P;
  if (GoalDistance[c.s] < DribbleNearOwnGoal) k.HeldDirection = Join(c.fwd, Across(k.HeldDirection));
  const int32_t t = 10 + Random(7);
  const TTargetPoint Q = BallAfter(t);
  if (Q.x < TouchLineLeft || Q.x > TouchLineRight || Q.y < 0x42000 || Q.y > 0x2CE000) {
    TDirection d = InFromTheSide(Q.x);
    // By the own goal line the turn goes upfield as well: straight across,
    // with no pass on, the dribbler walked the line in front of his own goal
    // and nobody came for the ball.
    if (AtOwnGoalLine(c.s, Q)) d = Join(c.fwd, d);
    k.Direction = k.HeldDirection = d;
    bool pass = Random(100) < 50;
    if (!pass) pass = c.sgn * (int64_t{Q.y} - HalfwayLine) < CrossDepth;
    if (!pass) pass = GoalDistance[c.o] < CrossNearGoal;
    if (pass) {
      PressPass(k);
    } else {
      KickToward(c, d);
    }
    return;
  }
  // The swerve: a better dribbler, or a higher skill, turns more readily.
  TDirection v = c.fwd;
  const int64_t A = int64_t{k.DribbleBase} - 5 * int64_t{k.RatingPercent} - 4 * int64_t{P.control};
  const int32_t bx = BallPosition.x;
  bool swerve = k.TurnCounter > k.TurnInterval / 2;
  if (swerve) swerve = c.g < SwerveClose || Draw(A) < 20;
  if (swerve) swerve = bx > CentralStrip && bx < 0x1C2000;
  if (swerve) swerve = Draw(c.g) < SwerveClose;
  if (swerve) {
    v = Along(k.HeldDirection);
    const bool ahead =
        c.C != nullptr && c.sgn * (int64_t{c.C->y} - P.y) + Behind12 > 0;
    TDirection d = v;
    if (ahead && P.x < c.C->x) {
      d = int64_t{c.C->x} > int64_t{P.x} + Behind12 ? Join(v, dir::Left) : dir::Left;
    } else if (ahead) {
      d = int64_t{c.C->x} < int64_t{P.x} - Behind12 ? Join(v, dir::Right) : dir::Right;
    }
    if (d != k.HeldDirection) {
      k.HeldDirection = d;
      k.TurnCounter = 0;
    }
    if (Draw(c.g) < SwervePass && PassTimer < -60 && ahead) PressPass(k);
  }
  if (c.sgn * (int64_t{BallPosition.y} - P.y) + Behind12 < 0) {
    // The ball got behind him.
    if (c.m < 100) {
      k.Direction = v;
    } else {
      if (bx > 0x174000) {
        k.Direction = dir::Left;
      } else if (bx < 0x9C000) {
        k.Direction = dir::Right;
      }
      PressPass(k);
    }
    return;
  }
  if (k.TurnCounter > k.TurnInterval && c.m < 81 && Along(k.HeldDirection) != v)
    k.HeldDirection = Join(v, Across(k.HeldDirection));
  k.Direction = k.HeldDirection;
}

// ---- Open play, without the ball

// A ball the side can reach; true when it chased it.
bool Chase(Cpu& c) {
  TSideControl& k = c.control;
  const bool loose = RestartSide == c.s || c.g > c.m || c.other.Holding != 0 ||
                     c.other.Direction == dir::None;
  if (!loose || c.m >= ChaseReach || c.mF >= ForecastReach || BallPosition.z >= FeetHeight)
    return false;
  const TTargetPoint Q = BallAfter(15);
  if ((k.TurnCounter > k.TurnInterval && Q.x < 0x3C000) || Q.x > 0x1D4000 || Q.y < 0x48000 ||
      Q.y > 0x2C8000) {
    k.HeldDirection =
        Abs64(int64_t{Q.y} - HalfwayLine) > 0x140000 ? TowardCentre(Q.x) : c.fwd;
    k.TurnCounter = 0;
  } else if (FrameCounter % 64 == 0) {
    k.HeldDirection = c.fwd;
    k.TurnCounter = 0;
  }
  const TTargetPoint me = PositionOf(c.P), ball = Ball();
  if (k.TurnCounter > k.TurnInterval && AheadOfDirection(me, ball, Opposite(k.HeldDirection)))
    k.HeldDirection = DirectionToWide(me, ball);
  k.Direction = k.Dribbling != 0 ? k.HeldDirection : DirectionBySlope(me, ball);
  return true;
}

// How many frames ahead the side looks for the ball: by the distance and
// the man's speed, longer for a ball coming down; squeezed near the goal.
int32_t LeadTime(const Cpu& c) {
  const TVector3& ball = BallPosition;
  if (ball.z >= HighBall) return 0;
  const int64_t d2 = c.m < LeadNear ? int64_t{c.mF} : (int64_t{c.mF} + c.m) / 2;
  float t = std::nearbyint(std::sqrt(static_cast<float>(d2)) * static_cast<float>(c.P.speed) *
                           0.0003125f);
  if (ball.z > LowBall) {
    const int64_t vz = BallVelocity.z;
    const int64_t fall = vz * vz + (int64_t{ball.z} - LowBall) * 160;
    const float t2 = std::nearbyint((std::sqrt(static_cast<float>(fall)) + static_cast<float>(vz)) *
                                    0.65f / 90.0f);
    if (t2 > t) t = t2;
  }
  const float spread = GoalDistance[c.o] < LeadNearGoal ? 20.0f : 40.0f;
  return static_cast<int32_t>(std::nearbyint(std::sqrt(spread * t)));
}

// Marking: with the other side on the ball, the target is drawn toward the
// own goal, between the ball and the goal.
TTargetPoint Mark(const Cpu& c, TTargetPoint T) {
  const int64_t gx = Middle, gy = GoalPoints[c.s].y;
  if (c.m >= MarkingNear)
    return {Narrow(T.x + (gx - T.x) / 18), Narrow(T.y + (gy - T.y) / 18)};
  const int64_t k = SqrtLookup(c.m);
  const TTargetPoint T2 = {Narrow(T.x + (gx - T.x) * k / 1536), Narrow(T.y + (gy - T.y) * k / 1536)};
  const int64_t dx = (int64_t{T2.x} - BallPosition.x) / 1024;
  const int64_t dy = (int64_t{T2.y} - BallPosition.y) / 1024;
  if (c.m >= dx * dx + dy * dy) return T2;
  // The weights sum to the skill's marking weight, and the blend divides by
  // that sum, so it stays between the two points.
  const int64_t q = int64_t{c.P.tackling} + c.control.RatingPercent - 50;
  const int64_t r = int64_t{c.control.MarkingWeight} - q;
  if (q + r == 0) return T2;
  return {Narrow((q * T.x + r * T2.x) / (q + r)), Narrow((q * T.y + r * T2.y) / (q + r))};
}

void Intercept(Cpu& c) {
  TSideControl& k = c.control;
  k.HeldDirection = c.fwd;
  const TTargetPoint Q = BallAfter(LeadTime(c));
  const TVector3& ball = BallPosition;
  if (RestartSide == c.o && BallSpeedSq > 10 && ball.z < LowBall && FrameCounter % 16 == 0 &&
      int64_t{c.g} < int64_t{c.m} + TackleRange && c.mF < ForecastReach && TryCpuTackle(c.s, Q))
    return;
  RingSlotAhead(k) = Q;
  TTargetPoint T = k.TargetRing[k.TargetRingIndex & 31u];
  if (ball.z < LowBall && RestartSide == c.o && c.other.Direction != dir::None && c.g < MarkingRange &&
      c.other.Holding == 0 && 100 * int64_t{c.m} > 160 * int64_t{c.g})
    T = Mark(c, T);
  const TTargetPoint& back = DirectionVector(k.HeldDirection);
  T = {Narrow(T.x - 17 * int64_t{back.x}), Narrow(T.y - 17 * int64_t{back.y})};
  k.Direction = DirectionToWide(PositionOf(c.P), T);
}

void OpenPlay(Cpu& c) {
  if (SteerCpuShot(c.s)) return;
  TSideControl& k = c.control;
  k.TurnCounter = WrapAdd(k.TurnCounter, 1);
  k.TargetRingIndex = static_cast<uint8_t>((k.TargetRingIndex + 1) % 32);
  RingSlotAhead(k) = BallForecast;
  if (k.HeldDirection == dir::None) k.HeldDirection = c.fwd;
  const bool possession = InPossession(c);
  const TVector3& ball = BallPosition;
  if (possession && c.m < 306 && BallSpeedSq < 60 && ball.z < FeetHeight && OnTheBall(c)) return;
  if (possession && c.m < 225 && BallSpeedSq < 35 && ball.z < LowBall) {
    Dribble(c);
    return;
  }
  if (Chase(c)) return;
  Intercept(c);
}

}  // namespace

void CpuController(uint8_t side) {
  if (side > 1) return;
  TSideControl& k = SideControls[side];
  k.KickPressed = k.KickReleased = 0;  // a held kick stays held
  k.PassPressed = k.PassHeld = k.PassReleased = 0;
  if (MatchState != state::OpenPlay) {
    TakeRestart(side);
    return;
  }
  const uint8_t o = static_cast<uint8_t>(1 - side);
  const int32_t a = ActiveIndex[side];
  TPerson* P = ActivePlayer[side];
  if (P == nullptr || a < 0 || a >= PlayersPerSide) return;
  // The challenger: of the other side's active and support players, the
  // nearer to the ball, the active one on a tie.
  int32_t ci = ActiveIndex[o];
  const int32_t si = SupportIndex[o];
  if (DistanceOf(o, si) < DistanceOf(o, ci)) ci = si;
  Cpu c{side,
        o,
        k,
        SideControls[o],
        *P,
        BallDistances[side][a],
        PredictedDistances[side][a],
        Player(o, ci),
        DistanceOf(o, ci),
        Forward(side),
        ForwardSign(side)};
  OpenPlay(c);
}

bool SteerCpuShot(uint8_t side) {
  if (side > 1) return false;
  TSideControl& k = SideControls[side];
  const uint8_t o = static_cast<uint8_t>(1 - side);
  const int32_t power = k.AfterTouch;
  if (power <= AfterTouchSpent) {
    k.KickHeld = 0;
    return false;
  }
  // A weak kick lets go of the lift sooner the nearer the goal.
  if (power < AfterTouchWeak && Draw(GoalDistance[o]) < ReleaseNearGoal) k.KickHeld = 0;
  if (GoalDistance[o] >= SteerRange) return false;
  TDirection d = KnownDirection(k.HeldDirection);
  const TVector3& v = BallVelocity;
  const TVector3& ball = BallPosition;
  if (2 * Abs64(v.y) > Abs64(v.x) || GoalDistance[o] < SteerGoalward) {
    // Bent toward the strip inside the post where it crosses the goal line.
    const int64_t along = HalfLength - Abs64(int64_t{ball.y} - HalfwayLine);
    const int64_t n = v.y == 0 ? 100 : Abs64(along / v.y);
    const int64_t X = ball.x + int64_t{v.x} * n;
    if (X < StripLeftOuter || (X > Middle && X < StripRightInner)) {
      d = dir::Right;
    } else if (X > StripRightOuter || (X > StripLeftInner && X < Middle)) {
      d = dir::Left;
    } else {
      d = dir::None;
    }
  } else if (GoalDistance[o] > SteerWide) {
    if (side == 0) {
      d = BallForecast.y > HalfwayLine && v.y > 0 ? dir::Up : dir::None;
    } else {
      d = BallForecast.y < HalfwayLine && v.y < 0 ? dir::Down : dir::None;
    }
  }
  k.Direction = d;
  k.HeldDirection = d;
  return true;
}
