// The frame timer's arithmetic and the engine's small utilities.
#include <string>

#include "engine/krgdx.h"
#include "engine/krx.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;
using testing_support::HeadlessTest;

// One counter frequency and the periods expected from it, rounded to whole ticks.
struct TimerCase {
  int64_t frequency;
  int64_t ticksPerFrame;
  int64_t averageRenderTime;
  int64_t ticksPerMs;
};

// Graphics start from the game's own data.
class GraphicsTest : public testing_support::GameDataTest {
 protected:
  // Graphics are shut down before the base class takes its own setup apart. This also runs after a
  // failed ASSERT, so the next test does not inherit open graphics.
  void TearDown() override {
    ShutdownGraphics();
    GameDataTest::TearDown();
  }
};

class TimerTest : public GraphicsTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, PeriodsFollowTheCounterFrequency) {
  const TimerCase& c = GetParam();
  // The frequency has to be in place before calibration, which derives the periods from it.
  // TicksPerMs is read after InitGraphics.
  headless::SetFrequency(c.frequency);
  CalibrateFrameTimer();
  EXPECT_EQ(TicksPerFrame, c.ticksPerFrame);
  EXPECT_EQ(AverageRenderTime, c.averageRenderTime);
  ASSERT_TRUE(InitGraphics(640, 480));
  EXPECT_EQ(TicksPerMs, c.ticksPerMs);
}

// The average is half of the already rounded frame period: at 10000000 a frame is 166667 ticks,
// whose half, 83333.5, goes to the even 83334. Half of the unrounded period would give 83333.
INSTANTIATE_TEST_SUITE_P(Frequencies, TimerTest,
                         ::testing::Values(
                             // 59659.08 ticks a frame; half of it, 29829.5, goes to even
                             TimerCase{3579545, 59659, 29830, 3580},
                             TimerCase{1193182, 19886, 9943, 1193},
                             TimerCase{10000000, 166667, 83334, 10000},
                             TimerCase{1000000000, 16666667, 8333334, 1000000}));

TEST_F(GraphicsTest, TimeMsGrowsByAThousandEachSecond) {
  headless::SetFrequency(1000000);
  EXPECT_EQ(TimeMs(), 0) << "no milliseconds before graphics start";
  ASSERT_TRUE(InitGraphics(640, 480));
  // Only the difference is compared, so the counter's value at the start does not matter. At this
  // frequency a millisecond is 1000 ticks.
  const int32_t before = TimeMs();
  headless::Advance(1000000);
  EXPECT_EQ(TimeMs() - before, 1000);
}

TEST_F(HeadlessTest, SyncFrameSetsTheDeadlineOnePeriodAfterABlank) {
  headless::SetFrequency(3579545);
  CalibrateFrameTimer();
  // 12345 ticks is still inside the first period of 59659, so the wait must end at blank number 1.
  headless::Advance(12345);
  SyncFrame();
  EXPECT_EQ(headless::VerticalBlankWaits(), 1);
  // The deadline is one frame after the moment the blank began (plus the
  // tick the counter read itself takes).
  const int64_t blank = FrameDeadline - TicksPerFrame - 1;
  EXPECT_EQ(blank, 1 * 3579545 / 60);
}

struct TokenCase {
  std::string text;
  std::string field;
  std::string rest;
};

class NextTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(NextTokenTest, CutsTheFirstField) {
  // The field starts out filled, so the cases that expect an empty one prove that it is
  // overwritten. The text is a copy because NextToken cuts it in place.
  std::string text = GetParam().text, field = "stale";
  NextToken(text, ';', field);
  EXPECT_EQ(field, GetParam().field);
  EXPECT_EQ(text, GetParam().rest);
}

// Leading separators are skipped, but just one is consumed after the field, so "a;;b" leaves ";b".
// The 300-character field must come back whole.
INSTANTIATE_TEST_SUITE_P(Texts, NextTokenTest,
                         ::testing::Values(TokenCase{";;abc;def", "abc", "def"},
                                           TokenCase{"abc", "abc", ""},
                                           TokenCase{"", "", ""},
                                           TokenCase{";;;", "", ""},
                                           TokenCase{"a;;b", "a", ";b"},
                                           TokenCase{std::string(300, 'x') + ";y",
                                                     std::string(300, 'x'), "y"}));

TEST(SmallUtilities, SafeSqrtIsZeroForNonPositive) {
  // A plain square root would give NaN for the negative value.
  EXPECT_EQ(SafeSqrt(-4.0f), 0.0f);
  EXPECT_EQ(SafeSqrt(0.0f), 0.0f);
  EXPECT_EQ(SafeSqrt(16.0f), 4.0f);
  EXPECT_EQ(IntMin(-3, 2), -3);
  EXPECT_EQ(IntMax(-3, 2), 2);
}

TEST(SmallUtilities, ReleaseInterfaceClearsAHeldReferenceOnce) {
  int object = 7;
  int* ref = &object;
  // The result tells whether there was a reference to clear, so a second call is harmless and
  // returns false.
  EXPECT_TRUE(ReleaseInterface(ref));
  EXPECT_EQ(ref, nullptr);
  EXPECT_FALSE(ReleaseInterface(ref));
  EXPECT_EQ(object, 7);  // nothing is given back but the reference
}

TEST_F(HeadlessTest, DebugLogAppendsStampedLines) {
  DebugLog("first");
  DebugLog("second");
  std::FILE* file = std::fopen("qvdebug.txt", "rb");
  ASSERT_NE(file, nullptr);
  char line[128];
  for (const char* text : {"first", "second"}) {
    // The stamp takes 19 characters, the gap two and the newline one, which makes the 22 added to
    // the text's length. Finding the second entry after the first shows that the log is appended
    // to.
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    std::string entry(line);
    // "[dd/mm/yy hh:mm:ss]  text"
    ASSERT_EQ(entry.size(), 22 + std::string(text).size());
    EXPECT_EQ(entry[0], '[');
    EXPECT_EQ(entry[3], '/');
    EXPECT_EQ(entry[6], '/');
    EXPECT_EQ(entry[12], ':');
    EXPECT_EQ(entry.substr(18, 3), "]  ");
    EXPECT_EQ(entry.substr(21), std::string(text) + "\n");
  }
  std::fclose(file);
}

TEST_F(HeadlessTest, DebugLogThatCannotBeWrittenIsLeftAlone) {
  // A directory that bears the log's name makes opening the file fail.
  std::filesystem::create_directory(folder_.path() / "qvdebug.txt");
  EXPECT_NO_THROW(DebugLog("lost"));
}

}  // namespace
