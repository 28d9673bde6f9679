// Fuzz target: the names a list of replays, saved games or competitions
// takes from a folder. The input is a run of file names, one a line; each is
// tested as a listed file, those accepted are made in a folder of their own
// and listed back. A name kept must come back whole and sorted, fit its
// cell and name nothing but a file of that folder; the cap counts only the
// names kept.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/menu/menu.h"
#include "platform/files.h"

namespace {

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size && lines.size() <= 64; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(static_cast<char>(data[i]));
  }
  return lines;
}

bool EndsWithQvr(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return end == ".qvr";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzz::ScratchFolder() + "/Replays";
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder);
  std::set<std::string> kept;
  for (const std::string& name : Lines(data, size)) {
    if (!ListableFileName(name)) continue;
    // What a list keeps it gives back whole, as one file of its folder.
    fuzz::Require(name.size() > 4 && name.size() - 4 < ReplayNameSize);
    fuzz::Require(name.find_first_of("/\\") == std::string::npos);
    fuzz::Require(name.find('\0') == std::string::npos);
    fuzz::Require(platform::NameAcceptable("Replays\\" + name));
    if (!EndsWithQvr(name)) continue;
    if (std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb")) {
      std::fclose(file);
      kept.insert(name);
    }
  }
  const std::vector<std::string> listed = platform::ListFiles(
      folder + "/*.qvr", static_cast<size_t>(ReplayNameLimit), ListableFileName);
  fuzz::Require(listed.size() == std::min(kept.size(), static_cast<size_t>(ReplayNameLimit)));
  for (const std::string& name : listed) fuzz::Require(kept.count(name) == 1);
  const std::vector<std::string> all = platform::ListFiles(folder + "/*.qvr");
  fuzz::Require(std::equal(listed.begin(), listed.end(), all.begin()));
  return 0;
}
