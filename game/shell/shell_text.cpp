// Text helpers: building, copying and joining the game's texts.
#include <cstring>

#include "game/shell/shell.h"

namespace {

// Cuts a result to ResultTextLimit bytes. Concat, FillHash and SubText return through it;
// ConcatInto and JoinTab do not, as the size of their target buffer bounds them.
std::string Limited(std::string text) {
  if (text.size() > ResultTextLimit) text.resize(ResultTextLimit);
  return text;
}

}  // namespace

std::string_view FieldText(const char* field, size_t size) {
  // The search stops at size, so a field filled to its last byte without a zero gives all its
  // bytes. The view points into the field and is good only while the field stays unchanged.
  const void* end = std::memchr(field, 0, size);
  return std::string_view(field, end ? static_cast<const char*>(end) - field : size);
}

bool TextEquals(std::string_view a, std::string_view b) { return a == b; }

void SetText(char* buffer, size_t size, std::string_view text) {
  if (size == 0) return;
  // One byte is kept for the closing zero: a buffer of 8 takes at most 7 characters, and longer
  // text is cut.
  const size_t length = text.size() < size - 1 ? text.size() : size - 1;
  // The source may be a part of the buffer itself.
  std::memmove(buffer, text.data(), length);
  buffer[length] = 0;
}

void AppendText(char* buffer, size_t size, std::string_view text) {
  if (size == 0) return;
  const size_t used = FieldText(buffer, size).size();
  if (used >= size) {  // a field without its zero byte: it ends at its last byte
    buffer[size - 1] = 0;
    return;
  }
  // Here used is below size, so at least the zero fits. With size 8 and 5 characters in use,
  // SetText gets 3 bytes and adds at most 2 characters.
  SetText(buffer + used, size - used, text);
}

void ConcatInto(char* buffer, size_t size, std::string_view a, std::string_view b) {
  // Joined in a string of its own first, so a or b may be views into the buffer that is then
  // overwritten.
  const std::string joined = std::string(a) + std::string(b);
  SetText(buffer, size, joined);
}

void JoinTab(char* buffer, size_t size, std::string_view label, std::string_view value) {
  const std::string joined = std::string(label) + ">" + std::string(value);
  SetText(buffer, size, joined);
}

std::string Concat(std::string_view a, std::string_view b) {
  return Limited(std::string(a) + std::string(b));
}

std::string FillHash(std::string_view pattern, std::string_view text) {
  const size_t hash = pattern.find('#');
  // Without a '#' the text goes in front of the pattern. Otherwise only the first '#' is replaced:
  // "#-#" with "3" gives "3-#".
  if (hash == std::string_view::npos) return Limited(std::string(text) + std::string(pattern));
  return Limited(std::string(pattern.substr(0, hash)) + std::string(text) +
                 std::string(pattern.substr(hash + 1)));
}

std::string SubText(std::string_view text, int32_t from, int32_t count) {
  if (from < 1) from = 1;
  // Positions count from 1: from 3 and count 2 of "stadium" give "ad". A start past the end gives
  // an empty text, and a count past the end stops there.
  const size_t start = static_cast<size_t>(from) - 1;
  if (count <= 0 || start >= text.size()) return {};
  return Limited(std::string(text.substr(start, static_cast<size_t>(count))));
}

std::string IntText(int32_t n) { return std::to_string(n); }

int32_t IntPower(int32_t a, int32_t n) {
  // Squaring gives the same wrapped product as n multiplications.
  uint32_t result = 1, base = static_cast<uint32_t>(a);
  // An exponent of zero or less gives 1. For 3 to the 5th, the bits 101 multiply in 3 and then 81,
  // giving 243. Unsigned arithmetic makes overflow wrap instead of being undefined.
  for (uint32_t e = n > 0 ? static_cast<uint32_t>(n) : 0; e != 0; e >>= 1) {
    if (e & 1) result *= base;
    base *= base;
  }
  return static_cast<int32_t>(result);
}

int32_t Log2(int32_t a) {
  int32_t count = 0;
  // Counts the powers of two from 2 up to a: 10 gives 3 (2, 4, 8), and anything below 2 gives 0.
  // The 64-bit b can step past the largest int32, so the loop ends.
  for (int64_t b = 2; b <= a; b *= 2) ++count;
  return count;
}
