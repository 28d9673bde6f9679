// Competition records: leagues, cups and full seasons.
//
// The records are raw images that saved competitions and saved games bring
// back whole, so nothing here trusts a count or an index it finds in them:
// every loop and every look-up stays inside the record it reads.
#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/shell/shell.h"

uint8_t CompetitionKind = 0;
TCompetitionState CompetitionState;
TCupState CupState;
TSeasonSchedule SeasonSchedule;
uint8_t CompetitionEntrants[EntrantSlots];
static_assert(sizeof(CompetitionEntrants) == 257);

namespace {

constexpr TEntrant NoEntrant = {255, 0, 5};

// The league rows that can be ranked: the order has room for 24.
int32_t LeagueSize() { return std::min<int32_t>(CompetitionState.teams, LeagueRankSlots); }

bool PowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

// True when row j stands above row i in the table.
bool RanksAbove(int32_t j, int32_t i) {
  const TLeagueRow& a = CompetitionState.rows[j];
  const TLeagueRow& b = CompetitionState.rows[i];
  if (a.points != b.points) return a.points > b.points;
  const int32_t differenceA = a.goalsFor - a.goalsAgainst;
  const int32_t differenceB = b.goalsFor - b.goalsAgainst;
  if (differenceA != differenceB) return differenceA > differenceB;
  if (a.goalsFor != b.goalsFor) return a.goalsFor > b.goalsFor;
  return j < i;
}

int16_t Plus(int16_t value, int32_t amount) { return static_cast<int16_t>(value + amount); }

}  // namespace

int32_t LoadFixtures(const std::string& name) {
  const int32_t bytes = ReadFileBytes(name, CompetitionState.fixtures, FixtureFileSize);
  return std::max(bytes, 0);
}

void SetupLeague(uint8_t teams, uint8_t legs, uint8_t pointsForWin) {
  LoadFixtures("sys\\fix" + IntText(teams) + ".dat");
  TCompetitionState& league = CompetitionState;
  league.pointsForWin = pointsForWin;
  league.teams = teams;
  league.week = 0;
  league.weeks = static_cast<uint8_t>((teams - 1) * legs);
  league.nextFixture = 0;
  for (int32_t r = 0; r < LeagueSize(); ++r) {
    league.order[r] = static_cast<uint8_t>(r);
    TLeagueRow& row = league.rows[r];
    row.entrant = NoEntrant;
    row.position = static_cast<int16_t>(r);
    row.played = row.won = row.drawn = row.lost = 0;
    row.goalsFor = row.goalsAgainst = 0;
    row.points = 0;
  }
  ClearSuspensions();
}

void SetupCup(uint8_t teams, uint8_t twoLegs, uint8_t twoLegFinal, uint8_t awayGoals) {
  TCupState& cup = CupState;
  // A cup draw has room for 64 entries.
  const int32_t size = std::min<int32_t>(teams, CupEntrySlots);
  cup.nextTie = 0;
  cup.teamsLeft = static_cast<uint8_t>(size);
  cup.round = 1;
  cup.twoLegs = twoLegs;
  cup.twoLegFinal = twoLegFinal;
  cup.awayGoals = awayGoals;
  for (int32_t k = 0; k < size / 2; ++k) {
    cup.ties[k].home = static_cast<uint8_t>(2 * k);
    cup.ties[k].away = static_cast<uint8_t>(2 * k + 1);
  }
  if (size > 0 && !PowerOfTwo(size)) {
    // The first b entries go through without playing: the first h ties are
    // byes, their winners filling the list from both of its ends.
    const int32_t p = 1 << Log2(size);
    const int32_t byes = 2 * p - size;
    const int32_t h = byes / 2;
    for (int32_t i = 0; i < h; ++i) {
      cup.winners[i] = static_cast<uint8_t>(i);
      cup.winners[p - 1 - i] = static_cast<uint8_t>(byes - 1 - i);
    }
    cup.nextTie = static_cast<uint8_t>(h);
  }
  for (TFixture& tie : cup.ties) tie.homeGoals = tie.awayGoals = 255;
  for (TEntrant& entry : cup.entries) entry = NoEntrant;
  cup.legState = twoLegs ? 0 : 2;
  ClearSuspensions();
}

void PlanSeason(uint8_t teams, uint8_t legs, TSeasonSchedule& season) {
  season.teams = teams;
  season.stage = 0;
  int32_t cupRounds = 0;
  for (int32_t size = teams * 100; size > 100; size /= 2) ++cupRounds;
  const auto stages = static_cast<uint8_t>(legs * (teams - 1) + cupRounds);
  season.stages = stages;
  const int32_t spacing = stages / (cupRounds + 2) + 1;
  std::fill(std::begin(season.kinds), std::end(season.kinds), LeagueStage);
  // The final is the last stage; each earlier round lies spacing stages
  // before the next.
  for (int32_t i = 0; i < cupRounds; ++i) {
    const int32_t stage = stages - 1 - i * spacing;
    if (stage >= 0 && stage < SeasonStageSlots) season.kinds[stage] = CupStage;
  }
}

void SetupCompetition(uint8_t teams, uint8_t legs, uint8_t pointsForWin, uint8_t twoLegs,
                      uint8_t twoLegFinal, uint8_t awayGoals) {
  SetupLeague(teams, legs, pointsForWin);
  SetupCup(teams, twoLegs, twoLegFinal, awayGoals);
  PlanSeason(teams, legs, SeasonSchedule);
}

void NextCupRound() {
  TCupState& cup = CupState;
  TEntrant kept[CupEntrySlots];
  std::memcpy(kept, cup.entries, sizeof(kept));
  cup.nextTie = 0;
  int32_t left = cup.teamsLeft;
  left = PowerOfTwo(left) ? left / 2 : (left > 1 ? 1 << Log2(left) : 0);
  // The winners list has a slot per tie: a round after the first holds at
  // most 32 teams.
  left = std::min(left, CupTieSlots);
  cup.teamsLeft = static_cast<uint8_t>(left);
  for (int32_t i = 0; i < left; ++i) {
    const uint8_t from = cup.winners[i];
    cup.entries[i] = from < CupEntrySlots ? kept[from] : NoEntrant;
  }
  for (int32_t n = 0; n < 101; ++n) {
    const int32_t a = Random(left);
    const int32_t b = Random(left);
    std::swap(cup.entries[a], cup.entries[b]);
  }
  const bool twoLegged = (left > 2 && cup.twoLegs) || (left == 2 && cup.twoLegFinal);
  cup.legState = twoLegged ? 0 : 2;
}

void RecordLeagueResult(const TFixture& fixture) {
  TCompetitionState& league = CompetitionState;
  const int32_t size = LeagueSize();
  if (fixture.home >= size || fixture.away >= size) return;
  TLeagueRow& home = league.rows[fixture.home];
  TLeagueRow& away = league.rows[fixture.away];
  const int32_t gh = fixture.homeGoals, ga = fixture.awayGoals;
  home.played = Plus(home.played, 1);
  away.played = Plus(away.played, 1);
  home.goalsFor = Plus(home.goalsFor, gh);
  home.goalsAgainst = Plus(home.goalsAgainst, ga);
  away.goalsFor = Plus(away.goalsFor, ga);
  away.goalsAgainst = Plus(away.goalsAgainst, gh);
  if (gh != ga) {
    TLeagueRow& winner = gh > ga ? home : away;
    TLeagueRow& loser = gh > ga ? away : home;
    winner.points = static_cast<uint16_t>(winner.points + league.pointsForWin);
    winner.won = Plus(winner.won, 1);
    loser.lost = Plus(loser.lost, 1);
  } else {
    home.points = static_cast<uint16_t>(home.points + 1);
    away.points = static_cast<uint16_t>(away.points + 1);
    home.drawn = Plus(home.drawn, 1);
    away.drawn = Plus(away.drawn, 1);
  }
  for (int32_t i = 0; i < size; ++i) {
    int32_t position = 0;
    for (int32_t j = 0; j < size; ++j)
      if (j != i && RanksAbove(j, i)) ++position;
    league.rows[i].position = static_cast<int16_t>(position);
    league.order[position] = static_cast<uint8_t>(i);
  }
}

void RecordCupResult(const TFixture& fixture) {
  TCupState& cup = CupState;
  if (cup.nextTie >= CupTieSlots) return;
  uint8_t winner;
  if (fixture.homeGoals > fixture.awayGoals)
    winner = fixture.home;
  else if (fixture.awayGoals > fixture.homeGoals)
    winner = fixture.away;
  else if (fixture.decider == 0)
    winner = fixture.home;
  else if (fixture.decider == 1)
    winner = fixture.away;
  else
    return;
  cup.winners[cup.nextTie] = winner;
}
