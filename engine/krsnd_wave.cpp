// Unit krsnd: reading RIFF wave files through an 8 KB read buffer.
//
// Every size in the file is checked against the file itself before anything
// is read or allocated by it, so a damaged file ends in one of the reader's
// errors and never in a huge allocation or a read past the end.
#include <algorithm>
#include <cstring>

#include "engine/krsnd.h"
#include "engine/krx.h"

uint8_t StreamingSound = 0;
std::unique_ptr<TWaveFile> MusicFile;
int32_t MusicDataSize = 0;
int32_t MusicWritten = 0;

namespace {

constexpr int64_t ChunkHeaderSize = 8;

struct TChunk {
  int64_t offset;  // of the chunk's data
  uint32_t size;
};

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Reads count bytes at offset; false on a short read.
bool ReadAt(TWaveFile& wave, int64_t offset, void* into, size_t count) {
  if (offset < 0 || offset > wave.size || static_cast<int64_t>(count) > wave.size - offset)
    return false;
  if (std::fseek(wave.file.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(into, 1, count, wave.file.get()) == count;
}

// Finds the chunk with this id among the chunks from offset up to limit.
bool FindChunk(TWaveFile& wave, int64_t offset, int64_t limit, const char* id, TChunk& chunk) {
  while (offset + ChunkHeaderSize <= limit) {
    uint8_t header[ChunkHeaderSize];
    if (!ReadAt(wave, offset, header, sizeof header)) return false;
    uint32_t size = Le32(header + 4);
    if (std::memcmp(header, id, 4) == 0) {
      chunk = {offset + ChunkHeaderSize, size};
      return true;
    }
    offset += ChunkHeaderSize + size + (size & 1);  // chunks are word-aligned
  }
  return false;
}

struct TRiff {
  int64_t formOffset;  // the RIFF chunk's data: the form type, then the chunks
  int64_t end;         // where its chunks end (never beyond the file)
};

// Opens the file with a fresh read buffer.
std::unique_ptr<TWaveFile> OpenWaveFile(const std::string& name) {
  auto wave = std::make_unique<TWaveFile>();
  wave->file = platform::OpenFile(name, platform::FileMode::Read);
  if (!wave->file || std::fseek(wave->file.get(), 0, SEEK_END) != 0)
    throw GameError("mmioOpen Failed");
  long size = std::ftell(wave->file.get());
  if (size < 0) throw GameError("mmioOpen Failed");
  wave->size = size;
  return wave;
}

// Descends into the RIFF chunk, which must hold a WAVE form, and reads the
// format from its "fmt " chunk.
TRiff ReadWaveFormat(TWaveFile& wave, TWave& out) {
  uint8_t header[ChunkHeaderSize];
  if (!ReadAt(wave, 0, header, sizeof header)) throw GameError("mmioDescend Failed");
  uint8_t form[4];
  bool formRead = ReadAt(wave, ChunkHeaderSize, form, sizeof form);
  if (std::memcmp(header, "RIFF", 4) != 0) throw GameError("Not a wave file");
  if (!formRead) throw GameError("mmioDescend Failed");
  if (std::memcmp(form, "WAVE", 4) != 0) throw GameError("Not a wave file");
  TRiff riff{ChunkHeaderSize, std::min<int64_t>(ChunkHeaderSize + Le32(header + 4), wave.size)};

  TChunk fmt;
  if (!FindChunk(wave, riff.formOffset + 4, riff.end, "fmt ", fmt))
    throw GameError("Error reading wave file");
  if (fmt.size < 16) throw GameError("Not a wave file");
  uint8_t pcm[16];
  if (!ReadAt(wave, fmt.offset, pcm, sizeof pcm)) throw GameError("Error reading wave file");
  out.format.formatTag = Le16(pcm);
  out.format.channels = Le16(pcm + 2);
  out.format.samplesPerSecond = Le32(pcm + 4);
  out.format.averageBytesPerSecond = Le32(pcm + 8);
  out.format.blockAlign = Le16(pcm + 12);
  out.format.bitsPerSample = Le16(pcm + 14);
  out.extra.clear();
  if (out.format.formatTag != 1) {
    // Other formats carry the size of their extra bytes, and the bytes.
    uint8_t extraSize[2];
    if (!ReadAt(wave, fmt.offset + 16, extraSize, sizeof extraSize))
      throw GameError("Error reading wave file");
    out.extra.resize(Le16(extraSize));
    if (!out.extra.empty() && !ReadAt(wave, fmt.offset + 18, out.extra.data(), out.extra.size()))
      throw GameError("Not a wave file");
  }
  return riff;
}

// Copies count bytes of the data through the read buffer.
void ReadWaveData(TWaveFile& wave, uint8_t* into, int32_t count) {
  while (count > 0) {
    if (wave.next == wave.end) {
      int32_t got = AdvanceWaveFile(wave);
      if (got < 0) throw GameError("Error reading wave file");
      if (got == 0) throw GameError("Corrupt Wave File");
    }
    int32_t take = std::min(count, wave.end - wave.next);
    std::memcpy(into, wave.buffer + wave.next, static_cast<size_t>(take));
    wave.next += take;
    into += take;
    count -= take;
  }
}

}  // namespace

int32_t AdvanceWaveFile(TWaveFile& wave) {
  wave.next = wave.end = 0;
  if (wave.position >= wave.size) return 0;
  if (std::fseek(wave.file.get(), static_cast<long>(wave.position), SEEK_SET) != 0) return -1;
  size_t got = std::fread(wave.buffer, 1, sizeof wave.buffer, wave.file.get());
  if (got == 0 && std::ferror(wave.file.get())) return -1;
  wave.end = static_cast<int32_t>(got);
  wave.position += static_cast<int64_t>(got);
  return wave.end;
}

void SeekWaveFile(TWaveFile& wave, int64_t offset) {
  wave.position = offset;
  wave.next = wave.end = 0;
}

void ReadWave(const std::string& name, TWave& out) {
  std::unique_ptr<TWaveFile> wave = OpenWaveFile(name);
  TRiff riff = ReadWaveFormat(*wave, out);

  TChunk data;
  if (!FindChunk(*wave, riff.formOffset + 4, riff.end, "data", data))
    throw GameError("Error reading wave file");

  bool music = StreamingSound != 0;
  int64_t count = data.size;
  if (music) {
    MusicDataSize = static_cast<int32_t>(std::min<uint32_t>(data.size, INT32_MAX));
    if (data.size > static_cast<uint32_t>(MusicRingSize)) {
      count = MusicRingSize;
      MusicWritten = MusicRingSize;
    } else {
      // Too short to stream: an ordinary sound that never plays as music.
      MusicSlot = 0;
      StreamingSound = 0;
      music = false;
    }
  }
  // The reads below could only end in the same error when the file holds
  // less than this; say so before allocating.
  if (count > wave->size - data.offset) throw GameError("Corrupt Wave File");
  if (count > WaveDataLimit) throw GameError("Failed to allocate memory");

  out.data.assign(static_cast<size_t>(count), 0);
  SeekWaveFile(*wave, data.offset);
  ReadWaveData(*wave, out.data.data(), static_cast<int32_t>(count));
  if (music) MusicFile = std::move(wave);  // kept open for the refills
}
