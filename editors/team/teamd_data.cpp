// The team editor's teamset operations: reading (with the upgrade of old
// ratings and the freeing of placeholder teams), freeing and compacting
// slots, writing, merging, the three sorts, copy and paste, and the team
// rating.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "editors/team/teamd.h"
#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/shell/shell.h"
#include "platform/files.h"

// Works in place on the shared Teams array, with TeamCount as the number of teams at its front.
// Reading replaces all slots but leaves TeamCount stale until CompactTeams closes the gaps and
// counts again; the sorts, copy and paste rely on that count and so need a compacted set. A merge
// needs the old set saved by the caller, because reading overwrites it. Only the name tells a free
// slot from a team, so freed slots still hold a full record.
TTeamRecord TeamClipboard = {};

namespace {

constexpr char FreeName[] = "empty";  // with its zero byte: 6 bytes

bool Keeper(int32_t player) { return player == 0 || player == 11; }

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerCase(c);
  return lower;
}

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < EditorTeamSlots; }

// A derived rating of the upgrade; a common rating too low for it gives 0
// rather than wrapping round to a rating near 255.
uint8_t DerivedRating(int32_t value) { return static_cast<uint8_t>(std::max(value, 0)); }

// The players every freed slot and every new team gets.
void ResetPlayers(TTeamRecord& team) {
  for (int32_t i = 0; i < 16; ++i) {
    TPlayerRecord& player = team.Players[i];
    const std::string name = "player" + std::to_string(i + 1);
    std::memcpy(player.Name, name.c_str(), name.size() + 1);  // the rest keeps its bytes
    player.Skin = 227;
    player.Hair = 117;
    player.Keeping = Keeper(i) ? 85 : 60;
    player.Control = 75;
    player.Speed = 75;
    player.Shooting = 75;
    player.Passing = 75;
    player.Stamina = 75;
    player.Tackling = 75;
  }
}

// Teams named as placeholders are freed when a file is read: a name
// beginning with the capitals "TEAM", "EMPTY" in any case, or one of blanks
// only.
bool PlaceholderName(const TTeamRecord& team) {
  // A name of no characters also passes the last test, because nothing other than a blank is found
  // in it; that is how the zeroed slots beyond the end of a short file become free. The first test
  // minds capitals: "TEAM 12" is freed, "Team 12" stays.
  const std::string_view name = FieldText(team.Name);
  if (name.substr(0, 4) == "TEAM") return true;
  if (LowerText(name) == FreeName) return true;
  return name.find_first_not_of(' ') == std::string_view::npos;
}

int32_t PlayerValue(const TTeamRecord& team, int32_t i) {
  const TPlayerRecord& p = team.Players[i];
  if (i == 0 || i == 12) return (p.Keeping + p.Speed) / 2;
  return (p.Speed + p.Control + p.Tackling + p.Passing + p.Shooting + p.Stamina) / 6;
}

// Player values adding up to 1164 give 727.5 tenths, which becomes 728 and then 72.8. The product
// with 0.1 can be off in its last binary digits; RatingText hides that by printing 15 significant
// digits.
double RatingOf(const TTeamRecord& team) {
  int32_t sum = 0;
  for (int32_t i = 0; i < 16; ++i) sum += PlayerValue(team, i);
  // S x 10 x 0.0625 is exact in binary; a half goes to the even neighbour.
  const double tenths = std::nearbyint(static_cast<double>(sum) * 10.0 * 0.0625);
  return tenths * 0.1;
}

int NameOrder(const TTeamRecord& a, const TTeamRecord& b) {
  return std::memcmp(a.Name, b.Name, sizeof a.Name);
}

// Exchanges neighbouring records until a pass exchanges none. With
// shortening, each pass ends one slot before the last one did.
template <typename OutOfOrder>
void ExchangeSort(OutOfOrder outOfOrder, bool shortening) {
  // With no team or one, end is -1 or 0 and nothing runs. The comparison must be strict: if it
  // held for equal teams, the unshortened loop would exchange them for ever.
  int32_t end = std::min(TeamCount, EditorTeamSlots) - 1;
  bool exchanged = true;
  while (exchanged && end > 0) {
    exchanged = false;
    for (int32_t k = 0; k < end; ++k) {
      if (outOfOrder(Teams[k], Teams[k + 1])) {
        std::swap(Teams[k], Teams[k + 1]);
        exchanged = true;
      }
    }
    if (shortening) --end;
  }
}

bool ListedSlot(int32_t slot) { return slot >= 0 && slot < TeamCount && slot < EditorTeamSlots; }

}  // namespace

// Compares six bytes, the closing zero included, so neither "empty1" nor "Empty" is free.
bool TeamSlotFree(const TTeamRecord& team) {
  return std::memcmp(team.Name, FreeName, sizeof FreeName) == 0;
}

void ResetTeamSlot(int32_t Slot) {
  if (!ValidSlot(Slot)) return;
  TTeamRecord& team = Teams[Slot];
  std::memset(team.Name, 0, sizeof team.Name);
  std::memcpy(team.Name, FreeName, sizeof FreeName - 1);
  ResetPlayers(team);
}

void PutNewTeam(int32_t Slot) {
  if (!ValidSlot(Slot)) return;
  TTeamRecord& team = Teams[Slot];
  std::memset(team.Name, 0, sizeof team.Name);
  std::memcpy(team.Name, "newteam", 7);
  ResetPlayers(team);
}

void CompactTeams() {
  // Counts the gaps passed so far, which is also how far the next team moves forward: with A,
  // free, B in the first slots, B goes from 2 to 1. The target lies before the slot being read, so
  // no unread team is overwritten, and stale copies left at the back are freed by the last loop.
  int32_t freeSlots = 0;
  for (int32_t slot = 0; slot < EditorTeamSlots; ++slot) {
    TTeamRecord& team = Teams[slot];
    if (team.HomeShirt == team.HomeArms) team.HomeKitStyle = 0;
    if (team.AwayShirt == team.AwayArms) team.AwayKitStyle = 0;
    if (TeamSlotFree(team))
      ++freeSlots;
    else if (freeSlots > 0)
      Teams[slot - freeSlots] = team;
  }
  TeamCount = EditorTeamSlots - freeSlots;
  for (int32_t slot = TeamCount; slot < EditorTeamSlots; ++slot) ResetTeamSlot(slot);
}

void UpgradeOldRatings() {
  for (int32_t slot = 0; slot < EditorTeamSlots; ++slot) {
    TTeamRecord& team = Teams[slot];
    bool upgraded = false;
    for (int32_t i = 0; i < 16; ++i) {
      TPlayerRecord& p = team.Players[i];
      const int32_t c = p.Control;
      if (p.Passing != c || p.Tackling != c || p.Shooting != c || p.Keeping != c) continue;
      // One draw per statement, in this order.
      p.Passing = DerivedRating(c - 5 - Random(20));
      p.Shooting = DerivedRating(c - 5 - Random(20));
      p.Tackling = DerivedRating(c - 5 - Random(20));
      p.Keeping = DerivedRating(c - 20 - Random(30));
      // The rating of the player's place goes back to the common one.
      const uint8_t common = static_cast<uint8_t>(c);
      // All five draws happen whatever the player's place, so each upgraded player takes the same
      // number from Random. Player 2 with a common 70 ends with Tackling 70 and the other four
      // ratings derived.
      if (Keeper(i))
        p.Keeping = common;
      else if (i <= 4 || i == 12)
        p.Tackling = common;
      else if (i <= 7 || i == 13 || i == 15)
        p.Passing = common;
      else
        p.Shooting = common;
      p.Control = DerivedRating(c - 5 - Random(20));
      upgraded = true;
    }
    if (upgraded) {
      team.HomeShirt = Nearest15BitColour(LegacyColour(team.LegacyHomeColour));
      team.AwayShirt = Nearest15BitColour(LegacyColour(team.LegacyAwayColour));
    }
  }
}

uint8_t NearestPaletteColour(int32_t red, int32_t green, int32_t blue) {
  int32_t best = 0;
  int64_t bestDistance = INT64_MAX;
  for (int32_t i = 0; i < 256; ++i) {
    const int64_t dr = GamePalette[i].red - red, dg = GamePalette[i].green - green,
                  db = GamePalette[i].blue - blue;
    const int64_t distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

uint8_t Nearest15BitColour(uint16_t Colour) {
  // Red sits in the low five bits, then green, then blue; the top bit is ignored. Times 8 spreads
  // 0..31 over 0..248, so 0x001F looks for red 248, green 0, blue 0.
  return NearestPaletteColour((Colour & 31) * 8, ((Colour >> 5) & 31) * 8, ((Colour >> 10) & 31) * 8);
}

double TeamRating(int32_t Slot) { return ValidSlot(Slot) ? RatingOf(Teams[Slot]) : 0.0; }

std::string RatingText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

int32_t TextToRating(std::string_view Text) {
  // Only leading spaces are passed over: " 72" reads 72, but "72 " reads 0, as does a sign alone.
  size_t i = 0;
  while (i < Text.size() && Text[i] == ' ') ++i;
  bool negative = false;
  if (i < Text.size() && (Text[i] == '-' || Text[i] == '+')) negative = Text[i++] == '-';
  if (i == Text.size()) return 0;
  int64_t value = 0;
  for (; i < Text.size(); ++i) {
    if (Text[i] < '0' || Text[i] > '9') return 0;
    value = value * 10 + (Text[i] - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
    if (value > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

int32_t ScaleRating(int32_t Value) {
  // In whole numbers, so that no floating-point rounding decides a half.
  int32_t whole = Value / 100;
  // The remainder has the sign of Value, hence a test for each direction. 7350 leaves 73 and 50;
  // 73 is odd, so it becomes 74, and 7450 stays at 74 too. The clamp comes last, so a result of 30
  // turns into 50.
  const int32_t rest = Value % 100;
  if (rest > 50 || (rest == 50 && whole % 2 != 0)) ++whole;
  if (rest < -50 || (rest == -50 && whole % 2 != 0)) --whole;
  return std::clamp(whole, 50, 99);
}

void ReadTeamsetFile(const std::string& FileName) {
  // A short or missing file does not fill the array, and the slots it leaves out must not keep
  // teams of the previous set.
  std::memset(static_cast<void*>(Teams), 0, sizeof Teams);
  ReadFileBytes(FileName, Teams, TeamsetFileLimit);
  for (int32_t slot = 0; slot < EditorTeamSlots; ++slot) {
    TTeamRecord& team = Teams[slot];
    UnpackStoredName(team.Name);
    for (TPlayerRecord& player : team.Players) CapitaliseName(player.Name);
  }
  UpgradeOldRatings();
  for (int32_t slot = 0; slot < EditorTeamSlots; ++slot)
    if (PlaceholderName(Teams[slot])) ResetTeamSlot(slot);
}

void WriteTeamsetFile(const std::string& FileName) {
  // Brings the teams into one run from slot 0 and renews TeamCount, both of which the single
  // fwrite needs. It happens even when the file cannot be opened.
  CompactTeams();
  platform::FileHandle file = platform::OpenFile(FileName, platform::FileMode::Write);
  if (!file) return;
  if (TeamCount > 0) std::fwrite(Teams, sizeof(TTeamRecord), static_cast<size_t>(TeamCount), file.get());
}

void MergeTeamsInto(const TTeamRecord* kept) {
  // The caller's kept must hold TeamSlots records. The merge is built in an array of its own
  // because Teams is still being read as the source.
  auto merged = std::make_unique<TTeamRecord[]>(TeamSlots);
  std::copy(kept, kept + TeamSlots, merged.get());
  // i walks the teams just read, j the kept slots; j never goes back, since the slots before it
  // are taken. With two kept teams at the front, three new ones land in slots 2, 3 and 4.
  int32_t i = 0, j = 0;
  while (i < EditorTeamSlots && j < EditorTeamSlots) {
    if (LowerText(FieldText(Teams[i].Name)) == FreeName) {
      ++i;
    } else if (TeamSlotFree(merged[j])) {
      merged[j++] = Teams[i++];
    } else {
      ++j;
    }
  }
  std::copy(merged.get(), merged.get() + TeamSlots, Teams);
}

void SortTeamsByName() {
  ExchangeSort([](const TTeamRecord& a, const TTeamRecord& b) { return NameOrder(a, b) > 0; }, false);
}

void SortTeamsByCountry() {
  ExchangeSort(
      [](const TTeamRecord& a, const TTeamRecord& b) {
        if (a.Country != b.Country) return a.Country > b.Country;
        return NameOrder(a, b) > 0;
      },
      false);
}

void SortTeamsByRating() {
  ExchangeSort([](const TTeamRecord& a, const TTeamRecord& b) { return RatingOf(a) < RatingOf(b); },
               true);
}

void CopyTeam(int32_t Slot) {
  if (ListedSlot(Slot)) TeamClipboard = Teams[Slot];
}

void PasteTeam(int32_t Slot) {
  if (ListedSlot(Slot)) Teams[Slot] = TeamClipboard;
}

void PastePlayerNames(int32_t Slot) {
  if (!ListedSlot(Slot)) return;
  for (int32_t i = 0; i < 16; ++i) std::memcpy(Teams[Slot].Players[i].Name, TeamClipboard.Players[i].Name, 16);
}

void PastePlayerRatings(int32_t Slot) {
  if (!ListedSlot(Slot)) return;
  for (int32_t i = 0; i < 16; ++i) {
    TPlayerRecord& player = Teams[Slot].Players[i];
    // The whole record is copied, hair and skin included; only the name is saved and put back.
    const std::string name(FieldText(player.Name, 16));
    player = TeamClipboard.Players[i];
    std::memcpy(player.Name, name.c_str(), name.size() + 1);
  }
}

std::string FormatTitle(std::string_view Template, std::string_view Text) { return FillHash(Template, Text); }

std::string StripAmpersands(std::string_view Text) {
  std::string text(Text);
  std::erase(text, '&');
  return text;
}

std::string FileNameOnly(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
