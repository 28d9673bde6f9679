// The competition team grid: the teamset in five columns of TeamGridRows,
// scrolling a whole column at a time, each team marked as taking no part, a
// computer team or a player team, and the two buttons "Save Competition" and
// "OK" below. The cursor runs over the teams (0..N-1), then N for "OK" and
// N + 1 for "Save Competition"; every move that would land past the last
// team lands on the top of the last column instead, so no team outside the
// teamset can ever be marked.
#include <algorithm>
#include <utility>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

TMenuState CompetitionTeamsState{};

namespace {

constexpr int32_t GridColumns = 5;
constexpr int32_t GridColumnWidth = 122;
constexpr uint8_t NotTakingPart = 0, ComputerTeam = 1, PlayerTeam = 2;
constexpr int32_t Exchanges = 101;

// The grid's count: teams still to pick; at 0 "OK" and "Save Competition" work.
int32_t& TeamsToPick() { return CompetitionTeamsState.count; }

int32_t GridRows() { return std::max(TeamGridRows, 1); }
int32_t GridTeams() { return std::clamp(TeamCount, 0, MaxTeams); }
int32_t OkButton() { return GridTeams(); }
int32_t SaveButton() { return GridTeams() + 1; }

// The top of the last column: where a move past the last team lands.
int32_t LastColumnTop() { return ((GridTeams() - 1) / GridRows()) * GridRows(); }
int32_t OnATeam(int32_t v) { return v >= GridTeams() ? LastColumnTop() : v; }
// The top and the bottom of a visible column (0-based).
int32_t ColumnTop(int32_t column) { return column * GridRows() + TeamGridScroll; }
int32_t ColumnBottom(int32_t column) { return ColumnTop(column + 1) - 1; }

int32_t MoveUp(int32_t v) {
  const int32_t r = GridRows(), n = GridTeams();
  if (v == OkButton()) return std::min(ColumnBottom(4), n - 1);
  if (v == SaveButton()) return std::min(ColumnBottom(3), n - 1);
  if (v == ColumnTop(4)) return OkButton();
  if (v == ColumnTop(3)) return SaveButton();
  v = (v / r) * r + (v + r - 1) % r;
  return std::min(v, n - 1);
}

int32_t MoveDown(int32_t v) {
  const int32_t r = GridRows(), n = GridTeams();
  if (v == OkButton()) return OnATeam(ColumnTop(4));
  if (v == SaveButton()) return OnATeam(ColumnTop(3));
  if (v == n - 1 || v == ColumnBottom(4)) return OkButton();
  if (v == ColumnBottom(3)) return SaveButton();
  v = (v / r) * r + (v + 1) % r;
  return OnATeam(v);
}

int32_t MoveLeft(int32_t v) {
  if (v == OkButton()) return SaveButton();
  if (v == SaveButton()) return OkButton();
  return v >= GridRows() ? v - GridRows() : v;
}

int32_t MoveRight(int32_t v) {
  const int32_t r = GridRows(), n = GridTeams();
  if (v == OkButton()) return SaveButton();
  if (v == SaveButton()) return OkButton();
  if (v + r >= ((n - 1) / r + 1) * r) return v;
  return std::min(v + r, n - 1);
}

void ScrollToTeam(int32_t v) {
  const int32_t r = GridRows();
  while (v < TeamGridScroll) TeamGridScroll -= r;
  while (v >= TeamGridScroll + GridColumns * r) TeamGridScroll += r;
}

// Return on a team: none -> computer -> player -> none, counting the teams
// still to pick; with none left to pick a new team cannot join.
void CycleEntrant(int32_t team) {
  uint8_t& entrant = CompetitionEntrants[team];
  if (entrant == NotTakingPart && TeamsToPick() <= 0) return;
  if (entrant == NotTakingPart) {
    entrant = ComputerTeam;
    --TeamsToPick();
  } else if (entrant == ComputerTeam) {
    entrant = PlayerTeam;
  } else {
    entrant = NotTakingPart;
    ++TeamsToPick();
  }
}

bool AnyPlayerTeam() {
  for (int32_t team = 0; team < GridTeams(); ++team)
    if (CompetitionEntrants[team] == PlayerTeam) return true;
  return false;
}

// The entrant a team taking part starts the competition as.
TEntrant StartingEntrant(int32_t team) {
  const bool player = CompetitionEntrants[team] == PlayerTeam;
  return {static_cast<uint8_t>(team), static_cast<uint8_t>(player ? 1 : 0),
          player ? control::Keys1 : control::Computer};
}

// Fills up to `size` slots with the teams taking part, in teamset order,
// then exchanges two slots drawn among the first `size`, 101 times.
template <typename Slot, typename Fill>
void FillAndShuffle(Slot* slots, int32_t capacity, int32_t size, Fill fill) {
  size = std::clamp(size, 0, capacity);
  int32_t next = 0;
  for (int32_t team = 0; team < GridTeams() && next < size; ++team)
    if (CompetitionEntrants[team] != NotTakingPart) fill(slots[next++], StartingEntrant(team));
  for (int32_t k = 0; k < Exchanges; ++k) {
    const int32_t a = Random(size);
    const int32_t b = Random(size);
    std::swap(slots[a], slots[b]);
  }
}

void StartCompetition(int32_t teams) {
  if ((CompetitionKind & LeagueKind) != 0)
    FillAndShuffle(CompetitionState.rows, LeagueRowSlots, CompetitionState.teams,
                   [](TLeagueRow& row, const TEntrant& entrant) { row.entrant = entrant; });
  if ((CompetitionKind & CupKind) != 0)
    FillAndShuffle(CupState.entries, CupEntrySlots, teams,
                   [](TEntrant& entry, const TEntrant& entrant) { entry = entrant; });
  platform::Note("competition start kind " + IntText(CompetitionKind));
  CompetitionLoop();
}

int32_t GridLeft() { return (ScreenWidth - 623) / 2; }
int32_t GridTop() { return ((ScreenHeight - 16 * GridRows() - 46) / 4) * 2; }
int32_t GridBottom() { return GridTop() + 16 * GridRows() + 44; }

// The grid place of a team: column and row on screen; false when its column
// is not shown.
bool GridPlace(int32_t team, int32_t& column, int32_t& row) {
  const int32_t r = GridRows();
  if (team < TeamGridScroll || team >= GridTeams()) return false;
  column = (team - TeamGridScroll) / r;
  row = (team - TeamGridScroll) % r;
  return column < GridColumns;
}

void DrawArrows(int32_t x, int32_t sourceX, int32_t top) {
  const int32_t middle = top + 18 + 16 * (GridRows() / 2) - 16;
  for (int32_t k = 0; k < 3; ++k) BlitImagePartClipped(8, x, middle + 16 * k, sourceX, 112, 8, 16);
}

const char* KindTitle() {
  if ((CompetitionKind & SeasonKind) != 0) return "SETUP FULL SEASON";
  if ((CompetitionKind & LeagueKind) != 0) return "SETUP LEAGUE COMPETITION";
  return "SETUP CUP COMPETITION";
}

void DrawGridButton(int32_t x, int32_t y, const char* text, bool selected) {
  DrawRaisedRect(x, y, 123, 20, 146);
  if (selected) FillRect(x + 2, y + 2, 119, 16, 146);
  DrawText(x + 61, y + 2, text, RowStyle(AlignCentre, selected));
}

// The mark box of a team taking part: "CP", or the player team's number.
void DrawMarkBox(int32_t x, int32_t y, const std::string& mark) {
  FillRect(x, y, 13, 10, 255);
  DrawSmallText(x + 1, y + 2, mark, AlignLeft);
}

}  // namespace

int32_t CompetitionGridMove(int32_t cursor, uint8_t role) {
  if (GridTeams() < 1) return cursor;
  switch (role) {
    case menukey::Up: return MoveUp(cursor);
    case menukey::Down: return MoveDown(cursor);
    case menukey::Left: return MoveLeft(cursor);
    case menukey::Right: return MoveRight(cursor);
    default: return cursor;
  }
}

void SelectCompetitionTeams(int32_t teams) {
  if (GridTeams() < 1) return;
  TMenuState& s = CompetitionTeamsState;
  s.cursor = 0;
  if (teams > 0) {
    std::fill(std::begin(CompetitionEntrants), std::end(CompetitionEntrants), NotTakingPart);
    TeamsToPick() = teams;
  } else {
    for (uint8_t& entrant : CompetitionEntrants)
      if (entrant == PlayerTeam) entrant = ComputerTeam;
    TeamsToPick() = 0;
    teams = -teams;
  }
  TeamGridScroll = 0;
  NoteScreen(KindTitle());
  ResetMenuPanel();
  for (;;) {
    if (s.cursor < GridTeams()) ScrollToTeam(s.cursor);
    AttractStep();
    MenuFrame(DrawCompetitionTeams);
    SlideMenuIn();
    for (uint8_t role : {menukey::Up, menukey::Down, menukey::Left, menukey::Right})
      if (MenuKey(role)) s.cursor = CompetitionGridMove(s.cursor, role);
    if (MenuKey(menukey::Escape)) {
      CloseMenu(DrawCompetitionTeams);
      return;
    }
    if (!MenuKey(menukey::Return)) continue;
    if (s.cursor < GridTeams()) {
      CycleEntrant(s.cursor);
    } else if (TeamsToPick() == 0 && s.cursor == SaveButton()) {
      SaveCompetitionDialog();
    } else if (TeamsToPick() == 0 && s.cursor == OkButton()) {
      if (AnyPlayerTeam()) break;
      TimedMessage("You must select at least one Player team !");
    }
  }
  CloseMenu(DrawCompetitionTeams);
  StartCompetition(teams);
}

void DrawCompetitionTeams() {
  const int32_t r = GridRows();
  const int32_t b = GridLeft(), d = GridTop(), e = GridBottom();
  const int32_t cursor = CompetitionTeamsState.cursor;
  DrawPanel(b - 4, d, 631, 16 * r + 46, 6);
  DrawRaisedRect(b + 6, d + 6, 611, 16 * r + 14, 146);
  for (int32_t col = 1; col < GridColumns; ++col)
    FillRect(b + 6 + GridColumnWidth * col, d + 17, 1, 16 * r + 3, 255);
  FillRect(b + 6, d + 6, 611, 11, 255);
  DrawSmallText(b + 311, d + 8, KindTitle(), AlignCentre + 8);
  FillRect(b + 8, e - 20, 362, 11, 255);
  const std::string prompt = TeamsToPick() == 0 ? std::string("SELECT OK TO CONFIRM")
                                              : FillHash("SELECT # TEAMS", IntText(TeamsToPick()));
  DrawSmallText(b + 189, e - 18, prompt, AlignCentre + 8);
  if (FrameCounter & 16) {
    if (TeamGridScroll > 0) DrawArrows(b - 2, 0, d);
    if (TeamGridScroll + GridColumns * r < GridTeams()) DrawArrows(b + 618, 8, d);
  }
  int32_t col, row;
  if (GridPlace(cursor, col, row))
    FillRect(b + GridColumnWidth * col + 8, d + 16 * row + 18, 119, 16, 146);
  int32_t playerNumber = 0;
  for (int32_t team = 0; team < GridTeams(); ++team) {
    const uint8_t entrant = CompetitionEntrants[team];
    if (entrant == PlayerTeam) ++playerNumber;
    if (!GridPlace(team, col, row)) continue;
    const int32_t x = b + GridColumnWidth * col, y = d + 16 * row + 18;
    const std::string_view name = FieldText(Teams[team].Name);
    if (entrant == ComputerTeam) {
      DrawMarkBox(x + 9, y + 2, "CP");
      DrawText(x + 24, y, name, 8);
    } else if (entrant == PlayerTeam) {
      DrawMarkBox(x + 9, y + 2, (playerNumber < 10 ? "P" : "") + IntText(playerNumber));
      DrawText(x + 24, y, name, 16);
    } else {
      DrawText(x + 24, y, name, 0);
      const uint8_t country = CountryIndex(Teams[team].Country);
      BlitImagePartClipped(8, x + 9, y + 2, (country % 16) * 16, (country / 16) * 16 + 1, 13, 10);
    }
  }
  DrawGridButton(b + 372, e - 24, "Save Competition", cursor == SaveButton());
  DrawGridButton(b + 494, e - 24, "OK", cursor == OkButton());
}
