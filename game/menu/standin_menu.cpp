// Stand-ins for the front end's screens that are not built yet. Each shows
// the common placeholder screen, after the messages its screen gives when
// there is nothing to show.
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/files.h"

#include <cstdio>

void TeamSheet(uint8_t) { ShowPlaceholder("TEAM SHEET"); }
uint8_t AttractActive = 0;
void AttractStep() {}
void ResetAttract() {}
// Pause menu: it only asks whether to quit.
void PauseMenu() {
  if (ConfirmBox("Quit ?", nullptr)) QuitMatch = 1;
}
// Replay and saved-game lists
char ReplayNames[ReplayNameLimit][ReplayNameSize];
int32_t ReplayNameCount = 0;
char SavedNames[SavedNameLimit][SavedNameSize];
int32_t SavedNameCount = 0;
namespace {
template <size_t N>
void ListNames(const std::string& pattern, char (*names)[N], int32_t limit, int32_t& count) {
  count = 0;
  for (const std::string& file : platform::ListFiles(pattern)) {
    if (count == limit || file.size() <= 4 || file.size() - 4 >= N) continue;
    std::snprintf(names[count++], N, "%s", file.substr(0, file.size() - 4).c_str());
  }
}
}  // namespace
void ListReplays() { ListNames("replays\\*.qvr", ReplayNames, ReplayNameLimit, ReplayNameCount); }
void ListSavedGames() { ListNames("Saved Games\\*.qvg", SavedNames, SavedNameLimit, SavedNameCount); }
void ListCompetitions() {
  ListNames("Competitions\\*.qvc", SavedNames, SavedNameLimit, SavedNameCount);
}
void OptionsMenu() { ShowPlaceholder("OPTIONS"); }
void ControlsMenu(bool) { ShowPlaceholder("CONTROLS"); }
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
void SavedGameList() {
  if (platform::ListFiles("Saved Games\\*.qvg").empty())
    TimedMessage("No Saved Games found");
  else
    ShowPlaceholder("SELECT SAVED GAME");
}
void ReplayList() {
  if (platform::ListFiles("replays\\*.qvr").empty())
    TimedMessage("No Saved Replays found");
  else
    ShowPlaceholder("SELECT REPLAY");
}
// Competitions
TMenuState CompetitionScreenState{};
void CompetitionLoop() { ShowPlaceholder("COMPETITION"); }
void LoadCompetition(const std::string&) { ShowPlaceholder("COMPETITION"); }
bool WriteCompetitionFile(const std::string&) { return false; }
bool ReadCompetitionFile(const std::string&) { return false; }
bool WriteSavedGame(const std::string&) { return false; }
bool ReadSavedGame(const std::string&) { return false; }
void SaveGameDialog() {}
void SaveCompetitionDialog() {}
