// Stand-ins for the shell's replay files until they are built.
#include "game/match/game.h"
#include "game/shell/shell.h"

// Replay files
void ListTactics() {}
bool WriteReplayImage(const std::string&) { return true; }
