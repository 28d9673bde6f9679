// Fuzz target: the two tables read from disk at start-up, the colour (shade)
// table "sys\qv.ct" through LoadShadeTable and the square-root table
// "sys\sqrt.dat" as LoadSqrtTable reads it. The shade table holds the file's
// bytes (read row by row) and then its old ones; the spans are built from the table
// that resulted; the root table holds the file's bytes and then its old ones.
//
// Inputs are capped at the larger table's size (65536 bytes): neither reader
// reads further.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr size_t TableSize = 65536, Guard = 64, SpansSize = 256 * ShadeSpanBlock;

// Whether the bytes are all of one value.
bool AllAre(const uint8_t* bytes, size_t count, uint8_t value) {
  static const std::vector<uint8_t> fill33(SpansSize + 2 * Guard, 0x33), fill44(SpansSize + 2 * Guard, 0x44),
      fill55(SpansSize + 2 * Guard, 0x55);
  const std::vector<uint8_t>& fill = value == 0x33 ? fill33 : value == 0x44 ? fill44 : fill55;
  return std::memcmp(bytes, fill.data(), count) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > TableSize) size = TableSize;
  const std::string path = fuzz::WriteInput("table.dat", data, size);

  static std::vector<uint8_t> table(Guard + TableSize + Guard), spans(Guard + SpansSize + Guard);
  std::memset(table.data(), 0x33, table.size());
  std::memset(spans.data(), 0x44, spans.size());
  ShadeTable = table.data() + Guard;
  ShadeSpans = spans.data() + Guard;
  LoadShadeTable(path);
  fuzz::Require(std::memcmp(ShadeTable, data, size) == 0);
  fuzz::Require(AllAre(ShadeTable + size, TableSize - size, 0x33));
  fuzz::Require(AllAre(table.data(), Guard, 0x33) && AllAre(table.data() + Guard + TableSize, Guard, 0x33));
  fuzz::Require(AllAre(spans.data(), Guard, 0x44) && AllAre(spans.data() + Guard + SpansSize, Guard, 0x44));
  // The longest span of each colour starts at the table's row 208.
  for (int32_t c = 0; c < 256; ++c) {
    const uint8_t* longest =
        ShadeSpans + c * ShadeSpanBlock + ShadeSpanLongest * (ShadeSpanLongest - 1) / 2;
    fuzz::Require(longest[0] == ShadeTable[208 * 256 + c]);
  }
  ShadeTable = nullptr;
  ShadeSpans = nullptr;

  std::memset(SqrtTable, 0x55, sizeof SqrtTable);
  ReadFileInto(path, SqrtTable, static_cast<int32_t>(sizeof SqrtTable));
  fuzz::Require(std::memcmp(SqrtTable, data, size) == 0);
  fuzz::Require(AllAre(SqrtTable + size, sizeof SqrtTable - size, 0x55));
  for (int64_t v : {int64_t{0}, static_cast<int64_t>(size / 2), int64_t{65535}})
    fuzz::Require(SqrtLookup(v) == SqrtTable[v]);
  fuzz::Require(SqrtLookup(-1) == 0 && SqrtLookup(int64_t{1} << 40) == 1 << 20);
  return 0;
}
