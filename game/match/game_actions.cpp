// What each side's active player does with its controller this step: the
// restarts he starts, the sliding tackle and its foul, and in open play
// running, support runs, the trap and hold, kicks, volleys, headers and the
// dribbling touch.
//
// The rule a reader must know: the sides are handled in a random order, and
// the first side that plays the ball (a pass, a kick or a shot) ends the call,
// so only one kick is ever made in a step. Squared distances are in pitch
// units; every random draw is its own statement, in the order written.
#include <algorithm>
#include <cstdint>

#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

namespace {

// What one side's turn leaves: the other side still to handle, or the call
// over because the ball was played.
enum class Turn { NextSide, CallEnds };

int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// A wide intermediate taken back to 32 bits as the original's registers
// held it (modulo 2^32).
int32_t Narrow(int64_t v) { return static_cast<int32_t>(v); }

bool OnPitch(int32_t x, int32_t y) {
  return x > TouchLineLeft && x < TouchLineRight && y > GoalLine0 && y < GoalLine1;
}

TVector3& Ball() { return BallPosition; }

TPerson* Player(int32_t side, int32_t index) {
  if (side < 0 || side > 1 || index < 0 || index >= PlayersPerSide) return nullptr;
  return SidePlayers[side][index];
}

int32_t FirstPose(const TPerson& p, int32_t act) {
  const int32_t k = p.kind >= 0 && p.kind < 3 ? p.kind : kind::Outfield;
  return AnimationTable[k][act][AnimFirst];
}

void RunIn(TPerson& p, TDirection d) {
  p.direction = d;
  p.Running = 1;
}

// ---- Skid marks

// The newest mark of the ring; a slide lays the next one.
int32_t NewestSkidMark = 0;

void LaySkidMark(const TPerson& p) {
  NewestSkidMark = (NewestSkidMark + 1) % 32;
  const int32_t turn = Random(128);
  TObjectRecord* mark = TackleMarks[NewestSkidMark];
  if (mark == nullptr || p.object == nullptr) return;
  mark->x = p.object->x;
  mark->y = p.object->y;
  mark->yaw = static_cast<int16_t>((DirectionHeading(p.direction) + turn - 64) & AngleMask);
  if (mark->modelPoints != nullptr && mark->pointCount > 2) mark->modelPoints[2].y = 0;
  ColourSkidMark(*mark);
}

// The mark follows the sliding player and grows longer each step.
void FollowSkidMark(const TPerson& p) {
  TObjectRecord* mark = TackleMarks[NewestSkidMark];
  if (mark == nullptr || p.object == nullptr) return;
  mark->x = p.object->x;
  mark->y = p.object->y;
  if (mark->modelPoints != nullptr && mark->pointCount > 2)
    mark->modelPoints[2].y = WrapSub(mark->modelPoints[2].y, 10 - PitchType);
  ColourSkidMark(*mark);
}

// ---- The side's turn

struct Side {
  uint8_t s, o;
  TSideControl& control;
  TPerson& P;
  int32_t a;
  TPerson* Q;  // the other side's active player
  int32_t qIndex;
  TDirection g;
  int32_t skill;
  int32_t d, dQ;
};

// The restarts a side starts with its buttons.
Turn RestartHooks(Side& t) {
  TSideControl& c = t.control;
  TPerson& P = t.P;
  switch (MatchState) {
    case state::GoalKick:
    case state::KeeperHolds:
      if (t.s != RestartSide) break;
      if (t.g != dir::None) RestartDirection = t.g;
      if ((c.KickPressed != 0 || c.PassPressed != 0) && StateTicks < 60) StateTicks = 60;
      break;
    case state::Penalty:
    case state::Shootout:
      if (MatchSubState == 1 && t.s == RestartSide && c.KickPressed != 0) SetMatchSubState(2);
      break;
    case state::FreeKick:
    case state::Corner:
      if (MatchSubState != 1 || t.s != RestartSide) break;
      if (t.g != dir::None) RestartDirection = t.g;
      if (c.KickPressed != 0) {
        RunIn(P, RestartDirection);
        SetMatchSubState(2);
      } else if (c.PassPressed != 0) {
        RunIn(P, RestartDirection);
        PassTimer = -100;
        SetMatchSubState(2);
        StateTicks = 1000;
      }
      break;
    case state::ThrowIn: {
      if (MatchSubState != 1 || StateTicks <= 5 || P.action != action::ThrowIn) break;
      if (t.g != dir::None) RestartDirection = t.g;
      TVector3& v = BallVelocity;
      if (c.KickPressed != 0) {
        const bool long_throw = t.g != dir::None;
        const int32_t f = long_throw ? 200 : 90;
        const TTargetPoint& run = RunVelocity(P.direction);
        v.x = run.x * f / 100 + RestartParam / 8;
        const int32_t spread = Random(3072);
        v.y = spread - 1536 + run.y * f / 100;
        v.z = long_throw ? 1350 : 1170;
        c.AfterTouch = 75;
        P.PoseStep = 1;
        SetMatchSubState(2);
        return Turn::CallEnds;
      }
      if (c.PassPressed != 0) {
        P.Running = 1;
        PassTimer = -100;
        MakePass(t.s);
        v.x = v.x * 4 / 5;
        v.y = v.y * 4 / 5;
        v.z = 0;
        if (v.x > 1000 || v.x < -1000) {
          P.PoseStep = 1;
          SetMatchSubState(2);
        }
        return Turn::CallEnds;
      }
      break;
    }
    default:
      break;
  }
  return Turn::NextSide;
}

// No contact is judged 15 to 60 steps after a slide won the ball.
bool ContactWindow() { return SlideClock < -60 || SlideClock > -15; }

// A foul the referee may excuse: the players apart and the tackler near the
// ball, or the referee's card chance not reached.
bool ExcusedFoul(int32_t d) {
  if (DuelDistance >= 25) {
    const int32_t r = Random(20) + 115 - MatchReferee.Keeping;
    if (int64_t{r} * r >= d) return true;
  }
  return Random(100) > MatchReferee.Speed;
}

void Slide(Side& t) {
  TPerson& P = t.P;
  TVector3& ball = Ball();
  TVector3& v = BallVelocity;
  FollowSkidMark(P);
  if (t.d < P.tackling * 4 - 50 && ball.z < 0x4000) {
    const TTargetPoint& run = RunVelocity(t.g);
    v.x = Narrow((int64_t{P.speed} * run.x / 150 + P.vx) / 3 + int64_t{v.x} * 3 / 5);
    v.y = Narrow((int64_t{P.speed} * run.y / 150 + P.vy) / 3 + int64_t{v.y} * 3 / 5);
    v.z = Narrow((int64_t{v.z} + 450) / 4);
    RestartSide = t.s;
    RestartTaker = static_cast<uint8_t>(t.a);
    LoftedKick = 0;
    SlideClock = 0;
  }
  TPerson* Q = t.Q;
  if (Q == nullptr || DuelDistance >= 169 || Q->action == action::Slide || P.Running == 0 ||
      !ContactWindow())
    return;
  Q->direction = SideControls[t.o].Direction;
  Q->action = action::Fallen;
  Q->PoseIndex = FirstPose(*Q, action::Fallen);
  Q->PoseStep = 1;
  Q->Running = 1;
  Q->z = Q->vz = 0;
  if (SlideClock >= -120) {
    PlayCrowdBoo(Random(25) + 30);
    return;
  }
  RestartSide = t.o;
  SetMatchState(state::FreeKick);
  RestartTaker = static_cast<uint8_t>(t.qIndex);
  if (ExcusedFoul(t.d)) {
    PlayCrowdBoo(Random(10) + 70);
    PendingBooking = 0;
  } else {
    PlayCrowdBoo(Random(10) + 90);
    if (GameOptions[option::Bookings] == 1) PendingBooking = static_cast<uint8_t>(t.a);
  }
}

// The second man goes the same way when the ball is far and he is nearer it.
void SupportRun(Side& t) {
  if (t.control.ControlType == control::Computer || MatchState != state::OpenPlay) return;
  if (t.P.Running == 0 || !(t.d > 1444 || Ball().z > 51200)) return;
  TPerson* m = Player(t.s, SupportIndex[t.s]);
  if (m == nullptr || m == &t.P) return;
  if (2 * int64_t{BallDistances[t.s][SupportIndex[t.s]]} >= 6 * int64_t{t.d}) return;
  if (m->vz != 0 || m->action != action::Normal) return;
  const TTargetPoint& run = RunVelocity(t.g);
  if (OnPitch(WrapAdd(m->x, run.x), WrapAdd(m->y, run.y))) RunIn(*m, t.g);
}

enum class Step { Go, SideDone, CallEnds };

// Pass, trap and hold, for a slow ball.
Step PassTrapHold(Side& t) {
  TSideControl& c = t.control;
  TPerson& P = t.P;
  TVector3& ball = Ball();
  if (c.PassPressed != 0 && t.d < 400) {
    c.Holding = 0;
    if (MakePass(t.s)) return Step::CallEnds;
  } else if (c.PassHeld != 0 && KickClock > 10 && ball.z < 5120 && BallSpeedSq < 50 && t.d < 196 &&
             2 * int64_t{t.d} < t.dQ) {
    c.Holding = 1;
    ball.x = Narrow((int64_t{P.x} + 4 * int64_t{ball.x}) / 5);
    ball.y = Narrow((int64_t{P.y} + 4 * int64_t{ball.y}) / 5);
    BallVelocity = {0, 0, 0};
  }
  if (c.Holding == 0) return Step::Go;
  P.Running = 0;
  c.Holding = t.d < 196 && ball.z < 5120 ? 1 : 0;
  if (c.PassHeld != 0) return Step::SideDone;
  c.Holding = 0;
  if (t.g == dir::None) return Step::Go;
  RunIn(P, t.g);
  MakePass(t.s);
  P.Running = 0;
  return Step::CallEnds;
}

// A kick struck high loses more of its strength far from goal.
int32_t NearGoalCut(int32_t K, uint8_t o) {
  const int64_t factor = GoalDistance[o] < 97344 ? 195 : 170;
  return Narrow((int64_t{K} * factor) >> 8);
}

void Kick(Side& t, int32_t h) {
  TSideControl& c = t.control;
  TPerson& P = t.P;
  TVector3& ball = Ball();
  TVector3& v = BallVelocity;
  h = std::min(h, 17066);
  P.vz = -1001;
  int32_t K = KickPowerTable[t.d];
  if (t.dQ < 400) K = Narrow(int64_t{K} * SqrtLookup(t.dQ) / 20);
  const TPerson* last = Player(RestartSide, RestartTaker);
  const int64_t touch = KickPower(last != nullptr ? last->control : 0);
  c.AfterTouch = Narrow(touch * (102400 - int64_t{h}) / 102400);
  if (P.z > 0) {
    h = (51200 - h) / 5;
    K = NearGoalCut(K, t.o);
    P.x = Narrow(P.x + (int64_t{ball.x} - P.x) / 3);
    P.y = Narrow(P.y + (int64_t{ball.y} - P.y) / 3);
  }
  for (int twice = 0; twice < 2; ++twice)
    K = h < 40960 ? Narrow(int64_t{K} - h / 800) : NearGoalCut(K, t.o);
  // A raised ball or a close challenger must not make the kick go backward.
  K = std::max(K, 0);
  if (TargetInDirection(PositionOf(P), GoalPoints[t.o], t.g) && GoalDistance[t.o] < 207936) {
    ShootAtGoal(t.s, K);
  } else {
    ++MatchStats.side[t.s].passes;
    const TTargetPoint& run = RunVelocity(t.g);
    const int32_t jx = Random(2048);
    v.x = Narrow(jx - 1024 + int64_t{K} * (int64_t{P.vx} + 3 * run.x) / 400);
    const int32_t jy = Random(2048);
    v.y = Narrow(jy - 1024 + int64_t{K} * (int64_t{P.vy} + 3 * run.y) / 400);
    P.direction = t.g;
  }
  v.z = 100 - h / 40;
  RestartSide = t.s;
  RestartTaker = static_cast<uint8_t>(t.a);
  LoftedKick = ball.z > 25600 ? 1 : 0;
  SideControls[t.o].AfterTouch = 0;
  PlayEffect(3, K / 7);
}

// A slide at a ball ahead on the ground, or a jump for a high one.
void SlideOrJump(Side& t) {
  TPerson& P = t.P;
  const TVector3& ball = Ball();
  if (ball.z < 17066 && AheadOfDirection(PositionOf(P), {ball.x, ball.y}, t.g)) {
    P.action = action::Slide;
    P.PoseIndex = FirstPose(P, action::Slide);
    P.PoseStep = 1;
    LaySkidMark(P);
  } else if (ball.z > 34133) {
    P.vz = 1799;
    t.control.HeldDirection = P.direction;
  }
}

// Kick, volley or header; Go when neither the buttons nor a volley ask for one.
Step StrikeBall(Side& t) {
  TSideControl& c = t.control;
  TPerson& P = t.P;
  const TVector3& ball = Ball();
  const bool volley = P.z > 0 && P.vz > -1000 && t.d < 342;
  if (BallSpeedSq >= 140 || !(c.KickPressed != 0 || volley)) return Step::Go;
  const int32_t h = WrapSub(ball.z, P.z);
  if (t.d >= 0 && t.d < 380 && h < 51200) {
    Kick(t, h);
    return Step::CallEnds;
  }
  if (P.z == 0 && P.Running != 0 && (t.d > 1024 || (ball.z > 25600 && t.d > 16))) SlideOrJump(t);
  return Step::SideDone;
}

// The dribbling touch: the ball drawn toward his feet ahead of him, pushed
// on by his run.
void Touch(Side& t) {
  TSideControl& c = t.control;
  TPerson& P = t.P;
  TVector3& ball = Ball();
  TVector3& v = BallVelocity;
  c.Dribbling = c.DribbleAssist;
  if (BallSpeedSq < 20 && TouchSoundClock > 15) {
    PlayEffect(4, BallSpeedSq * 3 / 5);
    TouchSoundClock = 0;
  }
  const int64_t m = SqrtLookup(t.d);
  const int64_t w = std::max<int64_t>(55, 30 * m - t.skill);
  const TTargetPoint& unit = DirectionVector(t.g);
  ball.x = Narrow((55 * (P.x + unit.x * m) + w * ball.x) / (w + 55));
  ball.y = Narrow((55 * (P.y + unit.y * m) + w * ball.y) / (w + 55));
  const int64_t C = std::min(BallSpeedSq - 1, 31);
  const int64_t F = (300 - int64_t{t.skill}) * P.speed * (242 - 8 * C) * C / 5200;
  v.x = Narrow((72 * int64_t{v.x} + 28 * (unit.x * F / 3600 + P.vx)) / 100);
  v.y = Narrow((72 * int64_t{v.y} + 28 * (unit.y * F / 3600 + P.vy)) / 100);
  v.z = Narrow((int64_t{v.z} + 170 - ball.z / 20) / 3);
}

Turn OpenPlay(Side& t) {
  TSideControl& c = t.control;
  TPerson& P = t.P;
  if (P.action == action::Slide) {
    Slide(t);
    return Turn::NextSide;
  }
  if (P.action == action::Fallen) return Turn::NextSide;
  if (P.vz == 0) {
    if (t.g != dir::None) {
      RunIn(P, t.g);
      c.LastDirection = t.g;
    } else {
      P.direction = c.LastDirection;
      P.Running = 0;
    }
  } else {
    P.direction = c.HeldDirection;
  }
  SupportRun(t);
  if (BallSpeedSq < 140) {
    const Step held = PassTrapHold(t);
    if (held == Step::CallEnds) return Turn::CallEnds;
    if (held == Step::SideDone) return Turn::NextSide;
  }
  const Step strike = StrikeBall(t);
  if (strike == Step::CallEnds) return Turn::CallEnds;
  if (strike == Step::SideDone) return Turn::NextSide;
  const TVector3& ball = Ball();
  if (BallSpeedSq >= 90 || ball.z >= 30720 || t.d >= 900) {
    c.Dribbling = c.KickLatch = 0;
    return Turn::NextSide;
  }
  if (c.Dribbling != 0 && t.s == RestartSide && !KeepBallAtFeet(c, &P, t.d, t.g, t.dQ))
    return Turn::NextSide;
  if (t.d >= 196 || KickClock <= 6) return Turn::NextSide;
  RestartSide = t.s;
  RestartTaker = static_cast<uint8_t>(t.a);
  LoftedKick = 0;
  if (P.Running != 0) {
    Touch(t);
  } else {
    TVector3& v = BallVelocity;
    v.x = Narrow(int64_t{v.x} * 83 / 100);
    v.y = Narrow(int64_t{v.y} * 83 / 100);
    v.z = Narrow(int64_t{v.z} * 83 / 100);
  }
  return Turn::NextSide;
}

Turn HandleSide(uint8_t s) {
  const uint8_t o = static_cast<uint8_t>(1 - s);
  const int32_t a = ActiveIndex[s];
  TPerson* P = ActivePlayer[s];
  if (P == nullptr || a < 0 || a >= PlayersPerSide) return Turn::NextSide;
  TSideControl& c = SideControls[s];
  const int32_t qIndex = ActiveIndex[o];
  const bool qKnown = qIndex >= 0 && qIndex < PlayersPerSide;
  Side t{s,
         o,
         c,
         *P,
         a,
         ActivePlayer[o],
         qKnown ? qIndex : 0,
         KnownDirection(c.Direction),
         (P->control + 85) >> 1,
         BallDistances[s][a],
         qKnown ? BallDistances[o][qIndex] : INT32_MAX};
  if (P->action == action::OffPitch) {
    P->direction = t.g;
    return Turn::NextSide;
  }
  c.Player = static_cast<uint8_t>(a);
  if (P->vz != 0) c.KickPressed = c.KickReleased = c.PassPressed = c.PassReleased = 0;
  if (MatchState == state::OpenPlay) return OpenPlay(t);
  return RestartHooks(t);
}

}  // namespace

void ApplyControllers() {
  ReadControllers();
  const auto first = static_cast<uint8_t>(1 - Random(2));
  if (HandleSide(first) == Turn::CallEnds) return;
  HandleSide(static_cast<uint8_t>(1 - first));
}
