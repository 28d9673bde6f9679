// The arena, whole-file reading and the run-length packed file.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "platform/files.h"

// ---- Arena

uint8_t* ArenaBase = nullptr;
int32_t ArenaBottom = 0, ArenaTop = 0, ArenaUsed = 0;

namespace {

constexpr size_t ArenaAlignment = 65536;
static_assert(ArenaSize % ArenaAlignment == 0, "the block is taken in whole 64 KB pages");

void CheckArena(int32_t size, int64_t newBottom, int64_t newTop) {
  if (ArenaBase == nullptr) throw GameError("Arena memory requested before the arena was set up");
  if (size < 0) throw GameError("Arena memory requested with a negative size: " + std::to_string(size));
  if (newBottom > newTop)
    throw GameError("Out of arena memory: " + std::to_string(size) + " bytes requested, " +
                    std::to_string(ArenaTop - ArenaBottom) + " bytes free");
}

}  // namespace

bool InitArena() {
  FreeArena();
  // A 64 KB-aligned block, so the top starts on a page boundary and the
  // texture pages taken from it stay aligned.
  ArenaBase = static_cast<uint8_t*>(std::aligned_alloc(ArenaAlignment, ArenaSize));
  if (ArenaBase == nullptr) return false;
  std::memset(ArenaBase, 0, ArenaSize);
  uintptr_t base = reinterpret_cast<uintptr_t>(ArenaBase);
  uintptr_t end = (base + ArenaSize) & ~static_cast<uintptr_t>(ArenaAlignment - 1);
  ArenaTop = static_cast<int32_t>(end - base);
  return true;
}

// Top and bottom grow toward each other. Handing out memory across them
// would overwrite what is already there, so that is a fatal error.
void* AllocBottom(int32_t size) {
  int64_t newBottom = int64_t{ArenaBottom} + ((int64_t{size} + 3) & ~int64_t{3});
  CheckArena(size, newBottom, ArenaTop);
  void* block = ArenaBase + ArenaBottom;
  ArenaBottom = static_cast<int32_t>(newBottom);
  ArenaUsed += size;
  return block;
}

void* AllocTop(int32_t size) {
  int64_t newTop = int64_t{ArenaTop} - size;
  CheckArena(size, ArenaBottom, newTop);
  ArenaTop = static_cast<int32_t>(newTop);
  ArenaUsed += size;
  return ArenaBase + ArenaTop;
}

void FreeArena() {
  std::free(ArenaBase);
  ArenaBase = nullptr;
  ArenaBottom = ArenaTop = ArenaUsed = 0;
}

// ---- Whole-file reading

int32_t ReadFileBytes(const std::string& name, void* buffer, int32_t count) {
  platform::FileHandle file = platform::OpenFile(name, platform::FileMode::Read);
  if (!file) return -1;
  if (count <= 0) return 0;
  size_t got = std::fread(buffer, 1, static_cast<size_t>(count), file.get());
  if (std::ferror(file.get())) return -1;
  return static_cast<int32_t>(got);
}

void ReadFileInto(const std::string& name, void* buffer, int32_t count) { ReadFileBytes(name, buffer, count); }

// ---- Run-length packing
//
// A packed stream is a series of records, each at an even offset: a signed
// count c, then c literal bytes (1..127) or one byte repeated -c times
// (-1..-127); c = 0 ends the data. A record that ends at an odd offset is
// followed by one pad byte, written as 0 and skipped by the reader.

namespace {

constexpr int32_t MaxRecord = 127;

int32_t AlignEven(int32_t position) { return (position + 1) & ~1; }

// The size of the data stored as nothing but literal records.
int32_t LiteralPackedSize(int32_t length) {
  int32_t size = length / MaxRecord * (MaxRecord + 1);
  int32_t rest = length % MaxRecord;
  if (rest == 1) size += 2;  // a lone byte is a run of one
  else if (rest > 1) size += AlignEven(rest + 1);
  return size + 1;
}

// Writes the data as literal records (a lone last byte as a run of one) and
// the end record; out must hold LiteralPackedSize(length) bytes.
void WriteLiteralRecords(const uint8_t* data, int32_t length, uint8_t* out) {
  int32_t at = 0;
  for (int32_t start = 0; start < length; start += MaxRecord) {
    int32_t k = length - start < MaxRecord ? length - start : MaxRecord;
    if (k == 1) {
      out[at++] = 0xFF;
      out[at++] = data[start];
    } else {
      out[at++] = static_cast<uint8_t>(k);
      std::memcpy(out + at, data + start, static_cast<size_t>(k));
      at += k;
      if (at & 1) out[at++] = 0;
    }
  }
  out[at] = 0;
}

}  // namespace

// The packer keeps one pending group: a literal group of k bytes, or a run
// of count copies of one byte. The records go to a separate buffer first:
// written over its own input, the output can overtake the reader (A B B C C
// 0 0 0 ...) and the packed file would unpack to different data. The result
// is copied over the input only when packing succeeds; on failure the
// buffer keeps its data.
int32_t PackRle(uint8_t* buffer, int32_t length) {
  if (length <= 0) return -1;
  const int32_t n = length;
  std::vector<uint8_t> out(static_cast<size_t>(n) + PackSlack, 0);
  int32_t at = 0;
  int32_t start = 0, k = 1, count = 1;
  uint8_t p = buffer[0];

  auto flush = [&] {
    at = AlignEven(at);
    if (k > 1) {
      out[at++] = static_cast<uint8_t>(k);
      std::memcpy(out.data() + at, buffer + start, static_cast<size_t>(k));
      at += k;
    } else {
      out[at++] = static_cast<uint8_t>(-count);
      out[at++] = p;
    }
  };

  for (int32_t i = 1;; ++i) {
    if (at > n) return -1;
    if (i == n) {
      flush();
      break;
    }
    uint8_t x = buffer[i];
    bool startNew;
    if (k >= MaxRecord || count >= MaxRecord) {
      startNew = true;
    } else if (x == p) {
      startNew = k > 1;  // the first byte of a repeat stays in the literal
      if (!startNew) ++count;
    } else {
      startNew = count > 1;
      if (!startNew) ++k;
    }
    if (startNew) {
      flush();
      start = i;
      k = count = 1;
    }
    p = x;
  }
  at = AlignEven(at);
  out[at] = 0;
  const int32_t packed = at + 1;
  std::memcpy(buffer, out.data(), static_cast<size_t>(packed));
  return packed;
}

// Reads from a copy of the input, so the output may be written over it. A
// damaged stream (no end record, the count -128, more data than the buffer
// holds) ends the data where it goes wrong; what was unpacked up to there
// is kept.
int32_t UnpackRle(uint8_t* buffer, int32_t length, int32_t capacity) {
  if (length <= 0 || capacity <= 0) return 0;
  const std::vector<uint8_t> in(buffer, buffer + length);
  const int32_t limit = capacity < PackedDataLimit ? capacity : PackedDataLimit;
  int32_t at = 0, written = 0;
  for (;;) {
    at = AlignEven(at);
    if (at >= length) break;
    const int8_t c = static_cast<int8_t>(in[static_cast<size_t>(at++)]);
    if (c == 0 || c == -128) break;
    if (c > 0) {
      int32_t take = c;
      if (take > length - at) take = length - at;
      if (take > limit - written) take = limit - written;
      std::memcpy(buffer + written, in.data() + at, static_cast<size_t>(take));
      written += take;
      at += take;
      if (take < c) break;
    } else {
      if (at >= length) break;
      int32_t take = -c;
      if (take > limit - written) take = limit - written;
      std::memset(buffer + written, in[static_cast<size_t>(at++)], static_cast<size_t>(take));
      written += take;
      if (take < -c) break;
    }
  }
  return written;
}

namespace {

// Writes a whole new file, replacing one that exists; a file that could not
// be written completely never replaces it (platform/files.h).
bool WriteWholeFile(const std::string& name, const uint8_t* data, int32_t length) {
  platform::FileHandle file = platform::OpenFile(name, platform::FileMode::Write);
  if (!file) return false;
  bool ok = std::fwrite(data, 1, static_cast<size_t>(length), file.get()) == static_cast<size_t>(length);
  return platform::CloseFile(file) && ok;
}

}  // namespace

// Replays reach this packer and their raw file is deleted afterwards, so a
// source the packer cannot shorten is not refused: it is stored as literal
// records, a longer file that unpacks to the same data. Only when even that
// would exceed what the unpacker reads (more than PackedDataLimit bytes) is
// the source refused, leaving the destination as it was.
bool PackFile(const std::string& source, const std::string& destination) {
  std::vector<uint8_t> buffer(static_cast<size_t>(PackedDataLimit) + PackSlack);
  int32_t length = ReadFileBytes(source, buffer.data(), PackedDataLimit);
  if (length < 0) return false;
  std::vector<uint8_t> original(buffer.begin(), buffer.begin() + length);
  int32_t packed = PackRle(buffer.data(), length);
  if (packed < 0 || packed > PackedDataLimit) {
    packed = LiteralPackedSize(length);
    if (packed > PackedDataLimit) return false;
    WriteLiteralRecords(original.data(), length, buffer.data());
  }
  return WriteWholeFile(destination, buffer.data(), packed);
}

bool UnpackFile(const std::string& source, const std::string& destination) {
  std::vector<uint8_t> buffer(static_cast<size_t>(PackedDataLimit));
  int32_t length = ReadFileBytes(source, buffer.data(), PackedDataLimit);
  if (length < 0) return false;
  int32_t unpacked = UnpackRle(buffer.data(), length, PackedDataLimit);
  return WriteWholeFile(destination, buffer.data(), unpacked);
}
