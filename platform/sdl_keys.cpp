#include "platform/sdl_keys.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace platform {
namespace {

struct KeyEntry {
  SDL_Scancode scancode;
  uint8_t key;
};

// Keys whose numbers do not follow from a run of scancodes. Key sets are
// stored by number, so an entry here never changes once shipped.
constexpr KeyEntry Singles[] = {
    {SDL_SCANCODE_0, vk::Key0},
    {SDL_SCANCODE_RETURN, vk::Return},
    {SDL_SCANCODE_ESCAPE, vk::Escape},
    {SDL_SCANCODE_BACKSPACE, vk::Back},
    {SDL_SCANCODE_TAB, vk::Tab},
    {SDL_SCANCODE_SPACE, vk::Space},

    // Punctuation, by position on the US layout.
    {SDL_SCANCODE_MINUS, vk::OemMinus},
    {SDL_SCANCODE_EQUALS, vk::OemPlus},
    {SDL_SCANCODE_LEFTBRACKET, vk::Oem4},
    {SDL_SCANCODE_RIGHTBRACKET, vk::Oem6},
    {SDL_SCANCODE_BACKSLASH, vk::Oem5},
    // The ISO key left of Enter sends the backslash key's scancode on a PC.
    {SDL_SCANCODE_NONUSHASH, vk::Oem5},
    {SDL_SCANCODE_SEMICOLON, vk::Oem1},
    {SDL_SCANCODE_APOSTROPHE, vk::Oem7},
    {SDL_SCANCODE_GRAVE, vk::Oem3},
    {SDL_SCANCODE_COMMA, vk::OemComma},
    {SDL_SCANCODE_PERIOD, vk::OemPeriod},
    {SDL_SCANCODE_SLASH, vk::Oem2},
    {SDL_SCANCODE_NONUSBACKSLASH, vk::Oem102},

    // Locks and the keys above the cursor block.
    {SDL_SCANCODE_CAPSLOCK, vk::Capital},
    {SDL_SCANCODE_NUMLOCKCLEAR, vk::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, vk::Scroll},
    {SDL_SCANCODE_PRINTSCREEN, vk::Snapshot},
    {SDL_SCANCODE_PAUSE, vk::Pause},

    // Navigation.
    {SDL_SCANCODE_INSERT, vk::Insert},
    {SDL_SCANCODE_DELETE, vk::Delete},
    {SDL_SCANCODE_HOME, vk::Home},
    {SDL_SCANCODE_END, vk::End},
    {SDL_SCANCODE_PAGEUP, vk::Prior},
    {SDL_SCANCODE_PAGEDOWN, vk::Next},
    {SDL_SCANCODE_LEFT, vk::Left},
    {SDL_SCANCODE_UP, vk::Up},
    {SDL_SCANCODE_RIGHT, vk::Right},
    {SDL_SCANCODE_DOWN, vk::Down},

    // The numeric keypad, read as with Num Lock on.
    {SDL_SCANCODE_KP_0, vk::Numpad0},
    {SDL_SCANCODE_KP_MULTIPLY, vk::Multiply},
    {SDL_SCANCODE_KP_PLUS, vk::Add},
    {SDL_SCANCODE_KP_COMMA, vk::Separator},
    {SDL_SCANCODE_KP_MINUS, vk::Subtract},
    {SDL_SCANCODE_KP_PERIOD, vk::Decimal},
    {SDL_SCANCODE_KP_DIVIDE, vk::Divide},
    {SDL_SCANCODE_KP_ENTER, vk::Return},
    {SDL_SCANCODE_KP_EQUALS, vk::Clear},

    // Modifiers: both sides give the generic number.
    {SDL_SCANCODE_LSHIFT, vk::Shift},
    {SDL_SCANCODE_RSHIFT, vk::Shift},
    {SDL_SCANCODE_LCTRL, vk::Control},
    {SDL_SCANCODE_RCTRL, vk::Control},
    {SDL_SCANCODE_LALT, vk::Menu},
    {SDL_SCANCODE_RALT, vk::Menu},
    {SDL_SCANCODE_LGUI, vk::LWin},
    {SDL_SCANCODE_RGUI, vk::RWin},
    {SDL_SCANCODE_APPLICATION, vk::Apps},

    // The rarer keys that have a number of their own.
    {SDL_SCANCODE_CLEAR, vk::Clear},
    {SDL_SCANCODE_SELECT, vk::Select},
    {SDL_SCANCODE_EXECUTE, vk::Execute},
    {SDL_SCANCODE_HELP, vk::Help},
    {SDL_SCANCODE_SLEEP, vk::Sleep},
};

struct KeyRun {
  SDL_Scancode first;
  int count;
  uint8_t key;  // the number of the first key; the others follow on
};

constexpr KeyRun Runs[] = {
    {SDL_SCANCODE_A, 26, vk::KeyA},
    {SDL_SCANCODE_1, 9, static_cast<uint8_t>(vk::Key0 + 1)},  // '1'..'9'; '0' comes after them
    {SDL_SCANCODE_F1, 12, vk::F1},
    {SDL_SCANCODE_F13, 12, static_cast<uint8_t>(vk::F1 + 12)},
    {SDL_SCANCODE_KP_1, 9, static_cast<uint8_t>(vk::Numpad0 + 1)},
};

constexpr std::array<uint8_t, SDL_NUM_SCANCODES> BuildTable() {
  std::array<uint8_t, SDL_NUM_SCANCODES> table{};
  for (const KeyRun& run : Runs)
    for (int i = 0; i < run.count; ++i)
      table[static_cast<size_t>(run.first + i)] = static_cast<uint8_t>(run.key + i);
  for (const KeyEntry& entry : Singles) table[static_cast<size_t>(entry.scancode)] = entry.key;
  return table;
}

constexpr std::array<uint8_t, SDL_NUM_SCANCODES> Table = BuildTable();

constexpr uint8_t F10 = vk::F1 + 9;

bool InRange(int scancode) { return scancode > 0 && scancode < SDL_NUM_SCANCODES; }

}  // namespace

uint8_t VirtualKeyFromScancode(int scancode) {
  return InRange(scancode) ? Table[static_cast<size_t>(scancode)] : 0;
}

uint8_t SidedVirtualKeyFromScancode(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LSHIFT: return vk::LShift;
    case SDL_SCANCODE_RSHIFT: return vk::RShift;
    case SDL_SCANCODE_LCTRL: return vk::LControl;
    case SDL_SCANCODE_RCTRL: return vk::RControl;
    case SDL_SCANCODE_LALT: return vk::LMenu;
    case SDL_SCANCODE_RALT: return vk::RMenu;
    default: return 0;
  }
}

bool IsSystemKey(uint8_t key, bool altHeld) {
  return altHeld || key == vk::Menu || key == F10;
}

// ---------------------------------------------------------------- events

void SdlEventTranslator::Translate(const SDL_Event& event, std::deque<Message>& queue) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key, queue);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MouseButton(event.button);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          Activate(false, queue);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          Activate(true, queue);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          queue.push_back({MessageKind::Close, 0});
          break;
        default:
          break;
      }
      break;
    case SDL_QUIT:
      // Asked to end from outside (a signal, the session ending): the same
      // request as closing the window.
      queue.push_back({MessageKind::Close, 0});
      break;
    default:
      break;
  }
}

void SdlEventTranslator::Key(const SDL_KeyboardEvent& event, std::deque<Message>& queue) {
  const int scancode = event.keysym.scancode;
  const uint8_t key = VirtualKeyFromScancode(scancode);
  if (key == 0) return;
  const uint8_t sided = SidedVirtualKeyFromScancode(scancode);
  const bool altHeld = downCount_[vk::Menu] != 0 || (event.keysym.mod & KMOD_ALT) != 0;
  const bool system = IsSystemKey(key, altHeld);
  const bool down = event.type == SDL_KEYDOWN;

  bool& held = scancodeDown_[scancode];
  if (down) {
    if (!held) {
      held = true;
      ++downCount_[key];
      if (sided != 0) ++downCount_[sided];
    }
    // Every key-down, auto-repeats included, counts as a press.
    pressed_[key] = 1;
    if (sided != 0) pressed_[sided] = 1;
  } else if (held) {
    held = false;
    --downCount_[key];
    if (sided != 0) --downCount_[sided];
  }

  MessageKind kind = down ? (system ? MessageKind::SysKeyDown : MessageKind::KeyDown)
                          : (system ? MessageKind::SysKeyUp : MessageKind::KeyUp);
  queue.push_back({kind, key});
}

// The mouse buttons are keys 1 (left), 2 (right) and 4 (middle) of the
// asynchronous state only: no key message is sent for them.
void SdlEventTranslator::MouseButton(const SDL_MouseButtonEvent& event) {
  uint8_t key = 0;
  int index = 0;
  switch (event.button) {
    case SDL_BUTTON_LEFT: key = 1, index = 0; break;
    case SDL_BUTTON_RIGHT: key = 2, index = 1; break;
    case SDL_BUTTON_MIDDLE: key = 4, index = 2; break;
    default: return;
  }
  bool& held = mouseDown_[index];
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (!held) ++downCount_[key];
    held = true;
    pressed_[key] = 1;
  } else if (held) {
    held = false;
    --downCount_[key];
  }
}

void SdlEventTranslator::Activate(bool active, std::deque<Message>& queue) {
  // Losing focus and being minimised come together; the game hears of each
  // change once.
  if (active == active_) return;
  active_ = active;
  // While away the game sees no key go up, so none stays down.
  if (!active) ReleaseAll();
  queue.push_back({MessageKind::ActivateApp, active ? 1u : 0u});
}

void SdlEventTranslator::ReleaseAll() {
  std::fill(std::begin(scancodeDown_), std::end(scancodeDown_), false);
  std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
  std::fill(std::begin(downCount_), std::end(downCount_), uint8_t{0});
}

int16_t SdlEventTranslator::AsyncKeyState(uint8_t key) {
  const int16_t state =
      static_cast<int16_t>((downCount_[key] != 0 ? 0x8000 : 0) | (pressed_[key] ? 1 : 0));
  pressed_[key] = 0;
  return state;
}

}  // namespace platform
