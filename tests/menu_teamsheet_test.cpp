// The team sheet's rules on team records, without frames: the cursor graph
// for many tactic counts, exchanges and substitutions, the entry's
// replacement of suspended starters, tactic and play-style choices, and a
// seeded run of random records and keys that must keep every record whole.
// Then the sheet on the game as it starts: the data it lists, a key script
// through the screen, Team Stats and the in-game sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/match_game.h"

namespace {

namespace vk = platform::vk;
namespace headless = platform::headless;
using menukey::Down;
using menukey::Escape;
using menukey::Left;
using menukey::Return;
using menukey::Right;
using menukey::Up;

// Sets the listed tactics to T names "T0".."T<n>" (or the given ones) and
// puts the list back afterwards.
class ListedTactics {
 public:
  // Takes a copy of the global name table and its count on construction, so the destructor can put
  // both back when a test ends, including one cut short by a fatal assertion. The table is copied
  // raw, so names beyond the count come back too.
  ListedTactics() {
    std::memcpy(names_, TacticNames, sizeof names_);
    count_ = TacticCount;
  }
  ~ListedTactics() {
    std::memcpy(TacticNames, names_, sizeof names_);
    TacticCount = count_;
  }
  // Static because it writes only the globals; the object exists to restore them. The loop does
  // not check the count against TacticNameLimit, so the caller must stay within the table.
  static void Set(int32_t count) {
    // The whole table is cleared, not only the first count entries, so a longer list set earlier
    // leaves no names behind the new count.
    std::memset(TacticNames, 0, sizeof TacticNames);
    for (int32_t i = 0; i < count; ++i) SetText(TacticNames[i], "T" + std::to_string(i));
    TacticCount = count;
  }

 private:
  char names_[TacticNameLimit][TacticNameSize];
  int32_t count_;
};

// A team of sixteen fit players, each told apart by his name.
TTeamRecord FitTeam() {
  // Value initialisation leaves every card count and suspension counter at 0, so all sixteen may
  // play until a test says otherwise.
  TTeamRecord team{};
  SetText(team.Name, "Sheet Town");
  // "T0" is the first name ListedTactics::Set writes, so with at least one tactic listed
  // OpenTeamSheet keeps it instead of falling back to "433".
  SetText(team.TacticsName, "T0");
  team.PlayStyle = 2;
  for (int32_t i = 0; i < 16; ++i) {
    TPlayerRecord& p = team.Players[i];
    SetText(p.Name, "Player " + std::to_string(i));
    // The two speeds are set equal on purpose: a Speed below StoredSpeed is how an injured player
    // is set up.
    p.Speed = p.StoredSpeed = 80;
    p.Control = p.Keeping = p.Shooting = p.Passing = p.Tackling = p.Stamina = 70;
  }
  return team;
}

// Rows change hands when players are exchanged, so tests identify a player by the name that
// travels with his record, not by his index.
std::string NameAt(const TTeamRecord& team, int32_t row) {
  return std::string(FieldText(team.Players[row].Name));
}

class SheetRulesTest : public ::testing::Test {
 protected:
  // Built before each test body and destroyed after it, so tests can call Set or write TacticCount
  // directly without cleaning up.
  ListedTactics tactics_;
};

// ---- The cursor graph

struct GraphCase {
  int32_t tactics;
  uint8_t substitutions;
  // For example 0b11000 sets k = 3 and 4, players 14 and 15, so Up from the first style lands on
  // 13.
  uint8_t suspendedBench;  // bit k: bench player 11 + k has counter 2
  int32_t from;
  uint8_t role;
  int32_t to;
};

TEST_F(SheetRulesTest, CursorGraph) {
  // Positions run in one sequence: 0..10 the eleven, 11..15 the bench, tactics from 16, five
  // styles from 16 + T, "OK" at 21 + T. The second column begins at 24. Right from a tactic goes
  // to the same row of the next column, held at the last tactic: with twelve, 18 goes to 26, but
  // 21 would need 29 and gets 27. From the last column, tactic row r goes to style r - 3, not
  // below 0: with sixteen, 28 is row 4 and goes to style 1, position 33.
  const GraphCase cases[] = {
      // Twelve tactics: 16..27, styles 28..32, "OK" 33.
      {12, 3, 0, 33, Up, 32},      {12, 3, 0, 28, Up, 15},      {12, 3, 0, 24, Up, 15},
      {12, 3, 0, 16, Up, 15},      {12, 3, 0, 0, Up, 33},       {12, 3, 0, 11, Up, 10},
      {12, 0, 0, 28, Up, 10},      {12, 0, 0, 16, Up, 10},      {12, 3, 0, 23, Down, 33},
      {12, 3, 0, 27, Down, 33},    {12, 3, 0, 33, Down, 0},     {12, 3, 0, 10, Down, 11},
      {12, 0, 0, 10, Down, 16},    {12, 3, 0, 15, Down, 16},    {12, 3, 0, 25, Down, 26},
      {12, 3, 0, 21, Right, 27},   {12, 3, 0, 18, Right, 26},   {12, 3, 0, 24, Right, 28},
      {12, 3, 0, 27, Right, 28},   {12, 3, 0, 5, Right, 5},     {12, 3, 0, 30, Right, 30},
      {12, 3, 0, 33, Right, 33},   {12, 3, 0, 33, Left, 27},    {12, 3, 0, 26, Left, 18},
      {12, 3, 0, 18, Left, 18},    {12, 3, 0, 28, Left, 27},    {12, 3, 0, 3, Left, 3},
      // Bench players with counter 2 are stepped over; all five: the bench
      // is left.
      {12, 3, 0b11000, 28, Up, 13}, {12, 3, 0b00011, 10, Down, 13},
      {12, 3, 0b11111, 10, Down, 16}, {12, 3, 0b11111, 28, Up, 10},
      {12, 3, 0b00100, 14, Up, 12},
      // Sixteen: two full columns, styles 32..36, "OK" 37.
      {16, 3, 0, 23, Right, 31},   {16, 3, 0, 31, Right, 36},   {16, 3, 0, 28, Right, 33},
      {16, 3, 0, 36, Left, 31},    {16, 3, 0, 32, Left, 27},    {16, 3, 0, 37, Left, 31},
      {16, 3, 0, 23, Down, 37},    {16, 3, 0, 31, Down, 37},    {16, 3, 0, 24, Down, 25},
      {16, 3, 0, 24, Up, 15},      {16, 3, 0, 32, Up, 15},      {16, 3, 0, 37, Up, 36},
      // Nine: one tactic in the second column.
      {9, 3, 0, 24, Up, 15},       {9, 3, 0, 24, Down, 30},     {9, 3, 0, 23, Down, 30},
      {9, 3, 0, 16, Right, 24},    {9, 3, 0, 17, Right, 24},    {9, 3, 0, 24, Right, 25},
      {9, 3, 0, 24, Left, 16},     {9, 3, 0, 25, Left, 24},     {9, 3, 0, 30, Left, 24},
      // Eight: one full column, the last.
      {8, 3, 0, 23, Down, 29},     {8, 3, 0, 24, Up, 15},       {8, 3, 0, 16, Right, 24},
      {8, 3, 0, 23, Right, 28},    {8, 3, 0, 20, Right, 25},    {8, 3, 0, 24, Left, 19},
      {8, 3, 0, 28, Left, 23},     {8, 3, 0, 29, Left, 23},     {8, 3, 0, 23, Left, 23},
      // Seven: 23 is the first style.
      {7, 3, 0, 22, Down, 28},     {7, 3, 0, 23, Down, 24},     {7, 3, 0, 23, Up, 15},
      {7, 3, 0, 27, Left, 22},     {7, 3, 0, 22, Right, 26},    {7, 3, 0, 21, Left, 21},
      // One.
      {1, 3, 0, 16, Down, 22},     {1, 3, 0, 22, Left, 16},     {1, 3, 0, 21, Left, 16},
      {1, 3, 0, 16, Right, 17},    {1, 3, 0, 17, Up, 15},       {1, 3, 0, 0, Up, 22},
      // None: the moves to "the last tactic" land on player 15, where Left
      // does nothing and Down goes on to the first style.
      {0, 3, 0, 21, Left, 15},     {0, 3, 0, 16, Left, 15},     {0, 3, 0, 20, Left, 15},
      {0, 3, 0, 15, Down, 16},     {0, 3, 0, 15, Left, 15},     {0, 3, 0, 16, Up, 15},
      {0, 3, 0, 16, Right, 16},    {0, 3, 0, 0, Up, 21},        {0, 3, 0, 21, Down, 0},
      {0, 0, 0, 10, Down, 16},     {0, 0, 0, 16, Up, 10},
  };
  for (const GraphCase& c : cases) {
    // A new team for each case, because the suspensions set below would otherwise carry over into
    // the next one.
    TTeamRecord team = FitTeam();
    for (int32_t k = 0; k < 5; ++k)
      if (c.suspendedBench & (1 << k)) team.Players[11 + k].Suspension = 2;
    EXPECT_EQ(MoveSheetCursor(c.from, c.role, c.tactics, team, c.substitutions), c.to)
        << "T " << c.tactics << ", subs " << int(c.substitutions) << ", bench "
        << int(c.suspendedBench) << ", from " << c.from << ", role " << int(c.role);
  }
}

// Every position of every count reaches a position of the graph with every
// key, and Up and Down never rest on the bench without substitutions.
TEST_F(SheetRulesTest, CursorStaysOnTheGraph) {
  // The starting points include bench rows even with no substitutions left, so Up and Down must
  // also lead off the bench, not just avoid entering it. Left and Right are exempt from that
  // check: they do nothing on a player row, and Left with no tactics listed lands on 15.
  const TTeamRecord team = FitTeam();
  for (int32_t t = 0; t <= 16; ++t)
    for (uint8_t subs : {0, 3})
      for (int32_t from = 0; from <= OkPosition(t); ++from)
        for (uint8_t role : {Up, Down, Left, Right}) {
          const int32_t to = MoveSheetCursor(from, role, t, team, subs);
          EXPECT_GE(to, 0);
          EXPECT_LE(to, OkPosition(t)) << t << " " << from << " " << int(role);
          if (subs == 0 && (role == Up || role == Down))
            EXPECT_FALSE(to >= 11 && to <= 15) << t << " " << from << " " << int(role);
        }
}

// ---- Exchanges

struct ExchangeCase {
  // One Return pressed on row cursor while row source is already marked. The last fields are the
  // expected state afterwards, where a sourceAfter of -1 means that no row is marked any more.
  const char* what;
  uint8_t substitutions;
  int32_t source, cursor;
  int32_t player;  // whose cards and counter are set; -1 none
  uint8_t cards, counter;
  bool exchanged;
  uint8_t substitutionsAfter;
  int32_t sourceAfter, cursorAfter;
};

// Only an exchange between rows 0..10 and 11..15 costs a substitution. A refusal over a player who
// may not play keeps the source and cursor, and it comes before the count is looked at: see
// "refused with none left". A refusal for lack of substitutions clears the source and sends the
// cursor back to it, or to row 10 if that row is on the bench. Using the last substitution from a
// bench row also moves the cursor to 10.
TEST_F(SheetRulesTest, ExchangesAndSubstitutions) {
  ListedTactics::Set(12);
  const ExchangeCase cases[] = {
      {"a substitution", 3, 3, 12, -1, 0, 0, true, 2, -1, 12},
      {"from the bench", 1, 12, 3, -1, 0, 0, true, 0, -1, 3},
      {"the last one leaves the bench", 1, 3, 12, -1, 0, 0, true, 0, -1, 10},
      {"none left", 0, 3, 12, -1, 0, 0, false, 0, -1, 3},
      {"none left, from the bench", 0, 12, 3, -1, 0, 0, false, 0, -1, 10},
      {"two of the eleven", 0, 2, 7, -1, 0, 0, true, 0, -1, 7},
      {"two of the bench", 2, 11, 14, -1, 0, 0, true, 2, -1, 14},
      {"booked and sent off (counter 3)", 3, 5, 12, 5, 2, 3, false, 3, 5, 12},
      {"sent off, from the bench side", 3, 12, 5, 5, 2, 2, false, 3, 12, 5},
      {"suspended with no one fit", 3, 5, 12, 5, 0, 2, false, 3, 5, 12},
      {"refused with none left", 0, 5, 12, 5, 2, 2, false, 0, 5, 12},
      {"sent off, within the eleven", 3, 5, 8, 5, 2, 2, true, 3, -1, 8},
      {"booked plays on", 3, 5, 12, 5, 1, 1, true, 2, -1, 12},
      {"the source again", 3, 4, 4, -1, 0, 0, false, 3, -1, 4},
  };
  for (const ExchangeCase& c : cases) {
    TTeamRecord team = FitTeam();
    if (c.player >= 0) {
      team.Players[c.player].MatchCards = c.cards;
      team.Players[c.player].Suspension = c.counter;
    }
    // Copied after the cards and counter are set, so the comparisons below see only what the key
    // changed.
    const TTeamRecord before = team;
    TMenuState sheet{};
    sheet.cursor = c.cursor;
    SetSwapSource(sheet, c.source);
    uint8_t subs = c.substitutions;
    EXPECT_EQ(TeamSheetKey(sheet, team, subs, Return, false), SheetAnswer::Stay) << c.what;
    // Both rows are compared as whole records, so a swap of names alone would not count. The last
    // condition is needed because a row compared with itself matches trivially when source and
    // cursor are the same.
    const bool swapped =
        std::memcmp(&team.Players[c.source], &before.Players[c.cursor], sizeof(TPlayerRecord)) == 0 &&
        std::memcmp(&team.Players[c.cursor], &before.Players[c.source], sizeof(TPlayerRecord)) == 0 &&
        c.source != c.cursor;
    EXPECT_EQ(swapped, c.exchanged) << c.what;
    // A refused exchange must leave the whole team record unchanged, not just the two rows
    // involved.
    if (!c.exchanged) EXPECT_EQ(std::memcmp(&team, &before, sizeof team), 0) << c.what;
    EXPECT_EQ(subs, c.substitutionsAfter) << c.what;
    EXPECT_EQ(SwapSource(sheet), c.sourceAfter) << c.what;
    EXPECT_EQ(sheet.cursor, c.cursorAfter) << c.what;
  }
  // The first Return on a row marks it.
  TTeamRecord team = FitTeam();
  TMenuState sheet{};
  sheet.cursor = 6;
  // With no source marked, Return has nothing to exchange with, so it marks the cursor's row and
  // leaves the cursor where it is.
  SetSwapSource(sheet, -1);
  uint8_t subs = 3;
  TeamSheetKey(sheet, team, subs, Return, false);
  EXPECT_EQ(SwapSource(sheet), 6);
  EXPECT_EQ(sheet.cursor, 6);
}

// ---- Entry

TEST_F(SheetRulesTest, SuspendedStartersMakeWayForTheLastFitBenchPlayer) {
  ListedTactics::Set(6);
  struct Case {
    const char* what;
    std::vector<std::array<int32_t, 3>> setup;  // player, counter, cards
    std::vector<std::pair<int32_t, int32_t>> rows;  // row, player found there
  };
  // The bench is searched from 15 downwards for each suspended starter in turn. In the second case
  // 15 is unfit, so starter 4 changes places with 14; row 14 then holds the suspended man, so
  // starter 6 gets 13. A starter with cards in this match keeps his row even when his counter is 2
  // or more, and a counter of 1 is no bar to playing.
  const Case cases[] = {
      {"15 first", {{4, 2, 0}}, {{4, 15}, {15, 4}}},
      {"an unfit 15 is passed over", {{4, 2, 0}, {6, 3, 0}, {15, 2, 0}},
       {{4, 14}, {14, 4}, {6, 13}, {13, 6}, {15, 15}}},
      {"booked in this match: kept", {{4, 2, 1}}, {{4, 4}, {15, 15}}},
      {"sent off in this match: kept", {{4, 3, 2}}, {{4, 4}, {15, 15}}},
      {"no one fit: he keeps his place",
       {{4, 2, 0}, {11, 2, 0}, {12, 2, 0}, {13, 4, 0}, {14, 2, 0}, {15, 2, 0}},
       {{4, 4}, {10, 10}}},
      {"a booked counter of 1 plays", {{4, 1, 0}}, {{4, 4}, {15, 15}}},
  };
  for (const Case& c : cases) {
    TTeamRecord team = FitTeam();
    for (const auto& [player, counter, cards] : c.setup) {
      team.Players[player].Suspension = static_cast<uint8_t>(counter);
      team.Players[player].MatchCards = static_cast<uint8_t>(cards);
    }
    // Taken before opening, because OpenTeamSheet itself makes the exchanges. The second number of
    // each pair in rows is an index into this copy.
    const TTeamRecord before = team;
    TMenuState sheet{};
    OpenTeamSheet(sheet, team, 1);
    for (const auto& [row, player] : c.rows)
      EXPECT_EQ(NameAt(team, row), NameAt(before, player)) << c.what << ": row " << row;
    EXPECT_EQ(team.Players[10].Suspension, before.Players[10].Suspension) << c.what;
    // The count field holds the side that was passed to OpenTeamSheet, here 1.
    EXPECT_EQ(sheet.count, 1);
    EXPECT_EQ(sheet.cursor, OkPosition(6)) << "on OK";
    EXPECT_EQ(SwapSource(sheet), -1);
  }
}

// The lookup wants an exact match among the first TacticCount names: "t2" does not match "T2", and
// "T2" in slot 2 is not found once the count is 2. The fallback "433" is written even though it is
// not in the list itself.
TEST_F(SheetRulesTest, AnUnlistedTacticBecomes433) {
  ListedTactics::Set(3);
  SetText(TacticNames[1], "541");
  struct Case {
    int32_t listed;
    const char* name;
    const char* after;
  };
  for (const Case& c : {Case{3, "541", "541"}, Case{3, "T2", "T2"}, Case{3, "t2", "433"},
                        Case{3, "*442", "433"}, Case{3, "", "433"}, Case{0, "541", "433"},
                        Case{2, "T2", "433"}}) {
    TacticCount = c.listed;
    TTeamRecord team = FitTeam();
    // The field is filled with 'x' and the name copied with its terminator only, so any byte
    // OpenTeamSheet fails to clear behind "433" still shows as 'x'.
    std::memset(team.TacticsName, 'x', sizeof team.TacticsName);
    std::memcpy(team.TacticsName, c.name, std::strlen(c.name) + 1);
    TMenuState sheet{};
    OpenTeamSheet(sheet, team, 0);
    EXPECT_EQ(std::string(FieldText(team.TacticsName)), c.after) << c.name << " of " << c.listed;
    if (std::string(c.after) == "433") {
      // Starts at 3, the length of "433", so the terminator is checked along with the rest of the
      // field.
      for (size_t i = 3; i < sizeof team.TacticsName; ++i)
        EXPECT_EQ(team.TacticsName[i], 0) << "the rest of the field is cleared";
    }
  }
}

// ---- Tactic, style, "OK", Esc and the view

TEST_F(SheetRulesTest, ReturnOnATacticStyleOrOk) {
  // With the cursor at 16 + i, Return picks slot i, so slots 5 to 10 below are cursors 21 to 26.
  // Names that are too long, contain a slash or backslash, or are empty are refused: the answer is
  // Stay and the team keeps "T0". Styles begin at 28, so cursor 32 gives style 4.
  ListedTactics::Set(12);
  SetText(TacticNames[5], "4231");
  SetText(TacticNames[6], "ABCDEFGHIJKLMNOPQRS");   // 19: fits
  SetText(TacticNames[7], "ABCDEFGHIJKLMNOPQRST");  // 20: would run into the kits
  SetText(TacticNames[8], "..\\sys\\cpu442");
  SetText(TacticNames[9], "a/b");
  TacticNames[10][0] = 0;
  struct Case {
    int32_t cursor;
    SheetAnswer answer;
    const char* name;  // the tactics name after
    uint8_t style;
  };
  for (const Case& c : {Case{21, SheetAnswer::Preview, "4231", 2},
                        Case{22, SheetAnswer::Preview, "ABCDEFGHIJKLMNOPQRS", 2},
                        Case{23, SheetAnswer::Stay, "T0", 2}, Case{24, SheetAnswer::Stay, "T0", 2},
                        Case{25, SheetAnswer::Stay, "T0", 2}, Case{26, SheetAnswer::Stay, "T0", 2},
                        Case{28, SheetAnswer::Preview, "T0", 0},
                        Case{32, SheetAnswer::Preview, "T0", 4},
                        Case{33, SheetAnswer::Leave, "T0", 2}}) {
    TTeamRecord team = FitTeam();
    std::memset(team.TacticsName, 0x5A, sizeof team.TacticsName);
    SetText(team.TacticsName, "T0");
    const TTeamRecord before = team;
    TMenuState sheet{};
    sheet.cursor = c.cursor;
    // A source is marked while the cursor is off the player rows, which shows that Return there
    // neither exchanges players nor drops the mark.
    SetSwapSource(sheet, 3);
    uint8_t subs = 3;
    EXPECT_EQ(TeamSheetKey(sheet, team, subs, Return, false), c.answer) << c.cursor;
    EXPECT_EQ(std::string(FieldText(team.TacticsName)), c.name) << c.cursor;
    EXPECT_EQ(team.PlayStyle, c.style) << c.cursor;
    if (std::string(c.name) != "T0") {
      // An accepted name must be zero-filled to the end of its field, so nothing of a longer
      // earlier name stays behind it.
      for (size_t i = std::strlen(c.name); i < sizeof team.TacticsName; ++i)
        EXPECT_EQ(team.TacticsName[i], 0) << c.cursor;
    }
    // The 16 bytes beginning at HomeArms are compared as one run, so this check depends on the
    // order and size of the fields in the record.
    EXPECT_EQ(std::memcmp(&team.HomeArms, &before.HomeArms, 16), 0) << "kits, country, factor";
    EXPECT_EQ(std::memcmp(team.Players, before.Players, sizeof team.Players), 0);
    EXPECT_EQ(SwapSource(sheet), 3) << "a source stays marked";
  }
  // Esc leaves from anywhere; the view reads only Return and Esc.
  TTeamRecord team = FitTeam();
  uint8_t subs = 3;
  // One position from each region: the eleven, the bench, a tactic, a style and "OK".
  for (int32_t cursor : {0, 12, 20, 30, 33}) {
    TMenuState sheet{};
    sheet.cursor = cursor;
    EXPECT_EQ(TeamSheetKey(sheet, team, subs, Escape, false), SheetAnswer::Leave);
  }
  TMenuState view{};
  OpenTeamSheet(view, team, 0);
  // Copied after OpenTeamSheet, which may itself change players and the tactics name; only the
  // keys that follow must leave the record alone.
  const TTeamRecord before = team;
  for (uint8_t role : {Up, Down, Left, Right})
    EXPECT_EQ(TeamSheetKey(view, team, subs, role, true), SheetAnswer::Stay);
  EXPECT_EQ(view.cursor, OkPosition(12));
  EXPECT_EQ(TeamSheetKey(view, team, subs, Return, true), SheetAnswer::Leave);
  EXPECT_EQ(TeamSheetKey(view, team, subs, Escape, true), SheetAnswer::Leave);
  EXPECT_EQ(std::memcmp(&team, &before, sizeof team), 0);
}

// A state from elsewhere: a cursor or source outside the sheet.
TEST_F(SheetRulesTest, StrayStateIsBroughtBack) {
  ListedTactics::Set(4);
  TTeamRecord team = FitTeam();
  const TTeamRecord before = team;
  uint8_t subs = 3;
  for (auto [cursor, source] : {std::pair{-5, 2}, std::pair{26, 40}, std::pair{1000, -7}}) {
    TMenuState sheet{};
    sheet.cursor = cursor;
    SetSwapSource(sheet, source);
    TeamSheetKey(sheet, team, subs, Return, false);
    EXPECT_GE(sheet.cursor, 0);
    EXPECT_LE(sheet.cursor, OkPosition(4));
    EXPECT_GE(SwapSource(sheet), -1);
    EXPECT_LT(SwapSource(sheet), 16);
  }
  EXPECT_EQ(std::memcmp(&team, &before, sizeof team), 0);
  // The raw global is set out of range both ways; SheetTacticCount holds it to 0..16. The
  // fixture's ListedTactics puts the real count back afterwards.
  TacticCount = 99;
  EXPECT_EQ(SheetTacticCount(), 16);
  TacticCount = -3;
  EXPECT_EQ(SheetTacticCount(), 0);
}

// ---- Random records and keys

// The tag of a player: his index in the record the round began with.
uint8_t Tag(const TPlayerRecord& p) { return p.Reserved36[6]; }

// Runs 400 rounds of 80 keys, checking the rules after each key rather than at the end of the
// round, so a failure points at the key that caused it. The fixed seed makes a failing round
// repeatable; adding or removing a draw changes everything after it.
TEST_F(SheetRulesTest, RandomRecordsAndKeysKeepEveryRecordWhole) {
  std::mt19937 random(20261229);
  auto byte = [&] { return static_cast<uint8_t>(random() & 0xFF); };
  // Return is listed twice so that it is drawn twice as often as any other key, since it is what
  // exchanges players and picks tactics.
  const uint8_t roles[] = {Up, Down, Left, Right, Return, Return, Escape, 0, 7};
  for (int round = 0; round < 400; ++round) {
    const int32_t t = static_cast<int32_t>(random() % 17);
    ListedTactics::Set(t);
    // These 21 letters are too long for a team's name field, so choosing this slot must be
    // refused. The test of t comes first because a modulo by zero would follow with no tactics
    // listed.
    if (t > 0 && random() % 3 == 0) SetText(TacticNames[random() % t], "ABCDEFGHIJKLMNOPQRSTU");
    const uint8_t side = static_cast<uint8_t>(random() % 2);
    for (TTeamRecord& team : MatchTeams) {
      auto* bytes = reinterpret_cast<uint8_t*>(&team);
      // Noise reaches every field, so the tactics name may have no terminator and the play style
      // may be far above 4.
      for (size_t i = 0; i < sizeof team; ++i) bytes[i] = byte();
      for (int32_t i = 0; i < 16; ++i) {
        TPlayerRecord& p = team.Players[i];
        p.Reserved36[6] = static_cast<uint8_t>(i);
        // Cards and counter are redrawn from small ranges, 0..3 and 0..4, because with full random
        // bytes nearly every player would be barred and few substitutions would happen.
        p.MatchCards = static_cast<uint8_t>(random() % 4);
        p.Suspension = static_cast<uint8_t>(random() % 5);
      }
    }
    if (random() % 2) SetText(MatchTeams[side].TacticsName, "T0");
    TTeamRecord& team = MatchTeams[side];
    // Taken before the sheet is opened, while the player with tag i is still at index i; the
    // whole-record checks below look players up that way.
    const TTeamRecord original = team;  // players by tag
    TMenuState sheet{};
    // One round in four skips OpenTeamSheet and begins with a cursor in -10..49 and a source in
    // -5..24. The casts come before the subtraction because the generator's values are unsigned
    // and would wrap instead of going negative.
    if (random() % 4 == 0) {
      sheet.cursor = static_cast<int32_t>(random() % 60) - 10;
      SetSwapSource(sheet, static_cast<int32_t>(random() % 30) - 5);
    } else {
      OpenTeamSheet(sheet, team, side);
    }
    // Taken after opening, which may already have changed players and the tactics name, so the
    // checks below measure only what the keys do.
    const TTeamRecord start = team, other = MatchTeams[1 - side];
    uint8_t subs = static_cast<uint8_t>(random() % 5);
    const std::string startName(FieldText(start.TacticsName));
    for (int key = 0; key < 80; ++key) {
      const uint8_t role = roles[random() % std::size(roles)];
      const TTeamRecord was = team;
      const uint8_t subsWas = subs;
      // The answer is ignored, so keys go on arriving after a Leave; the rules must hold for the
      // state whatever the caller does with the answer.
      TeamSheetKey(sheet, team, subs, role, false);
      SCOPED_TRACE(::testing::Message() << "round " << round << " key " << key);
      // The players: a permutation of the round's, each record whole.
      std::set<uint8_t> tags;
      // Sixteen records, each equal byte for byte to the original with its tag, and sixteen
      // different tags together prove a permutation. The range check comes first because the tag
      // is then used as an index.
      for (const TPlayerRecord& p : team.Players) {
        ASSERT_LT(Tag(p), 16);
        tags.insert(Tag(p));
        ASSERT_EQ(std::memcmp(&p, &original.Players[Tag(p)], sizeof p), 0);
      }
      ASSERT_EQ(tags.size(), 16u);
      // Nothing else of either record but the style and the tactics name.
      TTeamRecord masked = team;
      // The three parts that may change are set back to their starting values in a copy; any
      // difference left over is a write to a field the sheet must not touch.
      std::memcpy(masked.Players, start.Players, sizeof masked.Players);
      masked.PlayStyle = start.PlayStyle;
      std::memcpy(masked.TacticsName, start.TacticsName, sizeof masked.TacticsName);
      ASSERT_EQ(std::memcmp(&masked, &start, sizeof masked), 0);
      ASSERT_EQ(std::memcmp(&MatchTeams[1 - side], &other, sizeof other), 0);
      // The noise may begin with a style above 4, and that is allowed to stay; only a style the
      // keys have set must be 0..4.
      if (team.PlayStyle != start.PlayStyle) ASSERT_LE(team.PlayStyle, 4);
      const std::string name(FieldText(team.TacticsName));
      if (name != startName) {
        ASSERT_TRUE(std::memchr(team.TacticsName, 0, sizeof team.TacticsName) != nullptr);
        bool listed = false;
        for (int32_t i = 0; i < t; ++i) listed |= name == FieldText(TacticNames[i]);
        ASSERT_TRUE(listed || name == "433") << name;
      }
      // A substitution costs exactly one, and only a substitution costs.
      int32_t crossed = 0;
      // Counts players in the eleven who were not anywhere in it before the key. Exchanging rows 2
      // and 7 changes two rows but counts 0; exchanging 3 and 12 counts 1, and the substitutions
      // must then fall by one.
      for (int32_t i = 0; i < 11; ++i) crossed += Tag(team.Players[i]) != Tag(was.Players[i]) &&
                                                  std::none_of(was.Players, was.Players + 11,
                                                               [&](const TPlayerRecord& p) {
                                                                 return Tag(p) == Tag(team.Players[i]);
                                                               });
      ASSERT_LE(crossed, 1);
      ASSERT_EQ(subs, subsWas - crossed);
      // No one who may not play leaves the eleven.
      for (int32_t i = 0; i < 11; ++i) {
        // The eleven as it was before the key is what matters. A barred player may move to another
        // row of the eleven, so he is looked for in all eleven rows.
        if (!MayNotPlay(was.Players[i])) continue;
        bool still = false;
        for (int32_t j = 0; j < 11; ++j) still |= Tag(team.Players[j]) == Tag(was.Players[i]);
        ASSERT_TRUE(still) << "row " << i;
      }
      ASSERT_GE(sheet.cursor, 0);
      ASSERT_LE(sheet.cursor, OkPosition(t));
      ASSERT_GE(SwapSource(sheet), -1);
      ASSERT_LT(SwapSource(sheet), 16);
      if (subs == 0 && (role == Up || role == Down))
        ASSERT_FALSE(sheet.cursor >= 11 && sheet.cursor <= 15);
    }
  }
}

// ---- The sheet on the game as it starts

class TeamSheetGameTest : public testing_support::MatchGameTest {
 protected:
  void SetUp() override {
    MatchGameTest::SetUp();
    StartGame(640, 480);
    MenuKeyRole = 0;
    SyncFrame();
  }
  void TearDown() override {
    TeamStatsMode = 0;
    MatchGameTest::TearDown();
  }
  // Each key pressed and let go 80 ms later, a quarter of a second apart,
  // from a quarter of a second on; a close request long after the last.
  static void Script(const std::vector<uint8_t>& keys) {
    // Clock ticks in one second, the unit of headless::Now(). A quarter is 894886 ticks and a key
    // is held for 286363, so each key is released well before the next is pressed.
    constexpr int64_t second = 3579545;
    int64_t at = headless::Now() + second / 4;
    for (uint8_t key : keys) {
      headless::PostKey(key, true, at);
      headless::PostKey(key, false, at + second * 8 / 100);
      at += second / 4;
    }
    // A screen still waiting for input after its script receives this and ends by CloseRequested,
    // which Run reports as a failure; without it the test could wait forever.
    headless::Post({platform::MessageKind::Close}, at + 60 * second);
  }
  template <typename Screen>
  static void Run(Screen screen) {
    // CloseRequested is caught here so that a stuck screen fails its own test and the checks after
    // it still run.
    try {
      screen();
    } catch (const CloseRequested&) {
      ADD_FAILURE() << "the screen did not end with its script";
    }
  }
};

TEST_F(TeamSheetGameTest, TwelveTacticsAreListedAndEveryTeamPlaysOne) {
  ASSERT_EQ(TacticCount, 12);
  std::set<std::string> listed;
  for (int32_t i = 0; i < TacticCount; ++i) {
    const std::string name(FieldText(TacticNames[i]));
    EXPECT_LE(name.size(), 19u) << name;
    EXPECT_FALSE(name.empty());
    listed.insert(name);
  }
  // The set drops duplicates, so a size of 12 means that all listed names differ.
  EXPECT_EQ(listed.size(), 12u);
  // Without this check an empty teamset would skip the loop and the test would pass without
  // looking at any team.
  ASSERT_GT(TeamCount, 0);
  for (int32_t i = 0; i < TeamCount; ++i)
    EXPECT_EQ(listed.count(std::string(FieldText(Teams[i].TacticsName))), 1u)
        << FieldText(Teams[i].Name) << " plays " << FieldText(Teams[i].TacticsName);
}

TEST_F(TeamSheetGameTest, KeysThroughTheScreen) {
  MatchTeams[0] = Teams[0];
  MatchTeams[1] = Teams[1];
  MatchTeams[0].PlayStyle = 2;
  SubstitutionsLeft[0] = 3;
  const TTeamRecord away = MatchTeams[1];
  // Up to "Very Attacking", Return; Down to "OK", Return.
  Script({vk::Up, vk::Return, vk::Down, vk::Return});
  Run([] { TeamSheet(0); });
  EXPECT_EQ(MatchTeams[0].PlayStyle, 4);
  EXPECT_EQ(std::memcmp(&MatchTeams[1], &away, sizeof away), 0);
  const auto& journal = headless::Journal();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "screen TEAM SHEET"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "team sheet side 0"), journal.end());
  // The preview holds the team's tactic at its new style, in file units.
  const TTacticsTable shown = MatchTactics[0];
  LoadTeamTactics(0, std::string(FieldText(MatchTeams[0].TacticsName)), 4);
  EXPECT_EQ(std::memcmp(&shown, &MatchTactics[0], sizeof shown), 0);
  // A side that is neither returns at once.
  const size_t entries = journal.size();
  const TTeamRecord home = MatchTeams[0];
  // The journal's length is compared as well as the record, so a screen that opened and closed
  // without changing anything would still be noticed.
  TeamSheet(2);
  EXPECT_EQ(headless::Journal().size(), entries);
  EXPECT_EQ(std::memcmp(&MatchTeams[0], &home, sizeof home), 0);
}

TEST_F(TeamSheetGameTest, TeamStatsLeavesTheTeamsetAlone) {
  TeamGridRows = 27;
  TeamChoiceState.values[0] = 0;
  // Team 1 has a suspended starter and a tactic no file has: the view's
  // copy changes, the teamset must not.
  Teams[1].Players[3].Suspension = 2;
  SetText(Teams[1].TacticsName, "none such");
  // Taken after the two edits above, so it holds the suspended starter and the unlisted name that
  // must still be there when the menu ends.
  std::vector<uint8_t> before(sizeof(TTeamRecord) * TeamCount);
  std::memcpy(before.data(), Teams, before.size());
  Script({vk::Down, vk::Return, vk::Left, vk::Up, vk::Return, vk::Escape, vk::Escape});
  Run(TeamStatsMenu);
  EXPECT_EQ(std::memcmp(before.data(), Teams, before.size()), 0);
  // Shows that the view really opened and applied its replacement to a copy; otherwise an
  // untouched teamset would prove nothing.
  EXPECT_EQ(std::string(FieldText(MatchTeams[0].TacticsName)), "433") << "the view's copy";
  const auto& journal = headless::Journal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "screen TEAM STATS"), 1);
}

TEST_F(TeamSheetGameTest, AnInGameSheetIsFollowedByBothTablesPreparedAgain) {
  MatchTeams[0] = Teams[0];
  MatchTeams[1] = Teams[2];
  SetText(MatchTeams[0].TacticsName, "442");
  SetText(MatchTeams[1].TacticsName, "541");
  // Both sides begin at style 2, so choosing style 4 gives side 1 a different table while side 0
  // has no reason to change.
  MatchTeams[0].PlayStyle = MatchTeams[1].PlayStyle = 2;
  SideControls[0].ControlType = control::Keys1;
  SideControls[1].ControlType = control::Keys2;
  HalfCounter = 0;
  MatchState = state::ThrowIn;
  MatchSubState = 1;
  PrepareTactics();
  // Copied in prepared form, since PrepareTactics has just run; comparing side 0 with this later
  // also shows that its table was not left in file units.
  const TTacticsTable home = MatchTactics[0], away = MatchTactics[1];
  // F12 asks for the away side's sheet; Up to "Very Attacking", Return,
  // Down to "OK", Return.
  KeyDown[vk::F1 + 11] = 1;
  Script({vk::Up, vk::Return, vk::Down, vk::Return});
  try {
    HandleMatchKeys();
  } catch (const CloseRequested&) {
    ADD_FAILURE() << "the sheet did not end with its script";
  }
  EXPECT_EQ(MatchTeams[1].PlayStyle, 4);
  EXPECT_EQ(std::memcmp(&MatchTactics[0], &home, sizeof home), 0) << "side 0 as it was";
  EXPECT_NE(std::memcmp(&MatchTactics[1], &away, sizeof away), 0) << "side 1 at its new style";
  // Kept before preparing once more: if the handler had left the sheet's preview in place, the
  // next PrepareTactics would change the table and the comparison would fail.
  const TTacticsTable served = MatchTactics[1];
  PrepareTactics();
  EXPECT_EQ(std::memcmp(&MatchTactics[1], &served, sizeof served), 0) << "prepared, not file units";
}

}  // namespace
