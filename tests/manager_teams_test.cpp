// Teamsets, referees and the name routines.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/manager/manager.h"
#include "game/shell/shell.h"
#include "tests/support/testing.h"

namespace {

using testing_support::HeadlessTest;

// A teamset file is a run of these records with no header, so record t starts at byte t *
// TeamSize.
constexpr size_t TeamSize = sizeof(TTeamRecord);

std::string ReadWhole(const std::string& path) {
  // Binary mode keeps line-end translation from altering bytes. A file that can't be opened comes
  // back as an empty string.
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A team record's bytes with a readable name in every name field.
std::string TeamBytes(const std::string& name) {
  // The zero fill ends each copied name and leaves the other fields at 0. Players start at byte 29
  // and take 43 bytes each, so 16 of them end at 717, where the short name begins.
  std::string bytes(TeamSize, '\0');
  std::memcpy(&bytes[0], name.data(), name.size());
  for (int p = 0; p < 16; ++p) {
    const std::string player = "Player " + std::string(1, static_cast<char>('A' + p));
    std::memcpy(&bytes[29 + 43 * p], player.data(), player.size());
  }
  std::memcpy(&bytes[735], "442", 3);
  return bytes;
}

class TeamsetTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The team table, the referees and the counts are globals, so records left by one test would
    // otherwise show up in the next.
    std::memset(Teams, 0, sizeof(Teams));
    std::memset(&RefereeTeam, 0, sizeof(RefereeTeam));
    TeamCount = LoadedTeamCount = 0;
    // SaveTeamset writes to the file named here and to none when the name is empty, so a name must
    // not carry over between tests. TearDown clears it again for tests outside this fixture.
    TeamsetFileName.clear();
  }
  void TearDown() override {
    TeamsetFileName.clear();
    HeadlessTest::TearDown();
  }
};

TEST_F(TeamsetTest, RecordFieldsLieAtTheirFileOffsets) {
  // Distinct bytes at the documented offsets reach the named fields, and
  // the record goes back to the file byte for byte.
  std::string bytes = TeamBytes("Offset Town");
  const struct {
    size_t offset;
    uint8_t value;
  } marks[] = {{21, 0x34},  {22, 0x12},  {25, 11},  {26, 12},  {27, 13},  {28, 14},
               {734, 3},    {755, 21},   {756, 22}, {757, 23}, {758, 24}, {759, 5},
               {760, 6},    {761, 39},   {762, 94}, {763, 7},  {770, 8},
               // player 3: skin, hair, the seven ratings, the game's bytes
               {29 + 129 + 21, 31}, {29 + 129 + 22, 32}, {29 + 129 + 23, 33},
               {29 + 129 + 24, 34}, {29 + 129 + 25, 35}, {29 + 129 + 26, 36},
               {29 + 129 + 27, 37}, {29 + 129 + 28, 38}, {29 + 129 + 29, 39},
               {29 + 129 + 31, 41}, {29 + 129 + 32, 42}, {29 + 129 + 33, 1},
               {29 + 129 + 34, 2},  {29 + 129 + 36, 46}, {29 + 129 + 42, 47}};
  // Player 3 starts at 29 + 3 * 43 = 158. The marks skip his bytes 30 and 35 because loading
  // rewrites both, and the byte-for-byte comparison at the end would then fail.
  for (const auto& mark : marks) bytes[mark.offset] = static_cast<char>(mark.value);
  std::memcpy(&bytes[717], "Offset", 6);
  // The speed at 30 is taken from 24 on loading; the suspension at 35 is cleared.
  bytes[29 + 129 + 30] = 34;
  folder_.Write("set.tdt", bytes);

  ASSERT_TRUE(LoadTeamset("set.tdt"));
  const TTeamRecord& team = Teams[0];
  EXPECT_STREQ(team.Name, "Offset Town");
  // The colour is stored low byte first: 0x34 at 21 and 0x12 at 22 read as 0x1234.
  EXPECT_EQ(LegacyColour(team.LegacyHomeColour), 0x1234);
  EXPECT_EQ(team.HomeShirt, 11);
  EXPECT_EQ(team.AwayShorts, 14);
  EXPECT_STREQ(team.ShortName, "Offset");
  EXPECT_EQ(team.PlayStyle, 3);
  EXPECT_STREQ(team.TacticsName, "442");
  EXPECT_EQ(team.HomeArms, 21);
  EXPECT_EQ(team.AwaySocks, 24);
  EXPECT_EQ(team.HomeKitStyle, 5);
  EXPECT_EQ(team.AwayKitStyle, 6);
  EXPECT_EQ(team.Country, 39);
  EXPECT_EQ(team.RatingFactor, 94);
  const TPlayerRecord& player = team.Players[3];
  EXPECT_STREQ(player.Name, "Player D");
  EXPECT_EQ(player.Skin, 31);
  EXPECT_EQ(player.Control, 33);
  EXPECT_EQ(player.Speed, 34);
  EXPECT_EQ(player.Keeping, 35);
  EXPECT_EQ(player.Shooting, 36);
  EXPECT_EQ(player.Passing, 37);
  EXPECT_EQ(player.Stamina, 38);
  EXPECT_EQ(player.Tackling, 39);
  EXPECT_EQ(player.StoredSpeed, 34);
  EXPECT_EQ(player.SeasonGoals, 41);
  EXPECT_EQ(player.MatchCards, 1);
  EXPECT_EQ(player.MatchGoals, 2);
  EXPECT_EQ(player.Suspension, 0);

  // A new name keeps the loaded file out of the comparison, so the bytes read back can only be
  // those SaveTeamset wrote.
  TeamsetFileName = "copy.tdt";
  SaveTeamset();
  EXPECT_EQ(ReadWhole("copy.tdt"), bytes);
}

TEST_F(TeamsetTest, CountsWholeRecordsOnly) {
  std::string three;
  for (const char* name : {"One", "Two", "Three"}) three += TeamBytes(name);
  folder_.Write("three.tdt", three + std::string(100, 'x'));
  ASSERT_TRUE(LoadTeamset("three.tdt"));
  EXPECT_EQ(TeamCount, 3);
  EXPECT_EQ(LoadedTeamCount, 3);
  EXPECT_EQ(TeamGridRows, 27);
  EXPECT_STREQ(Teams[2].Name, "Three");
  // The lower-case x also shows that names past the count are not capitalised on loading.
  EXPECT_EQ(Teams[3].Name[0], 'x');  // the partial record is read but not counted

  folder_.Write("short.tdt", std::string(TeamSize - 1, 'a'));
  EXPECT_FALSE(LoadTeamset("short.tdt"));
  // A failed load does not keep the former teams in play: the count drops from 3 to 0.
  EXPECT_EQ(TeamCount, 0);
  EXPECT_FALSE(LoadTeamset("missing.tdt"));
  EXPECT_EQ(TeamCount, 0);
}

TEST_F(TeamsetTest, KeepsAtMost255TeamsAndWritesBackAllItRead) {
  // Competition records hold a team in one byte, 255 meaning none: the
  // game uses 255 teams of a longer file, and never loses the rest.
  std::string bytes;
  for (int t = 0; t < 300; ++t) bytes += TeamBytes("Team " + std::to_string(t));
  folder_.Write("big.tdt", bytes);
  ASSERT_TRUE(LoadTeamset("big.tdt"));
  EXPECT_EQ(TeamCount, 255);
  // Of the 300 records 257 are read into the table and 255 are in play. LoadedTeamCount keeps the
  // larger number because SaveTeamset writes by it, which is why the copy is 257 records long.
  EXPECT_EQ(LoadedTeamCount, 257);
  EXPECT_STREQ(Teams[256].Name, "Team 256");
  TeamsetFileName = "big copy.tdt";
  SaveTeamset();
  EXPECT_EQ(ReadWhole("big copy.tdt"), bytes.substr(0, 257 * TeamSize));
}

TEST_F(TeamsetTest, PlayStyleFiveOrMoreBecomesTwo) {
  std::string bytes;
  for (uint8_t style : {0, 4, 5, 7, 255}) {
    std::string team = TeamBytes("Styled");
    team[734] = static_cast<char>(style);
    bytes += team;
  }
  folder_.Write("styles.tdt", bytes);
  ASSERT_TRUE(LoadTeamset("styles.tdt"));
  // Styles 0 to 4 are kept as they are; 5 is the first value replaced, and 255 shows that the byte
  // is compared as unsigned.
  const uint8_t expected[] = {0, 4, 2, 2, 2};
  for (int t = 0; t < 5; ++t) EXPECT_EQ(Teams[t].PlayStyle, expected[t]) << t;
}

TEST_F(TeamsetTest, SaveTeamsetRestoresSpeedsWithoutWritingByDefault) {
  std::string bytes = TeamBytes("Tired");
  bytes[29 + 43 * 4 + 24] = 80;
  folder_.Write("set.tdt", bytes);
  ASSERT_TRUE(LoadTeamset("set.tdt"));
  // Loading copies the speed at the player's byte 24 into StoredSpeed, which holds the rested
  // value while Speed changes during play.
  EXPECT_EQ(Teams[0].Players[4].StoredSpeed, 80);
  Teams[0].Players[4].Speed = 71;  // a match wore him out
  // Restoring comes before any writing and does not depend on it: Speed returns from 71 to 80
  // although no file name is set. The folder must still hold only set.tdt afterwards.
  SaveTeamset();
  EXPECT_EQ(Teams[0].Players[4].Speed, 80);
  // Without a file name nothing is written.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(ReadWhole("set.tdt"), bytes);
}

TEST_F(TeamsetTest, NamesAreUnpackedCapitalisedAndTerminated) {
  std::string bytes = TeamBytes("");
  // team name in the old form, over-long length byte for the tactics name
  const std::string name = std::string("\x08Rovers FCjunk");
  std::memcpy(&bytes[0], name.data(), name.size());
  // A first byte below 32 is taken as a length. The tactics field has 20 bytes, so 31 is cut to 19
  // characters, which leaves the last byte for the terminator.
  bytes[735] = 31;
  for (int i = 0; i < 19; ++i) bytes[736 + i] = static_cast<char>('a' + i);
  // player 0: "\x05SMITH" and more; player 1 fills all 21 bytes
  const std::string smith = "\x05SMITHxyz";
  std::memcpy(&bytes[29], smith.data(), smith.size());
  for (int i = 0; i < 21; ++i) bytes[29 + 43 + i] = 'Q';
  // an unterminated short name
  for (int i = 0; i < 17; ++i) bytes[717 + i] = 'S';
  folder_.Write("old.tdt", bytes);
  ASSERT_TRUE(LoadTeamset("old.tdt"));
  const TTeamRecord& team = Teams[0];
  // The length byte 8 counts the space, so the text stops after the F and the rest of the field is
  // dropped.
  EXPECT_STREQ(team.Name, "Rovers F");
  EXPECT_EQ(FieldText(team.TacticsName), "abcdefghijklmnopqrs");
  EXPECT_EQ(team.TacticsName[19], 0);
  EXPECT_STREQ(team.Players[0].Name, "Smith");
  // With no length byte and no zero, the first 20 characters are kept and the 21st byte becomes
  // the terminator.
  EXPECT_EQ(FieldText(team.Players[1].Name), "Q" + std::string(19, 'q'));
  // The short name is only terminated, not capitalised; otherwise all letters after the first
  // would be lower case.
  EXPECT_EQ(FieldText(team.ShortName), std::string(16, 'S'));
  // The bytes behind the fields are untouched.
  EXPECT_EQ(team.LegacyHomeColour[0], 0);
  // Skin is the byte straight after the 21-byte name, so a terminator written one place too far,
  // or a letter spilling over, would land near here.
  EXPECT_EQ(team.Players[1].Skin, 0);
}

// A capital follows the start, a space, a full stop or a leading Mc, but not an apostrophe.
// One-letter names and bytes outside ASCII stay as they are. A length byte is unpacked first. In
// the table "\x03" stands apart from "abc" because a, b and c would be read as more hex digits.
TEST(NameRoutines, CapitaliseName) {
  struct Case {
    const char* stored;
    const char* loaded;
  } cases[] = {
      {"JOHN SMITH", "John Smith"}, {"mcdonald", "McDonald"},   {"j.r. ewing", "J.R. Ewing"},
      {"o'neil", "O'neil"},         {"van basten", "Van Basten"}, {"a", "a"},
      {"Mc", "Mc"},                 {"MCX", "McX"},             {"", ""},
      {"ab ", "Ab "},               {"\xC9LAN \xE9t\xE9", "\xC9lan \xE9t\xE9"},
      {"\x05SMITH more", "Smith"},  {"\x03" "abc", "Abc"},       {"\x01x", "x"},
  };
  for (const Case& c : cases) {
    // The zero fill supplies the terminator that the copy leaves out, so a stored name may have at
    // most 20 characters.
    char field[21] = {};
    std::memcpy(field, c.stored, std::strlen(c.stored));
    CapitaliseName(field);
    EXPECT_STREQ(field, c.loaded) << c.stored;
  }
}

TEST(NameRoutines, UnpackStoredName) {
  struct Case {
    std::string stored;  // the whole field, 21 bytes
    std::string text;
  } cases[] = {
      {std::string("\x05SMITH") + std::string(15, 'z'), "SMITH"},
      {std::string("\x14") + std::string(20, 'L'), std::string(20, 'L')},  // fills the field
      {std::string("\x1F") + std::string(20, 'L'), std::string(20, 'L')},  // 31 is cut to 20
      {std::string(21, 'N'), std::string(20, 'N')},                        // no zero byte
      {std::string("Plain\0rest of it", 16) + std::string(5, '\0'), "Plain"},
      {std::string(21, '\0'), ""},
  };
  for (const Case& c : cases) {
    // One guard byte on each side of the 21-byte field: a write just before or just after it
    // changes 0x7E and fails the test.
    char guarded[23];
    std::memset(guarded, 0x7E, sizeof(guarded));
    char* field = guarded + 1;
    // Copies a fixed 21 bytes, so each stored string in the table must be exactly that long: a
    // length byte, 5 letters and 15 fillers, for example.
    std::memcpy(field, c.stored.data(), 21);
    UnpackStoredName(field, 21);
    EXPECT_EQ(FieldText(field, 21), c.text);
    EXPECT_EQ(guarded[0], 0x7E);
    EXPECT_EQ(guarded[22], 0x7E);
  }
}

TEST_F(TeamsetTest, RefereesLoadFromAShortFile) {
  std::string bytes = TeamBytes("Referees");
  // The zero is copied too, because these 8 bytes replace all of "Player A".
  std::memcpy(&bytes[29], "REF ONE\0", 8);
  bytes[29 + 24] = 40;
  bytes[29 + 35] = 3;
  // 100 bytes hold player 0, at 29 to 71, and the start of player 1. Player 2 begins at 115, so he
  // and those after him must come out empty, not with leftovers.
  folder_.Write("referee.dat", bytes.substr(0, 100));
  ASSERT_TRUE(LoadReferees("referee.dat"));
  EXPECT_STREQ(RefereeTeam.Players[0].Name, "Ref One");
  EXPECT_EQ(RefereeTeam.Players[0].StoredSpeed, 40);
  EXPECT_EQ(RefereeTeam.Players[0].Suspension, 0);
  EXPECT_STREQ(RefereeTeam.Players[2].Name, "");
  EXPECT_STREQ(RefereeTeam.Players[15].Name, "");

  folder_.Write("empty.dat", "");
  EXPECT_FALSE(LoadReferees("empty.dat"));
  EXPECT_FALSE(LoadReferees("none.dat"));
}

TEST_F(TeamsetTest, FitTeamNamesCutsFromTheEnd) {
  // Ten pixels a character: 13 characters are 130 pixels, 10 fit.
  SetText(Teams[0].Name, "Fellbridge Tn");
  SetText(Teams[1].Name, "Short");
  SetText(Teams[2].Name, "Not counted at all");
  TeamCount = 2;
  // The callback measures the text as it is shortened: 13 characters give 130, and cutting goes on
  // until 10 give 100. Teams[2] is longer still but lies past TeamCount.
  FitTeamNames([](std::string_view text) { return static_cast<int32_t>(text.size()) * 10; });
  EXPECT_STREQ(Teams[0].Name, "Fellbridge");
  EXPECT_STREQ(Teams[1].Name, "Short");
  EXPECT_STREQ(Teams[2].Name, "Not counted at all");
  // A width that never fits must end at the empty name, although even that measures 1000.
  FitTeamNames([](std::string_view) { return 1000; });
  EXPECT_STREQ(Teams[0].Name, "");
}

TEST_F(TeamsetTest, ClearSuspensionsCoversTheLoadedTeams) {
  TeamCount = 2;
  Teams[1].Players[15].Suspension = 2;
  // Index 2 is the first team past the count of 2, so its suspension has to survive.
  Teams[2].Players[0].Suspension = 2;
  ClearSuspensions();
  EXPECT_EQ(Teams[1].Players[15].Suspension, 0);
  EXPECT_EQ(Teams[2].Players[0].Suspension, 2);
}

TEST(TeamTables, LookupsStayInsideTheTables) {
  EXPECT_STREQ(CountryCode(0), "ENG");
  EXPECT_STREQ(CountryCode(39), "BUL");
  // Index 39 is the last country, so 40 and above fall back to entry 0. Kit styles end at 6 in the
  // same way. The fallback matters because these indexes come straight from bytes in a file.
  EXPECT_STREQ(CountryCode(40), "ENG");
  EXPECT_STREQ(CountryCode(255), "ENG");
  EXPECT_STREQ(KitStyleName(4), "Hoops");
  EXPECT_STREQ(KitStyleName(6), "Hoop");
  EXPECT_STREQ(KitStyleName(7), "Normal");
  EXPECT_EQ(CountryIndex(39), 39);
  EXPECT_EQ(CountryIndex(40), 0);
  EXPECT_EQ(KitStyleIndex(6), 6);
  EXPECT_EQ(KitStyleIndex(200), 0);
}

}  // namespace
