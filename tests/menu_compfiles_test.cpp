// Saved competitions and saved games on the generated game folder: the
// byte layout of both files, round trips of leagues, cups and seasons in
// progress, hostile files (each check broken once, short, empty), writes
// that fail, and the two save dialogs driven by keys.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;
namespace vk = platform::vk;

using Bytes = std::vector<uint8_t>;

// A file that is missing or can't be opened yields no bytes rather than an error, so a comparison
// with known contents fails on it just as it would on an empty file.
Bytes ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses around the first iterator keep the statement from being parsed as a
  // function declaration.
  return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Writes the bytes straight to disk, past the game's own writers and their name handling, which
// lets the tests plant broken, cut and extended files.
void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Paths come back relative to the folder and include those in subfolders, so a file written one
// level down shows up too. An empty folder gives an empty list.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(entry.path(), folder).string());
  // Directory iteration has no fixed order; sorting makes the list comparable with a literal one.
  std::sort(names.begin(), names.end());
  return names;
}

// Turns records into file bytes in memory. The tests use this both to compare whole sets of
// records at once and to build files from records that are broken on purpose.
Bytes FileBytes(const TCompetitionRecords& records, CompetitionFile file) {
  Bytes bytes;
  CompetitionFileBytes(records, file, bytes);
  return bytes;
}

// The records in force as a file of each kind holds them.
Bytes InForce(CompetitionFile file) { return FileBytes(CurrentCompetitionRecords(), file); }

// ---- Competitions in progress, made as the set-ups and the screen make them

// Team r of a competition: different for every r below the shipped 80.
uint8_t TeamOf(int32_t r) { return static_cast<uint8_t>((r * 7) % 80); }

// Every fifth row, starting with row 0, is a player on the first keyboard set; the rest are run by
// the computer.
TEntrant EntrantOf(int32_t r) {
  const bool player = r % 5 == 0;
  return {TeamOf(r), static_cast<uint8_t>(player ? 1 : 0),
          static_cast<uint8_t>(player ? control::Keys1 : control::Computer)};
}

// Needs the set-up call first, since that fixes how many rows there are.
void FillRows() {
  for (int32_t r = 0; r < CompetitionState.teams; ++r) CompetitionState.rows[r].entrant = EntrantOf(r);
}

// Uses the same entrants by index as FillRows, so in a season league row r and cup entry r hold
// the same team. Call it while teamsLeft still has its first-round value.
void FillEntries() {
  for (int32_t r = 0; r < CupState.teamsLeft; ++r) CupState.entries[r] = EntrantOf(r);
}

// The array is indexed by team number, not by row: 0 means not taking part, 1 a computer team and
// 2 a player's team. With two teams, entry 0 becomes 2 and entry 7 becomes 1.
void FillEntrants(int32_t teams) {
  // Clears what an earlier competition left; stale entries would make the number of entrants
  // wrong.
  std::fill(std::begin(CompetitionEntrants), std::end(CompetitionEntrants), 0);
  for (int32_t r = 0; r < teams; ++r) CompetitionEntrants[TeamOf(r)] = r % 5 == 0 ? 2 : 1;
}

// Plays on from the current week and fixture, so it can be called on a league that has already
// begun. The scores run through 0-0, 1-1, 2-0, 0-1, 1-0 and 2-1, giving the table home wins, away
// wins and draws.
void PlayLeagueFixtures(int32_t count) {
  TCompetitionState& l = CompetitionState;
  for (int32_t i = 0; i < count; ++i) {
    // Each week takes FixturesPerWeek slots however few teams there are, so a small league leaves
    // unused slots at the end of each week.
    TFixture& f = l.fixtures[FixturesPerWeek * l.week + l.nextFixture];
    f.homeGoals = static_cast<uint8_t>(i % 3);
    f.awayGoals = static_cast<uint8_t>(i % 2);
    RecordLeagueResult(f);
    // A week has one fixture for every two teams. After its last one the counter returns to 0 and
    // the week moves on, so nextFixture never rests on teams / 2 here.
    if (++l.nextFixture == l.teams / 2) {
      l.nextFixture = 0;
      ++l.week;
    }
  }
}

// Plays on from nextTie, which the set-up has already placed beyond any byes. Scores alternate
// between 1-1 and 2-1, and the caller must not ask for more ties than the round has left.
void PlayTies(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    TFixture& tie = CupState.ties[CupState.nextTie];
    tie.homeGoals = static_cast<uint8_t>(1 + i % 2);
    tie.awayGoals = 1;
    tie.decider = 0;
    // The result is recorded while nextTie still points at this tie; only then does play move on.
    RecordCupResult(tie);
    ++CupState.nextTie;
  }
}

// The first legs over: sides and goals exchanged, play resumed at the first
// tie that was played.
void StartSecondLegs() {
  TCupState& c = CupState;
  // Byes are swapped along with the rest, so their 255 mark has to be looked for in awayGoals
  // afterwards.
  for (int32_t k = 0; k < c.teamsLeft / 2; ++k) {
    std::swap(c.ties[k].home, c.ties[k].away);
    std::swap(c.ties[k].homeGoals, c.ties[k].awayGoals);
  }
  // The search starts at tie 0 and passes over the byes. In the 48-team cup, ties 0 to 7 are byes,
  // so play resumes at tie 8 of 24. The bound comes first in the condition, which keeps the search
  // inside the round.
  c.nextTie = 0;
  while (c.nextTie < c.teamsLeft / 2 && c.ties[c.nextTie].awayGoals == 255) ++c.nextTie;
  c.legState = 1;
}

// These values differ from those OtherCompetition sets, so a test can tell whether a read brought
// them back.
void SetScreenAndOptions() {
  CompetitionScreenState = {6, 3, {control::Keys1, control::Computer}};
  GameOptions[option::HalfLength] = 2;
  GameOptions[option::PitchType] = 5;
  GameOptions[option::CpuSkill] = 3;
}

// A 12-team home-and-away league in week 4.
void LeagueInWeek4() {
  SetupLeague(12, 2, 3);
  CompetitionKind = 1;
  FillRows();
  // Three full weeks of six fixtures and two more, 20 in all: week, which counts from 0, ends at 3
  // and nextFixture at 2.
  PlayLeagueFixtures(6 * 3 + 2);
  SetScreenAndOptions();
}

// A 48-team two-leg cup in the second legs of its first round, whose first
// eight ties were byes.
void CupInSecondLegs() {
  SetupCup(48, 1, 1, 1);
  CompetitionKind = CupKind;
  FillEntries();
  // The round has 24 ties and the first eight are byes, so these 16 finish the first legs.
  PlayTies(16);
  StartSecondLegs();
  // Ties 8 and 9 get their second legs, leaving nextTie at 10 in the middle of the round.
  PlayTies(2);
  SetScreenAndOptions();
}

// A 10-team season playing its fourth stage, the cup's first round (three
// byes), after three league weeks.
void SeasonInFirstCupRound() {
  SetupCompetition(10, 1, 3, 1, 0, 1);
  FillRows();
  FillEntries();
  // Five fixtures a week for three weeks, so week ends at 3 and nextFixture at 0. The league week
  // has to agree with the stages already played, or the file would be refused.
  PlayLeagueFixtures(3 * 5);
  // While a stage is being played, the counter stands one past its index: stage 4 is kinds[3], the
  // cup round that follows three league weeks.
  SeasonSchedule.stage = 4;
  CompetitionKind = SeasonKind | CupKind;
  // Ties 0 to 2 are byes, so this plays tie 3 and leaves one of the five ties to come.
  PlayTies(1);
  SetScreenAndOptions();
}

// A 20-team season in its sixth league week (stage 5), three fixtures in.
void SeasonInWeek6() {
  SetupCompetition(20, 1, 3, 0, 0, 1);
  FillRows();
  FillEntries();
  // Five weeks of ten fixtures plus three, 53 in all: week ends at 5 and nextFixture at 3.
  PlayLeagueFixtures(5 * 10 + 3);
  // As in the cup round above, the counter is one past the index, so 6 means that kinds[5] is
  // being played.
  SeasonSchedule.stage = 6;
  CompetitionKind = SeasonKind | LeagueKind;
  SetScreenAndOptions();
}

void PreparedLeague() {
  SetupLeague(20, 2, 3);
  CompetitionKind = LeagueKind;
  FillEntrants(20);
}

void PreparedCup() {
  SetupCup(16, 1, 0, 1);
  CompetitionKind = CupKind;
  FillEntrants(16);
}

void PreparedSeason() {
  SetupCompetition(20, 1, 3, 0, 0, 1);
  // A prepared season carries 7, the kind of the season as a whole. The kind of a single stage
  // belongs to a saved game and is refused in a prepared file.
  CompetitionKind = 7;
  FillEntrants(20);
}

// Something else in the records, to see a refused file change nothing.
void OtherCompetition() {
  // The size, kind, controls and half length are chosen to differ from the competitions above, so
  // a read that did nothing can't pass for one that worked. It fills every part, because the two
  // file kinds hold different ones.
  SetupCompetition(8, 2, 2, 0, 1, 0);
  CompetitionKind = 7;
  FillRows();
  FillEntries();
  FillEntrants(8);
  CompetitionScreenState = {6, 1, {control::Joy1, control::Joy2}};
  GameOptions[option::HalfLength] = 4;
}

// Gives each test a generated game folder, loaded game data and a headless window. The competition
// records are globals and are not put back afterwards, so each test has to build the ones it
// relies on.
class CompetitionFilesTest : public testing_support::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    testing_support::ClearObjectTables();
    // The window takes the keys that the menu keys read.
    platform::CreateGameWindow(1600, 1200, "Quorvel");
    // An assertion that fails here ends SetUp and the test body is skipped, so no test runs on a
    // missing or too small teamset.
    ASSERT_TRUE(LoadGameData());
    ASSERT_GE(TeamCount, 64);
    CalibrateFrameTimer();  // the screens step at 60 a second
    headless::SetReadCost(1000);  // the messages wait 3 s on the clock
    // Taken after the game data is loaded, so TearDown puts back the options as they stood at the
    // start of the test. Reading a saved game overwrites both copies.
    options_ = OptionsState;
    std::copy(std::begin(GameOptions), std::end(GameOptions), gameOptions_);
  }
  void TearDown() override {
    OptionsState = options_;
    std::copy(std::begin(gameOptions_), std::end(gameOptions_), GameOptions);
    testing_support::StopGraphics();
    GameDataTest::TearDown();
  }

  fs::path Competitions() const { return folder_.path() / "Competitions"; }
  // Without the shipped competitions, for the tests that list the folders.
  void EmptyFolders() const {
    // Removing and recreating the folders also clears subfolders, so a later listing holds nothing
    // but what the test wrote.
    for (const fs::path& folder : {Competitions(), SavedGames()}) {
      fs::remove_all(folder);
      fs::create_directory(folder);
    }
  }
  fs::path SavedGames() const { return folder_.path() / "Saved Games"; }

  // The options in force before the test, kept in both forms: the menu's state and the plain
  // values.
  TMenuState options_{};
  int16_t gameOptions_[OptionCount]{};
};

// ---- Layout

TEST_F(CompetitionFilesTest, BlocksLieAtTheirOffsets) {
  // Each mark is a value used nowhere else, placed at the first or last field of a block, so a
  // block that shifts or changes size is caught. The writers don't check the records, so these
  // impossible values reach the file.
  CompetitionKind = 0x11;
  CompetitionState.pointsForWin = 0x21;
  CompetitionState.rows[0].points = 0x1234;
  CompetitionState.unused = 0x22;
  CupState.awayGoals = 0x31;
  CupState.ties[31].awayGoals = 0x32;
  SeasonSchedule.teams = 0x41;
  SeasonSchedule.kinds[63] = 0x42;
  CompetitionEntrants[0] = 0x51;
  CompetitionEntrants[256] = 0x52;
  OptionsState.count = 0x61;
  GameOptions[0] = 0x62;
  CompetitionScreenState.count = 0x71;
  CompetitionScreenState.values[21] = 0x7273;

  // A position counted from the start of the file and the byte expected there.
  struct At {
    size_t offset;
    uint8_t byte;
  };
  // The league block starts at 1, the cup at 4071, the season at 4462 and the entrants at 4529.
  // Two-byte values lie low byte first: points of 0x1234 give 0x34 and then 0x12. The last mark,
  // at 4785, is the final byte of the 4786.
  const At competition[] = {{0, 0x11},    {1, 0x21},    {1 + 28 + 18, 0x34}, {1 + 28 + 19, 0x12},
                            {4070, 0x22}, {4071, 0x31}, {4461, 0x32},        {4462, 0x41},
                            {4528, 0x42}, {4529, 0x51}, {4785, 0x52}};
  // A saved game shares the blocks up to 4528, then holds options and screen state in place of
  // entrants. The options take 52 bytes, eight and then 22 two-byte values, so the screen state
  // starts at 4529 + 52 = 4581. The mark 0x62 at 4537 shows that the values come from GameOptions.
  const At game[] = {{0, 0x11},    {4070, 0x22}, {4071, 0x31}, {4462, 0x41}, {4528, 0x42},
                     {4529, 0x61}, {4537, 0x62}, {4581, 0x71}, {4631, 0x73}, {4632, 0x72}};
  ASSERT_TRUE(WriteCompetitionFile("marks"));
  ASSERT_TRUE(WriteSavedGame("marks"));
  const Bytes qvc = ReadAll(Competitions() / "marks.qvc");
  const Bytes qvg = ReadAll(SavedGames() / "marks.qvg");
  ASSERT_EQ(qvc.size(), 4786u);
  ASSERT_EQ(qvg.size(), 4633u);
  for (const At& at : competition) EXPECT_EQ(qvc[at.offset], at.byte) << "qvc offset " << at.offset;
  for (const At& at : game) EXPECT_EQ(qvg[at.offset], at.byte) << "qvg offset " << at.offset;
}

// ---- Round trips

TEST_F(CompetitionFilesTest, WrittenCompetitionsReadBackWhole) {
  struct Case {
    const char* what;
    void (*make)();
    CompetitionFile file;
  };
  const Case cases[] = {
      {"a league in week 4", LeagueInWeek4, CompetitionFile::InProgress},
      {"a cup in its second legs after byes", CupInSecondLegs, CompetitionFile::InProgress},
      {"a season in its first cup round", SeasonInFirstCupRound, CompetitionFile::InProgress},
      {"a season in week 6", SeasonInWeek6, CompetitionFile::InProgress},
      {"a prepared league", PreparedLeague, CompetitionFile::Prepared},
      {"a prepared cup", PreparedCup, CompetitionFile::Prepared},
      {"a prepared season", PreparedSeason, CompetitionFile::Prepared},
  };
  for (const Case& c : cases) {
    c.make();
    // The bytes hold just what this kind of file stores, so comparing them later leaves out parts
    // the file can't bring back, such as the entrants of a saved game.
    const Bytes before = InForce(c.file);
    const uint8_t stage = SeasonSchedule.stage;
    const bool game = c.file == CompetitionFile::InProgress;
    ASSERT_TRUE(game ? WriteSavedGame("trip") : WriteCompetitionFile("trip")) << c.what;
    // Overwrites the records between write and read; without it the comparison would pass even if
    // the read did nothing.
    OtherCompetition();
    ASSERT_TRUE(game ? ReadSavedGame("trip") : ReadCompetitionFile("trip")) << c.what;
    // A saved game comes back one stage early: the loop enters it again.
    EXPECT_EQ(SeasonSchedule.stage, static_cast<uint8_t>(game ? stage - 1 : stage)) << c.what;
    // Puts the stage back to its saved value, so that the one intended difference doesn't spoil
    // the comparison. The cast above makes a stage of 0 come back as 255.
    SeasonSchedule.stage = stage;
    EXPECT_EQ(InForce(c.file), before) << c.what;
  }
}

TEST_F(CompetitionFilesTest, SeasonSavedInWeek6ResumesThere) {
  SeasonInWeek6();
  // Copied by value, because OtherCompetition overwrites the globals. The index is 63: five weeks
  // of 12 slots each, though only ten are used, plus three fixtures.
  const TFixture next = CompetitionState.fixtures[12 * 5 + 3];
  const TLeagueRow top = CompetitionState.rows[CompetitionState.order[0]];
  ASSERT_TRUE(WriteSavedGame("week six"));
  OtherCompetition();
  ASSERT_TRUE(ReadSavedGame("week six"));
  EXPECT_EQ(CompetitionKind, SeasonKind | LeagueKind);
  EXPECT_EQ(SeasonSchedule.stage, 5) << "the stage of week 6, entered again";
  // With the counter at 5, the next stage to be entered is kinds[5], the league week that was
  // being played when the game was saved.
  EXPECT_EQ(SeasonSchedule.kinds[SeasonSchedule.stage], LeagueStage);
  EXPECT_EQ(CompetitionState.week, 5);
  EXPECT_EQ(CompetitionState.nextFixture, 3);
  const TFixture& again = CompetitionState.fixtures[12 * 5 + 3];
  // A byte comparison covers the goals as well as the pairing of the fixture.
  EXPECT_EQ(std::memcmp(&again, &next, sizeof next), 0);
  const TLeagueRow& topAgain = CompetitionState.rows[CompetitionState.order[0]];
  EXPECT_EQ(std::memcmp(&topAgain, &top, sizeof top), 0);
  EXPECT_EQ(CompetitionScreenState.cursor, 3);
  EXPECT_EQ(GameOptions[option::HalfLength], 2) << "the saved game's options are in force";
}

TEST_F(CompetitionFilesTest, SavedGameOptionsComeInRangeAndLeaveThePlayersFileAlone) {
  LeagueInWeek4();
  ASSERT_TRUE(WriteSavedGame("odd options"));
  Bytes file = ReadAll(SavedGames() / "odd options.qvg");
  // The option values begin eight bytes into the options block at 4529 and take two bytes each.
  // Only the low byte is changed; the high byte is already 0 because the saved half length was 2,
  // so the value reads as 40.
  file[4529 + 8 + 2 * option::HalfLength] = 40;  // no such half length
  // A valid pitch type other than the saved 5, to show that correcting one option leaves its
  // neighbours as the file has them.
  file[4529 + 8 + 2 * option::PitchType] = 4;
  WriteAll(SavedGames() / "odd options.qvg", file);
  const Bytes playersFile = ReadAll(folder_.path() / "sys" / "soccer.opt");
  // Neither the 40 in the file nor the 1 expected below, so the result can't be a leftover.
  GameOptions[option::HalfLength] = 3;
  ASSERT_TRUE(ReadSavedGame("odd options"));
  EXPECT_EQ(GameOptions[option::HalfLength], 1) << "brought into range, not refused";
  EXPECT_EQ(GameOptions[option::PitchType], 4);
  // The menu's own copy must follow as well, or the options screen would show something other than
  // what is in force.
  EXPECT_EQ(OptionsState.values[option::HalfLength], 1);
  EXPECT_EQ(ReadAll(folder_.path() / "sys" / "soccer.opt"), playersFile);
}

TEST_F(CompetitionFilesTest, ShippedCompetitionsAreAcceptedOneOfEachKind) {
  const std::vector<std::string> files = platform::ListFiles("Competitions\\*.qvc");
  ASSERT_GE(files.size(), 3u);
  std::set<uint8_t> kinds;
  for (const std::string& file : files) {
    // Resets the records before each file, so that no file is judged on what the one before it
    // left behind.
    OtherCompetition();
    // The readers take a name without its ending, so the four characters of ".qvc" are cut off.
    EXPECT_TRUE(ReadCompetitionFile(file.substr(0, file.size() - 4))) << file;
    kinds.insert(CompetitionKind);
  }
  // Compared as a set: several files of one kind are fine, but each of the three kinds must occur
  // and no other may.
  EXPECT_EQ(kinds, (std::set<uint8_t>{LeagueKind, CupKind, 7}));
}

// The hand-made fuzz seeds beside the sources reach the play, not the
// refusal: the reader must take every one of them.
TEST_F(CompetitionFilesTest, FuzzSeedsAreAccepted) {
  // Two steps up from this source file lead to the folder that holds both tests and fuzz.
  const fs::path seeds = fs::path(__FILE__).parent_path().parent_path() / "fuzz" / "seeds";
  struct Kind {
    const char* target;
    fs::path folder;
    bool (*read)(const std::string&);
  };
  const Kind kinds[] = {{"competition_file_fuzz", Competitions(), ReadCompetitionFile},
                        {"saved_game_fuzz", SavedGames(), ReadSavedGame}};
  for (const Kind& kind : kinds) {
    int32_t found = 0;
    for (const auto& entry : fs::directory_iterator(seeds / kind.target)) {
      // The readers look only in their own game folder, so each seed is copied there under its own
      // name.
      fs::copy_file(entry.path(), kind.folder / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
      OtherCompetition();
      EXPECT_TRUE(kind.read(entry.path().stem().string())) << entry.path();
      ++found;
    }
    // An empty seed folder would otherwise pass without a single file having been read.
    EXPECT_GE(found, 4) << kind.target;
  }
}

// ---- Hostile files

struct Hostile {
  const char* what;
  void (*make)();
  CompetitionFile file;
  // A std::function rather than a plain pointer, because some cases capture the number of teams.
  std::function<void(TCompetitionRecords&)> breakIt;
  const char* fault;
};

// Each case is tried twice: on the records in memory, to see which check speaks up, and through a
// file, to see that the reader refuses it and leaves the records in force alone.
TEST_F(CompetitionFilesTest, EveryBrokenCheckRefusesTheFileAndKeepsTheRecords) {
  using R = TCompetitionRecords;
  const auto Game = CompetitionFile::InProgress;
  const auto Prepared = CompetitionFile::Prepared;
  // Team numbers run from 0 to TeamCount - 1, so this is the first one that names no team.
  const int32_t n = TeamCount;
  // Most values lie just past a limit. The 12-team league has weeks 0 to 21 of fixtures 0 to 5, so
  // week 22 and fixture 12 * 21 + 5 test its end, and 12 weeks is neither 11 nor 22. The 48-team
  // cup has 24 ties, so a next tie of 25 is refused. The 20-team season has 19 league weeks, 0 to
  // 18, so 19 fails.
  const Hostile cases[] = {
      {"no such kind", LeagueInWeek4, Game, [](R& r) { r.kind = 3; }, "kind"},
      {"a season stage's kind in a prepared file", PreparedSeason, Prepared,
       [](R& r) { r.kind = 5; }, "kind"},
      // League part
      {"a league size no set-up offers", LeagueInWeek4, Game, [](R& r) { r.league.teams = 6; },
       "league size"},
      {"weeks for neither one leg nor two", LeagueInWeek4, Game, [](R& r) { r.league.weeks = 12; },
       "number of weeks"},
      {"four points for a win", LeagueInWeek4, Game, [](R& r) { r.league.pointsForWin = 4; },
       "points for a win"},
      {"a row ranked twice", LeagueInWeek4, Game, [](R& r) { r.league.order[1] = r.league.order[0]; },
       "standings order"},
      {"a rank naming no row", LeagueInWeek4, Game, [](R& r) { r.league.order[11] = 12; },
       "standings order"},
      {"the last fixture pairs a row with itself", LeagueInWeek4, Game,
       [](R& r) { r.league.fixtures[12 * 21 + 5].away = r.league.fixtures[12 * 21 + 5].home; },
       "fixture list"},
      {"a fixture naming no row", LeagueInWeek4, Game, [](R& r) { r.league.fixtures[0].away = 12; },
       "fixture list"},
      {"a league week past the last", LeagueInWeek4, Game, [](R& r) { r.league.week = 22; },
       "current week"},
      {"a next fixture past the week", LeagueInWeek4, Game, [](R& r) { r.league.nextFixture = 7; },
       "next fixture"},
      {"one team on two rows", LeagueInWeek4, Game,
       [](R& r) { r.league.rows[4].entrant.team = r.league.rows[3].entrant.team; }, "league rows"},
      {"a team past the teamset", LeagueInWeek4, Game,
       [n](R& r) { r.league.rows[0].entrant.team = static_cast<uint8_t>(n); }, "league rows"},
      {"a player flag of 2", LeagueInWeek4, Game, [](R& r) { r.league.rows[0].entrant.player = 2; },
       "league rows"},
      {"a control type never chosen", LeagueInWeek4, Game,
       [](R& r) { r.league.rows[0].entrant.control = 5; }, "league rows"},
      // Cup part
      {"an odd number of teams left", CupInSecondLegs, Game, [](R& r) { r.cup.teamsLeft = 47; },
       "teams left"},
      {"no teams left", CupInSecondLegs, Game, [](R& r) { r.cup.teamsLeft = 0; }, "teams left"},
      {"more teams than entries", CupInSecondLegs, Game, [](R& r) { r.cup.teamsLeft = 66; },
       "teams left"},
      {"byes after the first round", CupInSecondLegs, Game, [](R& r) { r.cup.round = 2; },
       "teams left"},
      {"no such leg state", CupInSecondLegs, Game, [](R& r) { r.cup.legState = 3; }, "leg state"},
      {"an away-goals rule of 2", CupInSecondLegs, Game, [](R& r) { r.cup.awayGoals = 2; },
       "cup options"},
      {"a final of three legs", CupInSecondLegs, Game, [](R& r) { r.cup.twoLegFinal = 3; },
       "cup options"},
      {"a next tie past the round", CupInSecondLegs, Game, [](R& r) { r.cup.nextTie = 25; },
       "next tie"},
      {"a tie of the wrong entries", CupInSecondLegs, Game, [](R& r) { r.cup.ties[10].home = 22; },
       "tie pairing"},
      {"a played tie's winner from outside the round", CupInSecondLegs, Game,
       [](R& r) { r.cup.winners[9] = 48; }, "winners list"},
      {"a bye's winner from outside the round", CupInSecondLegs, Game,
       [](R& r) { r.cup.winners[31] = 200; }, "winners list"},
      {"one team in two entries", CupInSecondLegs, Game,
       [](R& r) { r.cup.entries[6].team = r.cup.entries[5].team; }, "cup entries"},
      {"an entry with no team", CupInSecondLegs, Game, [](R& r) { r.cup.entries[47].team = 255; },
       "cup entries"},
      // Season
      {"a schedule for other teams", SeasonInFirstCupRound, Game, [](R& r) { r.season.teams = 12; },
       "season teams"},
      {"a first round of other teams", SeasonInFirstCupRound, Game,
       [](R& r) { r.cup.teamsLeft = 12; }, "season teams"},
      {"a cup round moved", SeasonInFirstCupRound, Game,
       [](R& r) { std::swap(r.season.kinds[2], r.season.kinds[3]); }, "season schedule"},
      {"a stage too many", SeasonInFirstCupRound, Game, [](R& r) { ++r.season.stages; },
       "season schedule"},
      {"a saved game before its first stage", SeasonInFirstCupRound, Game,
       [](R& r) { r.season.stage = 0; }, "season stage"},
      {"a saved game past its last stage", SeasonInFirstCupRound, Game,
       [](R& r) { r.season.stage = static_cast<uint8_t>(r.season.stages + 1); }, "season stage"},
      {"a prepared season already started", PreparedSeason, Prepared,
       [](R& r) { r.season.stage = 1; }, "season stage"},
      {"a league week ahead of the season's stages", SeasonInFirstCupRound, Game,
       [](R& r) { r.league.week = 4; }, "current week"},
      {"a league week past the last in a league stage", SeasonInWeek6, Game,
       [](R& r) { r.league.week = 19; }, "current week"},
      {"a cup part broken in a league stage", SeasonInWeek6, Game,
       [](R& r) { r.cup.nextTie = 11; }, "next tie"},
      // Entrants of a prepared competition
      {"an entrant value of 3", PreparedLeague, Prepared, [](R& r) { r.entrants[TeamOf(3)] = 3; },
       "entrants"},
      {"an entrant past the teamset", PreparedCup, Prepared,
       [n](R& r) {
         // One team is taken out as another goes in, so the count stays at 16 and only the team's
         // number can be at fault.
         r.entrants[TeamOf(3)] = 0;
         r.entrants[n] = 1;
       },
       "entrants"},
      {"a team short", PreparedLeague, Prepared, [](R& r) { r.entrants[TeamOf(19)] = 0; },
       "entrants"},
      {"a team too many", PreparedCup, Prepared, [](R& r) { r.entrants[TeamOf(16)] = 1; },
       "entrants"},
  };
  for (const Hostile& c : cases) {
    c.make();
    TCompetitionRecords broken = CurrentCompetitionRecords();
    // The unbroken records must pass first; otherwise a fault found later might not come from the
    // change under test.
    ASSERT_EQ(CompetitionRecordsFault(broken, c.file, TeamCount), nullptr) << c.what << ": base";
    c.breakIt(broken);
    const char* fault = CompetitionRecordsFault(broken, c.file, TeamCount);
    // Checking the text and not just the refusal makes sure that the intended check caught it and
    // not an earlier one. The word "accepted" gives a readable failure when no check did.
    EXPECT_STREQ(fault == nullptr ? "accepted" : fault, c.fault) << c.what;

    const bool game = c.file == CompetitionFile::InProgress;
    const fs::path path = game ? SavedGames() / "hostile.qvg" : Competitions() / "hostile.qvc";
    WriteAll(path, FileBytes(broken, c.file));
    OtherCompetition();
    const Bytes before = InForce(c.file);
    // Checked separately because the bytes of a prepared competition don't include the game
    // options.
    const int16_t halfLength = GameOptions[option::HalfLength];
    EXPECT_FALSE(game ? ReadSavedGame("hostile") : ReadCompetitionFile("hostile")) << c.what;
    EXPECT_EQ(InForce(c.file), before) << c.what << ": a record changed";
    EXPECT_EQ(GameOptions[option::HalfLength], halfLength) << c.what;
  }
}

TEST_F(CompetitionFilesTest, OnlyWholeFilesAreRead) {
  struct Case {
    const char* what;
    CompetitionFile file;
    // Negative values cut the file. -4633 and -4786 are the full sizes of the two kinds, so those
    // cases leave an empty file.
    int32_t change;  // bytes added to or taken from the file's size
    bool taken;
  };
  const Case cases[] = {
      {"a saved game one byte short", CompetitionFile::InProgress, -1, false},
      {"an empty saved game", CompetitionFile::InProgress, -4633, false},
      {"a saved game with bytes beyond", CompetitionFile::InProgress, 100, true},
      {"a competition one byte short", CompetitionFile::Prepared, -1, false},
      {"an empty competition", CompetitionFile::Prepared, -4786, false},
      {"a competition with bytes beyond", CompetitionFile::Prepared, 7, true},
  };
  for (const Case& c : cases) {
    const bool game = c.file == CompetitionFile::InProgress;
    game ? LeagueInWeek4() : PreparedCup();
    const Bytes good = InForce(c.file);
    Bytes bytes = good;
    // The sum is made in signed numbers so that a negative change works: 4633 - 1 gives 4632.
    // Added bytes are 0xEE, which would show if the reader took them for data.
    bytes.resize(static_cast<size_t>(static_cast<int32_t>(bytes.size()) + c.change), 0xEE);
    WriteAll(game ? SavedGames() / "cut.qvg" : Competitions() / "cut.qvc", bytes);
    OtherCompetition();
    const Bytes other = InForce(c.file);
    EXPECT_EQ(game ? ReadSavedGame("cut") : ReadCompetitionFile("cut"), c.taken) << c.what;
    // An accepted saved game comes back one stage early; this undoes that, so the bytes can be
    // compared with those before the write.
    if (game && c.taken) ++SeasonSchedule.stage;
    // An accepted file must bring back everything it held, and a refused one must leave the other
    // competition in force untouched.
    EXPECT_EQ(InForce(c.file), c.taken ? good : other) << c.what;
  }
  EXPECT_FALSE(ReadSavedGame("missing"));
  EXPECT_FALSE(ReadCompetitionFile("missing"));
}

// ---- Writes that fail, and names that leave their folder

TEST_F(CompetitionFilesTest, AFailedWriteKeepsTheOldFile) {
  EmptyFolders();
  PreparedCup();
  ASSERT_TRUE(WriteCompetitionFile("kept"));
  ASSERT_TRUE(WriteSavedGame("kept"));
  const Bytes oldCompetition = ReadAll(Competitions() / "kept.qvc");
  const Bytes oldGame = ReadAll(SavedGames() / "kept.qvg");
  // Different records from those in the old files, so a write that got through would change their
  // bytes.
  PreparedLeague();

  // A full disk: no file may grow past 1000 bytes.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  // Only the soft limit is lowered, so the process may raise it again. 1000 bytes is well below
  // the 4633 and 4786 that the two files need, so each write fails partway.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool competitionWritten = WriteCompetitionFile("kept");
  const bool gameWritten = WriteSavedGame("kept");
  // The limit covers the whole process, so it is lifted before any check can write a report. This
  // is why both results were stored first.
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_FALSE(competitionWritten);
  EXPECT_FALSE(gameWritten);
  EXPECT_EQ(ReadAll(Competitions() / "kept.qvc"), oldCompetition);
  EXPECT_EQ(ReadAll(SavedGames() / "kept.qvg"), oldGame);
  EXPECT_EQ(FilesIn(Competitions()), std::vector<std::string>{"kept.qvc"}) << "no temporary left";
  EXPECT_EQ(FilesIn(SavedGames()), std::vector<std::string>{"kept.qvg"});

  // A folder that takes no new file (which binds only a user without the
  // power to write anywhere).
  fs::permissions(Competitions(), fs::perms::owner_read | fs::perms::owner_exec);
  // The power to write anywhere ignores the permission bits, so the checks below run only if the
  // folder really refuses this user.
  const bool writable = access(Competitions().c_str(), W_OK) == 0;
  const bool written = WriteCompetitionFile("kept");
  // Given back before the checks, so that later steps can change the folder again and remove it.
  fs::permissions(Competitions(), fs::perms::owner_all);
  if (!writable) {
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(Competitions() / "kept.qvc"), oldCompetition);
  }
}

TEST_F(CompetitionFilesTest, NamesThatLeaveTheirFolderAreNeverUsed) {
  EmptyFolders();
  LeagueInWeek4();
  // With a folder "a" in place, "a/b" would be a path that can be written, so a refusal has to
  // come from the check of the name and not from a missing folder.
  fs::create_directories(SavedGames() / "a");
  fs::create_directories(Competitions() / "a");
  // Both kinds of slash are tried, because game paths may use either. The empty name would leave
  // nothing but the ending.
  for (const char* name : {"../x", "..\\x", "a\\b", "a/b", ""}) {
    EXPECT_FALSE(WriteSavedGame(name)) << name;
    EXPECT_FALSE(WriteCompetitionFile(name)) << name;
    EXPECT_FALSE(ReadSavedGame(name)) << name;
    EXPECT_FALSE(ReadCompetitionFile(name)) << name;
  }
  // The listing goes into subfolders, so a file written inside "a" would appear here as well.
  EXPECT_EQ(FilesIn(SavedGames()), std::vector<std::string>{"a"});
  EXPECT_EQ(FilesIn(Competitions()), std::vector<std::string>{"a"});
  EXPECT_FALSE(fs::exists(folder_.path() / "x.qvg"));
  EXPECT_FALSE(fs::exists(folder_.path() / "x.qvc"));
}

// ---- The dialogs

// Keys pressed together, one group every eight frame steps, each held for
// two (a menu key held longer repeats).
using KeyScript = std::vector<std::vector<uint8_t>>;

// Puts the whole script into the queue with times that lie ahead, so it must be called before the
// dialog runs. The first group falls eight frames from now, and the keys of a group go down
// together before any is released.
void PostScript(const KeyScript& script) {
  int64_t at = headless::Now();
  for (const auto& group : script) {
    at += 8 * TicksPerFrame;
    for (uint8_t key : group) headless::PostKey(key, true, at);
    for (uint8_t key : group) headless::PostKey(key, false, at + 2 * TicksPerFrame);
  }
}

KeyScript Typed(const std::string& text) {
  KeyScript script;
  // The key codes of letters are those of the capitals, so "cup" becomes the keys C, U and P.
  // Other characters pass through unchanged, which suits digits and spaces; punctuation has key
  // codes of its own.
  for (char c : text) script.push_back({static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c)});
  return script;
}

KeyScript operator+(KeyScript a, const KeyScript& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const KeyScript Return = {{vk::Return}};
const KeyScript Escape = {{vk::Escape}};

TEST_F(CompetitionFilesTest, DialogsSaveUnderATypedNameAndAskBeforeOverwriting) {
  EmptyFolders();
  // Both dialogs must behave alike, so one script is run on each with its own folder, ending and
  // kind of records.
  struct Dialog {
    const char* what;
    void (*run)();
    fs::path folder;
    const char* ending;
    CompetitionFile file;
  };
  const Dialog dialogs[] = {
      {"Save Game", SaveGameDialog, SavedGames(), ".qvg", CompetitionFile::InProgress},
      {"Save Competition", SaveCompetitionDialog, Competitions(), ".qvc", CompetitionFile::Prepared},
  };
  for (const Dialog& d : dialogs) {
    const fs::path cup = d.folder / (std::string("cup") + d.ending);
    d.file == CompetitionFile::InProgress ? CupInSecondLegs() : PreparedCup();
    // Taken before the dialog runs, so the check also shows that the file holds the records as
    // they were, with the stage not moved back.
    const Bytes first = InForce(d.file);
    PostScript(Typed("cup") + Return);
    d.run();
    EXPECT_EQ(ReadAll(cup), first) << d.what;

    // Esc right after a save saves nothing again.
    fs::remove(cup);
    PostScript(Escape);
    d.run();
    EXPECT_FALSE(fs::exists(cup)) << d.what << ": Esc wrote";

    // An existing file: declined with Esc, kept; confirmed, replaced.
    WriteAll(cup, first);
    // New records under the same name: the file still equals the first save after a declined
    // overwrite and differs from it after a confirmed one.
    d.file == CompetitionFile::InProgress ? LeagueInWeek4() : PreparedLeague();
    // Return accepts the name and brings up the question, which Escape then answers.
    PostScript(Typed("cup") + Return + Escape);
    d.run();
    EXPECT_EQ(ReadAll(cup), first) << d.what << ": a declined overwrite wrote";
    // Right moves to the other answer before the second Return, so the overwrite takes a
    // deliberate choice.
    PostScript(Typed("cup") + Return + KeyScript{{vk::Right}} + Return);
    d.run();
    EXPECT_EQ(ReadAll(cup), InForce(d.file)) << d.what << ": a confirmed overwrite";

    // "../x" as the keys type it: "File Error", nothing written anywhere.
    PostScript(KeyScript{{vk::Delete}, {vk::Delete}, {vk::Help}} + Typed("x") + Return);
    d.run();
    // The file from the confirmed overwrite must be the only one, so neither a temporary nor a
    // file under a changed name may be left.
    EXPECT_EQ(FilesIn(d.folder), std::vector<std::string>{std::string("cup") + d.ending}) << d.what;
    EXPECT_FALSE(fs::exists(folder_.path() / (std::string("x") + d.ending))) << d.what;
  }
}

}  // namespace

namespace {

// Not a test: writes the hand-made fuzz seeds of both readers into the
// folder named by QV_SEEDS (fuzz/seeds), from the competitions above.
//   QV_SEEDS=$PWD/fuzz/seeds build/dbg/menu_compfiles_test
//     --gtest_also_run_disabled_tests --gtest_filter='*FuzzSeeds*'
TEST_F(CompetitionFilesTest, DISABLED_WritesTheFuzzSeeds) {
  const char* out = std::getenv("QV_SEEDS");
  ASSERT_NE(out, nullptr);
  struct Seed {
    const char* name;
    void (*make)();
    CompetitionFile file;
  };
  // These two add prepared competitions with byes: 48 and 10 teams are not powers of two. The
  // lambdas capture nothing, so they convert to the plain function pointer that Seed holds.
  const auto FortyEightTeamCup = [] {
    SetupCup(48, 0, 1, 0);
    CompetitionKind = CupKind;
    FillEntrants(48);
  };
  const auto TenTeamSeason = [] {
    SetupCompetition(10, 2, 2, 1, 1, 1);
    CompetitionKind = 7;
    FillEntrants(10);
  };
  const Seed seeds[] = {
      {"league.qvc", PreparedLeague, CompetitionFile::Prepared},
      {"cup.qvc", PreparedCup, CompetitionFile::Prepared},
      {"season.qvc", PreparedSeason, CompetitionFile::Prepared},
      {"cup-with-byes.qvc", FortyEightTeamCup, CompetitionFile::Prepared},
      {"season-with-byes.qvc", TenTeamSeason, CompetitionFile::Prepared},
      {"mid-league.qvg", LeagueInWeek4, CompetitionFile::InProgress},
      {"second-legs-after-byes.qvg", CupInSecondLegs, CompetitionFile::InProgress},
      {"mid-season-cup-round.qvg", SeasonInFirstCupRound, CompetitionFile::InProgress},
      {"mid-season-week.qvg", SeasonInWeek6, CompetitionFile::InProgress},
  };
  for (const Seed& seed : seeds) {
    seed.make();
    const bool game = seed.file == CompetitionFile::InProgress;
    // A seed that the reader would refuse must not be written, since fuzzing from it would start
    // at the refusal and not in play.
    ASSERT_EQ(CompetitionRecordsFault(CurrentCompetitionRecords(), seed.file, TeamCount), nullptr)
        << seed.name;
    // The folder names must match the targets listed in FuzzSeedsAreAccepted, which looks for its
    // seeds by them.
    const fs::path folder = fs::path(out) / (game ? "saved_game_fuzz" : "competition_file_fuzz");
    fs::create_directories(folder);
    // The bytes go straight to the seed folder, because the game's writers save only into the
    // game's own folders.
    WriteAll(folder / seed.name, InForce(seed.file));
  }
}

}  // namespace
