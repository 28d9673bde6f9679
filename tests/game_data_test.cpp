// The generated game folder's teamset, referees, tactics and fixture lists,
// read through the game's own readers: the invariants the game relies on.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/manager/manager.h"
#include "game/shell/shell.h"
#include "game/match/tactics.h"
#include "tools/qvdata/teams_colours.h"

namespace {

// Loads the game's data files with the game's own functions and checks the results. GameDataTest
// makes the game folder the working directory, so the relative names work. The loaders leave their
// results in shared globals (Teams with TeamCount, RefereeTeam, CompetitionState), except
// LoadTactics, which fills the editor object it is given; a test must therefore load before it
// looks. Sizes, counts and indexes that later steps depend on are asserted first, while plain
// value checks carry on after a failure. In looks a colour up in one of the generator's lists.
template <size_t N>
bool In(const uint8_t (&set)[N], uint8_t value) {
  return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

// Every test runs in the game folder, as the game does.
class GameDataTest : public ::testing::Test {
 protected:
  // The working directory is shared by the whole process, so the old one is kept and TearDown puts
  // it back, even after a failed test.
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(QV_GAME_FOLDER);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST_F(GameDataTest, TeamsetLoadsWithSoundRecords) {
  const auto size = std::filesystem::file_size("Team Data/default.tdt");
  // The file is nothing but records. A remainder would mean a cut-off or misaligned file, and the
  // count check below would then divide wrongly.
  ASSERT_EQ(size % sizeof(TTeamRecord), 0u);
  ASSERT_TRUE(LoadTeamset("Team Data\\default.tdt"));
  EXPECT_GE(TeamCount, 64);
  EXPECT_LE(TeamCount, MaxTeams);
  // Together with the upper bound this shows that the loader took in every record and did not stop
  // early at its capacity.
  EXPECT_EQ(static_cast<size_t>(TeamCount), size / sizeof(TTeamRecord));

  std::ifstream file("Team Data/default.tdt", std::ios::binary);
  // The raw bytes are kept for comparison with the loaded names. The comparison below starts at
  // the record's own address, so it relies on Name being the first field.
  const std::string stored(std::istreambuf_iterator<char>(file), {});
  std::set<std::string> teamNames;
  for (int32_t t = 0; t < TeamCount; ++t) {
    const TTeamRecord& team = Teams[t];
    const std::string name(FieldText(team.Name));
    SCOPED_TRACE(name);
    // Stored as the game shows them: loading changes no name.
    EXPECT_EQ(std::memcmp(stored.data() + t * sizeof(TTeamRecord), &team, sizeof(team.Name)), 0);
    // insert reports false for a name already present, so a duplicate fails here.
    EXPECT_TRUE(teamNames.insert(name).second);
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 15u);  // the team editor's limit
    // rfind with position 0 looks only at the start of the name: "TEAM 7" would give 0 and fail,
    // while "STEAM" passes.
    EXPECT_NE(name.rfind("TEAM", 0), 0u);
    EXPECT_LE(FieldText(team.ShortName).size(), 10u);
    EXPECT_LT(team.Country, CountryCount);
    EXPECT_LE(team.PlayStyle, 4);
    EXPECT_EQ(team.RatingFactor, 100);

    // Kits: strong colours, a pattern only with a second colour, two kits
    // that differ.
    for (uint8_t colour : {team.HomeShirt, team.HomeArms, team.AwayShirt, team.AwayArms})
      EXPECT_TRUE(In(KitColours, colour)) << int(colour);
    // Shorts and socks may also be black, which the shirt and arm check above does not admit by
    // itself.
    for (uint8_t colour : {team.HomeShorts, team.HomeSocks, team.AwayShorts, team.AwaySocks})
      EXPECT_TRUE(In(KitColours, colour) || colour == Black) << int(colour);
    EXPECT_LT(team.HomeKitStyle, KitStyleCount);
    EXPECT_LT(team.AwayKitStyle, KitStyleCount);
    // Style 0 may use one colour for both; any other style would be invisible if the shirt and
    // arms were the same.
    if (team.HomeKitStyle != 0) {
      EXPECT_NE(team.HomeShirt, team.HomeArms);
    }
    if (team.AwayKitStyle != 0) {
      EXPECT_NE(team.AwayShirt, team.AwayArms);
    }
    EXPECT_NE(team.HomeShirt, team.AwayShirt);

    // The tactics name names one of the tactics folder's own files.
    const std::string tactics(FieldText(team.TacticsName));
    // The function can also map a name to another folder, as the starred names further down show,
    // so the full path is compared.
    EXPECT_EQ(TeamTacticsFile(tactics), "tactics\\" + tactics + ".tac");

    std::set<std::string> playerNames;
    for (int p = 0; p < 16; ++p) {
      const TPlayerRecord& player = team.Players[p];
      const std::string playerName(FieldText(player.Name));
      EXPECT_FALSE(playerName.empty());
      EXPECT_LE(playerName.size(), 11u);
      EXPECT_TRUE(playerNames.insert(playerName).second) << playerName;
      // The lower bound also catches a rating left at zero.
      for (uint8_t rating : {player.Control, player.Speed, player.Keeping, player.Shooting,
                             player.Passing, player.Stamina, player.Tackling}) {
        EXPECT_GE(rating, 20);
        EXPECT_LE(rating, 100);
      }
      EXPECT_EQ(player.StoredSpeed, player.Speed);
      // The team editor takes five equal ratings for an old teamset.
      EXPECT_FALSE(player.Passing == player.Control && player.Tackling == player.Control &&
                   player.Shooting == player.Control && player.Keeping == player.Control);
      EXPECT_TRUE(In(SkinColours, player.Skin)) << int(player.Skin);
      EXPECT_TRUE(In(HairColours, player.Hair)) << int(player.Hair);
      // Slots 0 and 11 hold the keepers. Each must beat all fourteen others strictly, but the two
      // are not compared with one another.
      if (p != 0 && p != 11) {
        EXPECT_GT(team.Players[0].Keeping, player.Keeping);
        EXPECT_GT(team.Players[11].Keeping, player.Keeping);
      }
    }
  }
  // Every country has its clubs.
  std::set<int> countries;
  for (int32_t t = 0; t < TeamCount; ++t) countries.insert(Teams[t].Country);
  // Country was checked above to be below CountryCount, so this many distinct values means that
  // none is missing.
  EXPECT_EQ(countries.size(), static_cast<size_t>(CountryCount));
}

TEST_F(GameDataTest, RefereesLoad) {
  // The referees are stored as a single team record, one to a player slot, so the file is exactly
  // that long and the player fields take on other meanings.
  EXPECT_EQ(std::filesystem::file_size("sys/referee.dat"), sizeof(TTeamRecord));
  ASSERT_TRUE(LoadReferees("sys\\referee.dat"));
  std::set<std::string> names;
  for (const TPlayerRecord& referee : RefereeTeam.Players) {
    const std::string name(FieldText(referee.Name));
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_GE(referee.Control, 40);  // strictness
    EXPECT_LE(referee.Control, 100);
    EXPECT_LE(referee.Speed, 100);  // the card chance in percent
    EXPECT_TRUE(In(SkinColours, referee.Skin));
    EXPECT_TRUE(In(HairColours, referee.Hair));
  }
}

// A failed ASSERT leaves only this function, so the caller goes on to the next file.
void CheckTactics(const std::string& file) {
  SCOPED_TRACE(file);
  ASSERT_EQ(std::filesystem::file_size(file), static_cast<uintmax_t>(TacticsFileSize));
  TTacticsEditor editor;
  editor.TacFileName = file;
  // Fills the table with out-of-range values, so a partner that LoadTactics does not set is caught
  // by the range check below.
  std::memset(&editor.CloneTable, 0xFF, sizeof(editor.CloneTable));
  LoadTactics(editor);
  const TCloneTable& clones = editor.CloneTable;
  for (int p = 0; p < TacticsPlayers; ++p) {
    // These stop the function because the value is used as an index on the lines that follow.
    // Partners must point at each other: if 2 names 5, then 5 names 2. A player may be his own
    // partner.
    ASSERT_GE(clones.partner[p], 0);
    ASSERT_LT(clones.partner[p], TacticsPlayers);
    EXPECT_EQ(clones.partner[clones.partner[p]], p);
  }
  EXPECT_EQ(clones.partner[0], 0);  // the keeper is his own opposite number

  for (int m = 0; m < PlayModes; ++m) {
    const auto& block = editor.Positions.points[m];
    for (int s = 0; s < TacticsSectors; ++s) {
      SCOPED_TRACE("mode " + std::to_string(m) + " sector " + std::to_string(s));
      // Collects the points of one sector, so two players standing on the same spot are caught.
      std::set<std::pair<int32_t, int32_t>> places;
      for (int p = 0; p < TacticsPlayers; ++p) {
        const TTacticsPoint point = block[p][s];
        EXPECT_GE(point.x, 0);
        EXPECT_LE(point.x, TacticsWidth);
        EXPECT_GE(point.y, 0);
        EXPECT_LE(point.y, 2752);
        EXPECT_EQ(point.x % TacticsScale, 0);  // what the editor can place
        EXPECT_EQ(point.y % TacticsScale, 0);
        EXPECT_TRUE(places.insert({point.x, point.y}).second) << "player " << p;
        if (p > 0) {
          // y grows away from the side's own goal, so the keeper needs a strictly smaller value
          // than anyone else.
          EXPECT_LT(block[0][s].y, point.y) << "the keeper is the last man";
        }
        // The editor's mirror rule holds.
        const int partner = clones.partner[p];
        const TTacticsPoint mirrored = MirrorPoint(point);
        // Sectors lie three to a row, and a remainder of 1 is the middle column. For a side column
        // the partner's place is found in the mirrored sector. The middle column mirrors onto
        // itself, so there the partners mirror each other within the sector, and a player without
        // a separate partner stands on the centre line.
        if (s % 3 != 1) {
          EXPECT_EQ(block[partner][MirrorSector(s)].x, mirrored.x);
          EXPECT_EQ(block[partner][MirrorSector(s)].y, mirrored.y);
        } else if (partner == p) {
          EXPECT_EQ(point.x, TacticsWidth / 2);
        } else {
          EXPECT_EQ(block[partner][s].x, mirrored.x);
          EXPECT_EQ(block[partner][s].y, mirrored.y);
        }
        if (s == KickOffSector) {
          EXPECT_LE(point.y, 1376) << "own half at the kick-off";
          if (m == DefendingMode) {
            const int64_t dx = point.x - 864, dy = point.y - 1376;
            // Compares squares to avoid a root. A player at (864, 1136) gives 0 + 240 * 240 and
            // just passes, so standing on the circle is allowed.
            EXPECT_GE(dx * dx + dy * dy, 240 * 240) << "outside the centre circle";
          }
        }
      }
    }
  }
  // The zones follow the ball: the outfield stands further up the pitch
  // when the ball is in a higher row, and further forward when attacking.
  for (int p = 1; p < TacticsPlayers; ++p) {
    // Sectors 1 and 10 are both in the middle column, three rows apart, so only the ball's
    // distance up the pitch differs.
    EXPECT_LT(editor.Positions.points[DefendingMode][p][1].y,
              editor.Positions.points[DefendingMode][p][10].y);
    EXPECT_LT(editor.Positions.points[DefendingMode][p][4].y,
              editor.Positions.points[AttackingMode][p][4].y);
  }
}

TEST_F(GameDataTest, TacticsFilesHoldSensibleShapes) {
  for (const char* name : {"default", "433", "442", "424", "532", "541", "352", "343", "361",
                           "4141", "4231", "4312", "451"})
    CheckTactics(std::string("tactics/") + name + ".tac");
  for (const char* name : {"433", "442", "424", "532", "541"}) {
    // A leading "*" selects the cpu variant in sys. This result has the game's backslashes and is
    // only compared as text; the check below spells the path with a slash for std::filesystem.
    EXPECT_EQ(TeamTacticsFile(std::string("*") + name), std::string("sys\\cpu") + name + ".tac");
    CheckTactics(std::string("sys/cpu") + name + ".tac");
  }
}

TEST_F(GameDataTest, FixtureListsAreCompleteAndBalanced) {
  for (int teams : {4, 8, 10, 12, 14, 16, 18, 20, 22}) {
    SCOPED_TRACE(teams);
    EXPECT_EQ(std::filesystem::file_size("sys/fix" + std::to_string(teams) + ".dat"),
              static_cast<uintmax_t>(FixtureFileSize));
    SetupLeague(static_cast<uint8_t>(teams), 2, 3);
    // Two legs of teams - 1 weeks: 4 teams play 6 weeks. It must hold before the loops below,
    // which take their week numbers from the same formula.
    ASSERT_EQ(CompetitionState.weeks, 2 * (teams - 1));
    std::set<std::pair<int, int>> meetings;  // (home, away)
    for (int leg = 0; leg < 2; ++leg) {
      // Starts from zero in each leg, because the balance is required per leg. The size fits the
      // largest league in the list, 22.
      int homeGames[22] = {};
      for (int w = leg * (teams - 1); w < (leg + 1) * (teams - 1); ++w) {
        std::set<int> playing;
        for (int k = 0; k < teams / 2; ++k) {
          // A week takes up 12 slots however many are used: 4 teams fill 2 of them, 22 teams fill
          // 11. With 4 teams, the second match of week 5 is at 12 * 5 + 1 = 61.
          const TFixture& fixture = CompetitionState.fixtures[12 * w + k];
          ASSERT_LT(fixture.home, teams);
          ASSERT_LT(fixture.away, teams);
          // With teams / 2 matches and no repeats, everyone plays exactly once a week.
          EXPECT_TRUE(playing.insert(fixture.home).second) << "week " << w;
          EXPECT_TRUE(playing.insert(fixture.away).second) << "week " << w;
          // The pair is ordered, so the return match with the sides swapped is new, but the same
          // home side meeting the same visitor again fails. For 4 teams the 6 weeks of 2 matches
          // give 12 pairs, which is 4 * 3.
          EXPECT_TRUE(meetings.insert({fixture.home, fixture.away}).second);
          EXPECT_EQ(fixture.homeGoals, 0);
          EXPECT_EQ(fixture.awayGoals, 0);
          ++homeGames[fixture.home];
        }
      }
      for (int t = 0; t < teams; ++t) {
        // A leg has an odd number of games, so an even split is impossible: of 3 games, a team in
        // a league of 4 has 1 or 2 at home.
        EXPECT_GE(homeGames[t], teams / 2 - 1);
        EXPECT_LE(homeGames[t], teams / 2);
      }
    }
    // Both legs: every team at home to every other once.
    EXPECT_EQ(meetings.size(), static_cast<size_t>(teams * (teams - 1)));
  }
}

}  // namespace
