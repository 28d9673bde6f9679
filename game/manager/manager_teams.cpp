// Teamsets, the referee file and the name routines.
#include <algorithm>
#include <cstring>

#include "engine/krgdx.h"
#include "game/manager/manager.h"
#include "game/shell/shell.h"
#include "platform/files.h"

// Teamsets are read whole into the global Teams array, repaired in place and written back from it.
// Loading makes the names terminated text, then sets each player's StoredSpeed, which saving later
// copies back over Speed. TeamCount bounds the loops over teams, while LoadedTeamCount decides how
// much is saved. The referee file goes through the same player repair.
const char* const KitStyleNames[KitStyleCount] = {"Normal", "Stripes", "Checks", "Quarts",
                                                  "Hoops",  "Halves",  "Hoop"};

const char* const CountryCodes[CountryCount] = {
    "ENG", "SCO", "ITA", "GER", "FRA", "POR", "SPA", "USA", "JAP", "HOL",
    "GRE", "TUR", "SWE", "FIN", "NOR", "ARG", "BOL", "PAR", "COL", "ECU",
    "PRU", "BRA", "MEX", "RUS", "CHL", "UKR", "RSA", "POL", "CZR", "SLO",
    "DEN", "BEL", "SWZ", "AUT", "AUS", "VEN", "CHI", "TAI", "ROM", "BUL"};

TTeamRecord Teams[TeamSlots];
int32_t TeamCount = 0;
int32_t LoadedTeamCount = 0;
std::string TeamsetFileName;
TTeamRecord RefereeTeam;
int32_t TeamGridRows = 0;

uint16_t LegacyColour(const uint8_t (&word)[2]) {
  return static_cast<uint16_t>(word[0] | (word[1] << 8));
}

void SetLegacyColour(uint8_t (&word)[2], uint16_t colour) {
  word[0] = static_cast<uint8_t>(colour & 0xFF);
  word[1] = static_cast<uint8_t>(colour >> 8);
}

// Style 6 stays 6, while 7 or more becomes 0, so the name look-ups below cannot leave their
// tables.
uint8_t KitStyleIndex(uint8_t style) { return style < KitStyleCount ? style : 0; }
uint8_t CountryIndex(uint8_t country) { return country < CountryCount ? country : 0; }
const char* KitStyleName(uint8_t style) { return KitStyleNames[KitStyleIndex(style)]; }
const char* CountryCode(uint8_t country) { return CountryCodes[CountryIndex(country)]; }

namespace {

// 257 records of 771 bytes, 198147 in all: exactly the size of Teams, so a longer file cannot
// overrun it.
constexpr int32_t TeamsetReadLimit = TeamSlots * static_cast<int32_t>(sizeof(TTeamRecord));

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The player bytes every load puts right: the speed rating kept aside and no
// suspension carried in from the file.
void PrepareLoadedPlayer(TPlayerRecord& player) {
  CapitaliseName(player.Name);
  // Must run while Speed still holds the file's rating, since SaveTeamset restores from this copy.
  player.StoredSpeed = player.Speed;
  player.Suspension = 0;
}

}  // namespace

void UnpackStoredName(char* field, size_t size) {
  if (size == 0) return;
  const size_t capacity = size - 1;
  const auto first = static_cast<uint8_t>(field[0]);
  // The bytes 5, S, m, i, t, h become "Smith" and a zero. In a 21-byte field a length of 31 is cut
  // to 20. A first byte of 0 leaves an empty name.
  if (first < 32) {
    // An older record: a length byte, then the characters. A length that
    // does not fit the field is cut to it.
    const size_t length = std::min<size_t>(first, capacity);
    std::memmove(field, field + 1, length);
    field[length] = 0;
  }
  if (std::memchr(field, 0, size) == nullptr) field[capacity] = 0;
}

void CapitaliseName(char* field, size_t size) {
  UnpackStoredName(field, size);
  const size_t length = FieldText(field, size).size();
  if (length < 2) return;
  field[0] = UpperCase(field[0]);
  for (size_t i = 1; i < length; ++i) field[i] = LowerCase(field[i]);
  // Runs after the lowering loop, which would otherwise undo it: "MCDONALD" is "Mcdonald" by now
  // and becomes "McDonald".
  if (length >= 3 && field[0] == 'M' && field[1] == 'c') field[2] = UpperCase(field[2]);
  for (size_t i = 0; i + 1 < length; ++i)
    if (field[i] == ' ' || field[i] == '.') field[i + 1] = UpperCase(field[i + 1]);
}

void FixTeamStrings(TTeamRecord& team) {
  UnpackStoredName(team.Name);
  UnpackStoredName(team.TacticsName);
  for (TPlayerRecord& player : team.Players) UnpackStoredName(player.Name);
  // The short name keeps its form; it only gets its terminating zero.
  if (std::memchr(team.ShortName, 0, sizeof(team.ShortName)) == nullptr)
    team.ShortName[sizeof(team.ShortName) - 1] = 0;
}

bool LoadTeamset(const std::string& name) {
  const int32_t bytes = ReadFileBytes(name, Teams, TeamsetReadLimit);
  // Division drops a partial last record: 1600 bytes give 2 records. A failed read gives 0, which
  // leaves no team in use.
  const int32_t records = bytes > 0 ? bytes / static_cast<int32_t>(sizeof(TTeamRecord)) : 0;
  LoadedTeamCount = records;
  // With 257 records read, 255 are in use; the last two are not repaired but are still saved.
  TeamCount = std::min(records, MaxTeams);
  TeamGridRows = 27;
  for (int32_t t = 0; t < TeamCount; ++t) {
    TTeamRecord& team = Teams[t];
    FixTeamStrings(team);
    if (team.PlayStyle >= 5) team.PlayStyle = 2;
    for (TPlayerRecord& player : team.Players) PrepareLoadedPlayer(player);
  }
  return TeamCount > 0;
}

void SaveTeamset() {
  // Speeds are restored even when no file name is set, so the records in memory are reset either
  // way.
  for (int32_t t = 0; t < TeamCount; ++t)
    for (TPlayerRecord& player : Teams[t].Players) player.Speed = player.StoredSpeed;
  if (TeamsetFileName.empty()) return;
  platform::FileHandle file = platform::OpenFile(TeamsetFileName, platform::FileMode::Write);
  if (!file) return;
  std::fwrite(Teams, sizeof(TTeamRecord), static_cast<size_t>(LoadedTeamCount), file.get());
}

bool LoadReferees(const std::string& name) {
  const int32_t bytes = ReadFileBytes(name, &RefereeTeam, static_cast<int32_t>(sizeof(RefereeTeam)));
  // Runs even after a failed read, on whatever RefereeTeam then holds.
  for (TPlayerRecord& referee : RefereeTeam.Players) PrepareLoadedPlayer(referee);
  return bytes > 0;
}

void FitTeamNames() { FitTeamNames(TextWidth); }

void FitTeamNames(int32_t (*measure)(std::string_view text)) {
  for (int32_t t = 0; t < TeamCount; ++t) {
    char* name = Teams[t].Name;
    std::string text(FieldText(Teams[t].Name));
    if (text.size() >= sizeof(Teams[t].Name)) text.resize(sizeof(Teams[t].Name) - 1);
    while (!text.empty() && measure(text) > TeamNameWidthLimit) text.pop_back();
    // The text is at most 20 characters here, so the zero lands inside the 21-byte field.
    name[text.size()] = 0;
  }
}

void ClearSuspensions() {
  for (int32_t t = 0; t < TeamCount; ++t)
    for (TPlayerRecord& player : Teams[t].Players) player.Suspension = 0;
}
