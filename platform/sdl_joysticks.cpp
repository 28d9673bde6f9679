/*
 * Opens joysticks through SDL, keeps each in a slot and reports a slot's stick and buttons on
 * request. Start must succeed first: until then Take drops events and the slots stay empty.
 * Arrivals and removals come in through Take, which hands them to Arrive and Leave, and both Start
 * and Leave rescan the connected devices to fill free slots. Position reads the open handles and
 * changes no slot.
 */
#include "platform/sdl_joysticks.h"

namespace platform {
namespace {

constexpr uint16_t AxisLow = 0, AxisHigh = 65535;

// A pushed D-pad or hat direction wins over the stick on its axis.
void PushAxis(uint16_t& axis, bool low, bool high) {
  // When both directions are reported pushed, low wins; with neither, the stick's own value stays.
  if (low)
    axis = AxisLow;
  else if (high)
    axis = AxisHigh;
}

JoyPosition ControllerPosition(SDL_GameController* controller) {
  JoyPosition position;
  position.x = JoyAxisPosition(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
  position.y = JoyAxisPosition(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
  auto down = [controller](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
  };
  // This has to follow the stick readings, since a pushed direction overwrites them; up gives 0
  // and down 65535, so y grows downward.
  PushAxis(position.x, down(SDL_CONTROLLER_BUTTON_DPAD_LEFT), down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  PushAxis(position.y, down(SDL_CONTROLLER_BUTTON_DPAD_UP), down(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  if (down(SDL_CONTROLLER_BUTTON_A)) position.buttons |= JoyButton1;
  if (down(SDL_CONTROLLER_BUTTON_B)) position.buttons |= JoyButton2;
  return position;
}

JoyPosition PlainJoystickPosition(SDL_Joystick* joystick) {
  JoyPosition position;
  const int axes = SDL_JoystickNumAxes(joystick);
  if (axes > 0) position.x = JoyAxisPosition(SDL_JoystickGetAxis(joystick, 0));
  if (axes > 1) position.y = JoyAxisPosition(SDL_JoystickGetAxis(joystick, 1));
  if (SDL_JoystickNumHats(joystick) > 0) {
    const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
    PushAxis(position.x, (hat & SDL_HAT_LEFT) != 0, (hat & SDL_HAT_RIGHT) != 0);
    PushAxis(position.y, (hat & SDL_HAT_UP) != 0, (hat & SDL_HAT_DOWN) != 0);
  }
  const int buttons = SDL_JoystickNumButtons(joystick);
  if (buttons > 0 && SDL_JoystickGetButton(joystick, 0)) position.buttons |= JoyButton1;
  if (buttons > 1 && SDL_JoystickGetButton(joystick, 1)) position.buttons |= JoyButton2;
  return position;
}

}  // namespace

// The sum is made in int, so it cannot overflow Sint16: -32768 gives 0, a centred 0 gives 32768
// and 32767 gives 65535.
uint16_t JoyAxisPosition(Sint16 value) { return static_cast<uint16_t>(value + 32768); }

bool SdlJoysticks::Start() {
  if (started_) return true;
  if (failed_) return false;  // asked once; a machine without support stays without
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
    failed_ = true;
    return false;
  }
  started_ = true;
  TakeWaitingDevices();
  return true;
}

void SdlJoysticks::Take(const SDL_Event& event) {
  if (!started_) return;
  // SDL fills which differently for the two events: a device index on arrival, an instance id on
  // removal. Indices shift as devices come and go, so the slots are matched by id.
  if (event.type == SDL_JOYDEVICEADDED)
    Arrive(event.jdevice.which);
  else if (event.type == SDL_JOYDEVICEREMOVED)
    Leave(event.jdevice.which);
}

bool SdlJoysticks::Position(int joystick, JoyPosition& position) const {
  if (joystick < 0 || joystick >= JoystickCount) return false;
  const Device& device = slots_[joystick];
  if (device.joystick == nullptr || !SDL_JoystickGetAttached(device.joystick)) return false;
  position = device.controller != nullptr ? ControllerPosition(device.controller)
                                          : PlainJoystickPosition(device.joystick);
  return true;
}

bool SdlJoysticks::Holds(SDL_JoystickID id) const {
  for (const Device& device : slots_)
    if (device.joystick != nullptr && device.id == id) return true;
  return false;
}

// A device takes the first free slot; with both taken it waits, unopened,
// until one is freed.
void SdlJoysticks::Arrive(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // SDL also announces devices present at start-up, which Start has already taken; Holds keeps
  // such a repeat from filling a second slot.
  if (id < 0 || Holds(id)) return;
  for (Device& device : slots_) {
    if (device.joystick != nullptr) continue;
    if (SDL_IsGameController(deviceIndex)) {
      device.controller = SDL_GameControllerOpen(deviceIndex);
      if (device.controller != nullptr)
        device.joystick = SDL_GameControllerGetJoystick(device.controller);
    }
    if (device.joystick == nullptr) {
      device.controller = nullptr;
      device.joystick = SDL_JoystickOpen(deviceIndex);
    }
    if (device.joystick != nullptr) device.id = SDL_JoystickInstanceID(device.joystick);
    return;
  }
}

void SdlJoysticks::Leave(SDL_JoystickID id) {
  for (Device& device : slots_) {
    if (device.joystick == nullptr || device.id != id) continue;
    // A controller owns the joystick obtained from it, so just one of the two is closed.
    if (device.controller != nullptr)
      SDL_GameControllerClose(device.controller);
    else
      SDL_JoystickClose(device.joystick);
    // The slot is emptied before the rescan, so a waiting device can move into it.
    device = Device{};
  }
  TakeWaitingDevices();
}

void SdlJoysticks::TakeWaitingDevices() {
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) Arrive(index);
}

}  // namespace platform
