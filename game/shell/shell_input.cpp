// Player input: each side's controller filled once per match frame from its
// key set, its joystick or the computer, and the player's control settings
// copied from the options into the live tables the readers use.
//
// The Kick and Pass buttons keep their held state in the side's record from
// frame to frame; pressed and released are edges, each 1 for one frame only.
// A joystick that cannot be read clears the direction and the edges but keeps
// the held states, so a button held through a pulled cable is released only
// once it is read up again.
#include "game/match/game.h"
#include "game/menu/menu.h"
#include "game/shell/shell.h"

int16_t KeySets[2][6] = {};

namespace {

// Stored order of a key set in the options: Up, Down, Left, Right, Kick, Pass.
constexpr int StoredUp = 0, StoredDown = 1, StoredLeft = 2, StoredRight = 3, StoredKick = 4,
              StoredPass = 5;

constexpr int16_t JoyButtonsPassKick = 2;  // the "1:Pass 2:Kick" layout
constexpr int16_t DribbleAuto = 1;

// The axis travel outside the dead zone in the middle.
constexpr uint16_t AxisLowBelow = 16384, AxisHighAbove = 49152;

void TakeKeySet(int16_t (&live)[6], const TMenuState& stored) {
  live[keyrole::Left] = stored.values[StoredLeft];
  live[keyrole::Right] = stored.values[StoredRight];
  live[keyrole::Up] = stored.values[StoredUp];
  live[keyrole::Down] = stored.values[StoredDown];
  live[keyrole::Kick] = stored.values[StoredKick];
  live[keyrole::Pass] = stored.values[StoredPass];
}

// A code the options may hold but no key sends is never down.
bool KeyCodeDown(int16_t code) {
  return code >= 1 && code <= 255 && IsKeyDown(static_cast<uint8_t>(code)) != 0;
}

// The pressed / held / released rule shared by both buttons of both devices.
void UpdateButton(bool down, uint8_t& pressed, uint8_t& held, uint8_t& released) {
  pressed = 0;
  released = 0;
  if (down) {
    if (held == 0) pressed = 1;
    held = 1;
  } else if (held == 1) {
    held = 0;
    released = 1;
  }
}

bool JoystickType(TControlType type) { return type == control::Joy1 || type == control::Joy2; }

// Per joystick its settings in JoystickState: buttons layout, then rotation.
int16_t JoyButtonsSetting(TControlType type) {
  return JoystickState.values[type == control::Joy1 ? 0 : 2];
}
int16_t JoyRotateSetting(TControlType type) {
  return JoystickState.values[type == control::Joy1 ? 1 : 3];
}

// Computer sides always dribble with the assist; the devices as the player
// chose. The dribbling settings cover the four devices only: any other type
// gets no assist.
uint8_t DribbleAssistFor(TControlType type) {
  if (type == control::Computer) return 1;
  if (type > control::Joy2) return 0;
  return DribblingState.values[type] == DribbleAuto ? 1 : 0;
}

// What each end of each axis means under a rotation of the stick.
struct AxisMeaning {
  TDirection xLow, xHigh, yLow, yHigh;
};
constexpr AxisMeaning RotationMeanings[4] = {
    {dir::Left, dir::Right, dir::Up, dir::Down},  // 1: none
    {dir::Up, dir::Down, dir::Right, dir::Left},  // 2: 90 degrees
    {dir::Right, dir::Left, dir::Down, dir::Up},  // 3: 180 degrees
    {dir::Down, dir::Up, dir::Left, dir::Right},  // 4: 270 degrees
};

// The x axis gives the direction's first part, the y axis adds the second.
TDirection StickDirection(const platform::JoyPosition& position, uint8_t rotation) {
  if (rotation < 1 || rotation > 4) return dir::None;
  const AxisMeaning& meaning = RotationMeanings[rotation - 1];
  TDirection direction = dir::None;
  if (position.x < AxisLowBelow)
    direction = meaning.xLow;
  else if (position.x > AxisHighAbove)
    direction = meaning.xHigh;
  if (position.y < AxisLowBelow)
    direction = static_cast<TDirection>(direction + meaning.yLow);
  else if (position.y > AxisHighAbove)
    direction = static_cast<TDirection>(direction + meaning.yHigh);
  return direction;
}

}  // namespace

void ApplyControlSettings() {
  TakeKeySet(KeySets[0], KeySet1State);
  TakeKeySet(KeySets[1], KeySet2State);
  for (TSideControl& side : SideControls) {
    const TControlType type = side.ControlType;
    if (JoystickType(type) && JoyButtonsSetting(type) == JoyButtonsPassKick) {
      side.KickButtonMask = platform::JoyButton2;
      side.PassButtonMask = platform::JoyButton1;
    } else {
      side.KickButtonMask = platform::JoyButton1;
      side.PassButtonMask = platform::JoyButton2;
    }
    if (JoystickType(type)) side.JoystickRotation = static_cast<uint8_t>(JoyRotateSetting(type));
    side.DribbleAssist = DribbleAssistFor(type);
  }
}

void ReadControllers() {
  for (uint8_t side = 0; side < 2; ++side) {
    switch (SideControls[side].ControlType) {
      case control::Keys1:
        ReadKeyboard(side, 0);
        break;
      case control::Keys2:
        ReadKeyboard(side, 1);
        break;
      case control::Joy1:
        ReadJoystick(side, 0);
        break;
      case control::Joy2:
        ReadJoystick(side, 1);
        break;
      case control::Computer:
        CpuController(side);
        break;
      default:
        break;  // no device: the record stays as it is
    }
  }
}

void ReadKeyboard(uint8_t side, uint8_t set) {
  TSideControl& record = SideControls[side];
  const int16_t(&keys)[6] = KeySets[set];
  // Left wins over Right, and Up over Down.
  TDirection direction = dir::None;
  if (KeyCodeDown(keys[keyrole::Left]))
    direction = dir::Left;
  else if (KeyCodeDown(keys[keyrole::Right]))
    direction = dir::Right;
  if (KeyCodeDown(keys[keyrole::Up]))
    direction = static_cast<TDirection>(direction + dir::Up);
  else if (KeyCodeDown(keys[keyrole::Down]))
    direction = static_cast<TDirection>(direction + dir::Down);
  record.Direction = direction;
  UpdateButton(KeyCodeDown(keys[keyrole::Kick]), record.KickPressed, record.KickHeld,
               record.KickReleased);
  UpdateButton(KeyCodeDown(keys[keyrole::Pass]), record.PassPressed, record.PassHeld,
               record.PassReleased);
}

void ReadJoystick(uint8_t side, uint8_t joystick) {
  TSideControl& record = SideControls[side];
  record.Direction = dir::None;
  record.KickPressed = record.KickReleased = 0;
  record.PassPressed = record.PassReleased = 0;
  platform::JoyPosition position;
  if (!platform::ReadJoystickPosition(joystick, position)) return;
  record.Direction = StickDirection(position, record.JoystickRotation);
  UpdateButton((position.buttons & record.KickButtonMask) != 0, record.KickPressed,
               record.KickHeld, record.KickReleased);
  UpdateButton((position.buttons & record.PassButtonMask) != 0, record.PassPressed,
               record.PassHeld, record.PassReleased);
}
