// The spine of the game program: from the start of the process to its end.
#include <algorithm>
#include <cstdio>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/manager/manager.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

namespace {

int cursorHidden = 0;  // hides of the shell not yet matched by a show

std::string Hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// The autorun policy value: 255 while the game runs, the saved value put
// back when it ends, whichever way it ends.
class AutorunPolicy {
 public:
  AutorunPolicy() {
    if (!platform::RegistryKeyExists(PolicyKey)) return;  // neither changed nor restored
    platform::RegistryValue current;
    switch (platform::RegistryRead(PolicyKey, AutorunValueName, current)) {
      case platform::RegistryResult::NotFound:
        break;
      case platform::RegistryResult::Ok:
        // A value of another form belongs to someone else's setting: it is
        // left exactly as it is.
        if (current.type != platform::RegistryType::Binary || current.data.size() > 4) return;
        std::fill(std::begin(saved_), std::end(saved_), 0);
        std::copy(current.data.begin(), current.data.end(), saved_);
        break;
      case platform::RegistryResult::Error:
        platform::RegistryDelete(PolicyKey, AutorunValueName);
        restore_ = true;
        return;
    }
    restore_ = true;
    // When 255 cannot be written the value is as it was, and the saved value
    // goes back at the end all the same.
    platform::RegistryWrite(PolicyKey, AutorunValueName, {platform::RegistryType::Binary, {255, 0, 0, 0}});
  }

  ~AutorunPolicy() { Restore(); }

  void Restore() {
    if (!restore_) return;
    restore_ = false;
    if (!platform::RegistryKeyExists(PolicyKey)) return;
    platform::RegistryWrite(PolicyKey, AutorunValueName,
                            {platform::RegistryType::Binary, {saved_, saved_ + 4}});
  }

 private:
  bool restore_ = false;
  uint8_t saved_[4] = {149, 0, 0, 0};
};

// Shows the cursor until every hide of the shell is matched, whichever way
// the run ends.
void BalanceCursor() {
  while (cursorHidden > 0) ShowCursor();
}

// The policy value of the run, while one is held.
AutorunPolicy* runPolicy = nullptr;

// The display went away under the game: the process ends as soon as this
// returns, with nothing else run, so what every other way out puts back is
// put back here.
void EndWithoutDisplay() {
  DebugLog("display connection lost");
  BalanceCursor();
  if (runPolicy != nullptr) runPolicy->Restore();
}

}  // namespace

void HideCursor() {
  platform::ShowCursor(false);
  ++cursorHidden;
}

void ShowCursor() {
  platform::ShowCursor(true);
  --cursorHidden;
}

platform::BoxResult ShowMessageBox(const std::string& text, platform::BoxButtons buttons) {
  return platform::ShowMessageBox(text, ProductName, buttons);
}

void RaisePriority() {
  platform::SetHighPriorityClass();
  platform::SetThreadPriority(14);
}

void ShutdownGame() {
  ShutdownGraphics();
  if (SoundEnabled) ShutdownSound();
}

void RunProgram() {
  struct CursorGuard {
    ~CursorGuard() { BalanceCursor(); }
  } cursorGuard;
  platform::SetDisplayLostHandler(&EndWithoutDisplay);
  try {
    AutorunPolicy policy;
    struct PolicyHeld {
      explicit PolicyHeld(AutorunPolicy& policy) { runPolicy = &policy; }
      ~PolicyHeld() { runPolicy = nullptr; }
    } held(policy);
    if (!platform::SetCurrentFolder(platform::ProgramFolder()))
      throw GameError("Cannot make the program folder current: " + platform::ProgramFolder());
    try {
      CreateGameWindow(1600, 1200, ProductName);
      HideCursor();
      RunGame();
      platform::DestroyGameWindow();
    } catch (const GameError& error) {
      DebugLog(VersionText);
      DebugLog(error.what());
      DebugLog(Hex8(error.Address()));
    }
    ShowCursor();
    BalanceCursor();
    policy.Restore();
  } catch (const GameError& error) {
    DebugLog(error.what());
    DebugLog(Hex8(error.Address()));
  }
  platform::SleepMs(0);
  platform::SleepMs(0);
}

void RunGame() {
  try {
    if (!LoadGameData()) {
      ShutdownGame();
      return;
    }
    PollMessages();
    LoadSqrtTable();
    InitMatchEngine();
    InitExercises();
    SavePalette();
    SetupCompetition(20, 1, 3, 0, 0, 0);
    RaisePriority();
    HideCursor();
    ShowPicture("title");
    HideCursor();
    PollMessages();
    MainMenu();
    ShowCursor();
    ShowCursor();
    ShutdownGame();
  } catch (const CloseRequested&) {
    // The window was closed: the run ends as a quit would, less the saving
    // of the options; the cursor is put back by RunProgram.
    ShutdownGame();
  }
}
