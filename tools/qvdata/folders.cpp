// The game folder's own folders, and the data files whose real content is
// still to come (written here with the sizes their readers expect).
#include "tools/qvdata/writers.h"

namespace {

bool WriteFolders(const std::string& folder) {
  std::error_code error;
  for (const char* name : {"gfx", "Audio", "objects", "sys", "tactics", "Team Data", "Replays",
                           "Saved Games", "Competitions"}) {
    std::filesystem::create_directories(std::filesystem::path(folder) / name, error);
    if (error) return false;
  }
  return true;
}

// One team record of 771 bytes each, zero-filled, until the team data is made.
bool WritePlaceholderTeams(const std::string& folder) {
  return WriteGameFile(folder, "sys/referee.dat", std::vector<uint8_t>(771, 0)) &&
         WriteGameFile(folder, "Team Data/default.tdt", std::vector<uint8_t>(771, 0));
}

const DataWriter folders("folders", WriteFolders);
const DataWriter teams("placeholder teams", WritePlaceholderTeams);

}  // namespace
