// The people of a match, seated for a test: side 0's eleven, side 1's eleven
// and the three officials in their slots of Persons (the order the match's
// separation and distances rely on), all in normal play on one spot parked
// off the pitch, where nobody pushes anybody. Each fixture then moves and
// rates the few it needs.
#pragma once

#include "game/match/game.h"

namespace testing_support {

inline constexpr int32_t ParkX = 0x5EC000;  // where the match parks persons off the pitch

inline void SeatPeople(TDirection facing = dir::Up) {
  for (TPerson& p : Persons) p = TPerson{};
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < PlayersPerSide; ++i) {
      TPerson& p = Persons[s * PlayersPerSide + i];
      p.kind = i == 0 ? kind::Keeper : kind::Outfield;
      SidePlayers[s][i] = &p;
    }
  for (int j = 0; j < 3; ++j) {
    Officials[j] = &Persons[2 * PlayersPerSide + j];
    Officials[j]->kind = kind::Outfield;
  }
  for (int i = 0; i < OnPitchPersons; ++i) {
    TPerson& p = Persons[i];
    p.action = action::Normal;
    p.direction = facing;
    p.PoseIndex = 34;  // standing, in the running cycle
    p.PoseStep = 1;
    p.x = ParkX;
    p.y = HalfwayLine;
    p.speed = 80;
  }
  PersonCount = OnPitchPersons;
  for (int s = 0; s < 2; ++s) {
    Keepers[s] = SidePlayers[s][0];
    ActivePlayer[s] = SidePlayers[s][9];
    SideControls[s] = TSideControl{};
  }
}

}  // namespace testing_support
