// The interface each back end implements; platform.cpp forwards to the
// selected one. Not for game code: use platform.h.
#pragma once

#include "platform/platform.h"

namespace platform {

// Gathers what the program needs from its surroundings behind one object: input and messages, the
// clock, the window and its frames, dialogs and the registry. Every operation is pure virtual, so
// a back end must define them all before it can be created, and an operation added here must be
// added to each back end. Where a call yields data as well as an outcome, the data comes back
// through a reference parameter and the outcome as the return value.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual int16_t AsyncKeyState(uint8_t key) = 0;
  virtual bool PeekMessage(Message& message) = 0;
  virtual bool WaitMessage(Message& message) = 0;
  virtual void DispatchMessage(const Message& message) = 0;

  // joystick is 0 or 1.
  virtual bool ReadJoystickPosition(int joystick, JoyPosition& position) = 0;

  // Counter ticks per second. The headless mixer divides tick differences by it: at 1000000,
  // 250000 ticks are a quarter of a second. It takes a value of 0 or less as no time passed.
  virtual int64_t CounterFrequency() = 0;
  virtual int64_t ReadCounter() = 0;
  virtual uint32_t Milliseconds() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
  virtual void WaitUntilCounter(int64_t value) = 0;

  virtual bool CreateGameWindow(int width, int height, const std::string& title) = 0;
  virtual void DestroyGameWindow() = 0;
  virtual bool GameWindowExists() = 0;
  virtual bool GameWindowActive() = 0;
  virtual bool SetDisplayMode(int width, int height) = 0;
  virtual void RestoreDisplayMode() = 0;
  virtual void PresentFrame(const uint8_t* pixels, int pitch) = 0;
  // A reference to an array, so only a full table of 256 entries compiles.
  virtual void SetPalette(const PaletteEntry (&palette)[256]) = 0;
  virtual void PresentTrueColourFrame(const uint32_t* argb, int width, int height) = 0;
  virtual void WaitVerticalBlank(BlankEdge edge) = 0;
  virtual int MonitorFrequency() = 0;
  virtual bool DisplayLost() = 0;
  virtual bool RestoreDisplay() = 0;

  virtual BoxResult ShowMessageBox(const std::string& text, const std::string& caption,
                                   BoxButtons buttons) = 0;
  virtual int ShowCursor(bool show) = 0;
  virtual void SetCursorPosition(int x, int y) = 0;
  virtual void Note(const std::string& entry) = 0;
  virtual std::string ProgramFolder() = 0;

  virtual bool RegistryKeyExists(const std::string& key) = 0;
  virtual RegistryResult RegistryRead(const std::string& key, const std::string& name,
                                      RegistryValue& value) = 0;
  virtual RegistryResult RegistryWrite(const std::string& key, const std::string& name,
                                       const RegistryValue& value) = 0;
  virtual RegistryResult RegistryDelete(const std::string& key, const std::string& name) = 0;
};

// The SDL back end's factory (platform/sdl_backend.cpp); null when SDL's
// video cannot start.
Backend* CreateSdlBackend();
// The headless back end's factory (platform/headless.cpp).
Backend* CreateHeadlessBackend();

}  // namespace platform
