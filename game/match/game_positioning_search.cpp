// The searches of positioning: a computer side's sliding tackle toward the
// point where it expects to meet the ball, its receiver for a long pass, and
// each side's player nearest the ball (the replays' cursors).
//
// The rule a reader must know: differences between points are taken 64 bits
// wide (a person parked off the pitch is millions of sub-units away), and a
// squared distance that no longer fits 32 bits reads as the largest one.
#include <cstdint>
#include <limits>

#include "engine/krx.h"
#include "game/match/game.h"

namespace {

constexpr int32_t Farthest = std::numeric_limits<int32_t>::max();

// A long pass goes to a player between 576 and 960 units from the ball,
// aimed 624 units across and 912 along the direction; the pass record gives
// him 70 steps.
constexpr int32_t ReceiverNearest = 0x51000;
constexpr int32_t ReceiverFarthest = 0xE1000;
constexpr int32_t LongPassAcross = 624;
constexpr int32_t LongPassAlong = 912;
constexpr int32_t LongPassSlackFactor = 32;
constexpr int32_t LongPassSteps = 70;

// The slope |dx / dy| of a tackle's way: about 1 runs diagonally, above 4 or
// below 1/4 along an axis; anything between is no tackle.
constexpr float DiagonalLow = 0.8f, DiagonalHigh = 1.25f;
constexpr float AcrossFrom = 4.0f, AlongBelow = 0.25f;

TPerson* PlayerAt(int32_t side, int32_t index) {
  if ((side != 0 && side != 1) || index < 0 || index >= PlayersPerSide) return nullptr;
  return SidePlayers[side][index];
}

bool SidesPlaced() {
  for (const auto& players : SidePlayers)
    for (const TPerson* p : players)
      if (p == nullptr) return false;
  return true;
}

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// The direction of a sliding tackle from one point to another: an axis or a
// diagonal, 0 when the way lies between them.
TDirection TackleDirection(const TTargetPoint& from, const TTargetPoint& to) {
  const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
  const TDirection across = dx > 0 ? dir::Right : dir::Left;
  const TDirection along = dy > 0 ? dir::Down : dir::Up;
  if (dy == 0) return across;
  if (dx == 0) return along;
  const float q = static_cast<float>(Abs(dx)) / static_cast<float>(Abs(dy));
  if (q > DiagonalLow && q < DiagonalHigh) return static_cast<TDirection>(across + along);
  if (q > AcrossFrom) return across;
  if (q < AlongBelow) return along;
  return dir::None;
}

// Squared distance to the ball in pitch units plus 1, per axis truncated
// toward zero.
int32_t DistanceToBall(const TPerson& p) {
  const int64_t dx = (int64_t{p.x} - BallPosition.x) / 1024;
  const int64_t dy = (int64_t{p.y} - BallPosition.y) / 1024;
  const int64_t d = dx * dx + dy * dy + 1;
  return d < Farthest ? static_cast<int32_t>(d) : Farthest;
}

}  // namespace

bool TryCpuTackle(uint8_t side, const TTargetPoint& point) {
  if (side > 1) return false;
  TPerson* active = PlayerAt(side, ActiveIndex[side]);
  if (active == nullptr) return false;
  const TDirection d = TackleDirection(PositionOf(*active), point);
  if (d == dir::None) return false;
  // The opponents' man on the ball, no further from ours than the ball is and
  // in the way, blocks three tackles in four.
  const int32_t other = 1 - side;
  const TPerson* rival = PlayerAt(other, ActiveIndex[other]);
  if (rival != nullptr &&
      OpponentDistances[side][ActiveIndex[side]][ActiveIndex[other]] <=
          BallDistances[side][ActiveIndex[side]] &&
      Random(4) != 0 && InDirectionNarrow(PositionOf(*active), PositionOf(*rival), d))
    return false;
  active->Running = 1;
  TSideControl& control = SideControls[side];
  control.KickPressed = 1;
  control.KickHeld = 1;
  control.Direction = d;
  return true;
}

bool FindReceiver(uint8_t side, TDirection direction) {
  if (side > 1) return false;
  const TTargetPoint ball = {BallPosition.x, BallPosition.y};
  for (int32_t i = 1; i < PlayersPerSide; ++i) {
    const TPerson* p = PlayerAt(side, i);
    const int32_t d = BallDistances[side][i];
    if (p == nullptr || d <= ReceiverNearest || d >= ReceiverFarthest) continue;
    if (!InDirectionCone(ball, PositionOf(*p), direction)) continue;
    const TTargetPoint& way = DirectionVector(direction);
    PassTarget = {WrapAdd(ball.x, way.x * LongPassAcross), WrapAdd(ball.y, way.y * LongPassAlong)};
    PassSide = side;
    PassSlack = d * LongPassSlackFactor;
    PassReceiver = i;
    PassTimer = LongPassSteps;
    return true;
  }
  return false;
}

void FindNearestToBall() {
  if (!SidesPlaced()) return;
  for (int32_t s = 0; s < 2; ++s) {
    for (int32_t i = 0; i < PlayersPerSide; ++i) BallDistances[s][i] = DistanceToBall(*SidePlayers[s][i]);
    ActiveDistance[s] = Farthest;
    // The keeper never; the nearest wins, a tie goes to the lower index, and
    // each new best hands the active player's place on as the support.
    for (int32_t i = 1; i < PlayersPerSide; ++i)
      if (BallDistances[s][i] < ActiveDistance[s]) {
        ActiveDistance[s] = BallDistances[s][i];
        SupportIndex[s] = ActiveIndex[s];
        ActiveIndex[s] = i;
      }
    if (TPerson* active = PlayerAt(s, ActiveIndex[s])) ActivePlayer[s] = active;
  }
}
