// What every mode of qvmatch shares: its command line, the scratch copy of
// the game folder it plays in, the game started headless there, and the
// hash of the state a mode ends in.
//
// The rule a reader must know: standard output carries only what two runs
// print alike (no times, no paths of this machine); timings go to standard
// error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qvmatch {

// The command line, every mode's options in one record; a value of -1 is
// one the command line did not give.
struct Arguments {
  std::string mode;  // "soak", "match", "simulate", "exercise", "replay"
  std::string folder;
  int32_t matches = 0;  // --soak N
  int32_t halfLength = 1;
  int32_t home = -1, away = -1;
  int32_t times = 1;
  int32_t kind = 2;
  int32_t controls[2] = {4, 4};  // Computer
  int32_t pitch = 3, wind = 1, referee = 16, cpuSkill = 1, keeperSkill = 2;
  int32_t extraTime = 1, injuries = 1, bookings = 1;
  bool goldenGoal = false;
  int32_t exercise = -1;
  int32_t control = 0;  // Keys 1
  std::string keys;     // the exercise's key script
  std::string replay;      // a name in "Replays", or a path ending ".qvr"
  std::string saveReplay;  // --save-replay: where the last match's ring goes
};

bool ParseArguments(int argc, char** argv, Arguments& a);
void Usage();

// A copy of the game folder without its programs, which the matches may
// write to (the teamset is saved after each); the current folder while it
// lives, removed when it goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& source);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The game on the headless back end in the current folder: data, tables,
// match engine and exercises; false (after a message) when it cannot start.
bool StartGame();
void StopGame();

// FNV-1a over the end state: every person's place, then the ball's.
uint64_t EndStateHash();

// The files of the folder by their paths inside it, with their sizes and
// times of writing (the times only tell a rewritten file, never printed).
struct FileMark {
  std::uintmax_t size;
  std::filesystem::file_time_type written;
};
using Listing = std::map<std::string, FileMark>;
Listing ListFiles(const std::filesystem::path& folder);
// The files new or changed between two listings, as " path (size)" each.
std::string FilesWritten(const Listing& before, const Listing& after);

}  // namespace qvmatch
