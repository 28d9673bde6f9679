// Placeholder: case-insensitive resolution is being written.
#include "platform/files.h"

#include <filesystem>

namespace platform {

bool NameAcceptable(const std::string&) { return true; }
std::optional<std::string> ResolvePath(const std::string& name) {
  std::string path = name;
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}
FileHandle OpenFile(const std::string& name, FileMode mode) {
  auto path = ResolvePath(name);
  if (!path) return nullptr;
  const char* how = mode == FileMode::Read ? "rb" : mode == FileMode::Write ? "wb" : "ab";
  return FileHandle(std::fopen(path->c_str(), how));
}
bool FileExists(const std::string& name) {
  auto path = ResolvePath(name);
  return path && std::filesystem::is_regular_file(*path);
}
bool DeleteFile(const std::string& name) {
  auto path = ResolvePath(name);
  std::error_code error;
  return path && std::filesystem::remove(*path, error);
}
bool MakeFolder(const std::string& name) {
  auto path = ResolvePath(name);
  std::error_code error;
  return path && std::filesystem::create_directories(*path, error);
}
std::vector<std::string> ListFiles(const std::string&) { return {}; }

}  // namespace platform
