// The tactics files: "tactics\default.tac" and one file per formation the
// team editor offers, and the computer sides' formations "sys\cpu*.tac".
//
// Every shape is built from a formation's neutral places: in open play the
// team moves up and down the pitch with the ball's row and slides across
// toward its column, pushed forward and spread when attacking, pulled back
// and narrowed when defending; the set pieces have shapes of their own. The
// left side of each shape is made first and the right side mirrored from it
// with the formation's opposite numbers, as the tactics editor does, so the
// files keep the editor's mirror rule exactly.
#include <algorithm>
#include <cstring>
#include <vector>

#include "tools/qvdata/tactics_formations.h"
#include "tools/qvdata/writers.h"

const Formation* FindFormation(const char* name) {
  for (const Formation& formation : Formations)
    if (std::strcmp(formation.name, name) == 0) return &formation;
  return nullptr;
}

namespace {

constexpr int32_t Centre = TacticsWidth / 2;  // 864
constexpr int32_t Halfway = 1376;
constexpr int32_t FarLine = 2752;

// Computer sides play a little tighter to the ball.
struct Style {
  int32_t followAcross;  // percent of the ball's offset from the centre line
  int32_t depthShift;    // added to every outfield y
};
constexpr Style HumanStyle = {0, 0};
constexpr Style ComputerStyle = {6, 30};

// How the outfield stretches with the ball's row: y := base y x scale / 100
// + offset.
struct RowShape {
  int32_t scale, offset;
};
constexpr RowShape AttackRows[4] = {{85, 80}, {90, 350}, {90, 650}, {85, 950}};
constexpr RowShape DefendRows[4] = {{55, 40}, {65, 120}, {70, 300}, {70, 520}};

struct LineLimits {
  int32_t low, high;
};
LineLimits Limits(Line line) {
  switch (line) {
    case Line::Defence: return {120, 1700};
    case Line::Midfield: return {300, 2350};
    case Line::Attack: return {600, 2580};
    case Line::Keeper: break;
  }
  return {24, 300};
}

TTacticsPoint Clamped(int32_t x, int32_t y) {
  return {std::clamp(x, 48, TacticsWidth - 48), std::clamp(y, 24, FarLine - 52)};
}

// Stored values are picture pixels times 6, as the editor stores them.
TTacticsPoint OnPixels(TTacticsPoint point) {
  return {(point.x + 3) / TacticsScale * TacticsScale, (point.y + 3) / TacticsScale * TacticsScale};
}

TTacticsPoint ZonePoint(const FormationSpot& spot, int32_t mode, int32_t zone, const Style& style) {
  const int32_t column = zone % 3, row = zone / 3;
  const int32_t ballX = 288 + 576 * column;
  const bool attacking = mode == AttackingMode;
  if (spot.line == Line::Keeper) {
    const int32_t y = attacking ? 60 + 50 * row : 36 + 30 * row;
    return Clamped(Centre + (ballX - Centre) * 15 / 100, y);
  }
  const RowShape shape = (attacking ? AttackRows : DefendRows)[row];
  const LineLimits limits = Limits(spot.line);
  const int32_t y = std::clamp(spot.y * shape.scale / 100 + shape.offset + style.depthShift,
                               limits.low, limits.high);
  const int32_t width = attacking ? 100 : 80;
  const int32_t follow = (attacking ? 25 : 35) + style.followAcross;
  const int32_t x = Centre + (spot.x - Centre) * width / 100 + (ballX - Centre) * follow / 100;
  return Clamped(x, y);
}

TTacticsPoint KickOffPoint(const FormationSpot& spot, int32_t mode) {
  if (mode == AttackingMode) {
    switch (spot.line) {
      case Line::Keeper: return {Centre, 60};
      case Line::Defence: return Clamped(spot.x, spot.y * 80 / 100 + 100);
      case Line::Midfield: return Clamped(spot.x, spot.y * 80 / 100 + 250);
      case Line::Attack: return Clamped(Centre + (spot.x - Centre) / 2, 1320);
    }
  }
  // Defending: everyone in his own half and well outside the centre circle.
  switch (spot.line) {
    case Line::Keeper: return {Centre, 36};
    case Line::Defence: return Clamped(spot.x, spot.y * 75 / 100 + 60);
    case Line::Midfield: return Clamped(spot.x, spot.y * 75 / 100 + 150);
    case Line::Attack: return Clamped(Centre + (spot.x - Centre) * 8 / 10, 1080);
  }
  return {Centre, 36};
}

// A corner from the left touchline: our own at the far end when attacking,
// the opponents' at our goal when defending.
TTacticsPoint LeftCornerPoint(const FormationSpot& spot, int32_t mode) {
  if (mode == AttackingMode) {
    switch (spot.line) {
      case Line::Keeper: return {Centre, 420};
      case Line::Defence: return Clamped(Centre + (spot.x - Centre) * 8 / 10, 1450 + spot.y - 380);
      case Line::Midfield: return Clamped(300 + spot.x * 65 / 100, 2150);
      case Line::Attack: return Clamped(560 + spot.x * 35 / 100, 2540);
    }
  }
  switch (spot.line) {
    case Line::Keeper: return {798, 30};
    case Line::Defence: return Clamped(520 + spot.x * 40 / 100, 110 + (spot.y - 380) / 2);
    case Line::Midfield: return Clamped(300 + spot.x * 65 / 100, 380);
    case Line::Attack: return Clamped(500 + spot.x * 45 / 100, 880);
  }
  return {Centre, 30};
}

// A goal kick from the left half of a goal area: our own when attacking
// (the shape spreads out of defence), the opponents' when defending (the
// shape presses in their half).
TTacticsPoint LeftGoalKickPoint(const FormationSpot& spot, int32_t mode) {
  if (mode == AttackingMode) {
    switch (spot.line) {
      case Line::Keeper: return {570, 40};
      case Line::Defence: return Clamped(spot.x - 60, spot.y + 200);
      case Line::Midfield: return Clamped(spot.x - 60, spot.y + 300);
      case Line::Attack: return Clamped(spot.x - 60, 1900);
    }
  }
  switch (spot.line) {
    case Line::Keeper: return {Centre, 120};
    case Line::Defence: return Clamped(spot.x * 9 / 10, 900 + (spot.y - 380) / 2);
    case Line::Midfield: return Clamped(spot.x * 9 / 10, 1450);
    case Line::Attack: return Clamped(spot.x * 9 / 10, 2000);
  }
  return {Centre, 120};
}

// A free kick near a goal: ours near theirs when attacking, theirs near ours
// when defending.
TTacticsPoint FreeKickPoint(const FormationSpot& spot, int32_t mode) {
  const int32_t dx = spot.x - Centre;
  if (mode == AttackingMode) {
    switch (spot.line) {
      case Line::Keeper: return {Centre, 400};
      case Line::Defence: return Clamped(Centre + dx * 7 / 10, 1350 + (spot.y - 380) / 2);
      case Line::Midfield: return Clamped(Centre + dx * 8 / 10, 2100);
      case Line::Attack: return Clamped(Centre + dx * 6 / 10, 2400);
    }
  }
  switch (spot.line) {
    case Line::Keeper: return {Centre, 30};
    case Line::Defence: return Clamped(Centre + dx * 6 / 10, 180);
    case Line::Midfield: return Clamped(Centre + dx * 8 / 10, 430);
    case Line::Attack: return Clamped(Centre + dx * 6 / 10, 900);
  }
  return {Centre, 30};
}

TTacticsPoint SectorPoint(const FormationSpot& spot, int32_t mode, int32_t sector,
                          const Style& style) {
  switch (sector) {
    case LeftCornerSector: return LeftCornerPoint(spot, mode);
    case KickOffSector: return KickOffPoint(spot, mode);
    case LeftGoalKickSector: return LeftGoalKickPoint(spot, mode);
    case FreeKickSector: return FreeKickPoint(spot, mode);
    default: return ZonePoint(spot, mode, sector, style);
  }
}

TTacticsTable BuildTable(const Formation& formation, const Style& style) {
  TTacticsTable table{};
  for (int32_t mode = 0; mode < PlayModes; ++mode) {
    auto& block = table.points[mode];
    for (int32_t sector = 0; sector < TacticsSectors; ++sector) {
      const int32_t column = sector % 3;
      if (column == 2) continue;  // mirrored from the left column below
      for (int32_t p = 0; p < TacticsPlayers; ++p)
        block[p][sector] = OnPixels(SectorPoint(formation.spots[p], mode, sector, style));
      for (int32_t p = 0; p < TacticsPlayers; ++p) {
        const int32_t partner = formation.clones.partner[p];
        if (column == 0) {
          block[partner][MirrorSector(sector)] = MirrorPoint(block[p][sector]);
        } else if (partner == p) {
          block[p][sector].x = Centre;
        } else if (p < partner) {
          block[partner][sector] = MirrorPoint(block[p][sector]);
        }
      }
    }
  }
  return table;
}

std::vector<uint8_t> TacticsFile(const Formation& formation, const Style& style) {
  const TTacticsTable table = BuildTable(formation, style);
  std::vector<uint8_t> bytes(TacticsFileSize);
  std::memcpy(bytes.data(), &table, TacticsTableSize);
  std::memcpy(bytes.data() + TacticsTableSize, &formation.clones, CloneTableSize);
  return bytes;
}

bool WriteTactics(const std::string& folder) {
  for (const Formation& formation : Formations)
    if (!WriteGameFile(folder, std::string("tactics/") + formation.name + ".tac",
                       TacticsFile(formation, HumanStyle)))
      return false;
  if (!WriteGameFile(folder, "tactics/default.tac", TacticsFile(*FindFormation("442"), HumanStyle)))
    return false;
  for (const char* name : {"433", "442", "424", "532", "541"})
    if (!WriteGameFile(folder, std::string("sys/cpu") + name + ".tac",
                       TacticsFile(*FindFormation(name), ComputerStyle)))
      return false;
  return true;
}

const DataWriter tactics("tactics", WriteTactics);

}  // namespace
