// The file searches behind the replay, saved-game and competition lists, and
// the two list screens: SELECT REPLAY, where a replay is played or deleted,
// and SELECT SAVED GAME, where a saved competition game is taken up again.
//
// A listed name is used again whole, to play or delete its file, so a file
// whose name a cell could not hold whole, or that names a folder or
// something the file layer refuses, is never listed: it is skipped, never
// cut, and the limit of each list counts only the names it keeps.
#include <algorithm>
#include <string>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/files.h"

char ReplayNames[ReplayNameLimit][ReplayNameSize];
int32_t ReplayNameCount = 0;
char SavedNames[SavedNameLimit][SavedNameSize];
int32_t SavedNameCount = 0;
TMenuState FileListState{};

namespace {

constexpr size_t EndingLength = 4;  // the dot and the three letters
constexpr const char* ReplayFolder = "Replays\\";
constexpr const char* SavedGameFolder = "Saved Games\\";

std::string Stem(const std::string& file) { return file.substr(0, file.size() - EndingLength); }

// Fills a list from a search, at most limit names, in the search's order.
template <size_t N>
void ListNames(const char* pattern, char (*names)[N], int32_t limit, int32_t& count) {
  count = 0;
  for (const std::string& file :
       platform::ListFiles(pattern, static_cast<size_t>(limit), ListableFileName))
    SetText(names[count++], Stem(file));
}

int32_t& Cursor() { return FileListState.cursor; }

// Rows per column of the replay list.
int32_t ReplayRows() { return (ReplayNameCount + 1) / 2; }

// A cursor past the list (the list grew shorter, or a move left it) comes
// back to its last entry.
void ClampCursor(int32_t count) {
  if (Cursor() >= count) Cursor() = count - 1;
  if (Cursor() < 0) Cursor() = 0;
}

void MoveInColumns() {
  const int32_t h = std::max(ReplayRows(), 1);
  int32_t& c = Cursor();
  if (MenuKey(menukey::Left) && c >= h) c -= h;
  if (MenuKey(menukey::Right) && c < h) c += h;
  if (MenuKey(menukey::Up)) c = h * (c / h) + (c + h - 1) % h;
  if (MenuKey(menukey::Down)) c = h * (c / h) + (c + 1) % h;
  ClampCursor(ReplayNameCount);
}

void MoveInColumn(int32_t count) {
  int32_t& c = Cursor();
  if (MenuKey(menukey::Up)) c = (c + count - 1) % count;
  if (MenuKey(menukey::Down)) c = (c + 1) % count;
}

// After a deletion, a list read again: false when it is empty now.
bool CursorKept(int32_t count) {
  if (count == 0) return false;
  Cursor() %= count;
  return true;
}

void DrawListFooter(int32_t y) {
  FillRectAt(4, y, 204, 11, 255);
  DrawSmallTextAt(106, y + 2, "PRESS DEL TO DELETE FILE", AlignCentre + 8);
}

void PlayReplayTurn() {
  AttractState = AttractLoad;
  AttractStep();
  DrawScreen(DrawMainMenu);
  FadeIn();
  ClearKeys();
  ResetMenuPanel();
}

// Return on a replay: false when the screen ends. A file that no longer
// loads is told over the list, which is read again.
bool PlayChosenReplay() {
  const std::string name = ReplayNames[Cursor()];
  if (!LoadReplayQuietly(name)) {
    TimedMessage("Replay not found: " + name);
    ListReplays();
    ClampCursor(ReplayNameCount);
    if (ReplayNameCount > 0) return true;
    CloseMenu(DrawReplayList);
    return false;
  }
  CloseMenu(DrawReplayList);
  FadeOut();
  ClearKeys();
  PlayLoadedReplay();
  PlayReplayTurn();
  ListReplays();
  ClampCursor(ReplayNameCount);
  return ReplayNameCount > 0;
}

// While a saved game runs, the player's own options, which the options file
// keeps; put back however the game ends, even when the run is closed in the
// middle of it.
class PlayerOptionsKept {
 public:
  PlayerOptionsKept() {
    std::copy(GameOptions, GameOptions + OptionCount, OptionsState.values);
    kept_ = OptionsState;
    KeptPlayerOptions = &kept_;
  }
  ~PlayerOptionsKept() { PutBack(); }
  PlayerOptionsKept(const PlayerOptionsKept&) = delete;
  PlayerOptionsKept& operator=(const PlayerOptionsKept&) = delete;
  void PutBack() {
    if (KeptPlayerOptions != &kept_) return;
    OptionsState = kept_;
    std::copy(kept_.values, kept_.values + OptionCount, GameOptions);
    KeptPlayerOptions = nullptr;
  }

 private:
  static inline TMenuState kept_{};
};

// Return on a saved game: the competition runs under the game's own
// options, and the player's come back afterwards. A game that does not load
// leaves everything as it was.
void PlaySavedGame(const std::string& name) {
  PlayerOptionsKept player;
  if (!ReadSavedGame(name)) {
    player.PutBack();
    TimedMessage("File Error");
    return;
  }
  std::copy(OptionsState.values, OptionsState.values + OptionCount, GameOptions);
  KeepOptionsInRange();
  ApplyOptionsAndSkill();
  CompetitionLoop();
  player.PutBack();
  ApplyOptionsAndSkill();
}

}  // namespace

bool ListableFileName(const std::string& file) {
  if (file.size() <= EndingLength || file.size() - EndingLength >= ReplayNameSize) return false;
  static_assert(ReplayNameSize == SavedNameSize);
  if (file.find_first_of("\\/") != std::string::npos) return false;
  return platform::NameAcceptable(file);
}

void ListReplays() { ListNames("replays\\*.qvr", ReplayNames, ReplayNameLimit, ReplayNameCount); }
void ListSavedGames() {
  ListNames("Saved Games\\*.qvg", SavedNames, SavedNameLimit, SavedNameCount);
}
void ListCompetitions() {
  ListNames("Competitions\\*.qvc", SavedNames, SavedNameLimit, SavedNameCount);
}

void ReplayList() {
  ListReplays();
  Cursor() = 0;
  if (ReplayNameCount == 0) {
    TimedMessage("No Saved Replays found");
    return;
  }
  NoteScreen("SELECT REPLAY");
  ResetMenuPanel();
  for (;;) {
    FileListState.count = ReplayNameCount;
    AttractStep();
    MenuFrame(DrawReplayList);
    SlideMenuIn();
    if (MenuKey(menukey::Delete)) {
      const std::string name = ReplayNames[Cursor()];
      if (ConfirmBox(FillHash("Delete replay : # ?", name), DrawReplayList)) {
        platform::DeleteFile(ReplayFolder + name + ".qvr");
        ListReplays();
        if (!CursorKept(ReplayNameCount)) {
          CloseMenu(DrawReplayList);
          break;
        }
      }
      continue;
    }
    MoveInColumns();
    if (MenuKey(menukey::Escape)) {
      CloseMenu(DrawReplayList);
      break;
    }
    if (KeyHit(platform::vk::F1)) {
      FadeOut();
      RedrawMatchScreen();
      FadeIn();
    }
    if (MenuKey(menukey::Return) && !PlayChosenReplay()) break;
  }
  ClearKeys();
}

void DrawReplayList() {
  const int32_t count = std::clamp(ReplayNameCount, 0, ReplayNameLimit);
  const int32_t h = (count + 1) / 2;
  DrawMenuPanel(16 * h + 112, 4, 204, 16 * h + 14, "SELECT REPLAY");
  for (int32_t i = 0; i < count; ++i) {
    const int32_t column = i / h, y = 88 + 16 * (i % h);
    const bool selected = i == FileListState.cursor;
    DrawRowBar(100 * column + 6, y, 100, selected);
    if (column == 0)
      DrawTextAt(8, y, ReplayNames[i], RowStyle(AlignLeft, selected));
    else
      DrawTextAt(205, y, ReplayNames[i], RowStyle(AlignRight, selected));
  }
  DrawListFooter(16 * h + 94);
}

void SavedGameList() {
  ListSavedGames();
  Cursor() = 0;
  if (SavedNameCount == 0) {
    TimedMessage("No Saved Games found");
    return;
  }
  NoteScreen("SELECT SAVED GAME");
  ResetMenuPanel();
  for (;;) {
    FileListState.count = SavedNameCount;
    AttractStep();
    MenuFrame(DrawSavedGameList);
    SlideMenuIn();
    if (MenuKey(menukey::Delete)) {
      const std::string name = SavedNames[Cursor()];
      if (ConfirmBox(FillHash("Delete saved game : # ?", name), DrawSavedGameList)) {
        platform::DeleteFile(SavedGameFolder + name + ".qvg");
        ListSavedGames();
        if (!CursorKept(SavedNameCount)) {
          CloseMenu(DrawSavedGameList);
          break;
        }
      }
      continue;
    }
    MoveInColumn(SavedNameCount);
    if (MenuKey(menukey::Escape)) {
      CloseMenu(DrawSavedGameList);
      break;
    }
    if (MenuKey(menukey::Return)) {
      CloseMenu(DrawSavedGameList);
      PlaySavedGame(SavedNames[Cursor()]);
      break;
    }
  }
  ClearKeys();
}

void DrawSavedGameList() {
  const int32_t count = std::clamp(SavedNameCount, 0, SavedNameLimit);
  DrawMenuPanel(count * 16 + 112, 4, 204, count * 16 + 14, "SELECT SAVED GAME");
  for (int32_t i = 0; i < count; ++i) {
    const int32_t y = 88 + 16 * i;
    const bool selected = i == FileListState.cursor;
    DrawRowBar(6, y, 200, selected);
    DrawTextAt(8, y, SavedNames[i], RowStyle(AlignLeft, selected));
  }
  DrawListFooter(count * 16 + 94);
}
