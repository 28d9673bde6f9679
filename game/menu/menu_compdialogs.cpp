// The two save dialogs of the competitions: a name typed, a file that is
// there already overwritten only when the player confirms it, then the
// write.
//
// The name starts empty at every call, since the name entry keeps the
// caller's buffer on Esc: Esc saves nothing. A name that would leave its
// folder is never written.
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/files.h"

namespace {

void SaveUnderTypedName(const char* title, std::string (*fileName)(const std::string&),
                        bool (*write)(const std::string&)) {
  char typed[ConfirmTextSize] = {};
  EnterText(typed, sizeof typed, title);
  const std::string name = typed;
  if (name.empty()) return;
  if (!PlainFileName(name)) {
    TimedMessage("File Error");
    return;
  }
  // No screen behind the question.
  if (platform::FileExists(fileName(name)) && !ConfirmBox(FillHash("Overwrite # ?", name), nullptr))
    return;
  if (!write(name)) TimedMessage("File Error");
}

}  // namespace

void SaveGameDialog() { SaveUnderTypedName("Save Game", SavedGameFileName, WriteSavedGame); }

void SaveCompetitionDialog() {
  SaveUnderTypedName("Save Competition", CompetitionFileName, WriteCompetitionFile);
}
