// The run-length packed file: exact records, round trips, damaged input.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int Pad = -1;  // a pad byte: any value

Bytes Distinct(int n) {
  Bytes bytes;
  for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(i));
  return bytes;
}

// Packs a copy of the data in a buffer with exactly the room the packer
// needs; the packed bytes, or nothing with ok false.
Bytes Pack(const Bytes& data, bool& ok) {
  Bytes buffer(data);
  buffer.resize(data.size() + PackSlack, 0xEE);
  int32_t packed = PackRle(buffer.data(), static_cast<int32_t>(data.size()));
  ok = packed >= 0;
  if (!ok) {
    // A failed packing leaves the data as it was.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.begin()));
    return {};
  }
  buffer.resize(static_cast<size_t>(packed));
  return buffer;
}

// Unpacks in a buffer of exactly max(length, capacity) bytes, so that any
// write or read outside it is caught by the address sanitizer.
Bytes Unpack(const Bytes& packed, int32_t capacity) {
  Bytes buffer(packed);
  buffer.resize(std::max(packed.size(), static_cast<size_t>(capacity)));
  int32_t unpacked = UnpackRle(buffer.data(), static_cast<int32_t>(packed.size()), capacity);
  EXPECT_GE(unpacked, 0);
  EXPECT_LE(unpacked, capacity);
  buffer.resize(static_cast<size_t>(std::max(unpacked, 0)));
  return buffer;
}

// Checks the writer's rules: records at even offsets, literal records of 2
// to 127 bytes, runs of 1 to 127, and the file ending with its end record.
void ExpectWellFormed(const Bytes& packed) {
  size_t at = 0;
  for (;;) {
    at = (at + 1) & ~size_t{1};
    ASSERT_LT(at, packed.size()) << "no end record";
    int8_t c = static_cast<int8_t>(packed[at]);
    if (c == 0) break;
    ASSERT_NE(c, -128) << "at " << at;
    ASSERT_NE(c, 1) << "a one-byte literal at " << at;
    at += c > 0 ? 1 + static_cast<size_t>(c) : 2;
  }
  EXPECT_EQ(at + 1, packed.size()) << "the file ends with its end record";
}

TEST(PackRle, WorkedExamples) {
  auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
  Bytes equal200(200, 'X');
  Bytes distinct127 = Distinct(127), distinct128 = Distinct(128);
  std::vector<int> literal127 = {0x7F};
  literal127.insert(literal127.end(), distinct127.begin(), distinct127.end());
  std::vector<int> packed127 = literal127, packed128 = literal127;
  packed127.push_back(0x00);
  packed128.insert(packed128.end(), {0xFF, 127, 0x00});

  struct Case {
    const char* what;
    Bytes input;
    bool fails;
    std::vector<int> packed;
  } cases[] = {
      {"A B B B", text("ABBB"), false, {0x02, 'A', 'B', Pad, 0xFE, 'B', 0x00}},
      {"one byte", text("X"), false, {0xFF, 'X', 0x00}},
      {"200 equal bytes", equal200, false, {0x81, 'X', 0xB7, 'X', 0x00}},
      {"127 distinct bytes", distinct127, false, packed127},
      {"128 distinct bytes", distinct128, false, packed128},
      {"even literal, then a pad", text("ABCDDDD"), false, {0x04, 'A', 'B', 'C', 'D', Pad, 0xFD, 'D', 0x00}},
      {"odd literal, no pad", text("ABCCC"), false, {0x03, 'A', 'B', 'C', 0xFE, 'C', 0x00}},
      {"repeat after a literal", text("ABCDEE"), false, {0x05, 'A', 'B', 'C', 'D', 'E', 0xFF, 'E', 0x00}},
      {"A B B C C grows past the input", text("ABBCC"), true, {}},
      {"empty", {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool ok;
    Bytes packed = Pack(c.input, ok);
    ASSERT_EQ(ok, !c.fails);
    if (c.fails) continue;
    ASSERT_EQ(packed.size(), c.packed.size());
    for (size_t i = 0; i < packed.size(); ++i) {
      if (c.packed[i] == Pad) continue;
      EXPECT_EQ(packed[i], c.packed[i]) << "at " << i;
    }
    ExpectWellFormed(packed);
    EXPECT_EQ(Unpack(packed, PackedDataLimit), c.input);
  }
}

// Written over its own input, the packer would read back bytes it had just
// written: after A B B C C the record "2 B C" lands on the zeros that follow.
TEST(PackRle, RoundTripsWhereTheOutputWouldOvertakeTheInput) {
  int packedCount = 0;
  for (int zeros = 3; zeros <= 24; ++zeros) {
    SCOPED_TRACE(zeros);
    Bytes input = {'A', 'B', 'B', 'C', 'C'};
    input.resize(input.size() + static_cast<size_t>(zeros), 0);
    bool ok;
    Bytes packed = Pack(input, ok);
    if (!ok) continue;
    ++packedCount;
    ExpectWellFormed(packed);
    EXPECT_EQ(Unpack(packed, PackedDataLimit), input);
  }
  EXPECT_GT(packedCount, 10);
}

TEST(PackRle, RoundTripsOfVariousLengths) {
  std::mt19937 random(20240601);
  for (int32_t length : {1, 2, 3, 126, 127, 128, 129, 254, 255, 256, 1000, 4097, 70356, 131071, 131072}) {
    SCOPED_TRACE(length);
    // Runs of random length mixed with stretches of distinct bytes, as in
    // a replay: this always packs.
    Bytes input;
    while (input.size() < static_cast<size_t>(length)) {
      uint32_t draw = random();
      size_t span = 1 + (draw >> 8) % 300;
      if (draw & 1) {
        input.insert(input.end(), span, static_cast<uint8_t>(draw >> 24));
      } else {
        for (size_t i = 0; i < span % 40; ++i) input.push_back(static_cast<uint8_t>(random()));
      }
    }
    input.resize(static_cast<size_t>(length));
    bool ok;
    Bytes packed = Pack(input, ok);
    ASSERT_TRUE(ok);
    ExpectWellFormed(packed);
    EXPECT_EQ(Unpack(packed, length), input);

    // Noise mostly fails to pack; whatever packs must come back intact.
    Bytes noise(static_cast<size_t>(length));
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random() >> 13);
    packed = Pack(noise, ok);
    if (ok) {
      ExpectWellFormed(packed);
      EXPECT_EQ(Unpack(packed, length), noise);
    }
  }
}

TEST(UnpackRle, DamagedInputStaysInBounds) {
  Bytes many(2200, 0);  // 1100 runs of 127: more than the data limit
  for (size_t i = 0; i < many.size(); i += 2) many[i] = 0x81, many[i + 1] = 'Z';

  struct Case {
    const char* what;
    Bytes packed;
    int32_t capacity;
    Bytes unpacked;
  } cases[] = {
      {"pad bytes are skipped", {0x02, 'A', 'B', 0x7F, 0xFF, 'D', 0x00}, 100, {'A', 'B', 'D'}},
      {"no end record", {0x02, 'A', 'B'}, 100, {'A', 'B'}},
      {"literal cut short", {0x05, 'A', 'B'}, 100, {'A', 'B'}},
      {"run without its byte", {0x02, 'A', 'B', 0x00, 0xFE}, 100, {'A', 'B'}},
      {"count -128", {0x02, 'A', 'B', 0x00, 0x80, 'X', 0xFF, 'Y', 0x00}, 100, {'A', 'B'}},
      {"run beyond the capacity", {0x81, 'X', 0x81, 'X', 0x00}, 200, Bytes(200, 'X')},
      {"literal beyond the capacity", {0x05, 'A', 'B', 'C', 'D', 'E', 0x00}, 3, {'A', 'B', 'C'}},
      {"no capacity", {0xFF, 'X', 0x00}, 0, {}},
      {"empty input", {}, 10, {}},
      {"beyond the data limit", many, 200000, Bytes(static_cast<size_t>(PackedDataLimit), 'Z')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Unpack(c.packed, c.capacity), c.unpacked);
  }
}

// ---- Whole files

class PackFileTest : public testing_support::HeadlessTest {
 protected:
  void WriteBytes(const std::string& name, const Bytes& bytes) {
    folder_.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  Bytes ReadBytes(const std::string& name) {
    std::ifstream in(folder_.path() / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static Bytes ReplayLike(size_t length) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i % 7 == 0 ? i / 7 : i / 500);
    return bytes;
  }
  static Bytes Noise(size_t length) {
    std::mt19937 random(7);
    Bytes bytes(length);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() >> 11);
    return bytes;
  }
};

TEST_F(PackFileTest, RoundTripsAReplayThroughFilesFoundWithoutRegardToCase) {
  fs::create_directory(folder_.path() / "replays");
  Bytes replay = ReplayLike(70356);
  WriteBytes("match.rpx", replay);
  WriteBytes("replays/match.qvr", Bytes(200000, 0xCC));  // replaced whole

  ASSERT_TRUE(PackFile("Match.rpx", "Replays\\match.qvr"));
  Bytes packed = ReadBytes("replays/match.qvr");
  EXPECT_LT(packed.size(), replay.size());
  ExpectWellFormed(packed);

  ASSERT_TRUE(UnpackFile("REPLAYS\\MATCH.QVR", "temp.rpx"));
  EXPECT_EQ(ReadBytes("temp.rpx"), replay);
}

TEST_F(PackFileTest, DataThatCannotBePackedIsStoredAsLiteralRecords) {
  Bytes noise = Noise(70356);
  WriteBytes("noise.rpx", noise);
  ASSERT_TRUE(PackFile("noise.rpx", "noise.qvr"));
  Bytes packed = ReadBytes("noise.qvr");
  EXPECT_GT(packed.size(), noise.size());
  ExpectWellFormed(packed);
  ASSERT_TRUE(UnpackFile("noise.qvr", "back.rpx"));
  EXPECT_EQ(ReadBytes("back.rpx"), noise);

  // An empty source is stored as the end record alone.
  WriteBytes("empty.rpx", {});
  ASSERT_TRUE(PackFile("empty.rpx", "empty.qvr"));
  EXPECT_EQ(ReadBytes("empty.qvr"), Bytes{0x00});
  ASSERT_TRUE(UnpackFile("empty.qvr", "empty.out"));
  EXPECT_TRUE(ReadBytes("empty.out").empty());
}

TEST_F(PackFileTest, ReadsAtMostTheDataLimitOfTheSource) {
  Bytes big = ReplayLike(140000);
  WriteBytes("big.rpx", big);
  ASSERT_TRUE(PackFile("big.rpx", "big.qvr"));
  ASSERT_TRUE(UnpackFile("big.qvr", "big.out"));
  EXPECT_EQ(ReadBytes("big.out"), Bytes(big.begin(), big.begin() + PackedDataLimit));
}

TEST_F(PackFileTest, RefusesWhatCouldNotBeUnpackedWhole) {
  // Noise of the full data limit needs more than the limit even as literal
  // records, and the unpacker reads no more than that.
  WriteBytes("noise.rpx", Noise(static_cast<size_t>(PackedDataLimit)));
  WriteBytes("old.qvr", {0xFF, 'K', 0x00});
  EXPECT_FALSE(PackFile("noise.rpx", "old.qvr"));
  EXPECT_EQ(ReadBytes("old.qvr"), (Bytes{0xFF, 'K', 0x00}));
}

TEST_F(PackFileTest, FailuresWriteNothing) {
  WriteBytes("match.rpx", ReplayLike(1000));
  WriteBytes("match.qvr", {0xFE, 'Q', 0x00});
  EXPECT_FALSE(PackFile("missing.rpx", "new.qvr"));
  EXPECT_FALSE(UnpackFile("missing.qvr", "new.rpx"));
  EXPECT_FALSE(fs::exists(folder_.path() / "new.qvr"));
  EXPECT_FALSE(fs::exists(folder_.path() / "new.rpx"));
  EXPECT_FALSE(PackFile("match.rpx", "no folder\\match.qvr"));
  EXPECT_FALSE(PackFile("match.rpx", "bad|name.qvr"));
  EXPECT_FALSE(UnpackFile("match.qvr", "no folder\\match.rpx"));
  EXPECT_FALSE(UnpackFile("match.qvr", "bad|name.rpx"));
}

TEST_F(PackFileTest, ADamagedFileKeepsWhatUnpacked) {
  WriteBytes("cut.qvr", {0x02, 'A', 'B', 0x00, 0x81});  // cut inside a run
  ASSERT_TRUE(UnpackFile("cut.qvr", "cut.rpx"));
  EXPECT_EQ(ReadBytes("cut.rpx"), (Bytes{'A', 'B'}));
}

}  // namespace
