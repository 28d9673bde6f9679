// The BMP reader: RLE8 escapes, damaged headers and truncated data.
#include <gtest/gtest.h>

#include "engine/krgdx.h"
#include "tests/support/bitmaps.h"
#include "tests/support/testing.h"

namespace {

using testing_support::BmpBytes;
using testing_support::BmpFields;

// Each value is cut to its low eight bits, so the tables below can list plain ints such as 0xAA
// without a cast of their own.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// ---- RLE8

struct RleCase {
  // Becomes the last part of the test's name, so it must be unique in its list and hold only
  // letters, digits and underscores.
  const char* name;
  int32_t width, height;
  // Pairs of count and colour. A count of 0 starts an escape: 0 ends the line, 1 ends the bitmap,
  // 2 is a delta, and 3 or more is an absolute run of that length.
  std::vector<uint8_t> packed;
  // The result DecodeBmpRle8 must return. Where it is false, the pixels are still compared, since
  // damaged data keeps what was drawn before the fault.
  bool complete;
  std::vector<uint8_t> pixels;  // rows bottom-up; the untouched rest stays 0
};

class RleTest : public ::testing::TestWithParam<RleCase> {};

TEST_P(RleTest, DecodesWithinThePicture) {
  const RleCase& c = GetParam();
  const size_t size = static_cast<size_t>(c.width) * static_cast<size_t>(c.height);
  // Guard bytes on both sides catch a write outside the picture.
  std::vector<uint8_t> buffer(size + 32, 0xEE);
  // 16 guard bytes lie before the picture and 16 after it. For a 4 x 1 picture the buffer has 36
  // bytes, and the picture takes bytes 16 to 19.
  uint8_t* picture = buffer.data() + 16;
  // Codes may skip pixels, and those are expected as 0. Without this fill they could still show
  // the guard value.
  std::fill(picture, picture + size, 0);
  EXPECT_EQ(DecodeBmpRle8(c.packed.data(), static_cast<int32_t>(c.packed.size()), picture, c.width, c.height),
            c.complete);
  // Vectors compare by length too, so a case must list all width x height pixels, even those that
  // stay 0.
  EXPECT_EQ(std::vector<uint8_t>(picture, picture + size), c.pixels);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(buffer[static_cast<size_t>(i)], 0xEE);
    EXPECT_EQ(buffer[16 + size + static_cast<size_t>(i)], 0xEE);
  }
}

// A run may cross the end of a row: 6 pixels of colour 1 fill all of a 2 x 2 picture before the
// decoder stops. An end of line after an exactly full row still moves up by only one row. In the
// delta case the first pixel leaves the position at x = 1, and the move leads to x = 3 in row 1,
// which is index 1 * 4 + 3 = 7. An absolute run that lacks data draws nothing, while one that is
// too long for the picture draws what fits.
INSTANTIATE_TEST_SUITE_P(
    Escapes, RleTest,
    ::testing::Values(
        RleCase{"Run", 4, 1, Bytes({3, 7, 0, 1}), true, Bytes({7, 7, 7, 0})},
        // End of line: the next pair starts the next row, whatever is left.
        RleCase{"EndOfLine", 4, 2, Bytes({2, 5, 0, 0, 1, 6, 0, 1}), true, Bytes({5, 5, 0, 0, 6, 0, 0, 0})},
        // End of line after a full row goes to the row after it.
        RleCase{"FullRowThenEndOfLine", 2, 2, Bytes({2, 5, 0, 0, 2, 6, 0, 1}), true, Bytes({5, 5, 6, 6})},
        // End of bitmap: nothing after it is read.
        RleCase{"EndOfBitmap", 4, 1, Bytes({1, 9, 0, 1, 3, 8}), true, Bytes({9, 0, 0, 0})},
        // Delta: right by 2 and up by 1 row.
        RleCase{"Delta", 4, 2, Bytes({1, 3, 0, 2, 2, 1, 1, 4, 0, 1}), true, Bytes({3, 0, 0, 0, 0, 0, 0, 4})},
        // An odd absolute run is padded to an even length.
        RleCase{"OddAbsoluteRun", 4, 1, Bytes({0, 3, 1, 2, 3, 0xAA, 1, 4, 0, 1}), true, Bytes({1, 2, 3, 4})},
        RleCase{"EvenAbsoluteRun", 4, 1, Bytes({0, 4, 1, 2, 3, 4, 0, 1}), true, Bytes({1, 2, 3, 4})},
        // Data that ends between pairs keeps what it drew.
        RleCase{"NoEndMark", 4, 1, Bytes({2, 6}), true, Bytes({6, 6, 0, 0})},
        // Damaged data stops at the picture's end and at its own end.
        RleCase{"RunPastThePicture", 2, 2, Bytes({6, 1, 0, 1}), false, Bytes({1, 1, 1, 1})},
        RleCase{"EndOfLinePastTheLastRow", 2, 1, Bytes({0, 0, 1, 5, 0, 1}), false, Bytes({0, 0})},
        RleCase{"DeltaPastThePicture", 2, 2, Bytes({0, 2, 0, 5, 1, 5, 0, 1}), false, Bytes({0, 0, 0, 0})},
        RleCase{"AbsoluteRunPastTheData", 4, 1, Bytes({0, 4, 1, 2}), false, Bytes({0, 0, 0, 0})},
        RleCase{"AbsoluteRunPastThePicture", 2, 1, Bytes({0, 3, 1, 2, 3, 0}), false, Bytes({1, 2})},
        RleCase{"PairCutInHalf", 4, 1, Bytes({2, 6, 3}), false, Bytes({6, 6, 0, 0})},
        RleCase{"DeltaCutShort", 4, 1, Bytes({0, 2, 1}), false, Bytes({0, 0, 0, 0})}),
    [](const ::testing::TestParamInfo<RleCase>& info) { return std::string(info.param.name); });

// ---- Whole files

TEST(BmpFile, UncompressedRowsStayBottomUpWithTheirColours) {
  BmpFields fields;
  fields.width = 4;
  fields.height = 2;
  // The width is a multiple of four, so the rows need no padding bytes in the file.
  fields.data = Bytes({1, 2, 3, 4, 5, 6, 7, 8});
  const std::string file = BmpBytes(fields);
  TBitmapFile bitmap;
  std::string fault;
  ASSERT_TRUE(ParseBitmap(reinterpret_cast<const uint8_t*>(file.data()), file.size(), bitmap, fault)) << fault;
  EXPECT_EQ(bitmap.width, 4);
  EXPECT_EQ(bitmap.height, 2);
  EXPECT_EQ(bitmap.pixels, Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
  // The table stores blue, green, red.
  EXPECT_EQ(bitmap.colours[10].red, 10);
  // Entry 10 holds three different values, 10, 30 and 245, so a swap of any two channels would
  // show.
  EXPECT_EQ(bitmap.colours[10].green, 30);
  EXPECT_EQ(bitmap.colours[10].blue, 245);
}

TEST(BmpFile, CompressedPixelsAreDecoded) {
  BmpFields fields;
  fields.width = 4;
  fields.height = 2;
  fields.compression = 1;
  // The run 4, 9 fills the bottom row and 0, 0 goes up one row. Then 0, 3 copies 1, 2, 3 and skips
  // one padding byte, and 0, 1 ends the picture. The last pixel is never drawn and must come back
  // as 0.
  fields.data = Bytes({4, 9, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1});
  const std::string file = BmpBytes(fields);
  TBitmapFile bitmap;
  std::string fault;
  ASSERT_TRUE(ParseBitmap(reinterpret_cast<const uint8_t*>(file.data()), file.size(), bitmap, fault)) << fault;
  EXPECT_EQ(bitmap.pixels, Bytes({9, 9, 9, 9, 1, 2, 3, 0}));
}

struct DamageCase {
  const char* name;
  // Changes the fields of a sound 8 x 4 picture before BmpBytes turns them into a file.
  std::function<void(BmpFields&)> damage;
  // Applied after the file is built, so the headers still describe the whole picture. It must not
  // exceed the file's length, or the subtraction in the test would wrap.
  size_t cut;  // bytes cut off the end of the file
  const char* fault;  // part of the message
};

class DamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageTest, IsRefusedWithAReason) {
  BmpFields fields;
  fields.width = 8;
  fields.height = 4;
  // One byte for each of the 8 x 4 pixels, so a case fails through its own damage and not through
  // lack of data.
  fields.data.assign(32, 5);
  GetParam().damage(fields);
  std::string file = BmpBytes(fields);
  file.resize(file.size() - GetParam().cut);
  TBitmapFile bitmap;
  std::string fault;
  EXPECT_FALSE(ParseBitmap(reinterpret_cast<const uint8_t*>(file.data()), file.size(), bitmap, fault));
  // The text is checked as well as the refusal, since a file refused for some other reason would
  // not prove that this damage was noticed.
  EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
}

// The order of the reader's checks matters to some cases. The 8192 x 8192 picture still carries
// only 32 bytes of pixels, yet the size must be named and not the lack of data. A cut of 1 byte
// reaches only the pixels; a cut of 33 removes all 32 of them and one byte of the colour table.
INSTANTIATE_TEST_SUITE_P(
    Headers, DamageTest,
    ::testing::Values(
        DamageCase{"ZeroWidth", [](BmpFields& s) { s.width = 0; }, 0, "width"},
        DamageCase{"NegativeWidth", [](BmpFields& s) { s.width = -8; }, 0, "width"},
        DamageCase{"HugeWidth", [](BmpFields& s) { s.width = 1 << 30; }, 0, "width"},
        DamageCase{"TopDownHeight", [](BmpFields& s) { s.height = -4; }, 0, "height"},
        DamageCase{"TooManyPixels", [](BmpFields& s) { s.width = 8192; s.height = 8192; }, 0, "too large"},
        DamageCase{"TrueColour", [](BmpFields& s) { s.bitCount = 24; }, 0, "bits per pixel"},
        DamageCase{"FourBits", [](BmpFields& s) { s.bitCount = 4; }, 0, "bits per pixel"},
        DamageCase{"Rle4", [](BmpFields& s) { s.compression = 2; }, 0, "compression"},
        DamageCase{"SixteenColours", [](BmpFields& s) { s.coloursUsed = 16; }, 0, "colours"},
        DamageCase{"ImageSizeTooSmall", [](BmpFields& s) { s.imageSize = 16; }, 0, "image size"},
        DamageCase{"TruncatedPixels", [](BmpFields&) {}, 1, "past the end"},
        DamageCase{"TruncatedColours", [](BmpFields&) {}, 33, "too short"},
        DamageCase{"PackedPastTheFile",
                   [](BmpFields& s) {
                     s.compression = 1;
                     // These codes are sound by themselves: a full row of 8, then the end mark.
                     // Only the stated size of 400 bytes is wrong.
                     s.data = Bytes({8, 1, 0, 1});
                     s.imageSize = 400;
                   },
                   0, "past the end"},
        DamageCase{"PackedRunPastThePicture",
                   [](BmpFields& s) {
                     s.compression = 1;
                     // A run of 255 cannot fit into 32 pixels, so the decoder's failure has to
                     // reach the caller as a message.
                     s.data = Bytes({255, 1, 0, 1});
                   },
                   0, "damaged"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(BmpFile, ImageSizeZeroStandsForThePicture) {
  BmpFields fields;
  fields.width = 4;
  fields.height = 1;
  // With no size given, the reader has to work out 4 x 1 = 4 bytes from the width and height.
  fields.imageSize = 0;
  fields.data = Bytes({1, 2, 3, 4});
  const std::string file = BmpBytes(fields);
  TBitmapFile bitmap;
  std::string fault;
  EXPECT_TRUE(ParseBitmap(reinterpret_cast<const uint8_t*>(file.data()), file.size(), bitmap, fault)) << fault;
}

// Needs a name other than BmpFile, because GoogleTest does not allow TEST and TEST_F in one suite.
class BmpFileTest : public testing_support::HeadlessTest {};

TEST_F(BmpFileTest, MissingFileIsReported) {
  TBitmapFile bitmap;
  std::string fault;
  EXPECT_FALSE(ReadBitmapFile("gfx\\none.bmp", bitmap, fault));
  EXPECT_NE(fault.find("missing"), std::string::npos);
}

TEST_F(BmpFileTest, NamesAreFoundWithoutRegardToCase) {
  // The name is written with a slash and asked for with a backslash, so the separator is covered
  // as well as the case. Each pixel holds its x, which makes the check below independent of the
  // row order.
  folder_.Write("gfx/Pic.bmp", testing_support::PictureBmp(4, 4, [](int x, int) { return static_cast<uint8_t>(x); }));
  TBitmapFile bitmap;
  std::string fault;
  ASSERT_TRUE(ReadBitmapFile("GFX\\pic.BMP", bitmap, fault)) << fault;
  EXPECT_EQ(bitmap.pixels[1], 1);
}

}  // namespace
