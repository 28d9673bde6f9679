// Leagues, cups and full seasons.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/krx.h"
#include "game/manager/manager.h"
#include "tests/support/testing.h"

namespace {

using testing_support::HeadlessTest;

template <typename Record>
const uint8_t* Bytes(const Record& record) {
  // The bytes are viewed in place, not copied, so the record must outlive the pointer. Reading any
  // object as unsigned bytes is allowed by the language.
  return reinterpret_cast<const uint8_t*>(&record);
}

class CompetitionTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // These records are globals that outlast a test, so each case starts them from zero. Seed 0
    // makes the cup draw checked below come out the same on every run.
    std::memset(&CompetitionState, 0, sizeof(CompetitionState));
    std::memset(&CupState, 0, sizeof(CupState));
    std::memset(&SeasonSchedule, 0, sizeof(SeasonSchedule));
    RandomSeed = 0;
  }

  // A fixture list in which row i meets row i + 1 (a stand-in schedule).
  void WriteFixtures(int teams) {
    // Zeroed first, because a week has 12 slots and a league fills only the first teams / 2 of
    // them. With 20 teams, week 37 slot 9 is entry 12 * 37 + 9 = 453 and holds 18 against 19.
    TFixture fixtures[FixtureSlots] = {};
    for (int w = 0; w < FixtureWeeks; ++w)
      for (int k = 0; k < teams / 2; ++k)
        fixtures[12 * w + k] = {0, static_cast<uint8_t>(2 * k), static_cast<uint8_t>(2 * k + 1),
                                0, 0};
    folder_.Write("sys/fix" + std::to_string(teams) + ".dat",
                  std::string(reinterpret_cast<const char*>(fixtures), sizeof(fixtures)));
  }

  static void Result(uint8_t home, uint8_t away, uint8_t homeGoals, uint8_t awayGoals) {
    RecordLeagueResult({0, home, away, homeGoals, awayGoals});
  }
};

// The offsets are written out as numbers so that a changed member size or padding fails here.
// League rows take 20 bytes each from byte 28, which leaves room for 64 before nextFixture at
// 1308; the 5-byte fixtures follow from 1309. Cup entries take 3 bytes each from byte 6, so 64 of
// them end at 198, where the winners begin.
TEST(CompetitionRecords, FieldsLieAtTheirSavedOffsets) {
  TCompetitionState league{};
  league.fixtures[12 * 3 + 2].away = 77;
  league.rows[5].points = 0x0102;
  league.rows[5].entrant.control = 4;
  league.nextFixture = 9;
  EXPECT_EQ(Bytes(league)[1309 + 5 * 38 + 2], 77);
  // Points take two bytes, low byte first: 0x0102 in row 5 puts 0x02 at 28 + 100 + 18 = 146 and
  // 0x01 at 147.
  EXPECT_EQ(Bytes(league)[28 + 20 * 5 + 18], 0x02);
  EXPECT_EQ(Bytes(league)[28 + 20 * 5 + 19], 0x01);
  EXPECT_EQ(Bytes(league)[28 + 20 * 5 + 2], 4);
  EXPECT_EQ(Bytes(league)[1308], 9);

  TCupState cup{};
  cup.ties[31].awayGoals = 5;
  cup.entries[63].team = 6;
  cup.winners[31] = 7;
  EXPECT_EQ(Bytes(cup)[390], 5);
  EXPECT_EQ(Bytes(cup)[6 + 3 * 63], 6);
  EXPECT_EQ(Bytes(cup)[229], 7);

  TSeasonSchedule season{};
  season.kinds[63] = CupStage;
  EXPECT_EQ(Bytes(season)[66], CupStage);
}

TEST_F(CompetitionTest, LeagueSetupReadsItsFixtureList) {
  WriteFixtures(20);
  // A leftover count that the setup has to wipe; the last check of this test looks for it.
  CompetitionState.rows[3].played = 9;
  SetupLeague(20, 2, 3);
  EXPECT_EQ(CompetitionState.teams, 20);
  // Weeks are the number of opponents times the meetings: 19 * 2 = 38.
  EXPECT_EQ(CompetitionState.weeks, 38);
  EXPECT_EQ(CompetitionState.pointsForWin, 3);
  EXPECT_EQ(CompetitionState.fixtures[12 * 37 + 9].home, 18);
  EXPECT_EQ(CompetitionState.fixtures[12 * 37 + 9].away, 19);
  for (int r = 0; r < 20; ++r) {
    EXPECT_EQ(CompetitionState.order[r], r);
    EXPECT_EQ(CompetitionState.rows[r].position, r);
    EXPECT_EQ(CompetitionState.rows[r].entrant.team, 255);
    EXPECT_EQ(CompetitionState.rows[r].entrant.control, 5);
  }
  EXPECT_EQ(CompetitionState.rows[3].played, 0);
}

TEST_F(CompetitionTest, MissingFixtureListKeepsTheOldOne) {
  CompetitionState.fixtures[0] = {0, 1, 2, 0, 0};
  // The result is the number of bytes read, 0 for a file that isn't there, and then the fixtures
  // loaded earlier stay.
  EXPECT_EQ(LoadFixtures("sys\\fix30.dat"), 0);
  EXPECT_EQ(CompetitionState.fixtures[0].away, 2);
  // The length is passed because the data begins with a zero byte, which would otherwise end the
  // string at once. Three bytes reach only as far as the first fixture's away side.
  folder_.Write("sys/fix6.dat", std::string("\x00\x03\x04", 3));
  EXPECT_EQ(LoadFixtures("sys\\fix6.dat"), 3);
  EXPECT_EQ(CompetitionState.fixtures[0].home, 3);
  EXPECT_EQ(CompetitionState.fixtures[0].away, 4);
}

TEST_F(CompetitionTest, LeagueTablePointsAndRanking) {
  WriteFixtures(4);
  SetupLeague(4, 2, 3);
  Result(0, 1, 2, 1);  // row 0 wins
  // These references stay useful through the test because ranking leaves the rows in place and
  // rewrites only the order list and each row's position.
  const TLeagueRow& r0 = CompetitionState.rows[0];
  const TLeagueRow& r1 = CompetitionState.rows[1];
  EXPECT_EQ(r0.points, 3);
  EXPECT_EQ(r0.won, 1);
  EXPECT_EQ(r1.lost, 1);
  EXPECT_EQ(r0.goalsFor, 2);
  EXPECT_EQ(r0.goalsAgainst, 1);
  EXPECT_EQ(r1.goalsFor, 1);
  Result(2, 3, 1, 1);  // a draw: a point each
  EXPECT_EQ(CompetitionState.rows[2].points, 1);
  EXPECT_EQ(CompetitionState.rows[3].points, 1);
  EXPECT_EQ(CompetitionState.rows[3].drawn, 1);
  EXPECT_EQ(CompetitionState.rows[3].played, 1);
  // 0 (3 pts), then 2 and 3 level on everything (row order), then 1.
  const uint8_t expected[] = {0, 2, 3, 1};
  for (int rank = 0; rank < 4; ++rank) {
    // order maps a rank to a row and position maps a row to its rank, so the two must stay
    // inverse: row 3 comes third, giving order[2] = 3 and position 2.
    EXPECT_EQ(CompetitionState.order[rank], expected[rank]) << rank;
    EXPECT_EQ(CompetitionState.rows[expected[rank]].position, rank);
  }

  // Goal difference, then goals scored, decide among equal points.
  Result(1, 3, 4, 0);  // 1: 3 pts, +3; 3: 1 pt
  Result(2, 0, 3, 0);  // 2: 4 pts; 0: 3 pts, -2
  // 2 (4 pts), 1 (3, +2), 0 (3, -2), 3 (1).
  const uint8_t after[] = {2, 1, 0, 3};
  // Rows 1 and 0 both have 3 points. Row 1 has scored 5 and conceded 2, row 0 has scored 2 and
  // conceded 4, so goal difference puts row 1 ahead.
  for (int rank = 0; rank < 4; ++rank) EXPECT_EQ(CompetitionState.order[rank], after[rank]);
}

TEST_F(CompetitionTest, EqualPointsAndDifferenceGoToMoreGoals) {
  WriteFixtures(4);
  SetupLeague(4, 1, 2);
  Result(3, 0, 3, 2);  // 3: 2 pts, +1, 3 scored
  Result(1, 2, 1, 0);  // 1: 2 pts, +1, 1 scored
  EXPECT_EQ(CompetitionState.rows[3].points, 2);  // two points for a win
  EXPECT_EQ(CompetitionState.order[0], 3);
  EXPECT_EQ(CompetitionState.order[1], 1);
  EXPECT_EQ(CompetitionState.order[2], 0);  // level with 2 but scored more
  EXPECT_EQ(CompetitionState.order[3], 2);
}

TEST_F(CompetitionTest, LeagueIgnoresFixturesOutsideTheLeague) {
  WriteFixtures(4);
  SetupLeague(4, 1, 3);
  Result(0, 4, 3, 0);  // a damaged fixture list names a fifth row
  Result(200, 1, 3, 0);
  // One side out of range drops the whole result, so the valid opponent's played count stays 0
  // too.
  EXPECT_EQ(CompetitionState.rows[0].played, 0);
  EXPECT_EQ(CompetitionState.rows[1].played, 0);
  EXPECT_EQ(CompetitionState.rows[4].played, 0);
  // A loaded record claiming more teams than the table can rank.
  CompetitionState.teams = 250;
  Result(30, 31, 1, 0);
  // The stated team count alone does not admit a row: with 250 claimed, row 23 is still recorded
  // while row 30 is refused.
  Result(0, 23, 1, 0);
  EXPECT_EQ(CompetitionState.rows[23].lost, 1);
  EXPECT_EQ(CompetitionState.rows[30].played, 0);
}

// 64 - 48 = 16 entries skip round 1. They use up ties 0 to 7, so play starts at tie 8. The 16
// winners of ties 8 to 23 and the 16 byes make 32, and splitting the byes front and back leaves
// each played tie the winners slot of its own number.
TEST_F(CompetitionTest, FortyEightTeamCupByesAndRounds) {
  SetupCup(48, 0, 0, 1);
  EXPECT_EQ(CupState.teamsLeft, 48);
  EXPECT_EQ(CupState.round, 1);
  EXPECT_EQ(CupState.legState, 2);
  EXPECT_EQ(CupState.awayGoals, 1);
  EXPECT_EQ(CupState.nextTie, 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(CupState.winners[i], i);            // entries 0..7 through at the front
    EXPECT_EQ(CupState.winners[24 + i], 8 + i);   // entries 8..15 at the back
  }
  for (int k = 0; k < 24; ++k) {
    EXPECT_EQ(CupState.ties[k].home, 2 * k);
    EXPECT_EQ(CupState.ties[k].away, 2 * k + 1);
  }
  for (const TFixture& tie : CupState.ties) EXPECT_EQ(tie.homeGoals, 255);
  for (const TEntrant& entry : CupState.entries) EXPECT_EQ(entry.team, 255);

  // Filled in after SetupCup, which resets the teams to 255. Team numbers equal entry numbers, so
  // a team can be followed through the draws.
  for (int i = 0; i < 48; ++i) CupState.entries[i] = {static_cast<uint8_t>(i), 0, 4};
  // Round 1: ties 8..23, the home side winning each.
  int rounds = 1;
  std::set<int> expected;
  for (int i = 0; i < 16; ++i) expected.insert(i);
  for (int k = 8; k < 24; ++k) expected.insert(2 * k);
  const int sizes[] = {32, 16, 8, 4, 2, 1};
  for (int size : sizes) {
    const int first = CupState.nextTie;
    for (int k = first; k < CupState.teamsLeft / 2; ++k) {
      TFixture& tie = CupState.ties[k];
      tie.homeGoals = 2;
      tie.awayGoals = 0;
      RecordCupResult(tie);
      // RecordCupResult writes to the winners slot that nextTie names, so the counter may move on
      // only after the result is recorded.
      ++CupState.nextTie;
    }
    const uint32_t seed = RandomSeed;
    NextCupRound();
    EXPECT_EQ(CupState.teamsLeft, size);
    EXPECT_EQ(CupState.nextTie, 0);
    // 101 exchanges of two entries drawn one after the other.
    uint32_t after = seed;
    // Two draws for each of 101 exchanges make 202 seed steps, with unsigned wraparound giving the
    // remainder modulo 2^32. The draw uses the same number of steps at every size, even with one
    // team left.
    for (int d = 0; d < 202; ++d) after = after * 134775813u + 1u;
    EXPECT_EQ(RandomSeed, after);
    if (size == 32) {
      std::set<int> teams;
      std::vector<int> order;
      for (int i = 0; i < 32; ++i) {
        teams.insert(CupState.entries[i].team);
        order.push_back(CupState.entries[i].team);
      }
      EXPECT_EQ(teams, expected);
      // The draw from seed 0: the winners in tie order (byes 0..7, the home
      // sides 16..46, byes 8..15), then 101 exchanges of the entries named
      // by two draws of Random(32).
      EXPECT_EQ(order, (std::vector<int>{32, 14, 2, 1, 11, 6, 34, 8, 18, 20, 30, 13, 38, 46, 7, 4,
                                         16, 44, 24, 3, 0, 42, 26, 5, 15, 12, 10, 9, 40, 22, 28, 36}));
    }
    // The result that leaves one team opens no new round: 1 plus the five sizes from 32 to 2 gives
    // 6.
    if (size > 1) ++rounds;
  }
  EXPECT_EQ(rounds, 6);
}

TEST_F(CompetitionTest, SixteenTeamCupHasNoByes) {
  CupState.winners[0] = 99;
  SetupCup(16, 1, 0, 0);
  EXPECT_EQ(CupState.nextTie, 0);
  EXPECT_EQ(CupState.winners[0], 99);  // nothing goes through without playing
  EXPECT_EQ(CupState.legState, 0);
  // Two-leg ties until the final, which is a single game here.
  const uint8_t legs[] = {0, 0, 2};  // 8, 4, 2 teams left
  for (uint8_t leg : legs) {
    // Sends the home entry of each tie through, which gives NextCupRound valid entry numbers to
    // look up.
    for (int k = 0; k < CupState.teamsLeft / 2; ++k) CupState.winners[k] = static_cast<uint8_t>(2 * k);
    NextCupRound();
    EXPECT_EQ(CupState.legState, leg) << int(CupState.teamsLeft);
  }
  SetupCup(4, 1, 1, 0);
  CupState.winners[0] = 0;
  CupState.winners[1] = 2;
  NextCupRound();
  EXPECT_EQ(CupState.teamsLeft, 2);
  EXPECT_EQ(CupState.legState, 0);  // a two-leg final
}

TEST_F(CompetitionTest, CupResultDeciders) {
  // Goals decide first. On level goals the leading field names the side that goes through, 0 for
  // home and 1 for away, while 2 and 255 leave the slot alone. The slot receives the entry, not
  // the side: 7 at home to 6, ending 4-2, gives 7.
  struct Case {
    TFixture tie;
    int winner;  // -1: nothing written
  } cases[] = {
      {{1, 6, 7, 1, 1}, 7}, {{0, 6, 7, 1, 1}, 6}, {{2, 6, 7, 1, 1}, -1}, {{255, 6, 7, 0, 0}, -1},
      {{1, 6, 7, 2, 1}, 6}, {{0, 6, 7, 0, 3}, 7}, {{0, 7, 6, 4, 2}, 7},
  };
  for (const Case& c : cases) {
    CupState.nextTie = 3;
    CupState.winners[3] = 200;
    RecordCupResult(c.tie);
    EXPECT_EQ(CupState.winners[3], c.winner < 0 ? 200 : c.winner);
  }
  CupState.nextTie = 32;  // a damaged record: no slot to write
  RecordCupResult({0, 1, 2, 1, 0});
}

TEST_F(CompetitionTest, DamagedCupRecordsStayInsideTheirTables) {
  CupState.teamsLeft = 250;
  // Each winner now names entry 250, beyond the 64 entries, so the draw has to hand out an empty
  // entrant, team 255, instead of reading there.
  std::memset(CupState.winners, 250, sizeof(CupState.winners));
  NextCupRound();
  EXPECT_LE(CupState.teamsLeft, 32);
  EXPECT_EQ(CupState.entries[0].team, 255);
  SetupCup(200, 0, 0, 0);
  EXPECT_LE(CupState.teamsLeft, 64);
}

TEST_F(CompetitionTest, SeasonPlanPlacesTheCupRounds) {
  WriteFixtures(20);
  SetupCompetition(20, 1, 3, 0, 0, 0);
  EXPECT_EQ(SeasonSchedule.teams, 20);
  EXPECT_EQ(SeasonSchedule.stage, 0);
  EXPECT_EQ(SeasonSchedule.stages, 24);  // 19 league weeks and 5 cup rounds
  for (int s = 0; s < 24; ++s) {
    // Counting back from the final at stage 23, there is a cup round at every fourth stage.
    const bool cup = s == 7 || s == 11 || s == 15 || s == 19 || s == 23;
    EXPECT_EQ(SeasonSchedule.kinds[s], cup ? CupStage : LeagueStage) << s;
  }
  EXPECT_EQ(CompetitionState.weeks, 19);
  EXPECT_EQ(CupState.teamsLeft, 20);
  // 32 - 20 = 12 byes take up ties 0 to 5, and the 4 winners of ties 6 to 9 bring the field to 16.
  EXPECT_EQ(CupState.nextTie, 6);  // 12 byes; ties 6..9 are played

  struct Plan {
    uint8_t teams, legs;
    int stages, cupRounds;
  } plans[] = {{4, 1, 5, 2}, {8, 2, 17, 3}, {10, 1, 13, 4}, {22, 2, 47, 5}};
  for (const Plan& plan : plans) {
    SetupCompetition(plan.teams, plan.legs, 3, 0, 0, 0);
    // Stages are league weeks plus cup rounds: 8 teams meeting twice need 7 * 2 = 14 weeks and 3
    // rounds, 17 in all.
    EXPECT_EQ(SeasonSchedule.stages, plan.stages);
    const auto cups = std::count(SeasonSchedule.kinds, SeasonSchedule.kinds + plan.stages, CupStage);
    EXPECT_EQ(cups, plan.cupRounds) << int(plan.teams);
    EXPECT_EQ(SeasonSchedule.kinds[plan.stages - 1], CupStage);  // the final comes last
  }
}

TEST_F(CompetitionTest, SetupsClearSuspensions) {
  // Only counted teams have their suspensions cleared, so one team must be counted. The test puts
  // the count back itself because this fixture's SetUp does not.
  TeamCount = 1;
  Teams[0].Players[3].Suspension = 2;
  SetupLeague(4, 1, 3);
  EXPECT_EQ(Teams[0].Players[3].Suspension, 0);
  Teams[0].Players[3].Suspension = 2;
  SetupCup(4, 0, 0, 0);
  EXPECT_EQ(Teams[0].Players[3].Suspension, 0);
  TeamCount = 0;
}

TEST(RandomNumbers, GameSequenceFromSeedZero) {
  RandomSeed = 0;
  const int32_t expected[] = {0, 3, 86, 20, 27, 67};
  for (int32_t value : expected) EXPECT_EQ(Random(100), value);
  RandomSeed = 0;
  EXPECT_EQ(Random(1000), 0);
  EXPECT_EQ(Random(7), 0);
  EXPECT_EQ(Random(0), 0);
  // This is the fourth draw, and it agrees with the fourth value above: 435039309 is about 20.26
  // percent of INT32_MAX, as 20 was of 100. So Random(0) returns 0 but still moves the seed on.
  EXPECT_EQ(Random(INT32_MAX), 435039309);
  RandomSeed = 0;
}

}  // namespace
