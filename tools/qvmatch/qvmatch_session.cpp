// The command line, the scratch folder, the headless start and the end-state
// hash of qvmatch (see qvmatch_session.h).
#include "tools/qvmatch/qvmatch_session.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace qvmatch {

namespace fs = std::filesystem;

void Usage() {
  std::fprintf(stderr,
               "usage: qvmatch --soak N [--half-length L] FOLDER\n"
               "       qvmatch --match HOME AWAY [--times N] [--kind K] [--controls C0 C1]\n"
               "               [--half-length L] [--pitch P] [--wind W] [--referee R] [--skill S]\n"
               "               [--keeper-skill S] [--extra-time E] [--injuries I] [--bookings B]\n"
               "               [--save-replay FILE.qvr] FOLDER\n"
               "       qvmatch --simulate HOME AWAY [--times N] [--kind K] [--golden-goal] FOLDER\n"
               "       qvmatch --exercise E [--control C] [--keys SCRIPT] FOLDER\n"
               "       qvmatch --replay NAME|FILE.qvr FOLDER\n"
               "HOME and AWAY are teamset rows; a key script is a comma-separated list of\n"
               "KEY+SECONDS (pressed) and KEY-SECONDS (released), KEY a name (up, down, left,\n"
               "right, return, escape, control, space, shift) or a virtual-key number. A\n"
               "match's --save-replay writes its ring as a replay file there; --replay plays\n"
               "a replay of the folder by name or any replay file by its path.\n");
}

namespace {

// The whole word must be a decimal number: "12x" stops strtol at the x and is refused, as is an
// empty word. A number too big for long comes back as its limit, which lies outside the ranges
// used here. On failure value is left alone.
bool ParseNumber(const char* text, int32_t low, int32_t high, int32_t& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != 0 || v < low || v > high) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// The options that take one number, with their ranges as the options screen
// holds them (a value out of range is refused here, not left to the game).
struct NumberOption {
  const char* name;
  int32_t low, high;
  // A pointer to member, so one loop in ParseArguments can write whichever field the row names.
  int32_t Arguments::*field;
};
// A further one-number option needs a row here and an int32_t field in Arguments; the text in
// Usage is kept by hand.
constexpr NumberOption NumberOptions[] = {
    {"--half-length", 1, 5, &Arguments::halfLength}, {"--times", 1, 100000, &Arguments::times},
    {"--kind", 0, 3, &Arguments::kind},              {"--pitch", 1, 6, &Arguments::pitch},
    {"--wind", 1, 4, &Arguments::wind},              {"--referee", 0, 16, &Arguments::referee},
    {"--skill", 1, 4, &Arguments::cpuSkill},         {"--keeper-skill", 1, 4, &Arguments::keeperSkill},
    {"--extra-time", 1, 2, &Arguments::extraTime},   {"--injuries", 1, 2, &Arguments::injuries},
    {"--bookings", 1, 2, &Arguments::bookings},      {"--control", 0, 4, &Arguments::control},
};

bool IsReplayPath(const std::string& word) { return word.size() > 4 && word.ends_with(".qvr"); }

// The modes exclude each other, so a second one on the same command line fails the parse.
bool SetMode(Arguments& a, const char* mode) {
  if (!a.mode.empty()) return false;
  a.mode = mode;
  return true;
}

}  // namespace

// Options and folder may come in any order. On false the record may be partly filled, since each
// value is stored as soon as it is read.
bool ParseArguments(int argc, char** argv, Arguments& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // Words still to come after this one: with argc 4 and i 1 there are 2, just enough for
    // --controls.
    const int left = argc - 1 - i;
    bool matched = false;
    for (const NumberOption& o : NumberOptions) {
      if (word != o.name) continue;
      if (left < 1 || !ParseNumber(argv[++i], o.low, o.high, a.*o.field)) return false;
      matched = true;
    }
    if (matched) continue;
    if (word == "--soak" && left >= 1) {
      if (!SetMode(a, "soak") || !ParseNumber(argv[++i], 1, 100000, a.matches)) return false;
    } else if ((word == "--match" || word == "--simulate") && left >= 2) {
      // Skipping the two dashes turns "--match" into the mode name "match".
      if (!SetMode(a, word.c_str() + 2)) return false;
      if (!ParseNumber(argv[++i], 0, 255, a.home) || !ParseNumber(argv[++i], 0, 255, a.away)) return false;
    } else if (word == "--controls" && left >= 2) {
      if (!ParseNumber(argv[++i], 0, 4, a.controls[0]) || !ParseNumber(argv[++i], 0, 4, a.controls[1]))
        return false;
    } else if (word == "--golden-goal") {
      a.goldenGoal = true;
    } else if (word == "--exercise" && left >= 1) {
      if (!SetMode(a, "exercise") || !ParseNumber(argv[++i], 0, 255, a.exercise)) return false;
    } else if (word == "--keys" && left >= 1) {
      a.keys = argv[++i];
    } else if (word == "--replay" && left >= 1) {
      if (!SetMode(a, "replay")) return false;
      a.replay = argv[++i];
      // Made absolute now, because ScratchFolder changes the current folder and a relative path
      // would then point into the copy. A plain replay name stays as given.
      if (IsReplayPath(a.replay)) a.replay = fs::absolute(a.replay).string();
    } else if (word == "--save-replay" && left >= 1) {
      a.saveReplay = argv[++i];
      if (!IsReplayPath(a.saveReplay)) return false;
      a.saveReplay = fs::absolute(a.saveReplay).string();
    } else if (a.folder.empty() && !word.starts_with("--")) {
      a.folder = word;
    } else {
      // Reached by an unknown option, by a known one with too few words after it, and by a second
      // folder.
      return false;
    }
  }
  // The soak's half lengths are the timed ones.
  if (a.mode == "soak" && a.halfLength > 4) return false;
  // Tested after the loop, so --save-replay may stand before --match.
  if (!a.saveReplay.empty() && a.mode != "match") return false;
  return !a.mode.empty() && !a.folder.empty();
}

namespace {

bool IsProgram(const fs::path& file) {
  return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

}  // namespace

// The process id in the name keeps runs going on at the same time apart; a folder left under the
// same id is emptied first.
ScratchFolder::ScratchFolder(const fs::path& source) {
  path_ = fs::temp_directory_path() / ("qvmatch-" + std::to_string(::getpid()));
  fs::remove_all(path_);
  fs::create_directories(path_);
  for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
    // Directories carry execute bits too, so without the regular-file test the subfolders would be
    // left out.
    if (entry.is_regular_file() && IsProgram(entry.path())) continue;
    fs::copy(entry.path(), path_ / entry.path().filename(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // Comes last because source may be relative to the folder the program was started in.
  fs::current_path(path_);
}

// Steps out of the folder before deleting it, so the process is not left in a removed directory.
// The error_code forms report failure without throwing, as a destructor should not throw.
ScratchFolder::~ScratchFolder() {
  std::error_code error;
  fs::current_path(fs::temp_directory_path(), error);
  fs::remove_all(path_, error);
}

// Takes the current folder as the program folder, so a ScratchFolder must be alive before this is
// called.
bool StartGame() {
  platform::headless::Reset();
  platform::headless::SetProgramFolder(fs::current_path().string());
  platform::SetArguments({});
  if (!LoadGameData()) {
    std::fprintf(stderr, "qvmatch: the game data could not be loaded\n");
    return false;
  }
  LoadSqrtTable();
  InitMatchEngine();
  InitExercises();
  // A match needs two different teams, and the soak's ScheduleOf takes remainders by TeamCount:
  // zero would divide by zero, and one would pair a team with itself.
  if (TeamCount < 2) {
    std::fprintf(stderr, "qvmatch: the teamset holds fewer than two teams\n");
    return false;
  }
  return true;
}

void StopGame() {
  if (SoundEnabled) ShutdownSound();
}

namespace {

struct Hash {
  uint64_t value = 1469598103934665603ull;
  // Feeds the four bytes lowest first, so 258 goes in as 2, 1, 0, 0 whatever the machine's byte
  // order. The unsigned cast keeps the shifts free of sign bits for negative places.
  void Add(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) {
      value ^= (u >> shift) & 0xFFu;
      value *= 1099511628211ull;
    }
  }
};

}  // namespace

// The result depends on the order of the values, so reordering or adding one changes the hashes
// printed for the same match. Without a ball, nothing is added for it.
uint64_t EndStateHash() {
  Hash h;
  for (int32_t k = 0; k < PersonCount; ++k) {
    h.Add(Persons[k].x);
    h.Add(Persons[k].y);
  }
  if (BallPerson != nullptr) {
    h.Add(BallPerson->x);
    h.Add(BallPerson->y);
    h.Add(BallPerson->z);
  }
  return h.value;
}

// A folder that cannot be opened gives an empty listing, and an error while stepping ends the walk
// with the files found so far.
Listing ListFiles(const fs::path& folder) {
  Listing files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    // Forward-slash relative names serve as keys, and the map sorts them, so the order does not
    // depend on how the directory is read.
    files[fs::relative(it->path(), folder, error).generic_string()] = {it->file_size(error),
                                                                       it->last_write_time(error)};
  }
  return files;
}

// Sizes a 10, b 5 before and a 12, c 7 after give " a (12) c (7) -b"; no change gives an empty
// string.
std::string FilesWritten(const Listing& before, const Listing& after) {
  std::string text;
  for (const auto& [name, mark] : after) {
    const auto was = before.find(name);
    // The time catches a file rewritten at the same size.
    if (was != before.end() && was->second.size == mark.size && was->second.written == mark.written) continue;
    text += " " + name + " (" + std::to_string(mark.size) + ")";
  }
  // Files that are gone follow the written ones, marked with a minus and no size.
  for (const auto& [name, mark] : before)
    if (after.find(name) == after.end()) text += " -" + name;
  return text;
}

}  // namespace qvmatch
