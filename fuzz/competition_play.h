// What the two competition-file targets share: the file read through the
// game's own reader from the scratch folder, the promises every read keeps
// (a refused file changes no record; an accepted one written back is the
// same bytes), and an accepted competition played to its end on simulated
// results through the records' own operations. The folders the readers use
// are links in the current folder to the scratch folder.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/krx.h"
#include "fuzz/fuzz_support.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

namespace fuzz {

// The folder of a game path made a link to the scratch folder (an existing
// real folder is used as it is).
inline void LinkFolder(const std::string& name) {
  std::error_code error;
  const std::filesystem::path link(name);
  if (std::filesystem::is_symlink(link, error)) std::filesystem::remove(link, error);
  if (!std::filesystem::exists(link, error))
    std::filesystem::create_directory_symlink(ScratchFolder(), link, error);
}

// A small season of computer teams in the records: what a refused file must
// leave as it was.
inline void SetUpOtherCompetition() {
  TeamCount = 80;
  SetupCompetition(8, 2, 2, 1, 1, 0);
  CompetitionKind = LeagueKind | CupKind | SeasonKind;
  for (int32_t r = 0; r < 8; ++r) {
    CompetitionState.rows[r].entrant = {static_cast<uint8_t>(70 + r), 0, control::Computer};
    CupState.entries[r] = CompetitionState.rows[r].entrant;
  }
  std::fill(std::begin(CompetitionEntrants), std::end(CompetitionEntrants), 0);
  for (int32_t r = 0; r < 8; ++r) CompetitionEntrants[70 + r] = 1;
}

inline std::vector<uint8_t> RecordBytes(CompetitionFile file) {
  std::vector<uint8_t> bytes;
  CompetitionFileBytes(CurrentCompetitionRecords(), file, bytes);
  return bytes;
}

// The match kinds of a fixture: a league game or a first leg, a second leg
// (its goals added to the first leg's), a single cup game.
inline constexpr uint8_t LeagueMatch = 0, CupMatch = 1, SecondLeg = 3;

// Bounds the play: a competition that never ends is a finding.
struct PlayBudget {
  int32_t left = 4000;
  void Spend() { Require(--left > 0); }
};

inline void PlayLeagueWeek(PlayBudget& budget) {
  TCompetitionState& l = CompetitionState;
  if (l.week >= l.weeks) return;
  for (; l.nextFixture < l.teams / 2; ++l.nextFixture) {
    budget.Spend();
    const int32_t at = FixturesPerWeek * l.week + l.nextFixture;
    Require(at < FixtureSlots);
    TFixture& f = l.fixtures[at];
    Require(f.home < l.teams && f.away < l.teams);
    SimulateResult(l.rows[f.home].entrant.team, l.rows[f.away].entrant.team, &f, LeagueMatch,
                   false);
    RecordLeagueResult(f);
  }
  l.nextFixture = 0;
  ++l.week;
}

// The rest of the current cup round, both legs; then the next round drawn.
inline void PlayCupRound(PlayBudget& budget) {
  TCupState& c = CupState;
  if (c.teamsLeft < 2) return;
  for (;;) {
    for (; c.nextTie < c.teamsLeft / 2; ++c.nextTie) {
      budget.Spend();
      TFixture& tie = c.ties[c.nextTie];
      Require(tie.home < c.teamsLeft && tie.away < c.teamsLeft);
      const uint8_t kind = c.legState == 0 ? LeagueMatch : c.legState == 1 ? SecondLeg : CupMatch;
      SimulateResult(c.entries[tie.home].team, c.entries[tie.away].team, &tie, kind, false);
      RecordCupResult(tie);
    }
    if (c.legState != 0) break;
    for (int32_t k = 0; k < c.teamsLeft / 2; ++k) {
      std::swap(c.ties[k].home, c.ties[k].away);
      std::swap(c.ties[k].homeGoals, c.ties[k].awayGoals);
    }
    c.nextTie = 0;
    while (c.nextTie < c.teamsLeft / 2 && c.ties[c.nextTie].awayGoals == 255) ++c.nextTie;
    c.legState = 1;
  }
  ++c.round;
  NextCupRound();
  for (int32_t i = 0; i < c.teamsLeft; ++i) Require(c.entries[i].team < TeamCount);
}

// The competition in the records played to its end.
inline void PlayToTheEnd() {
  PlayBudget budget;
  const uint8_t kind = CompetitionKind;
  if ((kind & SeasonKind) != 0) {
    TSeasonSchedule& s = SeasonSchedule;
    for (; s.stage < s.stages; ++s.stage) {
      Require(s.stage < SeasonStageSlots);
      if (s.kinds[s.stage] == LeagueStage)
        PlayLeagueWeek(budget);
      else
        PlayCupRound(budget);
    }
    return;
  }
  if ((kind & LeagueKind) != 0)
    while (CompetitionState.week < CompetitionState.weeks) PlayLeagueWeek(budget);
  if ((kind & CupKind) != 0)
    while (CupState.teamsLeft >= 2) PlayCupRound(budget);
}

}  // namespace fuzz
