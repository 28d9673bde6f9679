// The match engine on the generated game folder, without a window: the data
// loaded as the game loads it and the engine set up. Stopping it shuts the
// display down and leaves no person, cursor ring, ball or keeper mark
// pointing into the object tables it freed.
#pragma once

#include <gtest/gtest.h>

#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace testing_support {

inline void StartMatchEngine() {
  ClearObjectTables();
  ASSERT_TRUE(LoadGameData());
  LoadSqrtTable();
  InitMatchEngine();
}

inline void StopMatchEngine() {
  if (SoundEnabled) ShutdownSound();
  StopGraphics();
  PersonCount = 0;
  CursorRings[0] = CursorRings[1] = nullptr;
  BallPerson = AimMarker = nullptr;
  for (TObjectRecord*& m : KeeperMarks) m = nullptr;
}

class MatchEngineTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    StartMatchEngine();
  }
  void TearDown() override {
    StopMatchEngine();
    GameDataTest::TearDown();
  }
};

}  // namespace testing_support
