// Player input: the control settings taken from the options, the key sets and
// joysticks read into the sides' controllers frame by frame, on the headless
// machine with scripted keys and joysticks.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/krsnd.h"
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"
#include "tests/support/testing.h"

namespace {

namespace headless = platform::headless;
namespace vk = platform::vk;
using platform::JoyButton1;
using platform::JoyButton2;
using platform::JoyPosition;

constexpr uint16_t Centre = 32768;

class InputTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    saved_ = {KeySet1State, KeySet2State, JoystickState, DribblingState};
    MusicFadeLevel = MusicFadeTarget = 0;
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    std::memset(SideControls, 0, sizeof SideControls);
    std::memset(KeySets, 0, sizeof KeySets);
    // Stored order: Up, Down, Left, Right, Kick, Pass.
    KeySet1State = {6, 0, {vk::Up, vk::Down, vk::Left, vk::Right, vk::Control, vk::Shift}};
    KeySet2State = {6, 0, {'W', 'S', 'A', 'D', 'F', 'G'}};
    JoystickState = {5, 0, {1, 1, 1, 1}};
    DribblingState = {4, 0, {2, 2, 2, 2}};
  }
  void TearDown() override {
    KeySet1State = saved_[0];
    KeySet2State = saved_[1];
    JoystickState = saved_[2];
    DribblingState = saved_[3];
    HeadlessTest::TearDown();
  }

  void Controls(TControlType side0, TControlType side1) {
    SideControls[0].ControlType = side0;
    SideControls[1].ControlType = side1;
    ApplyControlSettings();
  }

  // One match frame as far as input goes: the messages pumped, then both
  // sides read.
  static void Frame() {
    PollMessages();
    ReadControllers();
  }
  static void Hold(std::initializer_list<uint8_t> keys) {
    for (uint8_t key : keys) headless::PostKey(key, true);
  }
  static void Release(std::initializer_list<uint8_t> keys) {
    for (uint8_t key : keys) headless::PostKey(key, false);
  }
  static void Stick(int joystick, uint16_t x, uint16_t y, uint32_t buttons) {
    headless::SetJoystick(joystick, JoyPosition{x, y, buttons});
  }

 private:
  std::vector<TMenuState> saved_;
};

struct Edges {
  uint8_t pressed, held, released;
  bool operator==(const Edges&) const = default;
};
Edges KickOf(int side) {
  const TSideControl& c = SideControls[side];
  return {c.KickPressed, c.KickHeld, c.KickReleased};
}
Edges PassOf(int side) {
  const TSideControl& c = SideControls[side];
  return {c.PassPressed, c.PassHeld, c.PassReleased};
}
void PrintTo(const Edges& e, std::ostream* os) {
  *os << "pressed " << int{e.pressed} << " held " << int{e.held} << " released "
      << int{e.released};
}

// ---------------------------------------------------------------- settings

TEST_F(InputTest, KeySetsAreRearrangedIntoLeftRightUpDownKickPass) {
  KeySet1State.values[6] = 99;  // past the six codes: never taken
  Controls(control::Keys1, control::Keys2);
  const int16_t set1[6] = {vk::Left, vk::Right, vk::Up, vk::Down, vk::Control, vk::Shift};
  const int16_t set2[6] = {'A', 'D', 'W', 'S', 'F', 'G'};
  EXPECT_TRUE(std::equal(std::begin(set1), std::end(set1), KeySets[0]));
  EXPECT_TRUE(std::equal(std::begin(set2), std::end(set2), KeySets[1]));
}

TEST_F(InputTest, ButtonLayoutRotationAndAssistPerControlType) {
  // Joy 1: "1:Pass 2:Kick" turned 90 degrees; Joy 2: "1:Kick 2:Pass" turned
  // 270 degrees. Dribbling: Keys 1 Auto, Keys 2 Normal, Joy 1 Normal, Joy 2
  // Auto.
  JoystickState.values[0] = 2;
  JoystickState.values[1] = 2;
  JoystickState.values[2] = 1;
  JoystickState.values[3] = 4;
  DribblingState = {4, 0, {1, 2, 2, 1, 1, 1, 1, 1}};
  struct Case {
    TControlType type;
    uint8_t kickMask, passMask, rotation, assist;
  };
  const Case cases[] = {
      {control::Keys1, 1, 2, 77, 1},    {control::Keys2, 1, 2, 77, 0},
      {control::Joy1, 2, 1, 2, 0},      {control::Joy2, 1, 2, 4, 1},
      {control::Computer, 1, 2, 77, 1},  // the computer always has the assist
      {5, 1, 2, 77, 0},                 // no device: no dribbling setting of its own
      {255, 1, 2, 77, 0},
  };
  for (const Case& c : cases) {
    SideControls[1].JoystickRotation = 77;  // left alone unless a joystick plays
    Controls(control::Keys1, c.type);
    const TSideControl& side = SideControls[1];
    EXPECT_EQ(side.KickButtonMask, c.kickMask) << "type " << int{c.type};
    EXPECT_EQ(side.PassButtonMask, c.passMask) << "type " << int{c.type};
    EXPECT_EQ(side.JoystickRotation, c.rotation) << "type " << int{c.type};
    EXPECT_EQ(side.DribbleAssist, c.assist) << "type " << int{c.type};
  }
  // With every setting Normal, the computer still has the assist.
  DribblingState = {4, 0, {2, 2, 2, 2, 2}};
  Controls(control::Keys1, control::Computer);
  EXPECT_EQ(SideControls[0].DribbleAssist, 0);
  EXPECT_EQ(SideControls[1].DribbleAssist, 1);
}

// ---------------------------------------------------------------- keyboard

TEST_F(InputTest, KeyHeldThreeFramesIsPressedOnceAndReleasedTheFrameAfter) {
  Controls(control::Keys1, control::Keys2);
  Hold({vk::Control, 'G'});
  std::vector<Edges> kick, pass, idle;
  for (int frame = 0; frame < 5; ++frame) {
    if (frame == 3) Release({vk::Control, 'G'});
    Frame();
    kick.push_back(KickOf(0));
    pass.push_back(PassOf(1));
    idle.push_back(PassOf(0));
  }
  const std::vector<Edges> expected = {
      {1, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
  EXPECT_EQ(kick, expected);
  EXPECT_EQ(pass, expected);
  EXPECT_EQ(idle, std::vector<Edges>(5, Edges{0, 0, 0})) << "Shift was never pressed";
  EXPECT_EQ(KickOf(1), (Edges{0, 0, 0}));
}

TEST_F(InputTest, KeyDirectionsLeftWinsOverRightAndUpOverDown) {
  Controls(control::Keys2, control::Computer);
  struct Case {
    std::vector<uint8_t> keys;
    TDirection direction;
  };
  const Case cases[] = {
      {{}, dir::None},
      {{'A'}, dir::Left},
      {{'D'}, dir::Right},
      {{'W'}, dir::Up},
      {{'S'}, dir::Down},
      {{'A', 'D'}, dir::Left},
      {{'W', 'S'}, dir::Up},
      {{'A', 'W'}, dir::UpLeft},
      {{'A', 'S'}, dir::DownLeft},
      {{'D', 'W'}, dir::UpRight},
      {{'D', 'S'}, dir::DownRight},
      {{'A', 'D', 'W', 'S'}, dir::UpLeft},
      {{vk::Left, vk::Up}, dir::None},  // the other set's keys
  };
  for (const Case& c : cases) {
    std::fill(std::begin(KeyDown), std::end(KeyDown), 0);
    for (uint8_t key : c.keys) KeyDown[key] = 1;
    ReadControllers();
    EXPECT_EQ(SideControls[0].Direction, c.direction) << "keys " << c.keys.size();
  }
}

TEST_F(InputTest, KeyCodeOutsideOneTo255IsNeverDown) {
  // Codes an options file may hold: 0, negative, and past 255 (whose low
  // bytes are Up, Down, Left, Right and Return).
  KeySet1State = {6, 0, {0x126, -216, 0x125, 0x127, 0x10D, 0}};
  Controls(control::Keys1, control::Keys2);
  std::fill(std::begin(KeyDown), std::end(KeyDown), 1);
  for (int frame = 0; frame < 2; ++frame) {
    ReadControllers();
    EXPECT_EQ(SideControls[0].Direction, dir::None);
    EXPECT_EQ(KickOf(0), (Edges{0, 0, 0}));
    EXPECT_EQ(PassOf(0), (Edges{0, 0, 0}));
  }
  EXPECT_EQ(SideControls[1].Direction, dir::UpLeft) << "set 2 reads as usual";
  EXPECT_EQ(KickOf(1), (Edges{0, 1, 0}));
}

TEST_F(InputTest, APressWhileNothingReadsIsLost) {
  Controls(control::Keys1, control::Joy1);
  // The key goes down and up between two frames.
  Hold({vk::Control, vk::Left});
  Release({vk::Control, vk::Left});
  Frame();
  EXPECT_EQ(KickOf(0), (Edges{0, 0, 0}));
  EXPECT_EQ(SideControls[0].Direction, dir::None);

  // A button pressed and let go between two reads of the joystick.
  Stick(0, Centre, Centre, 0);
  Frame();
  headless::SetJoystick(0, JoyPosition{Centre, Centre, JoyButton1}, headless::Now() + 10);
  headless::SetJoystick(0, JoyPosition{Centre, Centre, 0}, headless::Now() + 20);
  headless::Advance(30);
  Frame();
  EXPECT_EQ(KickOf(1), (Edges{0, 0, 0}));
}

// ---------------------------------------------------------------- joysticks

TEST_F(InputTest, StickRotationTableAndDeadZone) {
  Controls(control::Joy1, control::Keys1);
  struct Case {
    uint8_t rotation;
    uint16_t x, y;
    TDirection direction;
  };
  const Case cases[] = {
      // rotation 1 (none), with the dead zone's edges
      {1, 16383, Centre, dir::Left}, {1, 16384, Centre, dir::None},
      {1, 49152, Centre, dir::None}, {1, 49153, Centre, dir::Right},
      {1, Centre, 0, dir::Up},       {1, Centre, 16384, dir::None},
      {1, Centre, 49152, dir::None}, {1, Centre, 65535, dir::Down},
      {1, 0, 0, dir::UpLeft},        {1, 65535, 65535, dir::DownRight},
      // 90 degrees: pushing left is up
      {2, 0, Centre, dir::Up},       {2, 65535, Centre, dir::Down},
      {2, Centre, 0, dir::Right},    {2, Centre, 65535, dir::Left},
      {2, 0, 0, dir::UpRight},       {2, 65535, 65535, dir::DownLeft},
      // 180 degrees
      {3, 0, Centre, dir::Right},    {3, 65535, Centre, dir::Left},
      {3, Centre, 0, dir::Down},     {3, Centre, 65535, dir::Up},
      {3, 0, 0, dir::DownRight},
      // 270 degrees
      {4, 0, Centre, dir::Down},     {4, 65535, Centre, dir::Up},
      {4, Centre, 0, dir::Left},     {4, Centre, 65535, dir::Right},
      {4, 0, 65535, dir::DownRight},
      // any other rotation gives no direction
      {0, 0, 0, dir::None},          {5, 0, 65535, dir::None},
      {255, 65535, 0, dir::None},
  };
  for (const Case& c : cases) {
    SideControls[0].JoystickRotation = c.rotation;
    Stick(0, c.x, c.y, 0);
    ReadControllers();
    EXPECT_EQ(SideControls[0].Direction, c.direction)
        << "rotation " << int{c.rotation} << " at " << c.x << "," << c.y;
  }
  // Joystick 1 is not joystick 0.
  Controls(control::Joy2, control::Keys1);
  ReadControllers();
  EXPECT_EQ(SideControls[0].Direction, dir::None);
}

TEST_F(InputTest, PassKickLayoutBelongsToItsOwnJoystick) {
  JoystickState.values[0] = 2;  // Joy 1: "1:Pass 2:Kick"
  Controls(control::Joy1, control::Joy2);
  Stick(0, Centre, Centre, JoyButton2);
  Stick(1, Centre, Centre, JoyButton2);
  Frame();
  EXPECT_EQ(KickOf(0), (Edges{1, 1, 0}));
  EXPECT_EQ(PassOf(0), (Edges{0, 0, 0}));
  EXPECT_EQ(KickOf(1), (Edges{0, 0, 0}));
  EXPECT_EQ(PassOf(1), (Edges{1, 1, 0}));

  Stick(0, Centre, Centre, JoyButton1);
  Stick(1, Centre, Centre, JoyButton1);
  Frame();
  EXPECT_EQ(KickOf(0), (Edges{0, 0, 1}));
  EXPECT_EQ(PassOf(0), (Edges{1, 1, 0}));
  EXPECT_EQ(KickOf(1), (Edges{1, 1, 0}));
  EXPECT_EQ(PassOf(1), (Edges{0, 0, 1}));
}

TEST_F(InputTest, UnpluggedJoystickStopsTheSideButKeepsHeldButtons) {
  Controls(control::Joy1, control::Keys1);
  Stick(0, 0, 0, JoyButton1 | JoyButton2);
  Frame();
  EXPECT_EQ(SideControls[0].Direction, dir::UpLeft);
  EXPECT_EQ(KickOf(0), (Edges{1, 1, 0}));

  headless::UnplugJoystick(0);
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    EXPECT_EQ(SideControls[0].Direction, dir::None);
    EXPECT_EQ(KickOf(0), (Edges{0, 1, 0}));
    EXPECT_EQ(PassOf(0), (Edges{0, 1, 0}));
  }

  // Back in with the buttons up: released then, and not before.
  Stick(0, Centre, Centre, JoyButton2);
  Frame();
  EXPECT_EQ(KickOf(0), (Edges{0, 0, 1}));
  EXPECT_EQ(PassOf(0), (Edges{0, 1, 0}));
}

TEST_F(InputTest, ControllersAreReadByEachSidesType) {
  // Keys 2 on side 0, Keys 1 on side 1: each side reads its own set.
  Controls(control::Keys2, control::Keys1);
  Hold({'A', vk::Down});
  Frame();
  EXPECT_EQ(SideControls[0].Direction, dir::Left);
  EXPECT_EQ(SideControls[1].Direction, dir::Down);

  // A computer side is the computer's, and a type of no device is left
  // alone; neither reads the keys.
  for (TControlType type : {control::Computer, TControlType{9}}) {
    SideControls[1].ControlType = type;
    SideControls[1].Direction = dir::DownRight;
    SideControls[1].KickHeld = 1;
    Frame();
    EXPECT_EQ(SideControls[1].Direction, dir::DownRight) << "type " << int{type};
    EXPECT_EQ(KickOf(1), (Edges{0, 1, 0})) << "type " << int{type};
  }
}

}  // namespace
