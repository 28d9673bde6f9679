// Joysticks 0 and 1 on both back ends: the headless script on the virtual
// clock, and SDL's devices (virtual ones, so no hardware is needed): the
// layout of a game controller and of a plain joystick, numbering by arrival,
// and pulling a device out.
#include <SDL.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sdl_joysticks.h"

namespace {

namespace headless = platform::headless;
using platform::JoyPosition;

// Exact comparison of both axes and the whole button mask, with no tolerance. Every expected
// position below therefore has to be the precise integer.
bool Same(const JoyPosition& a, const JoyPosition& b) {
  return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

// ---------------------------------------------------------------- headless

TEST(HeadlessJoystick, AbsentUntilScriptedThenFollowsTheClock) {
  // The headless script outlives a single test, so each headless test clears it before adding its
  // own states.
  headless::Reset();
  // Three distinct nonzero values, so that a failed read which zeroed the position would show up.
  JoyPosition read{1, 2, 3};
  EXPECT_FALSE(platform::ReadJoystickPosition(0, read));
  EXPECT_TRUE(Same(read, JoyPosition{1, 2, 3}));  // a failed read leaves the position alone

  // 32768 is the centre of an axis: `left` is hard left with y centred, `fire` is x centred and y
  // at the bottom with one button held.
  const JoyPosition left{0, 32768, 0}, fire{32768, 65535, platform::JoyButton2};
  headless::SetJoystick(0, left, 100);
  headless::SetJoystick(0, fire, 200);
  headless::UnplugJoystick(0, 300);
  headless::SetJoystick(0, left, 400);

  struct Case {
    int64_t at;
    bool present;
    JoyPosition position;
  };
  // Each change is probed one tick before its moment and exactly on it, so a state must hold from
  // its own time onwards: 199 still reads `left`, 200 already reads `fire`. Rows must stay in
  // ascending time, because the loop only moves the clock forward.
  const Case cases[] = {
      {99, false, {}}, {100, true, left}, {199, true, left}, {200, true, fire},
      {299, true, fire}, {300, false, {}}, {400, true, left},
  };
  for (const Case& c : cases) {
    // Advance takes a distance, not a moment: going from the row at 100 to the one at 199 advances
    // by 99.
    headless::Advance(c.at - headless::Now());
    JoyPosition position;
    EXPECT_EQ(platform::ReadJoystickPosition(0, position), c.present) << "at " << c.at;
    if (c.present) {
      EXPECT_TRUE(Same(position, c.position)) << "at " << c.at;
    }
    EXPECT_FALSE(platform::ReadJoystickPosition(1, position)) << "joystick 1 was never scripted";
  }
}

TEST(HeadlessJoystick, StatesOfOneMomentInOrderAndOtherNumbersIgnored) {
  headless::Reset();
  // No time is passed, so these three calls share one moment and must apply in call order. The
  // last one wins, giving {30, 40, 3}.
  headless::SetJoystick(1, {10, 20, 1});
  headless::UnplugJoystick(1);
  headless::SetJoystick(1, {30, 40, 3});
  // 2 and -1 lie just outside the valid numbers 0 and 1, one on each side.
  headless::SetJoystick(2, {1, 1, 1});
  headless::SetJoystick(-1, {1, 1, 1});
  JoyPosition position;
  ASSERT_TRUE(platform::ReadJoystickPosition(1, position));
  EXPECT_TRUE(Same(position, JoyPosition{30, 40, 3}));
  EXPECT_FALSE(platform::ReadJoystickPosition(2, position));
  EXPECT_FALSE(platform::ReadJoystickPosition(-1, position));
  headless::Reset();
  EXPECT_FALSE(platform::ReadJoystickPosition(1, position)) << "a fresh machine has none";
}

// ---------------------------------------------------------------- SDL

TEST(SdlJoystick, AxisValuesAreShiftedToTheUnsignedRange) {
  // The shift adds 32768: -32768 becomes 0, 32767 becomes 65535, and -16385 becomes 16383.
  EXPECT_EQ(platform::JoyAxisPosition(-32768), 0);
  EXPECT_EQ(platform::JoyAxisPosition(0), 32768);
  EXPECT_EQ(platform::JoyAxisPosition(32767), 65535);
  EXPECT_EQ(platform::JoyAxisPosition(-16385), 16383);
}

// Runs SdlJoysticks directly against SDL, without the rest of the back end. Tests set controls
// through the handle from Attach, and Pump carries both values and device events to `joysticks_`,
// so nothing changes there until a Pump has run.
class SdlJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here keeps the test body from running, but TearDown still follows.
    if (!joysticks_.Start()) GTEST_SKIP() << "no joystick support: " << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }  // closes every device still open

  // A virtual device; returns its handle for setting its controls.
  SDL_Joystick* Attach(SDL_JoystickType type, int axes, int buttons, int hats) {
    const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void. Callers check the
    // handle for null themselves.
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* handle = SDL_JoystickOpen(index);
    EXPECT_NE(handle, nullptr) << SDL_GetError();
    // Delivers the arrival event before returning, so devices arrive in the order of the Attach
    // calls.
    Pump();
    return handle;
  }
  void Detach(SDL_Joystick* handle) {
    // The instance id is taken while the handle is still open. It identifies the device from then
    // on, because device indices shift when an earlier device goes.
    const SDL_JoystickID id = SDL_JoystickInstanceID(handle);
    SDL_JoystickClose(handle);
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    Pump();
  }
  // Lets SDL read the devices and hands the device events on, as the back
  // end's event loop does.
  void Pump() {
    // Values given to a virtual device take effect only at an update, so this comes before the
    // events are drained.
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) joysticks_.Take(event);
  }
  // Pumps first, so a control set just before the call is already in the result.
  JoyPosition Read(int joystick) {
    Pump();
    JoyPosition position;
    EXPECT_TRUE(joysticks_.Position(joystick, position)) << "joystick " << joystick;
    return position;
  }

  platform::SdlJoysticks joysticks_;
};

TEST_F(SdlJoystickTest, GameControllerByLeftStickDpadOverItAAndB) {
  // Sized by the controller enums, so that their constants can serve directly as raw axis and
  // button indices below.
  SDL_Joystick* pad = Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                             SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(SDL_IsGameController(0)) << "a virtual pad should be known as a controller";

  EXPECT_TRUE(Same(Read(0), JoyPosition{32768, 32768, 0}));
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 20000);
  // x is -32768 + 32768 = 0 and y is 20000 + 32768 = 52768.
  EXPECT_TRUE(Same(Read(0), JoyPosition{0, 52768, 0}));

  // The D-pad pushes the stick to the end of its travel on its axis.
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
  // The stick is still held left and down, so this shows the D-pad overriding it: x goes from 0 to
  // 65535, y from 52768 to 0, as up is the low end.
  EXPECT_TRUE(Same(Read(0), JoyPosition{65535, 0, 0}));
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);

  // A is button 1, B button 2; the others count for nothing.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  EXPECT_EQ(Read(0).buttons, platform::JoyButton1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  EXPECT_EQ(Read(0).buttons, platform::JoyButton1 | platform::JoyButton2);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, 1);
  // B is still held from before. A's bit must clear on release, and X and Y must add nothing.
  EXPECT_EQ(Read(0).buttons, platform::JoyButton2);
  Detach(pad);
}

TEST_F(SdlJoystickTest, PlainJoystickByAxesHatAndFirstButtons) {
  // One axis and two buttons more than the layout uses, to show that the extra ones are ignored.
  SDL_Joystick* stick = Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 4, 1);
  ASSERT_NE(stick, nullptr);
  ASSERT_FALSE(SDL_IsGameController(0));

  SDL_JoystickSetVirtualAxis(stick, 0, 32767);
  SDL_JoystickSetVirtualAxis(stick, 1, -20000);
  SDL_JoystickSetVirtualAxis(stick, 2, -32768);  // a third axis counts for nothing
  EXPECT_TRUE(Same(Read(0), JoyPosition{65535, 12768, 0}));

  // A diagonal hat sets both directions at once, so both axes are overridden: x from 65535 to 0, y
  // from 12768 to 65535.
  SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_LEFTDOWN);
  EXPECT_TRUE(Same(Read(0), JoyPosition{0, 65535, 0}));
  SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_CENTERED);

  // SDL counts buttons from 0, so index 1 is JoyButton2, while index 3 is past the two that count.
  SDL_JoystickSetVirtualButton(stick, 1, 1);
  SDL_JoystickSetVirtualButton(stick, 3, 1);
  EXPECT_EQ(Read(0).buttons, platform::JoyButton2);
  SDL_JoystickSetVirtualButton(stick, 0, 1);
  EXPECT_EQ(Read(0).buttons, platform::JoyButton1 | platform::JoyButton2);
  Detach(stick);
}

TEST_F(SdlJoystickTest, NumberedByArrivalAndAPulledDeviceFails) {
  JoyPosition position;
  EXPECT_FALSE(joysticks_.Position(0, position));
  EXPECT_FALSE(joysticks_.Position(1, position));
  EXPECT_FALSE(joysticks_.Position(2, position));

  // Only numbers 0 and 1 exist, so the third device has to wait for one to come free.
  SDL_Joystick* first = Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
  SDL_Joystick* second = Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
  SDL_Joystick* third = Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
  ASSERT_TRUE(first && second && third);
  // A different button pattern on each device shows which one answers to a number.
  SDL_JoystickSetVirtualButton(first, 0, 1);
  SDL_JoystickSetVirtualButton(second, 1, 1);
  SDL_JoystickSetVirtualButton(third, 0, 1);
  SDL_JoystickSetVirtualButton(third, 1, 1);
  EXPECT_EQ(Read(0).buttons, platform::JoyButton1);
  EXPECT_EQ(Read(1).buttons, platform::JoyButton2);

  // The first goes: the second keeps its number, the waiting third takes
  // the free one.
  Detach(first);
  // Had the numbers moved down instead, joystick 1 would now show the third device's two buttons.
  EXPECT_EQ(Read(1).buttons, platform::JoyButton2);
  EXPECT_EQ(Read(0).buttons, platform::JoyButton1 | platform::JoyButton2);

  Detach(second);
  // No device is waiting this time, so number 1 stays empty.
  EXPECT_FALSE(joysticks_.Position(1, position));
  Detach(third);
  EXPECT_FALSE(joysticks_.Position(0, position));
}

// The back end itself, on SDL's display-less video driver: joystick support
// starts with the first read, and a pad plugged in after it is picked up by
// the back end's own event handling.
TEST(SdlBackendJoystick, PadPluggedInWhileRunningIsPickedUp) {
  // Must be set before the back end starts, as SDL chooses its video driver then. The final 1
  // replaces any value already in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (!platform::UseSdlBackend()) GTEST_SKIP() << "SDL cannot start here";
  JoyPosition position;
  // This read has to come before the attach, so that the pad arrives while joystick support is
  // already running.
  EXPECT_FALSE(platform::ReadJoystickPosition(0, position));
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                              SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  // Nothing in this test polls events, so the read itself must take in both the pad's arrival and
  // the buttons just set.
  ASSERT_TRUE(platform::ReadJoystickPosition(0, position));
  EXPECT_TRUE(Same(position, JoyPosition{0, 32768, platform::JoyButton2}));
  EXPECT_FALSE(platform::ReadJoystickPosition(1, position));

  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  EXPECT_FALSE(platform::ReadJoystickPosition(0, position));
  // The back end is chosen for the whole process, so the headless one is put back for the tests
  // that follow.
  platform::ShutdownBackend();
  platform::UseHeadlessBackend();
}

}  // namespace
