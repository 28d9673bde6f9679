// Team positioning and tactics: each side's tactics table, read from its
// tactics file, stretched or squeezed by its play style, turned into pitch
// coordinates and, for side 1, turned through the centre of the pitch.
//
// A side's table holds file units after LoadTeamTactics and pitch sub-units
// after PrepareTactics, so it must be converted exactly once per load: a load
// that finds nothing to read gives back the file units the side last read,
// never the converted table. The style scaling computes in float, every step
// rounded to single precision, results rounded halves to even; everything
// else is integer.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/krx.h"
#include "game/match/game.h"

TTacticsTable MatchTactics[2];

namespace {

constexpr uint8_t ComputerControl = 4;  // TControlType "Computer"
constexpr uint8_t DefaultPlayStyle = 2;
constexpr uint8_t HighestPlayStyle = 4;
const char* const DefaultTacticsFile = "tactics\\default.tac";

// File units: y from the side's own goal line to the far one.
constexpr int32_t FileHalfway = 1376;
constexpr int32_t FileLength = 2752;
// Kick-off points nearer the halfway line than this are kept as drawn.
constexpr int32_t KickOffKeptFrom = 1136;
constexpr int32_t KickOffNearest = 24;
// Nothing a tactics file holds may leave this range once scaled, so that
// the conversion to sub-units and the pull toward the ball stay in 32 bits.
constexpr float LowestUnit = -1000.0f;
constexpr float HighestUnit = 4000.0f;

// File unit -> sub-units; the file's corner (0, 0) is the pitch corner.
constexpr int32_t SubUnitsPerUnit = 1024;
constexpr int32_t PitchOrigin = 0x30000;
// Twice the pitch centre: the reflection of side 1's table.
constexpr int32_t ReflectX = 0x210000;
constexpr int32_t ReflectY = 0x310000;

// What each side's file gave, before scaling: the table a load falls back to
// when nothing can be read.
TTacticsTable LoadedTactics[2];

// The computer sides' formations by k, for a side behind, ahead and level.
const char* const BehindFormations[5] = {"*532", "*424", "*442", "*541", "*433"};
const char* const AheadFormations[5] = {"*424", "*442", "*532", "*541", "*433"};
const char* const LevelFormations[5] = {"*424", "*532", "*442", "*433", "*541"};

bool ValidSide(int32_t side) { return side == 0 || side == 1; }

// The team record's tactics name: its text up to the first zero, inside
// the field.
std::string TacticsNameOf(const TTeamRecord& team) {
  const char* name = team.TacticsName;
  return std::string(name, strnlen(name, sizeof(team.TacticsName)));
}

void SetTacticsName(TTeamRecord& team, const char* name) {
  std::memset(team.TacticsName, 0, sizeof(team.TacticsName));
  std::memcpy(team.TacticsName, name, std::min(std::strlen(name), sizeof(team.TacticsName) - 1));
}

// ---- Loading

// The side's file over what it last read; what a short file does not reach
// comes from "tactics\default.tac", and what neither reaches stays as last
// read.
void ReadSideTactics(int32_t side, const std::string& name) {
  const std::string file = TeamTacticsFile(name);
  TTacticsTable read;
  const int32_t got = std::clamp(ReadTacticsTable(file, read), 0, TacticsTableSize);
  if (got < TacticsTableSize && file != DefaultTacticsFile)
    ReadTacticsTable(DefaultTacticsFile, LoadedTactics[side]);
  std::memcpy(&LoadedTactics[side], &read, static_cast<size_t>(got));
}

// f = ((style - 2 - 0.25) x 8 + 100) x 0.01: 0.82, 0.90, 0.98, 1.06, 1.14.
float StyleFactor(uint8_t style) {
  if (style > HighestPlayStyle) style = DefaultPlayStyle;
  float f = static_cast<float>(style) - 2.0f;
  f = f - 0.25f;
  f = f * 8.0f;
  f = f + 100.0f;
  return f * 0.01f;
}

// A scaled value rounded halves to even and kept inside the range.
int32_t FileUnits(float value) {
  return static_cast<int32_t>(std::clamp(std::nearbyint(value), LowestUnit, HighestUnit));
}

int32_t ClampedUnits(int32_t value) { return FileUnits(static_cast<float>(value)); }

// Kick-off points within 240 units of the halfway line, or beyond it, stay
// where they were drawn; the others move with the style, never closer to the
// own goal line than 24.
int32_t ScaledKickOffY(int32_t y, float f) {
  if (y >= KickOffKeptFrom) return ClampedUnits(y);
  const float away = static_cast<float>(static_cast<int64_t>(FileHalfway) - y) / f;
  const float scaled = static_cast<float>(FileHalfway) - std::nearbyint(away);
  return std::max(FileUnits(scaled), KickOffNearest);
}

// The own half scales from the own goal line, the far half from the far one.
int32_t ScaledY(int32_t y, float f) {
  if (y < FileHalfway) return FileUnits(static_cast<float>(y) * f);
  const float fromFarLine = static_cast<float>(static_cast<int64_t>(FileLength) - y) / f;
  return FileUnits(static_cast<float>(FileLength) - fromFarLine);
}

void ScaleTactics(const TTacticsTable& file, float f, TTacticsTable& scaled) {
  for (int32_t m = 0; m < PlayModes; ++m)
    for (int32_t p = 0; p < TacticsPlayers; ++p)
      for (int32_t s = 0; s < TacticsSectors; ++s) {
        const TTacticsPoint point = file.points[m][p][s];
        scaled.points[m][p][s] = {ClampedUnits(point.x), s == KickOffSector
                                                             ? ScaledKickOffY(point.y, f)
                                                             : ScaledY(point.y, f)};
      }
}

// ---- Preparing

// A computer side picks its style and formation from the score. Draws in
// written order: the inner range, k, then the style.
void ChooseComputerShape(int32_t side) {
  const int32_t range = Random(500);
  const int32_t k = Random(range) / 100;
  const uint8_t own = Score[side], other = Score[1 - side];
  TTeamRecord& team = MatchTeams[side];
  if (own < other) {
    team.PlayStyle = static_cast<uint8_t>(2 + Random(3));
    SetTacticsName(team, BehindFormations[k]);
  } else if (own > other) {
    team.PlayStyle = static_cast<uint8_t>(2 - Random(3));
    SetTacticsName(team, AheadFormations[k]);
  } else {
    team.PlayStyle = static_cast<uint8_t>(1 + Random(3));
    SetTacticsName(team, LevelFormations[k]);
  }
}

TTacticsPoint ToPitch(TTacticsPoint point) {
  return {point.x * SubUnitsPerUnit + PitchOrigin, point.y * SubUnitsPerUnit + PitchOrigin};
}

void ConvertToPitch(TTacticsTable& table) {
  for (auto& mode : table.points)
    for (auto& player : mode)
      for (TTacticsPoint& point : player) point = ToPitch(point);
}

TTacticsPoint Reflected(TTacticsPoint point) { return {ReflectX - point.x, ReflectY - point.y}; }

// The sector of side 0's view that a sector of side 1's view comes from: a
// zone from the zone seen from the other end, a set piece from its mirror
// (the corners and the goal kicks change sides).
int32_t SideOneSource(int32_t sector) {
  return sector < PitchZones ? PitchZones - 1 - sector : MirrorSector(sector);
}

// Side 1 attacks toward small y: its blocks change places (block 0 is the
// shape of side 0 attacking, so side 1 defending) and every point turns
// through the pitch centre.
void TurnSideOne(TTacticsTable& table) {
  const TTacticsTable copy = table;
  for (int32_t m = 0; m < PlayModes; ++m)
    for (int32_t p = 0; p < TacticsPlayers; ++p)
      for (int32_t j = 0; j < TacticsSectors; ++j)
        table.points[m][p][j] = Reflected(copy.points[1 - m][p][SideOneSource(j)]);
}

}  // namespace

void LoadTeamTactics(int32_t side, const std::string& name, uint8_t style) {
  if (!ValidSide(side)) return;
  ReadSideTactics(side, name);
  ScaleTactics(LoadedTactics[side], StyleFactor(style), MatchTactics[side]);
}

void PrepareTactics() {
  for (int32_t side = 0; side < 2; ++side)
    if (SideControls[side].ControlType == ComputerControl) ChooseComputerShape(side);
  for (int32_t side = 0; side < 2; ++side)
    LoadTeamTactics(side, TacticsNameOf(MatchTeams[side]), MatchTeams[side].PlayStyle);
  ConvertToPitch(MatchTactics[0]);
  ConvertToPitch(MatchTactics[1]);
  TurnSideOne(MatchTactics[1]);
}
