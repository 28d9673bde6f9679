// A front-end screen run on the generated game folder from a script of
// keys, and the options file it leaves behind. Each key of a script goes
// down for two frame steps, eight frame steps apart; a 0 waits half a
// second instead (a panel sliding out forgets the keys pressed meanwhile).
// A close request far behind the script stops a screen that would never end.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "tests/support/match_engine.h"
#include "tests/support/match_scene.h"
#include "tests/support/testing.h"

namespace testing_support {

class MenuKeysTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    ClearObjectTables();
    CursorRings[0] = CursorRings[1] = nullptr;
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    platform::CreateGameWindow(1600, 1200, "Quorvel");  // the sound device wants it
    ASSERT_TRUE(LoadGameData());
    LoadSqrtTable();
    InitMatchEngine();
    FillKeyNames();
    saved_ = Saved::Take();
    MenuKeyRole = 0;
    AttractActive = 0;
    PanelOrigin = {ScreenWidth, 20};
    SyncFrame();
  }
  void TearDown() override {
    saved_.Put();
    testing_support::StopMatchEngine();
    platform::headless::ResetAudio();
    GameDataTest::TearDown();
  }

  // The script's keys from a quarter of a second on; returns the moment
  // after its last key.
  int64_t Script(const std::vector<uint8_t>& keys) {
    namespace headless = platform::headless;
    const int64_t frame = headless::Now() == 0 ? 59659 : TicksPerFrame;
    int64_t at = headless::Now() + 15 * frame;
    for (uint8_t key : keys) {
      if (key == 0) {
        at += 30 * frame;
        continue;
      }
      headless::PostKey(key, true, at);
      headless::PostKey(key, false, at + 2 * frame);
      at += 8 * frame;
    }
    headless::Post({platform::MessageKind::Close}, at + 3000 * frame);
    return at;
  }

  // Keys that go down together at one moment and up two frame steps later.
  static void Together(const std::vector<uint8_t>& keys, int64_t at) {
    namespace headless = platform::headless;
    for (uint8_t key : keys) headless::PostKey(key, true, at);
    for (uint8_t key : keys) headless::PostKey(key, false, at + 2 * TicksPerFrame);
  }

  template <typename Screen>
  void RunScreen(Screen screen) {
    try {
      screen();
    } catch (const CloseRequested&) {
      ADD_FAILURE() << "the screen did not end with its script";
    }
  }

  std::filesystem::path OptionsPath() const { return folder_.path() / "sys" / "soccer.opt"; }
  std::vector<uint8_t> OptionsFile() const {
    std::ifstream file(OptionsPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  bool OptionsWritten() const { return std::filesystem::exists(OptionsPath()); }
  void RemoveOptionsFile() const { std::filesystem::remove(OptionsPath()); }
  // Value v of block b (0..8) of the options file.
  static int16_t FileValue(const std::vector<uint8_t>& bytes, size_t block, size_t value) {
    const size_t at = block * 52 + 8 + 2 * value;
    return static_cast<int16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
  }
  static constexpr size_t OptionsBlock = 3, KeySet1Block = 4, KeySet2Block = 5,
                          JoystickBlock = 6, DribblingBlock = 8;

  // The "screen ..." entries of the journal, in order.
  static std::vector<std::string> ScreensNoted() {
    std::vector<std::string> screens;
    for (const std::string& entry : platform::headless::Journal())
      if (entry.rfind("screen ", 0) == 0) screens.push_back(entry.substr(7));
    return screens;
  }

 private:
  // The option states a test may change, put back afterwards.
  struct Saved {
    int16_t options[OptionCount];
    TMenuState keys1, keys2, joystick, dribbling, optionsState;
    static Saved Take() {
      Saved s{};
      std::copy(std::begin(GameOptions), std::end(GameOptions), s.options);
      s.keys1 = KeySet1State;
      s.keys2 = KeySet2State;
      s.joystick = JoystickState;
      s.dribbling = DribblingState;
      s.optionsState = OptionsState;
      return s;
    }
    void Put() const {
      std::copy(std::begin(options), std::end(options), GameOptions);
      KeySet1State = keys1;
      KeySet2State = keys2;
      JoystickState = joystick;
      DribblingState = dribbling;
      OptionsState = optionsState;
    }
  };
  Saved saved_{};
};

}  // namespace testing_support
