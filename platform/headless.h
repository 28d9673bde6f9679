// Controls of the headless back end, for tests and tools.
//
// Its clock is virtual: every counter read advances it by the read cost, and
// every wait (vertical blank, sleep, blocking message wait) moves it to the
// moment the wait would end, so busy-waits and time-outs end without real
// time passing. Input is a script of timed messages that join the queue when
// the clock reaches them. What the program does to the screen, the cursor and
// the window is written to a journal that tests read.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::headless {

// Back to a fresh machine: frequency 3579545 Hz, 60 Hz display, read cost 1
// tick, empty script, journal, registry and cursor count. Also selects the
// headless back end.
void Reset();

void SetFrequency(int64_t ticksPerSecond);
// The rate of the virtual vertical blank; MonitorFrequency reports it unless
// SetReportedFrequency says otherwise.
void SetRefreshRate(int hertz);
void SetReportedFrequency(int hertz);  // 0: the driver does not know
void SetReadCost(int64_t ticks);
void Advance(int64_t ticks);
// The clock without advancing it.
int64_t Now();
// Counter reads and vertical-blank waits so far.
int64_t CounterReads();
int VerticalBlankWaits();

// Queues a message at a moment of the clock (now when at is 0 or past).
// Key messages also drive the asynchronous key state when they fall due.
void Post(const Message& message, int64_t at = 0);
void PostKey(uint8_t key, bool down, int64_t at = 0);
// Messages that wait for the game to note something (through
// platform::Note), in line: each is posted delay ticks after its note, and
// waits only once those before it were posted. An empty note goes with the
// message before it, its delay counted from the same note.
void PostAfterNote(const std::string& note, const Message& message, int64_t delay);
void PostKeyAfterNote(const std::string& note, uint8_t key, bool down, int64_t delay);

// Joysticks 0 and 1 are absent until a state is scripted for them. From the
// scripted moment of the clock (now when at is 0 or past) a joystick reads
// that state, until its next state or until it is unplugged; states of one
// moment take effect in the order given. Other numbers are ignored.
void SetJoystick(int joystick, const JoyPosition& position, int64_t at = 0);
void UnplugJoystick(int joystick, int64_t at = 0);

// Injected faults.
void FailWindow(bool fail);
void FailDisplayMode(bool fail);
void LoseDisplay();
void FailRegistryWrites(bool fail);

// What the program did. Entries read "window 1600x1200 Quorvel", "window
// destroyed", "display 640x480", "display restored", "box Quorvel: <text>",
// "cursor <count>", "registry <name> = <hex bytes>", "registry <name>
// deleted", and whatever the game adds through Note.
const std::vector<std::string>& Journal();
void Note(const std::string& entry);
int CursorCount();
bool CursorVisible();
// Where the program last put the mouse cursor.
std::pair<int, int> CursorPosition();

void SetProgramFolder(const std::string& folder);

// The registry store: key path -> value name -> value.
std::map<std::string, std::map<std::string, RegistryValue>>& Registry();

// The frame on screen (width x height of the display mode) and the palette.
int DisplayWidth();
int DisplayHeight();
const std::vector<uint8_t>& FrontFrame();
const PaletteEntry* CurrentPalette();
// Every palette set since the reset, in order.
const std::vector<std::array<PaletteEntry, 256>>& PaletteHistory();
int PresentCount();
// A test's look at the frames of a loop it does not step itself: called
// after each frame is put on screen, with that frame showing; nullptr for
// none. A reset forgets it.
void WatchPresents(void (*watcher)());
// The last true-colour frame shown (words 0xAARRGGBB, rows top-down), and
// whether it is the one on screen (no 8-bit frame shown since).
bool TrueColourShown();
const std::vector<uint32_t>& TrueColourFrame();
int TrueColourWidth();
int TrueColourHeight();
// Writes the frame on screen (an 8-bit one through the current palette, or
// the true-colour one) as a PNG at a path of this machine; false when no
// frame is shown or the file cannot be written.
bool WriteFrontPng(const std::string& path);

// The game window is active from the reset on; a scripted ActivateApp
// message changes that when it falls due, and so does this.
void SetWindowActive(bool active);

}  // namespace platform::headless
