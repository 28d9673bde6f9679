// Stand-ins for the front end's screens that are not built yet. Each shows
// the common placeholder screen, after the messages its screen gives when
// there is nothing to show.
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

void DrawMatchInfo() {}
void TeamSheet(uint8_t) { ShowPlaceholder("TEAM SHEET"); }
// "Competitions" opens once every training exercise is completed.
void CompetitionMenu() {
  for (int32_t exercise = 1; exercise <= ExerciseCount && exercise <= 10; ++exercise) {
    if (TrainingState.values[exercise] == 0) {
      TimedMessage("You must complete all Training exercises first !");
      TrainingMenu();
      return;
    }
  }
  ShowPlaceholder("COMPETITIONS");
}
// Competitions
TMenuState CompetitionScreenState{};
void CompetitionLoop() { ShowPlaceholder("COMPETITION"); }
void LoadCompetition(const std::string&) { ShowPlaceholder("COMPETITION"); }
