// NEW COMPETITION and the three set-up screens. The menu lists the three
// kinds and then the saved competitions; a set-up screen steps each row over
// the non-empty cells of its text table, and its Return sets the records up
// before the team grid opens. The number of teams is read from the chosen
// cell's text, so the tables are the only place the offered sizes live.
#include <algorithm>
#include <cctype>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

TMenuState CompetitionMenuState{};
// Shared by the league and season screens, whose first three rows have the same meaning. Each
// set-up refills it before it runs, so choices from one never show in the other.
TMenuState LeagueSetupState{};
TMenuState CupSetupState{};
int32_t CompetitionSetupShown = 0;

const char CompetitionKindNames[CompetitionKindCount][12] = {"Cup", "League", "Full Season"};

// Cell 0 of each row is its label and the chosen value is kept as a cell number from 1. Cells not
// listed are zero-filled, so they read as empty text and are stepped over.
const char LeagueSetupTexts[3][10][SetupCellSize] = {
    {"No. of teams>", "4", "8", "10", "12", "14", "16", "18", "20", "22"},
    {"League type>", "Play Once", "Home & Away"},
    {"Points for win>", "2", "3"}};

const char SeasonSetupTexts[6][10][SetupCellSize] = {
    {"No. of teams>", "4", "8", "10", "14", "12", "16", "18", "20", "22"},
    {"League type>", "Play Once", "Home & Away"},
    {"Points for win>", "2", "3"},
    {"Cup matches>", "Single Game", "2 Legs"},
    {"Cup final>", "Single Game", "2 Legs"},
    {"Away goals>", "On", "Off"}};

const char CupSetupTexts[4][7][SetupCellSize] = {
    {"No. of teams>", "4 (2 rounds)", "8 (3 rounds)", "16 (4 rounds)", "32 (5 rounds)",
     "48 (6 rounds)", "64 (6 rounds)"},
    {"Match Type>", "Single Game", "2 Legs"},
    {"Cup Final>", "Single Game", "2 Legs"},
    {"Away goals>", "On", "Off"}};

namespace {

namespace menurow {
constexpr int32_t Cup = 0, League = 1, Season = 2;
}
namespace row {
// Row numbers into the tables and the state values. The first set serves league and season; the
// cup table has its own order below and shares only Teams.
constexpr int32_t Teams = 0, LeagueType = 1, Points = 2, CupMatches = 3, CupFinal = 4,
                  AwayGoals = 5;
constexpr int32_t MatchType = 1, Final = 2, CupAwayGoals = 3;
}

// ---- NEW COMPETITION

// The menu's rows: the three kinds, then the saved competitions.
int32_t SavedShown() { return std::clamp(SavedNameCount, 0, SavedNameLimit); }
int32_t MenuRows() { return CompetitionKindCount + SavedShown(); }

// Exercises count from 1, so slot 0 is not looked at; a single zero among the rest keeps the
// competitions closed.
bool TrainingComplete() {
  for (int32_t exercise = 1; exercise <= ExerciseCount && exercise <= 10; ++exercise)
    if (TrainingState.values[exercise] == 0) return false;
  return true;
}

// ---- The set-up screens

// One set-up screen: its title, its table as rows of cells (cell 0 the
// label) and the state that holds the chosen cell of each row.
struct TSetupScreen {
  const char* title;
  // Points at the first cell of a two-dimensional table, so cellCount must equal that table's
  // column count or the rows would be read out of step.
  const char* cells;  // rows x cellCount cells of SetupCellSize bytes
  int32_t rows;
  int32_t cellCount;  // the label and the values
  TMenuState* state;
};

// The order here is league, season, cup, not the menu's cup, league, season. The set-ups pass
// these indices to RunSetupScreen.
const TSetupScreen SetupScreens[3] = {
    {"SETUP LEAGUE COMPETITION", &LeagueSetupTexts[0][0][0], 3, 10, &LeagueSetupState},
    {"SETUP FULL SEASON", &SeasonSetupTexts[0][0][0], 6, 10, &LeagueSetupState},
    {"SETUP CUP COMPETITION", &CupSetupTexts[0][0][0], 4, 7, &CupSetupState}};

// The drawing function takes no arguments, so the screen to draw is found through
// CompetitionSetupShown.
const TSetupScreen& ShownSetup() {
  return SetupScreens[std::clamp(CompetitionSetupShown, 0, 2)];
}

const char* SetupCell(const TSetupScreen& screen, int32_t row, int32_t cell) {
  // Outside the table the answer is an empty text, never null, so callers may test its first
  // character or draw it directly.
  if (row < 0 || row >= screen.rows || cell < 0 || cell >= screen.cellCount) return "";
  return screen.cells + (static_cast<size_t>(row) * screen.cellCount + cell) * SetupCellSize;
}

// A row's value one cell on (step 1) or back (step -1) with wrap-around over
// the value cells, on past the empty ones.
void StepSetupValue(const TSetupScreen& screen, int32_t row, int32_t step) {
  const int32_t values = screen.cellCount - 1;
  // A reference into the state: each try moves the stored value itself.
  int16_t& v = screen.state->values[row];
  for (int32_t tries = 0; tries < values; ++tries) {
    // Keeps the value in 1..values. With 9 values, right from 9 gives 9 % 9 + 1 = 1, and left from
    // 1 gives (1 + 9 - 2) % 9 + 1 = 9. In a row with two filled cells that 9 is empty, so the loop
    // walks on down to 2.
    v = static_cast<int16_t>(step > 0 ? v % values + 1 : (v + values - 2) % values + 1);
    if (SetupCell(screen, row, v)[0] != 0) break;
  }
}

// Runs the screen; true when it was left with Return.
bool RunSetupScreen(int32_t shown) {
  // Must be set before ShownSetup and the first frame, as both the loop and the drawing depend on
  // it.
  CompetitionSetupShown = shown;
  const TSetupScreen& screen = ShownSetup();
  TMenuState& s = *screen.state;
  s.count = screen.rows;
  // Only the cursor is reset here; the caller has to fill the values beforehand.
  s.cursor = 0;
  NoteScreen(screen.title);
  ResetMenuPanel();
  for (;;) {
    AttractStep();
    MenuFrame(DrawCompetitionSetup);
    SlideMenuIn();
    if (MenuKey(menukey::Up)) s.cursor = (s.cursor + s.count - 1) % s.count;
    if (MenuKey(menukey::Down)) s.cursor = (s.cursor + 1) % s.count;
    if (MenuKey(menukey::Right)) StepSetupValue(screen, s.cursor, 1);
    if (MenuKey(menukey::Left)) StepSetupValue(screen, s.cursor, -1);
    if (MenuKey(menukey::Escape)) {
      CloseMenu(DrawCompetitionSetup);
      return false;
    }
    if (MenuKey(menukey::Return)) {
      CloseMenu(DrawCompetitionSetup);
      return true;
    }
  }
}

uint8_t ChosenTeams(const TSetupScreen& screen) {
  return static_cast<uint8_t>(SetupCellTeams(SetupCell(screen, row::Teams, screen.state->values[row::Teams])));
}

uint8_t Flag(bool on) { return on ? 1 : 0; }

void StartValues(TMenuState& state, std::initializer_list<int16_t> values) {
  // Clears the whole array first, so rows beyond the given values hold 0, the label cell, and
  // nothing is left from an earlier screen.
  std::fill(std::begin(state.values), std::end(state.values), 0);
  std::copy(values.begin(), values.end(), state.values);
}

}  // namespace

int32_t SetupCellTeams(const char* cell) {
  int32_t teams = 0;
  // Two characters are enough for the sizes and keep the round count out: "4 (2 rounds)" gives 4
  // from '4' and a skipped space, "16 (4 rounds)" gives 16.
  for (int32_t i = 0; i < 2 && cell[i] != 0; ++i)
    if (std::isdigit(static_cast<unsigned char>(cell[i]))) teams = teams * 10 + (cell[i] - '0');
  return teams;
}

void CompetitionMenu() {
  if (!TrainingComplete()) {
    TimedMessage("You must complete all Training exercises first !");
    TrainingMenu();
    return;
  }
  // The list must be read before the rows are counted, since the saved names add to them.
  ListCompetitions();
  TMenuState& s = CompetitionMenuState;
  s.count = MenuRows();
  s.cursor = 0;
  NoteScreen("NEW COMPETITION");
  ResetMenuPanel();
  for (;;) {
    AttractStep();
    MenuFrame(DrawCompetitionMenu);
    SlideMenuIn();
    if (MenuKey(menukey::Up)) s.cursor = (s.cursor + s.count - 1) % s.count;
    if (MenuKey(menukey::Down)) s.cursor = (s.cursor + 1) % s.count;
    if (MenuKey(menukey::Escape)) {
      CloseMenu(DrawCompetitionMenu);
      return;
    }
    if (MenuKey(menukey::Return)) break;
  }
  CloseMenu(DrawCompetitionMenu);
  switch (s.cursor) {
    case menurow::Cup:
      CompetitionKind = CupKind;
      CupSetup();
      break;
    case menurow::League:
      CompetitionKind = LeagueKind;
      LeagueSetup();
      break;
    case menurow::Season:
      // A season carries the league and cup bits too, so a test for either one holds for it as
      // well.
      CompetitionKind = LeagueKind | CupKind | SeasonKind;
      SeasonSetup();
      break;
    // Rows after the kinds are saved names: with three kinds, cursor 3 loads SavedNames[0]. The
    // competition kind then comes from the file.
    default: LoadCompetition(SavedNames[s.cursor - CompetitionKindCount]); break;
  }
  ResetMenuPanel();
}

void DrawCompetitionMenu() {
  const int32_t rows = MenuRows();
  const int32_t saved = SavedShown();
  DrawMenuPanel(rows * 16 + 110, 24, 164, rows * 16 + 27, "NEW COMPETITION");
  for (int32_t i = 0; i < CompetitionKindCount; ++i) {
    const bool selected = CompetitionMenuState.cursor == i;
    DrawRowBar(26, 88 + 16 * i, 160, selected);
    DrawTextAt(106, 88 + 16 * i, CompetitionKindNames[i], RowStyle(AlignCentre, selected));
  }
  FillRectAt(24, 3 * 16 + 89, 164, 11, 255);
  DrawSmallTextAt(106, 3 * 16 + 91, "COMPETITIONS", AlignCentre + 8);
  for (int32_t i = 0; i < saved; ++i) {
    const bool selected = CompetitionMenuState.cursor == CompetitionKindCount + i;
    // The saved rows start 13 lower than plain 16-step rows would (149 instead of 136), leaving
    // room for the heading strip.
    const int32_t y = 3 * 16 + 101 + 16 * i;
    DrawRowBar(26, y, 160, selected);
    DrawTextAt(28, y, FieldText(SavedNames[i]), RowStyle(AlignLeft, selected));
  }
}

void LeagueSetup() {
  StartValues(LeagueSetupState, {1, 1, 2});
  if (!RunSetupScreen(0)) return;
  const TSetupScreen& screen = ShownSetup();
  const int16_t* v = LeagueSetupState.values;
  SetupLeague(ChosenTeams(screen), static_cast<uint8_t>(v[row::LeagueType]),
              static_cast<uint8_t>(v[row::Points] + 1));
  SelectCompetitionTeams(CompetitionState.teams);
}

void SeasonSetup() {
  StartValues(LeagueSetupState, {1, 1, 2, 1, 1, 1});
  if (!RunSetupScreen(1)) return;
  const TSetupScreen& screen = ShownSetup();
  const int16_t* v = LeagueSetupState.values;
  // The leg flags are set by cell 2, "2 Legs", but the away goals flag by cell 1, because "On"
  // comes first in that row.
  SetupCompetition(ChosenTeams(screen), static_cast<uint8_t>(v[row::LeagueType]),
                   static_cast<uint8_t>(v[row::Points] + 1), Flag(v[row::CupMatches] == 2),
                   Flag(v[row::CupFinal] == 2), Flag(v[row::AwayGoals] == 1));
  SelectCompetitionTeams(CompetitionState.teams);
}

void CupSetup() {
  StartValues(CupSetupState, {1, 1, 1, 1});
  if (!RunSetupScreen(2)) return;
  const TSetupScreen& screen = ShownSetup();
  const int16_t* v = CupSetupState.values;
  SetupCup(ChosenTeams(screen), Flag(v[row::MatchType] == 2), Flag(v[row::Final] == 2),
           Flag(v[row::CupAwayGoals] == 1));
  // The size is taken from the cup record that SetupCup has just been asked to set up, not from
  // the league's.
  SelectCompetitionTeams(CupState.teamsLeft);
}

void DrawCompetitionSetup() {
  const TSetupScreen& screen = ShownSetup();
  const TMenuState& s = *screen.state;
  const int32_t count = screen.rows;
  DrawMenuPanel(count * 16 + 110, 4, 204, count * 16 + 14, screen.title);
  for (int32_t i = 0; i < count; ++i) {
    const bool selected = s.cursor == i;
    const int32_t y = 88 + 16 * i;
    DrawRowBar(6, y, 200, selected);
    DrawTextAt(8, y, SetupCell(screen, i, 0), RowStyle(AlignLeft, selected));
    DrawTextAt(108, y, SetupCell(screen, i, s.values[i]), RowStyle(AlignLeft, selected));
  }
}

void LoadCompetition(const std::string& name) {
  // The records are replaced only after the file passes its checks, so a refused file leaves the
  // current competition as it was.
  if (!ReadCompetitionFile(name)) {
    TimedMessage("File Error");
    return;
  }
  ClearSuspensions();
  // A season has the league bit and so counts by its league; only a plain cup uses teamsLeft.
  const int32_t teams =
      (CompetitionKind & LeagueKind) != 0 ? CompetitionState.teams : CupState.teamsLeft;
  // The negative count marks a loaded competition, where the set-ups pass a positive one: a saved
  // 16-team cup passes -16. The file checks rule out a count of 0.
  SelectCompetitionTeams(-teams);
}
