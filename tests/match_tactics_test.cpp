// A side's tactics in the match: loading and style scaling, the computer
// sides' choice, the conversion to pitch coordinates and side 1's turn.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/krx.h"
#include "game/match/game.h"
#include "platform/files.h"
#include "tests/support/testing.h"

namespace {

using testing_support::GameDataTest;
using testing_support::HeadlessTest;

constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();
constexpr int32_t Highest = std::numeric_limits<int32_t>::max();

std::string Bytes(const TTacticsTable& table, size_t size = TacticsTableSize) {
  return std::string(reinterpret_cast<const char*>(&table), size);
}

// Every point tells where it lies: x = 1 + 198 m + 18 p + s (never changed
// by scaling), y = base.
TTacticsTable MarkedTable(int32_t base) {
  TTacticsTable table{};
  for (int32_t m = 0; m < PlayModes; ++m)
    for (int32_t p = 0; p < TacticsPlayers; ++p)
      for (int32_t s = 0; s < TacticsSectors; ++s) table.points[m][p][s] = {1 + 198 * m + 18 * p + s, base};
  return table;
}

class TacticsInMatch : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    RandomSeed = 0;
    Score[0] = Score[1] = 0;
    for (int32_t side = 0; side < 2; ++side) {
      SideControls[side].ControlType = 0;
      SetTeam(side, "", 2);
    }
  }

  static void SetTeam(int32_t side, const char* name, uint8_t style) {
    std::memset(MatchTeams[side].TacticsName, 0, sizeof(MatchTeams[side].TacticsName));
    std::strncpy(MatchTeams[side].TacticsName, name, sizeof(MatchTeams[side].TacticsName) - 1);
    MatchTeams[side].PlayStyle = style;
  }

  void WriteTactics(const std::string& relative, const TTacticsTable& table,
                    size_t size = TacticsTableSize) {
    folder_.Write(relative, Bytes(table, size));
  }
};

// ---- Loading and scaling

TEST_F(TacticsInMatch, StyleScalesYAndKeepsX) {
  struct Case {
    int32_t style, sector, x, y;
    TTacticsPoint expected;
  } cases[] = {
      // The factors 0.82, 0.90, 0.98, 1.06, 1.14 on the own half.
      {0, 0, 100, 1000, {100, 820}},
      {1, 4, 100, 1000, {100, 900}},
      {2, 11, 100, 1000, {100, 980}},
      {3, 12, 100, 1000, {100, 1060}},
      {4, 17, 100, 1000, {100, 1140}},
      // The far half scales from the far goal line.
      {2, 7, 1234, 2000, {1234, 1985}},
      {4, 7, 0, 2000, {0, 2092}},
      {0, 16, 0, 2752, {0, 2752}},
      // Single precision, halves to even.
      {2, 3, 0, 25, {0, 24}},
      {0, 3, 0, 75, {0, 62}},
      // Kick-off points near the halfway line or beyond stay as drawn.
      {0, KickOffSector, 5, 1200, {5, 1200}},
      {4, KickOffSector, 5, 1136, {5, 1136}},
      {4, KickOffSector, 5, 2000, {5, 2000}},
      // Nearer the own goal they move, never nearer than 24: 1376 - 1678.
      {0, KickOffSector, 5, 0, {5, 24}},
      {4, KickOffSector, 5, 0, {5, 169}},  // 1376 - Round(1376 / 1.14)
      // A style outside 0..4 counts as 2.
      {5, 0, 0, 1000, {0, 980}},
      {255, 0, 0, 25, {0, 24}},
      // Wild values are held to -1000..4000 file units once scaled.
      {2, 0, 5000, -1500, {4000, -1000}},
      {2, 0, Lowest, Highest, {-1000, 4000}},
      {2, 0, Highest, Lowest, {4000, -1000}},
      {0, KickOffSector, 0, Lowest, {0, 24}},
      {0, KickOffSector, 0, Highest, {0, 4000}},
      {2, 0, 0, -1001, {0, -981}},  // scaled first: -981 is inside
  };
  for (const Case& c : cases) {
    TTacticsTable table{};
    table.points[1][6][c.sector] = {c.x, c.y};
    WriteTactics("tactics/fixture.tac", table);
    LoadTeamTactics(1, "fixture", static_cast<uint8_t>(c.style));
    const TTacticsPoint got = MatchTactics[1].points[1][6][c.sector];
    EXPECT_EQ(got.x, c.expected.x) << c.style << " " << c.sector << " " << c.x << "," << c.y;
    EXPECT_EQ(got.y, c.expected.y) << c.style << " " << c.sector << " " << c.x << "," << c.y;
  }
}

TEST_F(TacticsInMatch, FilesAreFoundAsTheTeamNamesThem) {
  WriteTactics("tactics/default.tac", MarkedTable(100));
  WriteTactics("tactics/Wing.tac", MarkedTable(200));
  WriteTactics("sys/cpu424.tac", MarkedTable(300));
  struct Case {
    const char* name;
    int32_t y;  // file y 100, 200, 300 at style 2
  } cases[] = {
      {"wing", 196}, {"WING", 196}, {"*424", 294}, {"missing", 98}, {"*999", 98}, {"", 98},
  };
  for (const Case& c : cases) {
    LoadTeamTactics(0, c.name, 2);
    EXPECT_EQ(MatchTactics[0].points[0][3][5].y, c.y) << c.name;
    EXPECT_EQ(MatchTactics[0].points[1][10][17].x, 1 + 198 + 180 + 17) << c.name;
  }
}

TEST_F(TacticsInMatch, ShortFileTakesItsRestFromTheDefault) {
  WriteTactics("tactics/default.tac", MarkedTable(100));
  // The attacking block and two points and a half of the defending one.
  WriteTactics("tactics/short.tac", MarkedTable(1000), 1584 + 20);
  LoadTeamTactics(0, "short", 2);
  EXPECT_EQ(MatchTactics[0].points[0][10][17].y, 980);
  EXPECT_EQ(MatchTactics[0].points[1][0][1].y, 980);
  EXPECT_EQ(MatchTactics[0].points[1][0][2].x, MarkedTable(0).points[1][0][2].x);  // x read
  EXPECT_EQ(MatchTactics[0].points[1][0][2].y, 98);                               // y from default
  EXPECT_EQ(MatchTactics[0].points[1][10][17].y, 98);
}

TEST_F(TacticsInMatch, NothingReadableKeepsWhatTheSideLastRead) {
  WriteTactics("tactics/default.tac", MarkedTable(100));
  WriteTactics("tactics/first.tac", MarkedTable(1000));
  LoadTeamTactics(1, "first", 2);
  ASSERT_EQ(MatchTactics[1].points[0][0][0].y, 980);

  // An empty file and no default: the side keeps the file units it last
  // read, scaled by the style it has now, and a half-read file stops where
  // it ends.
  ASSERT_TRUE(platform::DeleteFile("tactics\\default.tac"));
  folder_.Write("tactics/empty.tac", "");
  LoadTeamTactics(1, "empty", 4);
  EXPECT_EQ(MatchTactics[1].points[0][0][0].y, 1140);
  EXPECT_EQ(MatchTactics[1].points[1][10][17].y, 1140);
  WriteTactics("tactics/half.tac", MarkedTable(200), 1584);
  LoadTeamTactics(1, "half", 2);
  EXPECT_EQ(MatchTactics[1].points[0][10][17].y, 196);
  EXPECT_EQ(MatchTactics[1].points[1][0][0].y, 980);

  // Prepared twice with nothing to read: converted once each time.
  SetTeam(1, "gone", 2);
  PrepareTactics();
  const TTacticsTable once = MatchTactics[1];
  PrepareTactics();
  EXPECT_EQ(std::memcmp(&once, &MatchTactics[1], sizeof(once)), 0);
  EXPECT_EQ(MatchTactics[1].points[1][10][17].y, 0x310000 - (196 * 1024 + 0x30000));
}

TEST_F(TacticsInMatch, WildFileStaysInsideTheLimitsThroughPreparing) {
  TTacticsTable wild;
  for (int32_t m = 0; m < PlayModes; ++m)
    for (int32_t p = 0; p < TacticsPlayers; ++p)
      for (int32_t s = 0; s < TacticsSectors; ++s)
        wild.points[m][p][s] = {(p + s) % 2 ? Highest : Lowest, (m + p) % 2 ? Lowest : Highest};
  WriteTactics("tactics/wild.tac", wild);
  SetTeam(0, "wild", 200);
  SetTeam(1, "wild", 4);
  PrepareTactics();
  // -1000..4000 file units in sub-units, and side 1's turned through the centre.
  const int32_t low = -1000 * 1024 + 0x30000, high = 4000 * 1024 + 0x30000;
  struct Limits {
    int32_t xLow, xHigh, yLow, yHigh;
  } limits[2] = {{low, high, low, high},
                 {0x210000 - high, 0x210000 - low, 0x310000 - high, 0x310000 - low}};
  for (int32_t side = 0; side < 2; ++side)
    for (const auto& mode : MatchTactics[side].points)
      for (const auto& player : mode)
        for (const TTacticsPoint& point : player) {
          const Limits& l = limits[side];
          EXPECT_TRUE(point.x >= l.xLow && point.x <= l.xHigh && point.y >= l.yLow &&
                      point.y <= l.yHigh)
              << side << ": " << point.x << ", " << point.y;
        }
}

// ---- Preparing both sides

TEST_F(TacticsInMatch, SideZeroIsConvertedAndSideOneTurned) {
  TTacticsTable file = MarkedTable(0);
  file.points[0][4][RightCornerSector] = {0, 0};
  file.points[1][2][9] = {1728, 2752};
  WriteTactics("tactics/marked.tac", file);
  SetTeam(0, "marked", 2);
  SetTeam(1, "marked", 2);
  PrepareTactics();

  // Side 0: file units to sub-units, the file's order of blocks.
  EXPECT_EQ(MatchTactics[0].points[1][2][9].x, 0x1E0000);
  EXPECT_EQ(MatchTactics[0].points[1][2][9].y, 0x2E0000);
  EXPECT_EQ(MatchTactics[0].points[0][0][0].x, 1 * 1024 + 0x30000);
  EXPECT_EQ(MatchTactics[0].points[0][0][0].y, 0x30000);

  // Side 1's Left Corner is its file's Right Corner seen from the other end.
  EXPECT_EQ(MatchTactics[1].points[1][4][LeftCornerSector].x, 0x1E0000);
  EXPECT_EQ(MatchTactics[1].points[1][4][LeftCornerSector].y, 0x2E0000);
  // Its file's defending zone 9 (own goal end, small x) is zone 2 of block 0.
  EXPECT_EQ(MatchTactics[1].points[0][2][2].x, 0x30000);
  EXPECT_EQ(MatchTactics[1].points[0][2][2].y, 0x30000);

  // Every point: block from the other mode, sector remapped, reflected.
  const int32_t source[TacticsSectors] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0,
                                          14, 13, 12, 17, 16, 15};
  for (int32_t m = 0; m < PlayModes; ++m)
    for (int32_t p = 0; p < TacticsPlayers; ++p)
      for (int32_t j = 0; j < TacticsSectors; ++j) {
        const TTacticsPoint from = file.points[1 - m][p][source[j]];
        const TTacticsPoint got = MatchTactics[1].points[m][p][j];
        const int32_t y = j == KickOffSector ? 24 : from.y;  // kick-off y 0 moves up to 24
        EXPECT_EQ(got.x, 0x210000 - (from.x * 1024 + 0x30000)) << m << " " << p << " " << j;
        EXPECT_EQ(got.y, 0x310000 - (y * 1024 + 0x30000)) << m << " " << p << " " << j;
      }
}

TEST_F(TacticsInMatch, ComputerSidesChooseFromTheScore) {
  // From seed 0 the first draws are Random(500) = 0, Random(0) = 0 (k = 0)
  // and Random(3) = 2.
  struct Case {
    uint8_t own, other;
    const char* formation;
    uint8_t style;
  } cases[] = {
      {0, 1, "*532", 4},  // behind: 2 + 2
      {3, 1, "*424", 0},  // ahead: 2 - 2
      {2, 2, "*424", 3},  // level: 1 + 2
  };
  for (const Case& c : cases) {
    RandomSeed = 0;
    Score[0] = c.own;
    Score[1] = c.other;
    SideControls[0].ControlType = 4;
    SideControls[1].ControlType = 1;
    SetTeam(0, "mine", 1);
    SetTeam(1, "theirs", 0);
    PrepareTactics();
    EXPECT_STREQ(MatchTeams[0].TacticsName, c.formation) << int{c.own} << "-" << int{c.other};
    EXPECT_EQ(MatchTeams[0].PlayStyle, c.style) << int{c.own} << "-" << int{c.other};
    // A side the keys drive keeps its own.
    EXPECT_STREQ(MatchTeams[1].TacticsName, "theirs");
    EXPECT_EQ(MatchTeams[1].PlayStyle, 0);
  }
}

TEST_F(TacticsInMatch, BothComputerLevelFromSeedZero) {
  SideControls[0].ControlType = SideControls[1].ControlType = 4;
  SetTeam(0, "mine", 0);
  SetTeam(1, "theirs", 4);
  Score[0] = Score[1] = 1;
  PrepareTactics();
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_STREQ(MatchTeams[side].TacticsName, "*424") << side;
    EXPECT_EQ(MatchTeams[side].PlayStyle, 3) << side;
  }
  // A computer side always chooses from five formations and styles 1..3.
  for (uint32_t seed = 1; seed < 200; ++seed) {
    RandomSeed = seed * 7919u;
    PrepareTactics();
    for (int32_t side = 0; side < 2; ++side) {
      const std::string name = MatchTeams[side].TacticsName;
      EXPECT_TRUE(name == "*424" || name == "*532" || name == "*442" || name == "*433" ||
                  name == "*541")
          << name;
      EXPECT_GE(MatchTeams[side].PlayStyle, 1);
      EXPECT_LE(MatchTeams[side].PlayStyle, 3);
    }
  }
}

// ---- The generated tactics

class GeneratedTactics : public GameDataTest {};

TEST_F(GeneratedTactics, KickOffInOwnHalfAndSetPiecesOnThePitch) {
  std::vector<std::string> names;
  for (const std::string& file : platform::ListFiles("tactics\\*.tac"))
    names.push_back(std::filesystem::path(file).stem().string());
  for (const char* computer : {"*532", "*424", "*442", "*541", "*433"}) names.push_back(computer);
  ASSERT_GT(names.size(), 6u);
  ASSERT_TRUE(platform::FileExists("sys\\cpu424.tac"));
  SideControls[0].ControlType = SideControls[1].ControlType = 0;
  for (const std::string& name : names)
    for (uint8_t style = 0; style <= 4; ++style) {
      for (int32_t side = 0; side < 2; ++side) {
        std::memset(MatchTeams[side].TacticsName, 0, sizeof(MatchTeams[side].TacticsName));
        std::strncpy(MatchTeams[side].TacticsName, name.c_str(), 19);
        MatchTeams[side].PlayStyle = style;
      }
      PrepareTactics();
      for (int32_t side = 0; side < 2; ++side)
        for (int32_t m = 0; m < PlayModes; ++m)
          for (int32_t p = 0; p < TacticsPlayers; ++p) {
            const TTacticsPoint kickOff = MatchTactics[side].points[m][p][KickOffSector];
            if (side == 0)
              EXPECT_LT(kickOff.y, HalfwayLine) << name << " " << int{style} << " " << m << " " << p;
            else
              EXPECT_GT(kickOff.y, HalfwayLine) << name << " " << int{style} << " " << m << " " << p;
            for (int32_t s = LeftCornerSector; s < TacticsSectors; ++s) {
              const TTacticsPoint point = MatchTactics[side].points[m][p][s];
              EXPECT_TRUE(point.x >= TouchLineLeft && point.x <= TouchLineRight &&
                          point.y >= GoalLine0 && point.y <= GoalLine1)
                  << name << " " << int{style} << " side " << side << " " << m << " " << p << " "
                  << s;
            }
          }
    }
}

}  // namespace
