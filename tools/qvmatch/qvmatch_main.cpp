// qvmatch: whole matches played headless, for scripts. The soak mode plays N
// matches of a fixed schedule, Computer v Computer, in a scratch copy of a
// game folder, and prints one line per match and the totals on standard
// output; the other modes play a match with given options, simulate a
// result, run a training exercise with a key script or play a replay file.
// Two runs print the same bytes, so nothing there may depend on the machine
// or the clock (timings go to standard error). A failed check makes the exit
// status 1; a command line it cannot read, 2.
//
//   qvmatch --soak N [--half-length L] FOLDER
//   (qvmatch with no arguments lists the other modes)
#include <cstdio>
#include <exception>
#include <filesystem>

#include "platform/platform.h"
#include "tools/qvmatch/qvmatch_modes.h"
#include "tools/qvmatch/qvmatch_session.h"

namespace {

namespace fs = std::filesystem;

int Run(const qvmatch::Arguments& args) {
  const fs::path source = fs::absolute(args.folder);
  if (!fs::is_directory(source)) {
    std::fprintf(stderr, "qvmatch: no game folder %s\n", args.folder.c_str());
    return 1;
  }
  qvmatch::ScratchFolder scratch(source);
  if (!qvmatch::StartGame()) return 1;
  int status = 1;
  if (args.mode == "soak")
    status = qvmatch::Soak(args);
  else if (args.mode == "match")
    status = qvmatch::PlayMatches(args);
  else if (args.mode == "simulate")
    status = qvmatch::Simulate(args);
  else if (args.mode == "exercise")
    status = qvmatch::Exercise(args);
  else if (args.mode == "replay")
    status = qvmatch::Replay(args);
  qvmatch::StopGame();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  qvmatch::Arguments args;
  if (!qvmatch::ParseArguments(argc, argv, args)) {
    qvmatch::Usage();
    return 2;
  }
  int status = 1;
  try {
    status = Run(args);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qvmatch: %s\n", error.what());
    status = 1;
  }
  platform::ShutdownBackend();
  return status;
}
