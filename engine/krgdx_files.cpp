// Placeholder: the arena, file reading and packing are being written.
#include "engine/krgdx.h"

#include <cstdlib>
#include <cstring>

#include "platform/files.h"

uint8_t* ArenaBase = nullptr;
int32_t ArenaBottom = 0, ArenaTop = 0, ArenaUsed = 0;

bool InitArena() {
  ArenaBase = static_cast<uint8_t*>(std::calloc(ArenaSize, 1));
  return ArenaBase != nullptr;
}
void* AllocBottom(int32_t) { return nullptr; }
void* AllocTop(int32_t) { return nullptr; }
void FreeArena() {
  std::free(ArenaBase);
  ArenaBase = nullptr;
}

int32_t ReadFileBytes(const std::string& name, void* buffer, int32_t count) {
  platform::FileHandle file = platform::OpenFile(name, platform::FileMode::Read);
  if (!file) return -1;
  return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), file.get()));
}
void ReadFileInto(const std::string& name, void* buffer, int32_t count) {
  ReadFileBytes(name, buffer, count);
}
int32_t PackRle(uint8_t*, int32_t) { return -1; }
int32_t UnpackRle(uint8_t*, int32_t, int32_t) { return 0; }
bool PackFile(const std::string&, const std::string&) { return false; }
bool UnpackFile(const std::string&, const std::string&) { return false; }
