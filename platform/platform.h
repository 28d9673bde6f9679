// The operating-system facilities the game stands on: window and messages,
// keyboard, timer, vertical blank and frame presentation, message box,
// cursor, priorities, the per-user registry, command line and program folder.
//
// Two back ends implement it: SDL2 for play, and a headless one for tests and
// tools (virtual clock, scripted input, in-memory registry). The game selects
// one at start-up with UseSdlBackend() or UseHeadlessBackend(); every call
// below goes to the selected back end.
//
// Files live in platform/files.h; they need no back end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// ---------------------------------------------------------------- back ends

// Selects the SDL2 back end. False when SDL's video cannot start.
bool UseSdlBackend();
// Selects the headless back end (see platform/headless.h for its controls).
void UseHeadlessBackend();
// Shuts the selected back end down (window, display, SDL). This is the only
// way the back end and the sound device are let go: nothing at the exit of
// the process touches the display or the sound device.
void ShutdownBackend();
// True when the headless back end is (or, with none chosen yet, would be)
// the one in use; the sound mixer follows it (platform/audio.h).
bool HeadlessActive();

// What the program does when its display goes away for good (the connection
// to the display server broke): called once, on the game thread, with the
// display already unusable. It may write files and move the cursor counter
// (no longer shown), but must not draw, show a box or wait for messages. The
// process then ends at once with status 1: no exit handlers, no destructors.
// Null: nothing is done first.
void SetDisplayLostHandler(void (*handler)());

// ---------------------------------------------------------------- keyboard

// Windows virtual-key numbers. Key sets are stored by number in the options
// file, so these values never change.
namespace vk {
inline constexpr uint8_t Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D;
inline constexpr uint8_t Shift = 0x10, Control = 0x11, Menu = 0x12, Pause = 0x13;
inline constexpr uint8_t Capital = 0x14, Escape = 0x1B, Space = 0x20;
inline constexpr uint8_t Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24;
inline constexpr uint8_t Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
inline constexpr uint8_t Select = 0x29, Print = 0x2A, Execute = 0x2B, Snapshot = 0x2C;
inline constexpr uint8_t Insert = 0x2D, Delete = 0x2E, Help = 0x2F;
inline constexpr uint8_t Key0 = 0x30;  // '0'..'9' are 0x30..0x39
inline constexpr uint8_t KeyA = 0x41;  // 'A'..'Z' are 0x41..0x5A
inline constexpr uint8_t LWin = 0x5B, RWin = 0x5C, Apps = 0x5D, Sleep = 0x5F;
inline constexpr uint8_t Numpad0 = 0x60;  // Numpad0..Numpad9 are 0x60..0x69
inline constexpr uint8_t Multiply = 0x6A, Add = 0x6B, Separator = 0x6C;
inline constexpr uint8_t Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F;
inline constexpr uint8_t F1 = 0x70;  // F1..F24 are 0x70..0x87
inline constexpr uint8_t NumLock = 0x90, Scroll = 0x91;
inline constexpr uint8_t LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3;
inline constexpr uint8_t LMenu = 0xA4, RMenu = 0xA5;
inline constexpr uint8_t Oem1 = 0xBA;       // ;:
inline constexpr uint8_t OemPlus = 0xBB;    // =+
inline constexpr uint8_t OemComma = 0xBC;   // ,<
inline constexpr uint8_t OemMinus = 0xBD;   // -_
inline constexpr uint8_t OemPeriod = 0xBE;  // .>
inline constexpr uint8_t Oem2 = 0xBF;       // /?
inline constexpr uint8_t Oem3 = 0xC0;       // `~
inline constexpr uint8_t Oem4 = 0xDB;       // [{
inline constexpr uint8_t Oem5 = 0xDC;       // backslash |
inline constexpr uint8_t Oem6 = 0xDD;       // ]}
inline constexpr uint8_t Oem7 = 0xDE;       // '"
inline constexpr uint8_t Oem102 = 0xE2;     // the extra key beside left Shift
}  // namespace vk

// The asynchronous key state: bit 15 set while the key is down, bit 0 set
// when the key was pressed since the last time it was asked. Asking clears
// that memory of presses.
int16_t AsyncKeyState(uint8_t key);

// ---------------------------------------------------------------- messages

enum class MessageKind : uint8_t {
  KeyDown,      // param: virtual-key code; auto-repeat sends more of these
  KeyUp,        // param: virtual-key code
  SysKeyDown,   // a key pressed with Alt held, F10, or Alt itself
  SysKeyUp,
  ActivateApp,  // param: 1 the game became active, 0 it was switched away
  Close,        // the window was asked to close
  SysCommand,   // param: the window-menu command
  Quit,         // the thread is to end
};

inline constexpr uint32_t SysCommandClose = 0xF060;
inline constexpr uint32_t SysCommandScreenSave = 0xF140;

struct Message {
  MessageKind kind;
  uint32_t param = 0;
};

// With the SDL back end, SIGTERM, SIGINT and SIGHUP ask the program to end:
// each arrives as a Close message (the same request as closing the window)
// at the next look at the queue, and a message box on screen then is closed
// as its OK would.

// Removes the next queued message; false when the queue is empty.
bool PeekMessage(Message& message);
// Waits for and removes the next message; false when it is Quit (the thread
// is to end), true otherwise.
bool WaitMessage(Message& message);
// Default handling of a message (the window's default procedure).
void DispatchMessage(const Message& message);

// ---------------------------------------------------------------- timer

// Waits until the performance counter has reached the value (at once when it
// has already).
void WaitUntilCounter(int64_t value);

// The performance counter: a 64-bit monotonic tick count and its frequency.
int64_t CounterFrequency();
int64_t ReadCounter();
// Milliseconds since an arbitrary origin (the multimedia timer).
uint32_t Milliseconds();
// Sleeps; 0 gives up the rest of the time slice.
void SleepMs(uint32_t ms);

// ---------------------------------------------------------------- joysticks

// Joysticks 0 and 1, read the way the multimedia joystick call reads them:
// each axis 0..65535 with 32768 in the middle, x growing to the right and y
// downward; button 1 in bit 0 and button 2 in bit 1. Devices plugged in while
// the game runs are picked up; they are numbered in the order they arrived
// and keep their number while they stay plugged in.
inline constexpr int JoystickCount = 2;
inline constexpr uint32_t JoyButton1 = 1, JoyButton2 = 2;

struct JoyPosition {
  uint16_t x = 32768, y = 32768;
  uint32_t buttons = 0;
};

// False, the position left alone, when the joystick is absent: not plugged
// in, unplugged, another number than 0 or 1, or no joystick support at all.
bool ReadJoystickPosition(int joystick, JoyPosition& position);

// ---------------------------------------------------------------- window and display

// Creates the game window (a visible pop-up covering the desktop); false when
// it cannot be made.
bool CreateGameWindow(int width, int height, const std::string& title);
void DestroyGameWindow();
bool GameWindowExists();
// Whether the game window is the active one: from its first showing until it
// loses the focus, and again once it has it back.
bool GameWindowActive();

// Display modes the screen can take: 320 x 200 up to 1600 x 1200.
bool DisplayModeUsable(int width, int height);
// Puts the display into an 8-bit mode of this size; false when it cannot.
bool SetDisplayMode(int width, int height);
// Gives the desktop's display mode back.
void RestoreDisplayMode();

struct PaletteEntry {
  uint8_t red, green, blue;
};

// Shows an 8-bit frame (width x height of the current mode, rows pitch bytes
// apart) through the current palette.
void PresentFrame(const uint8_t* pixels, int pitch);
// Changes the palette; the frame on screen shows it at once.
void SetPalette(const PaletteEntry (&palette)[256]);
// Shows a true-colour frame of its own size (words 0xAARRGGBB, alpha
// ignored, rows top-down, width words apart), scaled to the window as the
// 8-bit frames are. The 3D board shows its frames through it; no display
// mode is needed for it, only the game window.
void PresentTrueColourFrame(const uint32_t* argb, int width, int height);

enum class BlankEdge : uint8_t { Begin, End };
// Waits for the next start (or end) of a vertical blank.
void WaitVerticalBlank(BlankEdge edge);
// The monitor's refresh rate in Hz as the driver reports it; 0 when unknown.
int MonitorFrequency();

// True once the game was switched away since the display was last restored:
// every surface then reports itself lost.
bool DisplayLost();
// Takes the display back after a loss; true when it is usable again.
bool RestoreDisplay();

// ---------------------------------------------------------------- system

enum class BoxButtons : uint8_t { Ok };
enum class BoxResult : uint8_t { Ok = 1 };
// A modal message box with a caption, owned by the game window. A request to
// end the program (see the messages above) closes it as its OK would.
BoxResult ShowMessageBox(const std::string& text, const std::string& caption,
                         BoxButtons buttons);

// The cursor's show counter: the cursor is visible while it is 0 or more.
// Returns the new count.
int ShowCursor(bool show);
// A note of what the game is doing ("screen MAIN MENU", "match start"): the
// headless back end keeps it in its journal, the real one lets it go.
void Note(const std::string& entry);

// Puts the mouse cursor at a point of the display mode's screen; a point
// outside it goes to the nearest edge of the game window.
void SetCursorPosition(int x, int y);

// Priorities are accepted and have no effect on this platform.
void SetHighPriorityClass();
void SetThreadPriority(int priority);

// The command line: Argument(1) is the first argument, "" when absent.
void SetArguments(std::vector<std::string> arguments);
std::string Argument(int index);
int ArgumentCount();

// The folder that holds the program file; "" when unknown.
std::string ProgramFolder();
// Makes a folder current; false when it cannot.
bool SetCurrentFolder(const std::string& folder);

// ---------------------------------------------------------------- registry

// The current user's registry values, addressed by key path and value name.
enum class RegistryType : uint8_t { Binary, Dword, String, Other };
enum class RegistryResult : uint8_t { Ok, NotFound, Error };

struct RegistryValue {
  RegistryType type = RegistryType::Binary;
  std::vector<uint8_t> data;
};

// True when the key exists (it is never created by opening).
bool RegistryKeyExists(const std::string& key);
RegistryResult RegistryRead(const std::string& key, const std::string& name,
                            RegistryValue& value);
RegistryResult RegistryWrite(const std::string& key, const std::string& name,
                             const RegistryValue& value);
RegistryResult RegistryDelete(const std::string& key, const std::string& name);

}  // namespace platform
