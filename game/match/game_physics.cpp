// The bodies on the pitch, once per step: every player's distance to the
// ball and each side's active and support player, the push between persons
// that overlap, the officials, every person's animation and run, and the
// dribbling touch; also the kick power and the cameras' two angle helpers.
//
// The rule a reader must know: squared distances are in pitch units, from
// coordinates shifted right by 10 as unsigned values, and every sum and
// product wraps as the 32-bit original's did (through WrapAdd and WrapMul;
// signed overflow is never left to the compiler).
#include <cmath>

#include "engine/krx.h"
#include "game/match/game.h"

int32_t BallDistances[2][PlayersPerSide];
int32_t PredictedDistances[2][PlayersPerSide];
int32_t ActiveIndex[2];
int32_t SupportIndex[2];
int32_t ForecastIndex[2];
int32_t ForecastSecondIndex[2];
int32_t ActiveDistance[2];
uint8_t PossessionSide = 0;
int32_t DuelDistance = 0;
int32_t GoalDistance[2];
int32_t RefereeDistance = 0;
int32_t OpponentDistances[2][PlayersPerSide][PlayersPerSide];

namespace {

int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t Square(int32_t v) { return WrapMul(v, v); }

// A coordinate in pitch units: shifted as an unsigned value.
int32_t Units(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) >> 10); }

// Squared distance in pitch units, without the +1 the ball distances add.
int32_t SquaredUnits(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  return WrapAdd(Square(Units(ax) - Units(bx)), Square(Units(ay) - Units(by)));
}

int32_t PlainDistance(const TPerson& p, int32_t bx, int32_t by) {
  return WrapAdd(SquaredUnits(p.x, p.y, bx, by), 1);
}

// ---- Distances

// The world has its persons once the set-up has made them; before that the
// steps that walk the sides have nothing to measure.
bool SidesPlaced() {
  for (const auto& side : SidePlayers)
    for (const TPerson* p : side)
      if (p == nullptr) return false;
  for (const TPerson* o : Officials)
    if (o == nullptr) return false;
  return true;
}

// A goalkeeper who is diving or catching is measured at half his sideways
// distance, with a term for the ball's height.
int32_t KeeperDistance(const TPerson& k) {
  const TVector3& b = BallPosition;
  if (k.action == action::Normal) return PlainDistance(k, b.x, b.y);
  const int32_t across = static_cast<int32_t>(static_cast<uint32_t>(k.x) >> 11) - (Units(b.x) >> 1);
  const int32_t height = WrapSub(34133, b.z) / 6000;
  return WrapAdd(WrapAdd(WrapAdd(Square(across), Square(Units(k.y) - Units(b.y))), Square(height)), 1);
}

// The nearest and second nearest of the outfield players 1..10 by the
// values given; strict comparisons, so the lower index wins a tie.
struct Nearest {
  int32_t first = 1, second = 2;
};
Nearest NearestOutfield(const int32_t* distances) {
  Nearest n;
  int32_t best = 0x7FFFFFFF, next = 0x7FFFFFFF;
  for (int32_t i = 1; i < PlayersPerSide; ++i) {
    if (distances[i] < best) {
      next = best;
      n.second = n.first;
      best = distances[i];
      n.first = i;
    } else if (distances[i] < next) {
      next = distances[i];
      n.second = i;
    }
  }
  return n;
}

// Goal mouth g's distance: the x term is 0 while the ball is level with the
// mouth, otherwise taken from the nearer post.
int32_t GoalMouthDistance(int32_t goalLineUnits) {
  const int32_t bx = Units(BallPosition.x), by = Units(BallPosition.y);
  int32_t across = 0;
  if (BallPosition.x >= 0x120001)
    across = Square(1152 - bx);
  else if (BallPosition.x <= 0xEFFFF)
    across = Square(960 - bx);
  return WrapAdd(WrapAdd(across, Square(goalLineUnits - by)), 1);
}

// While the ball is slow and the side taken to have it is not near it, the
// side nearer the ball takes it.
void UpdatePossession() {
  if (!(BallSpeedSq < 85 && ActiveDistance[PossessionSide & 1] > 576)) return;
  const int32_t keeper0 = BallDistances[0][0], keeper1 = BallDistances[1][0];
  const bool side1 = (ActiveDistance[1] < ActiveDistance[0] && ActiveDistance[1] < keeper0) ||
                     ActiveDistance[0] > keeper1;
  PossessionSide = side1 ? 1 : 0;
}

// The active player is the outfield player nearest the ball, unless even he
// is more than 216 units away: then the one nearest where the ball will be.
void ChooseActivePlayer(int32_t s) {
  for (int32_t i = 0; i < PlayersPerSide; ++i)
    PredictedDistances[s][i] = PlainDistance(*SidePlayers[s][i], BallForecast.x, BallForecast.y);
  const Nearest forecast = NearestOutfield(PredictedDistances[s]);
  ForecastIndex[s] = forecast.first;
  ForecastSecondIndex[s] = forecast.second;
  SupportIndex[s] = forecast.first == ActiveIndex[s] ? forecast.second : forecast.first;
  if (BallDistances[s][ActiveIndex[s]] > 46656) {
    ActiveIndex[s] = forecast.first;
    SupportIndex[s] = forecast.second;
  }
  ActivePlayer[s] = SidePlayers[s][ActiveIndex[s]];
  SideControls[s].Player = static_cast<uint8_t>(ActiveIndex[s]);
  ActiveDistance[s] = BallDistances[s][ActiveIndex[s]];
}

// ---- Separation

int32_t SeparationWeight(int32_t a) { return a >= 0 && a < 10 ? SeparationWeights[a] : 0; }

// Two persons closer than 18 units push each other apart, with a random
// jitter of 2048 either way; balance resists the push.
void PushApart(TPerson& j, TPerson& k, int32_t d) {
  const int32_t c = d < 81 ? 81 : d;
  const int32_t dx = WrapSub(WrapAdd(Random(4096), WrapSub(j.x, k.x)), 2048);
  const int32_t dy = WrapSub(WrapAdd(Random(4096), WrapSub(j.y, k.y)), 2048);
  const int32_t g =
      WrapAdd(WrapMul(c, SeparationWeight(j.action) + SeparationWeight(k.action) + 3), 1);
  const int32_t pj = 230 - j.balance, pk = 230 - k.balance;
  j.vx = WrapAdd(j.vx, WrapMul(dx, pj) / g);
  j.vy = WrapAdd(j.vy, WrapMul(dy, pj) / g);
  k.vx = WrapSub(k.vx, WrapMul(dx, pk) / g);
  k.vy = WrapSub(k.vy, WrapMul(dy, pk) / g);
}

// ---- Officials

void Stand(TPerson& p, TDirection facing) {
  p.direction = facing;
  p.Running = 0;
}
void Run(TPerson& p, TDirection d) {
  p.direction = d;
  p.Running = 1;
}
TTargetPoint BallPoint() { return {BallPosition.x, BallPosition.y}; }
void FaceBall(TPerson& p) { Stand(p, FacingDirection(PositionOf(p), BallPoint())); }
// Runs in the direction; a direction of 0 means he faces the ball and stops.
void RunOrWatch(TPerson& p, TDirection d) {
  if (d == dir::None)
    FaceBall(p);
  else
    Run(p, d);
}

// At a penalty the referee stands beside the spot of the half he is in.
void RefereeAtPenalty(TPerson& r) {
  const TTargetPoint target = {r.x < 0x108000 ? 0xD8000 : 0x138000,
                               r.y > 0x188000 ? 0x298000 : 0x78000};
  const TDirection d = DirectionToWide(PositionOf(r), target);
  if (d != dir::None) {
    Run(r, d);
    return;
  }
  r.x = static_cast<int32_t>((int64_t{r.x} + target.x) / 2);
  r.y = static_cast<int32_t>((int64_t{r.y} + target.y) / 2);
  Stand(r, r.x < 0x108000 ? dir::Right : dir::Left);
}

// In play the referee keeps between 216 and 312 units of the ball and goes
// back toward the halfway line when he is farther from it than the ball.
void RefereeInPlay(TPerson& r) {
  const int64_t c = std::abs(int64_t{r.y} - 0x188000);
  const int64_t b = std::abs(int64_t{BallPosition.y} - 0x188000);
  const TDirection toBall = DirectionToWide(PositionOf(r), BallPoint());
  if (c >= b && c >= 0x30000 && RefereeDistance >= 97344)
    Run(r, r.y <= 0x188000 ? dir::Down : dir::Up);
  else if (RefereeDistance > 97344)
    RunOrWatch(r, toBall);
  else if (RefereeDistance < 46656)
    RunOrWatch(r, Opposite(toBall));
  else
    FaceBall(r);
}

void MoveReferee(TPerson& r) {
  switch (MatchState) {
    case state::GoalKick:
    case state::KeeperHolds:
      RunOrWatch(r, DirectionToWide(PositionOf(r), {CentreSpotX, CentreSpotY}));
      break;
    case state::Penalty:
    case state::Shootout: RefereeAtPenalty(r); break;
    default: RefereeInPlay(r); break;
  }
}

// A linesman keeps level with the ball along his touchline, within 48 units;
// each covers one half.
void MoveLinesman(TPerson& l, int32_t x, TDirection facing) {
  l.x = x;
  const int64_t y = l.y, ball = BallPosition.y;
  if (ball + 0xC000 < y)
    Run(l, dir::Up);
  else if (y < ball - 0xC000)
    Run(l, dir::Down);
  else
    Stand(l, facing);
}

// ---- Animation

// The entry of a person's kind and action; a value outside the table reads
// the kind's normal-play row.
const int32_t* AnimationEntry(int32_t kind, int32_t action) {
  const int32_t k = kind >= 0 && kind < 3 ? kind : kind::Outfield;
  const int32_t a = action >= 0 && action < 10 ? action : action::Normal;
  return AnimationTable[k][a];
}

// The person's scene object takes the points of a pose; a pose that is not
// there, or was made for another model, leaves the object as it is.
void ShowPose(TPerson& p, int32_t pose) {
  TObjectRecord* o = p.object;
  if (o == nullptr || pose < 0 || pose >= InbetweenCount || InbetweenPoses[pose] == nullptr) return;
  if (InbetweenEntryCounts[pose] != static_cast<uint8_t>(o->pointCount + o->polygonCount)) return;
  o->modelPoints = InbetweenPoses[pose];
}

int32_t ClampPose(int32_t pose, const int32_t* e) {
  if (pose < e[AnimFirst]) return e[AnimFirst];
  if (pose > e[AnimLast]) return e[AnimLast];
  return pose;
}

// A jump or a dive: a little faster through the air, poses at half speed,
// gravity, and most of the speed lost on landing.
void Fly(TPerson& p, const int32_t* e) {
  if (p.vz == 0) {
    p.z = 0;
    return;
  }
  p.vx = WrapMul(p.vx, 105) / 100;
  p.vy = WrapMul(p.vy, 105) / 100;
  if ((StateTicks & 1) != 0) p.PoseIndex = ClampPose(WrapSub(p.PoseIndex, p.PoseStep), e);
  p.z = WrapAdd(p.z, p.vz);
  p.vz = WrapSub(p.vz, 97);
  if (p.z < 0) {
    p.z = 0;
    p.vz = 0;
    p.vx /= 8;
    p.vy /= 8;
  }
}

// A running person eases toward his running velocity; one who is not
// running slows by a fifth a step. An entry without a divisor runs at 0.
int32_t Ease(int32_t v, int32_t run, uint8_t speed, int32_t divisor, bool running) {
  if (!running) return WrapMul(v, 4) / 5;
  const int32_t target = divisor != 0 ? WrapMul(speed, run) / divisor : 0;
  return WrapAdd(target, WrapMul(3, v)) / 4;
}

void ApplyVelocityRule(TPerson& p, const int32_t* e) {
  const TTargetPoint& run = RunVelocity(p.direction);
  const bool running = p.Running != 0;
  p.vx = Ease(p.vx, run.x, p.speed, e[AnimDivisor], running);
  p.vy = Ease(p.vy, run.y, p.speed, e[AnimDivisor], running);
}

// A held pose counts up to 0 showing the rest pose, then the person is back
// in normal play; he stops running at the release point.
void HoldPose(TPerson& p, const int32_t* e) {
  ShowPose(p, e[AnimRest]);
  p.PoseIndex += 1;
  if (p.PoseIndex == 0) {
    p.action = action::Normal;
    p.PoseIndex = AnimationEntry(p.kind, action::Normal)[AnimFirst];
  } else if (p.PoseIndex >= WrapSub(0, e[AnimRelease])) {
    p.Running = 0;
  }
  ApplyVelocityRule(p, e);
}

// Past the entry's last pose: swing back (hold < 0), loop (0), or hold the
// rest pose for n steps (n > 0).
void EndOfCycle(TPerson& p, const int32_t* e) {
  const int32_t hold = e[AnimHold];
  if (hold < 0) {
    p.PoseStep = WrapSub(0, p.PoseStep);
    p.PoseIndex = WrapAdd(p.PoseIndex, p.PoseStep);
  } else if (hold == 0) {
    p.PoseIndex = e[AnimFirst];
  } else {
    p.PoseIndex = WrapSub(0, hold);
  }
}

void StepPose(TPerson& p, const int32_t* e) {
  ApplyVelocityRule(p, e);
  if (p.Running == 0) p.PoseIndex = e[AnimRest];
  ShowPose(p, p.PoseIndex);
  p.PoseIndex = WrapAdd(p.PoseIndex, p.PoseStep);
  if (p.PoseIndex < e[AnimFirst] || p.PoseIndex > e[AnimLast]) EndOfCycle(p, e);
}

void Animate(TPerson& p) {
  const int32_t* e = AnimationEntry(p.kind, p.action);
  Fly(p, e);
  if (p.PoseIndex < 0)
    HoldPose(p, e);
  else
    StepPose(p, e);
  p.x = WrapAdd(p.x, p.vx);
  p.y = WrapAdd(p.y, p.vy);
}

// ---- Dribbling

// (6 x near + far + offset) div 7: one body drawn a seventh of the way to
// the other.
int32_t Pull(int32_t near, int32_t far, int64_t offset) {
  return static_cast<int32_t>((6 * int64_t{near} + far + offset) / 7);
}

void RunDribbling(TSideControl& control, TPerson& player, TDirection d) {
  player.direction = d;
  player.Running = 1;
  control.LastDirection = d;
}

}  // namespace

int32_t BallSpeedSquared(const TVector3& velocity) {
  return WrapAdd(Square(velocity.x / 1024), Square(velocity.y / 1024));
}

void UpdateDistances() {
  const TVector3& ball = BallPosition;
  BallSpeedSq = BallSpeedSquared(BallVelocity);
  if (!SidesPlaced()) return;
  RefereeDistance = PlainDistance(*Officials[0], ball.x, ball.y);
  GoalDistance[0] = GoalMouthDistance(192);
  GoalDistance[1] = GoalMouthDistance(2944);
  for (int32_t s = 0; s < 2; ++s) {
    BallDistances[s][0] = KeeperDistance(*SidePlayers[s][0]);
    for (int32_t i = 1; i < PlayersPerSide; ++i)
      BallDistances[s][i] = PlainDistance(*SidePlayers[s][i], ball.x, ball.y);
    const Nearest n = NearestOutfield(BallDistances[s]);
    ActiveIndex[s] = n.first;
    SupportIndex[s] = n.second;
    ActiveDistance[s] = BallDistances[s][n.first];
  }
  UpdatePossession();
  BallForecast = {WrapAdd(ball.x, WrapMul(15, BallVelocity.x)), WrapAdd(ball.y, WrapMul(15, BallVelocity.y))};
  for (int32_t s = 0; s < 2; ++s) ChooseActivePlayer(s);
  DuelDistance = WrapAdd(
      SquaredUnits(ActivePlayer[0]->x, ActivePlayer[0]->y, ActivePlayer[1]->x, ActivePlayer[1]->y), 1);
}

void SeparatePlayers() {
  const int32_t n = PersonCount < OnPitchPersons ? PersonCount : OnPitchPersons;
  for (int32_t j = 0; j < n; ++j) Persons[j].NearestSpacing = 0x7FFFFFFF;
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t k = j + 1; k < n; ++k) {
      TPerson& a = Persons[j];
      TPerson& b = Persons[k];
      const int32_t d = SquaredUnits(a.x, a.y, b.x, b.y);
      if (d < a.NearestSpacing) a.NearestSpacing = d;
      if (d < b.NearestSpacing) b.NearestSpacing = d;
      if (j < PlayersPerSide && k >= PlayersPerSide && k < 2 * PlayersPerSide) {
        OpponentDistances[0][j][k - PlayersPerSide] = d;
        OpponentDistances[1][k - PlayersPerSide][j] = d;
      }
      if (d > 0 && d < 324) PushApart(a, b, d);
    }
  }
}

void MoveOfficials() {
  if ((StateTicks & 4) != 0 || !SidesPlaced()) return;
  MoveReferee(*Officials[0]);
  TPerson& first = *Officials[1];
  TPerson& second = *Officials[2];
  MoveLinesman(first, 0x2A000, dir::Right);
  MoveLinesman(second, 0x1E6000, dir::Left);
  if (BallPosition.y > 0x17C000 && first.y > 0x17C000) Stand(first, dir::Right);
  if (BallPosition.y < 0x194000 && second.y < 0x194000) Stand(second, dir::Left);
}

void UpdateAnimations() {
  const int32_t n = PersonCount < PersonLimit ? PersonCount : PersonLimit;
  for (int32_t i = 0; i < n; ++i) Animate(Persons[i]);
}

bool KeepBallAtFeet(TSideControl& control, TPerson* player, int32_t d2, TDirection d,
                    int32_t limit) {
  if (control.KickPressed != 0 || control.KickLatch != 0) control.KickPressed = control.KickLatch = 1;
  d = KnownDirection(d);
  if (player == nullptr || BallSpeedSq > 30 || BallPosition.z > 12800 || d == dir::None) return true;
  TPerson& p = *player;
  TVector3& ball = BallPosition;
  const int32_t r = SqrtLookup(d2);
  const TTargetPoint& unit = DirectionVector(d);
  const int64_t ox = int64_t{unit.x} * r, oy = int64_t{unit.y} * r;
  if (d2 < 400) {
    const int32_t bx = ball.x, by = ball.y;
    ball.x = Pull(bx, p.x, ox);
    ball.y = Pull(by, p.y, oy);
    p.x = Pull(p.x, bx, -ox);
    p.y = Pull(p.y, by, -oy);
    RunDribbling(control, p, d);
    return true;
  }
  if (d2 > limit) {
    RunDribbling(control, p, DirectionBySlope(PositionOf(p), {ball.x, ball.y}));
    return true;
  }
  // Where the ball will be when he gets there; a speed of 0 counts as 1.
  const int32_t speed = p.speed != 0 ? p.speed : 1;
  int32_t c = (r - 10) * 4500 / speed;
  if (c > 400) c = 400;
  const TTargetPoint aim = {static_cast<int32_t>(ball.x + int64_t{BallVelocity.x} * c / 100),
                            static_cast<int32_t>(ball.y + int64_t{BallVelocity.y} * c / 100)};
  if (d2 < 841 && InDirectionOctant(PositionOf(p), aim, d)) {
    ball.x = Pull(ball.x, p.x, ox);
    ball.y = Pull(ball.y, p.y, oy);
    RunDribbling(control, p, d);
    return true;
  }
  const TTargetPoint behind = {static_cast<int32_t>(aim.x - 14 * int64_t{unit.x}),
                               static_cast<int32_t>(aim.y - 14 * int64_t{unit.y})};
  RunDribbling(control, p, DirectionBySlope(PositionOf(p), behind));
  return false;
}

uint8_t KickPower(uint8_t rating) { return static_cast<uint8_t>(rating / 3 + 109); }

int32_t AngleOf(int32_t a, int32_t b) {
  if (b == 0) return a >= 1 ? 512 : -512;
  // Single precision throughout, as the game's floating point runs.
  const float q = static_cast<float>(a) / static_cast<float>(b);
  const float turn = static_cast<float>(std::atan(static_cast<double>(q))) * 2048.0f;
  const float angle = static_cast<float>(static_cast<double>(turn) / (2.0 * 3.14159265358979323846));
  const int32_t r = static_cast<int32_t>(std::nearbyint(angle));
  return b < 0 ? r + 1024 : r;
}

int32_t SmoothAngle(int32_t current, int32_t target) {
  if (std::abs(int64_t{current} - target) > 1024) {
    if (current < 1024)
      current = WrapAdd(current, 2048);
    else
      target = WrapAdd(target, 2048);
  }
  int32_t r = WrapAdd(WrapMul(17, current), target) / 18;
  if (r < 0)
    r += 2048;
  else if (r >= 2048)
    r -= 2048;
  return r;
}
