// Whole matches: the set-up from the options, the period blocks of the match
// loop (normal time, then extra time or a golden goal, then a shoot-out when
// a winner is still needed), the end steps that carry the result into the
// fixture and the two teams' records back into the teamset; and the result
// of a fixture nobody plays.
//
// The option values arrive as the options screen holds them, but a saved
// game or an options file may hold any byte: a value outside its table
// plays as the table's default. Random draws are made one a statement, in
// the order the rules give, so a match depends only on the seed it starts
// from.
#include <cmath>
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

uint8_t CurrentCpuSkill = 1;
bool (*PlayPeriod)() = MatchLoop;

namespace {

constexpr uint8_t CupMatch = 1;
constexpr uint8_t SingleGame = 2;
constexpr uint8_t SecondLeg = 3;

constexpr uint8_t RandomReferee = 16;
constexpr uint8_t StrictnessLimit = 115;
constexpr uint8_t RandomPitch = 6;
constexpr uint8_t StandardPitch = 3;
constexpr uint8_t GoldenGoalHalves = 5;
constexpr int16_t NormalExtraTime = 1;
constexpr int32_t HumanRating = 100;
constexpr int32_t Unit = 1024;

// ---- The options, each brought into its table

uint8_t KnownHalfLength(uint8_t v) { return v >= 1 && v <= GoldenGoalHalves ? v : 1; }
uint8_t KnownReferee(uint8_t v) { return v <= RandomReferee ? v : RandomReferee; }
uint8_t KnownCpuSkill(uint8_t v) { return v >= 1 && v <= 4 ? v : 1; }
uint8_t KnownPitchType(uint8_t v) { return v >= 1 && v <= RandomPitch ? v : StandardPitch; }
uint8_t KnownWind(uint8_t v) { return v >= 1 && v <= 4 ? v : 1; }

// ---- Computer skill

struct TSkillRow {
  int32_t possession, reaction, marking, dribble, turn, rating;
};
constexpr TSkillRow SkillTable[4] = {{20, 19, 220, 931, 42, 87},
                                     {40, 11, 205, 923, 38, 94},
                                     {60, 5, 190, 915, 34, 101},
                                     {80, 1, 175, 907, 30, 105}};

void SetSkill(TSideControl& c, const TSkillRow& row) {
  c.PossessionPercent = row.possession;
  c.ReactionDelay = row.reaction;
  c.MarkingWeight = row.marking;
  c.DribbleBase = row.dribble;
  c.TurnInterval = row.turn;
  c.RatingPercent = row.rating;
}

// ---- Wind

// The wind's greatest component for the "Wind" option; "Random" draws one.
int32_t WindLimit(uint8_t wind) {
  switch (wind) {
    case 2: return 10;
    case 3: return 20;
    case 4: return 4 + Random(20);
    default: return 0;
  }
}

// A vector drawn in the square until it lies outside the circle of radius w.
void DrawWind(uint8_t wind) {
  const int32_t w = WindLimit(wind);
  int64_t x = 0, y = 0;
  do {
    x = Random(2 * w + 1) - w;
    y = Random(2 * w + 1) - w;
  } while (x * x + y * y < int64_t{w} * w);
  Wind = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  const float length = std::sqrt(static_cast<float>(x * x + y * y));
  WindStrength = static_cast<int32_t>(std::nearbyint(length * 5.0f));
}

// ---- The half length

void SetMatchLength(uint8_t halfLength) {
  const int32_t doublings = halfLength - 1;
  ClockAccumulator = 0;
  ClockStep = (360 >> doublings) / 4;
  int32_t halfFrames = 0;
  SetText(ClockText, "00:00");
  if (halfLength == GoldenGoalHalves) {
    GoldenGoal = 1;
    halfFrames = 18000;
  } else {
    SetText(ClockEndText, "45:00");
    GoldenGoal = 0;
    halfFrames = 3600 << doublings;
  }
  MatchFrames = 2 * halfFrames;
  KeeperBonus = static_cast<uint8_t>(halfFrames / 1800);
  ExtraTime = 0;
  ShootoutMode = 0;
}

// ---- The teams

// A computer formation kept from an earlier match ("*442") is an ordinary
// tactic name again.
void DropFormationMark(TTeamRecord& team) {
  if (team.TacticsName[0] != '*') return;
  std::memmove(team.TacticsName, team.TacticsName + 1, sizeof team.TacticsName - 1);
  team.TacticsName[sizeof team.TacticsName - 1] = '\0';
}

void ClearSuspensionsOf(TTeamRecord& team) {
  for (TPlayerRecord& p : team.Players) p.Suspension = 0;
}

void RestoreSpeedsOf(TTeamRecord& team) {
  for (TPlayerRecord& p : team.Players) p.Speed = p.StoredSpeed;
}

// The team sheet comes before kick-off for every side a person plays.
void HumanTeamSheets() {
  for (uint8_t side = 0; side < 2; ++side)
    if (SideControls[side].ControlType != control::Computer) TeamSheet(side);
}

void SetRatingFactors() {
  for (int32_t side = 0; side < 2; ++side) {
    const TSideControl& c = SideControls[side];
    const int32_t f = c.ControlType == control::Computer ? c.RatingPercent : HumanRating;
    MatchTeams[side].RatingFactor = static_cast<uint8_t>(f);
  }
}

void ClearRequests() {
  QuitMatch = 0;
  ReplayOn = 0;
  Paused = 0;
  SlowMotion = 0;
  PlotBall = 0;
  TacticsRequest = 0;
  Score[0] = Score[1] = 0;
}

// ---- The line-up

void PlaceAt(TPerson* p, int32_t x, int32_t y) {
  if (p == nullptr) return;
  p->x = x;
  p->y = y;
  p->action = action::Normal;
}

// Each side in a row along the touchline at small x, in its own half; the
// officials beyond side 1, then the linesmen to their lines.
void LineUpBesidePitch() {
  constexpr int32_t RowX = 0x18000;
  for (int32_t i = 0; i < PlayersPerSide; ++i) {
    const int32_t offset = (480 - 32 * i) * Unit;
    PlaceAt(SidePlayers[1][i], RowX, HalfwayLine + offset);
    PlaceAt(SidePlayers[0][i], RowX, HalfwayLine - offset);
  }
  for (int32_t i = 0; i < 3; ++i) PlaceAt(Officials[i], RowX, HalfwayLine + (384 + 32 * i) * Unit);
  if (Officials[1] != nullptr) {
    Officials[1]->x = 0x2A000;
    Officials[1]->y = 0x180000;
  }
  if (Officials[2] != nullptr) Officials[2]->x = 0x1E6000;
}

// The ring starts from the line-up: its key frame is taken there.
void StartReplayRing() {
  ReplayIndex = 0;
  CaptureKeyFrame(ReplayKey);
  RecordReplayFrame();
  ReplayIndex = 0;
  ReplayCount = 0;
  ReplayStart = 0;
}

void ResetMatchStats() {
  MatchStats = TMatchStats{};
  for (TSideStats& s : MatchStats.side) {
    s.possession = 3;
    s.attackingThird = 2;
  }
  MatchStats.middleThird = 2;
}

// ---- After the final whistle

// Level over both legs (the fixture holds the first leg's goals, side 0's
// in the home byte); in any other match the fixture was cleared first.
bool AggregateLevel(const TFixture& f) {
  return f.homeGoals + Score[0] == f.awayGoals + Score[1];
}

// A second leg level on aggregate is decided by the goals scored away when
// the cup plays that rule and they differ; true when it decided the tie.
bool AwayGoalsDecide(TFixture& f) {
  if (!CupState.awayGoals || f.homeGoals == Score[1]) return false;
  const uint8_t winner = Score[1] > f.homeGoals ? 1 : 0;
  f.decider = winner;
  TimedMessage(FillHash("# win on the away goals rule !", FieldText(MatchTeams[winner].Name)));
  return true;
}

bool PlayExtraTime() {
  ExtraTime = 1;
  SetText(ClockText, "00:00");
  SetText(ClockEndText, "15:00");
  if (GameOptions[option::ExtraTime] == NormalExtraTime) {
    TimedMessage("Extra Time !");
  } else {
    TimedMessage("Golden goal - next goal wins !");
    GoldenGoal = 1;
  }
  return PlayPeriod();
}

// The fixture's goals are bytes: a sum past 255 (a long shoot-out on top of
// the match) takes the same off both sides, so the winner stays the winner.
void AddScore(TFixture& f) {
  int32_t home = f.homeGoals + Score[0];
  int32_t away = f.awayGoals + Score[1];
  const int32_t over = IntMax(home, away) - 255;
  if (over > 0) {
    home = IntMax(home - over, 0);
    away = IntMax(away - over, 0);
  }
  f.homeGoals = static_cast<uint8_t>(home);
  f.awayGoals = static_cast<uint8_t>(away);
}

// The shoot-out's goals go into the fixture on top of the match's.
bool PlayShootout(TFixture& f) {
  AddScore(f);
  Score[0] = Score[1] = 0;
  TimedMessage("Penalty Shootout !");
  ShootoutMode = 1;
  SetText(ClockText, "00:00");
  return PlayPeriod();
}

// Extra time, golden goal and penalties, as far as the tie needs them.
bool DecideTie(uint8_t kind, TFixture& f, bool played) {
  if (!played) return false;
  if (kind == SecondLeg && AggregateLevel(f)) {
    if (AwayGoalsDecide(f)) return played;
    kind = CupMatch;
  }
  if (kind != CupMatch || !AggregateLevel(f)) return played;
  played = PlayExtraTime();
  if (played && AggregateLevel(f)) played = PlayShootout(f);
  return played;
}


// The camera preset kept between matches; a value no preset has is view 0.
int32_t KnownPreset(int32_t view) { return view >= 0 && view < CameraPresetCount ? view : 0; }

// A mark far off the pitch, where no view reaches.
void PutOutOfSight(TObjectRecord* mark) {
  if (mark == nullptr) return;
  mark->x = -1000;
  mark->y = -1000;
  mark->z = 0;
}

// ---- Simulated results

// The keeper three times over, and every outfield player with a draw of
// his day's form.
int32_t TeamStrength(const TTeamRecord& team) {
  int32_t s = 3 * team.Players[0].Keeping;
  for (int32_t i = 1; i < PlayersPerSide; ++i) {
    const TPlayerRecord& p = team.Players[i];
    const int32_t form = Random(150);
    s += form + p.Control + 2 * p.Speed + 2 * p.Shooting + 2 * p.Passing + p.Tackling;
  }
  return s;
}

int32_t SimulatedGoals(int32_t own, int32_t other) {
  const int32_t b = IntMax(own - other + 700, 0);
  const int32_t first = Random(b);
  const int32_t second = Random(b);
  const int32_t third = Random(b);
  return (first + second + third) / 500;
}

}  // namespace

// ---- Set-up steps shared with the exercises

void ChooseMatchReferee(uint8_t referee) {
  const int32_t r = referee == RandomReferee ? Random(16) : referee;
  MatchReferee = RefereeTeam.Players[r];
  // The strictness is a byte: the sum is kept modulo 256 before the limit.
  const auto sum = static_cast<uint8_t>((100 - MatchReferee.Speed) / 2 + MatchReferee.Control);
  MatchReferee.Keeping = sum < StrictnessLimit ? sum : StrictnessLimit;
  SetOfficialAttributes(Officials[0]);
}

void HideMarks() {
  for (TObjectRecord* mark : TackleMarks) PutOutOfSight(mark);
  for (TObjectRecord* mark : KeeperMarks) PutOutOfSight(mark);
}

void ClearMatchRecords() {
  for (TTeamRecord& team : MatchTeams)
    for (TPlayerRecord& p : team.Players) {
      p.MatchCards = 0;
      p.Speed = p.StoredSpeed;
      p.MatchGoals = 0;
    }
}

void SetPitchFactors(int32_t pitchType) {
  constexpr int32_t bounce[5] = {320, 384, 512, 640, 640};
  constexpr int32_t roll[5] = {1003, 1006, 1004, 1005, 1003};
  const int32_t t = pitchType >= 1 && pitchType <= 5 ? pitchType - 1 : StandardPitch - 1;
  PitchBounce = bounce[t];
  PitchRoll = roll[t];
}

void PrepareKickOff() {
  ResetMatchStats();
  for (int32_t side = 0; side < 2; ++side) {
    ActiveIndex[side] = 0;
    ForecastIndex[side] = 0;
    SupportIndex[side] = 10;
  }
  LineUpBesidePitch();
  StartReplayRing();
  ResetCrowdSound();
  DeleteHighlights();
}

uint8_t SuspensionAfterMatch(uint8_t suspension, uint8_t cards) {
  const auto served = static_cast<uint8_t>(suspension >= 2 ? suspension - 2 : suspension);
  return static_cast<uint8_t>(served + cards);
}

void FinishMatchRecords() {
  StopCrowdSound();
  for (int32_t n = 1; n <= HighlightCount; ++n) PackReplay("Highlight " + IntText(n));
  for (TTeamRecord& team : MatchTeams)
    for (TPlayerRecord& p : team.Players) {
      p.Suspension = SuspensionAfterMatch(p.Suspension, p.MatchCards);
      p.MatchCards = 0;
    }
  if (KitsSwapped) {
    SwapKitColours();
    KitsSwapped = 0;
  }
  for (TTeamRecord& team : MatchTeams) RestoreSpeedsOf(team);
}

// ---- The match

bool PlayMatch(uint8_t home, uint8_t away, TFixture* fixture, uint8_t kind, uint8_t control0,
               uint8_t control1, uint8_t pitchType, uint8_t wind, uint8_t referee, uint8_t cpuSkill,
               uint8_t halfLength) {
  // With two computer sides the menus' attract background must not go on
  // running behind the match.
  ResetAttract();
  TFixture scratch{};
  TFixture& f = fixture != nullptr ? *fixture : scratch;
  halfLength = KnownHalfLength(halfLength);
  cpuSkill = KnownCpuSkill(cpuSkill);
  pitchType = KnownPitchType(pitchType);
  wind = KnownWind(wind);

  CurrentFixture = &f;
  CurrentPreset = KnownPreset(CameraView);
  HighlightCount = 0;
  ChooseMatchReferee(KnownReferee(referee));
  HideMarks();
  if (kind != SecondLeg) f.homeGoals = f.awayGoals = 0;
  for (TSideControl& c : SideControls) SetSkill(c, SkillTable[cpuSkill - 1]);
  CurrentCpuSkill = cpuSkill;
  ClearRequests();

  SideControls[0].ControlType = static_cast<uint8_t>(control0 % 5);
  SideControls[1].ControlType = static_cast<uint8_t>(control1 % 5);
  ApplyControlSettings();
  MatchTeams[0] = Teams[home];
  MatchTeams[1] = Teams[away];
  EndsSwapped = 0;
  for (TTeamRecord& team : MatchTeams) DropFormationMark(team);
  if (kind == SingleGame) {
    for (TTeamRecord& team : MatchTeams) ClearSuspensionsOf(team);
    kind = CupMatch;
  }
  ClearMatchRecords();

  PitchType = pitchType == RandomPitch ? static_cast<int32_t>(static_cast<uint32_t>(FrameCounter) % 5u) + 1
                                       : pitchType;
  LoadPitchGraphics(PitchType);
  SetPitchFactors(PitchType);
  DrawWind(wind);
  UpdateFlagObjects();

  SubstitutionsLeft[0] = SubstitutionsLeft[1] = 127;
  MatchMode = kind;
  SetMatchLength(halfLength);
  for (TTeamRecord& team : MatchTeams) team.PlayStyle = 2;
  HumanTeamSheets();
  SetRatingFactors();
  ResolveKitClash(true);
  PrepareTeams();
  SendKitTextures();
  SubstitutionsLeft[0] = SubstitutionsLeft[1] = 3;
  PrepareKickOff();

  bool played = PlayPeriod();
  played = DecideTie(kind, f, played);

  FinishMatchRecords();
  Teams[home] = MatchTeams[0];
  Teams[away] = MatchTeams[1];
  SaveTeamset();
  AddScore(f);
  MatchMode = 2;
  MatchState = state::OpenPlay;
  MatchSubState = 1;
  SyncFrame();
  ResetAttract();
  CameraView = CurrentPreset;
  CurrentFixture = fixture;
  return played;
}

// ---- A result nobody plays

void SimulateResult(uint8_t home, uint8_t away, TFixture* fixture, uint8_t kind, bool goldenGoal) {
  if (fixture == nullptr) return;
  TFixture& f = *fixture;
  if (kind != SecondLeg) f.homeGoals = f.awayGoals = 0;
  const int32_t homeStrength = TeamStrength(Teams[home]);
  const int32_t awayStrength = TeamStrength(Teams[away]);
  int32_t homeGoals = SimulatedGoals(homeStrength, awayStrength);
  int32_t awayGoals = SimulatedGoals(awayStrength, homeStrength);
  if (goldenGoal) {
    if (homeGoals != awayGoals) {
      const bool homeWins = homeGoals > awayGoals;
      homeGoals = homeWins ? 1 : 0;
      awayGoals = homeWins ? 0 : 1;
    } else {
      homeGoals = Random(2);
      awayGoals = 1 - homeGoals;
    }
  }
  f.homeGoals = static_cast<uint8_t>(f.homeGoals + homeGoals);
  f.awayGoals = static_cast<uint8_t>(f.awayGoals + awayGoals);
  if ((kind == CupMatch || kind == SecondLeg) && f.homeGoals == f.awayGoals) {
    const int32_t r = Random(2);
    f.homeGoals = static_cast<uint8_t>(f.homeGoals + r);
    f.awayGoals = static_cast<uint8_t>(f.awayGoals + 1 - r);
  }
}
