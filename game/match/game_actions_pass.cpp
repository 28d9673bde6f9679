// Passes and shots: the receiver a pass looks for (a computer side tests
// the lane to him, set pieces take nearer mates, a human side looks along
// its direction), the lead and the error of the pass, its speed from the
// distance; and the aim of a shot from the keeper's place.
//
// The rule a reader must know: roots are taken through SqrtLookup, which
// also answers past the table (the long passes and the persons parked off
// the pitch reach there); the random draws come in the order written, x
// before y, each magnitude before its sign.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

namespace {

int32_t Narrow(int64_t v) { return static_cast<int32_t>(v); }
int64_t Abs64(int64_t v) { return v < 0 ? -v : v; }
// A squared distance shifted as the unsigned value it is.
int64_t Shr8(int32_t v) { return static_cast<uint32_t>(v) >> 8; }

bool ComputerSide(uint8_t s) { return SideControls[s].ControlType == control::Computer; }

bool SetPiece() {
  return MatchState == state::ThrowIn || MatchState == state::KeeperHolds ||
         MatchState == state::FreeKick;
}

TTargetPoint PlaceOf(uint8_t s, int32_t i) { return PositionOf(*SidePlayers[s][i]); }

// ---- Receivers

constexpr int32_t None = -1;

struct Choice {
  int32_t best = None;
  int64_t L = 746496;  // 864 units squared
};

// An opponent inside the ellipse round the line from the ball to the mate;
// a better passer draws it wider.
bool LaneBlocked(uint8_t s, uint8_t o, const TPerson& P, int32_t i, int64_t w) {
  const int32_t B = SqrtLookup(((int64_t{P.passing} + 10) * w / 100) >> 8);
  for (int32_t j = 1; j < PlayersPerSide; ++j) {
    if (BallDistances[o][j] <= 5184) continue;
    const int64_t span = int64_t{SqrtLookup(Shr8(BallDistances[o][j]))} +
                         SqrtLookup(Shr8(OpponentDistances[s][i][j]));
    if (span < B) return true;
  }
  return false;
}

// A computer side passes only to a free mate beyond 144 units with an open
// lane; one outside the chosen direction counts ten times as far.
void ComputerReceiver(uint8_t s, uint8_t o, const TPerson& P, int32_t passer, TDirection m,
                      Choice& c) {
  const int64_t u = (int64_t{P.control} - 25) * 108;
  for (int32_t i = 1; i < PlayersPerSide; ++i) {
    if (i == passer) continue;
    const int64_t w = BallDistances[s][i];
    if (w <= 20736 || SidePlayers[s][i]->NearestSpacing <= u || w >= c.L) continue;
    if (LaneBlocked(s, o, P, i, w)) continue;
    if (InDirectionSector(PositionOf(P), PlaceOf(s, i), m)) {
      c.best = i;
      c.L = w;
    } else if (10 * w < c.L) {
      c.best = i;
      c.L = 10 * w;
    }
  }
}

// At a throw-in, a keeper's throw or a free kick any mate beyond 48 units
// will do; one outside the direction counts twenty times as far.
void SetPieceReceiver(uint8_t s, const TPerson& P, int32_t passer, TDirection m, Choice& c) {
  bool outside = false;
  for (int32_t i = 1; i < PlayersPerSide; ++i) {
    if (i == passer) continue;
    const int64_t w = BallDistances[s][i];
    if (w <= 2304 || w >= c.L) continue;
    if (InDirectionSector(PositionOf(P), PlaceOf(s, i), m)) {
      c.best = i;
      c.L = w;
      outside = false;
    } else if (20 * w < c.L) {
      c.best = i;
      c.L = 20 * w;
      outside = true;
    }
  }
  if (outside) c.L /= 20;
}

// A human side passes along its direction to a mate beyond 72 units, the
// goalkeeper too.
void HumanReceiver(uint8_t s, const TPerson& P, int32_t passer, TDirection m, Choice& c) {
  for (int32_t i = 0; i < PlayersPerSide; ++i) {
    if (i == passer) continue;
    const int64_t w = BallDistances[s][i];
    if (w > 5184 && w < c.L && InDirectionSector(PositionOf(P), PlaceOf(s, i), m)) {
      c.best = i;
      c.L = w;
    }
  }
}

// ---- The ball played

// Nobody to pass to: a lofted ball ahead.
void LoftedBall(const TPerson& P) {
  TVector3& v = BallVelocity;
  const TTargetPoint& run = RunVelocity(P.direction);
  const int32_t jx = Random(2048);
  v.x = jx - 1024 + run.x * 180 / 100;
  const int32_t jy = Random(2048);
  v.y = jy - 1024 + run.y * 180 / 100;
  v.z = 1260;
  PlayEffect(3, 8);
}

// The error of one coordinate: two draws of the size, then the sign.
int32_t PassError(int32_t e) {
  const int32_t small = Random(e);
  const int32_t large = Random(2 * e);
  const int32_t sign = Random(2) == 1 ? 1 : -1;
  return (small + large) * sign;
}

// Round(sqrt(sqrt(L)) x 435) in the game's single precision.
int32_t PassSpeed(int64_t L) {
  const float root = std::sqrt(std::sqrt(static_cast<float>(L)));
  return static_cast<int32_t>(std::nearbyint(root * 435.0f));
}

void PassTo(uint8_t s, TPerson& P, int32_t r, int64_t L) {
  const uint8_t o = static_cast<uint8_t>(1 - s);
  const TVector3& ball = BallPosition;
  TVector3& v = BallVelocity;
  ++MatchStats.side[s].passes;
  PassTarget = PlaceOf(s, r);
  const int64_t root = SqrtLookup(L / 8);
  int64_t t = root * (ComputerSide(s) ? 105 : 120) / 40;
  P.direction = FacingDirection(PositionOf(P), PassTarget);
  if (r != 0) {
    const int64_t lead = t * (Random(80) + 80);
    PassTarget.y = Narrow(o == 1 ? PassTarget.y + lead : PassTarget.y - lead);
  }
  if (PassTimer > -40) {
    t = t * (5 * int64_t{PassTimer} + 300) / 100;
    L = L * (320 - int64_t{PassTimer}) / 400;
  }
  // A damaged passing rating above 120 makes no negative spread.
  const int32_t e = Narrow(std::clamp<int64_t>(t * (120 - int64_t{P.passing}), 0, INT32_MAX / 2));
  PassTarget.x = Narrow(int64_t{PassTarget.x} + PassError(e));
  PassTarget.y = Narrow(int64_t{PassTarget.y} + PassError(e));
  PassTarget.x = std::clamp(PassTarget.x, TouchLineLeft, TouchLineRight);
  PassTarget.y = std::clamp(PassTarget.y, GoalLine0, GoalLine1);
  v.x = Narrow((int64_t{PassTarget.x} - ball.x) / 256);
  v.y = Narrow((int64_t{PassTarget.y} - ball.y) / 256);
  L = std::clamp<int64_t>(L, 14400, 451584);
  const int32_t S = PassSpeed(L);
  v.z = 0;
  const TPoint3D scaled = ScaleVector({v.x, v.y, v.z}, S + 2500);
  v.x = scaled.x;
  v.y = scaled.y;
  v.z = S / 9 - static_cast<int32_t>(static_cast<uint32_t>(ball.z) >> 4) + 175;
  PassSide = s;
  PassReceiver = r;
  PassTimer = S / 150;
  PassSlack = BallDistances[s][r];
  PlayEffect(3, S / 324);
}

// ---- Shots

constexpr int32_t GoalMiddle = 0x108000;

int32_t AimX(uint8_t s, const TPerson& P, int32_t lineY) {
  const TPerson& k = *Keepers[1 - s];
  const TVector3& ball = BallPosition;
  const TDirection d = KnownDirection(P.direction);
  const TTargetPoint& run = RunVelocity(d);
  int64_t e;
  if (run.y != 0)
    e = ball.x + (int64_t{lineY} - ball.y) / run.y * run.x;
  else
    e = d == dir::Left ? GoalPostLeft : GoalPostRight;
  // Sideways more than his distance off the line plus 72 units.
  const int64_t offLine = 0x158000 - Abs64(int64_t{0x188000} - k.y);
  if (Abs64(int64_t{k.x} - GoalMiddle) > offLine + 0x12000 && run.y != 0)
    return 0x102000 + Random(0xC000);
  if (ComputerSide(s)) {
    int64_t seen = ball.x;
    if (Random(100) < P.control - 10 && k.y != ball.y) {
      // The keeper's place seen from the ball, projected on the goal line
      // and mirrored about the middle; level with the ball he is not seen.
      const int64_t ratio = (int64_t{lineY} - ball.y) / (int64_t{k.y} - ball.y);
      seen = 0x210000 - (int64_t{k.x} - ball.x) * ratio - ball.x;
    }
    if (seen >= GoalMiddle) return 0x10E000 + Random(0x30000);
    return 0x102000 - Random(0x30000);
  }
  if (e >= GoalMiddle) return 0x114000 + Random(0x12000);
  return 0xFC000 - Random(0x12000);
}

}  // namespace

bool MakePass(uint8_t s) {
  if (s > 1) return false;
  const uint8_t o = static_cast<uint8_t>(1 - s);
  const TVector3& ball = BallPosition;
  if (!((ball.z <= 34133 || MatchState == state::ThrowIn) && BallSpeedSq <= 80)) return false;
  const auto active = [](uint8_t side) {
    const int32_t i = ActiveIndex[side];
    return i >= 0 && i < PlayersPerSide ? int64_t{BallDistances[side][i]} : INT64_MAX / 4;
  };
  if (MatchState != state::KeeperHolds && 2 * active(s) > active(o)) return false;
  const int32_t passer = SideControls[s].Player < PlayersPerSide ? SideControls[s].Player : 0;
  RestartTaker = static_cast<uint8_t>(passer);
  TPerson& P = *SidePlayers[s][passer];
  if (P.Running == 0) return false;
  const TDirection m = SideControls[s].Direction;
  Choice c;
  if (ComputerSide(s)) {
    ComputerReceiver(s, o, P, passer, m, c);
    if (c.best != None)
      c.L = BallDistances[s][c.best];
    else if (!SetPiece())
      return false;
    if (SetPiece()) SetPieceReceiver(s, P, passer, m, c);
  } else if (SetPiece()) {
    SetPieceReceiver(s, P, passer, m, c);
  } else {
    HumanReceiver(s, P, passer, m, c);
  }
  if (c.best == None && MatchState == state::ThrowIn) return false;
  if (c.best == None)
    LoftedBall(P);
  else
    PassTo(s, P, c.best, c.L);
  KickClock = 0;
  RestartSide = s;
  SideControls[s].AfterTouch = 0;
  BallSpeedSq = BallSpeedSquared(BallVelocity);
  LoftedKick = 0;
  return true;
}

void ShootAtGoal(uint8_t s, int32_t power) {
  if (s > 1 || ActivePlayer[s] == nullptr || Keepers[1 - s] == nullptr) return;
  const uint8_t o = static_cast<uint8_t>(1 - s);
  const TPerson& P = *ActivePlayer[s];
  const TVector3& ball = BallPosition;
  TVector3& v = BallVelocity;
  power = std::max(power, 0);
  const int32_t lineY = s == 0 ? GoalLine1 : GoalLine0;
  const int32_t aim = AimX(s, P, lineY);
  int64_t vx = (int64_t{aim} - ball.x) / 128;
  int64_t vy = (int64_t{lineY} - ball.y) / 128;
  // Running spoils the aim.
  const int64_t l = (100 - int64_t{P.shooting}) * (static_cast<uint32_t>(power) >> 1);
  if (l > 0) {
    vx += l * P.vx / 12000;
    vy += l * P.vy / 12000;
  }
  // Close in, the shot is softer.
  if (GoalDistance[o] >= 0 && GoalDistance[o] < 20736)
    power = Narrow(int64_t{power} * (SqrtLookup(GoalDistance[o]) + 144) / 288);
  const TPoint3D scaled = ScaleVector({Narrow(vx), Narrow(vy), v.z}, WrapMul(power, 47));
  v.x = scaled.x;
  v.y = scaled.y;
  ShotClock = 0;
  ++MatchStats.side[s].shots;
}
