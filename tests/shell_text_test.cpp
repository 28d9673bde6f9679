// Text helpers.
#include <cstring>

#include <gtest/gtest.h>

#include "game/shell/shell.h"

namespace {

// Without a hash in the text, the insert goes in front of it, as " scores" with "Smith" shows.
// Later hashes stay as they are.
TEST(TextHelpers, FillHashReplacesTheFirstHashOnly) {
  EXPECT_EQ(FillHash("Overwrite # ?", "MATCH1"), "Overwrite MATCH1 ?");
  EXPECT_EQ(FillHash("# and #", "A"), "A and #");
  EXPECT_EQ(FillHash(" scores", "Smith"), "Smith scores");
  EXPECT_EQ(FillHash("#", ""), "");
}

// A start below 1 is taken as 1 without shortening the count, so from 0 with count 2 still gives
// "AB". A start past the end, or a count of zero or less, gives an empty text.
TEST(TextHelpers, SubTextCountsFromOne) {
  struct Case {
    const char* text;
    int32_t from, count;
    const char* result;
  } cases[] = {
      {"ABCDEF", 3, 2, "CD"}, {"ABC", 2, 10, "BC"}, {"ABC", 0, 2, "AB"}, {"ABC", -5, 1, "A"},
      {"ABC", 4, 1, ""},      {"ABC", 1, 0, ""},    {"ABC", 1, -3, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SubText(c.text, c.from, c.count), c.result) << c.text << " " << c.from;
}

TEST(TextHelpers, BuiltTextsStopAt255Characters) {
  const std::string long_text(300, 'x');
  EXPECT_EQ(Concat(long_text, "y").size(), 255u);
  // One "a" and 254 of the 300 characters fill the limit of 255, so the "b" after the hash is
  // lost.
  EXPECT_EQ(FillHash("a#b", long_text), "a" + std::string(254, 'x'));
  EXPECT_EQ(SubText(long_text, 1, 400).size(), 255u);
  EXPECT_EQ(Concat("ab", "cd"), "abcd");
}

TEST(TextHelpers, NumbersAndPowers) {
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(IntText(-42), "-42");
  // The smallest value has no positive counterpart in 32 bits, so simply negating it first would
  // overflow.
  EXPECT_EQ(IntText(INT32_MIN), "-2147483648");
  EXPECT_EQ(IntPower(2, 0), 1);
  EXPECT_EQ(IntPower(3, 4), 81);
  // Exponents below zero give 1, the same as exponent 0.
  EXPECT_EQ(IntPower(5, -1), 1);
  EXPECT_EQ(IntPower(2, 31), INT32_MIN);  // wraps as 32-bit arithmetic does
  EXPECT_EQ(IntPower(2, 32), 0);
  struct {
    int32_t a, log;
  } logs[] = {{-3, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {7, 2}, {48, 5}, {64, 6}, {INT32_MAX, 30}};
  // Log2 rounds down, so 48 gives 5 because 32 <= 48 < 64. Zero is the answer for the negative
  // input.
  for (const auto& c : logs) EXPECT_EQ(Log2(c.a), c.log) << c.a;
}

TEST(TextHelpers, TextEqualsMindsCase) {
  EXPECT_FALSE(TextEquals("Off", "off"));
  EXPECT_TRUE(TextEquals("Off", "Off"));
  EXPECT_FALSE(TextEquals("Off", "Off "));
}

// One byte of each field is kept for the terminator: 8 bytes hold "much to", and 16 hold the 15
// characters of "Half Length>10 ".
TEST(TextHelpers, FieldWritesStayInsideTheField) {
  char field[8];
  std::memset(field, '#', sizeof(field));
  SetText(field, "much too long");
  EXPECT_STREQ(field, "much to");

  char joined[16] = "";
  JoinTab(joined, "Half Length", "10 Mins");
  EXPECT_STREQ(joined, "Half Length>10 ");

  char built[12] = "";
  ConcatInto(built, "Week ", "12");
  AppendText(built, " of 38");
  EXPECT_STREQ(built, "Week 12 of ");
  AppendText(built, "more");  // a full field takes nothing more
  EXPECT_STREQ(built, "Week 12 of ");

  char copy[6] = "abc";
  CopyText(copy, FieldText(copy).substr(1));  // a source inside the buffer itself
  EXPECT_STREQ(copy, "bc");
}

TEST(TextHelpers, FieldTextStopsAtTheFieldEnd) {
  // No terminator here, so the length has to come from the array's size; a plain C string read
  // would run past the end.
  const char unterminated[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(FieldText(unterminated), "abcd");
  const char terminated[4] = {'a', 0, 'c', 'd'};
  EXPECT_EQ(FieldText(terminated), "a");
}

}  // namespace
