// Files under the game's own naming rules: "\" or "/" between components,
// every existing component found without regard to case.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Characters the original file system never took in a name.
bool Refused(unsigned char c) { return c < 32 || std::strchr("<>:\"|?*", c) != nullptr; }

unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

bool SameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Case-insensitive order; names that differ only in case go by their bytes.
bool FoldedLess(const std::string& a, const std::string& b) {
  size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    unsigned char x = Fold(static_cast<unsigned char>(a[i])), y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

struct SplitName {
  bool absolute = false;
  std::vector<std::string> parts;  // without empty and "." components
};

// Splits a game path and checks every component. ".." is taken only before
// the first ordinary component (the editors open "..\gfx\..." from their
// own folder); further in, it would let a typed name climb out of the
// folder it was meant for.
std::optional<SplitName> Split(const std::string& name) {
  if (name.empty()) return std::nullopt;
  SplitName split;
  split.absolute = IsSeparator(name[0]);
  bool ordinarySeen = false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    std::string part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    for (char c : part)
      if (Refused(static_cast<unsigned char>(c))) return std::nullopt;
    if (part == "..") {
      if (ordinarySeen) return std::nullopt;
    } else {
      ordinarySeen = true;
    }
    split.parts.push_back(std::move(part));
  }
  return split;
}

// The entry of a folder that a component names: the exact name when it
// exists, else the first name in byte order that matches without regard to
// case; nothing when there is none.
std::optional<std::string> FindEntry(const std::string& folder, const std::string& part) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(fs::path(folder) / part, error))) return part;
  std::optional<std::string> found;
  fs::directory_iterator entries(folder, error);
  if (error) return std::nullopt;
  for (fs::directory_iterator end; entries != end; entries.increment(error)) {
    if (error) break;
    std::string entry = entries->path().filename().string();
    if (SameFolded(entry, part) && (!found || entry < *found)) found = entry;
  }
  return found;
}

std::string Resolve(const SplitName& split) {
  std::string path = split.absolute ? "/" : "";
  bool searching = true;  // false once a component does not exist
  for (const std::string& part : split.parts) {
    std::string chosen = part;
    if (searching && part != "..") {
      std::optional<std::string> found = FindEntry(path.empty() ? "." : path, part);
      if (found)
        chosen = *found;
      else
        searching = false;
    }
    if (!path.empty() && path.back() != '/') path += '/';
    path += chosen;
  }
  return path.empty() ? "." : path;
}

// Matches a name against a pattern with "*" (any run of characters) and "?"
// (any one character), without regard to case.
bool WildcardMatch(const std::string& pattern, const std::string& name) {
  size_t p = 0, n = 0;
  size_t starAt = std::string::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' ||
                Fold(static_cast<unsigned char>(pattern[p])) == Fold(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (starAt != std::string::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A name beside the target that nothing of the game lists or opens (no
// pattern of the game ends with a number), unique to this process and call.
std::string TemporaryBeside(const std::string& target) {
  static unsigned serial = 0;
  return target + ".~" + std::to_string(getpid()) + "-" + std::to_string(++serial);
}

// A new file under a temporary name for writing the target; null when it
// cannot be made. A target that is a link is written where it stands, as
// before: replacing it would drop the link.
FileHandle OpenForReplacing(const std::string& target) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(target, error);
  if (fs::is_symlink(status)) return FileHandle(std::fopen(target.c_str(), "wb"));
  if (fs::is_directory(status)) return nullptr;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::string temporary = TemporaryBeside(target);
    const int descriptor =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
      close(descriptor);
      unlink(temporary.c_str());
      return nullptr;
    }
    return FileHandle(file, FileCloser{std::move(temporary), target});
  }
  return nullptr;
}

}  // namespace

namespace {

bool Close(std::FILE* file, const FileCloser& closer) {
  if (closer.temporary.empty()) return std::fclose(file) == 0;
  const bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (written && closed && std::rename(closer.temporary.c_str(), closer.target.c_str()) == 0)
    return true;
  unlink(closer.temporary.c_str());
  return false;
}

}  // namespace

void FileCloser::operator()(std::FILE* file) const { Close(file, *this); }

bool CloseFile(FileHandle& file) {
  if (!file) return false;
  const FileCloser closer = file.get_deleter();
  return Close(file.release(), closer);
}

bool NameAcceptable(const std::string& name) { return Split(name).has_value(); }

std::optional<std::string> ResolvePath(const std::string& name) {
  std::optional<SplitName> split = Split(name);
  if (!split) return std::nullopt;
  return Resolve(*split);
}

FileHandle OpenFile(const std::string& name, FileMode mode) {
  std::optional<std::string> path = ResolvePath(name);
  if (!path) return nullptr;
  if (mode == FileMode::Write) return OpenForReplacing(*path);
  FileHandle file(std::fopen(path->c_str(), mode == FileMode::Read ? "rb" : "ab"));
  if (!file) return nullptr;
  // A folder opens for reading here but never did on the original system.
  struct stat info {};
  if (fstat(fileno(file.get()), &info) != 0 || S_ISDIR(info.st_mode)) return nullptr;
  return file;
}

bool FileExists(const std::string& name) {
  std::optional<std::string> path = ResolvePath(name);
  std::error_code error;
  return path && fs::is_regular_file(*path, error);
}

bool DeleteFile(const std::string& name) {
  std::optional<std::string> path = ResolvePath(name);
  if (!path) return false;
  std::error_code error;
  fs::file_status status = fs::symlink_status(*path, error);
  if (error || fs::is_directory(status) || !fs::exists(status)) return false;
  return fs::remove(*path, error) && !error;
}

// True when the folder exists afterwards, made now or there already.
bool MakeFolder(const std::string& name) {
  std::optional<std::string> path = ResolvePath(name);
  if (!path) return false;
  std::error_code error;
  fs::create_directories(*path, error);
  return fs::is_directory(*path, error);
}

namespace {

// The folder a pattern searches and the wildcard its last component holds;
// nothing for a pattern that can match no file.
struct ListPattern {
  std::string folder;
  std::string wanted;
};

std::optional<ListPattern> SplitPattern(const std::string& pattern) {
  size_t cut = pattern.find_last_of("\\/");
  std::string folderName = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  std::string wanted = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  if (wanted.empty()) return std::nullopt;
  for (char c : wanted)
    if (c != '*' && c != '?' && Refused(static_cast<unsigned char>(c))) return std::nullopt;
  std::string folder = ".";
  if (!folderName.empty()) {
    std::optional<std::string> resolved = ResolvePath(folderName);
    if (!resolved) return std::nullopt;
    folder = *resolved;
  }
  return ListPattern{std::move(folder), std::move(wanted)};
}

// Calls found(name) for each plain file of the folder that matches.
template <typename Found>
void EachMatchingFile(const ListPattern& pattern, Found found) {
  std::error_code error;
  fs::directory_iterator entries(pattern.folder, error);
  if (error) return;
  for (fs::directory_iterator end; entries != end; entries.increment(error)) {
    if (error) break;
    std::error_code kindError;
    if (!entries->is_regular_file(kindError)) continue;
    std::string name = entries->path().filename().string();
    if (WildcardMatch(pattern.wanted, name)) found(std::move(name));
  }
}

}  // namespace

std::vector<std::string> ListFiles(const std::string& pattern) {
  std::optional<ListPattern> split = SplitPattern(pattern);
  if (!split) return {};
  std::vector<std::string> names;
  EachMatchingFile(*split, [&](std::string name) { names.push_back(std::move(name)); });
  std::sort(names.begin(), names.end(), FoldedLess);
  return names;
}

std::vector<std::string> ListFiles(const std::string& pattern, size_t limit, NameTest accept) {
  std::optional<ListPattern> split = SplitPattern(pattern);
  if (!split || limit == 0) return {};
  // Kept sorted; a name past the last of a full list is dropped at once.
  std::vector<std::string> names;
  names.reserve(limit + 1);
  EachMatchingFile(*split, [&](std::string name) {
    if (names.size() == limit && !FoldedLess(name, names.back())) return;
    if (accept != nullptr && !accept(name)) return;
    names.insert(std::upper_bound(names.begin(), names.end(), name, FoldedLess), std::move(name));
    if (names.size() > limit) names.pop_back();
  });
  return names;
}

}  // namespace platform
