// qvmatch: whole matches played headless, for scripts. The soak mode plays N
// matches of a fixed schedule, Computer v Computer, in a scratch copy of a
// game folder, and prints one line per match and the totals on standard
// output; two runs print the same bytes, so nothing there may depend on the
// machine or the clock (timings go to standard error). A failed check makes
// the exit status 1.
//
//   qvmatch --soak N [--half-length L] FOLDER
#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/qvmatch/qvmatch_observer.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t SoakSeed = 0x51AB5EEDu;
constexpr uint8_t SingleGameKind = 2;  // a level game goes to extra time and penalties
constexpr uint8_t AnyReferee = 16;
constexpr int32_t ScoreLimit = 30;

struct Arguments {
  int32_t matches = 0;
  int32_t halfLength = 1;
  std::string folder;
};

void Usage() { std::fprintf(stderr, "usage: qvmatch --soak N [--half-length L] FOLDER\n"); }

bool ParseNumber(const char* text, int32_t low, int32_t high, int32_t& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != 0 || v < low || v > high) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ParseArguments(int argc, char** argv, Arguments& a) {
  bool soak = false;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--soak" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 100000, a.matches)) return false;
      soak = true;
    } else if (word == "--half-length" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 4, a.halfLength)) return false;
    } else if (a.folder.empty() && !word.starts_with("--")) {
      a.folder = word;
    } else {
      return false;
    }
  }
  return soak && !a.folder.empty();
}

// The scratch folder: a copy of the game folder without its programs, which
// the matches may write to (the teamset is saved after each); removed when
// the soak ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const fs::path& source) {
    path_ = fs::temp_directory_path() / ("qvmatch-" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
      if (entry.is_regular_file() && IsProgram(entry.path())) continue;
      fs::copy(entry.path(), path_ / entry.path().filename(),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }
  ~ScratchFolder() {
    std::error_code error;
    fs::current_path(fs::temp_directory_path(), error);
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  static bool IsProgram(const fs::path& file) {
    return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
  }
  fs::path path_;
};

// One match of the schedule: the teams go round the teamset in pairs, and
// skills, pitch and wind each cycle at their own rate.
struct Scheduled {
  uint8_t home, away, cpuSkill, keeperSkill, pitch, wind;
};

Scheduled ScheduleOf(int32_t match) {
  Scheduled s{};
  const int32_t teams = TeamCount;
  s.home = static_cast<uint8_t>((2 * match) % teams);
  s.away = static_cast<uint8_t>((2 * match + 1 + match / teams) % teams);
  if (s.away == s.home) s.away = static_cast<uint8_t>((s.home + 1) % teams);
  s.cpuSkill = static_cast<uint8_t>(1 + match % 4);
  s.keeperSkill = static_cast<uint8_t>(1 + (match / 2) % 4);
  s.pitch = static_cast<uint8_t>(1 + match % 5);
  s.wind = static_cast<uint8_t>(1 + (match / 3) % 4);
  return s;
}

void SetMatchOptions(const Scheduled& s, int32_t halfLength) {
  GameOptions[option::HalfLength] = static_cast<int16_t>(halfLength);
  GameOptions[option::Referee] = AnyReferee;
  GameOptions[option::Injuries] = 1;
  GameOptions[option::Bookings] = 1;
  GameOptions[option::CpuSkill] = s.cpuSkill;
  GameOptions[option::KeeperSkill] = s.keeperSkill;
  GameOptions[option::PitchType] = s.pitch;
  GameOptions[option::Wind] = s.wind;
  GameOptions[option::ExtraTime] = 1;
  GameOptions[option::AutoReplay] = 0;
  ApplyOptionsAndSkill();
}

// FNV-1a over the end state: every person's place, then the ball's.
struct Hash {
  uint64_t value = 1469598103934665603ull;
  void Add(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) {
      value ^= (u >> shift) & 0xFFu;
      value *= 1099511628211ull;
    }
  }
};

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

bool BallWithinBoards() {
  if (BallPerson == nullptr) return false;
  return BallPerson->x >= BoardLeft && BallPerson->x <= BoardRight && BallPerson->y >= BoardTop &&
         BallPerson->y <= BoardBottom;
}

// The frame steps of the match being played: the match loop counts each
// period's from zero, so every period adds its count when it ends.
int64_t MatchSteps = 0;

bool CountedPeriod() {
  qvmatch::BeginPeriod();
  const bool played = MatchLoop();
  qvmatch::EndPeriod();
  MatchSteps += FrameStepCount;
  return played;
}

struct Totals {
  int64_t goals = 0, shots = 0, freeKicks = 0, corners = 0, steps = 0;
  int32_t shootouts = 0, decided = 0, failed = 0;
  qvmatch::MatchCounts seen;
};

std::string Count(const char* name, int64_t n) { return std::string(name) + " " + std::to_string(n); }

// What the watcher saw, in the order a report of the match would give it.
std::string SeenText(const qvmatch::MatchCounts& c) {
  std::string text = Count("penalties", c.penalties) + ", " + Count("free kicks", c.freeKicks) + ", " +
                     Count("throw-ins", c.throwIns) + ", " + Count("corners", c.corners) + ", " +
                     Count("goal kicks", c.goalKicks) + ", " + Count("catches", c.catches) + ", " +
                     Count("saves", c.saves) + ", " + Count("bookings", c.bookings) + ", " +
                     Count("sent off", c.sendingsOff) + ", " + Count("injuries", c.injuries) + ", " +
                     Count("substitutions", c.substitutions) + ", " + Count("own goals", c.ownGoals);
  if (c.shootoutKicks > 0)
    text += ", " + Count("shoot-out kicks", c.shootoutKicks) + ", " + Count("shoot-out saves", c.shootoutSaves);
  return text;
}

std::string TeamName(uint8_t team) { return std::string(Teams[team].Name); }

// Plays match number i and prints its line; false when a check failed.
bool PlaySoakMatch(int32_t i, int32_t halfLength, Totals& totals) {
  const Scheduled s = ScheduleOf(i);
  SetMatchOptions(s, halfLength);
  const std::string home = TeamName(s.home), away = TeamName(s.away);
  const uint32_t seed = RandomSeed;
  MatchSteps = 0;
  // The marks are only shown; cleared here, they tell whether this match
  // went to a shoot-out.
  for (char(&marks)[33] : ShootoutMarks) std::fill(std::begin(marks), std::end(marks), '\0');
  TFixture fixture{};
  fixture.home = s.home;
  fixture.away = s.away;
  qvmatch::BeginMatch(home, away);
  const auto start = std::chrono::steady_clock::now();
  const bool played =
      PlayMatch(s.home, s.away, &fixture, SingleGameKind, control::Computer, control::Computer,
                s.pitch, s.wind, AnyReferee, s.cpuSkill, static_cast<uint8_t>(halfLength));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int64_t steps = MatchSteps;

  std::string failures;
  if (!played) failures += " no-full-time";
  if (!BallWithinBoards()) failures += " ball-outside-boards";
  failures += qvmatch::Failures();

  const TSideStats& a = MatchStats.side[0];
  const TSideStats& b = MatchStats.side[1];
  // After a shoot-out the score holds its kicks, and the fixture the match's
  // goals and the kicks.
  std::string shootout;
  int32_t shootoutGoals = 0, homeGoals = fixture.homeGoals, awayGoals = fixture.awayGoals;
  if (ShootoutMarks[0][0] != 0 || ShootoutMarks[1][0] != 0) {
    shootout = " pens " + std::to_string(Score[0]) + "-" + std::to_string(Score[1]) + " [" +
               ShootoutMarks[0] + "/" + ShootoutMarks[1] + "]";
    shootoutGoals = Score[0] + Score[1];
    homeGoals -= Score[0];
    awayGoals -= Score[1];
    ++totals.shootouts;
    if (Score[0] != Score[1]) ++totals.decided;
  }
  if (homeGoals > ScoreLimit || awayGoals > ScoreLimit) failures += " score-out-of-range";
  const qvmatch::MatchCounts& c = qvmatch::Counts();
  totals.seen += c;
  std::printf(
      "match %d seed %08x: %s %d-%d %s decider %d%s | skill %d keeper %d pitch %d wind %d | "
      "shots %d-%d free kicks %d-%d corners %d-%d | %s | steps %lld hash %016llx%s%s\n",
      i + 1, seed, home.c_str(), homeGoals, awayGoals, away.c_str(),
      fixture.decider, shootout.c_str(), s.cpuSkill, s.keeperSkill, s.pitch, s.wind,
      qvmatch::MatchShots(0), qvmatch::MatchShots(1), a.freeKicks, b.freeKicks, a.corners, b.corners, SeenText(c).c_str(),
      static_cast<long long>(steps),
      static_cast<unsigned long long>(EndStateHash()), failures.empty() ? "" : " FAILED:",
      failures.c_str());
  std::fflush(stdout);
  std::fprintf(stderr, "match %d: %.2f s, %.0f steps/s\n", i + 1, seconds,
               seconds > 0 ? static_cast<double>(steps) / seconds : 0.0);

  totals.goals += fixture.homeGoals + fixture.awayGoals - shootoutGoals;
  totals.shots += qvmatch::MatchShots(0) + qvmatch::MatchShots(1);
  totals.freeKicks += a.freeKicks + b.freeKicks;
  totals.corners += a.corners + b.corners;
  totals.steps += steps;
  if (!failures.empty()) ++totals.failed;
  return failures.empty();
}

int Soak(const Arguments& args) {
  const fs::path source = fs::absolute(args.folder);
  if (!fs::is_directory(source)) {
    std::fprintf(stderr, "qvmatch: no game folder %s\n", args.folder.c_str());
    return 1;
  }
  ScratchFolder scratch(source);
  platform::headless::Reset();
  platform::headless::SetProgramFolder(scratch.path().string());
  platform::SetArguments({});
  fs::current_path(scratch.path());

  if (!LoadGameData()) {
    std::fprintf(stderr, "qvmatch: the game data could not be loaded\n");
    return 1;
  }
  LoadSqrtTable();
  InitMatchEngine();
  InitExercises();
  if (TeamCount < 2) {
    std::fprintf(stderr, "qvmatch: the teamset holds fewer than two teams\n");
    return 1;
  }

  PlayPeriod = CountedPeriod;
  qvmatch::InstallWatcher();
  RandomSeed = SoakSeed;
  Totals totals;
  const auto start = std::chrono::steady_clock::now();
  for (int32_t i = 0; i < args.matches; ++i) PlaySoakMatch(i, args.halfLength, totals);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf(
      "totals: %d matches, %lld goals, %lld shots, %lld free kicks, %lld corners, %d shoot-outs "
      "(%d decided), %lld steps, %d failed\n",
      args.matches, static_cast<long long>(totals.goals), static_cast<long long>(totals.shots),
      static_cast<long long>(totals.freeKicks), static_cast<long long>(totals.corners),
      totals.shootouts, totals.decided, static_cast<long long>(totals.steps), totals.failed);
  std::printf("seen: %s\n", SeenText(totals.seen).c_str());
  std::fflush(stdout);
  std::fprintf(stderr, "%d matches in %.2f s: %.2f s a match, %.0f steps/s\n", args.matches,
               seconds, seconds / args.matches,
               seconds > 0 ? static_cast<double>(totals.steps) / seconds : 0.0);
  if (SoundEnabled) ShutdownSound();
  return totals.failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!ParseArguments(argc, argv, args)) {
    Usage();
    return 2;
  }
  int status = 1;
  try {
    status = Soak(args);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qvmatch: %s\n", error.what());
    status = 1;
  }
  platform::ShutdownBackend();
  return status;
}
