// Game paths: case-insensitive resolution, refused names, wildcard listings.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Checks the platform layer's file functions against real files in a scratch folder that is also
// the working directory, so game names go in with backslashes and mixed case. The layer's answers
// are compared with what std::filesystem and Slurp, a raw binary read that bypasses the layer,
// find on the disk. Put writes through the layer. FilesTest lays down the same small tree before a
// test, and the tests add to it. The expectations need a disk that tells "replays" from "Replays";
// on another kind the spelling checks would mean nothing.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// True means only that the stream took the bytes. The handle closes itself on return, and that
// close gives a Write its final name, so callers look at the disk afterwards to see the result.
bool Put(const std::string& name, platform::FileMode mode, const std::string& bytes) {
  platform::FileHandle file = platform::OpenFile(name, mode);
  if (!file) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// The tree mixes lower-case folders with "Team Data", so a resolver that merely lower-cased names
// would fail.
class FilesTest : public testing_support::HeadlessTest {
 protected:
  // The base class goes first because it provides the surroundings the writes rely on. Three files
  // and one empty folder are made here; RefusedNamesAreNeverTouched counts files, so a file added
  // here changes its total.
  void SetUp() override {
    HeadlessTest::SetUp();
    folder_.Write("gfx/text.bmp", "text");
    folder_.Write("Team Data/default.tdt", "teams");
    folder_.Write("sys/sqrt.dat", "sqrt");
    fs::create_directory(folder_.path() / "replays");
  }
};

// Besides case, the table covers clean-up: doubled separators collapse, "." components vanish and
// a trailing separator is dropped. Matching goes folder by folder, so "Missing\GFX" keeps "GFX"
// although "gfx" exists at the top: there is no "Missing" folder to look in.
TEST_F(FilesTest, ResolvesEachExistingComponentWithoutRegardToCase) {
  struct Case {
    std::string name, path;
  } cases[] = {
      {"GFX\\Text.BMP", "gfx/text.bmp"},
      {"gfx/text.bmp", "gfx/text.bmp"},
      {"gfx\\TEXT.bmp", "gfx/text.bmp"},
      {"team data\\DEFAULT.TDT", "Team Data/default.tdt"},
      {"gfx\\\\text.bmp", "gfx/text.bmp"},
      {".\\Sys\\.\\SQRT.DAT", "sys/sqrt.dat"},
      {"Replays\\", "replays"},
      // Components that do not exist are kept as written.
      {"GFX\\New.bmp", "gfx/New.bmp"},
      {"Gfx\\New\\Text.BMP", "gfx/New/Text.BMP"},
      {"Missing\\GFX", "Missing/GFX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Acceptance judges the spelling, not existence, so the names of missing files pass too.
    EXPECT_TRUE(platform::NameAcceptable(c.name));
    // The result is an optional; an empty one compares unequal to any string, so a refusal fails
    // here as well.
    EXPECT_EQ(platform::ResolvePath(c.name), c.path);
  }
  EXPECT_TRUE(platform::FileExists("GFX\\Text.BMP"));
  EXPECT_FALSE(platform::FileExists("GFX"));  // a folder is not a file
}

// The three names differ only in case. In byte order capitals precede small letters, giving
// README.txt, Readme.TXT, readme.txt; "ReadMe.txt" equals none of them and so gets README.txt.
TEST_F(FilesTest, PrefersTheExactNameThenTheFirstInByteOrder) {
  folder_.Write("names/Readme.TXT", "1");
  folder_.Write("names/readme.txt", "2");
  folder_.Write("names/README.txt", "3");
  EXPECT_EQ(platform::ResolvePath("NAMES\\readme.txt"), "names/readme.txt");
  EXPECT_EQ(platform::ResolvePath("NAMES\\Readme.TXT"), "names/Readme.TXT");
  EXPECT_EQ(platform::ResolvePath("NAMES\\ReadMe.txt"), "names/README.txt");
}

TEST_F(FilesTest, TakesAbsolutePathsAndLeadingParentComponents) {
  // The existing prefix must come back with its own spelling, and only the separators and the case
  // of the rest change.
  EXPECT_EQ(platform::ResolvePath(folder_.str() + "\\GFX\\TEXT.BMP"), folder_.str() + "/gfx/text.bmp");
  // An editor in its own folder below the game folder opens "..\gfx\...".
  fs::create_directory(folder_.path() / "editor");
  // The working directory belongs to the whole process, so from here relative names start in
  // "editor". A ".." is accepted at the front of a name; the next test shows it refused after
  // another component.
  fs::current_path(folder_.path() / "editor");
  EXPECT_EQ(platform::ResolvePath("..\\GFX\\Text.bmp"), "../gfx/text.bmp");
  EXPECT_TRUE(platform::FileExists("..\\GFX\\Text.bmp"));
}

TEST_F(FilesTest, RefusedNamesAreNeverTouched) {
  // A file whose name the original system could not hold, made behind the
  // layer's back: nothing must reach it either.
  folder_.Write("replays/odd?name.qvr", "keep");
  folder_.Write("replays/odd*name.qvr", "keep");
  // Covers the empty name, the characters < > : " | ? *, control characters, and ".." after a
  // folder. The s suffix on "nul\0inside" matters: without it the string would end at the zero and
  // become the acceptable name "nul".
  const std::string names[] = {
      "",
      "a<b",
      "a>b",
      "c:\\x",
      "say \"hi\"",
      "a|b",
      "replays\\odd?name.qvr",
      "replays\\odd*name.qvr",
      "tab\there",
      "bell\x07",
      "nul\0inside"s,
      "bad<folder\\file.txt",
      "Replays\\..\\escape.qvr",
      "gfx/../../etc/passwd",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(platform::NameAcceptable(name));
    EXPECT_EQ(platform::ResolvePath(name), std::nullopt);
    EXPECT_FALSE(platform::OpenFile(name, platform::FileMode::Read));
    EXPECT_FALSE(platform::OpenFile(name, platform::FileMode::Write));
    EXPECT_FALSE(platform::OpenFile(name, platform::FileMode::Append));
    EXPECT_FALSE(platform::FileExists(name));
    EXPECT_FALSE(platform::DeleteFile(name));
    EXPECT_FALSE(platform::MakeFolder(name));
    // With an empty name the pattern would become "\*", which is a different pattern and not a
    // refused name.
    if (!name.empty()) {
      EXPECT_TRUE(platform::ListFiles(name + "\\*").empty());
    }
  }
  EXPECT_EQ(Slurp(folder_.path() / "replays/odd?name.qvr"), "keep");
  EXPECT_EQ(Slurp(folder_.path() / "replays/odd*name.qvr"), "keep");
  // Nothing new appeared anywhere.
  int entries = 0;
  // Adds one for an entry that is not a folder: three files from SetUp and the two odd names give
  // 5. A file created by a refused open would raise the sum.
  for (const auto& entry : fs::recursive_directory_iterator(folder_.path())) entries += !entry.is_directory();
  EXPECT_EQ(entries, 5);
  // The walk above stays inside the game folder, so the level above it needs its own look.
  EXPECT_FALSE(fs::exists(folder_.path().parent_path() / "escape.qvr"));
}

TEST_F(FilesTest, OpenModes) {
  EXPECT_FALSE(platform::OpenFile("missing.txt", platform::FileMode::Read));
  // On Linux fopen can open a folder for reading, so the refusal has to be made explicitly.
  EXPECT_FALSE(platform::OpenFile("GFX", platform::FileMode::Read));  // a folder

  // Append creates a missing file with the case it was given. The later spellings find that file,
  // and even the replacing Write keeps the name "Log.txt".
  EXPECT_TRUE(Put("Log.txt", platform::FileMode::Append, "one "));
  EXPECT_TRUE(Put("LOG.TXT", platform::FileMode::Append, "two"));
  EXPECT_EQ(Slurp(folder_.path() / "Log.txt"), "one two");
  EXPECT_TRUE(Put("log.TXT", platform::FileMode::Write, "new"));
  EXPECT_EQ(Slurp(folder_.path() / "Log.txt"), "new");

  platform::FileHandle file = platform::OpenFile("gfx\\TEXT.BMP", platform::FileMode::Read);
  ASSERT_TRUE(file);
  char bytes[8] = {};
  // The buffer is larger than the file, so a count of 4 also shows that nothing follows the text.
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file.get()), 4u);
  EXPECT_EQ(std::string(bytes, 4), "text");
}

// However the program ends while it writes, the file is either the old one or
// the whole new one: the new bytes take the name only when closed whole.
TEST_F(FilesTest, AWriteReplacesTheOldFileOnlyWhenClosedWhole) {
  const fs::path teams = folder_.path() / "Team Data/default.tdt";
  // Lists whatever is in the folder, including a leftover temporary file that a "*.tdt" listing
  // would not show. The iteration order is unspecified, so it suits only comparisons with a single
  // expected name.
  auto filesIn = [](const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
  };

  platform::FileHandle file = platform::OpenFile("team data\\DEFAULT.TDT", platform::FileMode::Write);
  ASSERT_TRUE(file);
  ASSERT_EQ(std::fputs("new teams", file.get()), 1);
  // Flushing moves the bytes out of the stream's own buffer. Without it, the old content seen next
  // could simply mean that nothing had been written yet.
  ASSERT_EQ(std::fflush(file.get()), 0);
  EXPECT_EQ(Slurp(teams), "teams");  // the process could end here
  EXPECT_EQ(platform::ListFiles("Team Data\\*.tdt"), std::vector<std::string>{"default.tdt"});
  // Closing is the moment of replacement: it reports success and empties the handle, and only then
  // does the name show the new bytes.
  EXPECT_TRUE(platform::CloseFile(file));
  EXPECT_FALSE(file);
  EXPECT_EQ(Slurp(teams), "new teams");
  EXPECT_EQ(filesIn(teams.parent_path()), std::vector<std::string>{"default.tdt"});

  // A stream that went wrong is thrown away, whether closed now or dropped.
  for (bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "dropped" : "closed");
    file = platform::OpenFile("Team Data\\default.tdt", platform::FileMode::Write);
    ASSERT_TRUE(file);
    std::fputs("broken", file.get());
    std::fgetc(file.get());  // reading a stream opened for writing marks it failed
    // reset() returns nothing, so on that path the folder's content is the only evidence;
    // CloseFile must also report the failure.
    if (dropped)
      file.reset();
    else
      EXPECT_FALSE(platform::CloseFile(file));
    EXPECT_EQ(Slurp(teams), "new teams");
    EXPECT_EQ(filesIn(teams.parent_path()), std::vector<std::string>{"default.tdt"});
  }

  // The refusal must come at the open, not at the later close, or the caller would write bytes
  // that have nowhere to go.
  EXPECT_FALSE(platform::OpenFile("GFX", platform::FileMode::Write));  // a folder
  EXPECT_TRUE(fs::is_directory(folder_.path() / "gfx"));
}

TEST_F(FilesTest, NewFileGoesIntoTheFolderFoundWithoutRegardToCase) {
  EXPECT_TRUE(Put("Replays\\Highlight 1.qvr", platform::FileMode::Write, "replay"));
  EXPECT_EQ(Slurp(folder_.path() / "replays/Highlight 1.qvr"), "replay");
  // A second folder spelled as requested would mean that only the file name, not its folder, had
  // been resolved.
  EXPECT_FALSE(fs::exists(folder_.path() / "Replays"));
  EXPECT_TRUE(platform::FileExists("REPLAYS\\HIGHLIGHT 1.QVR"));
}

TEST_F(FilesTest, DeleteAndMakeFolder) {
  EXPECT_TRUE(platform::DeleteFile("SYS\\Sqrt.Dat"));
  EXPECT_FALSE(fs::exists(folder_.path() / "sys/sqrt.dat"));
  EXPECT_FALSE(platform::DeleteFile("sys\\sqrt.dat"));  // gone already
  EXPECT_FALSE(platform::DeleteFile("SYS"));            // folders are not files
  EXPECT_TRUE(fs::is_directory(folder_.path() / "sys"));

  EXPECT_TRUE(platform::MakeFolder("Saved Games"));
  EXPECT_TRUE(fs::is_directory(folder_.path() / "Saved Games"));
  // An existing folder counts as success whatever its case, and no twin is made. Below, missing
  // parents are created along the way: "Cup" and then "Round 1" inside the folder already there.
  EXPECT_TRUE(platform::MakeFolder("SAVED GAMES"));  // there already
  EXPECT_FALSE(fs::exists(folder_.path() / "SAVED GAMES"));
  EXPECT_TRUE(platform::MakeFolder("saved games\\Cup\\Round 1"));
  EXPECT_TRUE(fs::is_directory(folder_.path() / "Saved Games/Cup/Round 1"));
  EXPECT_FALSE(platform::MakeFolder("gfx\\text.bmp"));  // a file is in the way
}

TEST_F(FilesTest, ListFilesMatchesWildcardsAndSorts) {
  // Chosen for near misses: a pattern must cover the whole name, so "Highlight 3.qvrx" is no match
  // for "*.qvr", and "?" takes exactly one character, which leaves out "HIGHLIGHT 10.qvr".
  for (const char* name : {"Highlight 2.qvr", "highlight 1.QVR", "HIGHLIGHT 10.qvr", "Other.qvr",
                           "highlight.txt", "Highlight 3.qvrx", "AB.qvr", "ab.qvr"})
    folder_.Write("replays/"s + name, "r");
  fs::create_directory(folder_.path() / "replays/Highlight 9.qvr");  // a folder

  // The expected order ignores case and compares as text: "1." precedes "10" because "." sorts
  // before "0", and "10" precedes "2". Names equal but for case fall back to byte order, so
  // "AB.qvr" comes before "ab.qvr".
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"replays\\highlight*.qvr", {"highlight 1.QVR", "HIGHLIGHT 10.qvr", "Highlight 2.qvr"}},
      {"REPLAYS/HIGHLIGHT ?.QVR", {"highlight 1.QVR", "Highlight 2.qvr"}},
      {"Replays\\*.qvr",
       {"AB.qvr", "ab.qvr", "highlight 1.QVR", "HIGHLIGHT 10.qvr", "Highlight 2.qvr", "Other.qvr"}},
      {"replays\\*high*3*", {"Highlight 3.qvrx"}},
      {"replays\\other.qvr", {"Other.qvr"}},
      {"replays\\", {}},
      {"missing\\*.qvr", {}},
      {"replays\\*.q<vr", {}},
      {"*", {}},  // the game folder holds only folders here
      {"gfx\\*", {"text.bmp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(platform::ListFiles(c.pattern), c.names);
  }
}


// ---- Listings with a limit and a name test

bool ShortName(const std::string& name) { return name.size() <= 6; }

// A null test accepts any name, a limit above the number of matches returns them all, and a limit
// of 0 returns none.
TEST_F(FilesTest, LimitedListingKeepsTheFirstAcceptedNamesInOrder) {
  for (const char* name : {"e.qvr", "B.qvr", "longer.qvr", "a.QVR", "d.qvr", "c.qvr", "x.txt"})
    folder_.Write("replays/"s + name, "r");
  fs::create_directory(folder_.path() / "replays/0.qvr");  // a folder is no file
  struct Case {
    size_t limit;
    platform::NameTest accept;
    std::vector<std::string> names;
  } cases[] = {
      {3, nullptr, {"a.QVR", "B.qvr", "c.qvr"}},
      {100, nullptr, {"a.QVR", "B.qvr", "c.qvr", "d.qvr", "e.qvr", "longer.qvr"}},
      // The limit counts only the names the test keeps.
      {5, ShortName, {"a.QVR", "B.qvr", "c.qvr", "d.qvr", "e.qvr"}},
      {1, ShortName, {"a.QVR"}},
      {0, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    EXPECT_EQ(platform::ListFiles("Replays\\*.qvr", c.limit, c.accept), c.names);
  }
  EXPECT_TRUE(platform::ListFiles("missing\\*.qvr", 5, nullptr).empty());
  EXPECT_TRUE(platform::ListFiles("replays\\*.q|r", 5, nullptr).empty());
}

// 7919 shares no factor with 5000, so the remainders run through 0 to 4999 once each (0, 2919,
// 838, ...) and make 5000 distinct files.
TEST_F(FilesTest, LimitedListingOfAThousandsFolderMatchesTheFullListingsStart) {
  // Written in an order unlike the sorted one, so the list kept is churned.
  for (int i = 0; i < 5000; ++i)
    folder_.Write("replays/r" + std::to_string((i * 7919) % 5000) + ".qvr", "");
  std::vector<std::string> all = platform::ListFiles("replays\\*.qvr");
  // Must stop the test on a short list: resize would otherwise pad it with empty names and blur
  // the comparison.
  ASSERT_EQ(all.size(), 5000u);
  all.resize(44);
  EXPECT_EQ(platform::ListFiles("replays\\*.qvr", 44, nullptr), all);
}

}  // namespace
