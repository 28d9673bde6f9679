// The soak's watcher: it looks at the match after every step (through the
// headless back end's present hook, so the game keeps no counters for it)
// and counts what a spectator would, and it checks what must always hold.
//
// The rule a reader must know: the watcher only reads the match, with one
// exception: a check that fails for good (a restart never taken, a ball that
// never moves) ends the period through QuitMatch, so that a broken match
// fails its check instead of hanging the soak.
#pragma once

#include <cstdint>
#include <string>

namespace qvmatch {

// What a fan reads off one match, counted by the watcher; the match's own
// statistics (shots, free kicks, corners) come from MatchStats.
struct MatchCounts {
  int64_t penalties = 0, freeKicks = 0, throwIns = 0, corners = 0, goalKicks = 0;
  int64_t catches = 0, saves = 0, bookings = 0, sendingsOff = 0, injuries = 0;
  int64_t substitutions = 0, ownGoals = 0;
  int64_t shootoutKicks = 0, shootoutSaves = 0;

  MatchCounts& operator+=(const MatchCounts& m);
};

// Starts watching one match: home and away are the team names, which tell
// the two records apart after the change of ends.
void BeginMatch(const std::string& home, const std::string& away);
// One period of the match loop, watched: PlayMatch's PlayPeriod.
bool WatchedPeriod();
// The frame steps and the periods of the match so far.
int64_t WatchedSteps();
int32_t WatchedPeriods();
// What was counted, and the failed checks as " name name ..." (empty when
// every check held).
const MatchCounts& Counts();
std::string Failures();
// The shots of team 0 (home) or 1 (away) before any shoot-out: its kicks
// count as shots of the match statistics.
int32_t MatchShots(int team);

// The counts as the report gives them.
std::string SeenText(const MatchCounts& c);

// Installs the watcher on the headless back end.
void InstallWatcher();

}  // namespace qvmatch
