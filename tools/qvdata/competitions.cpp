// The prepared competitions in "Competitions": a cup, a full season and a
// league, each set up by the game's own set-ups and written by the game's
// own writer, so that they are exactly what the team grid would have saved.
// They pick their teams among the shipped teamset's first eighty; the grid
// turns every player team into a computer team when one is loaded.
//
// The set-ups read the fixture lists by their game paths, so this part runs
// inside the game folder, after the fixture lists are written.
#include <algorithm>
#include <filesystem>
#include <iterator>

#include "game/manager/manager.h"
#include "game/menu/menu.h"
#include "tools/qvdata/writers.h"

namespace {

constexpr int32_t ShippedTeams = 80;

struct TPrepared {
  const char* name;
  uint8_t kind;
  uint8_t teams;
  int32_t firstTeam;  // the teams taken, one in every stride from here
  int32_t stride;
  void (*setUp)();
};

const TPrepared Prepared[] = {
    // 16 teams, two-leg ties, a single final, away goals.
    {"Harbour Cup", CupKind, 16, 0, 5, [] { SetupCup(16, 1, 0, 1); }},
    // 20 teams once round, three points, single cup games, away goals.
    {"Northern Season", LeagueKind | CupKind | SeasonKind, 20, 1, 4,
     [] { SetupCompetition(20, 1, 3, 0, 0, 1); }},
    // 12 teams home and away, three points.
    {"Founders League", LeagueKind, 12, 2, 6, [] { SetupLeague(12, 2, 3); }},
};

bool WritePrepared(const TPrepared& p) {
  p.setUp();
  CompetitionKind = p.kind;
  std::fill(std::begin(CompetitionEntrants), std::end(CompetitionEntrants), 0);
  for (int32_t i = 0; i < p.teams; ++i)
    CompetitionEntrants[(p.firstTeam + i * p.stride) % ShippedTeams] = 1;
  return WriteCompetitionFile(p.name);
}

bool WriteCompetitions(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path before = std::filesystem::current_path(error);
  if (error) return false;
  std::filesystem::current_path(folder, error);
  if (error) return false;
  bool written = true;
  for (const TPrepared& p : Prepared) written = WritePrepared(p) && written;
  std::filesystem::current_path(before, error);
  return written && !error;
}

// After "fixture lists" and "folders" in the writers' order.
const DataWriter competitions("prepared competitions", WriteCompetitions);

}  // namespace
