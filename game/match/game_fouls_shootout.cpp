// The penalty shoot-out (state 12): every kick is taken at goal 0 by the
// side in slot 1 against slot 0's goalkeeper, the sides changing slots
// before each kick; five kicks each, stopped as soon as one team cannot be
// caught, then pairs of kicks until a pair is won.
//
// The rule a reader must know: RestartParam counts the kicks 1, -1, 2, -2,
// ... (k > 0 the first-kicking team's k-th, -k the other team's), and
// StateTicks carries the kick's phase in sub-state 2: below 5000 the run-up,
// from 5000 the ball's flight, from 10000 the kick is over. A decided
// shoot-out leaves for full time without counting its tick.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"

namespace {

constexpr TTargetPoint ShootoutSpot = {PenaltySpotX, PenaltySpot0Y};
constexpr int32_t KickerRunUp = 0x18000;  // 96 units behind the spot
constexpr int32_t MarkerAhead = 0x1E000;
constexpr int32_t MarkerStartX = 0x123AF8;  // 110 units right of the centre line
constexpr int32_t LineSpacing = 0x8000;
constexpr TTargetPoint KeeperOnLine = {PenaltySpotX, GoalLine0};
constexpr TTargetPoint KeeperBeside = {0x78000, 0x3C000};
constexpr int32_t KickReach = 196;
constexpr int32_t AimWait = 500;
constexpr int32_t InFlight = 5000;
constexpr int32_t FlightLimit = 5200;
constexpr int32_t KickOver = 10000;
constexpr int32_t KickTimedOut = 10050;
constexpr int32_t NextKickFrom = 10081;
constexpr int32_t RegularKicks = 5;
constexpr int32_t MarkLength = 32;

// Goal 0's mouth and frame as a shot crosses its line.
constexpr int32_t LineCrossed = 0x2F400;
constexpr int32_t UnderBar = 0x10400;
constexpr int32_t MouthLeft = 0xEF800, MouthRight = 0x120800;
constexpr int32_t FrameTop = 0x11C00;
constexpr int32_t FrameLeft = 0xEE000, FrameRight = 0x122000;
constexpr int32_t NearGoal = 0x9000;

TPerson* Player(uint8_t side, int32_t index) {
  if (index < 0 || index >= PlayersPerSide) return nullptr;
  return SidePlayers[side != 0 ? 1 : 0][index];
}
TPerson* Kicker() { return Player(1, RestartTaker); }
void WalkTo(uint8_t side, int32_t index, const TTargetPoint& point) {
  if (Player(side, index) != nullptr) MovePlayerTo(side, static_cast<uint8_t>(index), point);
}
void Stand(TPerson* p) {
  if (p != nullptr) p->Running = 0;
}
bool OnPitch(const TPerson* p) { return p != nullptr && p->action != action::OffPitch; }
uint8_t CountUp(uint8_t value) { return static_cast<uint8_t>(IntMin(value + 1, 255)); }
int32_t Magnitude(int32_t v) { return v < 0 ? -v : v; }

void PlaceBallOnSpot() {
  BallPosition = {RestartSpot.x, RestartSpot.y, 0};
  BallVelocity = {0, 0, 0};
}


void QuietenCheer() { CheerLevel = CheerLevel * 9 / 10; }

// A goal for slot 1. The score is a byte: once it stands at 255 the goal
// takes one from the other side instead, so the lead, which alone decides a
// sudden death, is still right and the shoot-out can still be won.
void AddShootoutGoal() {
  if (Score[1] < 255)
    Score[1] = static_cast<uint8_t>(Score[1] + 1);
  else if (Score[0] > 0)
    Score[0] = static_cast<uint8_t>(Score[0] - 1);
}

// 1, -1, 2, -2, ...
int32_t NextKickNumber(int32_t n) { return n > 0 ? -n : WrapAdd(-n, 1); }

// Whether the shoot-out is over before kick RestartParam, with the scores
// of the two slots as they stand for it.
bool Decided() {
  const int32_t n = RestartParam;
  const int32_t k = Magnitude(n);
  const int32_t lead = Score[1] - Score[0];
  if (k <= RegularKicks && n < 0) return lead > RegularKicks - k || -lead > RegularKicks + 1 - k;
  if (k <= RegularKicks && n > 0) return Magnitude(lead) > RegularKicks + 1 - k;
  return n > RegularKicks && lead != 0;
}

// The k-th player of slot 1 on the pitch, counting down from player 10 to
// the goalkeeper and round again; with nobody on the pitch the keeper.
uint8_t FindKicker(int32_t k) {
  int32_t on = 0;
  for (int32_t j = 0; j < PlayersPerSide; ++j)
    if (OnPitch(Player(1, j))) ++on;
  if (on == 0 || k < 1) return 0;
  int32_t left = (k - 1) % on + 1;
  int32_t j = PlayersPerSide;
  while (true) {
    j = j == 0 ? PlayersPerSide - 1 : j - 1;
    if (OnPitch(Player(1, j)) && --left == 0) return static_cast<uint8_t>(j);
  }
}

// Once per kick; false when the shoot-out has been decided.
bool PrepareKick() {
  RestartSpot = ShootoutSpot;
  SwapEnds();
  RestartSide = 1;
  if (RestartParam == 0) {
    for (char(&marks)[33] : ShootoutMarks) std::fill(std::begin(marks), std::end(marks), '\0');
  }
  RestartParam = NextKickNumber(RestartParam);
  if (Decided()) {
    if (RestartParam < 0 && Magnitude(RestartParam) <= RegularKicks) SwapEnds();
    HalfCounter = 1;
    SetMatchState(state::FullTime);
    return false;
  }
  RestartTaker = FindKicker(Magnitude(RestartParam));
  ShootoutScored = 0;
  PlaceBallOnSpot();
  StateTicks = 2;
  return true;
}

bool KickWalk() {
  if (StateTicks < 2 && !PrepareKick()) return false;
  LineUpShootout();
  const TPerson* kicker = Kicker();
  const TPerson* keeper = Player(0, 0);
  if (kicker == nullptr || kicker->Running != 0 || kicker->action != action::Normal) return true;
  if (keeper != nullptr && keeper->Running != 0) return true;
  PlaceBallOnSpot();
  SetMatchSubState(1);
  if (AimMarker != nullptr) {
    AimMarker->x = MarkerStartX;
    AimMarker->y = RestartSpot.y - MarkerAhead;
  }
  AimSwing = 0;
  Whistle(0);
  return true;
}

void KickWaits() {
  LineUpShootout();
  SwingAimMarker();
  ApplyControllers();
  if (TPerson* kicker = Kicker()) {
    kicker->direction = dir::Up;
    kicker->Running = 0;
  }
  if (MatchSubState == 1 && StateTicks == AimWait) SetMatchSubState(2);
}

void RunUp() {
  if (StateTicks == 1 && AimMarker != nullptr) {
    RestartSpot.x = AimMarker->x;
    AimMarker->x = 0;
  }
  TPerson* kicker = Kicker();
  if (kicker == nullptr) return;
  MovePlayerToBall(1, RestartTaker);
  if (BallDistances[1][RestartTaker] >= KickReach) return;
  StrikePenalty(*kicker, RestartSpot.x);
  StateTicks = InFlight;
}

// The ball at goal 0's line: in, off the frame, or wide.
void BallAtLine() {
  TVector3& b = BallPosition;
  TVector3& v = BallVelocity;
  if (b.z < UnderBar && b.x - BallRadius >= MouthLeft && b.x + BallRadius <= MouthRight) {
    AddShootoutGoal();
    TPlayerRecord& kicker = MatchTeams[1].Players[RestartTaker];
    kicker.MatchGoals = CountUp(kicker.MatchGoals);
    kicker.SeasonGoals = CountUp(kicker.SeasonGoals);
    OwnGoal = 0;
    ShootoutScored = 1;
    Whistle(1);
    LayoutScoreBar();
  } else if (b.z < FrameTop && b.x - BallRadius >= FrameLeft && b.x + BallRadius <= FrameRight) {
    const int32_t ooh = Random(40) + 60;
    PlayCrowdOoh(ooh);
    PlayEffect(6, 28);
    b.y = GoalLine0;
    v.y = -v.y / 2;
    const int32_t spin = Random(4096);
    v.x = spin + v.x / 2 - 2048;
    const int32_t damping = Random(50) + 25;
    v.z = static_cast<int32_t>(int64_t{damping} * v.z / 100);
  } else if (GoalDistance[0] < NearGoal) {
    const int32_t ooh = Random(50) + 50;
    PlayCrowdOoh(ooh);
  }
  StateTicks = KickOver;
}

void Flight() {
  ApplyControllers();
  CountOpenPlaySteps();
  KeeperAI();
  Stand(Kicker());
  QuietenCheer();
  if (StateTicks > FlightLimit) StateTicks = KickTimedOut;
  if (BallPosition.y < LineCrossed) BallAtLine();
}

// The kick's mark, inside the 32-character text.
void MarkKick() {
  const int32_t k = Magnitude(RestartParam);
  if (k < 1 || k > MarkLength) return;
  char* marks = ShootoutMarks[1];
  marks[k - 1] = ShootoutScored ? 'x' : '-';
  marks[MarkLength] = '\0';
}

void KickOverWait() {
  ApplyControllers();
  QuietenCheer();
  MarkKick();
  Stand(Kicker());
  if (StateTicks >= NextKickFrom && BallSpeedSq <= 1 && BallPosition.z < 5 && BallVelocity.z < 1)
    SetMatchSubState(0);
}

void KickTaken() {
  LineUpShootout();
  if (StateTicks < InFlight)
    RunUp();
  else if (StateTicks < KickOver)
    Flight();
  else
    KickOverWait();
}

}  // namespace

bool UpdateShootout() {
  switch (MatchSubState) {
    case 0:
      return KickWalk();
    case 1:
      KickWaits();
      break;
    case 2:
      KickTaken();
      break;
    default:
      break;
  }
  return true;
}

// The teams along the halfway line on either side of the centre spot (each
// team on the same side while the slots change), slot 0's keeper on his
// line, slot 1's beside the goal, the kicker behind the spot.
void LineUpShootout() {
  const int64_t sign = RestartParam > 0 ? -1 : 1;
  for (uint8_t i = 0; i < 2; ++i)
    for (int32_t j = 1; j < PlayersPerSide; ++j) {
      const int64_t x = CentreSpotX + sign * (2 * i - 1) * j * LineSpacing;
      WalkTo(i, j, {static_cast<int32_t>(x), HalfwayLine});
    }
  WalkTo(0, 0, KeeperOnLine);
  WalkTo(1, 0, KeeperBeside);
  WalkTo(1, RestartTaker, {RestartSpot.x, WrapAdd(RestartSpot.y, KickerRunUp)});
}
