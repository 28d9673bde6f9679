// Unit manager: teamsets, referees and competition records.
//
// The records below are byte images: they are read from and written to files
// (teamsets, the referee file, fixture lists, saved competitions and games)
// exactly as they lie in memory, little-endian.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little,
              "the game's records are little-endian byte images");

// ---- Team and player records

struct TPlayerRecord {
  char Name[21];
  uint8_t Skin;         // palette index
  uint8_t Hair;         // palette index
  uint8_t Control;      // ratings 0..100
  uint8_t Speed;        // in a match: the current speed
  uint8_t Keeping;
  uint8_t Shooting;
  uint8_t Passing;
  uint8_t Stamina;
  uint8_t Tackling;
  uint8_t StoredSpeed;  // the speed rating as loaded
  uint8_t SeasonGoals;
  uint8_t Reserved32;
  uint8_t MatchCards;   // 0 none, 1 booked, 2 sent off
  uint8_t MatchGoals;
  uint8_t Suspension;   // above 1: cannot be picked
  uint8_t Reserved36[7];
};

struct TTeamRecord {
  char Name[21];
  uint8_t LegacyHomeColour[2];  // 15-bit RGB words of old teamsets
  uint8_t LegacyAwayColour[2];
  uint8_t HomeShirt;
  uint8_t HomeShorts;
  uint8_t AwayShirt;
  uint8_t AwayShorts;
  TPlayerRecord Players[16];  // 0 the goalkeeper, 1..10 the starters, 11..15 substitutes
  char ShortName[17];
  uint8_t PlayStyle;          // 0 "Very Defensive" .. 4 "Very Attacking"
  char TacticsName[20];       // without ".tac"; "*" first names a computer formation
  uint8_t HomeArms;
  uint8_t AwayArms;
  uint8_t HomeSocks;
  uint8_t AwaySocks;
  uint8_t HomeKitStyle;       // index into KitStyleNames
  uint8_t AwayKitStyle;
  uint8_t Country;            // index into CountryCodes
  uint8_t RatingFactor;       // percent, set by the match flow
  uint8_t Reserved763[8];
};

static_assert(sizeof(TPlayerRecord) == 43);
static_assert(offsetof(TPlayerRecord, Skin) == 21 && offsetof(TPlayerRecord, Hair) == 22);
static_assert(offsetof(TPlayerRecord, Control) == 23 && offsetof(TPlayerRecord, Speed) == 24);
static_assert(offsetof(TPlayerRecord, Keeping) == 25 && offsetof(TPlayerRecord, Shooting) == 26);
static_assert(offsetof(TPlayerRecord, Passing) == 27 && offsetof(TPlayerRecord, Stamina) == 28);
static_assert(offsetof(TPlayerRecord, Tackling) == 29 && offsetof(TPlayerRecord, StoredSpeed) == 30);
static_assert(offsetof(TPlayerRecord, SeasonGoals) == 31 && offsetof(TPlayerRecord, MatchCards) == 33);
static_assert(offsetof(TPlayerRecord, MatchGoals) == 34 && offsetof(TPlayerRecord, Suspension) == 35);
static_assert(offsetof(TPlayerRecord, Reserved36) == 36);

static_assert(sizeof(TTeamRecord) == 771);
static_assert(offsetof(TTeamRecord, LegacyHomeColour) == 21);
static_assert(offsetof(TTeamRecord, LegacyAwayColour) == 23);
static_assert(offsetof(TTeamRecord, HomeShirt) == 25 && offsetof(TTeamRecord, HomeShorts) == 26);
static_assert(offsetof(TTeamRecord, AwayShirt) == 27 && offsetof(TTeamRecord, AwayShorts) == 28);
static_assert(offsetof(TTeamRecord, Players) == 29);
static_assert(offsetof(TTeamRecord, ShortName) == 717 && offsetof(TTeamRecord, PlayStyle) == 734);
static_assert(offsetof(TTeamRecord, TacticsName) == 735);
static_assert(offsetof(TTeamRecord, HomeArms) == 755 && offsetof(TTeamRecord, AwayArms) == 756);
static_assert(offsetof(TTeamRecord, HomeSocks) == 757 && offsetof(TTeamRecord, AwaySocks) == 758);
static_assert(offsetof(TTeamRecord, HomeKitStyle) == 759 && offsetof(TTeamRecord, AwayKitStyle) == 760);
static_assert(offsetof(TTeamRecord, Country) == 761 && offsetof(TTeamRecord, RatingFactor) == 762);
static_assert(offsetof(TTeamRecord, Reserved763) == 763);

// The 15-bit colour words of old teamsets (red in bits 0-4, green 5-9, blue
// 10-14), stored little-endian at odd offsets.
uint16_t LegacyColour(const uint8_t (&word)[2]);
void SetLegacyColour(uint8_t (&word)[2], uint16_t colour);

inline constexpr int32_t KitStyleCount = 7;
inline constexpr int32_t CountryCount = 40;
extern const char* const KitStyleNames[KitStyleCount];
extern const char* const CountryCodes[CountryCount];
// A record's kit style and country as indices of the tables (and of the kit
// sprites and flags) they choose from. Teamset and replay files may hold any
// byte there; one out of range gives entry 0.
uint8_t KitStyleIndex(uint8_t style);
uint8_t CountryIndex(uint8_t country);
const char* KitStyleName(uint8_t style);
const char* CountryCode(uint8_t country);

// ---- The loaded teamset and the referees

// Slots for the records of a teamset file; a reader takes at most this many.
inline constexpr int32_t TeamSlots = 257;
// Teams the game uses of a teamset: the competition records hold a team in
// one byte, in which 255 means none.
inline constexpr int32_t MaxTeams = 255;

extern TTeamRecord Teams[TeamSlots];
extern int32_t TeamCount;        // teams in use, 0..MaxTeams
extern int32_t LoadedTeamCount;  // whole records read; SaveTeamset writes this many
extern std::string TeamsetFileName;
extern TTeamRecord RefereeTeam;  // its 16 players are the referees
extern int32_t TeamGridRows;     // rows per column of the front end's team grids

// Reads a teamset file into Teams; true when at least one whole record was
// read.
bool LoadTeamset(const std::string& name);
// Puts every team's speeds back and, when TeamsetFileName is set, writes the
// teamset there.
void SaveTeamset();
// Reads the referee file into RefereeTeam; true when any byte was read.
bool LoadReferees(const std::string& name);

// Every name of a team record made a zero-terminated text inside its field:
// the team name, the tactics name and the 16 player names are unpacked from
// their older length-prefixed form, and the short name is terminated.
void FixTeamStrings(TTeamRecord& team);
// A field whose first byte L is below 32 holds L characters after it: they
// move to the front and a zero follows them (a length beyond the field is cut
// to the field). Afterwards the field ends with a zero byte inside it.
void UnpackStoredName(char* field, size_t size);
template <size_t N>
void UnpackStoredName(char (&field)[N]) {
  UnpackStoredName(field, N);
}
// UnpackStoredName, then the capitals of a name put right: "JOHN SMITH" ->
// "John Smith", "mcdonald" -> "McDonald", "j.r. ewing" -> "J.R. Ewing".
void CapitaliseName(char* field, size_t size);
template <size_t N>
void CapitaliseName(char (&field)[N]) {
  CapitaliseName(field, N);
}

// The widest a team name may be in the proportional font.
inline constexpr int32_t TeamNameWidthLimit = 104;
// Shortens every team name, one character at a time from its end, until it
// is at most TeamNameWidthLimit pixels wide in the proportional font.
void FitTeamNames();
// The same, measuring with the given function.
void FitTeamNames(int32_t (*measure)(std::string_view text));

void ClearSuspensions();

// ---- Competition records

struct TFixture {
  uint8_t decider;  // a level result: 0 the home side goes through, 1 the away side
  uint8_t home;     // league row, or cup entry
  uint8_t away;
  uint8_t homeGoals;  // 255: not played (cup ties)
  uint8_t awayGoals;
};

struct TEntrant {
  uint8_t team;     // teamset index, 255 = none
  uint8_t player;   // 1 a player's team, 0 computer
  uint8_t control;  // control type for the next match; 5 = not chosen yet
};

struct TLeagueRow {
  TEntrant entrant;
  uint8_t alignment;
  int16_t position;  // 0-based rank
  int16_t played;
  int16_t won;
  int16_t drawn;
  int16_t lost;
  int16_t goalsFor;
  int16_t goalsAgainst;
  uint16_t points;
};

inline constexpr int32_t LeagueRankSlots = 24;
inline constexpr int32_t LeagueRowSlots = 64;
inline constexpr int32_t FixtureWeeks = 46;
inline constexpr int32_t FixturesPerWeek = 12;
inline constexpr int32_t FixtureSlots = FixtureWeeks * FixturesPerWeek;  // 552
inline constexpr int32_t FixtureFileSize = FixtureSlots * 5;              // 2760

struct TCompetitionState {
  uint8_t pointsForWin;
  uint8_t teams;
  uint8_t week;   // 0-based
  uint8_t weeks;  // (teams - 1) x legs
  uint8_t order[LeagueRankSlots];  // order[rank] = row
  TLeagueRow rows[LeagueRowSlots];
  uint8_t nextFixture;  // within the current week
  TFixture fixtures[FixtureSlots];  // fixture k of week w at 12 w + k
  uint8_t unused;
};

inline constexpr int32_t CupEntrySlots = 64;
inline constexpr int32_t CupTieSlots = 32;

struct TCupState {
  uint8_t awayGoals;    // the away-goals rule on (1) or off (0)
  uint8_t twoLegs;      // two-leg ties before the final
  uint8_t twoLegFinal;
  uint8_t teamsLeft;
  uint8_t legState;     // 0 first legs, 1 second legs, 2 single games
  uint8_t round;        // from 1
  TEntrant entries[CupEntrySlots];  // the round's entries in draw order
  uint8_t winners[CupTieSlots];     // per tie, the entry that goes through
  uint8_t nextTie;
  TFixture ties[CupTieSlots];       // tie k is entries 2k and 2k + 1
};

inline constexpr int32_t SeasonStageSlots = 64;
inline constexpr uint8_t LeagueStage = 1;
inline constexpr uint8_t CupStage = 2;

struct TSeasonSchedule {
  uint8_t teams;
  uint8_t stage;   // current, 0-based
  uint8_t stages;
  uint8_t kinds[SeasonStageSlots];  // LeagueStage or CupStage
};

static_assert(sizeof(TFixture) == 5 && offsetof(TFixture, home) == 1 &&
              offsetof(TFixture, away) == 2 && offsetof(TFixture, homeGoals) == 3 &&
              offsetof(TFixture, awayGoals) == 4);
static_assert(sizeof(TEntrant) == 3 && offsetof(TEntrant, player) == 1 &&
              offsetof(TEntrant, control) == 2);
static_assert(sizeof(TLeagueRow) == 20);
static_assert(offsetof(TLeagueRow, alignment) == 3 && offsetof(TLeagueRow, position) == 4);
static_assert(offsetof(TLeagueRow, played) == 6 && offsetof(TLeagueRow, won) == 8);
static_assert(offsetof(TLeagueRow, drawn) == 10 && offsetof(TLeagueRow, lost) == 12);
static_assert(offsetof(TLeagueRow, goalsFor) == 14 && offsetof(TLeagueRow, goalsAgainst) == 16);
static_assert(offsetof(TLeagueRow, points) == 18);
static_assert(sizeof(TCompetitionState) == 4070);
static_assert(offsetof(TCompetitionState, teams) == 1 && offsetof(TCompetitionState, week) == 2);
static_assert(offsetof(TCompetitionState, weeks) == 3 && offsetof(TCompetitionState, order) == 4);
static_assert(offsetof(TCompetitionState, rows) == 28);
static_assert(offsetof(TCompetitionState, nextFixture) == 1308);
static_assert(offsetof(TCompetitionState, fixtures) == 1309);
static_assert(offsetof(TCompetitionState, unused) == 4069);
static_assert(sizeof(TCupState) == 391);
static_assert(offsetof(TCupState, twoLegs) == 1 && offsetof(TCupState, twoLegFinal) == 2);
static_assert(offsetof(TCupState, teamsLeft) == 3 && offsetof(TCupState, legState) == 4);
static_assert(offsetof(TCupState, round) == 5 && offsetof(TCupState, entries) == 6);
static_assert(offsetof(TCupState, winners) == 198 && offsetof(TCupState, nextTie) == 230);
static_assert(offsetof(TCupState, ties) == 231);
static_assert(sizeof(TSeasonSchedule) == 67 && offsetof(TSeasonSchedule, stage) == 1 &&
              offsetof(TSeasonSchedule, stages) == 2 && offsetof(TSeasonSchedule, kinds) == 3);

// The competition kind as bits: league part, cup part, season.
inline constexpr uint8_t LeagueKind = 1;
inline constexpr uint8_t CupKind = 2;
inline constexpr uint8_t SeasonKind = 4;

// Per teamset index: 0 not taking part, 1 a computer team, 2 a player team.
inline constexpr int32_t EntrantSlots = 257;

extern uint8_t CompetitionKind;  // 1 league, 2 cup, 7 season (5 or 6 during a stage)
extern TCompetitionState CompetitionState;
extern TCupState CupState;
extern TSeasonSchedule SeasonSchedule;
extern uint8_t CompetitionEntrants[EntrantSlots];

// Reads up to FixtureFileSize bytes of a fixture list into the league's
// fixtures; the bytes read (0 when the file cannot be read). What a short
// file does not reach keeps its contents.
int32_t LoadFixtures(const std::string& name);
void SetupLeague(uint8_t teams, uint8_t legs, uint8_t pointsForWin);
void SetupCup(uint8_t teams, uint8_t twoLegs, uint8_t twoLegFinal, uint8_t awayGoals);
// A season's stages as the season set-up plans them for teams and legs.
void PlanSeason(uint8_t teams, uint8_t legs, TSeasonSchedule& season);
void SetupCompetition(uint8_t teams, uint8_t legs, uint8_t pointsForWin, uint8_t twoLegs,
                      uint8_t twoLegFinal, uint8_t awayGoals);
// Turns the winners list into the entries of the next round and shuffles
// them; the caller counts the round.
void NextCupRound();
// A played league fixture into the table, and the table ranked again. A
// fixture whose rows do not belong to the league is not recorded.
void RecordLeagueResult(const TFixture& fixture);
// The tie's winner into the winners list at the next-tie index (the caller
// then moves that index on).
void RecordCupResult(const TFixture& fixture);
