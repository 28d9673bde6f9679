// The modes beside the soak: whole matches with the command line's options,
// simulated results, a training exercise with a key script and a replay
// file. Each prints one line per match (or run) on standard output: the
// seed before it, what came of it and the files it wrote.
//
// The rule a reader must know: a match is watched as the soak's are, so its
// checks fail it the same way; the random seed runs on from one match to the
// next, which keeps two runs of the same command line alike. Effects are
// silent in every match: a whistle's re-think with effects on waits on the
// clock, and two runs (or the two builds) must play alike.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/qvmatch/qvmatch_modes.h"
#include "tools/qvmatch/qvmatch_observer.h"

namespace qvmatch {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t StartSeed = 0x51AB5EEDu;

std::string TeamName(int32_t team) { return std::string(Teams[team].Name); }

bool TeamsGiven(const Arguments& a) {
  if (a.home < 0 || a.away < 0 || a.home >= TeamCount || a.away >= TeamCount || a.home == a.away) {
    std::fprintf(stderr, "qvmatch: the teams must be two different rows 0..%d of the teamset\n",
                 TeamCount - 1);
    return false;
  }
  return true;
}

// The fixture's five bytes as the competition files hold them.
std::string FixtureText(const TFixture& f) {
  char text[64];
  std::snprintf(text, sizeof text, "fixture %d %d %d %d %d", f.decider, f.home, f.away, f.homeGoals,
                f.awayGoals);
  return text;
}

void SetOptions(const Arguments& a) {
  GameOptions[option::HalfLength] = static_cast<int16_t>(a.halfLength);
  GameOptions[option::Referee] = static_cast<int16_t>(a.referee);
  GameOptions[option::Injuries] = static_cast<int16_t>(a.injuries);
  GameOptions[option::Bookings] = static_cast<int16_t>(a.bookings);
  GameOptions[option::CpuSkill] = static_cast<int16_t>(a.cpuSkill);
  GameOptions[option::KeeperSkill] = static_cast<int16_t>(a.keeperSkill);
  GameOptions[option::PitchType] = static_cast<int16_t>(a.pitch);
  GameOptions[option::Wind] = static_cast<int16_t>(a.wind);
  GameOptions[option::ExtraTime] = static_cast<int16_t>(a.extraTime);
  GameOptions[option::AutoReplay] = 2;  // "Off": nobody watches
  GameOptions[option::EffectsVolume] = 0;
  ApplyOptionsAndSkill();
  EffectsVolume = 0;
}

// ---- Replay files outside the scratch folder

// The file's name without its folder and ".qvr", as "Replays" holds it.
std::string ReplayStem(const std::string& path) { return fs::path(path).stem().string(); }

// The ring saved as a replay under the stem of `path`, then copied there;
// false (after a message) when either step failed.
bool SaveReplayTo(const std::string& path) {
  const std::string stem = ReplayStem(path);
  const bool packed = SaveReplay(stem);
  const std::optional<std::string> saved = platform::ResolvePath("Replays\\" + stem + ".qvr");
  std::error_code error;
  if (!packed || !saved || !fs::copy_file(*saved, path, fs::copy_options::overwrite_existing, error)) {
    std::fprintf(stderr, "qvmatch: the replay could not be written to %s\n", path.c_str());
    return false;
  }
  return true;
}

// A replay file copied into the scratch folder's "Replays" under its stem;
// the stem, or nothing (after a message) when it could not be copied.
std::optional<std::string> ImportReplay(const std::string& path) {
  const std::string stem = ReplayStem(path);
  platform::MakeFolder("Replays");
  const std::optional<std::string> target = platform::ResolvePath("Replays\\" + stem + ".qvr");
  std::error_code error;
  if (!target || !fs::copy_file(path, *target, fs::copy_options::overwrite_existing, error)) {
    std::fprintf(stderr, "qvmatch: the replay file %s could not be read\n", path.c_str());
    return std::nullopt;
  }
  return stem;
}

// A human side sees its team sheet before kick-off; it is closed with
// Return, pressed and let go, as soon as it shows. Nobody presses anything
// after that.
void AnswerTeamSheets(const Arguments& a) {
  const int64_t second = platform::CounterFrequency();
  for (int32_t c : a.controls) {
    if (c == control::Computer) continue;
    platform::headless::PostKeyAfterNote("screen TEAM SHEET", platform::vk::Return, true, second / 20);
    platform::headless::PostKeyAfterNote("", platform::vk::Return, false, second / 5);
  }
}

// ---- The exercise's key script

struct KeyName {
  const char* name;
  uint8_t key;
};
constexpr KeyName KeyNames[] = {
    {"up", platform::vk::Up},         {"down", platform::vk::Down},
    {"left", platform::vk::Left},     {"right", platform::vk::Right},
    {"return", platform::vk::Return}, {"escape", platform::vk::Escape},
    {"control", platform::vk::Control}, {"space", platform::vk::Space},
    {"shift", platform::vk::Shift},
};

struct ScriptedKey {
  uint8_t key;
  bool down;
  double seconds;
};

bool ParseKey(const std::string& name, uint8_t& key) {
  for (const KeyName& k : KeyNames)
    if (name == k.name) {
      key = k.key;
      return true;
    }
  char* end = nullptr;
  const long v = std::strtol(name.c_str(), &end, 10);
  if (name.empty() || *end != 0 || v < 1 || v > 255) return false;
  key = static_cast<uint8_t>(v);
  return true;
}

// "up+0.2,control+4,control-4.1,up-4.3": each item a key, + pressed or -
// released, and the seconds after the exercise starts.
bool ParseScript(const std::string& script, std::vector<ScriptedKey>& keys) {
  size_t at = 0;
  while (at < script.size()) {
    size_t comma = script.find(',', at);
    if (comma == std::string::npos) comma = script.size();
    const std::string item = script.substr(at, comma - at);
    at = comma + 1;
    const size_t sign = item.find_first_of("+-");
    if (sign == std::string::npos || sign == 0) return false;
    ScriptedKey k{};
    if (!ParseKey(item.substr(0, sign), k.key)) return false;
    k.down = item[sign] == '+';
    char* end = nullptr;
    const std::string time = item.substr(sign + 1);
    k.seconds = std::strtod(time.c_str(), &end);
    if (time.empty() || *end != 0 || !(k.seconds >= 0 && k.seconds < 3600)) return false;
    keys.push_back(k);
  }
  return true;
}

}  // namespace

int PlayMatches(const Arguments& a) {
  if (!TeamsGiven(a)) return 1;
  PlayPeriod = WatchedPeriod;
  InstallWatcher();
  RandomSeed = StartSeed;
  int32_t failed = 0;
  for (int32_t i = 0; i < a.times; ++i) {
    SetOptions(a);
    const uint32_t seed = RandomSeed;
    TFixture fixture{};
    fixture.home = static_cast<uint8_t>(a.home);
    fixture.away = static_cast<uint8_t>(a.away);
    const std::string home = TeamName(a.home), away = TeamName(a.away);
    const Listing before = ListFiles(fs::current_path());
    BeginMatch(home, away);
    AnswerTeamSheets(a);
    const bool played = PlayMatch(fixture.home, fixture.away, &fixture, static_cast<uint8_t>(a.kind),
                                  static_cast<uint8_t>(a.controls[0]), static_cast<uint8_t>(a.controls[1]),
                                  static_cast<uint8_t>(a.pitch), static_cast<uint8_t>(a.wind),
                                  static_cast<uint8_t>(a.referee), static_cast<uint8_t>(a.cpuSkill),
                                  static_cast<uint8_t>(a.halfLength));
    const bool saved = a.saveReplay.empty() || SaveReplayTo(a.saveReplay);
    const std::string failures = Failures();
    if (!failures.empty() || !saved) ++failed;
    std::printf("match %d seed %08x: %s %d-%d %s | %s | periods %d | %s | %s | steps %lld hash %016llx |"
                " files:%s%s%s\n",
                i + 1, seed, home.c_str(), fixture.homeGoals, fixture.awayGoals, away.c_str(),
                FixtureText(fixture).c_str(), WatchedPeriods(), played ? "full time" : "abandoned",
                SeenText(Counts()).c_str(), static_cast<long long>(WatchedSteps()),
                static_cast<unsigned long long>(EndStateHash()),
                FilesWritten(before, ListFiles(fs::current_path())).c_str(), failures.empty() ? "" : " FAILED:",
                failures.c_str());
    std::fflush(stdout);
  }
  return failed == 0 ? 0 : 1;
}

int Simulate(const Arguments& a) {
  if (!TeamsGiven(a)) return 1;
  RandomSeed = StartSeed;
  for (int32_t i = 0; i < a.times; ++i) {
    const uint32_t seed = RandomSeed;
    TFixture fixture{};
    fixture.home = static_cast<uint8_t>(a.home);
    fixture.away = static_cast<uint8_t>(a.away);
    SimulateResult(fixture.home, fixture.away, &fixture, static_cast<uint8_t>(a.kind), a.goldenGoal);
    std::printf("simulate %d seed %08x: %s %d-%d %s | %s\n", i + 1, seed, TeamName(a.home).c_str(),
                fixture.homeGoals, fixture.awayGoals, TeamName(a.away).c_str(), FixtureText(fixture).c_str());
  }
  std::fflush(stdout);
  return 0;
}

int Exercise(const Arguments& a) {
  std::vector<ScriptedKey> keys;
  if (!ParseScript(a.keys, keys)) {
    std::fprintf(stderr, "qvmatch: the key script cannot be read: %s\n", a.keys.c_str());
    return 2;
  }
  LoadOptions();
  ApplyOptions();
  CalibrateFrameTimer();
  RandomSeed = StartSeed;
  const uint32_t seed = RandomSeed;
  const int64_t now = platform::headless::Now();
  const double frequency = static_cast<double>(platform::CounterFrequency());
  for (const ScriptedKey& k : keys)
    platform::headless::PostKey(k.key, k.down, now + static_cast<int64_t>(k.seconds * frequency));
  const Listing before = ListFiles(fs::current_path());
  const uint8_t result = PlayExercise(static_cast<uint8_t>(a.exercise), static_cast<uint8_t>(a.control));
  std::printf("exercise %d seed %08x: result %d | time %d | out of time %d | hash %016llx | files:%s\n",
              a.exercise, seed, result, ExerciseTime, ExerciseTimeOver,
              static_cast<unsigned long long>(EndStateHash()),
              FilesWritten(before, ListFiles(fs::current_path())).c_str());
  std::fflush(stdout);
  return 0;
}

int Replay(const Arguments& a) {
  // A path (made absolute on the command line) names a file anywhere.
  std::string name = a.replay;
  if (fs::path(name).is_absolute()) {
    const std::optional<std::string> stem = ImportReplay(name);
    if (!stem) return 1;
    name = *stem;
  }
  RandomSeed = StartSeed;
  const Listing before = ListFiles(fs::current_path());
  const bool loaded = LoadReplay(name);
  if (loaded) PlayLoadedReplay();
  std::printf("replay %s: %s | frames %d | score %d-%d | hash %016llx | files:%s\n", name.c_str(),
              loaded ? "played" : "not found", loaded ? ReplayCount : 0, loaded ? Score[0] : 0,
              loaded ? Score[1] : 0,
              static_cast<unsigned long long>(EndStateHash()),
              FilesWritten(before, ListFiles(fs::current_path())).c_str());
  std::fflush(stdout);
  return loaded ? 0 : 1;
}

}  // namespace qvmatch
