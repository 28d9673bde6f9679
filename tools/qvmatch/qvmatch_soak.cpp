// The soak: N matches of a fixed schedule, Computer v Computer, with
// Injuries and Bookings on and Auto Replay off, one line each and the
// totals. The watcher (qvmatch_observer.h) counts and checks each step.
//
// The rule a reader must know: the schedule and the seed are fixed, so two
// runs print the same bytes; nothing on standard output may come from the
// machine or the clock.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tools/qvmatch/qvmatch_modes.h"
#include "tools/qvmatch/qvmatch_observer.h"
#include "tools/qvmatch/qvmatch_session.h"

namespace qvmatch {

namespace {

constexpr uint32_t SoakSeed = 0x51AB5EEDu;
constexpr uint8_t SingleGameKind = 2;  // a level game goes to extra time and penalties
constexpr uint8_t AnyReferee = 16;
constexpr int32_t ScoreLimit = 30;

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

bool BallWithinBoards() {
  if (BallPerson == nullptr) return false;
  return BallPerson->x >= BoardLeft && BallPerson->x <= BoardRight && BallPerson->y >= BoardTop &&
         BallPerson->y <= BoardBottom;
}

struct Totals {
  int64_t goals = 0, shots = 0, freeKicks = 0, corners = 0, steps = 0;
  int32_t shootouts = 0, decided = 0, failed = 0;
  MatchCounts seen;
};

std::string TeamName(uint8_t team) { return std::string(Teams[team].Name); }

// Plays match number i and prints its line; false when a check failed.
bool PlaySoakMatch(int32_t i, int32_t halfLength, Totals& totals) {
  const Scheduled s = ScheduleOf(i);
  SetMatchOptions(s, halfLength);
  const std::string home = TeamName(s.home), away = TeamName(s.away);
  const uint32_t seed = RandomSeed;
  // The marks are only shown; cleared here, they tell whether this match
  // went to a shoot-out.
  for (char(&marks)[33] : ShootoutMarks) std::fill(std::begin(marks), std::end(marks), '\0');
  TFixture fixture{};
  fixture.home = s.home;
  fixture.away = s.away;
  BeginMatch(home, away);
  const auto start = std::chrono::steady_clock::now();
  const bool played =
      PlayMatch(s.home, s.away, &fixture, SingleGameKind, control::Computer, control::Computer,
                s.pitch, s.wind, AnyReferee, s.cpuSkill, static_cast<uint8_t>(halfLength));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int64_t steps = WatchedSteps();

  std::string failures;
  if (!played) failures += " no-full-time";
  if (!BallWithinBoards()) failures += " ball-outside-boards";
  failures += Failures();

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
  const MatchCounts& c = Counts();
  totals.seen += c;
  std::printf(
      "match %d seed %08x: %s %d-%d %s decider %d%s | skill %d keeper %d pitch %d wind %d | "
      "shots %d-%d free kicks %d-%d corners %d-%d | %s | steps %lld hash %016llx%s%s\n",
      i + 1, seed, home.c_str(), homeGoals, awayGoals, away.c_str(),
      fixture.decider, shootout.c_str(), s.cpuSkill, s.keeperSkill, s.pitch, s.wind,
      MatchShots(0), MatchShots(1), a.freeKicks, b.freeKicks, a.corners, b.corners, SeenText(c).c_str(),
      static_cast<long long>(steps),
      static_cast<unsigned long long>(EndStateHash()), failures.empty() ? "" : " FAILED:",
      failures.c_str());
  std::fflush(stdout);
  std::fprintf(stderr, "match %d: %.2f s, %.0f steps/s\n", i + 1, seconds,
               seconds > 0 ? static_cast<double>(steps) / seconds : 0.0);

  totals.goals += fixture.homeGoals + fixture.awayGoals - shootoutGoals;
  totals.shots += MatchShots(0) + MatchShots(1);
  totals.freeKicks += a.freeKicks + b.freeKicks;
  totals.corners += a.corners + b.corners;
  totals.steps += steps;
  if (!failures.empty()) ++totals.failed;
  return failures.empty();
}

}  // namespace

int Soak(const Arguments& args) {
  PlayPeriod = WatchedPeriod;
  InstallWatcher();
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
  return totals.failed == 0 ? 0 : 1;
}

}  // namespace qvmatch
