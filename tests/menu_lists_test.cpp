// The file searches and the two list screens on the generated game folder:
// which names are listed and which skipped, the cap, the replay list's two
// columns, deleting through the box, playing from the list (good, damaged,
// frameless), and a saved game's options kept away from the player's.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/menu_lists.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
namespace vk = platform::vk;
using K = std::vector<uint8_t>;

// The keeper's reaction in force while the competition screen shows.
int32_t ReactionOnCompetitionScreen = -1;
void NoteReactionOnCompetitionScreen() {
  const auto& journal = platform::headless::Journal();
  for (auto e = journal.rbegin(); e != journal.rend(); ++e) {
    if (e->rfind("screen ", 0) != 0) continue;
    if (*e == "screen COMPETITION") ReactionOnCompetitionScreen = KeeperReaction;
    return;
  }
}

class ListsTest : public testing_support::MenuListsTest {
 protected:
  bool Exists(const std::string& relative) const { return fs::exists(folder_.path() / relative); }
  int Notes(const std::string& entry) const {
    const auto& journal = platform::headless::Journal();
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }
  // Long enough that the attract behind the list loads one only at its
  // start (a load is a slow pass, in which a short key press is missed).
  void MakeReplays(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(MakeReplay("r" + std::to_string(i), 400));
  }
};

// ---- Names

TEST_F(ListsTest, NamesAListCannotGiveBackWholeAreSkippedNeverCut) {
  const std::string n63(63, 'n'), n64(64, 'm');
  for (const std::string& file :
       {".qvr"s, n63 + ".qvr", n64 + ".qvr", "a\\b.qvr"s, "a|b.qvr"s, "tab\t.qvr"s, ".QVR"s,
        "Upper.QVR"s, "plain.qvr"s, "other.qvc"s})
    WriteFile("Replays/" + file, "x");
  fs::create_directory(folder_.path() / "Replays/x.qvr");  // a folder
  ListReplays();
  EXPECT_EQ(Listed(), (std::vector<std::string>{n63, "plain", "Upper"}));
}

TEST_F(ListsTest, TheCapCountsKeptNamesOnly) {
  // Bad names sort first; they must not use up places.
  for (int i = 0; i < 5; ++i) WriteFile("Replays/0" + std::string(70, 'z') + std::to_string(i) + ".qvr", "");
  for (int i = 0; i < 45; ++i) WriteFile("Replays/r" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".qvr", "");
  ListReplays();
  ASSERT_EQ(ReplayNameCount, 44);
  EXPECT_EQ(std::string(ReplayNames[0]), "r00");
  EXPECT_EQ(std::string(ReplayNames[43]), "r43");
  for (int i = 0; i < 33; ++i) WriteFile("Saved Games/g" + std::to_string(100 + i) + ".qvg", "");
  fs::remove_all(folder_.path() / "Competitions");  // the game folder ships a few
  WriteFile("Competitions/c.qvc", "");
  ListSavedGames();
  EXPECT_EQ(SavedNameCount, 32);
  EXPECT_EQ(std::string(SavedNames[31]), "g131");
  ListCompetitions();
  ASSERT_EQ(SavedNameCount, 1);
  EXPECT_EQ(std::string(SavedNames[0]), "c");
}

TEST_F(ListsTest, EmptyListsGiveTheirMessages) {
  const int64_t start = platform::headless::Now();
  ReplayList();
  SavedGameList();
  // Each message waits its three seconds with no key.
  EXPECT_GE(SecondsSince(start), 6.0);
  EXPECT_EQ(Notes("screen SELECT REPLAY"), 0);
  EXPECT_EQ(Notes("screen SELECT SAVED GAME"), 0);
}

// ---- SELECT REPLAY: moves

struct MoveCase {
  int replays;
  K keys;  // Esc follows
  int32_t cursor;
};

class ReplayMoves : public ListsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ReplayMoves, TwoColumnsThenTheClamp) {
  MakeReplays(GetParam().replays);
  K keys = GetParam().keys;
  keys.push_back(vk::Escape);
  Script(keys);
  EXPECT_TRUE(EndsWithScript(ReplayList));
  EXPECT_EQ(FileListState.cursor, GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ReplayMoves,
    ::testing::Values(MoveCase{5, K{vk::Down, vk::Down, vk::Right}, 4},        // 2 -> 5, clamped
                      MoveCase{5, K{vk::Down, vk::Down, vk::Right, vk::Down}, 4},  // from 4 stays
                      MoveCase{5, K{vk::Right, vk::Up}, 4},                    // 3 up -> 5, clamped
                      MoveCase{5, K{vk::Up}, 2},                               // 0 wraps to 2
                      MoveCase{5, K{vk::Right, vk::Left, vk::Left}, 0},
                      MoveCase{1, K{vk::Right, vk::Up, vk::Down}, 0},
                      MoveCase{4, K{vk::Right, vk::Down, vk::Down}, 2},
                      MoveCase{4, K{vk::Down, vk::Right, vk::Up}, 2},
                      MoveCase{44, K{vk::Up, vk::Right}, 43}));

// ---- SELECT REPLAY: deleting

struct DeleteCase {
  const char* what;
  int replays;
  K keys;  // ends the screen
  std::vector<std::string> left;
  int32_t cursor;
};

class ReplayDeletes : public ListsTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ReplayDeletes, ThroughTheBox) {
  const DeleteCase& c = GetParam();
  MakeReplays(c.replays);
  Script(c.keys);
  EXPECT_TRUE(EndsWithScript(ReplayList)) << c.what;
  ListReplays();
  EXPECT_EQ(Listed(), c.left) << c.what;
  if (!c.left.empty()) {
    EXPECT_EQ(FileListState.cursor, c.cursor) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayDeletes,
    ::testing::Values(
        DeleteCase{"entry 4 of 5, the cursor wraps to 0", 5,
                   K{vk::Down, vk::Down, vk::Right, vk::Delete, vk::Right, vk::Return, vk::Escape},
                   {"r0", "r1", "r2", "r3"}, 0},
        DeleteCase{"entry 1 of 3, the cursor stays", 3,
                   K{vk::Down, vk::Delete, vk::Right, vk::Return, vk::Escape}, {"r0", "r2"}, 1},
        DeleteCase{"cancelled", 2, K{vk::Delete, vk::Escape, vk::Escape}, {"r0", "r1"}, 0},
        DeleteCase{"OK chosen, then Cancel again", 2,
                   K{vk::Delete, vk::Right, vk::Left, vk::Return, vk::Escape}, {"r0", "r1"}, 0},
        DeleteCase{"the last one ends the screen", 1, K{vk::Delete, vk::Right, vk::Return}, {}, 0}));

// ---- SELECT REPLAY: playing

// A screen still open once its script is over: a replay or a message took
// one of its keys.
constexpr int64_t SoonAfter = 120;

TEST_F(ListsTest, ReturnPlaysAGoodReplayAndTheListGoesOn) {
  // Long enough that an Esc two seconds on falls inside it.
  ASSERT_TRUE(MakeReplay("good", 400, 2));
  Script({vk::Return, 0, 0, 0, 0, vk::Escape, 0, 0, 0, 0, vk::Escape});
  EXPECT_TRUE(EndsWithScript(ReplayList));
  EXPECT_EQ(PitchType, 2);
  EXPECT_EQ(Score[0], 1);
  EXPECT_EQ(ReplayOn, 0);
  EXPECT_EQ(AttractState, AttractPlaying) << "the attract loaded its next replay";
  Script({vk::Return, 0, 0, 0, 0, vk::Escape}, SoonAfter);
  EXPECT_FALSE(EndsWithScript(ReplayList)) << "the replay took the Esc";
}

TEST_F(ListsTest, ADamagedReplayIsToldOverTheListWhichGoesOn) {
  ASSERT_TRUE(MakeReplay("good", 400));
  ASSERT_TRUE(MakeDamagedReplay("bad"));
  // bad sorts first. Its message takes the first Esc; the second ends the
  // list, which still holds both.
  Script({vk::Return, 0, vk::Escape, 0, vk::Escape});
  EXPECT_TRUE(EndsWithScript(ReplayList));
  Script({vk::Return, 0, vk::Escape}, SoonAfter);
  EXPECT_FALSE(EndsWithScript(ReplayList)) << "one Esc went to the message";
  ListReplays();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"bad", "good"}));
}

TEST_F(ListsTest, AFramelessReplayPlaysNothingAndTheListGoesOn) {
  ASSERT_TRUE(MakeReplay("empty", 0));
  Script({vk::Return, 0, 0, 0, vk::Escape});
  EXPECT_TRUE(EndsWithScript(ReplayList));
  EXPECT_EQ(ReplayCount, 0);
}

// ---- SELECT SAVED GAME

TEST_F(ListsTest, SavedGameListMovesAndDeletes) {
  for (const char* name : {"a", "b", "c"}) WriteFile("Saved Games/"s + name + ".qvg", "x");
  Script({vk::Up, vk::Delete, vk::Right, vk::Return, vk::Down, vk::Escape});
  EXPECT_TRUE(EndsWithScript(SavedGameList));
  EXPECT_FALSE(Exists("Saved Games/c.qvg"));
  EXPECT_TRUE(Exists("Saved Games/a.qvg"));
  EXPECT_EQ(FileListState.cursor, 1) << "2 mod 2 is 0, then Down";
}

TEST_F(ListsTest, ASavedGameThatFailsToLoadChangesNothing) {
  WriteFile("Saved Games/broken.qvg", std::string(100, '\x7f'));
  GameOptions[option::KeeperSkill] = 2;
  const int32_t reaction = KeeperReaction;
  Script({vk::Return, 0, vk::Escape});  // the Esc closes "File Error"
  EXPECT_TRUE(EndsWithScript(SavedGameList));
  EXPECT_EQ(Notes("screen COMPETITION"), 0) << "no competition";
  EXPECT_EQ(GameOptions[option::KeeperSkill], 2);
  EXPECT_EQ(KeeperReaction, reaction);
  EXPECT_EQ(KeptPlayerOptions, nullptr);
  EXPECT_TRUE(Exists("Saved Games/broken.qvg"));
}

TEST_F(ListsTest, ASaveWhileASavedGamesOptionsRuleWritesThePlayersOwn) {
  GameOptions[option::HalfLength] = 4;
  std::copy(std::begin(GameOptions), std::end(GameOptions), OptionsState.values);
  const TMenuState player = OptionsState;
  GameOptions[option::HalfLength] = 2;  // the saved game's
  KeptPlayerOptions = &player;
  ASSERT_TRUE(SaveOptions());
  KeptPlayerOptions = nullptr;
  std::ifstream file(folder_.path() / "sys" / "soccer.opt", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  ASSERT_EQ(bytes.size(), 472u);
  EXPECT_EQ(bytes[3 * 52 + 8 + 2 * option::HalfLength], 4);
  ASSERT_TRUE(SaveOptions());
  std::ifstream again(folder_.path() / "sys" / "soccer.opt", std::ios::binary);
  const std::vector<uint8_t> later{std::istreambuf_iterator<char>(again), {}};
  EXPECT_EQ(later.at(3 * 52 + 8 + 2 * option::HalfLength), 2) << "and its own afterwards";
}

TEST_F(ListsTest, ASavedGamePlaysUnderItsOptionsAndThePlayersComeBack) {
  // A small league under way, saved with the game's own options.
  CompetitionKind = LeagueKind;
  std::fill(std::begin(CompetitionEntrants), std::end(CompetitionEntrants), 0);
  for (int i = 0; i < 4; ++i) CompetitionEntrants[i] = i == 0 ? 2 : 1;
  SetupLeague(4, 2, 3);
  for (uint8_t i = 0; i < 4; ++i)  // as the team grid fills the rows
    CompetitionState.rows[i].entrant = {i, static_cast<uint8_t>(i == 0 ? 1 : 0),
                                         i == 0 ? control::Keys1 : control::Computer};
  GameOptions[option::KeeperSkill] = 4;
  GameOptions[option::HalfLength] = 3;
  ApplyOptionsAndSkill();
  const int32_t savedReaction = KeeperReaction;
  ASSERT_TRUE(WriteSavedGame("Season"));
  GameOptions[option::KeeperSkill] = 1;
  GameOptions[option::HalfLength] = 1;
  ApplyOptionsAndSkill();
  CompetitionKind = 0;
  // Return takes the game up; on the competition screen Right goes from
  // "Play" round to "Quit", whose question is answered yes; the list ends.
  Script({vk::Return, 0, 0, vk::Right, vk::Return, 0, vk::Right, vk::Return});
  ReactionOnCompetitionScreen = -1;
  platform::headless::WatchPresents(NoteReactionOnCompetitionScreen);
  EXPECT_TRUE(EndsWithScript(SavedGameList));
  platform::headless::WatchPresents(nullptr);
  EXPECT_EQ(Notes("screen COMPETITION"), 1);
  EXPECT_EQ(ReactionOnCompetitionScreen, savedReaction) << "the saved game's keeper skill acts";
  EXPECT_EQ(CompetitionKind, LeagueKind) << "the saved game's records";
  EXPECT_EQ(GameOptions[option::KeeperSkill], 1);
  EXPECT_EQ(GameOptions[option::HalfLength], 1);
  EXPECT_EQ(KeeperReaction, 6);
  EXPECT_EQ(KeptPlayerOptions, nullptr);
}

// ---- The demo replays behind the main menu

TEST_F(ListsTest, TheDemosPlayInTurnBehindTheMainMenu) {
  testing_support::CopyDemoReplays(folder_.path());
  // Eight seconds on the menu, then Quit.
  Script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, vk::Up, vk::Return});
  EXPECT_TRUE(EndsWithScript(MainMenu));
  EXPECT_EQ(ReplayNameCount, 3);
  EXPECT_EQ(AttractIndex, 2) << "the first demo played to its end, the second is on";
  EXPECT_EQ(AttractState, AttractPlaying);
  EXPECT_EQ(AttractActive, 1);
}

}  // namespace
