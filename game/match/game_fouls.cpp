// Fouls and discipline: the free kick with its wall (state 3), the penalty
// with its swinging aim marker (state 4), the injury and the substitute
// (state 11), bookings and sendings-off, and the fatigue of open play. The
// shoot-out lives in game_fouls_shootout.cpp.
//
// The rule a reader must know: the fouled side takes the kick (RestartSide),
// the fouling side o = 1 - RestartSide builds the wall, and PendingBooking
// names o's player to be booked (0 none, so a goalkeeper is never booked).
// A sent-off player keeps PendingBooking set until the restart walks him
// off. The free kick's RestartParam is 0 for an indirect kick and the sign
// 2 x RestartSide - 1 for a direct one; the penalty reads that sign. Random
// draws are one per statement, in the order the rules name them.
#include <cstring>
#include <string>
#include <string_view>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

uint8_t SubstitutionsLeft[2] = {3, 3};
int32_t AimSwing = 0;

namespace {

// ---- Places on the pitch (sub-units)

constexpr int32_t Unit = 1024;
constexpr int32_t DirectReach = 746496;  // 864 units squared: a direct free kick
constexpr int32_t AimLength = 0x6000;    // FreeKickAim, 24 units
constexpr int32_t RunUpBehind = 0xF000;  // the direct kick's run-up, 60 units behind
constexpr int32_t WallAlong = 9;         // the wall stands nine aims from the ball
constexpr int32_t WallSpacing = 0x6000;
constexpr int32_t BenchX = 0x1F8000;  // beside the pitch, where the booked wait
constexpr int32_t BenchStep = 0xC000;
constexpr int32_t OffPitchX = 0x5EC000;   // masked, just beyond the touchline
constexpr int32_t ReturnMask = 0x3FFFFF;  // x mod 0x400000
constexpr TTargetPoint InjuryExit = {0xC000, HalfwayLine};
constexpr int32_t DirectAimWidth = 0x1B000;
constexpr int32_t DirectAimAlong = 0x158000;
constexpr int32_t DirectFacingReach = 0x3C000;
constexpr int32_t PenaltyRunUp = 0x18000;  // 96 units behind the spot
constexpr int32_t MarkerAhead = 0x1E000;   // 120 units toward the goal
constexpr int32_t KeeperLineUp0 = 0x30000, KeeperLineUp1 = 0x2E0000;
constexpr int32_t KeeperWait0 = 0x9C000, KeeperWait1 = 0x274000;

// ---- Reaches (squared pitch units plus 1) and timings

constexpr int32_t WallReach = 82944;   // 288 units
constexpr int32_t ClearReach = 57600;  // 240 units
constexpr int32_t KickReach = 196;     // 14 units
constexpr int32_t FreeKickSector = 16;
constexpr int32_t FreeKickWait = 300;
constexpr int32_t KickedTicks = 990;
constexpr int32_t ChosenPassTicks = 1000;
constexpr int32_t FreeKickEnd = 995;
constexpr int32_t PenaltyMessageTick = 30;
constexpr int32_t PenaltyWait = 500;
constexpr int32_t InjuryChance = 75;  // in 1000
constexpr int32_t KeeperBench = 75;   // bench players keeping this well are not sent on
constexpr int32_t FitSpeed = 70;
constexpr int32_t TiredSpeed = 50;
constexpr int32_t CardBooked = 251, CardSentOff = 221;

// ---- Small rules

uint8_t Side(uint8_t side) { return side != 0 ? 1 : 0; }
uint8_t OtherSide(uint8_t side) { return static_cast<uint8_t>(1 - Side(side)); }
int32_t SideSign(uint8_t side) { return 2 * Side(side) - 1; }
int32_t Narrow(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Byte counters stop at 255.
uint8_t CountUp(uint8_t value, int32_t by) { return static_cast<uint8_t>(IntMin(value + by, 255)); }

TPerson* Player(uint8_t side, int32_t index) {
  if (index < 0 || index >= PlayersPerSide) return nullptr;
  return SidePlayers[Side(side)][index];
}
int32_t Distance(uint8_t side, int32_t index) {
  if (index < 0 || index >= PlayersPerSide) return 0x7FFFFFFF;
  return BallDistances[Side(side)][index];
}
TPerson* Taker() { return Player(RestartSide, RestartTaker); }
bool Arrived(const TPerson* p) { return p != nullptr && p->Running == 0 && p->action == action::Normal; }
void WalkTo(uint8_t side, int32_t index, const TTargetPoint& point) {
  if (Player(side, index) != nullptr) MovePlayerTo(Side(side), static_cast<uint8_t>(index), point);
}
void Stand(TPerson* p) {
  if (p != nullptr) p->Running = 0;
}
void Face(TPerson* p, TDirection d) {
  if (p == nullptr) return;
  p->direction = d;
  p->Running = 0;
}

void PlaceBall(const TTargetPoint& at) {
  BallPosition = {at.x, at.y, 0};
  BallVelocity = {0, 0, 0};
}

// A name read within its field, cut to count characters.
std::string FieldText(const char* field, size_t size, size_t count) {
  return std::string(field, strnlen(field, size)).substr(0, count);
}
std::string PlayerName(const TPlayerRecord& player) { return FieldText(player.Name, sizeof player.Name, 16); }
std::string TeamName(const TTeamRecord& team) { return FieldText(team.Name, sizeof team.Name, 21); }
// "# of # ..." with the player's name and his team's name.
std::string PlayerOfTeam(std::string_view pattern, uint8_t side, uint8_t player) {
  const TTeamRecord& team = MatchTeams[Side(side)];
  return FillHash(FillHash(pattern, PlayerName(team.Players[player])), TeamName(team));
}

// The person's speed as the team ratings set it from the record's.
void RateSpeed(TPerson* person, const TTeamRecord& team, uint8_t speed) {
  if (person == nullptr) return;
  const uint8_t s = static_cast<uint8_t>(team.RatingFactor * (speed / 2 + 65) / 100);
  person->speed = s == 0 ? 1 : s;
}

// ---- The free kick's places

bool DirectKick() { return RestartParam != 0; }
int32_t FreeKickZone() { return DirectKick() ? FreeKickSector : BallZone({BallPosition.x, BallPosition.y}); }

// In the area the side attacks: goal 0's for side 1, goal 1's for side 0.
bool InAttackedArea(const TTargetPoint& p, uint8_t side) {
  if (p.x <= PenaltyAreaLeft || p.x >= PenaltyAreaRight) return false;
  return Side(side) == 1 ? p.y < PenaltyArea0 : p.y > PenaltyArea1;
}

// The taker's point: 60 units behind the ball and a little toward the
// touchline for a direct kick, the spot for an indirect one.
TTargetPoint RunUpPoint() {
  if (!DirectKick()) return RestartSpot;
  return {Narrow(int64_t{RestartSpot.x} + (int64_t{RestartSpot.x} - CentreSpotX) / 16),
          Narrow(int64_t{RestartSpot.y} + int64_t{RestartParam} * RunUpBehind)};
}
// The ball lies on the taker's feet for an indirect kick, on the spot for
// a direct one.
void PlaceFreeKickBall() {
  if (DirectKick()) {
    PlaceBall(RestartSpot);
  } else if (const TPerson* taker = Taker()) {
    PlaceBall(PositionOf(*taker));
  } else {
    PlaceBall(RestartSpot);
  }
}
// A booked player of the fouling side waits beside the pitch.
void BookedWaitsBeside(uint8_t defending) {
  if (PendingBooking == 0 || PendingBooking >= PlayersPerSide) return;
  const int64_t y = HalfwayLine + int64_t{SideSign(RestartSide)} * PendingBooking * BenchStep;
  WalkTo(defending, PendingBooking, {BenchX, Narrow(y)});
}
void PositionForFreeKick() {
  PositionTeams(FreeKickZone());
  BuildFreeKickWall();
}

// ---- State 3: the free kick

// The once-only set-up; false when the spot makes it a penalty.
bool SetUpFreeKick() {
  StateTicks = 2;
  const uint8_t side = Side(RestartSide);
  MatchStats.side[side].freeKicks = WrapAdd(MatchStats.side[side].freeKicks, 1);
  if (const TPerson* taker = Taker()) RestartSpot = PositionOf(*taker);
  RestartDirection = static_cast<TDirection>(2 - side);
  if (GoalDistance[1 - side] < DirectReach) {
    const int32_t post = RestartSpot.x > CentreSpotX ? GoalPostRight : GoalPostLeft;
    const int32_t line = side == 0 ? GoalLine1 : GoalLine0;
    const TVector2 aim = ScaleVectorFixed(
        {Narrow(int64_t{post} - RestartSpot.x), Narrow(int64_t{line} - RestartSpot.y)}, AimLength);
    FreeKickAim = {aim.x, aim.y};
    RestartParam = SideSign(side);
  } else {
    RestartParam = 0;
  }
  if (InAttackedArea(RestartSpot, side)) {
    Whistle(1);
    SetMatchState(state::Penalty);
    return false;
  }
  RandomWhistle();
  return true;
}

bool FreeKickWalk() {
  if (StateTicks < 2 && !SetUpFreeKick()) return false;
  PositionForFreeKick();
  WalkTo(RestartSide, RestartTaker, RunUpPoint());
  if (!Arrived(Taker())) return true;
  if (PendingBooking != 0) BookPlayer(OtherSide(RestartSide), PendingBooking);
  PlaceFreeKickBall();
  if (GameOptions[option::Injuries] == 1 && SubstitutionsLeft[Side(RestartSide)] > 0 &&
      Random(1000) < InjuryChance)
    SetMatchState(state::Injury);
  else
    SetMatchSubState(1);
  return true;
}

// A direct kick's taker faces the goal: down or up the pitch, turned
// toward the middle when far out.
TDirection DirectFacing() {
  int32_t d = 2 - Side(RestartSide);
  const int64_t off = int64_t{RestartSpot.x} - CentreSpotX;
  if (off > DirectFacingReach) d += dir::Left;
  if (off < -DirectFacingReach) d += dir::Right;
  return static_cast<TDirection>(d);
}

void FreeKickWaits() {
  PlaceFreeKickBall();
  PositionForFreeKick();
  WalkTo(RestartSide, RestartTaker, RunUpPoint());
  ApplyControllers();
  Face(ActivePlayer[Side(RestartSide)], DirectKick() ? DirectFacing() : RestartDirection);
  if (MatchSubState == 1 && StateTicks == FreeKickWait) SetMatchSubState(2);
}

// The direct kick: toward the goal's middle or a post by the chosen
// direction, harder by its vertical part.
void DirectFreeKick(const TPerson& taker) {
  const TDirection d = KnownDirection(RestartDirection);
  constexpr int32_t Across[3] = {0, 1, -1};
  constexpr int32_t Lift[3] = {1, 0, 2};
  const int32_t v = d % 3, u = d / 3;
  const int64_t aimX = CentreSpotX + int64_t{DirectAimWidth} * Across[u];
  const int64_t aimY = HalfwayLine - int64_t{RestartParam} * DirectAimAlong;
  const int32_t n = 16 - (2 * Lift[v] - 3) * RestartParam;
  const TPoint3D kick = ScaleVector(
      {Narrow((aimX - BallPosition.x) / Unit), Narrow((aimY - BallPosition.y) / Unit), 0}, 875 * n);
  BallVelocity.x = kick.x;
  BallVelocity.y = kick.y;
  SideControls[Side(RestartSide)].AfterTouch = KickPower(taker.control);
  BallVelocity.z = 50;
  StateTicks = KickedTicks;
  const uint8_t side = Side(RestartSide);
  MatchStats.side[side].shots = WrapAdd(MatchStats.side[side].shots, 1);
}

void IndirectFreeKick(const TPerson& taker) {
  const TTargetPoint& run = RunVelocity(RestartDirection);
  const int32_t spreadX = Random(2048);
  BallVelocity.x = spreadX - 1024 + run.x * 270 / 100;
  const int32_t spreadY = Random(2048);
  BallVelocity.y = spreadY - 1024 + run.y * 270 / 100;
  BallVelocity.z = 250;
  SideControls[Side(RestartSide)].AfterTouch = KickPower(taker.control);
  StateTicks = KickedTicks;
}

// The kick is struck once: from tick 990 to 1000 it has been taken.
bool KickTaken() { return StateTicks >= KickedTicks && StateTicks <= ChosenPassTicks; }

void FreeKickTaken() {
  const uint8_t side = Side(RestartSide);
  if (PendingBooking != 0) WalkOffPlayer();
  PositionTeams(FreeKickZone());
  TPerson* taker = Taker();
  if (!KickTaken() && taker != nullptr) MovePlayerToBall(side, RestartTaker);
  if (!KickTaken() && taker != nullptr && Distance(side, RestartTaker) < KickReach) {
    if (StateTicks > ChosenPassTicks) {
      if (TPerson* active = ActivePlayer[side]) {
        active->direction = RestartDirection;
        active->Running = 1;
      }
      PassTimer = -100;
      MakePass(side);
      SetMatchState(state::OpenPlay);
      return;
    }
    KickSound();
    if (DirectKick())
      DirectFreeKick(*taker);
    else
      IndirectFreeKick(*taker);
  }
  for (int32_t i = 4; i <= 7; ++i) Stand(Player(OtherSide(side), i));
  if (StateTicks == FreeKickEnd) SetMatchState(state::OpenPlay);
}

// ---- State 4: the penalty

int32_t PenaltySign() { return RestartParam; }

void PenaltyWalk() {
  const uint8_t side = Side(RestartSide);
  if (StateTicks == PenaltyMessageTick) TimedMessage("Penalty !");
  RestartSpot = {PenaltySpotX, side == 1 ? PenaltySpot0Y : PenaltySpot1Y};
  LineUpPenalty();
  const int64_t s = PenaltySign();
  WalkTo(side, RestartTaker, {RestartSpot.x, Narrow(RestartSpot.y + s * PenaltyRunUp)});
  if (!Arrived(Taker())) return;
  if (PendingBooking != 0) BookPlayer(OtherSide(side), PendingBooking);
  PlaceBall(RestartSpot);
  SetMatchSubState(1);
  AimSwing = 12000;
  if (AimMarker != nullptr) {
    AimMarker->x = CentreSpotX;
    AimMarker->y = Narrow(RestartSpot.y - s * MarkerAhead);
  }
  Whistle(0);
}

}  // namespace

// A pendulum about the goal's centre line.
void SwingAimMarker() {
  if (AimMarker == nullptr) return;
  AimMarker->x = WrapAdd(AimMarker->x, AimSwing);
  AimSwing = WrapAdd(AimSwing, AimMarker->x < CentreSpotX ? 700 : -700);
}

// The penalty's shot toward (aimX, the marker's y).
void StrikePenalty(const TPerson& taker, int32_t aimX) {
  KickSound();
  const int32_t markerY = AimMarker != nullptr ? AimMarker->y : BallPosition.y;
  const int32_t speed = Random(1050) + 12950;
  const TPoint3D kick = ScaleVector(
      {Narrow((int64_t{aimX} - BallPosition.x) / 256), Narrow((int64_t{markerY} - BallPosition.y) / 256), 0},
      speed);
  BallVelocity.x = kick.x;
  BallVelocity.y = kick.y;
  const uint8_t side = Side(RestartSide);
  SideControls[side].AfterTouch = KickPower(taker.control);
  BallVelocity.z = 1100;
  MatchStats.side[side].shots = WrapAdd(MatchStats.side[side].shots, 1);
}

namespace {

void PenaltyWaits() {
  const uint8_t side = Side(RestartSide);
  LineUpPenalty();
  WalkTo(side, RestartTaker, {RestartSpot.x, Narrow(RestartSpot.y + int64_t{PenaltySign()} * PenaltyRunUp)});
  SwingAimMarker();
  ApplyControllers();
  Face(ActivePlayer[side], static_cast<TDirection>(2 - side));
  if (MatchSubState == 1 && StateTicks == PenaltyWait) SetMatchSubState(2);
}

void PenaltyTaken() {
  const uint8_t side = Side(RestartSide);
  if (PendingBooking != 0) WalkOffPlayer();
  if (StateTicks == 1 && AimMarker != nullptr) {
    RestartParam = AimMarker->x;
    AimMarker->x = 0;
  }
  TPerson* taker = Taker();
  if (taker == nullptr) return;
  MovePlayerToBall(side, RestartTaker);
  if (Distance(side, RestartTaker) >= KickReach) return;
  StrikePenalty(*taker, RestartParam);
  SetMatchState(state::OpenPlay);
}

// ---- State 11: the injury

void InjuryWalk() {
  const uint8_t side = Side(RestartSide);
  const bool known = RestartTaker < PlayersPerSide;
  if (StateTicks < 2) {
    if (known) TimedMessage(PlayerOfTeam("# of # injured !", side, RestartTaker));
    const int32_t e = Random(15);
    if (known) {
      TTeamRecord& team = MatchTeams[side];
      team.Players[RestartTaker].Speed = static_cast<uint8_t>(40 + e);
      RateSpeed(Taker(), team, static_cast<uint8_t>(40 + e));
    }
    StateTicks = 2;
  }
  PositionForFreeKick();
  WalkTo(side, RestartTaker, InjuryExit);
  if (!Arrived(Taker())) return;
  if (SideControls[side].ControlType == control::Computer)
    AutoSubstitute(side, RestartTaker);
  else
    TacticsRequest = static_cast<uint8_t>(TacticsRequest | (side == 0 ? 1 : 2));
  SetMatchSubState(1);
}

void InjuryReturn() {
  PositionForFreeKick();
  WalkTo(RestartSide, RestartTaker, RunUpPoint());
  if (!Arrived(Taker())) return;
  SetMatchState(state::FreeKick);
  SetMatchSubState(1);
}

}  // namespace

bool UpdateFreeKick() {
  switch (MatchSubState) {
    case 0:
      return FreeKickWalk();
    case 1:
      FreeKickWaits();
      break;
    case 2:
      FreeKickTaken();
      break;
    default:
      break;
  }
  return true;
}

bool UpdatePenalty() {
  switch (MatchSubState) {
    case 0:
      PenaltyWalk();
      break;
    case 1:
      PenaltyWaits();
      break;
    case 2:
      PenaltyTaken();
      break;
    default:
      break;
  }
  return true;
}

bool UpdateInjury() {
  switch (MatchSubState) {
    case 0:
      InjuryWalk();
      break;
    case 1:
      InjuryReturn();
      break;
    default:
      break;
  }
  return true;
}

// Outfield players near the ball clear it (the nearest run off toward
// their goal), four make the wall of a direct kick, and a booked player
// waits beside the pitch.
void BuildFreeKickWall() {
  const uint8_t b = OtherSide(RestartSide);
  const TTargetPoint ball = {BallPosition.x, BallPosition.y};
  for (int32_t i = 1; i < PlayersPerSide; ++i) {
    TPerson* p = Player(b, i);
    if (p == nullptr || BallDistances[b][i] >= WallReach) continue;
    if (p->action == action::Normal && BallDistances[b][i] < ClearReach) {
      p->direction = Opposite(DirectionToWide(GoalPoints[b], ball));
      p->Running = 1;
    } else {
      p->Running = 0;
    }
  }
  if (DirectKick()) {
    int64_t d = int64_t{RestartSpot.x} - CentreSpotX;
    d = (d < 0 ? -d : d) / 32;
    if (RestartSpot.y > HalfwayLine) d = -d;
    const int64_t step = RestartSpot.x > CentreSpotX ? -WallSpacing : WallSpacing;
    for (int32_t i = 4; i <= 7; ++i) {
      const int64_t x = RestartSpot.x + int64_t{WallAlong} * FreeKickAim.x + (i - 4) * step;
      const int64_t y = RestartSpot.y + int64_t{WallAlong} * FreeKickAim.y + (i - 4) * d;
      WalkTo(b, i, {Narrow(x), Narrow(y)});
    }
  }
  BookedWaitsBeside(b);
}

void LineUpPenalty() {
  const uint8_t k = Side(RestartSide);
  const uint8_t defending = OtherSide(k);
  WalkTo(defending, 0, {PenaltySpotX, k == 1 ? KeeperLineUp0 : KeeperLineUp1});
  WalkTo(k, 0, {PenaltySpotX, k == 1 ? KeeperWait1 : KeeperWait0});
  const TDirection out = k == 1 ? dir::Down : dir::Up;
  const TDirection goal = k == 1 ? dir::Up : dir::Down;
  for (uint8_t s = 0; s < 2; ++s)
    for (int32_t i = 1; i < PlayersPerSide; ++i) {
      TPerson* p = Player(s, i);
      if (p == nullptr || p->action != action::Normal) continue;
      if (BallDistances[s][i] < ClearReach || InAttackedArea(PositionOf(*p), k)) {
        p->direction = out;
        p->Running = 1;
      } else {
        Face(p, goal);
      }
    }
  BookedWaitsBeside(defending);
}

void BookPlayer(uint8_t side, uint8_t player) {
  if (player >= PlayersPerSide) return;
  const uint8_t s = Side(side);
  TPlayerRecord& record = MatchTeams[s].Players[player];
  const int32_t sound = Random(2);
  const int32_t level = Random(4) + 20;
  PlayEffect(sound, level);
  if (record.MatchCards == 1) {
    ShowCardMessage(PlayerOfTeam("# of # sent off !", s, player), CardSentOff);
    record.MatchCards = 2;
    record.Suspension = CountUp(record.Suspension, 2);
  } else {
    ShowCardMessage(PlayerOfTeam("# of # booked !", s, player), CardBooked);
    record.MatchCards = 1;
    PendingBooking = 0;
  }
  SyncFrame();
}

void WalkOffPlayer() {
  TPerson* p = Player(OtherSide(RestartSide), PendingBooking);
  if (p == nullptr) return;
  p->action = action::OffPitch;
  p->x = OffPitchX;
  p->y = Narrow(HalfwayLine + int64_t{SideSign(RestartSide)} * PendingBooking * BenchStep);
  p->Running = 0;
  p->direction = dir::Left;
}

void RemoveSentOffPlayers() {
  for (uint8_t s = 0; s < 2; ++s)
    for (int32_t i = 0; i < PlayersPerSide; ++i) {
      TPerson* p = Player(s, i);
      if (p == nullptr) continue;
      if (MatchTeams[s].Players[i].Suspension > 1) {
        p->action = action::OffPitch;
        p->x = OffPitchX;
        p->Running = 0;
        p->direction = dir::Left;
      } else if (p->action == action::OffPitch) {
        p->action = action::Normal;
        p->x &= ReturnMask;
        p->Running = 1;
        p->direction = dir::Left;
      }
    }
}

void AutoSubstitute(uint8_t side, uint8_t player) {
  if (player >= PlayersPerSide) return;
  TTeamRecord& team = MatchTeams[Side(side)];
  int32_t chosen = 15;
  int32_t best = FitSpeed;
  for (int32_t j = 11; j <= 15; ++j) {
    const TPlayerRecord& bench = team.Players[j];
    if (bench.Keeping < KeeperBench && bench.Speed > best) {
      best = bench.Speed;
      chosen = j;
    }
  }
  TimedMessage(FillHash(FillHash("# comes on for #", PlayerName(team.Players[chosen])),
                        PlayerName(team.Players[player])));
  const TPlayerRecord injured = team.Players[player];
  team.Players[player] = team.Players[chosen];
  team.Players[chosen] = injured;
  ApplyTeamRatings();
  PlayersOnPitchChanged();
}

// Without a match length (an exercise before any match) nobody tires.
void ApplyFatigue() {
  if (MatchFrames <= 0) return;
  const uint8_t side = static_cast<uint8_t>(FrameCounter & 1);
  const int32_t i = 1 + Random(10);
  TTeamRecord& team = MatchTeams[side];
  TPlayerRecord& player = team.Players[i];
  if (player.Speed <= TiredSpeed) return;
  const int64_t odds = int64_t{player.Stamina} * MatchFrames;
  if (Random(static_cast<int32_t>(odds < 0x7FFFFFFF ? odds : 0x7FFFFFFF)) >= 10000) return;
  player.Speed = static_cast<uint8_t>(player.Speed - 1);
  RateSpeed(Player(side, i), team, player.Speed);
}
