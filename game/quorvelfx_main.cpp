// quorvelfx: the game, drawn through the 3D board (our software device).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "game/shell/shell.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  // The board is bound before anything else of the game runs.
  BindGlide();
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
  platform::ShutdownBackend();
  return status;
}
