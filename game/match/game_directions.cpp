// The eight directions of the match: their tables, the direction from one
// point toward another, the sector tests and the pitch zones.
//
// Every difference and product here is taken 64 bits wide: a person parked
// off the pitch (x 0x5EC000) is millions of sub-units from the ball, and
// dx x 1000 or 2414 x |dx| would no longer fit 32 bits. Within the pitch the
// results are those of the 32-bit rules.
#include "game/match/game.h"

const uint8_t OppositeDirection[DirectionCount] = {0, 2, 1, 6, 8, 7, 3, 5, 4};

const TTargetPoint DirectionVectors[DirectionCount] = {
    {0, 0}, {0, -1024}, {0, 1024}, {1024, 0}, {724, -724}, {724, 724}, {-1024, 0}, {-724, -724}, {-724, 724},
};

const TTargetPoint RunVelocities[DirectionCount] = {
    {0, 0},         {0, -4500},   {0, 4500},      {4500, 0},     {3182, -3182},
    {3182, 3182},   {-4500, 0},   {-3182, -3182}, {-3182, 3182},
};

const int32_t DirectionHeadings[DirectionCount] = {0, 0, 1024, 512, 256, 768, 1536, 1792, 1280};

const TTargetPoint GoalPoints[2] = {{0x108000, 0x26000}, {0x108000, 0x2EA000}};

namespace {

// The way from one point to another.
struct Offset {
  int64_t dx, dy;
  int64_t ax() const { return dx < 0 ? -dx : dx; }
  int64_t ay() const { return dy < 0 ? -dy : dy; }
};

Offset Between(const TTargetPoint& from, const TTargetPoint& to) {
  return {int64_t{to.x} - from.x, int64_t{to.y} - from.y};
}

// The across and along parts of a direction with a dead zone either side.
TDirection Across(const Offset& o, int64_t deadZone) {
  if (o.dx > deadZone) return dir::Right;
  if (o.dx < -deadZone) return dir::Left;
  return dir::None;
}
TDirection Along(const Offset& o, int64_t deadZone) {
  if (o.dy > deadZone) return dir::Down;
  if (o.dy < -deadZone) return dir::Up;
  return dir::None;
}
TDirection Both(const Offset& o, int64_t deadZone) {
  return static_cast<TDirection>(Across(o, deadZone) + Along(o, deadZone));
}

// |dx x 1000 / dy| truncated, 65535 straight across: the slope that the
// diagonal tests and DirectionBySlope compare with tan 22.5 and 67.5 degrees
// (414 and 2414) and the other sectors' edges.
int64_t Slope(const Offset& o) {
  if (o.dy == 0) return 65535;
  const int64_t r = o.dx * 1000 / o.dy;
  return r < 0 ? -r : r;
}

bool IsDiagonal(TDirection d) {
  return d == dir::UpRight || d == dir::DownRight || d == dir::UpLeft || d == dir::DownLeft;
}

// dx and dy strictly of the diagonal's signs.
bool InQuadrant(const Offset& o, TDirection d) {
  const bool right = d == dir::UpRight || d == dir::DownRight;
  const bool down = d == dir::DownRight || d == dir::DownLeft;
  return (right ? o.dx > 0 : o.dx < 0) && (down ? o.dy > 0 : o.dy < 0);
}

bool DiagonalWithin(const Offset& o, TDirection d, int64_t low, int64_t high) {
  if (!InQuadrant(o, d)) return false;
  const int64_t r = Slope(o);
  return low < r && r < high;
}

// An axis direction's test: side x |sideways| < ahead x (distance ahead).
bool AxisWithin(const Offset& o, TDirection d, int64_t side, int64_t ahead) {
  switch (d) {
    case dir::Up: return side * o.ax() < -ahead * o.dy;
    case dir::Down: return side * o.ax() < ahead * o.dy;
    case dir::Left: return side * o.ay() < -ahead * o.dx;
    case dir::Right: return side * o.ay() < ahead * o.dx;
    default: return false;
  }
}

// The shape shared by the narrow, octant and cone tests.
bool WithinSector(const TTargetPoint& from, const TTargetPoint& to, TDirection d, int64_t side,
                  int64_t ahead, int64_t low, int64_t high) {
  if (d == dir::None) return true;
  if (d >= DirectionCount) return false;
  const Offset o = Between(from, to);
  return IsDiagonal(d) ? DiagonalWithin(o, d, low, high) : AxisWithin(o, d, side, ahead);
}

int32_t Clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : (v > high ? high : v); }

}  // namespace

TDirection DirectionTo(const TTargetPoint& from, const TTargetPoint& to) {
  const Offset o = Between(from, to);
  if (o.ax() > 3 * o.ay()) return Across(o, 4096);
  if (o.ay() > 3 * o.ax()) return Along(o, 4096);
  return Both(o, 4096);
}

TDirection DirectionToWide(const TTargetPoint& from, const TTargetPoint& to) {
  const Offset o = Between(from, to);
  if (o.ay() > o.ax() + 8192) return o.dy > 0 ? dir::Down : dir::Up;
  if (o.ax() > 8192 && o.ay() < 8192) return o.dx > 0 ? dir::Right : dir::Left;
  return Both(o, 8192);
}

TDirection FacingDirection(const TTargetPoint& from, const TTargetPoint& to) {
  const Offset o = Between(from, to);
  TDirection d;
  if (o.ay() > 3 * o.ax())
    d = Along(o, 3072);
  else if (o.ax() < 3 * o.ay())
    d = Both(o, 3072);
  else
    d = Across(o, 3072);
  return d == dir::None ? dir::Up : d;
}

TDirection DirectionBySlope(const TTargetPoint& from, const TTargetPoint& to) {
  const Offset o = Between(from, to);
  const int64_t r = Slope(o);
  const TDirection across = o.dx < 0 ? dir::Left : dir::Right;
  const TDirection along = o.dy < 0 ? dir::Up : dir::Down;
  if (r > 2414) return across;
  if (r > 414) return static_cast<TDirection>(across + along);
  return along;
}

bool InDirectionSector(const TTargetPoint& from, const TTargetPoint& to, TDirection d) {
  if (d == dir::None) return true;
  if (d >= DirectionCount) return false;
  const Offset o = Between(from, to);
  if (IsDiagonal(d)) return InQuadrant(o, d);
  return AxisWithin(o, d, 1, 1);
}

bool InDirectionNarrow(const TTargetPoint& from, const TTargetPoint& to, TDirection d) {
  return WithinSector(from, to, d, 5, 2, 428, 2333);
}

bool InDirectionOctant(const TTargetPoint& from, const TTargetPoint& to, TDirection d) {
  return WithinSector(from, to, d, 2414, 1000, 414, 2414);
}

bool InDirectionCone(const TTargetPoint& from, const TTargetPoint& to, TDirection d) {
  return WithinSector(from, to, d, 10, 6, 267, 3732);
}

bool AheadOfDirection(const TTargetPoint& from, const TTargetPoint& to, TDirection d) {
  const Offset o = Between(from, to);
  switch (d) {
    case dir::Up: return o.dy <= 0;
    case dir::Down: return o.dy >= 0;
    case dir::Left: return o.dx <= 0;
    case dir::Right: return o.dx >= 0;
    case dir::UpLeft: return o.dx + o.dy <= 0;
    case dir::UpRight: return o.dx >= o.dy;
    case dir::DownLeft: return o.dx <= o.dy;
    case dir::DownRight: return o.dx + o.dy >= 0;
    default: return false;
  }
}

bool TargetInDirection(const TTargetPoint& from, const TTargetPoint& target, TDirection d) {
  // The two points are formed as the 32-bit sums they always are on the pitch.
  const TTargetPoint right = {WrapAdd(target.x, 0x18000), target.y};
  const TTargetPoint left = {WrapAdd(target.x, -0x18000), target.y};
  return InDirectionSector(from, right, d) || InDirectionSector(from, left, d);
}

int32_t BallZone(const TTargetPoint& point) {
  const int32_t x = Clamp(point.x, 0x30000, 0x1DFFFF);
  const int32_t y = Clamp(point.y, 0x30000, 0x2DFFFF);
  const int32_t column = (x - 0x30000) / 0x90000;
  const int32_t row = (y - 0x30000) / 0xAC000;
  return column + 3 * row;
}
