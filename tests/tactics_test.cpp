// Tactics files and the tactics editor's model.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "game/match/tactics.h"
#include "tests/support/testing.h"

namespace {

using testing_support::HeadlessTest;

// Reads in binary so that sizes and offsets match the disk; a missing file gives an empty string.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Marks each point with a value that tells its player and sector within a play mode: mode 1,
// player 10, sector 17 holds (2017, -2017). No y is above zero, so storing a point with a positive
// y always shows as a change.
TTacticsEditor EditorWithMarks() {
  TTacticsEditor editor;
  for (int m = 0; m < PlayModes; ++m)
    for (int p = 0; p < TacticsPlayers; ++p)
      for (int s = 0; s < TacticsSectors; ++s)
        editor.Positions.points[m][p][s] = {1000 * m + 100 * p + s, -(1000 * m + 100 * p + s)};
  return editor;
}

TEST(TacticsModel, PointsLieAtTheirFileOffsets) {
  TTacticsTable table{};
  table.points[1][10][17] = {0x01020304, -2};
  table.points[0][3][5] = {7, 8};
  const auto* bytes = reinterpret_cast<const uint8_t*>(&table);
  // A point is two 32-bit values, 8 bytes; 18 sectors make 144 bytes a player and 11 players 1584
  // a mode. The last point starts at 1584 + 1440 + 136 = 3160 and ends the table at 3168. The byte
  // checks below also fix the low byte first: x begins with 04, and -2 begins with FE.
  const size_t last = 1584 * 1 + 144 * 10 + 8 * 17;
  EXPECT_EQ(last + 8, sizeof(table));
  EXPECT_EQ(bytes[last], 0x04);
  EXPECT_EQ(bytes[last + 3], 0x01);
  EXPECT_EQ(bytes[last + 4], 0xFE);
  EXPECT_EQ(bytes[last + 7], 0xFF);
  EXPECT_EQ(bytes[144 * 3 + 8 * 5], 7);
  EXPECT_EQ(bytes[144 * 3 + 8 * 5 + 4], 8);
}

TEST(TacticsModel, MirrorSectors) {
  // Sectors go in rows of three, and the mirror swaps the outer two of a row: 9 becomes 11, while
  // 10 stays.
  const int mirror[TacticsSectors] = {2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 17, 16, 15};
  for (int s = 0; s < TacticsSectors; ++s) EXPECT_EQ(MirrorSector(s), mirror[s]) << s;
  EXPECT_STREQ(SectorNames[MirrorSector(LeftCornerSector)], "Right Corner");
  EXPECT_STREQ(SectorNames[MirrorSector(RightGoalKickSector)], "Left Goal Kick");
  EXPECT_STREQ(ModeNames[AttackingMode], "Defending");  // list item 0 is play mode 1
}

TEST(TacticsModel, DefaultPairsNameEachOther) {
  const int32_t stored[] = {0, 4, 3, 2, 1, 8, 7, 6, 5, 10, 9};
  for (int i = 0; i < TacticsPlayers; ++i) {
    EXPECT_EQ(DefaultCloneTable.partner[i], stored[i]);
    // Following the partner twice must lead back to the start. Player 0 is his own partner; 1 goes
    // to 4 and 4 back to 1.
    EXPECT_EQ(DefaultCloneTable.partner[DefaultCloneTable.partner[i]], i);
  }
}

// Editor coordinates are stored six times larger, and the partner gets the same y with x taken
// from 1728. The first case stores (50, 150) as (300, 900) and gives the partner 1728 - 300 =
// 1428. A self-paired player in the middle column has x set to 864, half of 1728, whatever x was
// given.
TEST(TacticsModel, StoringAPointAppliesTheMirrorRule) {
  struct Case {
    int32_t player, sector;
    bool cloning;
    int32_t x, y;
    int32_t partner, partnerSector;  // -1: the partner is not touched
    TTacticsPoint own, partnerPoint;
  } cases[] = {
      // Player 2 in "Sector 3" moves player 5 in "Sector 5", cloning or not.
      {1, 3, false, 50, 150, 4, 5, {300, 900}, {1428, 900}},
      {1, 3, true, 50, 150, 4, 5, {300, 900}, {1428, 900}},
      // Corners and goal kicks mirror onto each other.
      {5, LeftCornerSector, false, 20, 400, 8, RightCornerSector, {120, 2400}, {1608, 2400}},
      {9, RightGoalKickSector, false, 280, 10, 10, LeftGoalKickSector, {1680, 60}, {48, 60}},
      // A self-paired keeper in a side column mirrors onto his own mirror sector.
      {0, 9, false, 100, 20, 0, 11, {600, 120}, {1128, 120}},
      // The middle column: only with cloning; a self-paired player keeps to the centre.
      {0, 4, true, 10, 100, -1, -1, {864, 600}, {}},
      {1, 7, true, 40, 300, 4, 7, {240, 1800}, {1488, 1800}},
      {1, KickOffSector, false, 40, 200, -1, -1, {240, 1200}, {}},
      {6, FreeKickSector, true, 200, 420, 7, FreeKickSector, {1200, 2520}, {528, 2520}},
  };
  for (const Case& c : cases) {
    // Both play modes are tried, since a store must reach only the block of the selected mode.
    for (uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
      TTacticsEditor editor = EditorWithMarks();
      const TTacticsEditor before = editor;
      editor.PlayMode = mode;
      editor.CurPlayer = c.player;
      editor.CurSector = c.sector;
      editor.CloningEnabled = c.cloning;
      StoreTacticsPoint(editor, c.x, c.y);
      auto& block = editor.Positions.points[mode];
      EXPECT_EQ(block[c.player][c.sector].x, c.own.x) << c.player << " " << c.sector;
      EXPECT_EQ(block[c.player][c.sector].y, c.own.y);
      // Counts differences over the whole table, so a stray write to another player, sector or
      // mode fails the test even when the expected points are right.
      int changed = 0;
      for (int m = 0; m < PlayModes; ++m)
        for (int p = 0; p < TacticsPlayers; ++p)
          for (int s = 0; s < TacticsSectors; ++s)
            changed += std::memcmp(&editor.Positions.points[m][p][s],
                                   &before.Positions.points[m][p][s], sizeof(TTacticsPoint)) != 0;
      if (c.partner >= 0) {
        EXPECT_EQ(block[c.partner][c.partnerSector].x, c.partnerPoint.x) << c.player << " " << c.sector;
        EXPECT_EQ(block[c.partner][c.partnerSector].y, c.partnerPoint.y);
        // The player's own point and its mirror. For the self-paired keeper these are two sectors
        // of the same player.
        EXPECT_EQ(changed, 2);
      } else {
        EXPECT_EQ(changed, 1);
      }
    }
  }
}

TEST(TacticsModel, BadPartnersAndSelectionsWriteNothingOutside) {
  TTacticsEditor editor = EditorWithMarks();
  // Partner 40 lies outside 0..10. Sector 0 is in a side column, where mirroring needs no cloning,
  // so the bad partner is reached; the player's own point must still be stored, 10 becoming 60.
  editor.CloneTable.partner[3] = 40;
  editor.CurPlayer = 3;
  editor.CurSector = 0;
  StoreTacticsPoint(editor, 10, 10);
  EXPECT_EQ(editor.Positions.points[editor.PlayMode][3][0].x, 60);
  // Player 11 here and sector 18 below are the first values past the valid indexes.
  editor.CurPlayer = 11;
  StoreTacticsPoint(editor, 10, 10);
  editor.CurPlayer = 0;
  editor.CurSector = 18;
  StoreTacticsPoint(editor, 10, 10);
}

// The current folder is the test's temporary one, so bare names such as "old.tac" land there and
// start out absent.
class TacticsFileTest : public HeadlessTest {};

// Every save writes 3168 bytes of points and 44 of partners, 3212 together; a path holding "sw"
// adds a 4-byte checksum, making 3216. The match is by case, so "SWAMP" gets none, provided the
// rest of the path holds no "sw" either.
TEST_F(TacticsFileTest, TrailerOnlyForPathsHoldingLowerCaseSw) {
  TTacticsEditor editor = EditorWithMarks();
  std::filesystem::create_directories(folder_.path() / "swap");
  std::filesystem::create_directories(folder_.path() / "SWAMP");
  editor.TacFileName = (folder_.path() / "swap" / "a.tac").string();
  SaveTactics(editor);
  const std::string withTrailer = ReadWhole(editor.TacFileName);
  ASSERT_EQ(withTrailer.size(), 3216u);
  EXPECT_EQ(std::memcmp(withTrailer.data(), &editor.Positions, 3168), 0);
  EXPECT_EQ(std::memcmp(withTrailer.data() + 3168, &editor.CloneTable, 44), 0);
  // The checksum is taken over the points alone; the partner table is not part of it.
  const int32_t sum = TacticsChecksum(&editor.Positions, 3168, 13);
  EXPECT_EQ(std::memcmp(withTrailer.data() + 3212, &sum, 4), 0);

  editor.TacFileName = (folder_.path() / "SWAMP" / "a.tac").string();
  SaveTactics(editor);
  EXPECT_EQ(ReadWhole(editor.TacFileName).size(), 3212u);
}

TEST_F(TacticsFileTest, SavingOverALongerFileKeepsItsTail) {
  // The file starts at 3216 bytes, the size of one with a trailer, so the size alone would not
  // tell the two apart; the text of the tail does. Saving writes over the start of the file and
  // does not cut it.
  folder_.Write("old.tac", std::string(3212, 'a') + "TAIL");
  TTacticsEditor editor = EditorWithMarks();
  editor.TacFileName = "old.tac";
  SaveTactics(editor);
  const std::string bytes = ReadWhole("old.tac");
  ASSERT_EQ(bytes.size(), 3216u);
  EXPECT_EQ(bytes.substr(3212), "TAIL");
  EXPECT_EQ(std::memcmp(bytes.data(), &editor.Positions, 3168), 0);
}

TEST_F(TacticsFileTest, LoadingFillsWhatTheFileHolds) {
  TTacticsEditor saved = EditorWithMarks();
  // Differs from the default pairs, so that partner 2 for player 1 can only come from the file;
  // the default is 4.
  saved.CloneTable = {{0, 2, 1, 4, 3, 6, 5, 8, 7, 10, 9}};
  saved.TacFileName = "full.tac";
  SaveTactics(saved);

  TTacticsEditor editor;
  editor.TacFileName = "full.tac";
  LoadTactics(editor);
  EXPECT_EQ(std::memcmp(&editor.Positions, &saved.Positions, sizeof(TTacticsTable)), 0);
  EXPECT_EQ(editor.CloneTable.partner[1], 2);

  // A missing file changes nothing; a short one fills its part only.
  TTacticsEditor kept = EditorWithMarks();
  kept.TacFileName = "none.tac";
  LoadTactics(kept);
  EXPECT_EQ(kept.Positions.points[1][10][17].x, 1000 + 1000 + 17);
  // 1000 bytes hold 125 points, all of mode 0, which takes 1584. Point 5 of player 0 is therefore
  // loaded, while mode 1 keeps its zeros and the partner table its defaults.
  folder_.Write("short.tac", ReadWhole("full.tac").substr(0, 1000));
  TTacticsEditor part;
  part.TacFileName = "short.tac";
  LoadTactics(part);
  EXPECT_EQ(part.Positions.points[0][0][5].x, 5);
  EXPECT_EQ(part.Positions.points[1][0][0].x, 0);
  EXPECT_EQ(part.CloneTable.partner[1], 4);
}

TEST_F(TacticsFileTest, PartnersOutsideTheTeamAreRepairedOnLoading) {
  TTacticsEditor saved = EditorWithMarks();
  saved.CloneTable = {{0, 4, -1, 11, 1, 1000, 7, 6, 5, 10, 9}};
  saved.TacFileName = "odd.tac";
  SaveTactics(saved);
  TTacticsEditor editor;
  editor.TacFileName = "odd.tac";
  LoadTactics(editor);
  // A partner outside 0..10 (-1, 11 and 1000 here) becomes the player himself. Valid entries stay
  // as they are even when the pair no longer agrees: player 8 still names 5, though 5 now names
  // himself.
  const int32_t expected[] = {0, 4, 2, 3, 1, 5, 7, 6, 5, 10, 9};
  for (int i = 0; i < TacticsPlayers; ++i) EXPECT_EQ(editor.CloneTable.partner[i], expected[i]);
}

TEST_F(TacticsFileTest, TheGameReadsOnlyTheTable) {
  TTacticsEditor saved = EditorWithMarks();
  saved.TacFileName = "t.tac";
  SaveTactics(saved);
  TTacticsTable table{};
  // The result is the number of bytes read: the 44 bytes of partners that follow in the file are
  // left alone, and a missing file gives 0.
  EXPECT_EQ(ReadTacticsTable("t.tac", table), 3168);
  EXPECT_EQ(std::memcmp(&table, &saved.Positions, sizeof(table)), 0);
  EXPECT_EQ(ReadTacticsTable("none.tac", table), 0);
}

TEST_F(TacticsFileTest, TacticsNamesOnlyNamePlainFiles) {
  // Only the existence of these files matters, not their content. "tactics/sub/x.tac" and "x.tac"
  // are there so that "sub\x" and "..\x" would find a file if the name were simply joined to the
  // folder; the default must come from refusing the name.
  for (const char* file : {"tactics/default.tac", "tactics/442.tac", "sys/cpu433.tac",
                           "tactics/sub/x.tac", "x.tac"})
    folder_.Write(file, "t");
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"442", "tactics\\442.tac"},
      {"*433", "sys\\cpu433.tac"},
      {"*442", "tactics\\default.tac"},  // no such computer formation
      {"532", "tactics\\default.tac"},
      {"", "tactics\\default.tac"},
      {"sub\\x", "tactics\\default.tac"},
      {"sub/x", "tactics\\default.tac"},
      {"..\\x", "tactics\\default.tac"},
      {"*..\\tactics\\442", "tactics\\default.tac"},
      {"442?", "tactics\\default.tac"},
  };
  for (const Case& c : cases) EXPECT_EQ(TeamTacticsFile(c.name), c.file) << c.name;
}

TEST(TacticsModel, CloneGridTexts) {
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(10), "10");
  EXPECT_EQ(TwoDigits(11), "11");
  // Each row holds a player's number and his partner's, counted from 1: player 1 has partner 4, so
  // row 1 shows "02" and "05".
  const auto cells = CloneGridCells(DefaultCloneTable);
  EXPECT_EQ(cells[0][0], "01");
  EXPECT_EQ(cells[0][1], "01");
  EXPECT_EQ(cells[1][1], "05");
  EXPECT_EQ(cells[10][0], "11");
  EXPECT_EQ(cells[10][1], "10");
}

}  // namespace
