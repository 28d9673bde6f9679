// One match of the 3D board build on the headless machine, Keys 1 against
// the Computer with one-minute halves: the keys' player answers his team
// sheet and stands idle (taking his side's throw-ins), and the match, every
// frame drawn on the board, must run to full time. Unoptimised builds draw
// those frames many times slower, and there the match is left at half time.
#include <algorithm>
#include <iterator>
#include <string>

#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/fx_board.h"
#include "tests/support/idle_player.h"

namespace {

namespace headless = platform::headless;

#ifdef NDEBUG
constexpr bool ToFullTime = true;
#else
constexpr bool ToFullTime = false;
#endif

// Leaves the match (as its quit does) once the first half is over and the
// teams have changed ends.
void LeaveAtHalfTime() {
  if (MatchState == state::HalfTime && HalfCounter == 1) QuitMatch = 1;
}

class BoardMatchTest : public fx_testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    for (TObjectRecord& o : ObjectLibrary) o = TObjectRecord{};
    for (TObjectRecord& o : SceneObjects) o = TObjectRecord{};
    for (TStaticObject& o : StaticObjects) o = TStaticObject{};
    SceneObjectCount = StaticObjectCount = StaticPointCount = InbetweenCount = 0;
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    platform::SetArguments({});
    ASSERT_TRUE(LoadGameData());
    LoadSqrtTable();
    InitMatchEngine();
    InitExercises();
    ASSERT_GE(TeamCount, 2);
    ASSERT_TRUE(GraphicsActive) << "the data loading starts the board";
    PlayPeriod = MatchLoop;
    GameOptions[option::AutoReplay] = 2;  // "Off"
    EffectsVolume = 0;
  }
  void TearDown() override {
    testing_support::IdlePlayer::Stop();
    if (SoundEnabled) ShutdownSound();
    PersonCount = 0;
    CursorRings[0] = CursorRings[1] = nullptr;
    BallPerson = AimMarker = nullptr;
    for (TObjectRecord*& m : KeeperMarks) m = nullptr;
    MatchState = MatchSubState = 0;
    Paused = ReplayOn = QuitMatch = 0;
    HalfCounter = 0;
    MatchMode = 0;
    BoardTest::TearDown();
  }

  static size_t Noted(const std::string& start) {
    size_t n = 0;
    for (const std::string& entry : headless::Journal())
      if (entry.rfind(start, 0) == 0) ++n;
    return n;
  }
};

TEST_F(BoardMatchTest, AKeysSideStandingIdlePlaysTheMatchOnTheBoard) {
  constexpr uint8_t Keys1 = control::Keys1, Cpu = control::Computer;
  TFixture f{0, 0, 1, 0, 0};
  testing_support::IdlePlayer::Watch(0, ToFullTime ? nullptr : &LeaveAtHalfTime);
  const int swapsBefore = glide::device::SwapCount();
  const bool played = PlayMatch(0, 1, &f, 0, Keys1, Cpu, 3, 1, 16, 1, 1);
  EXPECT_EQ(Noted("screen TEAM SHEET"), 1u) << "only the keys' side has a sheet";
  if (ToFullTime) {
    EXPECT_TRUE(played);
    EXPECT_EQ(HalfCounter, 2) << "both halves played to their whistles";
    EXPECT_EQ(std::string(ClockText), "90:00");
  } else {
    EXPECT_FALSE(played);
    EXPECT_EQ(HalfCounter, 1) << "the first half played to its whistle";
  }
  EXPECT_EQ(MatchMode, 2);
  EXPECT_EQ(f.homeGoals, Score[0]);
  EXPECT_EQ(f.awayGoals, Score[1]);
  // The match was drawn on the board, its frames swapped there.
  EXPECT_TRUE(headless::TrueColourShown());
  EXPECT_GT(glide::device::SwapCount() - swapsBefore, 1000);
}

}  // namespace
