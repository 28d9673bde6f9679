// The SDL back end's joysticks: up to two devices, each in the slot it took
// on arrival, read as the multimedia joystick call reads them.
//
// A device SDL knows as a game controller is read by its left stick, with the
// D-pad pushing the stick to the end of its travel, A as button 1 and B as
// button 2; any other joystick by its axes 0 and 1, with hat 0 over them, and
// its buttons 0 and 1. The devices stay open until SDL stops: SDL_Quit closes
// them, so nothing here closes a device on the way out.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

namespace platform {

// SDL's axis value (-32768..32767) as a position 0..65535.
uint16_t JoyAxisPosition(Sint16 value);

class SdlJoysticks {
 public:
  // Starts SDL's joystick and game controller support the first time and
  // takes every device already plugged in; false when SDL cannot.
  bool Start();
  bool Started() const { return started_; }

  // Follows devices plugged in and pulled out (SDL_JOYDEVICEADDED and
  // SDL_JOYDEVICEREMOVED); other events are ignored.
  void Take(const SDL_Event& event);

  // Joystick 0 or 1; false when its slot is empty or it went away.
  bool Position(int joystick, JoyPosition& position) const;

 private:
  struct Device {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;  // null: read as a plain joystick
    SDL_JoystickID id = -1;
  };

  void Arrive(int deviceIndex);
  void Leave(SDL_JoystickID id);
  bool Holds(SDL_JoystickID id) const;
  void TakeWaitingDevices();

  bool started_ = false;
  bool failed_ = false;
  Device slots_[JoystickCount];
};

}  // namespace platform
