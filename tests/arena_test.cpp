// The arena: one zero-filled block, bottom and top growing toward each other.
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/krgdx.h"
#include "engine/krx.h"

namespace {

class ArenaTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InitArena()); }
  // Also runs after a test that has freed the arena itself, so it relies on a repeated FreeArena
  // doing no harm.
  void TearDown() override { FreeArena(); }

  static uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }
  static int32_t Offset(const void* p) { return static_cast<int32_t>(static_cast<const uint8_t*>(p) - ArenaBase); }
};

TEST_F(ArenaTest, StartsEmptyZeroFilledAndWithTheTopOnAPageBoundary) {
  EXPECT_EQ(ArenaBottom, 0);
  EXPECT_EQ(ArenaUsed, 0);
  // ArenaTop is an offset, so the base address is added before the alignment check. Aligning the
  // top may cost less than one 64 KB page, which the two bounds below pin down.
  EXPECT_EQ((Address(ArenaBase) + ArenaTop) % 65536, 0u);
  EXPECT_LE(ArenaTop, ArenaSize);
  EXPECT_GT(ArenaTop, ArenaSize - 65536);

  // Dirty the block, then set it up again: it comes back zero-filled.
  std::memset(ArenaBase, 0xA5, ArenaSize);
  FreeArena();
  ASSERT_TRUE(InitArena());
  for (int32_t i = 0; i < ArenaSize; ++i)
    ASSERT_EQ(ArenaBase[i], 0) << "at " << i;
}

TEST_F(ArenaTest, TopAllocationsAreUnroundedAndTheFirstPageIsAligned) {
  const int32_t top = ArenaTop;
  void* page = AllocTop(65536);
  EXPECT_EQ(Address(page) % 65536, 0u);
  EXPECT_EQ(Offset(page), top - 65536);
  void* odd = AllocTop(3);
  EXPECT_EQ(Offset(odd), top - 65539);
  // The 3 odd bytes are not padded away: 65536 + 3 + 65536 = 131075, so this second page is no
  // longer aligned.
  void* next = AllocTop(65536);
  EXPECT_EQ(Offset(next), top - 131075);
  EXPECT_EQ(ArenaTop, top - 131075);
  EXPECT_EQ(ArenaUsed, 131075);
}

TEST_F(ArenaTest, BottomAllocationsRoundUpToFourButCountWhatWasAsked) {
  // Each offset is the sum of the earlier sizes rounded up to four: 1 takes 4, 5 takes 8, and 0
  // takes nothing, so 16 appears twice. ArenaUsed ends at 23 while ArenaBottom ends at 36.
  struct Step {
    int32_t size, offset;
  } steps[] = {{1, 0}, {4, 4}, {5, 8}, {0, 16}, {2, 16}, {7, 20}, {3, 28}, {1, 32}};
  int32_t used = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.size);
    EXPECT_EQ(Offset(AllocBottom(step.size)), step.offset);
    used += step.size;
    EXPECT_EQ(ArenaUsed, used);
  }
  EXPECT_EQ(ArenaBottom, 36);
}

TEST_F(ArenaTest, CrossingTopAndBottomIsAFatalError) {
  const int32_t top = ArenaTop;
  AllocTop(65536);
  // Leaves a gap of 8 bytes, so a request for 9 fails from either end.
  AllocBottom(top - 65536 - 8);
  const int32_t bottom = ArenaBottom, used = ArenaUsed;
  EXPECT_THROW(AllocTop(9), GameError);
  EXPECT_THROW(AllocBottom(9), GameError);  // rounds to 12
  EXPECT_THROW(AllocBottom(-4), GameError);
  EXPECT_THROW(AllocTop(-4), GameError);
  // A refused request changes nothing.
  EXPECT_EQ(ArenaBottom, bottom);
  EXPECT_EQ(ArenaTop, top - 65536);
  EXPECT_EQ(ArenaUsed, used);
  // The last bytes can still be taken, exactly up to the top.
  AllocBottom(5);
  // The 5 bytes were rounded up to 8, which closes the gap exactly; meeting is allowed, crossing
  // is not.
  EXPECT_EQ(ArenaBottom, ArenaTop);
  EXPECT_THROW(AllocTop(1), GameError);
  EXPECT_NO_THROW(AllocTop(0));
}

TEST_F(ArenaTest, FreeArenaResetsAndRequestsWithoutAnArenaFail) {
  AllocBottom(100);
  FreeArena();
  EXPECT_EQ(ArenaBase, nullptr);
  EXPECT_EQ(ArenaBottom, 0);
  EXPECT_EQ(ArenaTop, 0);
  EXPECT_EQ(ArenaUsed, 0);
  FreeArena();  // a second shut-down is harmless
  EXPECT_THROW(AllocBottom(4), GameError);
  EXPECT_THROW(AllocTop(4), GameError);
}

}  // namespace
