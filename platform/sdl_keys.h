// The SDL back end's keyboard and event translation: SDL scancodes to
// Windows virtual-key numbers, the system-key rule, and SDL events to our
// messages with the asynchronous key state kept beside them.
//
// Nothing here needs SDL to be started: the translation works on any
// SDL_Event, so it can be driven by hand.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

#include "platform/platform.h"

namespace platform {

// The virtual-key number of a key by its position (an SDL_Scancode), as the
// key reads on a US layout; 0 for a key that has none. Both Shift, both
// Control and both Alt keys give the generic Shift, Control and Menu numbers,
// and the keypad's Enter gives Return, as Windows' key messages do.
uint8_t VirtualKeyFromScancode(int scancode);

// The left- or right-hand number of a modifier key (LShift, RShift, LControl,
// RControl, LMenu, RMenu); 0 for every other key.
uint8_t SidedVirtualKeyFromScancode(int scancode);

// Whether a key message is a system key message (SysKeyDown / SysKeyUp):
// Alt is held, or the key is F10, or it is Alt itself.
bool IsSystemKey(uint8_t key, bool altHeld);

// Turns SDL events into messages and keeps the asynchronous key state from
// the key events it sees.
class SdlEventTranslator {
 public:
  // Appends the messages the event gives (none for most events).
  void Translate(const SDL_Event& event, std::deque<Message>& queue);

  // Bit 15 while the key is down, bit 0 when it was pressed since the last
  // time it was asked; asking forgets the presses.
  int16_t AsyncKeyState(uint8_t key);

  // False between a deactivation and the next activation.
  bool Active() const { return active_; }

 private:
  void Key(const SDL_KeyboardEvent& event, std::deque<Message>& queue);
  void Activate(bool active, std::deque<Message>& queue);
  void MouseButton(const SDL_MouseButtonEvent& event);
  void ReleaseAll();

  bool active_ = true;
  bool scancodeDown_[SDL_NUM_SCANCODES] = {};
  uint8_t downCount_[256] = {};  // scancodes held that give this number
  uint8_t pressed_[256] = {};
  bool mouseDown_[3] = {};  // left, right, middle
};

}  // namespace platform
