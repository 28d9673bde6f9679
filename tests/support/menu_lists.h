// The front end on the generated game folder with replay files made by the
// match engine's own recorder: short replays of a moving ball saved through
// SaveReplay, damaged and frameless ones beside them, and scripted keys for
// the list screens. The attract background is put back to its start after
// every test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/krgdx.h"
#include "engine/krsnd.h"
#include "engine/krx.h"
#include "game/manager/manager.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "platform/audio_headless.h"
#include "platform/files.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace testing_support {

class MenuListsTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    ClearObjectTables();
    CursorRings[0] = CursorRings[1] = nullptr;
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    platform::SetArguments(Arguments());
    ASSERT_TRUE(platform::CreateGameWindow(1600, 1200, "Quorvel"));
    ASSERT_TRUE(LoadGameData());
    platform::SetArguments({});
    LoadSqrtTable();
    InitMatchEngine();
    platform::headless::SetReadCost(1000);
    ASSERT_TRUE(platform::MakeFolder("Replays"));
    ASSERT_TRUE(platform::MakeFolder("Saved Games"));
    options_ = OptionsState;
    std::copy(std::begin(GameOptions), std::end(GameOptions), std::begin(gameOptions_));
    MenuKeyRole = 0;
    PanelOrigin = {ScreenWidth, 20};
    ReplayOn = PlotBall = SlowMotion = 0;
    ResetAttract();
    AttractIndex = 0;
    SyncFrame();
  }
  void TearDown() override {
    ResetAttract();
    AttractIndex = 0;
    ReplayNameCount = SavedNameCount = 0;
    KeptPlayerOptions = nullptr;
    OptionsState = options_;
    std::copy(std::begin(gameOptions_), std::end(gameOptions_), std::begin(GameOptions));
    CurrentPreset = 0;
    if (SoundEnabled) ShutdownSound();
    platform::headless::ResetAudio();
    StopGraphics();
    platform::DestroyGameWindow();
    PersonCount = 0;
    CursorRings[0] = CursorRings[1] = nullptr;
    BallPerson = AimMarker = nullptr;
    for (TObjectRecord*& m : KeeperMarks) m = nullptr;
    ReplayOn = PlotBall = SlowMotion = 0;
    GameDataTest::TearDown();
  }
  // The command line the display mode comes from.
  virtual std::vector<std::string> Arguments() const { return {}; }

  // Each key pressed for two frame steps, eight frame steps apart, from a
  // quarter of a second on; a 0 waits half a second instead. A close
  // request comes that many frame steps after the last.
  static void Script(const std::vector<uint8_t>& keys, int64_t closeAfter = 3000) {
    const int64_t frame = TicksPerFrame > 0 ? TicksPerFrame : 59659;
    int64_t at = platform::headless::Now() + 15 * frame;
    for (uint8_t key : keys) {
      if (key == 0) {
        at += 30 * frame;
        continue;
      }
      platform::headless::PostKey(key, true, at);
      platform::headless::PostKey(key, false, at + 2 * frame);
      at += 8 * frame;
    }
    platform::headless::Post({platform::MessageKind::Close}, at + closeAfter * frame);
  }
  // True when the screen ended with its script, false when only the close
  // request far behind it stopped it.
  template <typename Screen>
  static bool EndsWithScript(Screen screen) {
    try {
      screen();
    } catch (const CloseRequested&) {
      return false;
    }
    return true;
  }

  // A replay of a ball running up the pitch from (x, y) in world units, run
  // units a frame, on a pitch type, 1-0, saved through the recorder.
  static bool MakeReplay(const std::string& name, int32_t frames, int32_t pitchType = 3,
                         int32_t ballX = 0x4200, int32_t ballY = 0x3000, int32_t run = 2) {
    PitchType = pitchType;
    Score[0] = 1;
    Score[1] = 0;
    ReplayIndex = ReplayCount = ReplayStart = 0;
    CaptureKeyFrame(ReplayKey);
    RecordReplayFrame();
    ReplayIndex = ReplayCount = ReplayStart = 0;
    for (int32_t n = 0; n < frames; ++n) {
      BallPosition = {ballX * 64, (ballY + run * n) * 64, 0};
      RecordReplayFrame();
    }
    return SaveReplay(name);
  }
  // A replay file that unpacks whole but holds no replay (pitch type 9).
  static bool MakeDamagedReplay(const std::string& name) {
    static TReplayImage image;
    image = ReplayImage;
    image.pitchType = 9;
    {
      platform::FileHandle file = platform::OpenFile("damaged.rpx", platform::FileMode::Write);
      if (!file || std::fwrite(&image, 1, sizeof image, file.get()) != sizeof image) return false;
      if (!platform::CloseFile(file)) return false;
    }
    const bool packed = PackFile("damaged.rpx", "Replays\\" + name + ".qvr");
    platform::DeleteFile("damaged.rpx");
    return packed;
  }
  void WriteFile(const std::string& relative, const std::string& bytes) const {
    folder_.Write(relative, bytes);
  }
  // The headless clock's seconds since a moment.
  static double SecondsSince(int64_t moment) {
    return static_cast<double>(platform::headless::Now() - moment) /
           static_cast<double>(TimerFrequency());
  }
  std::vector<std::string> Listed() const {
    return std::vector<std::string>(ReplayNames, ReplayNames + ReplayNameCount);
  }

  TMenuState options_{};
  int16_t gameOptions_[OptionCount] = {};
};

}  // namespace testing_support
