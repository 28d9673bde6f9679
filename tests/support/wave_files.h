// Wave files built byte by byte, for the sound tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wave_files {

inline std::string Le16(uint32_t v) {
  return {static_cast<char>(v & 255), static_cast<char>((v >> 8) & 255)};
}
inline std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string chunk = id + Le32(static_cast<uint32_t>(body.size())) + body;
  if (body.size() % 2) chunk += '\0';
  return chunk;
}

// A RIFF chunk of the given form around the chunks; size is the RIFF
// chunk's size as written (-1: the true one).
inline std::string Riff(const std::string& chunks, const std::string& form = "WAVE",
                        int64_t size = -1) {
  uint32_t written = size < 0 ? static_cast<uint32_t>(chunks.size() + 4) : static_cast<uint32_t>(size);
  return "RIFF" + Le32(written) + form + chunks;
}

struct Format {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  int32_t blockAlign = -1;  // -1: channels x bits / 8
};

inline std::string FmtBody(const Format& f) {
  uint32_t align = f.blockAlign < 0 ? f.channels * f.bits / 8u : static_cast<uint32_t>(f.blockAlign);
  return Le16(f.tag) + Le16(f.channels) + Le32(f.rate) + Le32(f.rate * align) + Le16(align) +
         Le16(f.bits);
}

// The plain file: 44-byte header, then the data.
inline std::string Wave(const std::string& data, const Format& f = {}) {
  return Riff(Chunk("fmt ", FmtBody(f)) + Chunk("data", data));
}

inline std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

// count data bytes whose values depend on their place, so that any byte
// copied to the wrong place shows.
inline std::string Pattern(size_t count) {
  std::string data(count, '\0');
  for (size_t k = 0; k < count; ++k) data[k] = static_cast<char>((k * 7 + k / 251) & 255);
  return data;
}

}  // namespace wave_files
