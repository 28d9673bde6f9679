// The game as it stands after start-up, for tests of the match's keys,
// boxes and overlay: the data of the generated game folder loaded (display,
// images, fonts, sounds) and the match engine set up, at a chosen screen
// size.
#pragma once

#include <cstdint>
#include <string>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/match/game.h"
#include "game/shell/shell.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace testing_support {

class MatchGameTest : public GameDataTest {
 protected:
  void StartGame(int32_t width, int32_t height) {
    if (width != 640) platform::SetArguments({std::to_string(width), std::to_string(height)});
    ClearObjectTables();
    // The sound device is the game window's.
    ASSERT_TRUE(CreateGameWindow(1600, 1200, ProductName));
    ASSERT_TRUE(LoadGameData());
    platform::SetArguments({});
    LoadSqrtTable();
    InitMatchEngine();
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
  }
  void TearDown() override {
    if (SoundEnabled) ShutdownSound();
    EffectsVolume = CrowdVolume = 0;
    StopGraphics();
    platform::DestroyGameWindow();
    PersonCount = 0;
    CursorRings[0] = CursorRings[1] = nullptr;
    BallPerson = AimMarker = nullptr;
    MatchState = MatchSubState = 0;
    Paused = ReplayOn = QuitMatch = TacticsRequest = PlotBall = SlowMotion = 0;
    HalfCounter = 0;
    MatchMode = 0;
    GameDataTest::TearDown();
  }
};

}  // namespace testing_support
