// The team sheet: a side's eleven and bench, its tactic and play style,
// before kick-off, on the in-game tactics keys and, for viewing only, in
// Team Stats. The keys work on the team record alone and only ever exchange
// whole player records, so whatever a record holds no player is lost or
// doubled; a player who may not play (sent off, or suspended) never changes
// places with a bench player, and a refused exchange costs no substitution.
// The draw routine only draws: the frame step skips it on even and late
// frames, so every rule runs in the key handling or at entry.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine/krgdx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

TMenuState TeamSheetState{};

namespace {

constexpr const char* FallbackTactic = "433";
constexpr size_t TacticsNameLimit = sizeof(TTeamRecord::TacticsName) - 1;  // 19

// ---- Rows

bool InEleven(int32_t row) { return row >= 0 && row < sheet::Starters; }
bool OnBench(int32_t row) { return row >= sheet::Starters && row <= sheet::LastBench; }
bool IsTactic(int32_t cursor, int32_t tactics) {
  return cursor >= sheet::FirstTactic && cursor < sheet::FirstTactic + tactics;
}
bool IsStyle(int32_t cursor, int32_t tactics) {
  return cursor >= FirstStylePosition(tactics) && cursor < OkPosition(tactics);
}
int32_t LastTactic(int32_t tactics) { return sheet::FirstTactic + tactics - 1; }

bool Suspended(const TPlayerRecord& player) { return player.Suspension >= 2; }

// The cursor and the source as the sheet can hold them: anything else
// (a state from outside) puts the cursor on "OK" and clears the source.
void KeepSheetInRange(TMenuState& sheet, int32_t tactics) {
  if (sheet.cursor < 0 || sheet.cursor > OkPosition(tactics)) sheet.cursor = OkPosition(tactics);
  const int32_t source = SwapSource(sheet);
  if (source < -1 || source >= sheet::Players) SetSwapSource(sheet, -1);
}

// ---- Cursor moves
//
// Tactic i stands in column i div 8, row i mod 8. With no tactics listed,
// "the last tactic" is player 15: the moves to it land there, and from
// there Down goes on to the first play style like any other row.

int32_t StepUp(int32_t cursor, int32_t tactics) {
  if (cursor == OkPosition(tactics)) return OkPosition(tactics) - 1;
  if (cursor == FirstStylePosition(tactics)) return sheet::LastBench;
  if (tactics > sheet::ColumnRows && cursor == sheet::FirstTactic + sheet::ColumnRows)
    return sheet::LastBench;
  const int32_t positions = OkPosition(tactics) + 1;
  return (cursor + positions - 1) % positions;
}

int32_t StepDown(int32_t cursor, int32_t tactics) {
  const bool firstColumnEnd =
      tactics > sheet::ColumnRows - 1 && cursor == sheet::FirstTactic + sheet::ColumnRows - 1;
  if (firstColumnEnd || (tactics > 0 && cursor == LastTactic(tactics))) return OkPosition(tactics);
  return (cursor + 1) % (OkPosition(tactics) + 1);
}

int32_t StepRight(int32_t cursor, int32_t tactics) {
  if (!IsTactic(cursor, tactics)) return cursor;
  const int32_t index = cursor - sheet::FirstTactic;
  if (tactics > sheet::ColumnRows && index < sheet::ColumnRows)
    return std::min(cursor + sheet::ColumnRows, LastTactic(tactics));
  return FirstStylePosition(tactics) + std::max(index % sheet::ColumnRows - 3, 0);
}

int32_t StepLeft(int32_t cursor, int32_t tactics) {
  if (cursor == OkPosition(tactics)) return LastTactic(tactics);
  if (IsTactic(cursor, tactics)) {
    const bool secondColumn =
        tactics > sheet::ColumnRows && cursor - sheet::FirstTactic >= sheet::ColumnRows;
    return secondColumn ? cursor - sheet::ColumnRows : cursor;
  }
  if (IsStyle(cursor, tactics)) {
    const int32_t style = cursor - FirstStylePosition(tactics);
    const int32_t column = tactics > sheet::ColumnRows ? sheet::ColumnRows : 0;
    return std::min(sheet::FirstTactic + column + style + 3, LastTactic(tactics));
  }
  return cursor;
}

// ---- Return

// A listed name goes into the team's tactics field only when the field
// holds it whole with its zero byte and it names a file of the tactics
// folder; the rest of the field is cleared.
bool CopyTacticsName(TTeamRecord& team, std::string_view name) {
  if (name.empty() || name.size() > TacticsNameLimit) return false;
  if (name.find_first_of("\\/") != std::string_view::npos) return false;
  std::memset(team.TacticsName, 0, sizeof team.TacticsName);
  std::memcpy(team.TacticsName, name.data(), name.size());
  return true;
}

std::string_view ListedTactic(int32_t index) {
  return FieldText(TacticNames[index], TacticNameSize);
}

// Return on a player row: the first marks the source, the second exchanges
// the two. An exchange between the eleven and the bench is a substitution:
// refused while the starter may not play (the source stays marked and
// nothing is counted), undone when none are left.
void ChoosePlayer(TMenuState& sheet, TTeamRecord& team, uint8_t& substitutionsLeft) {
  const int32_t source = SwapSource(sheet), target = sheet.cursor;
  if (source < 0) {
    SetSwapSource(sheet, target);
    return;
  }
  if (InEleven(source) != InEleven(target)) {
    const int32_t starter = InEleven(source) ? source : target;
    if (MayNotPlay(team.Players[starter])) return;
    if (substitutionsLeft == 0) {
      sheet.cursor = source;  // nothing changes
    } else {
      --substitutionsLeft;
      std::swap(team.Players[source], team.Players[target]);
    }
  } else {
    std::swap(team.Players[source], team.Players[target]);
  }
  SetSwapSource(sheet, -1);
  if (substitutionsLeft == 0 && OnBench(sheet.cursor)) sheet.cursor = sheet::Starters - 1;
}

SheetAnswer ChooseAtCursor(TMenuState& sheet, TTeamRecord& team, uint8_t& substitutionsLeft,
                           int32_t tactics) {
  const int32_t cursor = sheet.cursor;
  if (cursor == OkPosition(tactics)) return SheetAnswer::Leave;
  if (IsStyle(cursor, tactics)) {
    team.PlayStyle = static_cast<uint8_t>(cursor - FirstStylePosition(tactics));
    return SheetAnswer::Preview;
  }
  if (IsTactic(cursor, tactics))
    return CopyTacticsName(team, ListedTactic(cursor - sheet::FirstTactic)) ? SheetAnswer::Preview
                                                                             : SheetAnswer::Stay;
  ChoosePlayer(sheet, team, substitutionsLeft);
  return SheetAnswer::Stay;
}

// ---- Entry

bool TacticIsListed(const TTeamRecord& team, int32_t tactics) {
  const std::string_view own = FieldText(team.TacticsName);
  for (int32_t i = 0; i < tactics; ++i)
    if (TextEquals(ListedTactic(i), own)) return true;
  return false;
}

// A starter suspended before the match (no card in it) makes way for the
// last fit bench player. With none fit he keeps his place and his counter,
// and stays off the pitch: no one else is marked in his stead.
void BringOnFitSubstitutes(TTeamRecord& team) {
  for (int32_t i = 0; i < sheet::Starters; ++i) {
    TPlayerRecord& starter = team.Players[i];
    if (!Suspended(starter) || starter.MatchCards != 0) continue;
    for (int32_t j = sheet::LastBench; j >= sheet::Starters; --j) {
      if (Suspended(team.Players[j])) continue;
      std::swap(starter, team.Players[j]);
      break;
    }
  }
}

void LoadPreview(const TTeamRecord& team) {
  LoadTeamTactics(0, std::string(FieldText(team.TacticsName)), team.PlayStyle);
}

// The sheet stays on screen until the key that closed it is let go, so the
// key reaches neither the match nor the next side's sheet.
void WaitForRelease(uint8_t role) {
  const uint8_t key = role == menukey::Escape ? platform::vk::Escape : platform::vk::Return;
  while (KeyDown[key]) MenuFrame(DrawTeamSheet);
}

// The first menu key accepted this pass, movement first; 0 for none.
uint8_t ReadSheetKey(bool viewOnly) {
  if (!viewOnly)
    for (uint8_t role : {menukey::Up, menukey::Down, menukey::Left, menukey::Right})
      if (MenuKey(role)) return role;
  if (MenuKey(menukey::Return)) return menukey::Return;
  if (MenuKey(menukey::Escape)) return menukey::Escape;
  return 0;
}

}  // namespace

int32_t SwapSource(const TMenuState& sheet) { return TeamChoiceSide(sheet); }
void SetSwapSource(TMenuState& sheet, int32_t row) { SetTeamChoiceSide(sheet, row); }

int32_t SheetTacticCount() { return std::clamp(TacticCount, 0, TacticNameLimit); }

bool MayNotPlay(const TPlayerRecord& player) {
  return player.MatchCards == 2 || Suspended(player);
}

void OpenTeamSheet(TMenuState& sheet, TTeamRecord& team, uint8_t side) {
  const int32_t tactics = SheetTacticCount();
  sheet.count = side;
  sheet.cursor = OkPosition(tactics);
  SetSwapSource(sheet, -1);
  if (!TacticIsListed(team, tactics)) CopyTacticsName(team, FallbackTactic);
  BringOnFitSubstitutes(team);
}

int32_t MoveSheetCursor(int32_t cursor, uint8_t role, int32_t tactics, const TTeamRecord& team,
                        uint8_t substitutionsLeft) {
  if (role == menukey::Left) return StepLeft(cursor, tactics);
  if (role == menukey::Right) return StepRight(cursor, tactics);
  if (role != menukey::Up && role != menukey::Down) return cursor;
  const bool up = role == menukey::Up;
  auto step = [&](int32_t from) { return up ? StepUp(from, tactics) : StepDown(from, tactics); };
  int32_t next = step(cursor);
  if (substitutionsLeft == 0 && OnBench(next)) return up ? sheet::Starters - 1 : sheet::FirstTactic;
  // The bench is five rows: the walk past its suspended players ends there.
  for (int32_t tries = 0; tries < sheet::Players && OnBench(next) && Suspended(team.Players[next]);
       ++tries)
    next = step(next);
  return next;
}

SheetAnswer TeamSheetKey(TMenuState& sheet, TTeamRecord& team, uint8_t& substitutionsLeft,
                         uint8_t role, bool viewOnly) {
  const int32_t tactics = SheetTacticCount();
  KeepSheetInRange(sheet, tactics);
  if (role == menukey::Escape) return SheetAnswer::Leave;
  if (viewOnly) return role == menukey::Return ? SheetAnswer::Leave : SheetAnswer::Stay;
  if (role == menukey::Return) return ChooseAtCursor(sheet, team, substitutionsLeft, tactics);
  sheet.cursor = MoveSheetCursor(sheet.cursor, role, tactics, team, substitutionsLeft);
  return SheetAnswer::Stay;
}

void TeamSheet(uint8_t side) {
  if (side > 1) return;
  TTeamRecord& team = MatchTeams[side];
  const bool viewOnly = TeamStatsMode != 0;
  OpenTeamSheet(TeamSheetState, team, side);
  LoadPreview(team);
  NoteScreen(viewOnly ? "TEAM STATS" : "TEAM SHEET");
  platform::Note("team sheet side " + std::to_string(side));
  ResetMenuPanel();
  ResetAttract();
  for (;;) {
    MenuFrame(DrawTeamSheet);
    const uint8_t role = ReadSheetKey(viewOnly);
    if (role == 0) continue;
    const SheetAnswer answer =
        TeamSheetKey(TeamSheetState, team, SubstitutionsLeft[side], role, viewOnly);
    if (answer == SheetAnswer::Leave) {
      WaitForRelease(role);
      break;
    }
    if (answer == SheetAnswer::Preview) LoadPreview(team);
  }
  RemoveSentOffPlayers();
  ClearKeys();
}

// ---- Drawing
//
// Screen coordinates from the sheet's corner (a, b). The fills and texts
// come first, the formation lines inside one lock of the back buffer (a
// fill is refused while it is locked), the dots and numbers after it.

namespace {

constexpr int32_t SheetWidth = 538, SheetHeight = 434;
// The preview field: tactics-file units divided by 7, own goal at the top.
constexpr int32_t FieldX = 283, FieldY = 9, FieldWidth = 246, FieldHeight = 393;
constexpr int32_t PreviewScale = 7;
constexpr int32_t PreviewFrom = 4, PreviewTo = 7;  // middle column, second and third rows
constexpr int32_t ListY = 21, RowHeight = 16;
constexpr int32_t BarX = 132, BarStep = 24;
constexpr int32_t NameX = 38, NameRoom = BarX - NameX - 4;
constexpr int32_t BoxesY = 283, TacticRowsY = 295, ButtonsY = 381;
constexpr uint8_t SelectionColour = 146, LineColour = 0, FieldColour = 11, WhiteColour = 255;
constexpr uint8_t Normal = 0, Highlighted = 8, Greyed = 16;

// Keeping, speed, control, tackling, passing, shooting.
constexpr const char* RatingLabels[6] = {"GK", "SPD", "CTL", "TAC", "PAS", "SHO"};
constexpr uint8_t RatingColours[6] = {183, 250, 190, 254, 230, 246};
// The pitch types 1..5 by name.
constexpr const char* PitchTypeNames[5] = {"Muddy", "Wet", "Normal", "Dry", "Frosty"};

struct TSheetPoint {
  int32_t x, y;
};

int32_t SheetLeft() { return (ScreenWidth - SheetWidth) / 2; }
int32_t SheetTop() { return ((ScreenHeight - SheetHeight) / 4) * 2; }

uint8_t Rating(const TPlayerRecord& player, int32_t k) {
  switch (k) {
    case 0: return player.Keeping;
    case 1: return player.Speed;
    case 2: return player.Control;
    case 3: return player.Tackling;
    case 4: return player.Passing;
    default: return player.Shooting;
  }
}

// A rating's bar: 50 and below nothing, 100 and above 20 pixels.
int32_t BarWidth(uint8_t rating) { return (std::clamp<int32_t>(rating, 50, 100) - 50) * 2 / 5; }

// Only a player who has lost speed in this match shows as injured: a slow
// player at his own speed (many keepers) is not.
bool LooksInjured(const TPlayerRecord& player) {
  return player.Speed < 60 && player.Speed < player.StoredSpeed;
}

// A box with a title bar, as the menus draw theirs.
void DrawTitledBox(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view title) {
  DrawRaisedRect(x, y, width, height, SelectionColour);
  FillRect(x, y, width, 11, WhiteColour);
  DrawSmallText(x + width / 2, y + 2, title, AlignCentre + 8);
}

// A player's name cut to the room before the bars.
std::string FittedName(const TPlayerRecord& player) {
  std::string name(FieldText(player.Name));
  while (!name.empty() && TextWidth(name) > NameRoom) name.pop_back();
  return name;
}

void DrawRatingBars(const TPlayerRecord& player, int32_t x, int32_t y) {
  for (int32_t k = 0; k < 6; ++k) {
    const int32_t bx = x + BarStep * k;
    FillRect(bx, y + 2, 22, 12, 0);
    const int32_t width = BarWidth(Rating(player, k));
    if (width > 0) FillRect(bx + 1, y + 3, width, 10, RatingColours[k]);
  }
}

void DrawPlayerList(const TTeamRecord& team, const TMenuState& state, uint8_t substitutionsLeft,
                    int32_t a, int32_t b) {
  DrawRaisedRect(a + 9, b + 9, 267, 270, SelectionColour);
  FillRect(a + 9, b + 9, 267, 11, WhiteColour);
  DrawSmallText(a + 14, b + 11, "NO  PLAYER", AlignLeft + 8);
  for (int32_t k = 0; k < 6; ++k)
    DrawSmallText(a + BarX + BarStep * k + 11, b + 11, RatingLabels[k], AlignCentre + 8);
  const int32_t source = SwapSource(state);
  for (int32_t row = 0; row < sheet::Players; ++row) {
    const TPlayerRecord& player = team.Players[row];
    const int32_t y = b + ListY + RowHeight * row;
    if (row == state.cursor || row == source) FillRect(a + 11, y, 263, 16, SelectionColour);
    if (InEleven(row)) DrawText(a + 20, y, IntText(row + 1), AlignCentre);
    const bool greyed = (OnBench(row) && substitutionsLeft == 0) || player.Suspension > 1;
    const uint8_t band = row == source ? Highlighted : greyed ? Greyed : Normal;
    DrawText(a + NameX, y, FittedName(player), AlignLeft + band);
    const int32_t middle = a + BarX + (BarStep * 5 + 22) / 2;
    if (Suspended(player))
      DrawText(middle, y, "S U S P E N D E D", AlignCentre + Normal);
    else if (LooksInjured(player))
      DrawText(middle, y, "I N J U R E D", AlignCentre + Normal);
    else
      DrawRatingBars(player, a + BarX, y);
  }
}

void DrawTacticsBox(const TTeamRecord& team, int32_t cursor, int32_t tactics, int32_t a,
                    int32_t b) {
  DrawTitledBox(a + 9, b + BoxesY, 138, 142, "TACTICS");
  const std::string_view own = FieldText(team.TacticsName);
  for (int32_t i = 0; i < tactics; ++i) {
    const int32_t column = i / sheet::ColumnRows, row = i % sheet::ColumnRows;
    const int32_t y = b + TacticRowsY + RowHeight * row;
    if (cursor == sheet::FirstTactic + i)
      FillRect(column == 0 ? a + 11 : a + 79, y, 66, 16, SelectionColour);
    const std::string_view name = ListedTactic(i);
    DrawText(column == 0 ? a + 44 : a + 112, y, SubText(name, 1, 10),
             AlignCentre + (TextEquals(name, own) ? Highlighted : Normal));
  }
}

void DrawStyleBox(const TTeamRecord& team, int32_t cursor, int32_t tactics, int32_t a,
                  int32_t b) {
  DrawTitledBox(a + 151, b + BoxesY, 125, 94, "PLAY STYLE");
  for (int32_t k = 0; k < sheet::Styles; ++k) {
    const int32_t y = b + TacticRowsY + RowHeight * k;
    if (cursor == FirstStylePosition(tactics) + k) FillRect(a + 153, y, 121, 16, SelectionColour);
    DrawText(a + 214, y, PlayStyleNames[k],
             AlignCentre + (team.PlayStyle == k ? Highlighted : Normal));
  }
}

void DrawPitchAndOk(bool okSelected, int32_t a, int32_t b) {
  DrawTitledBox(a + 151, b + ButtonsY, 77, 44, "PITCH");
  if (PitchType >= 1 && PitchType <= 5)
    DrawText(a + 151 + 38, b + ButtonsY + 20, PitchTypeNames[PitchType - 1], AlignCentre);
  DrawRaisedRect(a + 232, b + ButtonsY, 44, 44, SelectionColour);
  if (okSelected) FillRect(a + 234, b + ButtonsY + 2, 40, 40, SelectionColour);
  DrawText(a + 254, b + ButtonsY + 14, "OK", AlignCentre + (okSelected ? Highlighted : Normal));
}

void DrawField(int32_t a, int32_t b) {
  const int32_t x = a + FieldX, y = b + FieldY;
  FillRect(x, y, FieldWidth, FieldHeight, FieldColour);
  DrawRectOutline(x, y, FieldWidth, 196, WhiteColour);
  DrawRectOutline(x, b + 204, FieldWidth, 197, WhiteColour);
  DrawRectOutline(a + 331, y, 150, 61, WhiteColour);
  DrawRectOutline(a + 331, b + 340, 150, 61, WhiteColour);
}

// A preview point of side 0's table, kept inside the field whatever the
// file held.
TSheetPoint PreviewPoint(const TTacticsPoint& point, int32_t a, int32_t b) {
  return {a + FieldX + std::clamp(point.x / PreviewScale, 0, FieldWidth - 1),
          b + FieldY + std::clamp(point.y / PreviewScale, 0, FieldHeight - 1)};
}

void DrawFormation(int32_t a, int32_t b) {
  TSheetPoint from[TacticsPlayers], to[TacticsPlayers];
  TSheetLine lines[TacticsPlayers];
  for (int32_t p = 0; p < TacticsPlayers; ++p) {
    const auto& sectors = MatchTactics[0].points[AttackingMode][p];
    from[p] = PreviewPoint(sectors[PreviewFrom], a, b);
    to[p] = PreviewPoint(sectors[PreviewTo], a, b);
    lines[p] = {from[p].x, from[p].y, to[p].x, to[p].y};
  }
  DrawSheetLines(lines, TacticsPlayers, LineColour);
  for (int32_t p = 0; p < TacticsPlayers; ++p) {
    FillRect(from[p].x - 1, from[p].y - 1, 3, 3, LineColour);
    FillRect(to[p].x - 1, to[p].y - 1, 3, 3, LineColour);
  }
  for (int32_t p = 0; p < TacticsPlayers; ++p)
    DrawText(from[p].x, from[p].y - 8, IntText(p + 1), AlignCentre + Highlighted);
}

}  // namespace

void DrawTeamSheet() {
  const TMenuState& state = TeamSheetState;
  if (state.count != 0 && state.count != 1) return;
  const TTeamRecord& team = MatchTeams[state.count];
  const int32_t tactics = SheetTacticCount();
  const int32_t a = SheetLeft(), b = SheetTop();
  DrawPanel(a, b, SheetWidth, SheetHeight, 6);
  DrawText(ScreenCentre.x + 134, b + 406, FieldText(team.Name), AlignCentre + Highlighted);
  DrawField(a, b);
  DrawPlayerList(team, state, SubstitutionsLeft[state.count], a, b);
  DrawTacticsBox(team, state.cursor, tactics, a, b);
  DrawStyleBox(team, state.cursor, tactics, a, b);
  DrawPitchAndOk(state.cursor == OkPosition(tactics), a, b);
  DrawFormation(a, b);
}
