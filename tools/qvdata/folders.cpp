// The game folder's own folders.
#include "tools/qvdata/writers.h"

namespace {

bool WriteFolders(const std::string& folder) {
  std::error_code error;
  // Folders that already exist are no error, so a second run passes. Checking inside the loop
  // stops a later success from clearing an earlier error.
  for (const char* name : {"gfx", "Audio", "objects", "sys", "tactics", "Team Data", "Replays",
                           "Saved Games", "Competitions"}) {
    std::filesystem::create_directories(std::filesystem::path(folder) / name, error);
    if (error) return false;
  }
  return true;
}

const DataWriter folders("folders", WriteFolders);

}  // namespace
