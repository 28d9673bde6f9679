// The team editor: its teamset operations as tables, and its windows driven
// without a display.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editors/team/clr.h"
#include "editors/team/teamd.h"
#include "engine/krgdx.h"
#include "game/manager/manager.h"
#include "game/shell/shell.h"
#include "tests/support/qt_application.h"
#include "tests/support/testing.h"
#include "tools/qvdata/palette.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HeadlessTest;

// Size of one team record. A teamset file is these records end to end with no header, so the tests
// use this number to cut a file into teams and to turn a file length into a team count.
constexpr size_t TeamSize = sizeof(TTeamRecord);

// ---- Qt without a display

[[maybe_unused]] ::testing::Environment* const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing_support::QtApplication);

// ---- Records and files

std::string ReadWhole(const fs::path& path) {
  // Binary mode matters because the records hold zero bytes and arbitrary values that must arrive
  // unchanged. A file that cannot be opened gives an empty string, so a missing file shows up as a
  // failed comparison or size check in the caller.
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Fills a fixed-size name field the way the records hold one: text, then zeros to the end of the
// field. At most N - 1 characters are copied, so the last byte stays zero; a longer text is cut
// without an error. Clearing first matters to the tests that compare whole records byte by byte.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// A team with distinct ratings (no player of the old single-rating form)
// and marks in the bytes the editor never writes.
TTeamRecord MakeTeam(const std::string& name, int strength = 70) {
  // Value-initialising clears the whole record, so fields not set below are zero and two teams
  // made with the same arguments are equal byte for byte.
  TTeamRecord team{};
  Put(team.Name, name);
  Put(team.ShortName, name.substr(0, 6));
  Put(team.TacticsName, "442");
  team.HomeShirt = 221;
  team.HomeArms = 255;
  team.HomeShorts = 3;
  team.HomeSocks = 190;
  // Style 1 goes with a shirt and arms of different colours (221 and 255). The away kit has both
  // at 56 and keeps style 0, which is what CompactTeams would make of it, so a team from here
  // passes through a compaction unchanged.
  team.HomeKitStyle = 1;
  team.AwayShirt = 56;
  team.AwayArms = 56;
  team.AwayShorts = 255;
  team.AwaySocks = 56;
  team.Country = 4;
  team.PlayStyle = 3;
  team.RatingFactor = 97;
  // A mark in a reserved byte. Tests that reset, save or reload a team look for it to see that
  // bytes without a control in the editor survive.
  team.Reserved763[2] = 0x5A;
  for (int i = 0; i < 16; ++i) {
    TPlayerRecord& p = team.Players[i];
    Put(p.Name, "Player " + std::string(1, static_cast<char>('A' + i)));
    p.Skin = 224;
    p.Hair = 45;
    // The offsets keep the ratings apart: strength 70 gives keeping 40, control 70, speed 71,
    // shooting 68, passing 73, stamina 66 and tackling 75. Reading a file therefore does not take
    // the player for one with a single common rating. Strength must be at least 30, or the keeping
    // value would wrap around in its unsigned byte.
    p.Keeping = static_cast<uint8_t>(strength - 30);
    p.Control = static_cast<uint8_t>(strength);
    p.Speed = static_cast<uint8_t>(strength + 1);
    p.Shooting = static_cast<uint8_t>(strength - 2);
    p.Passing = static_cast<uint8_t>(strength + 3);
    p.Stamina = static_cast<uint8_t>(strength - 4);
    p.Tackling = static_cast<uint8_t>(strength + 5);
    p.StoredSpeed = 44;
    p.SeasonGoals = 3;
    p.Reserved36[6] = 0x77;
  }
  return team;
}

// Gives the raw memory of the record, so an equality check covers the reserved bytes and whatever
// stands behind a name's zero byte, which a field by field comparison would miss.
std::string Bytes(const TTeamRecord& team) {
  return std::string(reinterpret_cast<const char*>(&team), TeamSize);
}

std::string Bytes(const TPlayerRecord& player) {
  return std::string(reinterpret_cast<const char*>(&player), sizeof player);
}

// Joins the records without a separator, which is exactly the content of a teamset file. The
// result serves both to write input files and to compare written ones.
std::string Bytes(const std::vector<TTeamRecord>& teams) {
  std::string bytes;
  for (const TTeamRecord& team : teams) bytes += Bytes(team);
  return bytes;
}

// Copies the names of the listed teams, those below TeamCount, into strings of their own, so the
// result stays valid when Teams is changed afterwards. The order is that of the slots.
std::vector<std::string> ListedNames() {
  std::vector<std::string> names;
  for (int32_t i = 0; i < TeamCount; ++i) names.emplace_back(FieldText(Teams[i].Name));
  return names;
}

// Loads the global palette from the built-in table, so the colour searches work without a window
// or a picture file. Tests that overwrite entries call this again before they need the real
// colours.
void UseGamePalette() {
  for (int i = 0; i < 256; ++i) {
    const platform::PaletteEntry& c = GamePaletteColours()[i];
    GamePalette[i] = {c.red, c.green, c.blue, 0};
  }
}

// Teams in slots 0.. and the rest free, as after a compaction.
void SetTeams(const std::vector<TTeamRecord>& teams) {
  // The order matters: clearing removes what an earlier call left in the reserved bytes, resetting
  // then marks the slots as free, and the copy puts the teams over the first ones. CompactTeams
  // comes last because it works out TeamCount. An empty vector gives a set with no teams.
  std::memset(static_cast<void*>(Teams), 0, sizeof Teams);
  for (int32_t slot = 0; slot < EditorTeamSlots; ++slot) ResetTeamSlot(slot);
  std::copy(teams.begin(), teams.end(), Teams);
  CompactTeams();
}

class TeamDataTest : public HeadlessTest {
 protected:
  // Teams, TeamCount and GamePalette are globals shared by the tests in this program, so they are
  // put into a known state before a test body runs. The base set-up goes first; it provides the
  // folder the file tests write to.
  void SetUp() override {
    HeadlessTest::SetUp();
    UseGamePalette();
    std::memset(static_cast<void*>(Teams), 0, sizeof Teams);
    TeamCount = 0;
  }
};

// ---- Numbers

TEST(TeamNumbers, ScaleRatingRoundsHalvesToEvenAndKeepsTo50To99) {
  // The value is a rating times a percentage, and the result is that divided by 100, rounded, then
  // held to 50 to 99. 75 x 98 is 73.5 and goes up to the even 74, while 75 x 102 is 76.5 and goes
  // down to the even 76. 99 x 102 rounds to 101 and is cut to 99; 50 x 98 gives 49 and is lifted
  // to 50.
  const struct {
    int32_t value, scaled;
  } cases[] = {{60 * 98, 59},  {75 * 98, 74},  {75 * 102, 76}, {99 * 102, 99},
               {50 * 98, 50},  {40 * 102, 50}, {100 * 98, 98}, {85 * 102, 87},
               {65 * 102, 66}, {0, 50}};
  for (const auto& c : cases) EXPECT_EQ(ScaleRating(c.value), c.scaled) << c.value;
}

TEST(TeamNumbers, TextToRatingReadsWholeNumbersAndGivesZeroForTheRest) {
  // The conversion does not limit the value: 150 and -5 come back as they are, and it is the
  // rating edits that bring them into range. A leading space is accepted, a trailing letter spoils
  // the whole text, and a number too large for 32 bits counts as unreadable and gives 0.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"", 0},     {"75", 75}, {"100", 100}, {"150", 150}, {"-5", -5}, {"abc", 0},
               {"-", 0},    {"12a", 0}, {" 42", 42},  {"99999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(TextToRating(c.text), c.value) << '"' << c.text << '"';
}

TEST(TeamNumbers, TitlesAndCaptions) {
  EXPECT_EQ(FormatTitle("Quorvel - Team Editor [ # ]", "default.tdt"), "Quorvel - Team Editor [ default.tdt ]");
  EXPECT_EQ(FormatTitle("a#b#c", "X"), "aXb#c");  // the first "#" only
  // Without a "#" the name is put in front of the text instead of being dropped. The next case
  // shows the other limit: a result longer than 255 characters is cut to 255.
  EXPECT_EQ(FormatTitle("no hash", "X"), "Xno hash");
  EXPECT_EQ(FormatTitle("#", std::string(300, 'n')).size(), 255u);
  EXPECT_EQ(StripAmpersands("&Add &Team&&"), "Add Team");
  EXPECT_EQ(FileNameOnly("/home/u/sets/My Set.tdt"), "My Set.tdt");
  // Both kinds of slash end a folder name, whatever the platform, so a path written with
  // backslashes is also reduced to the file's name.
  EXPECT_EQ(FileNameOnly("Team Data\\default.tdt"), "default.tdt");
  EXPECT_EQ(FileNameOnly("plain.tdt"), "plain.tdt");
}

TEST_F(TeamDataTest, TeamRatingIsTheMeanOfThePlayerValuesRoundedToTenths) {
  // Each case gives the sixteen player values (all six outfield ratings at
  // the value; keepers 0 and 12 count keeping and speed).
  const struct {
    std::vector<int> values;
    double rating;
    const char* text;
  } cases[] = {
      {{70, 71, 70, 71, 70, 71, 70, 71, 70, 71, 70, 71, 70, 71, 70, 71}, 70.5, "70.5"},
      {{70, 70, 70, 70, 70, 70, 70, 70, 72, 72, 72, 72, 72, 72, 72, 72}, 71.0, "71"},
      // Sum 1124: 702.5 tenths go to the even 702.
      {{70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 74, 70, 70, 70}, 70.2, "70.2"},
      // Sum 1129: 705.625 tenths round to 706.
      {{70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 79}, 70.6, "70.6"},
  };
  for (const auto& c : cases) {
    TTeamRecord team = MakeTeam("Rated");
    for (int i = 0; i < 16; ++i) {
      TPlayerRecord& p = team.Players[i];
      // Setting all the ratings to one number makes the player's value that number whichever way
      // it is worked out, as a mean of six or from keeping and speed. The cases then test the team
      // mean and its rounding alone.
      p.Speed = p.Control = p.Tackling = p.Passing = p.Shooting = p.Stamina = static_cast<uint8_t>(c.values[i]);
      p.Keeping = static_cast<uint8_t>(c.values[i]);
    }
    SetTeams({team});
    EXPECT_DOUBLE_EQ(TeamRating(0), c.rating);
    EXPECT_EQ(RatingText(TeamRating(0)), c.text);
  }
  // Keepers count keeping and speed only.
  TTeamRecord keepers = MakeTeam("Keepers");
  for (int i = 0; i < 16; ++i) {
    TPlayerRecord& p = keepers.Players[i];
    p.Speed = p.Control = p.Tackling = p.Passing = p.Shooting = p.Stamina = 60;
    p.Keeping = 60;
  }
  // Players 0 and 12 get a high keeping rating that lifts their value, while the same keeping at
  // player 11 must have no effect. If 11 counted as well, the sum would be 1019 instead of 999 and
  // the text 63.7 instead of 62.4.
  keepers.Players[0].Keeping = 100;  // (100 + 60) div 2 = 80
  keepers.Players[12].Keeping = 99;  // (99 + 60) div 2 = 79
  keepers.Players[11].Keeping = 100;  // not a keeper here: 60
  SetTeams({keepers});
  EXPECT_EQ(RatingText(TeamRating(0)), "62.4");  // (14 x 60 + 80 + 79) / 16 = 62.44
}

TEST_F(TeamDataTest, NearestColourTakesTheLowestIndexOfEqualDistances) {
  EXPECT_EQ(NearestPaletteColour(255, 255, 255), 255);
  EXPECT_EQ(NearestPaletteColour(0, 0, 0), 0);
  // Entries 30 and 40 are the same colour, so the search has to settle a tie. For the exact colour
  // both are at distance zero, and for (200, 10, 11) both are equally far off; index 30 wins each
  // time.
  GamePalette[40] = {200, 10, 10, 0};
  GamePalette[30] = {200, 10, 10, 0};
  GamePalette[20] = {202, 10, 10, 0};
  GamePalette[10] = {198, 10, 10, 0};  // as near as 20, and lower
  EXPECT_EQ(NearestPaletteColour(200, 10, 10), 30);
  EXPECT_EQ(NearestPaletteColour(200, 10, 11), 30);
  // With the two exact entries blacked out, 20 and 10 remain, each two steps away in red but on
  // opposite sides. The lower index, 10, has to win.
  GamePalette[30] = {0, 0, 0, 0};
  GamePalette[40] = {0, 0, 0, 0};
  EXPECT_EQ(NearestPaletteColour(200, 10, 10), 10);
  // 15-bit words: five bits a channel, times 8.
  UseGamePalette();
  // Builds a 15-bit word with red in the lowest five bits, green in the middle and blue at the
  // top. Dropping three bits and multiplying by 8 loses precision, so the expected value is the
  // palette colour nearest to the shortened channels, not index 221 itself. The all-ones word
  // gives 31 x 8 = 248 a channel, not 255.
  const platform::PaletteEntry red = GamePaletteColours()[221];
  const uint16_t word = static_cast<uint16_t>((red.red >> 3) | ((red.green >> 3) << 5) | ((red.blue >> 3) << 10));
  EXPECT_EQ(Nearest15BitColour(word), NearestPaletteColour((red.red >> 3) * 8, (red.green >> 3) * 8, (red.blue >> 3) * 8));
  EXPECT_EQ(Nearest15BitColour(0x7FFF), NearestPaletteColour(248, 248, 248));
}

// ---- Slots

TEST_F(TeamDataTest, AFreedSlotGetsDefaultPlayersAndKeepsEverythingElse) {
  TTeamRecord team = MakeTeam("Long Player Names");
  Put(team.Players[4].Name, "Abcdefghijklmnopqrst");
  // The slot is filled directly because the test needs a single team in slot 5 with free slots
  // before it; SetTeams would compact and move it to the front.
  Teams[5] = team;
  ResetTeamSlot(5);
  const TTeamRecord& freed = Teams[5];
  EXPECT_TRUE(TeamSlotFree(freed));
  // The team name is longer than "empty", so this checks that the rest of the 21-byte name field
  // is cleared. Player names are treated differently: there the bytes behind the new zero byte
  // keep their old content.
  EXPECT_EQ(std::string(freed.Name, 21), std::string("empty") + std::string(16, '\0'));
  for (int i = 0; i < 16; ++i) {
    const TPlayerRecord& p = freed.Players[i];
    EXPECT_EQ(FieldText(p.Name), "player" + std::to_string(i + 1));
    EXPECT_EQ(p.Skin, 227);
    EXPECT_EQ(p.Hair, 117);
    EXPECT_EQ(p.Keeping, i == 0 || i == 11 ? 85 : 60) << i;
    for (uint8_t rating : {p.Control, p.Speed, p.Shooting, p.Passing, p.Stamina, p.Tackling}) EXPECT_EQ(rating, 75);
    EXPECT_EQ(p.StoredSpeed, 44);
    EXPECT_EQ(p.Reserved36[6], 0x77);
  }
  // "player5" and its zero; the rest of the old name stays.
  EXPECT_EQ(std::string(freed.Players[4].Name + 8, 12), "ijklmnopqrst");
  EXPECT_EQ(freed.HomeShirt, 221);
  EXPECT_EQ(freed.Country, 4);
  EXPECT_EQ(freed.Reserved763[2], 0x5A);
  EXPECT_STREQ(freed.TacticsName, "442");
}

TEST_F(TeamDataTest, CompactionMovesTeamsToTheFrontAndNormalisesOneColouredShirts) {
  std::vector<TTeamRecord> teams;
  for (int i = 0; i < 9; ++i) teams.push_back(MakeTeam("Club " + std::to_string(i)));
  // SetTeams only prepares the free slots here. The teams go in by hand so that the gaps and the
  // kit colours can be arranged before the one compaction under test.
  SetTeams({});
  for (int i = 0; i < 9; ++i) Teams[i] = teams[i];
  ResetTeamSlot(3);
  ResetTeamSlot(7);
  Teams[2].HomeArms = Teams[2].HomeShirt;  // style 1 on a one-coloured shirt
  Teams[4].AwayKitStyle = 5;               // away shirt = arms already
  CompactTeams();
  EXPECT_EQ(TeamCount, 7);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Club 0", "Club 1", "Club 2", "Club 4", "Club 5", "Club 6",
                                                     "Club 8"}));
  // Slots 3 and 7 were freed, so teams 0 to 2 stay, team 4 moves to slot 3 and team 8 to slot 6. A
  // kit whose shirt and arms share a colour goes back to style 0, while team 1 with its two
  // colours keeps style 1.
  EXPECT_EQ(Teams[2].HomeKitStyle, 0);
  EXPECT_EQ(Teams[1].HomeKitStyle, 1);
  EXPECT_EQ(Teams[3].AwayKitStyle, 0);
  for (int32_t slot = 7; slot < EditorTeamSlots; ++slot) EXPECT_TRUE(TeamSlotFree(Teams[slot])) << slot;
  EXPECT_EQ(Bytes(Teams[6]), Bytes(teams[8]));
}

// ---- Reading and writing

TEST_F(TeamDataTest, ReadingFreesPlaceholderTeams) {
  // A name that begins with TEAM in capitals is a placeholder, in that spelling only: "TEAMS" goes
  // and "Team 7" stays. "empty" counts in any mix of cases but only as the whole name, so "Empty
  // Town" stays. Blank names go too, yet " A " is kept with its spaces.
  const struct {
    const char* name;
    bool kept;
  } cases[] = {{"TEAM 7", false}, {"TEAMS", false}, {"eMpTy", false}, {"EMPTY", false}, {"   ", false},
               {"", false},       {"Team 7", true}, {"Teamsters", true}, {"Empty Town", true}, {" A ", true}};
  std::vector<TTeamRecord> teams;
  for (const auto& c : cases) teams.push_back(MakeTeam(c.name));
  folder_.Write("set.tdt", Bytes(teams));
  ReadTeamsetFile("set.tdt");
  CompactTeams();
  std::vector<std::string> kept;
  for (const auto& c : cases)
    if (c.kept) kept.emplace_back(c.name);
  EXPECT_EQ(ListedNames(), kept);
}

TEST_F(TeamDataTest, ReadingUnpacksTeamNamesAndCapitalisesPlayerNames) {
  TTeamRecord team = MakeTeam("x");
  // A packed name has its length in the first byte and the text behind it. The copy takes all of
  // the array: the length byte, seven letters and the closing zero.
  const char packed[] = "\x07Rangers";
  std::memcpy(team.Name, packed, sizeof packed);
  // Two steps are tested on player names: the first has no length byte and is only put into mixed
  // case, the second has to lose its length byte and then be capitalised as well.
  Put(team.Players[0].Name, "JOHN SMITH");
  Put(team.Players[1].Name, "\x05SMITH");
  // The literal is split in two because a, b and c are hex digits and would otherwise be read as
  // part of the escape.
  Put(team.ShortName, "\x03" "abc");  // the short name is not unpacked
  folder_.Write("set.tdt", Bytes(team));
  ReadTeamsetFile("set.tdt");
  EXPECT_STREQ(Teams[0].Name, "Rangers");
  EXPECT_STREQ(Teams[0].Players[0].Name, "John Smith");
  EXPECT_STREQ(Teams[0].Players[1].Name, "Smith");
  EXPECT_STREQ(Teams[0].ShortName, "\x03" "abc");
}

TEST_F(TeamDataTest, OldSingleRatingPlayersGetRatingsOfTheirOwn) {
  TTeamRecord team = MakeTeam("Old Timers");
  // The old colour words are given values that differ from the shirts MakeTeam sets, so the result
  // shows whether the shirts were taken from them.
  SetLegacyColour(team.LegacyHomeColour, 0x001F);  // pure red in 15 bits
  SetLegacyColour(team.LegacyAwayColour, 0x7C00);  // pure blue
  for (int i : {0, 9}) {
    TPlayerRecord& p = team.Players[i];
    // Five equal ratings, keeping among them, mark a player of the old form. Speed and stamina are
    // not part of the test for it, and they must come through the conversion unchanged.
    p.Control = p.Passing = p.Tackling = p.Shooting = p.Keeping = 80;
    p.Speed = 66;
    p.Stamina = 67;
  }
  // The near miss: four ratings agree but keeping is one higher, so the player must be left alone.
  // His 43 bytes, which start at 29 + 3 x 43 = 158 in the record, are compared with the input
  // below.
  TPlayerRecord& near = team.Players[3];
  near.Control = near.Passing = near.Tackling = near.Shooting = 80;
  near.Keeping = 81;
  TTeamRecord untouched = MakeTeam("New Style");
  folder_.Write("set.tdt", Bytes(std::vector<TTeamRecord>{team, untouched}));
  ReadTeamsetFile("set.tdt");

  const TPlayerRecord& forward = Teams[0].Players[9];
  EXPECT_EQ(forward.Shooting, 80);  // slot 9 plays up front
  // The derived ratings are checked as ranges: from a common 80 they lie 5 to 24 lower, which is
  // 56 to 75, and keeping lies 20 to 49 lower. The rating that belongs to the player's position
  // keeps the full 80: shooting for the forward, keeping for the keeper.
  for (uint8_t rating : {forward.Passing, forward.Tackling, forward.Control}) {
    EXPECT_GE(rating, 56);
    EXPECT_LE(rating, 75);
  }
  EXPECT_GE(forward.Keeping, 31);
  EXPECT_LE(forward.Keeping, 60);
  EXPECT_EQ(forward.Speed, 66);
  EXPECT_EQ(forward.Stamina, 67);
  const TPlayerRecord& keeper = Teams[0].Players[0];
  EXPECT_EQ(keeper.Keeping, 80);
  EXPECT_LE(keeper.Shooting, 75);
  EXPECT_EQ(Bytes(Teams[0].Players[3]), Bytes(team).substr(29 + 3 * 43, 43));
  EXPECT_EQ(Teams[0].HomeShirt, NearestPaletteColour(248, 0, 0));
  EXPECT_EQ(Teams[0].AwayShirt, NearestPaletteColour(0, 0, 248));
  // A team without such players keeps its shirts.
  EXPECT_EQ(Bytes(Teams[1]), Bytes(untouched));
}

TEST_F(TeamDataTest, ALowCommonRatingGivesDerivedRatingsOfAtLeastZero) {
  TTeamRecord team = MakeTeam("Weak");
  // With a common rating of 8 the reductions would go below zero. The ratings are unsigned bytes,
  // so a negative result would wrap to a number near 255; the check for at most 8 catches exactly
  // that.
  for (TPlayerRecord& p : team.Players) p.Control = p.Passing = p.Tackling = p.Shooting = p.Keeping = 8;
  folder_.Write("set.tdt", Bytes(team));
  ReadTeamsetFile("set.tdt");
  for (const TPlayerRecord& p : Teams[0].Players)
    for (uint8_t rating : {p.Control, p.Passing, p.Tackling, p.Shooting, p.Keeping}) EXPECT_LE(rating, 8);
}

TEST_F(TeamDataTest, ShortLongAndMissingFiles) {
  // A missing file: no teams.
  ReadTeamsetFile("missing.tdt");
  // The count is brought up to date by CompactTeams, not by the reading itself, so the tests call
  // the two as a pair before they look at TeamCount.
  CompactTeams();
  EXPECT_EQ(TeamCount, 0);

  // 258 records: the first 256 are the set, the 257th lands in slot 256.
  std::vector<TTeamRecord> many;
  for (int i = 0; i < 258; ++i) many.push_back(MakeTeam("Club " + std::to_string(i)));
  // The set is limited to 256 teams although the file holds more. TeamCount must stop at 256 even
  // though slot 256 then holds a named team.
  folder_.Write("many.tdt", Bytes(many));
  ReadTeamsetFile("many.tdt");
  CompactTeams();
  EXPECT_EQ(TeamCount, 256);
  EXPECT_STREQ(Teams[255].Name, "Club 255");
  EXPECT_STREQ(Teams[256].Name, "Club 256");

  // One record and a half: the half record is a team of zero ratings and
  // stays when its name came whole.
  const std::string bytes = Bytes(std::vector<TTeamRecord>{MakeTeam("Whole"), MakeTeam("Half")});
  // 300 bytes of the second record take in the 29 bytes before the players and six whole players,
  // so its name is complete although most of the team is missing.
  folder_.Write("short.tdt", bytes.substr(0, TeamSize + 300));
  ReadTeamsetFile("short.tdt");
  CompactTeams();
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Whole", "Half"}));
}

TEST_F(TeamDataTest, WritingPutsTheTeamsInOrderWithoutGapsAndReadsBackTheSame) {
  std::vector<TTeamRecord> teams;
  for (int i = 0; i < 9; ++i) teams.push_back(MakeTeam("Club " + std::to_string(i), 60 + i));
  SetTeams(teams);
  ResetTeamSlot(3);
  ResetTeamSlot(7);
  WriteTeamsetFile("out.tdt");
  std::vector<TTeamRecord> expected = teams;
  // The higher index is erased first; erasing 3 first would shift the later teams and make 7 point
  // at the wrong one.
  expected.erase(expected.begin() + 7);
  expected.erase(expected.begin() + 3);
  EXPECT_EQ(ReadWhole(folder_.path() / "out.tdt"), Bytes(expected));
  // Writing compacts the set in memory as well, so the slots and TeamCount match the file
  // afterwards. Anyone holding a slot number across a save has to look it up again.
  EXPECT_EQ(TeamCount, 7);

  ReadTeamsetFile("out.tdt");
  CompactTeams();
  ASSERT_EQ(TeamCount, 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Bytes(Teams[i]), Bytes(expected[i])) << i;

  // A set without teams still makes a file, of length zero, rather than none at all.
  SetTeams({});
  WriteTeamsetFile("none.tdt");
  EXPECT_TRUE(fs::exists(folder_.path() / "none.tdt"));
  EXPECT_EQ(fs::file_size(folder_.path() / "none.tdt"), 0u);
}

TEST_F(TeamDataTest, MergingFillsTheFreeSlotsInOrderAndDropsTheRest) {
  std::vector<TTeamRecord> first;
  for (int i = 0; i < 250; ++i) first.push_back(MakeTeam("Home " + std::to_string(i)));
  SetTeams(first);
  ResetTeamSlot(10);  // a free slot inside the set is filled first
  std::vector<TTeamRecord> second;
  for (int i = 0; i < 10; ++i) second.push_back(MakeTeam("Away " + std::to_string(i)));
  second[1] = MakeTeam("TEAM X");  // a placeholder: not merged
  folder_.Write("second.tdt", Bytes(second));

  // ReadTeamsetFile overwrites Teams, so the present set is copied aside first. MergeTeamsInto
  // then fills the free slots of that copy from the teams just read, and the merged set ends up in
  // Teams, where CompactTeams counts it.
  auto kept = std::make_unique<TTeamRecord[]>(TeamSlots);
  std::copy(Teams, Teams + TeamSlots, kept.get());
  ReadTeamsetFile("second.tdt");
  MergeTeamsInto(kept.get());
  CompactTeams();
  // 249 teams remain after slot 10 is freed, which leaves seven places: slot 10 and slots 250 to
  // 255. Nine real teams come in. Away 0 takes slot 10, Away 2 to Away 7 take the end, and Away 8
  // and Away 9 find no room.
  ASSERT_EQ(TeamCount, 256);
  EXPECT_STREQ(Teams[10].Name, "Away 0");
  EXPECT_STREQ(Teams[11].Name, "Home 11");
  EXPECT_STREQ(Teams[249].Name, "Home 249");
  std::vector<std::string> tail;
  for (int i = 250; i < 256; ++i) tail.emplace_back(Teams[i].Name);
  EXPECT_EQ(tail, (std::vector<std::string>{"Away 2", "Away 3", "Away 4", "Away 5", "Away 6", "Away 7"}));
}

// ---- Sorts

TEST_F(TeamDataTest, SortsByNameCountryAndRatingKeepEqualTeamsInOrder) {
  // The mark in RatingFactor identifies a team after sorting, which the names cannot do because
  // two of the teams are both called Zebra. It takes no part in the order.
  auto team = [](const char* name, uint8_t country, int strength, uint8_t mark) {
    TTeamRecord t = MakeTeam(name, strength);
    t.Country = country;
    t.RatingFactor = mark;
    return t;
  };
  const std::vector<TTeamRecord> teams = {team("Zebra", 3, 60, 1),      team("arsenal", 1, 75, 2),
                                          team("Aston Villa", 1, 70, 3), team("Arsenal", 2, 70, 4),
                                          team("Zebra", 0, 80, 5)};
  auto marks = [] {
    std::vector<int> order;
    for (int32_t i = 0; i < TeamCount; ++i) order.push_back(Teams[i].RatingFactor);
    return order;
  };
  SetTeams(teams);
  SortTeamsByName();
  // Byte order: capitals first, "r" before "s"; the two Zebras keep theirs.
  EXPECT_EQ(marks(), (std::vector<int>{4, 3, 1, 5, 2}));
  SetTeams(teams);
  SortTeamsByCountry();
  // Countries ascend from 0 to 3. The two teams of country 1 do not stay in input order: Aston
  // Villa comes before arsenal, which is their byte order by name.
  EXPECT_EQ(marks(), (std::vector<int>{5, 3, 2, 4, 1}));
  SetTeams(teams);
  SortTeamsByRating();
  // The highest rating comes first: 80, 75, 70, 70, 60. The two teams at 70 keep their input
  // order, 3 before 4, although their names would sort the other way.
  EXPECT_EQ(marks(), (std::vector<int>{5, 2, 3, 4, 1}));
  // Bytes after the zero byte take part in the name order.
  SetTeams({team("Same", 0, 70, 1), team("Same", 0, 70, 2)});
  // The names read the same, but the bytes behind the zero byte differ. The comparison covers the
  // field and not just the visible text, so the second team moves to the front.
  Teams[0].Name[10] = 'b';
  Teams[1].Name[10] = 'a';
  SortTeamsByName();
  EXPECT_EQ(marks(), (std::vector<int>{2, 1}));
}

// ---- Copy and paste

TEST_F(TeamDataTest, PastesTakeTheWholeTeamTheNamesOrAllButTheNames) {
  TTeamRecord source = MakeTeam("Source", 80);
  Put(source.Players[2].Name, "Abcdefghijklmnopqrst");
  TTeamRecord target = MakeTeam("Target", 60);
  Put(target.Players[2].Name, "Zyxwvutsrqponmlkjihg");
  Put(target.Players[5].Name, "Keep Me");
  target.Players[5].Hair = 0;
  SetTeams({source, target});
  // The copy is kept apart from Teams. It survives the later calls that rebuild the set, so one
  // CopyTeam serves all the pastes below.
  CopyTeam(0);
  const auto fresh = [&] { SetTeams({source, target}); };

  fresh();
  PasteTeam(1);
  EXPECT_EQ(Bytes(Teams[1]), Bytes(source));

  fresh();
  PastePlayerNames(1);
  // A name paste writes 16 characters and leaves the rest of the field. The source's 20 letters
  // are cut after "p", and the target's own letters 17 to 20, "jihg", stay behind them.
  EXPECT_EQ(std::string(Teams[1].Players[2].Name, 21), std::string("Abcdefghijklmnop") + "jihg" + '\0');
  EXPECT_EQ(std::string(Teams[1].Players[5].Name, 16), std::string(source.Players[5].Name, 16));
  EXPECT_EQ(Teams[1].Players[5].Speed, 61);  // the ratings stay
  EXPECT_STREQ(Teams[1].Name, "Target");

  fresh();
  PastePlayerRatings(1);
  const TPlayerRecord& p = Teams[1].Players[5];
  EXPECT_STREQ(p.Name, "Keep Me");
  EXPECT_EQ(p.Speed, 81);
  EXPECT_EQ(p.Hair, 45);
  // A player's record starts at 29 + 5 x 43 = 244 and its name takes the first 21 bytes. The
  // remaining 22 hold colours, ratings and reserved bytes, and a ratings paste takes all of them
  // from the source.
  EXPECT_EQ(Bytes(Teams[1]).substr(29 + 5 * 43 + 21, 22), Bytes(source).substr(29 + 5 * 43 + 21, 22));
  // A name of more than 16 characters is written back cut to 16.
  EXPECT_STREQ(Teams[1].Players[2].Name, "Zyxwvutsrqponmlk");
  EXPECT_STREQ(Teams[1].Name, "Target");

  // With no listed team there, nothing happens.
  fresh();
  PasteTeam(2);
  EXPECT_TRUE(TeamSlotFree(Teams[2]));
}

// ---- The main window

// Presses and releases a mouse button on a widget.
void Click(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           QPoint at = QPoint(3, 3)) {
  // The events are sent, not posted, so the handlers have run when Click returns. If the click
  // opens a modal window, Click does not return until that window closes; whatever should happen
  // inside it must be arranged with WhenShown beforehand.
  const QPointF local(at), global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, modifiers);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, modifiers);
  QCoreApplication::sendEvent(widget, &release);
}

void KeyPress(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  // The text has to be passed separately: Qt does not work it out from the key code, and an edit
  // inserts the event's text. Keys such as End or Backspace need none.
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &event);
}

// A choice in a list as the user makes it.
void Choose(QComboBox* list, int index) {
  // Setting the index from code does not emit activated, which Qt keeps for a choice by the user.
  // Without the second line the form's handler for a new choice would not run.
  list->setCurrentIndex(index);
  emit list->activated(index);
}

// Runs once the window is on the screen (inside its modal loop); gives up
// after two seconds by closing it.
void WhenShown(QWidget* window, std::function<void()> act) {
  // The captures are copies because WhenShown returns at once and the timer fires later, inside
  // the event loop of the modal window. The tick count is shared so that it lasts from one timeout
  // to the next.
  auto* timer = new QTimer(window);  // goes with the window
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [=] {
    // The count goes up while the window is still hidden. 400 ticks of 5 ms make the two seconds;
    // after that the timer stops and act is not run.
    if (!window->isVisible() && ++*ticks < 400) return;
    // Stopped before act runs, because act may process events and would otherwise be started
    // again. The timer is deleted later because this code is still running from its own signal.
    timer->stop();
    timer->deleteLater();
    if (window->isVisible()) act();
    // If act leaves the window open, closing it here ends the modal loop; otherwise the click that
    // opened it would not return and the test would hang.
    if (window->isVisible()) window->close();
  });
  timer->start(5);
}

// The editor's folder: "Team Data" of a copy of the game's teamset and the
// pictures it reads from "..\gfx".
class TeamEditorTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const fs::path game(QV_GAME_FOLDER);
    fs::create_directories(folder_.path() / "Team Data");
    fs::create_directories(folder_.path() / "gfx");
    fs::copy_file(game / "Team Data" / "default.tdt", folder_.path() / "Team Data" / "default.tdt");
    for (const char* picture : {"crwd.bmp", "shirt0.bmp", "shirt1.bmp", "shirt2.bmp", "shirt3.bmp", "shirt4.bmp",
                                "shirt5.bmp", "shirt6.bmp"})
      fs::copy_file(game / "gfx" / picture, folder_.path() / "gfx" / picture);
    // The editor opens its pictures by a relative path one folder up, so the working directory has
    // to be "Team Data" before the form is created. Working on a copy keeps the game's own files
    // out of the tests' reach.
    fs::current_path(folder_.path() / "Team Data");
  }
  void TearDown() override {
    // The swatch window is a global pointer and not owned by the form, so it is deleted here and
    // set to null, or the next test would find a dangling pointer. Deleting null is harmless when
    // a test did not call Open.
    delete colorfrm;
    colorfrm = nullptr;
    form.reset();
    HeadlessTest::TearDown();
  }

  Tteamfrm& Open() {
    // Creating the form loads default.tdt and shows its first team, so the tests start with a
    // filled set. The reference returned is valid until TearDown destroys the form.
    form = std::make_unique<Tteamfrm>();
    colorfrm = new Tcolorfrm;
    return *form;
  }

  // A teamset file in the editor's folder, opened through File > Open.
  void OpenSet(const std::vector<TTeamRecord>& teams, const std::string& name = "set.tdt") {
    // Open must have been called first, since form is null until then. The script answers the file
    // dialog with the path, and it is removed afterwards so that it cannot answer a later dialog
    // with an old file.
    folder_.Write("Team Data/" + name, Bytes(teams));
    const QString path = QString::fromStdString((folder_.path() / "Team Data" / name).string());
    form->opend.Script = [path](const TFileDialog&) { return std::optional<QString>(path); };
    form->Open1Click();
    form->opend.Script = nullptr;
  }

  void SaveAs(const std::string& name) {
    const QString path = QString::fromStdString((folder_.path() / "Team Data" / name).string());
    form->saved.Script = [path](const TFileDialog&) { return std::optional<QString>(path); };
    form->SaveAs1Click();
    form->saved.Script = nullptr;
  }

  std::unique_ptr<Tteamfrm> form;
};

TEST_F(TeamEditorTest, StartsWithTheDefaultTeamsetAndTheWindowsTexts) {
  Tteamfrm& f = Open();
  const std::string file = ReadWhole(folder_.path() / "Team Data" / "default.tdt");
  // The count comes from the file's length, so the comparison with TeamCount also shows that none
  // of the default teams was dropped as a placeholder.
  const int32_t teams = static_cast<int32_t>(file.size() / TeamSize);
  ASSERT_GT(teams, 1);
  EXPECT_EQ(f.windowTitle(), "Quorvel - Team Editor [ default.tdt ]");
  EXPECT_EQ(TeamCount, teams);
  ASSERT_EQ(f.cbTeams->count(), teams);
  EXPECT_EQ(f.cbTeams->currentIndex(), 0);
  EXPECT_EQ(CurrentTeam, 0);
  EXPECT_EQ(f.cbTeams->itemText(1).toStdString(),
            std::string(FieldText(Teams[1].Name)) + " [" + RatingText(TeamRating(1)) + "]");
  EXPECT_EQ(f.grpTeam->title(), QString("Team Info (1/%1)").arg(teams));
  EXPECT_EQ(f.teamname->Bytes(), FieldText(Teams[0].Name));
  EXPECT_EQ(f.NameEdit(5)->Bytes(), FieldText(Teams[0].Players[5].Name));
  EXPECT_EQ(f.RatingEdit(5, GridPassing)->text(), QString::number(Teams[0].Players[5].Passing));

  const std::pair<QString, QString> texts[] = {
      {f.New1->text(), "&New"},           {f.Open1->text(), "&Open"},
      {f.Save1->text(), "Sa&ve"},         {f.SaveAs1->text(), "Save &As"},
      {f.AddTeamset1->text(), "Add &Teamset"}, {f.Sort1->text(), "&Sort"},
      {f.SortbyCountry1->text(), "Sort by &Country"}, {f.SortbyRating1->text(), "Sort by &Rating"},
      {f.Exit1->text(), "E&xit"},         {f.addteam1->text(), "&Add Team"},
      {f.Deleteteam1->text(), "&Delete Team"}, {f.Copyteam1->text(), "&Copy Team"},
      {f.Paste1->text(), "&Paste Full Team"}, {f.PastePlayerNames1->text(), "Paste Player &Names"},
      {f.PastePlayerRatings1->text(), "Paste Player &Ratings"},
      {f.btNew->toolTip(), "New"},         {f.btOpen->toolTip(), "Open"},
      {f.btSave->toolTip(), "Save"},       {f.btaddteam->toolTip(), "Add Team"},
      {f.btdelteam->toolTip(), "Delete Team"}, {f.grpKits->title(), "Kits"},
      {f.grpplayers->title(), "Players"},  {f.lblSpeed->text(), "Sped"},
      {f.lblTackling->text(), "Tack"},     {f.lblKeeping->text(), "Keep"},
      {f.lblTotal->text(), "Total"},       {f.lblCountry->text(), "Country"},
      {f.lblShortName->text(), "Shortname"}, {f.lblShorts->text(), "Shorts"}};
  for (const auto& [shown, expected] : texts) EXPECT_EQ(shown, expected);
  EXPECT_TRUE(f.lblhint->text().startsWith("Hint: When selecting colours, hold down the SHIFT button"));
  EXPECT_EQ(f.addteam1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
  EXPECT_EQ(f.Deleteteam1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  EXPECT_FALSE(f.Paste1->isEnabled());
  EXPECT_FALSE(f.PastePlayerRatings1->isEnabled());
  EXPECT_TRUE(f.addteam1->isEnabled() && f.btaddteam->isEnabled());
  EXPECT_TRUE(f.Deleteteam1->isEnabled() && f.btdelteam->isEnabled());
  EXPECT_EQ(f.cbStyle->count(), 7);
  EXPECT_EQ(f.cbStyle->itemText(4), "Hoops");
  EXPECT_EQ(f.cbCountry->count(), 40);
  // The form is not shown in this test, so isVisible would be false for all its controls.
  // isVisibleTo asks whether the control would appear if the form did, which singles out those
  // hidden on purpose.
  EXPECT_FALSE(f.cbTactics->isVisibleTo(&f));
  EXPECT_FALSE(f.shortname->isVisibleTo(&f));
  // The controls answer to the names of the original form.
  for (const char* name : {"btNew", "cbTeams", "teamname", "cbStyle", "cbawaystyle", "shirthome", "lbAshorts",
                           "lblSpeed", "lblSumSkill", "lblsumtackling", "Panel1", "lblhint", "grpplayers"})
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(f.centralWidget()->size(), QSize(617, 497));
  EXPECT_EQ(f.grpplayers->size(), QSize(457, 457));
  // The grid rows stand 24 pixels apart from a top of 32, so row 3 is at 104 and row 15 at 392.
  // The two checks together pin a column's left edge and the row spacing.
  EXPECT_EQ(f.RatingEdit(3, GridSpeed)->geometry(), QRect(224, 32 + 24 * 3, 25, 21));
  EXPECT_EQ(f.GridPanel(15, GridTotal)->geometry(), QRect(424, 32 + 24 * 15, 25, 21));
}

TEST_F(TeamEditorTest, ARatingEditedInTheGridReachesTheFileAndNothingElseChanges) {
  Tteamfrm& f = Open();
  // What the editor made of the file: the teams as read.
  std::vector<TTeamRecord> loaded(Teams, Teams + TeamCount);
  Choose(f.cbTeams, 2);
  EXPECT_EQ(CurrentTeam, 2);
  EXPECT_EQ(f.teamname->Bytes(), FieldText(loaded[2].Name));
  TEdit* speed = f.RatingEdit(3, GridSpeed);
  const int old = loaded[2].Players[3].Speed;
  // Picks a number that differs from the one in the file, whatever that is, so the test cannot
  // pass without a real change.
  const int changed = old == 91 ? 92 : 91;
  speed->setText(QString::number(changed));
  EXPECT_EQ(Teams[2].Players[3].Speed, changed);
  // The same change is made in the copy, which then serves as the expected content of the whole
  // file: any other byte the editor touched shows up in the comparison below.
  loaded[2].Players[3].Speed = static_cast<uint8_t>(changed);
  // The total of an outfield player is the sum of six ratings divided by 6 with the fraction cut
  // off. Ratings of 70, 71, 68, 73, 66 and 75 add up to 423 and would show as 70.
  EXPECT_EQ(f.GridPanel(3, GridTotal)->text(), QString::number(
      (changed + loaded[2].Players[3].Control + loaded[2].Players[3].Tackling + loaded[2].Players[3].Passing +
       loaded[2].Players[3].Shooting + loaded[2].Players[3].Stamina) / 6));
  EXPECT_TRUE(f.cbTeams->itemText(2).endsWith("[" + QString::fromStdString(RatingText(TeamRating(2))) + "]"));

  SaveAs("edited.tdt");
  EXPECT_EQ(f.windowTitle(), "Quorvel - Team Editor [ edited.tdt ]");
  // After a save the Open dialog takes over the file name as well, so both dialogs start from the
  // same file.
  EXPECT_EQ(f.opend.FileName, f.saved.FileName);
  const std::string written = ReadWhole(folder_.path() / "Team Data" / "edited.tdt");
  ASSERT_EQ(written.size(), loaded.size() * TeamSize);
  for (size_t t = 0; t < loaded.size(); ++t)
    EXPECT_EQ(written.substr(t * TeamSize, TeamSize), Bytes(loaded[t])) << "team " << t;

  // And it reads back.
  ReadTeamsetFile("edited.tdt");
  EXPECT_EQ(Teams[2].Players[3].Speed, changed);
}

TEST_F(TeamEditorTest, RatingEditsKeepToTheirRange) {
  Tteamfrm& f = Open();
  TEdit* edit = f.RatingEdit(4, GridShooting);
  const struct {
    const char* typed;
    const char* shown;
    int stored;
  } cases[] = {{"150", "100", 100}, {"-5", "50", 50}, {"77", "77", 77}, {"0", "0", 0}, {"ab", "ab", 0}};
  for (const auto& c : cases) {
    edit->setText(c.typed);
    EXPECT_EQ(edit->text(), c.shown) << c.typed;
    EXPECT_EQ(Teams[0].Players[4].Shooting, c.stored) << c.typed;
  }
  edit->setText("64");
  EXPECT_EQ(edit->Colour(), QColor(163, 163, 163));  // 64 x 255 div 100
  // Cleared, the rating stays until the form is stored; then it is 0.
  edit->clear();
  EXPECT_EQ(Teams[0].Players[4].Shooting, 64);
  f.StoreTeamFromForm(CurrentTeam);
  EXPECT_EQ(Teams[0].Players[4].Shooting, 0);

  // A rating above 100 in a file shows and stores as 100, in white.
  TTeamRecord fast = MakeTeam("Fast");
  fast.Players[2].Speed = 200;
  OpenSet({fast});
  EXPECT_EQ(f.RatingEdit(2, GridSpeed)->text(), "100");
  EXPECT_EQ(f.RatingEdit(2, GridSpeed)->Colour(), QColor(255, 255, 255));
  // Nothing stored the form explicitly here: showing the team is enough to bring the 200 in the
  // record down to 100.
  EXPECT_EQ(Teams[0].Players[2].Speed, 100);
}

TEST_F(TeamEditorTest, NamesShowAndStoreWithinTheirFields) {
  Tteamfrm& f = Open();
  TTeamRecord team = MakeTeam("Fifteen Letters");
  Put(team.Players[1].Name, "Fourteen Chars");
  Put(team.Players[2].Name, "Twenty Characters Ok");
  Put(team.Players[3].Name, "Eleven Char");
  // Fills the field to its last byte so that there is no end mark. Showing and storing must stop
  // at the field's end, write a zero into the last byte and leave PlayStyle behind it alone.
  std::memset(team.ShortName, 'S', sizeof team.ShortName);  // no zero byte
  OpenSet({team, MakeTeam("Second")});
  // The colour warns of a name that is too long: 14 characters show red, 11 still show white. The
  // 20 characters of player 2 are also cut to 16, the most the edit takes over from a record.
  EXPECT_EQ(f.NameEdit(1)->Colour(), QColor(Qt::red));
  EXPECT_EQ(f.NameEdit(3)->Colour(), QColor(Qt::white));
  EXPECT_EQ(f.NameEdit(2)->text(), "Twenty Character");
  EXPECT_EQ(f.teamname->Colour(), QColor(Qt::red));
  f.StoreTeamFromForm(0);
  EXPECT_EQ(std::string(Teams[0].Players[1].Name, 15), std::string("Fourteen Chars") + '\0');
  EXPECT_STREQ(Teams[0].Players[2].Name, "Twenty Character");
  EXPECT_EQ(Teams[0].ShortName[16], '\0');
  EXPECT_EQ(Teams[0].PlayStyle, team.PlayStyle);  // the next field is untouched

  // Typing stops at the limit; a longer text put in may still be shortened.
  TEdit* name = f.NameEdit(3);
  // Eleven characters is the limit for typing, so the "x" is refused. The next edit holds 16,
  // already over that limit, and Backspace must still work there or such a name could not be
  // shortened.
  KeyPress(name, Qt::Key_End);
  KeyPress(name, Qt::Key_X, Qt::NoModifier, "x");
  EXPECT_EQ(name->text(), "Eleven Char");
  TEdit* longer = f.NameEdit(2);
  KeyPress(longer, Qt::Key_End);
  KeyPress(longer, Qt::Key_Backspace);
  EXPECT_EQ(longer->text(), "Twenty Characte");
  // Enter stores the form and shows the team again.
  f.teamname->setText("Renamed");
  // Unlike a rating, a name does not reach the record while it is being edited. The colour follows
  // at once, the record waits for Enter.
  EXPECT_STREQ(Teams[0].Name, "Fifteen Letters");
  EXPECT_EQ(f.teamname->Colour(), QColor(Qt::white));
  KeyPress(f.teamname, Qt::Key_Return);
  EXPECT_STREQ(Teams[0].Name, "Renamed");
  EXPECT_TRUE(f.cbTeams->itemText(0).startsWith("Renamed ["));
}

TEST_F(TeamEditorTest, HeaderAndTotalClicksScaleRatings) {
  Tteamfrm& f = Open();
  TTeamRecord team = MakeTeam("Scaled");
  team.Players[0].Keeping = 80;
  team.Players[1].Keeping = 100;
  team.Players[2].Keeping = 40;
  OpenSet({team, MakeTeam("Other")});
  Click(f.lblKeeping, Qt::LeftButton);
  // A left click scales by 98 percent and a right click by 102. Here 80 becomes 78.4 and then 78,
  // 100 becomes 98, and 40 becomes 39.2 and is lifted to the minimum of 50. A header touches its
  // own column, so speed stays.
  EXPECT_EQ(Teams[0].Players[0].Keeping, 78);
  EXPECT_EQ(Teams[0].Players[1].Keeping, 98);
  EXPECT_EQ(Teams[0].Players[2].Keeping, 50);
  EXPECT_EQ(f.RatingEdit(1, GridKeeping)->text(), "98");
  EXPECT_EQ(Teams[0].Players[1].Speed, team.Players[1].Speed);

  const TTeamRecord before = Teams[0];
  // The panel for the sum of all totals scales the ratings of the whole team, keeping included.
  // The snapshot taken before gives the numbers to work out the expected ones from.
  Click(f.lblSumTotal, Qt::RightButton);
  for (int i = 0; i < 16; ++i) {
    const TPlayerRecord &p = Teams[0].Players[i], &q = before.Players[i];
    EXPECT_EQ(p.Speed, ScaleRating(q.Speed * 102)) << i;
    EXPECT_EQ(p.Tackling, ScaleRating(q.Tackling * 102)) << i;
    EXPECT_EQ(p.Keeping, ScaleRating(q.Keeping * 102)) << i;
  }
  // A player's own total panel scales only that player.
  const TTeamRecord again = Teams[0];
  Click(f.GridPanel(6, GridTotal), Qt::LeftButton);
  EXPECT_EQ(Teams[0].Players[6].Passing, ScaleRating(again.Players[6].Passing * 98));
  EXPECT_EQ(Bytes(Teams[0].Players[5]), Bytes(again).substr(29 + 5 * 43, 43));
}

TEST_F(TeamEditorTest, SwitchingTeamsStoresTheFormIntoTheTeamItShowed) {
  Tteamfrm& f = Open();
  OpenSet({MakeTeam("Alpha", 60), MakeTeam("Beta", 80)});
  f.RatingEdit(7, GridControl)->setText("99");
  // Taken after the rating edit but before the switch. The entry must not change afterwards, which
  // shows that the list followed the edit at once.
  const QString alpha = f.cbTeams->itemText(0);
  Choose(f.cbTeams, 1);
  EXPECT_EQ(f.teamname->text(), "Beta");
  // The form is stored into the team it was showing, before CurrentTeam moves on. In the wrong
  // order Alpha's numbers would land in Beta, whose control rating must still be 80.
  EXPECT_EQ(Teams[0].Players[7].Control, 99);
  EXPECT_EQ(Teams[1].Players[7].Control, 80);
  EXPECT_EQ(f.cbTeams->itemText(0), "Alpha [" + QString::fromStdString(RatingText(TeamRating(0))) + "]");
  EXPECT_EQ(f.cbTeams->itemText(0), alpha);
  EXPECT_NE(f.cbTeams->itemText(0).section('[', 1), f.cbTeams->itemText(1).section('[', 1));
}

TEST_F(TeamEditorTest, ListsTheTeamsDoNotHoldLeaveTheTeamsBytes) {
  Tteamfrm& f = Open();
  TTeamRecord odd = MakeTeam("Odd");
  // None of the three values has an entry in its list: there are seven styles and 40 countries. A
  // list with nothing selected must not be stored, or visiting the team would be enough to change
  // it.
  Put(odd.TacticsName, "*433");
  odd.HomeKitStyle = 9;
  odd.Country = 200;
  TTeamRecord plain = MakeTeam("Plain");
  Put(plain.TacticsName, "532");
  OpenSet({plain, odd});
  Choose(f.cbTeams, 1);
  Choose(f.cbTeams, 0);
  EXPECT_STREQ(Teams[1].TacticsName, "*433");
  EXPECT_EQ(Teams[1].HomeKitStyle, 9);
  EXPECT_EQ(Teams[1].Country, 200);
  // The plain team is shown after the odd one, so this also checks that its own tactics are
  // selected again and nothing is carried over from the team before.
  EXPECT_STREQ(Teams[0].TacticsName, "532");
}

TEST_F(TeamEditorTest, AddAndDeleteFollowTheNumberOfTeams) {
  Tteamfrm& f = Open();
  OpenSet({MakeTeam("Only")});
  // The last remaining team cannot be deleted. The menu entry and the tool button are separate
  // controls and have to be switched together, so the tests look at both.
  EXPECT_FALSE(f.Deleteteam1->isEnabled());
  EXPECT_FALSE(f.btdelteam->isEnabled());
  f.addteam1Click();
  EXPECT_EQ(TeamCount, 2);
  EXPECT_EQ(f.cbTeams->currentIndex(), 1);
  EXPECT_EQ(f.teamname->text(), "newteam");
  EXPECT_EQ(f.NameEdit(0)->text(), "player1");
  EXPECT_TRUE(f.Deleteteam1->isEnabled());

  // The game plays 255 teams: the editor adds none past that, and a set of
  // 256 read from a file stays as it was.
  std::vector<TTeamRecord> full;
  for (int i = 0; i < 254; ++i) full.push_back(MakeTeam("Club " + std::to_string(i)));
  OpenSet(full);
  EXPECT_TRUE(f.addteam1->isEnabled());
  f.addteam1Click();
  EXPECT_EQ(TeamCount, 255);
  EXPECT_FALSE(f.addteam1->isEnabled());
  EXPECT_FALSE(f.btaddteam->isEnabled());
  // Calls the handler directly, past the disabled menu entry, so the handler itself has to respect
  // the limit.
  f.addteam1Click();
  EXPECT_EQ(TeamCount, 255);
  full.push_back(MakeTeam("Club 254"));
  full.push_back(MakeTeam("Club 255"));
  OpenSet(full);
  EXPECT_EQ(TeamCount, 256);
  EXPECT_FALSE(f.addteam1->isEnabled());
  f.addteam1Click();
  EXPECT_EQ(TeamCount, 256);

  // Deleting asks; No leaves the set alone.
  OpenSet({MakeTeam("A"), MakeTeam("B"), MakeTeam("C")});
  Choose(f.cbTeams, 2);
  QString asked;
  // Replaces the message box, which would otherwise wait for a user. The caption and text are
  // recorded and the answer is No.
  f.AskYesNo = [&](const QString& caption, const QString& text) {
    asked = caption + "|" + text;
    return false;
  };
  f.Deleteteam1Click();
  EXPECT_EQ(asked, "Quorvel|Are you sure you want to delete the current team ?");
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A", "B", "C"}));
  // Yes on the last team shows the new last one.
  f.AskYesNo = [](const QString&, const QString&) { return true; };
  f.Deleteteam1Click();
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(f.cbTeams->currentIndex(), 1);
  EXPECT_EQ(f.teamname->text(), "B");
  // Ctrl+A reaches Add Team even from an edit.
  KeyPress(f.NameEdit(2), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A", "B", "newteam"}));
}

TEST_F(TeamEditorTest, NewThenSaveAsksForAFileAndWritesOneTeam) {
  Tteamfrm& f = Open();
  f.New1Click();
  EXPECT_EQ(f.windowTitle(), "Quorvel - Team Editor");
  EXPECT_EQ(TeamCount, 1);
  EXPECT_EQ(f.teamname->text(), "newteam");
  // An empty name in the save dialog is what makes Save ask for a file, as Save As does. Once a
  // file has been chosen, Save uses it directly.
  EXPECT_TRUE(f.saved.FileName.isEmpty());
  int asked = 0;
  const QString path = QString::fromStdString((folder_.path() / "Team Data" / "fresh.tdt").string());
  f.saved.Script = [&](const TFileDialog&) {
    ++asked;
    return std::optional<QString>(path);
  };
  f.Save1Click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(f.windowTitle(), "Quorvel - Team Editor [ fresh.tdt ]");
  const std::string written = ReadWhole(folder_.path() / "Team Data" / "fresh.tdt");
  ASSERT_EQ(written.size(), TeamSize);
  // The name is the first field of the record, so reading the file as a zero-terminated string
  // gives the team's name.
  EXPECT_EQ(std::string(written.c_str()), "newteam");
  // A second Save uses the same file without asking.
  f.Save1Click();
  EXPECT_EQ(asked, 1);
  // A cancelled Save As changes nothing.
  f.saved.Script = [](const TFileDialog&) { return std::optional<QString>(); };
  f.teamname->setText("Changed");
  f.SaveAs1Click();
  EXPECT_EQ(std::string(ReadWhole(folder_.path() / "Team Data" / "fresh.tdt").c_str()), "newteam");
}

TEST_F(TeamEditorTest, TwoRowNumberClicksExchangePlayers) {
  Tteamfrm& f = Open();
  OpenSet({MakeTeam("Swaps"), MakeTeam("Other")});
  Teams[0].Players[2].Speed = 55;
  Teams[0].Players[6].Speed = 95;
  // The ratings were changed behind the form's back, so the form has to be loaded again; its edits
  // still hold the old numbers.
  f.ShowTeam(0);
  const TTeamRecord before = Teams[0];
  Click(f.GridPanel(2, GridRowNumber), Qt::LeftButton);
  // SwapRow remembers the first row clicked and is -1 when none is marked. The second click
  // exchanges the two whole 43-byte player records, takes the mark away and shows the new order.
  EXPECT_EQ(SwapRow, 2);
  EXPECT_EQ(f.GridPanel(2, GridRowNumber)->Colour(), QColor(Qt::white));
  Click(f.GridPanel(6, GridRowNumber), Qt::LeftButton);
  EXPECT_EQ(SwapRow, -1);
  EXPECT_EQ(Bytes(Teams[0]).substr(29 + 2 * 43, 43), Bytes(before).substr(29 + 6 * 43, 43));
  EXPECT_EQ(Bytes(Teams[0]).substr(29 + 6 * 43, 43), Bytes(before).substr(29 + 2 * 43, 43));
  EXPECT_EQ(f.RatingEdit(2, GridSpeed)->text(), "95");
  EXPECT_NE(f.GridPanel(2, GridRowNumber)->Colour(), QColor(Qt::white));
}

TEST_F(TeamEditorTest, CopyAndPasteThroughTheMenu) {
  Tteamfrm& f = Open();
  OpenSet({MakeTeam("Giver", 85), MakeTeam("Taker", 55)});
  f.Copyteam1->trigger();
  EXPECT_TRUE(f.Paste1->isEnabled() && f.PastePlayerNames1->isEnabled() && f.PastePlayerRatings1->isEnabled());
  Choose(f.cbTeams, 1);
  f.PastePlayerRatings1->trigger();
  EXPECT_EQ(f.teamname->text(), "Taker");
  EXPECT_EQ(f.RatingEdit(0, GridSpeed)->text(), "86");
  f.Paste1->trigger();
  EXPECT_EQ(f.teamname->text(), "Giver");
  EXPECT_TRUE(f.cbTeams->itemText(1).startsWith("Giver ["));
}

TEST_F(TeamEditorTest, SavingAfterATeamWasNamedEmptyWritesOverNoOtherTeam) {
  Tteamfrm& f = Open();
  OpenSet({MakeTeam("First"), MakeTeam("Gone"), MakeTeam("Third")});
  Choose(f.cbTeams, 1);
  // A team named "empty" counts as a free slot, so saving removes it and Third moves from slot 2
  // to slot 1, the slot the form was showing.
  f.teamname->setText("empty");
  KeyPress(f.teamname, Qt::Key_Return);
  SaveAs("out.tdt");
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"First", "Third"}));
  EXPECT_EQ(f.cbTeams->count(), 2);
  // The form has to show Third by now. If it still held the old text, this call would write
  // "empty" over Third, and the list of names would come out one short.
  f.StoreTeamFromForm(CurrentTeam);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"First", "Third"}));
  EXPECT_EQ(ReadWhole(folder_.path() / "Team Data" / "out.tdt").size(), 2 * TeamSize);
}

TEST_F(TeamEditorTest, AnEmptySetLeavesTheFormAloneUntilATeamIsAdded) {
  Tteamfrm& f = Open();
  OpenSet({});
  EXPECT_EQ(TeamCount, 0);
  // -1 stands for no current team. The handlers called below have to check for it before they use
  // CurrentTeam as an index into Teams.
  EXPECT_EQ(CurrentTeam, -1);
  EXPECT_EQ(f.windowTitle(), "Quorvel - Team Editor [ set.tdt ]");
  // None of these may touch a team.
  f.RatingEdit(0, GridSpeed)->setText("90");
  Click(f.lblKeeping, Qt::LeftButton);
  Click(f.GridPanel(0, GridTotal), Qt::RightButton);
  Click(f.GridPanel(0, GridRowNumber), Qt::LeftButton);
  Choose(f.cbStyle, 2);
  f.Copyteam1Click();
  EXPECT_FALSE(f.Paste1->isEnabled());
  f.addteam1Click();
  EXPECT_EQ(ListedNames(), std::vector<std::string>{"newteam"});
  // The new team shows its default of 75, so the 90 typed while there was no team was not carried
  // into it.
  EXPECT_EQ(f.RatingEdit(0, GridSpeed)->text(), "75");
}

TEST_F(TeamEditorTest, AddTeamsetMergesAndKeepsTheSaveFile) {
  Tteamfrm& f = Open();
  OpenSet({MakeTeam("Mine")}, "mine.tdt");
  const QString mine = f.saved.FileName;
  folder_.Write("Team Data/theirs.tdt", Bytes(std::vector<TTeamRecord>{MakeTeam("Theirs 1"), MakeTeam("Theirs 2")}));
  const QString theirs = QString::fromStdString((folder_.path() / "Team Data" / "theirs.tdt").string());
  f.opend.Script = [theirs](const TFileDialog&) { return std::optional<QString>(theirs); };
  f.AddTeamset1Click();
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Mine", "Theirs 1", "Theirs 2"}));
  // The title names the file added last, but Save still goes to the first file, so merging does
  // not put somebody else's teamset at risk of being overwritten.
  EXPECT_EQ(f.windowTitle(), "Quorvel - Team Editor [ theirs.tdt ]");
  EXPECT_EQ(f.saved.FileName, mine);
}

// ---- Colours and kit previews

class KitPreviewTest : public TeamEditorTest {
 protected:
  // The colour the preview shows for a sprite pixel of the given kit.
  static QRgb Expected(uint8_t pixel, uint8_t arms, uint8_t shirt, uint8_t shorts, uint8_t socks) {
    uint8_t index = pixel;
    if (pixel == SpriteBackground) return qRgb(0, 128, 0);
    // The comparisons look at the sprite's pixel and not at index, which may already have been
    // replaced. Otherwise a kit colour whose number happens to equal one of the role numbers would
    // be replaced a second time.
    if (pixel == SpriteArms) index = arms;
    if (pixel == SpriteShirt) index = shirt;
    if (pixel == SpriteShorts) index = shorts;
    if (pixel == SpriteSocks) index = socks;
    const platform::PaletteEntry& c = GamePaletteColours()[index];
    return qRgb(c.red, c.green, c.blue);
  }

  static void ExpectKit(const QImage& preview, int style, uint8_t arms, uint8_t shirt, uint8_t shorts,
                        uint8_t socks) {
    TBitmapFile sprite;
    std::string fault;
    ASSERT_TRUE(ReadBitmapFile("../gfx/shirt" + std::to_string(style) + ".bmp", sprite, fault)) << fault;
    ASSERT_EQ(sprite.width, 36);
    ASSERT_EQ(sprite.height, 32);
    // Counting the wrong pixels gives one message for a style instead of up to 36 x 32 = 1152
    // separate failures.
    int wrong = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 36; ++x) {
        // The bitmap keeps its lowest row first, so preview row 0 is read from row 31 of the file,
        // which starts at pixel 31 x 36 = 1116.
        const uint8_t pixel = sprite.pixels[static_cast<size_t>(31 - y) * 36 + x];  // rows bottom-up
        if (preview.pixel(x, y) != Expected(pixel, arms, shirt, shorts, socks)) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "style " << style;
  }
};

TEST_F(KitPreviewTest, PreviewsShowTheKitsInTheTeamsColours) {
  Tteamfrm& f = Open();
  TTeamRecord team = MakeTeam("Kits");
  team.HomeArms = 255;
  team.HomeShirt = 221;
  team.HomeShorts = 3;
  team.HomeSocks = 190;
  team.HomeKitStyle = 1;
  team.AwayArms = 25;
  team.AwayShirt = 191;
  team.AwayShorts = 0;
  team.AwaySocks = 156;
  // The away arms and shirt differ, so style 5 survives the compaction when the set is opened; on
  // a one-coloured shirt it would be set back to 0.
  team.AwayKitStyle = 5;
  OpenSet({team, MakeTeam("Other")});
  ExpectKit(f.shirthome->Bitmap, 1, 255, 221, 3, 190);
  ExpectKit(f.shirtaway->Bitmap, 5, 25, 191, 0, 156);
  // The sprites carry every role.
  TBitmapFile sprite;
  std::string fault;
  ASSERT_TRUE(ReadBitmapFile("../gfx/shirt1.bmp", sprite, fault));
  // Makes sure the comparison above means something: if the sprite had no pixel for a role, a
  // wrong colour for that role would go unnoticed.
  for (uint8_t role : {SpriteBackground, SpriteShorts, SpriteSocks, SpriteArms, SpriteShirt})
    EXPECT_NE(std::find(sprite.pixels.begin(), sprite.pixels.end(), role), sprite.pixels.end()) << int(role);

  // Hoops chosen in the home style list: stored and drawn at once.
  Choose(f.cbStyle, 4);
  EXPECT_EQ(Teams[0].HomeKitStyle, 4);
  ExpectKit(f.shirthome->Bitmap, 4, 255, 221, 3, 190);
  // The panels show the palette colours, their Tags the indices.
  EXPECT_EQ(f.lbShirt->Tag, 221);
  EXPECT_EQ(f.lbShirt->Colour(), PanelColours[221]);
  EXPECT_EQ(PanelColours[221], QColor(GamePaletteColours()[221].red, GamePaletteColours()[221].green,
                                      GamePaletteColours()[221].blue));
}

TEST_F(KitPreviewTest, MissingSpritesDrawAsColourZero) {
  // Removed before Open, because the sprites are loaded when the form is created.
  fs::remove(folder_.path() / "gfx" / "shirt2.bmp");
  Tteamfrm& f = Open();
  TTeamRecord team = MakeTeam("Checks");
  team.HomeKitStyle = 2;
  team.HomeArms = 3;
  OpenSet({team});
  // The whole preview is black, background included, since there is no sprite to tell the parts
  // apart. The away kit below still draws style 0 correctly, so one missing file does not upset
  // the others.
  const QImage& preview = f.shirthome->Bitmap;
  for (int y = 0; y < 32; y += 7)
    for (int x = 0; x < 36; x += 5) EXPECT_EQ(preview.pixel(x, y), qRgb(0, 0, 0));
  // The other styles keep their slots.
  ExpectKit(f.shirtaway->Bitmap, 0, 56, 56, 255, 56);
}

TEST_F(KitPreviewTest, TheSwatchWindowFramesTheCurrentColourAndPicksOnAClick) {
  Tteamfrm& f = Open();
  TTeamRecord team = MakeTeam("Hair");
  team.Players[4].Hair = 207;
  OpenSet({team, MakeTeam("Other")});
  TPanel* hair = f.GridPanel(4, GridHair);
  // -2 is a value ChosenCell does not take here; -1 already means no frame. If the window did not
  // open, the check for 11 would fail instead of passing on a leftover.
  int framed = -2;
  QRgb frame = 0;
  WhenShown(colorfrm, [&] {
    EXPECT_EQ(colorfrm->windowTitle(), "Select Color");
    EXPECT_EQ(colorfrm->size(), QSize(513, 129));
    const QImage shown = colorfrm->grab().toImage();
    // The frame's state is copied out before the click, because picking a cell changes ChosenCell
    // and closes the window.
    framed = ChosenCell;
    // The window has two rows of eight cells, 64 pixels each, plus one pixel for the last line:
    // 513 by 129. Cell 11 is column 3 of the second row, so its corner is at (192, 64). The click
    // at (70, 70) falls in column 1 of the same row, which is cell 8 + 1 = 9.
    frame = shown.pixel(3 * 64, 64);  // the frame's corner of cell 11
    Click(colorfrm, Qt::LeftButton, Qt::NoModifier, QPoint(70, 70));
  });
  Click(hair, Qt::LeftButton);
  EXPECT_EQ(framed, 11);  // 207 stands twice; the second cell is framed
  EXPECT_EQ(frame, qRgb(255, 255, 255));
  EXPECT_EQ(std::vector<uint8_t>(Swatches, Swatches + 16),
            std::vector<uint8_t>(HairSkinSwatches, HairSkinSwatches + 16));
  EXPECT_EQ(ChosenCell, 9);
  EXPECT_EQ(hair->Tag, 224);
  EXPECT_EQ(hair->Colour(), PanelColours[224]);
  EXPECT_EQ(Teams[0].Players[4].Hair, 224);  // stored at once

  // A kit panel whose colour is not offered: no frame, and Esc keeps it.
  f.lbShorts->Tag = 1;
  WhenShown(colorfrm, [&] {
    const QImage shown = colorfrm->grab().toImage();
    framed = ChosenCell;
    frame = shown.pixel(0, 0);
    KeyPress(colorfrm, Qt::Key_Escape);
  });
  Click(f.lbShorts, Qt::MiddleButton);
  EXPECT_EQ(framed, -1);
  EXPECT_EQ(frame, qRgb(0, 0, 0));
  EXPECT_EQ(std::vector<uint8_t>(Swatches, Swatches + 16), std::vector<uint8_t>(KitSwatches, KitSwatches + 16));
  EXPECT_EQ(f.lbShorts->Tag, 1);

  // The window's last pixel column and row belong to the last cells.
  WhenShown(colorfrm, [&] { Click(colorfrm, Qt::RightButton, Qt::NoModifier, QPoint(512, 128)); });
  Click(f.lbShorts, Qt::LeftButton);
  EXPECT_EQ(ChosenCell, 15);
  EXPECT_EQ(f.lbShorts->Tag, KitSwatches[15]);
  EXPECT_EQ(Teams[0].HomeShorts, KitSwatches[15]);
}

TEST_F(KitPreviewTest, ShiftClickTakesTheNearestPaletteColourAndRightClickNothing) {
  Tteamfrm& f = Open();
  OpenSet({MakeTeam("Exact"), MakeTeam("Other")});
  QColor offered;
  // Shift leads to the colour dialog, answered here by the script. The dialog must start with the
  // panel's present colour, and the answer need not be a palette colour: (250, 250, 250) is
  // replaced by the nearest entry, 255.
  f.cold.Script = [&](const TColorDialog& dialog) {
    offered = dialog.Color;
    return std::optional<QColor>(QColor(250, 250, 250));
  };
  Click(f.lbAShirt, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(offered, PanelColours[56]);
  EXPECT_EQ(f.lbAShirt->Tag, 255);
  EXPECT_EQ(Teams[0].AwayShirt, 255);
  ExpectKit(f.shirtaway->Bitmap, 0, 56, 255, 255, 56);

  // Cancel changes nothing; a right click opens nothing.
  f.cold.Script = [](const TColorDialog&) { return std::optional<QColor>(); };
  Click(f.GridPanel(1, GridSkin), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(Teams[0].Players[1].Skin, 224);
  bool opened = false;
  // The flag is set only if the swatch window appears. The right click must return without opening
  // it, and the events processed afterwards give a late window the chance to show up.
  WhenShown(colorfrm, [&] { opened = true; });
  Click(f.lbAShirt, Qt::RightButton);
  QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_EQ(f.lbAShirt->Tag, 255);
}

TEST_F(KitPreviewTest, ClosingTheWindowGivesTheEngineBack) {
  Tteamfrm& f = Open();
  EXPECT_TRUE(GraphicsActive);
  EXPECT_EQ(ImageBank.count, 7);
  // Seven sprites are loaded, for styles 0 to 6. A style number past the last one gives null and
  // not a neighbouring picture.
  EXPECT_NE(KitSprite(6), nullptr);
  EXPECT_EQ(KitSprite(7), nullptr);
  // Closing is what releases the engine, not the destructor: the form still exists when the
  // globals are checked, and TearDown destroys it afterwards.
  f.close();
  EXPECT_FALSE(GraphicsActive);
  EXPECT_EQ(ImageBank.count, 0);
  EXPECT_EQ(ArenaBase, nullptr);
}

}  // namespace
