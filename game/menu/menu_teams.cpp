// The single game's choices: SELECT CONTROLS (who plays each side), the
// SELECT TEAMS grid (five columns of TeamGridRows teams, scrolling a column at
// a time) and Team Stats over the same grid. The remembered team indices come
// from the options file, so they are made valid for the teamset before the
// grid uses them, and every skip over team 1 ends.
#include <algorithm>
#include <cstring>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

// While this is 1, Return in SelectTeams copies the chosen team and hands back true instead of
// choosing sides and starting a match.
uint8_t TeamStatsMode = 0;
// Index of the team at the top of the leftmost shown column. It starts at 0 and moves by whole
// columns, so it stays a multiple of the row count; GridPlace relies on that.
int32_t TeamGridScroll = 0;

namespace {

constexpr int32_t ControlTypeCount = 5;
// The index is the stored control type, which PlaySingleGame passes on as a number, so a new order
// would put wrong names to stored values.
constexpr const char* ControlTypeNames[ControlTypeCount] = {"Keys 1", "Keys 2", "Joy 1", "Joy 2",
                                                            "Computer"};
constexpr int32_t GridColumns = 5;
constexpr int32_t GridColumnWidth = 122;
constexpr int32_t SingleGameKind = 2;

// How many sides' choices the grid marks: 1 until team 1 is confirmed, then 2.
int32_t ShownSides = 1;

// ---- SELECT CONTROLS

// One step of a side's control type, then on while it equals the other
// side's, so the two are never the same.
void StepControlType(int32_t side, int32_t step) {
  int16_t* types = ControlsState.values;
  const int16_t other = types[1 - side];
  int16_t type = types[side];
  for (int32_t tries = 0; tries < ControlTypeCount; ++tries) {
    // Adding the count keeps a step down from 0 positive: (0 - 1 + 5) % 5 = 4. With the other side
    // on 1, a step up from 0 meets 1, goes on and stops at 2.
    type = static_cast<int16_t>((type + step + ControlTypeCount) % ControlTypeCount);
    if (type != other) break;
  }
  types[side] = type;
}

const char* ControlTypeName(int32_t type) {
  return type >= 0 && type < ControlTypeCount ? ControlTypeNames[type] : "";
}

// ---- SELECT TEAMS

int32_t GridRows() { return std::max(TeamGridRows, 1); }

// Any answer but 1 counts as side 0, so the result can always index the two choices.
int32_t ChoosingSide() { return TeamChoiceSide(TeamChoiceState) == 1 ? 1 : 0; }

// Returns a reference, so assigning to it changes the remembered choice itself.
int16_t& ChoiceOf(int32_t side) { return TeamChoiceState.values[side]; }

int32_t GridLeft() { return (ScreenWidth - 623) / 2; }
// Half the spare height, rounded down to even: 134 spare pixels give 33 * 2 = 66.
int32_t GridTop() { return ((ScreenHeight - 16 * GridRows() - 26) / 4) * 2; }

// A move of side 1's choice that would land on team 1 goes on the same way,
// at most once round the column; a move that finds nothing else is undone.
template <typename Step>
int32_t SkipTeamOne(int32_t v, Step step) {
  const int32_t before = v;
  v = step(v);
  // Side 0 chooses first and may land anywhere; only side 1 has a team to avoid.
  if (ChoosingSide() == 0) return v;
  for (int32_t tries = 0; v == ChoiceOf(0) && tries <= GridRows(); ++tries) v = step(v);
  return v == ChoiceOf(0) ? before : v;
}

int32_t GridUp(int32_t v) {
  const int32_t r = GridRows(), n = TeamCount;
  // Wraps within the column. With 20 rows, team 20 goes up to 20 + 39 % 20 = 39; if there are only
  // 30 teams, the next line pulls that back to 29, the last one.
  v = (v / r) * r + (v + r - 1) % r;
  return v >= n ? n - 1 : v;
}

int32_t GridDown(int32_t v) {
  const int32_t r = GridRows(), n = TeamCount;
  v = (v / r) * r + (v + 1) % r;
  // Below the last team of a short column comes that column's top: with 20 rows and 30 teams, 29
  // steps to 30, which becomes (29 / 20) * 20 = 20.
  return v >= n ? ((n - 1) / r) * r : v;
}

int32_t GridLeftOf(int32_t v) {
  const int32_t r = GridRows();
  if (v < r) return v;
  v -= r;
  // Sideways moves don't skip over team 1: a step left onto it is taken back.
  return ChoosingSide() == 1 && v == ChoiceOf(0) ? v + r : v;
}

int32_t GridRightOf(int32_t v) {
  const int32_t r = GridRows(), n = TeamCount;
  // The right side is the cell count of all columns, the last one counted full. With 20 rows and
  // 30 teams it is 40, so team 25 stays put, while team 15 reaches 35 and is then clamped to 29.
  if (v + r >= ((n - 1) / r + 1) * r) return v;
  v += r;
  if (v >= n) v = n - 1;
  return ChoosingSide() == 1 && v == ChoiceOf(0) ? v - r : v;
}

void ScrollToChoice(int32_t v) {
  // Scrolls by whole columns until the choice is in view: with 20 rows, team 105 lies past 0..99,
  // so the scroll becomes 20.
  const int32_t r = GridRows();
  while (v < TeamGridScroll) TeamGridScroll -= r;
  while (v >= TeamGridScroll + GridColumns * r) TeamGridScroll += r;
}

// The grid place of a team: column and row on screen; false when its column
// is not shown.
bool GridPlace(int32_t team, int32_t& column, int32_t& row) {
  const int32_t r = GridRows();
  // The outputs are not set on this path, so callers may read them only after true.
  if (team < TeamGridScroll) return false;
  column = (team - TeamGridScroll) / r;
  row = team % r;
  return column < GridColumns;
}

void PlaySingleGame() {
  SaveOptions();
  TFixture fixture{};
  const auto home = static_cast<uint8_t>(ChoiceOf(0));
  const auto away = static_cast<uint8_t>(ChoiceOf(1));
  fixture.home = home;
  fixture.away = away;
  auto byte = [](int32_t value) { return static_cast<uint8_t>(value & 0xFF); };
  platform::Note("match start");
  PlayMatch(home, away, &fixture, SingleGameKind, byte(ControlsState.values[0]),
            byte(ControlsState.values[1]), byte(GameOptions[option::PitchType]),
            byte(GameOptions[option::Wind]), byte(GameOptions[option::Referee]),
            byte(GameOptions[option::CpuSkill]), byte(GameOptions[option::HalfLength]));
  platform::Note("match end");
}

void DrawArrows(int32_t x, int32_t sourceX, int32_t top) {
  // Three 16-pixel pieces stacked so that the middle one stands beside row GridRows() / 2.
  const int32_t middle = top + 18 + 16 * (GridRows() / 2) - 16;
  for (int32_t k = 0; k < 3; ++k) BlitImagePartClipped(8, x, middle + 16 * k, sourceX, 112, 8, 16);
}

}  // namespace

void KeepTeamChoicesValid() {
  const int32_t n = TeamCount;
  int16_t& first = ChoiceOf(0);
  int16_t& second = ChoiceOf(1);
  if (first < 0 || first >= n) first = 0;
  if (second < 0 || second >= n) second = 0;
  // The second choice takes the next team, wrapping from the last to 0. With a single team both
  // stay 0, and SelectTeams then refuses to go on to side 1.
  if (n >= 2 && second == first) second = static_cast<int16_t>((first + 1) % n);
}

void ControlsChoice() {
  ControlsState.count = 2;
  ControlsState.cursor = 0;
  NoteScreen("SELECT CONTROLS");
  ResetMenuPanel();
  for (;;) {
    AttractStep();
    MenuFrame(DrawControlsChoice);
    SlideMenuIn();
    TMenuState& s = ControlsState;
    if (MenuKey(menukey::Up)) s.cursor = (s.cursor + s.count - 1) % s.count;
    if (MenuKey(menukey::Down)) s.cursor = (s.cursor + 1) % s.count;
    if (MenuKey(menukey::Right)) StepControlType(s.cursor, 1);
    if (MenuKey(menukey::Left)) StepControlType(s.cursor, -1);
    if (MenuKey(menukey::Return)) {
      CloseMenu(DrawControlsChoice);
      // Saved before the grid opens, so the control types are kept even if the team choice is left
      // with Escape.
      SaveOptions();
      SelectTeams();
      return;
    }
    if (MenuKey(menukey::Escape)) {
      CloseMenu(DrawControlsChoice);
      return;
    }
  }
}

void DrawControlsChoice() {
  const int32_t count = ControlsState.count;
  DrawMenuPanel(count * 16 + 102, 14, 184, count * 16 + 14, "SELECT CONTROLS");
  for (int32_t i = 0; i < count && i < 2; ++i) {
    const bool selected = i == ControlsState.cursor;
    const int32_t y = 88 + 16 * i;
    DrawRowBar(16, y, 180, selected);
    DrawTextAt(18, y, "Team " + IntText(i + 1), RowStyle(AlignLeft, selected));
    DrawTextAt(82, y, ControlTypeName(ControlsState.values[i]), RowStyle(AlignLeft, selected));
  }
}

// True only in Team Stats mode, with the chosen team copied to MatchTeams[0]. Escape, an empty
// teamset and a finished match all give false.
bool SelectTeams() {
  if (TeamCount < 1) return false;
  KeepTeamChoicesValid();
  SetTeamChoiceSide(TeamChoiceState, 0);
  ShownSides = 1;
  TeamGridScroll = 0;
  NoteScreen("SELECT TEAMS");
  ResetMenuPanel();
  for (;;) {
    // Bound anew each round, because Return on side 0 hands the choosing to side 1.
    int16_t& v = ChoiceOf(ChoosingSide());
    ScrollToChoice(v);
    AttractStep();
    MenuFrame(DrawTeamChoice);
    if (MenuKey(menukey::Up)) v = static_cast<int16_t>(SkipTeamOne(v, GridUp));
    if (MenuKey(menukey::Down)) v = static_cast<int16_t>(SkipTeamOne(v, GridDown));
    if (MenuKey(menukey::Left)) v = static_cast<int16_t>(GridLeftOf(v));
    if (MenuKey(menukey::Right)) v = static_cast<int16_t>(GridRightOf(v));
    if (MenuKey(menukey::Escape)) {
      CloseMenu(DrawTeamChoice);
      return false;
    }
    if (!MenuKey(menukey::Return)) continue;
    if (TeamStatsMode) {
      std::memcpy(&MatchTeams[0], &Teams[v], sizeof(TTeamRecord));
      return true;
    }
    if (ChoosingSide() == 0) {
      if (TeamCount < 2) continue;  // there is no other team to play
      // Side 0 may have moved onto the second choice, so that choice is moved off before side 1
      // starts from it.
      if (ChoiceOf(1) == ChoiceOf(0))
        ChoiceOf(1) = static_cast<int16_t>((ChoiceOf(0) + 1) % TeamCount);
      ShownSides = 2;
      SetTeamChoiceSide(TeamChoiceState, 1);
      continue;
    }
    PlaySingleGame();
    return false;
  }
}

void DrawTeamChoice() {
  const int32_t r = GridRows();
  const int32_t b = GridLeft(), c = GridTop();
  DrawPanel(b - 4, c, 631, 16 * r + 26, 6);
  DrawRaisedRect(b + 6, c + 6, 611, 16 * r + 14, 146);
  for (int32_t col = 1; col < GridColumns; ++col)
    FillRect(b + 6 + GridColumnWidth * col, c + 17, 1, 16 * r + 3, 255);
  FillRect(b + 6, c + 6, 611, 11, 255);
  DrawSmallText(b + 311, c + 8, "SELECT TEAMS", AlignCentre + 8);
  // The arrows blink, 16 counts on and 16 off, and show only on a side with more columns to reach.
  if (FrameCounter & 16) {
    if (TeamGridScroll > 0) DrawArrows(b - 2, 0, c);
    if (TeamGridScroll + GridColumns * r < TeamCount) DrawArrows(b + 618, 8, c);
  }
  // Drawn before the names, or the fill would cover them.
  for (int32_t side = 0; side < ShownSides; ++side) {
    int32_t col, row;
    if (GridPlace(ChoiceOf(side), col, row))
      FillRect(b + GridColumnWidth * col + 8, c + 16 * row + 18, 119, 16, 146);
  }
  for (int32_t col = 0; col < GridColumns; ++col) {
    for (int32_t row = 0; row < r; ++row) {
      const int32_t team = TeamGridScroll + col * r + row;
      if (team >= TeamCount) break;
      const int32_t x = b + GridColumnWidth * col, y = c + 16 * row + 18;
      const bool chosen = (team == ChoiceOf(0)) || (ShownSides == 2 && team == ChoiceOf(1));
      DrawText(x + 24, y, FieldText(Teams[team].Name), chosen ? 8 : 0);
      const uint8_t country = CountryIndex(Teams[team].Country);
      // Flags lie 16 to a row in the image: country 35 is column 3, row 2, so the source is (48,
      // 33).
      BlitImagePartClipped(8, x + 9, y + 2, (country % 16) * 16, (country / 16) * 16 + 1, 13, 10);
    }
  }
  if (TeamStatsMode) return;
  // The P1 and P2 tags come last because they are painted over the chosen teams' flags.
  for (int32_t side = 0; side < ShownSides; ++side) {
    int32_t col, row;
    if (!GridPlace(ChoiceOf(side), col, row)) continue;
    const int32_t x = b + GridColumnWidth * col + 9, y = c + 16 * row + 20;
    FillRect(x, y, 13, 11, 255);
    DrawSmallText(x + 1, y + 2, side == 0 ? "P1" : "P2", AlignLeft);
  }
}

void TeamStatsMenu() {
  TeamStatsMode = 1;
  // The grid comes back after each team sheet, until Escape makes SelectTeams return false.
  while (SelectTeams()) {
    SubstitutionsLeft[0] = 2;
    TeamSheet(0);
  }
  // Cleared on the way out, or the next single game would stop at the first Return without a
  // match.
  TeamStatsMode = 0;
}
