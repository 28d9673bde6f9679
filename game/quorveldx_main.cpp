// quorveldx: the game, drawn by the engine's own software renderer.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "game/shell/shell.h"
#include "platform/platform.h"

// Passes on the arguments, opens the display and runs the game; no display or a std::exception
// gives exit status 1.
int main(int argc, char** argv) {
  platform::SetArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!platform::UseSdlBackend()) {
    std::fprintf(stderr, "Quorvel: no display could be opened.\n");
    return 1;
  }
  int status = 0;
  try {
    RunProgram();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Quorvel: %s\n", error.what());
    status = 1;
  }
  // Also reached after a caught exception, so the opened backend is shut down before status is
  // returned.
  platform::ShutdownBackend();
  return status;
}
