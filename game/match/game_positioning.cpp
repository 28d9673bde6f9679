// Team positioning and tactics: each side's tactics table, read from its
// tactics file, stretched or squeezed by its play style, turned into pitch
// coordinates and, for side 1, turned through the centre of the pitch; and
// every frame both sides pointed toward their places from it, and the moves
// that point one person toward a point, a team mate or the ball.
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

// ---- One frame of positioning
//
// Every frame each player of both sides is pointed toward his place for the
// sector being played, drawn up to 108 units toward where the ball is going;
// the support player presses, players crowding the man on the ball make
// room, and no attacker goes beyond the last defender. Only the persons'
// directions and running flags change here. Differences between points are
// taken 64 bits wide: a person parked off the pitch is millions of sub-units
// away.

int32_t AttackLine[2];

namespace {

constexpr int32_t LeadSteps = 15;
// The pull toward the ball's lead point: up to 108 units.
constexpr int64_t PullReach = 0x1B000;
// A keeper whose goal mouth is this near the ball (672 units) is left to
// himself.
constexpr int32_t KeeperAloneDistance = 451584;
// Pressing: a computer side presses within 1080 units of its own goal mouth
// when its man on the ball is more than 72 units from it; a human side
// presses whenever its man is more than 144 units from it.
constexpr int32_t ComputerPressZone = 1166400;
constexpr int32_t ComputerPressGap = 5184;
constexpr int32_t HumanPressGap = 20736;
// Making space: around a man within 38 units of the ball, team mates within
// 168 units stop, and those within 144 units step away.
constexpr int32_t OnTheBall = 1444;
constexpr int32_t CrowdingDistance = 28224;
constexpr int32_t StepAwayDistance = 20736;
constexpr int32_t InnerLeft = 0x33000, InnerRight = 0x1DD000;
constexpr int32_t InnerTop = 0x33000, InnerBottom = 0x2DD000;
// The attack line: a ball beyond the last defender takes it 48 units past
// the ball; the line itself stands 24 units short, and a player within 24
// units of it no longer runs on.
constexpr int32_t FastBallSpeed = 40;
constexpr int32_t BallBeyondLine = 0xC000;
constexpr int32_t AttackLineMargin = 0x6000;

bool ValidPlayer(int32_t index) { return index >= 0 && index < PlayersPerSide; }

// A side's player by index; nullptr for an index outside the side or a side
// not made yet.
TPerson* PlayerAt(int32_t side, int32_t index) {
  if (!ValidSide(side) || !ValidPlayer(index)) return nullptr;
  return SidePlayers[side][index];
}

bool SidesPlaced() {
  for (const auto& players : SidePlayers)
    for (const TPerson* p : players)
      if (p == nullptr) return false;
  return true;
}

TTargetPoint BallPoint() { return {BallPosition.x, BallPosition.y}; }

bool InOpenPlay() { return MatchState == state::OpenPlay; }

// Side 0 attacks toward large y, side 1 toward small y: "beyond" is further
// in the side's attacking direction.
int32_t Ahead(int32_t side) { return side == 0 ? 1 : -1; }
bool Beyond(int32_t side, int64_t y, int64_t line) { return side == 0 ? y > line : y < line; }

// The player runs in direction d; with no direction left he faces the point
// given and stands.
void RunOrFace(TPerson& person, TDirection d, const TTargetPoint& face) {
  if (d != dir::None) {
    person.direction = d;
    person.Running = 1;
  } else {
    person.direction = FacingDirection(PositionOf(person), face);
    person.Running = 0;
  }
}

bool OnHisFeet(const TPerson& p) { return p.action == action::Normal && p.z == 0; }

// Where the ball will be 15 frames on at its present velocity.
TTargetPoint LeadPoint() {
  return {WrapAdd(BallPosition.x, WrapMul(LeadSteps, BallVelocity.x)),
          WrapAdd(BallPosition.y, WrapMul(LeadSteps, BallVelocity.y))};
}

// The y a side's outfield players must not pass: the opponents' last
// outfield player, or the halfway line when they are all short of it; a
// ball played beyond that takes the line with it.
int32_t AttackLineOf(int32_t side, int32_t leadY) {
  int32_t line = HalfwayLine;
  for (int32_t i = 1; i < PlayersPerSide; ++i)
    if (Beyond(side, SidePlayers[1 - side][i]->y, line)) line = SidePlayers[1 - side][i]->y;
  if (BallSpeedSq > FastBallSpeed && Beyond(side, leadY, line))
    line = leadY;
  else if (Beyond(side, BallPosition.y, line))
    line = WrapAdd(BallPosition.y, Ahead(side) * BallBeyondLine);
  return WrapAdd(line, -Ahead(side) * AttackLineMargin);
}

// 0: both sides take side 0's attacking shape, 1: side 1's. At a restart the
// side taking it attacks; in open play side 1 attacks in side 0's half when
// it played the ball last or has it, in its own half only when both hold.
int32_t PlayMode() {
  if (!InOpenPlay()) return RestartSide == 1 ? 1 : 0;
  const bool played = RestartSide == 1, holds = PossessionSide == 1;
  if (BallPosition.y < HalfwayLine) return played || holds ? 1 : 0;
  return played && holds ? 1 : 0;
}

// The place drawn toward the lead point, by at most 108 units.
TTargetPoint PulledToward(const TTargetPoint& place, const TTargetPoint& lead) {
  const int64_t dx = (int64_t{lead.x} - place.x) / SubUnitsPerUnit;
  const int64_t dy = (int64_t{lead.y} - place.y) / SubUnitsPerUnit;
  const int64_t w = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy) + 1;
  return {WrapAdd(place.x, static_cast<int32_t>(dx * PullReach / w)),
          WrapAdd(place.y, static_cast<int32_t>(dy * PullReach / w))};
}

// Every player of the side on his feet toward his place; the keeper is
// left alone in open play while the ball is near his goal.
void SendToPlaces(int32_t side, int32_t mode, int32_t sector, const TTargetPoint& lead) {
  const bool open = InOpenPlay();
  const int32_t first = open && GoalDistance[side] < KeeperAloneDistance ? 1 : 0;
  for (int32_t i = first; i < PlayersPerSide; ++i) {
    TPerson& player = *SidePlayers[side][i];
    if (!OnHisFeet(player)) continue;
    const TTacticsPoint place = MatchTactics[side].points[mode][i][sector];
    TTargetPoint target = {place.x, place.y};
    if (open) target = PulledToward(target, lead);
    RunOrFace(player, DirectionToWide(PositionOf(player), target), BallPoint());
  }
}

// Nearer the side's own goal line, compared in y.
bool NearerOwnGoal(int32_t side, int32_t y, int32_t than) { return Beyond(side, than, y); }

bool ShouldPress(int32_t side) {
  const int32_t other = 1 - side;
  const TPerson* active = PlayerAt(side, ActiveIndex[side]);
  const TPerson* support = PlayerAt(side, SupportIndex[side]);
  const TPerson* rival = PlayerAt(other, ActiveIndex[other]);
  if (active == nullptr || support == nullptr || rival == nullptr) return false;
  const int32_t gap = BallDistances[side][ActiveIndex[side]];
  if (SideControls[side].ControlType != ComputerControl) return gap > HumanPressGap;
  if (GoalDistance[side] >= ComputerPressZone) return false;
  const bool outrun = NearerOwnGoal(side, rival->y, active->y) && NearerOwnGoal(side, support->y, rival->y);
  return outrun || gap > ComputerPressGap || gap > BallDistances[other][ActiveIndex[other]];
}

// The support player runs to where the ball is going.
void PressBall(int32_t side) {
  if (SupportIndex[side] <= 0 || !ShouldPress(side)) return;
  TPerson& support = *SidePlayers[side][SupportIndex[side]];
  if (!OnHisFeet(support)) return;
  support.direction = DirectionToWide(PositionOf(support), BallForecast);
  support.Running = 1;
}

bool InsideInnerRectangle(const TPerson& p) {
  return p.x >= InnerLeft && p.x <= InnerRight && p.y >= InnerTop && p.y <= InnerBottom;
}

// Team mates crowding the man on the ball stop, and the nearest step away
// from it unless that would take them off the pitch.
void MakeSpace(int32_t side) {
  const int32_t active = ActiveIndex[side];
  if (!ValidPlayer(active) || BallDistances[side][active] >= OnTheBall) return;
  for (int32_t i = 1; i < PlayersPerSide; ++i) {
    TPerson& mate = *SidePlayers[side][i];
    const int32_t d = BallDistances[side][i];
    if (i == active || mate.action != action::Normal || d >= CrowdingDistance) continue;
    if (d <= StepAwayDistance && InsideInnerRectangle(mate)) {
      mate.direction = Opposite(DirectionToWide(PositionOf(mate), BallPoint()));
      mate.Running = 1;
    } else {
      mate.Running = 0;
    }
  }
}

// A player beyond the side's attack line runs back; one within 24 units of
// it no longer runs on (a direction's forward part is dropped).
void KeepBehindAttackLine(int32_t side) {
  const int64_t line = AttackLine[side];
  const int64_t closing = line - Ahead(side) * int64_t{AttackLineMargin};
  const TDirection forward = side == 0 ? dir::Down : dir::Up;
  const TDirection back = side == 0 ? dir::Up : dir::Down;
  for (int32_t i = 1; i < PlayersPerSide; ++i) {
    TPerson& player = *SidePlayers[side][i];
    if (!OnHisFeet(player) || !Beyond(side, player.y, closing)) continue;
    if (Beyond(side, player.y, line)) {
      player.direction = back;
      player.Running = 1;
    } else if (player.direction % 3 == forward) {
      player.direction = static_cast<TDirection>(player.direction / 3 * 3);
      if (player.direction == dir::None) player.Running = 0;
    }
  }
}

}  // namespace

void PositionTeams(int32_t sector) {
  if (!SidesPlaced()) return;
  sector = std::clamp(sector, 0, TacticsSectors - 1);
  const TTargetPoint lead = LeadPoint();
  AttackLine[0] = AttackLineOf(0, lead.y);
  AttackLine[1] = AttackLineOf(1, lead.y);
  const int32_t mode = PlayMode();
  const bool ballInPlay = InOpenPlay() && MatchSubState == 1;
  for (int32_t side = 0; side < 2; ++side) {
    SendToPlaces(side, mode, sector, lead);
    if (!ballInPlay) continue;
    PressBall(side);
    MakeSpace(side);
  }
  KeepBehindAttackLine(0);
  KeepBehindAttackLine(1);
}

// ---- Moving one person

void MoveKeeperTo(uint8_t side, const TTargetPoint& point) {
  TPerson* keeper = PlayerAt(side, 0);
  if (keeper == nullptr) return;
  RunOrFace(*keeper, DirectionTo(PositionOf(*keeper), point), BallPoint());
}

void MovePlayerTo(uint8_t side, uint8_t player, const TTargetPoint& point) {
  TPerson* p = PlayerAt(side, player);
  if (p == nullptr || p->action != action::Normal) return;
  RunOrFace(*p, DirectionToWide(PositionOf(*p), point), BallPoint());
}

void MovePlayerToMate(uint8_t side, uint8_t player, uint8_t mate) {
  TPerson* p = PlayerAt(side, player);
  const TPerson* m = PlayerAt(side, mate);
  if (p == nullptr || m == nullptr || p->action != action::Normal) return;
  const TTargetPoint target = PositionOf(*m);
  RunOrFace(*p, DirectionToWide(PositionOf(*p), target), target);
}

void MovePlayerToBall(uint8_t side, uint8_t player) {
  TPerson* p = PlayerAt(side, player);
  if (p == nullptr || p->action != action::Normal) return;
  RunOrFace(*p, DirectionToWide(PositionOf(*p), BallPoint()), BallPoint());
}
