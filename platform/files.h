// Files under the game's own naming rules.
//
// A file opened for writing is written under a temporary name beside it and
// takes its own name only when it is closed whole: however the program ends,
// the file is either complete or the one it replaces is still there.
//
// Game paths use "\" or "/" between components and are resolved relative to
// the current folder, each component matched without regard to case, as the
// original file system did. A component holding a character that system
// refused (< > : " | ? * or a control character) makes the whole name
// unusable: it is never opened, created, listed or deleted.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Closes a file; one opened for writing first under a temporary name then
// replaces its target, or is thrown away when anything went wrong with it.
struct FileCloser {
  std::string temporary;  // empty: the file was opened under its own name
  std::string target;
  void operator()(std::FILE* file) const;
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

enum class FileMode : uint8_t {
  Read,    // an existing file, for reading
  Write,   // a new file, replacing one that exists
  Append,  // an existing file for appending, or a new one
};

// True when every component of the name is one the original system took.
bool NameAcceptable(const std::string& name);

// The real path for a game path: existing components found without regard
// to case, the rest kept as written. Nothing when the name is unacceptable.
std::optional<std::string> ResolvePath(const std::string& name);

// Opens a file; null when it cannot be opened or the name is unacceptable.
FileHandle OpenFile(const std::string& name, FileMode mode);
// Closes a file now (the handle is then empty); false when it was not
// written whole, and a file opened for writing then leaves the one it was
// to replace as it was.
bool CloseFile(FileHandle& file);

bool FileExists(const std::string& name);
bool DeleteFile(const std::string& name);
bool MakeFolder(const std::string& name);

// The names (without folder) of the files matching a pattern such as
// "replays\highlight*.qvr": "*" and "?" wildcards in the last component,
// matched without regard to case; sorted without regard to case.
std::vector<std::string> ListFiles(const std::string& pattern);

// As ListFiles, in one pass over the folder, keeping only names the test
// accepts and of those at most the first `limit` in the sorted order: a
// folder of thousands of entries costs one read and no more memory than the
// list kept.
using NameTest = bool (*)(const std::string& name);
std::vector<std::string> ListFiles(const std::string& pattern, size_t limit, NameTest accept);

}  // namespace platform
