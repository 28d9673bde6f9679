// The competition screen: the table and the week's fixtures of a league, the
// round of a cup, or the stage of a full season that is running, and "Play",
// which decides one fixture at a time (played when a player team takes part,
// simulated otherwise) and moves the week, round or stage on. The loop reads
// the records through their counts, so each look-up first checks the count
// against the slots it indexes: a fixture index, a row, an entry, a stage.
//
// A cup tie's goal bytes are 255 until it is played, and a new round keeps
// the old bytes; so a tie the round has not reached shows " v " whatever its
// bytes, and "Bye" marks a tie already passed whose home goals are still 255.
#include <algorithm>
#include <utility>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

TMenuState CompetitionScreenState{};
CompetitionMatchRoutine CompetitionMatch = PlayMatch;

namespace {

namespace cursor {
constexpr int32_t Quit = 0, Save = 1, Controls = 2, Play = 3, HomeRow = 4, AwayRow = 5;
}
constexpr int32_t ButtonCount = 4;
constexpr uint8_t NotPlayed = 255;
constexpr uint8_t GoldenGoalHalves = 5;  // the "Half Length" value that plays golden goal
constexpr int32_t HumanControlTypes = 4;  // Keys 1, Keys 2, Joy 1, Joy 2
constexpr const char* ControlTypeNames[5] = {"Keys 1", "Keys 2", "Joy 1", "Joy 2", "Computer"};
namespace matchkind {
constexpr uint8_t FirstLeg = 0, SingleTie = 1, SecondLeg = 3;
}
namespace legstate {
constexpr uint8_t FirstLegs = 0, SecondLegs = 1, SingleGames = 2;
}

int16_t& HomeControl() { return CompetitionScreenState.values[0]; }
int16_t& AwayControl() { return CompetitionScreenState.values[1]; }

bool LeaguePart() { return (CompetitionKind & LeagueKind) != 0; }
bool CupPart() { return (CompetitionKind & CupKind) != 0; }
bool Season() { return (CompetitionKind & SeasonKind) != 0; }

// ---- The league's records, through their counts

int32_t LeagueTeams() { return std::min<int32_t>(CompetitionState.teams, LeagueRankSlots); }
int32_t FixturesPerWeekOf() { return std::min(LeagueTeams() / 2, FixturesPerWeek); }
int32_t FixtureIndex(int32_t week, int32_t k) { return week * FixturesPerWeek + k; }

// The fixture k of the current week, or none when the week or the list has
// no such fixture.
TFixture* WeekFixture(int32_t k) {
  if (k < 0 || k >= FixturesPerWeekOf() || CompetitionState.week >= CompetitionState.weeks)
    return nullptr;
  const int32_t index = FixtureIndex(CompetitionState.week, k);
  return index < FixtureSlots ? &CompetitionState.fixtures[index] : nullptr;
}

TLeagueRow* Row(uint8_t index) {
  return index < LeagueRowSlots ? &CompetitionState.rows[index] : nullptr;
}

bool LeagueFixtureLeft() { return WeekFixture(CompetitionState.nextFixture) != nullptr; }
bool LastWeek() { return CompetitionState.week + 1 >= CompetitionState.weeks; }

// ---- The cup's records

int32_t CupTies() { return std::min(CupState.teamsLeft / 2, CupTieSlots); }

TFixture* Tie(int32_t t) { return t >= 0 && t < CupTies() ? &CupState.ties[t] : nullptr; }

TEntrant* Entry(uint8_t index) {
  return index < CupEntrySlots ? &CupState.entries[index] : nullptr;
}

bool CupTieLeft() { return Tie(CupState.nextTie) != nullptr; }

bool FixtureLeft() { return LeaguePart() ? LeagueFixtureLeft() : CupTieLeft(); }

// ---- Control types

// A side's control type for the next match: its own when a player's team,
// else the computer's.
int16_t SideControl(const TEntrant* side) {
  if (side == nullptr || side->player == 0) return control::Computer;
  return side->control;
}

// The away side's type never equals the home side's: it moves on to the
// next type, skipping the computer's.
int16_t AwayAgainst(const TEntrant* away, int16_t home) {
  int16_t type = SideControl(away);
  if (away == nullptr || away->player == 0 || type != home) return type;
  type = static_cast<int16_t>((type + 1) % 5);
  return type == control::Computer ? control::Keys1 : type;
}

void PickControls(const TEntrant* home, const TEntrant* away) {
  HomeControl() = SideControl(home);
  AwayControl() = AwayAgainst(away, HomeControl());
}

// Left or Right on a control row: one type back or on among the four human
// types, on while it equals the other row's.
void StepControlRow(int16_t& type, int16_t other, int32_t step) {
  if (type < 0 || type >= HumanControlTypes) return;
  for (int32_t tries = 0; tries < HumanControlTypes; ++tries) {
    type = static_cast<int16_t>((type + step + HumanControlTypes) % HumanControlTypes);
    if (type != other) break;
  }
}

uint8_t Byte(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }

// The same team's controls in the other part of a season follow the ones
// just played with.
void CopyControlsToCup() {
  for (int32_t r = 0; r < LeagueTeams(); ++r)
    for (TEntrant& entry : CupState.entries)
      if (entry.team == CompetitionState.rows[r].entrant.team)
        entry.control = CompetitionState.rows[r].entrant.control;
}

void CopyControlsToLeague() {
  for (int32_t r = 0; r < LeagueTeams(); ++r)
    for (const TEntrant& entry : CupState.entries)
      if (entry.team == CompetitionState.rows[r].entrant.team)
        CompetitionState.rows[r].entrant.control = entry.control;
}

void NoteFixture(bool played, uint8_t kind, const TFixture& f, uint8_t home, uint8_t away) {
  platform::Note(std::string(played ? "fixture played" : "fixture simulated") + " kind " +
                 IntText(kind) + " teams " + IntText(home) + " " + IntText(away) + " bytes " +
                 IntText(f.decider) + " " + IntText(f.home) + " " + IntText(f.away) + " " +
                 IntText(f.homeGoals) + " " + IntText(f.awayGoals));
}

// Plays the fixture when a player team takes part, else simulates it; false
// when a played match was left through its quit.
bool DecideFixture(TFixture& f, TEntrant& home, TEntrant& away, uint8_t kind) {
  if (home.player != 0 || away.player != 0) {
    home.control = Byte(HomeControl());
    away.control = Byte(AwayControl());
    auto option = [](int32_t row) { return Byte(GameOptions[row]); };
    const bool finished = CompetitionMatch(home.team, away.team, &f, kind, Byte(HomeControl()),
                                           Byte(AwayControl()), option(option::PitchType),
                                           option(option::Wind), option(option::Referee),
                                           option(option::CpuSkill), option(option::HalfLength));
    NoteFixture(true, kind, f, home.team, away.team);
    if (finished) NoteScreen("COMPETITION");  // back on this screen after the match
    return finished;
  }
  SimulateResult(home.team, away.team, &f, kind,
                 GameOptions[option::HalfLength] == GoldenGoalHalves);
  NoteFixture(false, kind, f, home.team, away.team);
  return true;
}

// "Play" on a league week; false when the loop ends.
bool PlayLeague() {
  TCompetitionState& c = CompetitionState;
  if (TFixture* f = WeekFixture(c.nextFixture)) {
    TLeagueRow* home = Row(f->home);
    TLeagueRow* away = Row(f->away);
    if (home == nullptr || away == nullptr) return false;
    const bool player = home->entrant.player != 0 || away->entrant.player != 0;
    if (!DecideFixture(*f, home->entrant, away->entrant, matchkind::FirstLeg)) return false;
    if (player && Season()) CopyControlsToCup();
    RecordLeagueResult(*f);
    ++c.nextFixture;
    if (LeagueFixtureLeft()) PickLeagueControls();
    return true;
  }
  c.nextFixture = 0;
  ++c.week;
  if (c.week < c.weeks) {
    PickLeagueControls();
    return NextSeasonStage();
  }
  return Season() && NextSeasonStage();
}

uint8_t CupMatchKind() {
  switch (CupState.legState) {
    case legstate::FirstLegs: return matchkind::FirstLeg;
    case legstate::SecondLegs: return matchkind::SecondLeg;
    default: return matchkind::SingleTie;
  }
}

// After the first legs every tie is turned round, its first-leg score seen
// from the new home side, and play starts again at the first tie that was
// not a bye.
void StartSecondLegs() {
  TCupState& cup = CupState;
  for (int32_t t = 0; t < CupTies(); ++t) {
    TFixture& tie = cup.ties[t];
    std::swap(tie.home, tie.away);
    std::swap(tie.homeGoals, tie.awayGoals);
  }
  int32_t first = 0;
  while (first < CupTies() && cup.ties[first].awayGoals == NotPlayed) ++first;
  cup.nextTie = Byte(first);
  cup.legState = legstate::SecondLegs;
  PickCupControls();
}

// "Play" on a cup round; false when the loop ends.
bool PlayCup() {
  TCupState& cup = CupState;
  if (TFixture* tie = Tie(cup.nextTie)) {
    TEntrant* home = Entry(tie->home);
    TEntrant* away = Entry(tie->away);
    if (home == nullptr || away == nullptr) return false;
    const bool player = home->player != 0 || away->player != 0;
    if (!DecideFixture(*tie, *home, *away, CupMatchKind())) return false;
    if (player && Season()) CopyControlsToLeague();
    RecordCupResult(*tie);
    ++cup.nextTie;
    if (CupTieLeft()) PickCupControls();
    return true;
  }
  if (cup.legState == legstate::FirstLegs) {
    StartSecondLegs();
    return true;
  }
  cup.nextTie = 0;
  ++cup.round;
  NextCupRound();
  if (cup.teamsLeft < 2) return false;
  PickCupControls();
  return NextSeasonStage();
}

// ---- Keys

void MoveCursor(TMenuState& s) {
  if (MenuKey(menukey::Up) && FixtureLeft()) {
    if (s.cursor < ButtonCount) s.cursor = cursor::AwayRow;
    else s.cursor = cursor::HomeRow;
  }
  if (MenuKey(menukey::Down)) {
    if (s.cursor == cursor::HomeRow) s.cursor = cursor::AwayRow;
    else if (s.cursor == cursor::AwayRow) s.cursor = cursor::Play;
  }
  for (int32_t step : {-1, 1}) {
    if (!MenuKey(step < 0 ? menukey::Left : menukey::Right)) continue;
    if (s.cursor < ButtonCount)
      s.cursor = (s.cursor + step + ButtonCount) % ButtonCount;
    else if (s.cursor == cursor::HomeRow)
      StepControlRow(HomeControl(), AwayControl(), step);
    else if (s.cursor == cursor::AwayRow)
      StepControlRow(AwayControl(), HomeControl(), step);
  }
}

// ---- Drawing

constexpr int32_t LeagueWidth = 540, CupWidth = 514;
constexpr int32_t StatColumns[7] = {131, 155, 179, 203, 227, 251, 275};
constexpr const char* StatHeadings[7] = {"PLD", "WON", "DRN", "LST", "GF", "GA", "PTS"};

const char* ControlName(int32_t type) {
  return type >= 0 && type <= control::Computer ? ControlTypeNames[type] : "";
}

std::string_view TeamName(uint8_t team) {
  if (team >= TeamSlots || team >= TeamCount) return {};
  return FieldText(Teams[team].Name);
}

// The cup's ties on screen: all of them, or as many as fit when a big round
// would not.
int32_t TiesShown() {
  const int32_t fit = std::max((ScreenHeight - 60) / 16, 1);
  if (CupState.teamsLeft > 7 && CupTies() > fit) return fit;
  return CupTies();
}
int32_t FirstTieShown() {
  return std::clamp(CupState.nextTie / 4, 0, std::max(CupTies() - TiesShown(), 0));
}

int32_t PanelWidth() { return CupPart() ? CupWidth : LeagueWidth; }
int32_t PanelContentHeight() {
  int32_t h = 32;
  if (LeaguePart()) h = LeagueTeams() > 9 ? 16 * LeagueTeams() + 32 : 192;
  if (CupPart()) h += CupState.teamsLeft > 7 ? 16 * TiesShown() : 64;
  return h;
}

// A box with a title bar: the title at its left, another text at its right.
void DrawTitledBox(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view title,
                   std::string_view right) {
  DrawRaisedRect(x, y, width, height, 146);
  FillRect(x, y, width, 11, 255);
  DrawSmallText(x + 4, y + 2, title, AlignLeft + 8);
  if (!right.empty()) DrawSmallText(x + width - 4, y + 2, right, AlignRight + 8);
}

uint8_t NameStyle(const TEntrant& side, uint8_t alignment) {
  return static_cast<uint8_t>(side.player != 0 ? 16 + alignment : alignment);
}

std::string Score(const TFixture& f) {
  return IntText(f.homeGoals) + " - " + IntText(f.awayGoals);
}

// One line of a fixtures box: the home name, the away name right-aligned and
// between them the score, "Bye" or " v ".
void DrawFixtureLine(int32_t x, int32_t y, int32_t width, const TEntrant* home,
                     const TEntrant* away, const std::string& middle, uint8_t middleStyle,
                     bool next) {
  if (next) FillRect(x + 2, y, width - 4, 16, 146);
  if (home != nullptr) DrawText(x + 4, y, TeamName(home->team), NameStyle(*home, AlignLeft));
  if (away != nullptr)
    DrawText(x + width - 4, y, TeamName(away->team), NameStyle(*away, AlignRight));
  DrawText(x + width / 2, y, middle, static_cast<uint8_t>(middleStyle + AlignCentre));
}

// NEXT MATCH: each side's name and its control row.
void DrawNextMatch(int32_t x, int32_t y, const TEntrant* home, const TEntrant* away) {
  DrawTitledBox(x, y, 244, 46, "NEXT MATCH", "");
  const TEntrant* sides[2] = {home, away};
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t ly = y + 12 + 16 * side;
    const bool selected = CompetitionScreenState.cursor == cursor::HomeRow + side;
    if (selected) FillRect(x + 114, ly, 128, 16, 146);
    if (sides[side] != nullptr)
      DrawText(x + 4, ly, TeamName(sides[side]->team), NameStyle(*sides[side], AlignLeft));
    DrawText(x + 178, ly, ControlName(CompetitionScreenState.values[side]),
             RowStyle(AlignCentre, selected));
  }
}

void DrawHeader(int32_t b, int32_t d) {
  if (!Season()) {
    DrawText(b + 10, d - 8, LeaguePart() ? "League" : "Cup", 0);
    return;
  }
  DrawText(b + 10, d - 8, "Season", 0);
  const int32_t stages = std::min<int32_t>(SeasonSchedule.stages, SeasonStageSlots);
  const int32_t current = SeasonSchedule.stage - 1;
  for (int32_t i = 0; i < stages; ++i) {
    const char* letter = SeasonSchedule.kinds[i] == CupStage ? "C " : "L ";
    DrawText(b + 65 + 10 * i, d - 8, letter, i == current ? 8 : 0);
  }
}

const TLeagueRow* RankedRow(int32_t rank) {
  const uint8_t row = CompetitionState.order[rank];
  return row < LeagueRowSlots ? &CompetitionState.rows[row] : nullptr;
}

void DrawLeague(int32_t b, int32_t d) {
  const TCompetitionState& c = CompetitionState;
  const int32_t n = LeagueTeams();
  DrawTitledBox(b + 10, d + 10, 270, 16 * n + 14, "TEAM", "");
  for (int32_t k = 0; k < 7; ++k)
    DrawSmallText(b + StatColumns[k], d + 12, StatHeadings[k], AlignRight + 8);
  for (int32_t rank = 0; rank < n; ++rank) {
    const TLeagueRow* row = RankedRow(rank);
    if (row == nullptr) continue;
    const int32_t y = d + 22 + 16 * rank;
    DrawText(b + 14, y, TeamName(row->entrant.team), NameStyle(row->entrant, AlignLeft));
    const int32_t stats[7] = {row->played, row->won,          row->drawn, row->lost,
                              row->goalsFor, row->goalsAgainst, row->points};
    for (int32_t k = 0; k < 7; ++k) DrawText(b + StatColumns[k], y, IntText(stats[k]), AlignRight);
  }
  const bool weekLeft = c.week < c.weeks;
  const int32_t fx = b + 286, fy = d + 10;
  const int32_t perWeek = FixturesPerWeekOf();
  if (weekLeft) {
    DrawTitledBox(fx, fy, 244, 8 * n + 14, "FIXTURES", "WEEK " + IntText(c.week + 1));
    for (int32_t k = 0; k < perWeek; ++k) {
      const TFixture* f = WeekFixture(k);
      if (f == nullptr) break;
      const TLeagueRow* home = Row(f->home);
      const TLeagueRow* away = Row(f->away);
      const bool played = k < c.nextFixture;
      DrawFixtureLine(fx, fy + 12 + 16 * k, 244, home ? &home->entrant : nullptr,
                      away ? &away->entrant : nullptr, played ? Score(*f) : " v ",
                      played ? 8 : 0, k == c.nextFixture);
    }
  }
  const int32_t ny = fy + 8 * n + 20;
  if (const TFixture* f = WeekFixture(c.nextFixture)) {
    const TLeagueRow* home = Row(f->home);
    const TLeagueRow* away = Row(f->away);
    DrawNextMatch(fx, ny, home ? &home->entrant : nullptr, away ? &away->entrant : nullptr);
  } else if (LastWeek()) {
    DrawTitledBox(fx, ny, 244, 46, "END OF SEASON", "");
    for (int32_t rank = 0; rank < 2 && rank < n; ++rank) {
      const TLeagueRow* row = RankedRow(rank);
      if (row == nullptr) continue;
      DrawText(fx + 4, ny + 12 + 16 * rank,
               FillHash(rank == 0 ? "# are Champions !" : "# are Runners Up !",
                        TeamName(row->entrant.team)),
               0);
    }
  }
}

std::string RoundTitle() {
  const TCupState& cup = CupState;
  std::string title = cup.teamsLeft == 2   ? std::string("FINAL")
                      : cup.teamsLeft == 4 ? std::string("SEMI-FINAL")
                                           : "ROUND " + IntText(cup.round);
  if (cup.legState == legstate::FirstLegs) title += " 1ST LEG";
  if (cup.legState == legstate::SecondLegs) title += " 2ND LEG";
  return title;
}

void DrawCup(int32_t b, int32_t d) {
  const TCupState& cup = CupState;
  if (cup.teamsLeft < 2) return;
  const int32_t shown = TiesShown(), first = FirstTieShown();
  const int32_t fx = b + 10, fy = d + 10;
  DrawTitledBox(fx, fy, 244, 16 * shown + 14, "FIXTURES", RoundTitle());
  const bool secondLegs = cup.legState == legstate::SecondLegs;
  for (int32_t i = 0; i < shown; ++i) {
    const int32_t t = first + i;
    const TFixture* tie = Tie(t);
    if (tie == nullptr) break;
    const bool passed = t < cup.nextTie || secondLegs;
    const bool playedNow = t < cup.nextTie;
    std::string middle = " v ";
    if (passed) middle = tie->homeGoals == NotPlayed ? std::string("Bye") : Score(*tie);
    DrawFixtureLine(fx, fy + 12 + 16 * i, 244, Entry(tie->home), Entry(tie->away), middle,
                    passed && playedNow && tie->homeGoals != NotPlayed ? 8 : 0,
                    t == cup.nextTie);
  }
  const int32_t nx = b + 260;
  if (const TFixture* tie = Tie(cup.nextTie)) {
    DrawNextMatch(nx, fy, Entry(tie->home), Entry(tie->away));
  } else if (cup.teamsLeft == 2 && cup.legState != legstate::FirstLegs) {
    DrawTitledBox(nx, fy, 244, 30, "END OF CUP", "");
    const TEntrant* winner = Entry(cup.winners[0]);
    if (winner != nullptr) DrawText(nx + 4, fy + 12, FillHash("# win the Cup !", TeamName(winner->team)), 0);
  }
}

void DrawButtons(int32_t m, int32_t y) {
  constexpr const char* Names[ButtonCount] = {"Quit", "Save", "Controls", "Play"};
  for (int32_t i = 0; i < ButtonCount; ++i) {
    const int32_t x = m + 285 + 62 * i;
    const bool selected = CompetitionScreenState.cursor == i;
    DrawRaisedRect(x, y, 60, 20, 146);
    if (selected) FillRect(x + 2, y + 2, 56, 16, 146);
    const char* name = i == cursor::Play && !FixtureLeft() ? "OK" : Names[i];
    DrawText(x + 30, y + 2, name, RowStyle(AlignCentre, selected));
  }
}

}  // namespace

void PickLeagueControls() {
  const TFixture* f = WeekFixture(CompetitionState.nextFixture);
  if (f == nullptr) return;
  const TLeagueRow* home = Row(f->home);
  const TLeagueRow* away = Row(f->away);
  PickControls(home ? &home->entrant : nullptr, away ? &away->entrant : nullptr);
}

void PickCupControls() {
  const TFixture* tie = Tie(CupState.nextTie);
  if (tie == nullptr) return;
  PickControls(Entry(tie->home), Entry(tie->away));
}

bool NextSeasonStage() {
  if (!Season()) return true;
  TSeasonSchedule& s = SeasonSchedule;
  if (s.stage >= s.stages || s.stage >= SeasonStageSlots) return false;
  CompetitionKind = static_cast<uint8_t>(s.kinds[s.stage] + SeasonKind);
  ++s.stage;
  if (LeaguePart()) PickLeagueControls();
  else PickCupControls();
  return LeaguePart() || CupPart();
}

void CompetitionLoop() {
  if (!NextSeasonStage()) return;
  if (LeaguePart()) PickLeagueControls();
  else PickCupControls();
  TMenuState& s = CompetitionScreenState;
  s.count = 6;
  s.cursor = cursor::Play;
  NoteScreen("COMPETITION");
  ResetMenuPanel();
  for (;;) {
    AttractStep();
    MenuFrame(DrawCompetition);
    MoveCursor(s);
    if (!MenuKey(menukey::Return)) continue;
    switch (s.cursor) {
      case cursor::Quit:
        if (ConfirmBox("Quit ?", DrawCompetition)) return;
        break;
      case cursor::Save: SaveGameDialog(); break;
      case cursor::Controls:
        ControlsMenu(true);
        NoteScreen("COMPETITION");
        break;
      case cursor::Play:
        if (!(LeaguePart() ? PlayLeague() : CupPart() ? PlayCup() : false)) return;
        break;
      default: break;
    }
  }
}

void DrawCompetition() {
  const int32_t width = PanelWidth();
  const int32_t h = PanelContentHeight();
  const int32_t b = (ScreenWidth - width) / 2;
  const int32_t d = ((ScreenHeight - h + 20) / 4) * 2;
  DrawPanel(b, d - 14, width, h + 12, 6);
  DrawHeader(b, d);
  if (LeaguePart()) DrawLeague(b, d);
  if (CupPart()) DrawCup(b, d);
  DrawButtons(CupPart() ? b - 26 : b, d + h - 28);
}
