// The eight directions: their tables, the direction from one point toward
// another, the sector tests at their edges, and the pitch zones.
#include <vector>

#include <gtest/gtest.h>

#include "game/match/game.h"

namespace {

// Both coordinates lie well away from zero. The largest offset used with this point is 0x40000, so
// the targets keep positive coordinates and the differences stay far from overflow.
constexpr TTargetPoint Origin = {0x100000, 0x100000};

// Positive dx lies to the right and positive dy lies down, so an upward target has a negative dy.
TTargetPoint At(int32_t dx, int32_t dy) { return {Origin.x + dx, Origin.y + dy}; }

TEST(DirectionTables, HoldTheEightDirectionsAndReadNoneAboveEight) {
  // The indices pair up as 1-2, 3-6, 4-8 and 5-7, and 0 is its own opposite.
  const uint8_t opposite[9] = {0, 2, 1, 6, 8, 7, 3, 5, 4};
  // A full turn is 2048, so opposite directions differ by 1024: entry 3 holds 512 and its
  // opposite, entry 6, holds 1536. Entry 0 also holds 0, the same heading as entry 1, so a heading
  // alone can't tell the two apart.
  const int32_t headings[9] = {0, 0, 1024, 512, 256, 768, 1536, 1792, 1280};
  for (TDirection d = 0; d < 9; ++d) {
    EXPECT_EQ(OppositeDirection[d], opposite[d]) << int(d);
    EXPECT_EQ(DirectionHeadings[d], headings[d]) << int(d);
    // Run velocities and unit vectors point the same way.
    EXPECT_EQ(RunVelocities[d].x > 0, DirectionVectors[d].x > 0) << int(d);
    EXPECT_EQ(RunVelocities[d].y < 0, DirectionVectors[d].y < 0) << int(d);
    // Each direction is the opposite of its opposite.
    EXPECT_EQ(OppositeDirection[OppositeDirection[d]], d);
  }
  // Diagonal runs are as fast as straight ones: 4500 / sqrt(2) is about 3182 on each axis. Vectors
  // follow the same rule with length 1024, which gives 724.
  EXPECT_EQ(RunVelocities[dir::Up].y, -4500);
  EXPECT_EQ(RunVelocities[dir::DownLeft].x, -3182);
  EXPECT_EQ(DirectionVectors[dir::UpRight].x, 724);
  EXPECT_EQ(DirectionVectors[dir::UpRight].y, -724);
  // The two goal points lie at equal distances from y = 0x188000, each 0xA000 beyond the 0x30000
  // to 0x2E0000 range that the zone test uses.
  EXPECT_EQ(GoalPoints[0].y, 0x26000);
  EXPECT_EQ(GoalPoints[1].y, 0x2EA000);
  // A replay file may hold any byte as a direction.
  for (TDirection d : {TDirection{9}, TDirection{17}, TDirection{255}}) {
    // The functions answer out-of-range values with the entries for no direction, where indexing
    // the tables directly would read past entry 8. The value 9 is the first one past the end.
    EXPECT_EQ(Opposite(d), dir::None);
    EXPECT_EQ(RunVelocity(d).x, 0);
    EXPECT_EQ(RunVelocity(d).y, 0);
    EXPECT_EQ(DirectionVector(d).y, 0);
    EXPECT_EQ(DirectionHeading(d), 0);
  }
}

struct DirectionCase {
  int32_t dx, dy;
  TDirection expected;
};

// The dead zone works on each axis by itself: 9000, 4000 gives Right although its ratio is under
// three to one, because 4000 counts as no movement. A ratio of exactly three to one is still
// diagonal.
TEST(DirectionFunctions, DirectionToSplitsAtThreeToOneAndDeadZoneOf4096) {
  for (const DirectionCase& c : std::vector<DirectionCase>{
           {4097, 0, dir::Right},       {4096, 0, dir::None},        {-4097, 0, dir::Left},
           {0, 4097, dir::Down},        {0, -4097, dir::Up},         {15000, 5000, dir::DownRight},
           {15001, 5000, dir::Right},   {5000, 15000, dir::DownRight}, {5000, 15001, dir::Down},
           {-9000, -9000, dir::UpLeft}, {9000, 4000, dir::Right},    {0, 0, dir::None}})
    EXPECT_EQ(DirectionTo(Origin, At(c.dx, c.dy)), c.expected) << c.dx << ", " << c.dy;
}

// Here the choice between straight and diagonal rests on a difference, not a ratio. With dx 9000,
// a dy of 17192 is 8192 longer and stays diagonal, while 17193 is 8193 longer and turns to Down.
TEST(DirectionFunctions, DirectionToWideLeavesEightThousandOneHundredNinetyTwoStill) {
  for (const DirectionCase& c : std::vector<DirectionCase>{
           {8192, 8192, dir::None},          // a player at his place stops
           {-8192, 100, dir::None},          {8193, 0, dir::Right},
           {-8193, 8191, dir::Left},         {9000, 9000, dir::DownRight},
           {9000, 17193, dir::Down},         {9000, 17192, dir::DownRight},
           {0, -8193, dir::Up},              {-9000, -9000, dir::UpLeft}})
    EXPECT_EQ(DirectionToWide(Origin, At(c.dx, c.dy)), c.expected) << c.dx << ", " << c.dy;
}

// An exact three to one counts as straight here, unlike in DirectionTo: 9999 is 3 x 3333 and gives
// Right, and 9998 gives the diagonal.
TEST(DirectionFunctions, FacingDirectionIsNeverNone) {
  for (const DirectionCase& c : std::vector<DirectionCase>{
           {0, 0, dir::Up},          // equal points face UP
           {0, 3072, dir::Up},       // within the dead zone: UP too
           {0, 3073, dir::Down},     {3073, 0, dir::Right},   {3072, 0, dir::Up},
           {-5000, 5000, dir::DownLeft}, {9999, 3333, dir::Right}, {9998, 3333, dir::DownRight}})
    EXPECT_EQ(FacingDirection(Origin, At(c.dx, c.dy)), c.expected) << c.dx << ", " << c.dy;
}

// The slope is dx x 1000 / dy, and the cuts are the tangents of 22.5 and 67.5 degrees, so each
// direction gets an eighth of the circle. A dy of 0 has no slope and is settled by dx, with equal
// points giving Right.
TEST(DirectionFunctions, DirectionBySlopeCutsAt414And2414) {
  for (const DirectionCase& c : std::vector<DirectionCase>{
           {414, 1000, dir::Down},      {415, 1000, dir::DownRight}, {2414, 1000, dir::DownRight},
           {2415, 1000, dir::Right},    {-415, -1000, dir::UpLeft},  {-2415, -1000, dir::Left},
           {0, 0, dir::Right},          {-5, 0, dir::Left},          {0, -5, dir::Up}})
    EXPECT_EQ(DirectionBySlope(Origin, At(c.dx, c.dy)), c.expected) << c.dx << ", " << c.dy;
}

// A player parked off the pitch is more than 2147483 sub-units from the far
// touchline: dx x 1000 no longer fits 32 bits, and the slope must not wrap.
TEST(DirectionFunctions, SlopeFromAParkedPlayerDoesNotWrap) {
  // Here dx is -6012928 and dy is 1048576, a slope of about -5734, well past 2414. Wrapped to 32
  // bits, dx x 1000 would become -1717960704 and the slope about -1638, which would read as
  // DownLeft.
  const TTargetPoint parked = {0x5EC000, 0x188000};
  const TTargetPoint target = {0x30000, 0x188000 + 0x100000};
  EXPECT_EQ(DirectionBySlope(parked, target), dir::Left);
  // A dx of -2200000 times 1000 is just past the 32-bit limit and would wrap to a positive number,
  // turning the side around.
  EXPECT_TRUE(InDirectionOctant({2300000, 0x188000}, {100000, 0x188000 + 10}, dir::Left));
  EXPECT_TRUE(InDirectionCone({2300000, 0x188000}, {100000, 0x188000 + 10}, dir::Left));
}

// The direction d is the one being asked about. It may be None or a value above eight, to pin down
// what the tests answer then.
struct SectorCase {
  int32_t dx, dy;
  TDirection d;
  bool expected;
};

void ExpectSectors(bool (*test)(const TTargetPoint&, const TTargetPoint&, TDirection),
                   const std::vector<SectorCase>& cases) {
  for (const SectorCase& c : cases)
    EXPECT_EQ(test(Origin, At(c.dx, c.dy), c.d), c.expected)
        << c.dx << ", " << c.dy << " dir " << int(c.d);
}

TEST(SectorTests, InDirectionSectorIsAQuarterOrAQuadrant) {
  // Edges belong to no sector: 5, -5 is not Up, and 0, -1 is not UpRight. None accepts any target,
  // while an invalid direction accepts nothing.
  ExpectSectors(InDirectionSector, {{5, -6, dir::Up, true},      {5, -5, dir::Up, false},
                                    {5, 6, dir::Down, true},     {5, 5, dir::Down, false},
                                    {-6, 5, dir::Left, true},    {-5, 5, dir::Left, false},
                                    {6, -5, dir::Right, true},   {1, -1, dir::UpRight, true},
                                    {0, -1, dir::UpRight, false}, {1, 0, dir::DownRight, false},
                                    {-1, 1, dir::DownLeft, true}, {-1, 1, dir::UpLeft, false},
                                    {-7, 3, dir::None, true},    {0, -50, 9, false}});
}

TEST(SectorTests, InDirectionNarrowIsFiveToTwoAndSlopes428To2333) {
  // For Up, twice the height must exceed five times the width: 2, -5 ties at 10 and fails, while
  // 2, -6 gives 12 against 10. Diagonals also need the right signs, since slopes alone would match
  // the mirrored quadrant.
  ExpectSectors(InDirectionNarrow, {{2, -5, dir::Up, false},       {2, -6, dir::Up, true},
                                    {-5, 2, dir::Left, false},     {-6, 2, dir::Left, true},
                                    {428, 1000, dir::DownRight, false}, {429, 1000, dir::DownRight, true},
                                    {2332, 1000, dir::DownRight, true}, {2333, 1000, dir::DownRight, false},
                                    {-429, 1000, dir::DownRight, false}, {-429, 1000, dir::DownLeft, true},
                                    {3, 3, dir::None, true},       {0, 9, 200, false}});
}

TEST(SectorTests, InDirectionOctantIsTheEighthAroundTheDirection) {
  // Both limits are exclusive, so 2414, 1000 is in neither Right nor DownRight, though
  // DirectionBySlope calls it DownRight.
  ExpectSectors(InDirectionOctant, {{1000, -2414, dir::Up, false},   {1000, -2415, dir::Up, true},
                                    {2415, 1000, dir::Right, true},  {2414, 1000, dir::Right, false},
                                    {414, 1000, dir::DownRight, false}, {415, 1000, dir::DownRight, true},
                                    {2413, 1000, dir::DownRight, true}, {2414, 1000, dir::DownRight, false},
                                    {-415, -1000, dir::UpLeft, true}, {0, 0, dir::None, true},
                                    {0, 0, dir::Up, false},          {5, 5, 9, false}});
}

TEST(SectorTests, InDirectionConeIsTenToSixAndSlopes267To3732) {
  // The slope limits are the tangents of 15 and 75 degrees, so a diagonal cone spans about 60
  // degrees against the octant's 45. For Up, 3, -5 ties at 30 and fails.
  ExpectSectors(InDirectionCone, {{3, -5, dir::Up, false},          {3, -6, dir::Up, true},
                                  {-5, -3, dir::Left, false},       {-6, 3, dir::Left, true},
                                  {267, 1000, dir::DownRight, false}, {268, 1000, dir::DownRight, true},
                                  {3731, 1000, dir::DownRight, true}, {3732, 1000, dir::DownRight, false},
                                  {1, 1, dir::None, true},          {1, 1, 10, false}});
}

TEST(SectorTests, AheadOfDirectionIsAHalfPlaneAndFalseWithoutDirection) {
  // The dividing line itself counts as ahead. For UpLeft the sum dx + dy must not exceed 0: 3, -3
  // gives 0 and passes, 3, -2 gives 1 and fails. None is false here, whereas the other sector
  // tests accept it.
  ExpectSectors(AheadOfDirection, {{9, 0, dir::Up, true},          {0, 1, dir::Up, false},
                                   {0, 0, dir::Down, true},        {0, -1, dir::Down, false},
                                   {0, 7, dir::Left, true},        {-1, 0, dir::Right, false},
                                   {3, -3, dir::UpLeft, true},     {3, -2, dir::UpLeft, false},
                                   {-2, -2, dir::UpRight, true},   {-2, -1, dir::UpRight, false},
                                   {2, 2, dir::DownLeft, true},    {3, 2, dir::DownLeft, false},
                                   {-3, 3, dir::DownRight, true},  {-3, 2, dir::DownRight, false},
                                   {0, -5, dir::None, false},      {0, -5, 9, false}});
}

// The target counts from 96 units either side of it: a close target straight
// ahead lies in neither sector.
TEST(SectorTests, TargetInDirectionLooksBesideTheTarget) {
  // The sideways shift of 96 units is 0x18000, and Up needs more height than width, so 0x18001 is
  // the first distance that passes.
  ExpectSectors(TargetInDirection, {{0, -0x10000, dir::Up, false},   {0, -0x18001, dir::Up, true},
                                    {0, -0x18000, dir::Up, false},   {0x30001, 0, dir::Right, true},
                                    {0, 0, dir::None, true},         {0, -0x40000, 9, false}});
  // The same point passes the plain sector test, so the sideways shift alone rejects it above.
  EXPECT_TRUE(InDirectionSector(Origin, At(0, -0x10000), dir::Up));
}

// Zones run three to a row, 0x90000 wide and 0xAC000 high, numbered row x 3 + column. The point
// 0x108000, 0x188000 is in column 1, at the very start of row 2, hence 7.
TEST(PitchZones, BallZoneClampsToThePitch) {
  struct Case {
    int32_t x, y, zone;
  };
  // The far corner would fall in column 3 and row 4 by division alone, and is held to 2 and 3,
  // giving 11. The extreme coordinates also require clamping before the 0x30000 margin is
  // subtracted in 32 bits, because -0x7FFFFFFF less the margin overflows.
  for (const Case& c : std::vector<Case>{{0x1E0000, 0x2E0000, 11},
                                         {0x30000 + 0x90000, 0x30000, 1},
                                         {0x30000 + 0x8FFFF, 0x30000, 0},
                                         {0x30000, 0x30000 + 0xAC000, 3},
                                         {0x30000, 0x30000 + 0xABFFF, 0},
                                         {0x108000, 0x188000, 7},
                                         {0, 0, 0},
                                         {-0x7FFFFFFF, 0x7FFFFFFF, 9},
                                         {0x7FFFFFFF, -0x7FFFFFFF, 2},
                                         {0x5EC000, 0x188000, 8}})
    EXPECT_EQ(BallZone({c.x, c.y}), c.zone) << std::hex << c.x << ", " << c.y;
}

}  // namespace
