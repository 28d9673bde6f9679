// A league's table recounted from its fixture list: games, points (3 for a
// win, 1 for a draw), goals for and against per row, and the rows ranked by
// points, goal difference, then goals scored (a stable sort, so a tie keeps
// row order). For four-team leagues, whose two fixtures a week stand at the
// week's first slots.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/manager/manager.h"

namespace testing_support {

struct RecountedTable {
  int32_t played[4] = {}, points[4] = {}, gf[4] = {}, ga[4] = {};
  std::vector<int32_t> ranked = {0, 1, 2, 3};

  explicit RecountedTable(int32_t weeks) {
    for (int32_t w = 0; w < weeks; ++w) {
      for (int32_t k = 0; k < 2; ++k) {
        const TFixture& f = CompetitionState.fixtures[12 * w + k];
        ++played[f.home], ++played[f.away];
        gf[f.home] += f.homeGoals, ga[f.home] += f.awayGoals;
        gf[f.away] += f.awayGoals, ga[f.away] += f.homeGoals;
        points[f.home] += f.homeGoals > f.awayGoals ? 3 : f.homeGoals == f.awayGoals ? 1 : 0;
        points[f.away] += f.awayGoals > f.homeGoals ? 3 : f.homeGoals == f.awayGoals ? 1 : 0;
      }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [&](int32_t a, int32_t b) {
      if (points[a] != points[b]) return points[a] > points[b];
      if (gf[a] - ga[a] != gf[b] - ga[b]) return gf[a] - ga[a] > gf[b] - ga[b];
      return gf[a] > gf[b];
    });
  }
};

}  // namespace testing_support
