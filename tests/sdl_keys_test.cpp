// The SDL back end's key table, system-key rule and event translation,
// driven with hand-made SDL events (no display is opened).
#include "platform/sdl_keys.h"

#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::Message;
using platform::MessageKind;

// ---------------------------------------------------------------- the table

struct KeyCase {
  SDL_Scancode scancode;
  // 0 stands for a scancode that has no virtual key, as in the table's last rows.
  int key;
};

// Spot checks of single rows. The two sides of Shift, Ctrl and Alt expect one shared number here,
// while SidedNumbersOnlyForModifiers checks the numbers that tell the sides apart.
TEST(SdlKeys, ScancodesGiveTheirVirtualKeys) {
  const KeyCase cases[] = {
      // letters and digits
      {SDL_SCANCODE_A, 0x41}, {SDL_SCANCODE_M, 0x4D}, {SDL_SCANCODE_Z, 0x5A},
      {SDL_SCANCODE_1, 0x31}, {SDL_SCANCODE_9, 0x39}, {SDL_SCANCODE_0, 0x30},
      // function keys
      {SDL_SCANCODE_F1, 0x70}, {SDL_SCANCODE_F10, 0x79}, {SDL_SCANCODE_F12, 0x7B},
      {SDL_SCANCODE_F13, 0x7C}, {SDL_SCANCODE_F24, 0x87},
      // keypad
      {SDL_SCANCODE_KP_0, 0x60}, {SDL_SCANCODE_KP_1, 0x61}, {SDL_SCANCODE_KP_5, 0x65},
      {SDL_SCANCODE_KP_9, 0x69}, {SDL_SCANCODE_KP_MULTIPLY, 0x6A}, {SDL_SCANCODE_KP_PLUS, 0x6B},
      {SDL_SCANCODE_KP_COMMA, 0x6C}, {SDL_SCANCODE_KP_MINUS, 0x6D},
      {SDL_SCANCODE_KP_PERIOD, 0x6E}, {SDL_SCANCODE_KP_DIVIDE, 0x6F},
      {SDL_SCANCODE_KP_ENTER, 0x0D}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
      // punctuation
      {SDL_SCANCODE_SEMICOLON, 0xBA}, {SDL_SCANCODE_EQUALS, 0xBB}, {SDL_SCANCODE_COMMA, 0xBC},
      {SDL_SCANCODE_MINUS, 0xBD}, {SDL_SCANCODE_PERIOD, 0xBE}, {SDL_SCANCODE_SLASH, 0xBF},
      {SDL_SCANCODE_GRAVE, 0xC0}, {SDL_SCANCODE_LEFTBRACKET, 0xDB},
      {SDL_SCANCODE_BACKSLASH, 0xDC}, {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
      {SDL_SCANCODE_APOSTROPHE, 0xDE}, {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
      // navigation
      {SDL_SCANCODE_PAGEUP, 0x21}, {SDL_SCANCODE_PAGEDOWN, 0x22}, {SDL_SCANCODE_END, 0x23},
      {SDL_SCANCODE_HOME, 0x24}, {SDL_SCANCODE_LEFT, 0x25}, {SDL_SCANCODE_UP, 0x26},
      {SDL_SCANCODE_RIGHT, 0x27}, {SDL_SCANCODE_DOWN, 0x28}, {SDL_SCANCODE_INSERT, 0x2D},
      {SDL_SCANCODE_DELETE, 0x2E},
      // modifiers and system keys
      {SDL_SCANCODE_LSHIFT, 0x10}, {SDL_SCANCODE_RSHIFT, 0x10}, {SDL_SCANCODE_LCTRL, 0x11},
      {SDL_SCANCODE_RCTRL, 0x11}, {SDL_SCANCODE_LALT, 0x12}, {SDL_SCANCODE_RALT, 0x12},
      {SDL_SCANCODE_LGUI, 0x5B}, {SDL_SCANCODE_RGUI, 0x5C}, {SDL_SCANCODE_APPLICATION, 0x5D},
      {SDL_SCANCODE_PAUSE, 0x13}, {SDL_SCANCODE_CAPSLOCK, 0x14}, {SDL_SCANCODE_SCROLLLOCK, 0x91},
      {SDL_SCANCODE_PRINTSCREEN, 0x2C},
      // the rest of the main block
      {SDL_SCANCODE_ESCAPE, 0x1B}, {SDL_SCANCODE_TAB, 0x09}, {SDL_SCANCODE_BACKSPACE, 0x08},
      {SDL_SCANCODE_SPACE, 0x20}, {SDL_SCANCODE_RETURN, 0x0D},
      // keys with no number
      {SDL_SCANCODE_UNKNOWN, 0}, {SDL_SCANCODE_AUDIOPLAY, 0}, {SDL_SCANCODE_KP_00, 0},
  };
  // EXPECT rather than ASSERT, so one wrong row does not hide the rest; the message carries SDL's
  // own name for the key.
  for (const KeyCase& c : cases)
    EXPECT_EQ(platform::VirtualKeyFromScancode(c.scancode), c.key)
        << SDL_GetScancodeName(c.scancode) << " (scancode " << c.scancode << ")";
}

// Turns the function round: it collects the scancodes behind each number, then demands that a
// number reached from several scancodes is listed in merges with exactly that set. A new scancode
// that lands on a used number fails here until it is added to merges.
TEST(SdlKeys, EveryNumberBelongsToOneKeyExceptTheDeliberateMerges) {
  // Keys Windows itself does not tell apart in its key messages.
  const std::map<int, std::set<int>> merges = {
      {0x10, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}},
      {0x11, {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}},
      {0x12, {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT}},
      {0x0D, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}},
      {0xDC, {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH}},
      {0x0C, {SDL_SCANCODE_CLEAR, SDL_SCANCODE_KP_EQUALS}},
  };
  std::map<int, std::set<int>> byKey;
  // The loop starts at -2 and ends at SDL_NUM_SCANCODES + 1, so two ids beyond each end of SDL's
  // range are asked as well. If one of them gave a number that a real key has, the set comparison
  // below would fail.
  for (int scancode = -2; scancode < SDL_NUM_SCANCODES + 2; ++scancode) {
    const int key = platform::VirtualKeyFromScancode(scancode);
    if (key == 0) continue;
    // Only 0 was skipped above, so this bound catches negative results.
    EXPECT_GE(key, 1);
    // Windows virtual keys run from 1 to 254, and the number must also fit the uint8_t that
    // IsSystemKey takes.
    EXPECT_LE(key, 254) << "scancode " << scancode;
    byKey[key].insert(scancode);
  }
  for (const auto& [key, scancodes] : byKey) {
    if (scancodes.size() == 1) continue;
    auto merge = merges.find(key);
    // ASSERT, because the next line dereferences the iterator, which must not be end().
    ASSERT_NE(merge, merges.end()) << "several keys give 0x" << std::hex << key;
    EXPECT_EQ(scancodes, merge->second) << "0x" << std::hex << key;
  }
  // Every letter, digit, function key and keypad number is there.
  for (int key = 0x30; key <= 0x39; ++key) EXPECT_EQ(byKey.count(key), 1u) << std::hex << key;
  for (int key = 0x41; key <= 0x5A; ++key) EXPECT_EQ(byKey.count(key), 1u) << std::hex << key;
  // One unbroken run of 40 numbers: keypad digits 0x60 to 0x69, keypad operators 0x6A to 0x6F,
  // then F1 to F24 at 0x70 to 0x87.
  for (int key = 0x60; key <= 0x87; ++key) EXPECT_EQ(byKey.count(key), 1u) << std::hex << key;
}

// Left and right alternate from 0xA0 on. A key that is not Shift, Ctrl or Alt gives 0, and so does
// the left GUI key, whose sides already have numbers of their own (0x5B and 0x5C) in the main
// table.
TEST(SdlKeys, SidedNumbersOnlyForModifiers) {
  EXPECT_EQ(platform::SidedVirtualKeyFromScancode(SDL_SCANCODE_LSHIFT), 0xA0);
  EXPECT_EQ(platform::SidedVirtualKeyFromScancode(SDL_SCANCODE_RSHIFT), 0xA1);
  EXPECT_EQ(platform::SidedVirtualKeyFromScancode(SDL_SCANCODE_LCTRL), 0xA2);
  EXPECT_EQ(platform::SidedVirtualKeyFromScancode(SDL_SCANCODE_RCTRL), 0xA3);
  EXPECT_EQ(platform::SidedVirtualKeyFromScancode(SDL_SCANCODE_LALT), 0xA4);
  EXPECT_EQ(platform::SidedVirtualKeyFromScancode(SDL_SCANCODE_RALT), 0xA5);
  EXPECT_EQ(platform::SidedVirtualKeyFromScancode(SDL_SCANCODE_A), 0);
  EXPECT_EQ(platform::SidedVirtualKeyFromScancode(SDL_SCANCODE_LGUI), 0);
}

// A key is a system key while Alt is held, and Alt itself (0x12) and F10 (0x79) are system keys
// even without it. F9 and F11 are there to show that the exception covers F10 alone, and 0x10 that
// it does not spread to the other modifiers.
TEST(SdlKeys, SystemKeys) {
  struct Case {
    int key;
    bool altHeld;
    bool system;
  };
  const Case cases[] = {
      {0x41, false, false}, {0x41, true, true},  {0x79, false, true},  // F10 alone
      {0x78, false, false}, {0x7A, false, false},                      // F9, F11
      {0x12, false, true},  {0x12, true, true},  {0x10, false, false}, {0x1B, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::IsSystemKey(static_cast<uint8_t>(c.key), c.altHeld), c.system)
        << std::hex << c.key << " alt " << c.altHeld;
}

// ---------------------------------------------------------------- events

SDL_Event KeyEvent(SDL_Scancode scancode, bool down, bool repeat = false, uint16_t mod = 0) {
  // The braces zero the whole union, so fields not set below read as 0. With mod left at 0, the
  // translator can know about Alt only from key events it was given earlier.
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<uint8_t>(id);
  return event;
}

// For events whose type alone matters; the payload stays zeroed.
SDL_Event TypeEvent(SDL_EventType type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

struct Expected {
  MessageKind kind;
  // The key number for key messages, 1 or 0 for ActivateApp (gained or lost), and 0 for Close.
  uint32_t param;
};

// googletest builds a new fixture for each test, so a translator starts fresh there. Within a test
// it lives on across Expect calls, which is how keys stay held from one call to the next.
class SdlEvents : public ::testing::Test {
 protected:
  // Translates the events and checks the messages they gave, in order.
  void Expect(std::initializer_list<SDL_Event> events, std::vector<Expected> expected) {
    // A new queue for each call, so only the messages of these events are compared.
    std::deque<Message> queue;
    for (const SDL_Event& event : events) translator_.Translate(event, queue);
    // Stops before the loop, which would index past the end of a shorter queue. It leaves only
    // this helper; the test body goes on.
    ASSERT_EQ(queue.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(queue[i].kind, expected[i].kind) << "message " << i;
      EXPECT_EQ(queue[i].param, expected[i].param) << "message " << i;
    }
  }

  // The high bit (0x8000) says the key is down now, the low bit that it was pressed since the last
  // question. Asking clears the low bit, so the order and number of State calls matter in a test.
  // The cast through uint16_t keeps 0x8001 positive; as a signed 16-bit value it would widen to
  // -32767.
  int State(uint8_t key) { return static_cast<uint16_t>(translator_.AsyncKeyState(key)); }

  platform::SdlEventTranslator translator_;
};

TEST_F(SdlEvents, KeyDownRepeatAndUp) {
  Expect({KeyEvent(SDL_SCANCODE_A, true)}, {{MessageKind::KeyDown, 0x41}});
  EXPECT_EQ(State(0x41), 0x8001);  // down, and pressed since last asked
  EXPECT_EQ(State(0x41), 0x8000);  // asking forgot the press
  Expect({KeyEvent(SDL_SCANCODE_A, true, true)}, {{MessageKind::KeyDown, 0x41}});
  Expect({KeyEvent(SDL_SCANCODE_A, false)}, {{MessageKind::KeyUp, 0x41}});
  EXPECT_EQ(State(0x41), 0x0001);  // the repeat counted as a press; the key is up
  EXPECT_EQ(State(0x41), 0);
  EXPECT_EQ(State(0x42), 0);
}

TEST_F(SdlEvents, KeypadEnterAndArrowsGiveTheirNumbers) {
  Expect({KeyEvent(SDL_SCANCODE_KP_ENTER, true), KeyEvent(SDL_SCANCODE_KP_ENTER, false),
          KeyEvent(SDL_SCANCODE_LEFT, true), KeyEvent(SDL_SCANCODE_F1, true)},
         {{MessageKind::KeyDown, 0x0D}, {MessageKind::KeyUp, 0x0D},
          {MessageKind::KeyDown, 0x25}, {MessageKind::KeyDown, 0x70}});
}

// Neither the scancodes without a number nor the unrelated event types may queue a message; the
// expected list is empty.
TEST_F(SdlEvents, KeysWithoutANumberGiveNothing) {
  Expect({KeyEvent(SDL_SCANCODE_UNKNOWN, true), KeyEvent(SDL_SCANCODE_AUDIOPLAY, true),
          KeyEvent(SDL_SCANCODE_AUDIOPLAY, false), TypeEvent(SDL_MOUSEMOTION),
          TypeEvent(SDL_TEXTINPUT), WindowEvent(SDL_WINDOWEVENT_MOVED)},
         {});
}

// The release of X is still a system key because Alt is down at that moment, and so is Alt's own
// release. Only the X pressed after it comes out as a plain key.
TEST_F(SdlEvents, AltHeldMakesSystemKeys) {
  Expect({KeyEvent(SDL_SCANCODE_LALT, true), KeyEvent(SDL_SCANCODE_X, true),
          KeyEvent(SDL_SCANCODE_X, true, true), KeyEvent(SDL_SCANCODE_X, false),
          KeyEvent(SDL_SCANCODE_LALT, false), KeyEvent(SDL_SCANCODE_X, true),
          KeyEvent(SDL_SCANCODE_X, false)},
         {{MessageKind::SysKeyDown, 0x12}, {MessageKind::SysKeyDown, 0x58},
          {MessageKind::SysKeyDown, 0x58}, {MessageKind::SysKeyUp, 0x58},
          {MessageKind::SysKeyUp, 0x12}, {MessageKind::KeyDown, 0x58},
          {MessageKind::KeyUp, 0x58}});
}

TEST_F(SdlEvents, AltFromTheModifierStateAndF10) {
  // Alt went down before the game had the keyboard: SDL's modifier state
  // still tells.
  Expect({KeyEvent(SDL_SCANCODE_TAB, true, false, KMOD_RALT),
          KeyEvent(SDL_SCANCODE_F10, true), KeyEvent(SDL_SCANCODE_F10, false),
          KeyEvent(SDL_SCANCODE_RALT, true), KeyEvent(SDL_SCANCODE_RALT, false)},
         {{MessageKind::SysKeyDown, 0x09}, {MessageKind::SysKeyDown, 0x79},
          {MessageKind::SysKeyUp, 0x79}, {MessageKind::SysKeyDown, 0x12},
          {MessageKind::SysKeyUp, 0x12}});
}

// The generic 0x10 counts as down while either side is, so the translator has to keep the sides
// apart although both send the same number in their messages.
TEST_F(SdlEvents, BothShiftKeysShareTheGenericNumber) {
  Expect({KeyEvent(SDL_SCANCODE_LSHIFT, true), KeyEvent(SDL_SCANCODE_RSHIFT, true),
          KeyEvent(SDL_SCANCODE_LSHIFT, false)},
         {{MessageKind::KeyDown, 0x10}, {MessageKind::KeyDown, 0x10}, {MessageKind::KeyUp, 0x10}});
  EXPECT_EQ(State(0x10), 0x8001);  // the right one is still held
  EXPECT_EQ(State(0xA0), 0x0001);  // left: pressed, now up
  EXPECT_EQ(State(0xA1), 0x8001);  // right: held
  Expect({KeyEvent(SDL_SCANCODE_RSHIFT, false)}, {{MessageKind::KeyUp, 0x10}});
  // Plain 0, not 0x0001, because the questions above already cleared the press bits.
  EXPECT_EQ(State(0x10), 0);
  EXPECT_EQ(State(0xA1), 0);
}

// The KeyUp message is still passed on, but it leaves no trace in the state: neither the down bit
// nor the press bit is set.
TEST_F(SdlEvents, AKeyUpNeverSeenDownLeavesTheStateAlone) {
  Expect({KeyEvent(SDL_SCANCODE_Q, false)}, {{MessageKind::KeyUp, 0x51}});
  EXPECT_EQ(State(0x51), 0);
  Expect({KeyEvent(SDL_SCANCODE_Q, true)}, {{MessageKind::KeyDown, 0x51}});
  EXPECT_EQ(State(0x51), 0x8001);
}

// One switch can arrive as two window events. Focus lost followed by minimized gives a single
// ActivateApp 0, and restored followed by focus gained a single ActivateApp 1, since a message is
// sent only when the active state changes.
TEST_F(SdlEvents, FocusLostAndGainedEachReportedOnce) {
  Expect({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, {});  // active from the start
  EXPECT_TRUE(translator_.Active());
  Expect({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED)},
         {{MessageKind::ActivateApp, 0}});
  EXPECT_FALSE(translator_.Active());
  Expect({WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {{MessageKind::ActivateApp, 1}});
  EXPECT_TRUE(translator_.Active());
  // Minimizing without a focus event is enough to deactivate.
  Expect({WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}, {{MessageKind::ActivateApp, 0}});
  Expect({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, {{MessageKind::ActivateApp, 1}});
}

// No KeyUp messages are queued for W and Alt, only ActivateApp 0; the release shows in the state
// alone.
TEST_F(SdlEvents, SwitchingAwayReleasesHeldKeys) {
  Expect({KeyEvent(SDL_SCANCODE_W, true), KeyEvent(SDL_SCANCODE_LALT, true),
          WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
         {{MessageKind::KeyDown, 0x57}, {MessageKind::SysKeyDown, 0x12},
          {MessageKind::ActivateApp, 0}});
  // The down bit is gone, but the press made before the switch is still reported once.
  EXPECT_EQ(State(0x57), 0x0001);
  EXPECT_EQ(State(0x12), 0x0001);
  // Alt is no longer held, so keys after the return are plain again.
  Expect({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), KeyEvent(SDL_SCANCODE_W, true),
          KeyEvent(SDL_SCANCODE_W, false)},
         {{MessageKind::ActivateApp, 1}, {MessageKind::KeyDown, 0x57}, {MessageKind::KeyUp, 0x57}});
}

// The two requests are not merged: each gives its own Close.
TEST_F(SdlEvents, CloseAndQuitAskToClose) {
  Expect({WindowEvent(SDL_WINDOWEVENT_CLOSE), TypeEvent(SDL_QUIT)},
         {{MessageKind::Close, 0}, {MessageKind::Close, 0}});
}

}  // namespace

namespace {

// The event's own state field stays 0, which is SDL_RELEASED, even for a press, so the translator
// must tell press from release by the event type.
SDL_Event MouseEvent(uint8_t button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  return event;
}

// Mouse buttons queue no messages. The state uses the Windows numbers 1 left, 2 right and 4
// middle, whereas SDL counts middle as 2 and right as 3. That is why a middle press must show
// under 4 and leave 2 untouched.
TEST_F(SdlEvents, MouseButtonsAreKeysOfTheAsynchronousStateOnly) {
  Expect({MouseEvent(SDL_BUTTON_LEFT, true), MouseEvent(SDL_BUTTON_MIDDLE, true),
          MouseEvent(SDL_BUTTON_X1, true)},
         {});
  EXPECT_EQ(State(1), 0x8001);
  EXPECT_EQ(State(4), 0x8001);
  EXPECT_EQ(State(2), 0);
  Expect({MouseEvent(SDL_BUTTON_LEFT, false), MouseEvent(SDL_BUTTON_RIGHT, true),
          MouseEvent(SDL_BUTTON_RIGHT, false)},
         {});
  EXPECT_EQ(State(1), 0);
  EXPECT_EQ(State(2), 0x0001) << "a click between two questions still counts";
}

}  // namespace
