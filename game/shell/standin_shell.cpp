// Stand-ins for the shell's replay files until they are built.
#include "game/match/game.h"
#include "game/shell/shell.h"

// Replay files
void ListTactics() {}
void ShowCardMessage(const std::string&, uint8_t) {}
bool PlayHighlights() { return false; }
void DeleteHighlights() {}
bool WriteReplayImage(const std::string&) { return true; }
int32_t SaveReplayDialog() { return 0; }
bool PackReplay(const std::string&) { return true; }
