// The default teamset "Team Data\default.tdt" and the referee file
// "sys\referee.dat": invented clubs, players and referees.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <vector>

#include "game/manager/manager.h"
#include "tools/qvdata/palette.h"
#include "tools/qvdata/teams.h"
#include "tools/qvdata/tactics_formations.h"
#include "tools/qvdata/teams_colours.h"
#include "tools/qvdata/teams_names.h"
#include "tools/qvdata/writers.h"

namespace {

// Copies at most N - 1 characters, so the last byte stays zero and longer text is cut. The field
// is cleared first because the whole record goes to disk byte for byte.
template <size_t N>
void PutText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

template <size_t N>
uint8_t Pick(const uint8_t (&colours)[N], Dice& dice) {
  return colours[dice.Roll(static_cast<int32_t>(N))];
}

// The clamp comes before the cast, so a sum outside 0 to 255 cannot wrap round in the byte.
uint8_t Rating(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 20, 99)); }

// The 15-bit form of a palette colour, for the legacy colour words of the
// record (red in bits 0-4, green 5-9, blue 10-14).
uint16_t FifteenBit(uint8_t index) {
  const platform::PaletteEntry& colour = GamePaletteColours()[index];
  // Red 255, green 128 and blue 0 become 31, 16 and 0, packed as 31 + 16 * 32 = 543. The low three
  // bits of each channel are lost, so close colours can share one word.
  return static_cast<uint16_t>((colour.red >> 3) | ((colour.green >> 3) << 5) |
                               ((colour.blue >> 3) << 10));
}

// The formation of each player slot: the starters by the team's formation,
// the bench a keeper, a defender, a midfielder, a forward and a midfielder.
Line SlotLine(const Formation& formation, int32_t slot) {
  if (slot < TacticsPlayers) return formation.spots[slot].line;
  static constexpr Line Bench[] = {Line::Keeper, Line::Defence, Line::Midfield, Line::Attack,
                                   Line::Midfield};
  // Slot 11 reads the first bench entry and slot 15 the last; a higher slot would read past the
  // table.
  return Bench[slot - TacticsPlayers];
}

void MakePlayer(TPlayerRecord& player, Line line, int32_t strength, Dice& dice) {
  // Each call spends one roll: strength 70, offset 6 and a roll of -2 give 74.
  auto near = [&](int32_t offset) { return Rating(strength + offset + dice.Between(-6, 6)); };
  // Speed and stamina for everyone; then the ratings of the position.
  player.Speed = near(0);
  player.Stamina = near(-2);
  switch (line) {
    case Line::Keeper:
      player.Keeping = near(6);
      player.Control = near(-14);
      player.Passing = near(-18);
      player.Tackling = Rating(dice.Between(30, 45));
      player.Shooting = Rating(dice.Between(20, 38));
      // Replaces the speed drawn above. That first roll is still spent, so removing it would shift
      // every later draw from the same dice.
      player.Speed = near(-10);
      break;
    case Line::Defence:
      player.Tackling = near(6);
      player.Control = near(-5);
      player.Passing = near(-6);
      player.Shooting = near(-20);
      player.Keeping = Rating(dice.Between(20, 36));
      break;
    case Line::Midfield:
      player.Passing = near(6);
      player.Control = near(3);
      player.Tackling = near(-5);
      player.Shooting = near(-5);
      player.Keeping = Rating(dice.Between(20, 36));
      break;
    case Line::Attack:
      player.Shooting = near(6);
      player.Control = near(2);
      player.Speed = near(4);
      player.Passing = near(-5);
      player.Tackling = near(-20);
      player.Keeping = Rating(dice.Between(20, 36));
      break;
  }
  // Copied after the switch, because keepers and forwards get their final speed there.
  player.StoredSpeed = player.Speed;
}

// Redraws until the colour is not in the avoid list, so the number of rolls varies. The loop can
// end because the callers avoid two colours at most and KitColours has 14.
uint8_t OtherColour(Dice& dice, std::initializer_list<uint8_t> avoid) {
  for (;;) {
    const uint8_t colour = Pick(KitColours, dice);
    if (std::find(avoid.begin(), avoid.end(), colour) == avoid.end()) return colour;
  }
}

// One kit: shirt, arms (the sleeves of a plain shirt, the second colour of a
// patterned one), shorts and socks, and the pattern.
struct Kit {
  uint8_t shirt, arms, shorts, socks, style;
};

Kit MakeKit(Dice& dice, std::initializer_list<uint8_t> avoidShirts) {
  Kit kit{};
  kit.shirt = OtherColour(dice, avoidShirts);
  // Repeats act as weights: style 0 has five chances in 13, styles 1 and 4 two each, the others
  // one.
  static constexpr uint8_t Styles[] = {0, 0, 0, 0, 0, 1, 1, 2, 3, 4, 4, 5, 6};
  kit.style = Styles[dice.Roll(static_cast<int32_t>(std::size(Styles)))];
  // Only a plain shirt spends this roll, and two times in three its sleeves match. A patterned
  // shirt goes straight to a second colour that differs from the shirt.
  if (kit.style == 0 && dice.Roll(3) != 0)
    kit.arms = kit.shirt;
  else
    kit.arms = OtherColour(dice, {kit.shirt});
  const int32_t shorts = dice.Roll(5);
  // Two chances in five for white, one for black and two for a kit colour other than the shirt's.
  // White is not checked against the shirt, so an all-white kit can occur.
  kit.shorts = shorts < 2 ? White : shorts == 2 ? Black : OtherColour(dice, {kit.shirt});
  kit.socks = dice.Roll(2) == 0 ? kit.shirt : kit.shorts;
  return kit;
}

// The club's index seeds the dice, so DefaultTeam can build the same record as WriteTeamset
// without reading the file. Every draw depends on those before it: a roll added or moved changes
// the rest of the team.
TTeamRecord MakeTeam(const Club& club, int32_t index) {
  Dice dice(static_cast<uint32_t>(index) + 1);
  TTeamRecord team{};
  PutText(team.Name, club.name);
  PutText(team.ShortName, club.shortName);
  team.Country = club.country;
  team.RatingFactor = 100;
  static constexpr uint8_t Styles[] = {1, 2, 2, 2, 2, 2, 3, 3};
  team.PlayStyle = Styles[dice.Roll(static_cast<int32_t>(std::size(Styles)))];
  static constexpr const char* Shapes[] = {"442", "442", "442", "433", "433",
                                           "532", "424", "541", "352"};
  // FindFormation returns null for an unknown name and the result is dereferenced at once, so
  // every name in Shapes must also be in Formations.
  const Formation& formation =
      *FindFormation(Shapes[dice.Roll(static_cast<int32_t>(std::size(Shapes)))]);
  PutText(team.TacticsName, formation.name);

  const Kit home = MakeKit(dice, {});
  // Only the away shirt is kept apart from the home shirt and arms; its arms, shorts and socks may
  // repeat home colours.
  const Kit away = MakeKit(dice, {home.shirt, home.arms});
  team.HomeShirt = home.shirt;
  team.HomeArms = home.arms;
  team.HomeShorts = home.shorts;
  team.HomeSocks = home.socks;
  team.HomeKitStyle = home.style;
  team.AwayShirt = away.shirt;
  team.AwayArms = away.arms;
  team.AwayShorts = away.shorts;
  team.AwaySocks = away.socks;
  team.AwayKitStyle = away.style;
  SetLegacyColour(team.LegacyHomeColour, FifteenBit(team.HomeShirt));
  SetLegacyColour(team.LegacyAwayColour, FifteenBit(team.AwayShirt));

  // Drawn once and shared by the whole team, so clubs differ in level while players vary around
  // it. The bench is built from 5 less.
  const int32_t strength = dice.Between(62, 84);
  std::set<std::string> names;
  for (int32_t slot = 0; slot < 16; ++slot) {
    TPlayerRecord& player = team.Players[slot];
    std::string name;
    // A name already in this team is drawn again. The set is local, so two teams may still share a
    // name.
    do name = PersonName(club.country, dice);
    while (!names.insert(name).second);
    PutText(player.Name, name);
    player.Skin = Pick(SkinColours, dice);
    player.Hair = Pick(HairColours, dice);
    MakePlayer(player, SlotLine(formation, slot), slot < 11 ? strength : strength - 5, dice);
  }
  return team;
}

// Copies the record's memory as it stands, so the file layout is the struct's layout. Record must
// be plain data without pointers.
template <typename Record>
void Append(std::vector<uint8_t>& bytes, const Record& record) {
  const auto* first = reinterpret_cast<const uint8_t*>(&record);
  bytes.insert(bytes.end(), first, first + sizeof(Record));
}

bool WriteTeamset(const std::string& folder) {
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; i < ClubCount; ++i) Append(bytes, MakeTeam(Clubs[i], i));
  return WriteGameFile(folder, "Team Data/default.tdt", bytes);
}

bool WriteReferees(const std::string& folder) {
  // A fixed seed, apart from the club seeds, which run from 1 to 80.
  Dice dice(9001);
  TTeamRecord officials{};
  PutText(officials.Name, "Referees");
  std::set<std::string> names;
  for (int32_t i = 0; i < 16; ++i) {
    TPlayerRecord& referee = officials.Players[i];
    // Officials from all over the world.
    const auto country = static_cast<uint8_t>((i * 7 + 3) % CountryCount);
    // The country only steers the style of the name and is not stored. Steps of 7 through 40
    // countries do not repeat within 16 officials: the first is 3, the second 10, the seventh 45 -
    // 40 = 5.
    std::string name;
    do name = PersonName(country, dice);
    while (!names.insert(name).second);
    PutText(referee.Name, name);
    referee.Skin = Pick(SkinColours, dice);
    referee.Hair = Pick(HairColours, dice);
    // The match reads strictness from Control and the card chance in
    // percent from Speed.
    referee.Control = static_cast<uint8_t>(dice.Between(50, 85));
    referee.Speed = static_cast<uint8_t>(dice.Between(15, 60));
    referee.StoredSpeed = referee.Speed;
    referee.Stamina = static_cast<uint8_t>(dice.Between(70, 90));
  }
  std::vector<uint8_t> bytes;
  Append(bytes, officials);
  return WriteGameFile(folder, "sys/referee.dat", bytes);
}

const DataWriter teamset("teamset", WriteTeamset);
const DataWriter referees("referees", WriteReferees);

}  // namespace

// An index out of range gives the first or last club. Both arguments are clamped alike, so club
// and seed stay matched.
TTeamRecord DefaultTeam(int32_t index) {
  return MakeTeam(Clubs[std::clamp(index, 0, ClubCount - 1)], std::clamp(index, 0, ClubCount - 1));
}
