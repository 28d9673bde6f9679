// The modes of qvmatch, each run in the scratch folder with the game
// started; each returns the program's exit status (1 when a check failed or
// the mode could not be played).
#pragma once

#include "tools/qvmatch/qvmatch_session.h"

namespace qvmatch {

// N matches of the fixed schedule (qvmatch_soak.cpp).
int Soak(const Arguments& args);
// PlayMatch between two teams with the options of the command line, N times.
int PlayMatches(const Arguments& args);
// SimulateResult for two teams, N times.
int Simulate(const Arguments& args);
// One training exercise with a timed key script.
int Exercise(const Arguments& args);
// A replay file of "Replays", by name.
int Replay(const Arguments& args);

}  // namespace qvmatch
