// The referee: one step of the current match state per call. Open play with
// its pass follow-up and the goal celebration, the restarts (goal kick, the
// keeper's ball, kick-off, corner, throw-in), the two periods' ends, the
// line-up, and the change of ends.
//
// The rule a reader must know: every state and sub-state change goes through
// SetMatchState and SetMatchSubState, which restart StateTicks at 0, and the
// call counts one tick at its end; so a state entered here first runs with
// tick 1, one entered by the ball step or the clock between two calls with
// tick 0. A StateTicks written after a change (1000 for a chosen pass, 40 for
// the placed throw) is written after the change. Random draws are one per
// statement, in the order the rules name them (a whistle before its level).
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

namespace {

// ---- Places on the pitch (sub-units)

constexpr int32_t Unit = 1024;
constexpr int32_t GoalKickSpot0Y = 0x53400;
constexpr int32_t GoalKickSpot1Y = 0x2BCC00;
constexpr int32_t GoalKickSpotLeftX = 0xD2000;
constexpr int32_t GoalKickSpotRightX = 0x13E000;
constexpr int32_t GoalKickRunUp = 0x1E000;  // the keeper's 120 units behind the ball
constexpr int32_t CornerSpotLeftX = 0x2A000;
constexpr int32_t CornerSpotRightX = 0x1E6000;
constexpr int32_t CornerSpot0Y = 0x2A000;
constexpr int32_t CornerSpot1Y = 0x2E6000;
constexpr int32_t CornerBallInset = 0x6000;  // 24 units inside the corner from the spot
constexpr int32_t ThrowSpotLeftX = 0x2E000;
constexpr int32_t ThrowSpotRightX = 0x1E2000;
constexpr int32_t ThrowStep = 0x5000;
constexpr int32_t ThrowHeight = 0xC800;
constexpr int32_t LineWalkX = 0x18000;  // the line the teams walk to at the end of a period
constexpr int32_t LineUpX = 0x30000;
constexpr int32_t KeeperHoldZ = 0x6400;
constexpr int32_t KeeperCarryOffset = 0x1800;
constexpr int32_t KeeperGrip = 0x2000;
constexpr int32_t KeeperReleaseReach = 0xEC000;  // the ball this near halfway is let go
constexpr int32_t CelebrationWidth = 0x1B0000;
constexpr int32_t CelebrationSpread = 0x134000;

// ---- Sectors and timings

constexpr int32_t CornerLeftSector = 12, KickOffSector = 13, CornerRightSector = 14,
                  GoalKickLeftSector = 15, GoalKickRightSector = 17;
constexpr int32_t LineUpSteps = 150;          // each line-up sub-state: ticks above this end it
constexpr int32_t KickOffWait = 180;          // each kick-off wait: ticks above this end it
constexpr int32_t CelebrationEnd = 91;
constexpr int32_t GoalKickPlaced = 50;
constexpr int32_t GoalKickSettle = 60;
constexpr int32_t KeeperStandSteps = 80;
constexpr int32_t KeeperCarrySteps = 60;
constexpr int32_t KeeperReleaseEnd = 65;
constexpr int32_t CornerWait = 100;
constexpr int32_t CornerKicked = 100;
constexpr int32_t CornerEnd = 105;
constexpr int32_t ChosenPassTicks = 1000;
constexpr int32_t ThrowPlaced = 40;
constexpr int32_t PeriodLineUp = 100;
constexpr int32_t PeriodKickOff = 250;
constexpr int32_t PeriodQuit = 360;
constexpr int32_t ShotCreditGap = 60;

// ---- Reaches (squared pitch units plus 1, as BallDistances holds them)

constexpr int32_t PassArrived = 225;
constexpr int32_t KeeperAtBall = 256;
constexpr int32_t KickOffReach = 324;
constexpr int32_t CornerReach = 196;
constexpr int32_t ThrowReach = 256;
constexpr int32_t ThrowHoldReach = 72;
constexpr int32_t SlowPass = 70;
constexpr int32_t CushionHeight = 25600;
constexpr int32_t LowBall = 34133;

// ---- Small rules

uint8_t Side(uint8_t side) { return side != 0 ? 1 : 0; }
uint8_t OtherSide(uint8_t side) { return static_cast<uint8_t>(1 - Side(side)); }
// -1 for side 0, +1 for side 1.
int32_t SideSign(uint8_t side) { return 2 * Side(side) - 1; }
bool LeftHalf(int32_t x) { return x < CentreSpotX; }
bool FarEnd(int32_t y) { return y > HalfwayLine; }
int32_t Half(int64_t value) { return static_cast<int32_t>(value / 2); }
int32_t Third(int64_t value) { return static_cast<int32_t>(value / 3); }

TPerson* Player(uint8_t side, int32_t index) {
  if (index < 0 || index >= PlayersPerSide) return nullptr;
  return SidePlayers[Side(side)][index];
}
TPerson* Keeper(uint8_t side) { return Player(side, 0); }
int32_t Distance(uint8_t side, int32_t index) {
  if (index < 0 || index >= PlayersPerSide) return 0x7FFFFFFF;
  return BallDistances[Side(side)][index];
}


void StopBall() { BallVelocity = {0, 0, 0}; }
void PlaceBall(int32_t x, int32_t y) {
  BallPosition = {x, y, 0};
  StopBall();
}
void BallOnCentreSpot() { BallPosition = {CentreSpotX, CentreSpotY, 0}; }

void WalkTo(uint8_t side, int32_t index, int32_t x, int32_t y) {
  if (Player(side, index) != nullptr) MovePlayerTo(Side(side), static_cast<uint8_t>(index), {x, y});
}
void Stand(TPerson* person) {
  if (person != nullptr) person->Running = 0;
}
bool Arrived(const TPerson* person) { return person == nullptr || person->Running == 0; }
TPerson* ActiveOf(uint8_t side) { return ActivePlayer[Side(side)]; }

// Round(√(vx² + vy² + 1)) in float, rounded half to even.
int32_t FlightLength(int32_t vx, int32_t vy) {
  const float sq = static_cast<float>(vx) * static_cast<float>(vx) +
                   static_cast<float>(vy) * static_cast<float>(vy) + 1.0f;
  return static_cast<int32_t>(std::nearbyint(std::sqrt(sq)));
}

// The long kick of a goal kick and a punt: across by the chosen direction,
// along mostly by the way the kicker faces.
void LongKick(TDirection chosen, TDirection facing, int32_t loft) {
  const int32_t vx = RunVelocity(chosen).x * 180 / 100;
  const int32_t vy = (RunVelocity(facing).y * 260 + RunVelocity(chosen).y * 65) / 100;
  BallVelocity = {vx, vy, FlightLength(vx, vy) * 100 / loft};
}

// A highlight of the goal just scored, from the replay ring.
void WriteHighlight() {
  WriteReplayImage("Highlight " + IntText(HighlightCount + 1));
  HighlightCount = WrapAdd(HighlightCount, 1);
}

// ---- State 0: open play

TTargetPoint CelebrationPoint;

// The receiver of a pass is led, cushions it, falls behind or waits.
void FollowPass() {
  if (PassSide < 0 || PassSide > 1 || PassReceiver < 0 || PassReceiver >= PlayersPerSide) {
    if (PassSide >= 0) PassSide = -1;
    return;
  }
  const uint8_t ps = static_cast<uint8_t>(PassSide);
  const int32_t r = PassReceiver;
  TPerson* receiver = Player(ps, r);
  const int32_t dR = BallDistances[ps][r];
  const uint8_t other = OtherSide(ps);
  const int32_t opponent = Distance(other, ActiveIndex[other]);
  // The receiver of a slow pass that an opponent may reach first runs to
  // where the ball will be.
  if (BallSpeedSq < SlowPass && int64_t{64} * opponent < int64_t{100} * dR && receiver != nullptr) {
    const float reach = std::sqrt(static_cast<float>(dR)) * static_cast<float>(receiver->speed) / 1100.0f;
    const int64_t n = static_cast<int64_t>(std::nearbyint(reach));
    PassTarget.x = Half(int64_t{PassTarget.x} + BallPosition.x + BallVelocity.x * n);
    PassTarget.y = Half(int64_t{PassTarget.y} + BallPosition.y + BallVelocity.y * n);
  }
  if (dR <= PassArrived) {
    PassSide = -1;
    PassTimer = 0;
    if (BallPosition.z < CushionHeight) {
      BallVelocity.x = BallVelocity.x * 3 / 5;
      BallVelocity.y = BallVelocity.y * 3 / 5;
    }
  } else if (dR > PassSlack && BallPosition.z < LowBall) {
    PassSide = -1;
    PassTimer = 0;
  } else {
    PassSlack = static_cast<int32_t>((static_cast<uint32_t>(dR) + static_cast<uint32_t>(PassSlack)) >> 1);
    if (KickClock > 8)
      MovePlayerTo(ps, static_cast<uint8_t>(r), PassTarget);
    else if (receiver != nullptr)
      receiver->direction = dir::None;
    if (PassTimer == 0) PassSide = -1;
  }
}


void PlayOn() {
  PositionTeams(BallZone({BallPosition.x, BallPosition.y}));
  ApplyControllers();
  FollowPass();
  CountOpenPlaySteps();
  KeeperAI();
}

// The scoring side runs to its scorer, the conceding side back to its
// kick-off places; at tick 91 the highlight, and the kick-off.
void Celebrate() {
  const uint8_t scorers = Side(RestartSide);
  if (StateTicks < 2) {
    Whistle(1);
    CelebrationPoint.x = Random(CelebrationWidth) + 0x30000;
    const int32_t spread = Random(CelebrationSpread);
    CelebrationPoint.y = Half(int64_t{BallPosition.y} + HalfwayLine - int64_t{SideSign(scorers)} * spread);
    if (ShotClock > ShotCreditGap) ++MatchStats.side[scorers].shots;
    StateTicks = 2;
  }
  const int32_t scorer = RestartTaker;
  for (int32_t j = 0; j < PlayersPerSide; ++j)
    if (j != scorer && Player(scorers, j) != nullptr && Player(scorers, scorer) != nullptr)
      MovePlayerToMate(scorers, static_cast<uint8_t>(j), static_cast<uint8_t>(scorer));
  if (Player(scorers, scorer) != nullptr)
    MovePlayerTo(scorers, static_cast<uint8_t>(scorer), CelebrationPoint);
  const uint8_t o = OtherSide(scorers);
  for (int32_t j = 0; j < PlayersPerSide; ++j) {
    const TPerson* p = Player(o, j);
    if (p == nullptr || (j == 0 && p->action != action::Normal)) continue;
    const TTacticsPoint& place = MatchTactics[o].points[o][j][KickOffSector];
    WalkTo(o, j, place.x, place.y);
  }
  if (StateTicks == CelebrationEnd) {
    ReplayOn = GameOptions[option::AutoReplay] == 1 ? 1 : 0;
    WriteHighlight();
    RestartSide = FarEnd(BallPosition.y) ? 1 : 0;
    SetMatchState(state::KickOff);
    SetKeepersReady();
  }
}

void OpenPlay() {
  switch (MatchSubState) {
    case 0:
      SetMatchSubState(1);
      break;
    case 1:
      PlayOn();
      break;
    case 2:
      Celebrate();
      break;
    default:
      break;
  }
}

// ---- State 1: goal kick

int32_t GoalKickSector() { return LeftHalf(BallPosition.x) ? GoalKickLeftSector : GoalKickRightSector; }

void GoalKickPlace() {
  if (StateTicks == 0) {
    Whistle(0);
    if (BallPosition.y < HalfwayLine) {
      RestartSide = 0;
      RestartSpot.y = GoalKickSpot0Y;
      RestartParam = -GoalKickRunUp;
    } else {
      RestartSide = 1;
      RestartSpot.y = GoalKickSpot1Y;
      RestartParam = GoalKickRunUp;
    }
    RestartSpot.x = LeftHalf(BallPosition.x) ? GoalKickSpotLeftX : GoalKickSpotRightX;
  }
  PositionTeams(GoalKickSector());
  WalkTo(RestartSide, 0, RestartSpot.x, WrapAdd(RestartSpot.y, RestartParam));
  if (StateTicks > GoalKickPlaced) {
    SetKeepersReady();
    PlaceBall(RestartSpot.x, RestartSpot.y);
    if (RestartSpot.y < HalfwayLine) {
      RestartParam = -GoalKickRunUp;
      RestartSide = 0;
      RestartDirection = dir::Up;
    } else {
      RestartParam = GoalKickRunUp;
      RestartSide = 1;
      RestartDirection = dir::Down;
    }
    RestartSpot.y = WrapAdd(RestartSpot.y, RestartParam);
    SetMatchSubState(1);
  }
}

void GoalKickRunUpStep() {
  if (StateTicks == 0) RandomWhistle();
  StopBall();
  PositionTeams(GoalKickSector());
  WalkTo(RestartSide, 0, RestartSpot.x, RestartSpot.y);
  if (Arrived(Keeper(RestartSide)) && StateTicks > GoalKickSettle) SetMatchSubState(2);
}

void GoalKickTaken() {
  StopBall();
  const uint8_t side = Side(RestartSide);
  TPerson* keeper = Keeper(side);
  if (keeper == nullptr) return;
  MovePlayerToBall(side, 0);
  if (BallDistances[side][0] >= KeeperAtBall) return;
  ApplyControllers();
  LongKick(RestartDirection, keeper->direction, 400);
  SideControls[side].AfterTouch = KickPower(keeper->control) * 4 / 5;
  SideControls[side].Direction = dir::None;
  KickSound();
  KeeperClock = 0;
  SetMatchState(state::OpenPlay);
}

void GoalKick() {
  switch (MatchSubState) {
    case 0:
      GoalKickPlace();
      break;
    case 1:
      GoalKickRunUpStep();
      break;
    case 2:
      GoalKickTaken();
      break;
    default:
      break;
  }
}

// ---- State 2: the goalkeeper holds the ball

// Toward the field: side 0's keeper faces down the pitch, side 1's up.
TDirection TowardField(int32_t ballY) { return FarEnd(ballY) ? dir::Up : dir::Down; }
int32_t CarryOffset(uint8_t side) { return side == 0 ? KeeperCarryOffset : -KeeperCarryOffset; }

void KeepKeeperOnPitch(TPerson& k) {
  if (k.y > GoalLine1)
    k.y = Half(int64_t{k.y} + GoalLine1);
  else if (k.y < GoalLine0)
    k.y = Half(int64_t{k.y} + GoalLine0);
}

// The hands: the sums of points 8 and 9 of the pose the keeper's object
// shows (a held pose has no pose index of its own to read).
struct THands {
  int32_t y = 0, z = 0, height = 0;
};
THands HandsOf(const TPerson& k) {
  THands hands;
  const TObjectRecord* o = k.object;
  if (o == nullptr) return hands;
  hands.height = o->z;
  if (o->modelPoints == nullptr || o->pointCount <= 9) return hands;
  hands.y = o->modelPoints[8].y + o->modelPoints[9].y;
  hands.z = o->modelPoints[8].z + o->modelPoints[9].z;
  return hands;
}

void KeeperCatches() {
  const uint8_t side = Side(RestartSide);
  PositionTeams(GoalKickSector());
  TPerson* keeper = Keeper(side);
  if (keeper == nullptr) return;
  TPerson& k = *keeper;
  TVector3& b = BallPosition;
  b.x = Third((int64_t{k.x} + RestartParam) * 2 + b.x);
  b.y = Third(int64_t{k.y} * 2 + b.y);
  b.z = Third(int64_t{b.z} + 51200);
  StopBall();
  KeepKeeperOnPitch(k);
  const THands hands = HandsOf(k);
  const int64_t reach = int64_t{32} * hands.y;
  if (k.direction == dir::Right) {
    b.x = Half(int64_t{k.x} + b.x - reach);
    k.x = Half(int64_t{k.x} + b.x + reach);
  } else {
    b.x = Half(int64_t{k.x} + b.x + reach);
    k.x = Half(int64_t{k.x} + b.x - reach);
  }
  b.y = Half(int64_t{k.y} + b.y + (side == 0 ? KeeperGrip : -KeeperGrip));
  b.z = Half(int64_t{32} * hands.z + int64_t{64} * hands.height + b.z);
  if (k.action == action::Normal) {
    SetMatchSubState(1);
    RestartSpot = PositionOf(k);
    RestartParam = 0;
  }
}

void KeeperStands() {
  const uint8_t side = Side(RestartSide);
  StopBall();
  TPerson* keeper = Keeper(side);
  if (keeper == nullptr) return;
  TPerson& k = *keeper;
  KeepKeeperOnPitch(k);
  BallPosition.x = Third((int64_t{k.x} + RestartParam) * 2 + BallPosition.x);
  BallPosition.y = Half(int64_t{k.y} + BallPosition.y + CarryOffset(side));
  BallPosition.z = KeeperHoldZ;
  PositionTeams(GoalKickSector());
  k.direction = TowardField(BallPosition.y);
  RestartDirection = dir::Up;
  k.Running = 0;
  if (StateTicks > KeeperStandSteps) SetMatchSubState(2);
}

// The keeper lets the ball go: thrown to a mate with Pass held, else punted.
void KeeperReleases(uint8_t side, TPerson& k) {
  TSideControl& control = SideControls[side];
  if (control.PassHeld) {
    PassTimer = -100;
    ActivePlayer[side] = &k;
    k.direction = control.Direction;
    k.Running = 1;
    control.Player = 0;
    MakePass(side);
    BallVelocity.z = 500;
  } else {
    KickSound();
    LongKick(RestartDirection, k.direction, 900);
    control.AfterTouch = KickPower(k.control);
  }
}

void KeeperClears() {
  const uint8_t side = Side(RestartSide);
  PositionTeams(GoalKickSector());
  TPerson* keeper = Keeper(side);
  if (keeper == nullptr) return;
  TPerson& k = *keeper;
  if (StateTicks <= KeeperCarrySteps) {
    k.direction = TowardField(BallPosition.y);
    k.Running = 1;
    const int32_t pace = 46 * k.speed;
    BallVelocity = {0, k.direction == dir::Up ? -pace : pace, 0};
    ApplyControllers();
    BallPosition.x = k.x;
    BallPosition.y = Half(int64_t{k.y} + BallPosition.y + CarryOffset(side));
    const int64_t offset = int64_t{BallPosition.y} - HalfwayLine;
    if (StateTicks == KeeperCarrySteps || (offset < 0 ? -offset : offset) < KeeperReleaseReach) {
      StateTicks = KeeperCarrySteps;
      KeeperReleases(side, k);
    }
  }
  if (StateTicks > KeeperCarrySteps) {
    k.direction = FarEnd(BallPosition.y) ? dir::Down : dir::Up;
    k.Running = 1;
  }
  if (StateTicks == KeeperReleaseEnd) SetMatchState(state::OpenPlay);
}

void KeeperHolds() {
  switch (MatchSubState) {
    case 0:
      KeeperCatches();
      break;
    case 1:
      KeeperStands();
      break;
    case 2:
      KeeperClears();
      break;
    default:
      break;
  }
}

// ---- State 5: kick-off

struct TKickOffPair {
  uint8_t kicker, partner;
};
TKickOffPair KickOffPair() {
  uint8_t pair[2];
  PickKickOffPair(pair);
  return {pair[0], pair[1]};
}

void KickOffWaits(const TKickOffPair& pair, uint8_t side) {
  BallOnCentreSpot();
  PositionTeams(KickOffSector);
  WalkTo(side, pair.partner, 0xFF000, HalfwayLine - SideSign(side) * 0x800);
  WalkTo(side, pair.kicker, 0x10E000, HalfwayLine);
}

void KickOffTaken(const TKickOffPair& pair, uint8_t side) {
  const int32_t level = Random(4) + 20;
  PlayEffect(0, level);
  PositionTeams(KickOffSector);
  WalkTo(side, pair.partner, 0xFF000, HalfwayLine - SideSign(side) * 0x800);
  if (Player(side, pair.kicker) != nullptr) MovePlayerToBall(side, pair.kicker);
  StopBall();
  if (Distance(side, ActiveIndex[side]) >= KickOffReach) return;
  Stand(Player(side, pair.kicker));
  SetMatchState(state::OpenPlay);
  SideControls[0].HeldDirection = dir::Up;
  SideControls[1].HeldDirection = dir::Down;
  SideControls[side].TurnCounter = -30;
  BallVelocity = {-4500, 0, 500};  // a short pass toward the partner
  if (const TPerson* partner = Player(side, pair.partner))
    PassTarget = {WrapAdd(partner->x, 0x6000), partner->y};
}

void KickOff() {
  const uint8_t side = Side(RestartSide);
  const TKickOffPair pair = KickOffPair();
  switch (MatchSubState) {
    case 0:
    case 1:
      KickOffWaits(pair, side);
      if (StateTicks > KickOffWait) SetMatchSubState(static_cast<uint8_t>(MatchSubState + 1));
      break;
    case 2:
      KickOffTaken(pair, side);
      break;
    default:
      break;
  }
}

// ---- State 6: corner

bool RightCorner() { return RestartParam == CornerRightSector; }

void CornerPlace() {
  if (StateTicks == 0) {
    RandomWhistle();
    ++MatchStats.side[OtherSide(RestartSide)].corners;
    if (BallPosition.y < HalfwayLine) {
      RestartSpot.y = CornerSpot0Y;
      RestartSide = 1;
    } else {
      RestartSpot.y = CornerSpot1Y;
      RestartSide = 0;
    }
    RestartTaker = static_cast<uint8_t>(ActiveIndex[RestartSide]);
    if (LeftHalf(BallPosition.x)) {
      RestartSpot.x = CornerSpotLeftX;
      RestartParam = CornerLeftSector;
    } else {
      RestartSpot.x = CornerSpotRightX;
      RestartParam = CornerRightSector;
    }
    RestartDirection = dir::None;
  }
  PositionTeams(RestartParam);
  WalkTo(RestartSide, RestartTaker, RestartSpot.x, RestartSpot.y);
  const TPerson* taker = Player(RestartSide, RestartTaker);
  if (taker != nullptr && taker->Running == 0 && taker->action == action::Normal) {
    const int32_t x = RestartSpot.x + (LeftHalf(RestartSpot.x) ? CornerBallInset : -CornerBallInset);
    const int32_t y = RestartSpot.y + (FarEnd(RestartSpot.y) ? -CornerBallInset : CornerBallInset);
    PlaceBall(x, y);
    SetMatchSubState(1);
  }
}

void CornerWaits() {
  if (StateTicks == 0) Whistle(0);
  PositionTeams(RestartParam);
  WalkTo(RestartSide, RestartTaker, RestartSpot.x, RestartSpot.y);
  ApplyControllers();
  if (TPerson* active = ActiveOf(RestartSide)) {
    const bool nearEnd = !FarEnd(BallPosition.y);
    if (RightCorner())
      active->direction = nearEnd ? dir::DownLeft : dir::UpLeft;
    else
      active->direction = nearEnd ? dir::DownRight : dir::UpRight;
    active->Running = 0;
  }
  if (StateTicks == CornerWait) SetMatchSubState(2);
}

// The cross: nine steps across toward the goal and nine along, bent by the
// chosen direction.
void CrossBall(const TPerson& taker) {
  const TDirection d = KnownDirection(RestartDirection);
  constexpr int32_t AlongBend[3] = {0, -1, 1};
  constexpr int32_t AcrossBend[3] = {0, 1, -1};
  const int32_t sy = AlongBend[d % 3];
  const int32_t sx = AcrossBend[d / 3];
  const int32_t ex = RightCorner() ? sx - 9 : sx + 9;
  const int32_t ey = FarEnd(BallPosition.y) ? sy - 9 : sy + 9;
  BallVelocity.x = 1550 * ex;
  BallVelocity.y = 400 * ey;
  SideControls[Side(RestartSide)].AfterTouch = KickPower(taker.control) * 5 / 6;
  BallSpeedSq = BallSpeedSquared(BallVelocity);
  BallVelocity.z = WrapMul(7, BallSpeedSq);
}

void CornerTaken() {
  const uint8_t side = Side(RestartSide);
  if (TPerson* active = ActiveOf(side)) {
    active->direction = RestartDirection;
    active->Running = 1;
  }
  TPerson* taker = Player(side, RestartTaker);
  if (taker != nullptr) {
    MovePlayerToBall(side, RestartTaker);
    if (BallDistances[side][RestartTaker] < CornerReach) {
      if (StateTicks > ChosenPassTicks) {
        if (TPerson* active = ActiveOf(side)) active->direction = dir::None;
        MakePass(side);
      } else {
        CrossBall(*taker);
      }
      KickSound();
      StateTicks = CornerKicked;
    }
  }
  if (StateTicks == CornerEnd) SetMatchState(state::OpenPlay);
}

void Corner() {
  switch (MatchSubState) {
    case 0:
      CornerPlace();
      break;
    case 1:
      CornerWaits();
      break;
    case 2:
      CornerTaken();
      break;
    default:
      break;
  }
}

// ---- State 7: throw-in

bool LeftTouchline() { return LeftHalf(RestartSpot.x); }

// A throw goes into the field: on the left touchline no direction keeps a
// LEFT part, on the right none keeps a RIGHT part.
TDirection IntoField(TDirection d) {
  if (LeftTouchline()) {
    if (d == dir::UpLeft) return dir::Up;
    if (d == dir::DownLeft) return dir::Down;
    if (d == dir::Left) return dir::Right;
  } else {
    if (d == dir::UpRight) return dir::Up;
    if (d == dir::DownRight) return dir::Down;
    if (d == dir::Right) return dir::Left;
  }
  return d;
}

void ThrowPlace() {
  if (StateTicks == 0) {
    Whistle(0);
    RestartSide = OtherSide(RestartSide);
    RestartTaker = static_cast<uint8_t>(ActiveIndex[RestartSide]);
    RestartSpot.y = BallPosition.y;
    if (LeftHalf(BallPosition.x)) {
      RestartSpot.x = ThrowSpotLeftX;
      RestartParam = ThrowStep;
      RestartDirection = dir::Right;
    } else {
      RestartSpot.x = ThrowSpotRightX;
      RestartParam = -ThrowStep;
      RestartDirection = dir::Left;
    }
    if (TPerson* taker = Player(RestartSide, RestartTaker)) taker->Running = 1;
  }
  PositionTeams(BallZone({BallPosition.x, BallPosition.y}));
  TPerson* taker = Player(RestartSide, RestartTaker);
  if (taker != nullptr) MovePlayerToBall(RestartSide, RestartTaker);
  const int32_t d = Distance(RestartSide, RestartTaker);
  if (StateTicks == ThrowPlaced || (StateTicks < ThrowPlaced && d < ThrowReach)) {
    StateTicks = ThrowPlaced;
    BallPosition = {RestartSpot.x, RestartSpot.y, 0};
    BallVelocity.x = BallVelocity.y = 0;
  }
  if (StateTicks > ThrowPlaced) {
    StopBall();
    if (taker != nullptr && d < ThrowHoldReach) {
      SetMatchSubState(1);
      taker->action = action::ThrowIn;
      const int32_t kind = taker->kind >= 0 && taker->kind < 3 ? taker->kind : kind::Outfield;
      taker->PoseIndex = AnimationTable[kind][action::ThrowIn][AnimFirst];
      taker->PoseStep = 0;
    }
  }
}

void ThrowHeld() {
  PositionTeams(BallZone({BallPosition.x, BallPosition.y}));
  if (TPerson* taker = Player(RestartSide, RestartTaker)) {
    taker->x = WrapAdd(taker->x, static_cast<int32_t>((int64_t{BallPosition.x} - taker->x) / 4));
    taker->y = WrapAdd(taker->y, static_cast<int32_t>((int64_t{BallPosition.y} - taker->y) / 4));
  }
  BallPosition.z = ThrowHeight;
  BallVelocity.x = BallVelocity.y = 0;
  if (BallVelocity.z < 0) BallVelocity.z = 0;
  ApplyControllers();
  Stand(ActiveOf(OtherSide(RestartSide)));
  RestartDirection = IntoField(RestartDirection);
  if (TPerson* taker = Player(RestartSide, RestartTaker)) taker->direction = RestartDirection;
}

void ThrowIn() {
  switch (MatchSubState) {
    case 0:
      ThrowPlace();
      break;
    case 1:
      ThrowHeld();
      break;
    case 2:
      if (BallPosition.x - BallRadius > TouchLineLeft && BallPosition.x + BallRadius < TouchLineRight)
        SetMatchState(state::OpenPlay);
      break;
    default:
      break;
  }
}

// ---- States 8 and 9: half time and full time

// The teams walk to a line beside the touchline, goalkeepers farthest from
// halfway; mirrored (sign -1) after the change of ends.
void WalkToLine(int32_t mirror) {
  for (uint8_t i = 0; i < 2; ++i)
    for (int32_t j = 0; j < PlayersPerSide; ++j) {
      const int64_t offset = int64_t{mirror} * SideSign(i) * (16 - j) * 32 * Unit;
      WalkTo(i, j, LineWalkX, static_cast<int32_t>(HalfwayLine - offset));
    }
}

void PeriodWhistles() {
  if (StateTicks == 0 || StateTicks == 25) Whistle(0);
  if (StateTicks == 50) Whistle(2);
}

void PeriodEnds() {
  PeriodWhistles();
  WalkToLine(1);
  if (StateTicks != PeriodLineUp) return;
  if (GoldenGoal && ScoresDiffer()) WriteHighlight();
  SetMatchSubState(1);
  HalfCounter = static_cast<uint8_t>(HalfCounter + 1);
  SwapEnds();
  SetText(ClockEndText, ExtraTime ? "30:00" : "90:00");
  PanelPinned = 1;
}

void PeriodTurns() {
  WalkToLine(-1);
  if (StateTicks == PeriodKickOff && HalfCounter < 2 && (!GoldenGoal || !ScoresDiffer())) {
    RestartSide = HalfCounter;
    SetMatchState(state::KickOff);
    PanelPinned = 0;
    ClockText[2] = ':';
  }
  if (StateTicks == PeriodQuit) QuitMatch = 1;
}

void PeriodOver() {
  switch (MatchSubState) {
    case 0:
      PeriodEnds();
      break;
    case 1:
      PeriodTurns();
      break;
    default:
      break;
  }
}

// ---- State 10: line-up

void LineUpRows() {
  PanelPinned = 1;
  BallPosition = {LineUpX, HalfwayLine, 0};
  for (uint8_t i = 0; i < 2; ++i)
    for (int32_t j = 0; j < PlayersPerSide; ++j)
      WalkTo(i, j, LineUpX + (352 - 32 * j) * Unit, HalfwayLine + (64 * i - 32) * Unit);
  RestartSide = 1;
  if (StateTicks > LineUpSteps) SetMatchSubState(1);
}

void LineUpKickOffPair() {
  BallOnCentreSpot();
  PositionTeams(KickOffSector);
  const uint8_t side = Side(RestartSide);
  const TKickOffPair pair = KickOffPair();
  const int32_t y = HalfwayLine + (32 * side - 16) * Unit;
  WalkTo(side, pair.partner, 0x100000, y);
  WalkTo(side, pair.kicker, 0x110000, y);
  if (StateTicks > LineUpSteps) {
    SetMatchState(state::KickOff);
    SetMatchSubState(1);
    PanelPinned = 0;
  }
}

void LineUp() {
  switch (MatchSubState) {
    case 0:
      LineUpRows();
      break;
    case 1:
      LineUpKickOffPair();
      break;
    default:
      break;
  }
}

// ---- The change of ends

void RestoreSpeeds() {
  for (TTeamRecord& team : MatchTeams)
    for (int32_t j = 1; j < PlayersPerSide; ++j) {
      TPlayerRecord& player = team.Players[j];
      player.Speed = static_cast<uint8_t>(IntMin(player.Speed + 4, 100));
    }
}

template <typename T>
void SwapSides(T (&pair)[2]) {
  std::swap(pair[0], pair[1]);
}

void ExchangeSides() {
  SwapSides(MatchTeams);
  SwapSides(Score);
  if (CurrentFixture != nullptr) std::swap(CurrentFixture->homeGoals, CurrentFixture->awayGoals);
  SwapSides(SubstitutionsLeft);
  SwapSides(ScoreBarNames);
  SwapSides(ShootoutMarks);
  SwapSides(MatchStats.side);
  for (int32_t i = 0; i < PlayersPerSide; ++i) std::swap(SidePlayers[0][i], SidePlayers[1][i]);
  SwapSides(SideControls);
  Keepers[0] = SidePlayers[0][0];
  Keepers[1] = SidePlayers[1][0];
}

}  // namespace

// ---- Whistles, kick sounds and the open-play counters, shared by every
// state

void Whistle(int32_t sound) {
  const int32_t level = Random(8) + 16;
  PlayEffect(sound, level);
}
void RandomWhistle() {
  const int32_t sound = Random(2);
  const int32_t level = Random(8) + 16;
  PlayEffect(sound, level);
}
void KickSound() {
  const int32_t level = Random(8) + 24;
  PlayEffect(3, level);
}

void CountOpenPlaySteps() {
  PassTimer = WrapAdd(PassTimer, -1);
  KickClock = WrapAdd(KickClock, 1);
  TouchSoundClock = WrapAdd(TouchSoundClock, 1);
  ShotClock = WrapAdd(ShotClock, 1);
  KeeperCountdown = WrapAdd(KeeperCountdown, -1);
  KeeperClock = WrapAdd(KeeperClock, 1);
  SlideClock = WrapAdd(SlideClock, -1);
}

void UpdateRules() {
  switch (MatchState) {
    case state::OpenPlay:
      OpenPlay();
      break;
    case state::GoalKick:
      GoalKick();
      break;
    case state::KeeperHolds:
      KeeperHolds();
      break;
    case state::FreeKick:
      if (!UpdateFreeKick()) return;
      break;
    case state::Penalty:
      if (!UpdatePenalty()) return;
      break;
    case state::KickOff:
      KickOff();
      break;
    case state::Corner:
      Corner();
      break;
    case state::ThrowIn:
      ThrowIn();
      break;
    case state::HalfTime:
    case state::FullTime:
      PeriodOver();
      break;
    case state::LineUp:
      LineUp();
      break;
    case state::Injury:
      if (!UpdateInjury()) return;
      break;
    case state::Shootout:
      if (!UpdateShootout()) return;
      break;
    default:
      break;  // no such state: it only counts
  }
  StateTicks = WrapAdd(StateTicks, 1);
}

// The persons stay where they stand; only their side and slot change, so
// each team keeps its kit and attacks the other goal as the other side. The
// replay ring starts afresh here: a rewind must not carry anybody back
// across the change.
void SwapEnds() {
  ReplayCount = 0;
  ReplayStart = ReplayIndex;
  EndsSwapped = static_cast<uint8_t>(1 - EndsSwapped);
  if (TacticsRequest == 1)
    TacticsRequest = 2;
  else if (TacticsRequest == 2)
    TacticsRequest = 1;
  RestoreSpeeds();
  ExchangeSides();
  ApplyTeamRatings();
  PrepareTactics();
  LayoutScoreBar();
}

// With fewer than two outfield players left the one there takes the
// kick-off alone; with none it falls to the goalkeeper.
void PickKickOffPair(uint8_t (&pair)[2]) {
  int32_t found = 0;
  for (int32_t j = PlayersPerSide - 1; j >= 1 && found < 2; --j) {
    const TPerson* p = Player(RestartSide, j);
    if (p != nullptr && p->action != action::OffPitch) pair[found++] = static_cast<uint8_t>(j);
  }
  if (found == 0) pair[0] = 0;
  if (found < 2) pair[1] = pair[0];
}
