/*
 * Holds the one selected back end and forwards the platform calls to it. Most functions go through
 * Active, which makes a headless back end if none is selected, so a call also works before a
 * selection or after ShutdownBackend. The selecting functions swap the object through Replace and
 * keep headlessActive in step with it. A few things are settled here without a back end: range
 * checks on joystick numbers and display sizes, the command line, the current folder and the
 * priorities.
 */
#include "platform/backend.h"
#include "platform/audio.h"

#include <utility>

#include <unistd.h>

namespace platform {
namespace {

// The back end is a plain pointer on purpose: an exit-time destructor would
// talk to a display that may be gone by then (and wait on it for ever).
// ShutdownBackend lets it go; a process that ends any other way leaves it.
Backend* active = nullptr;
// Has meaning only while active is set; ShutdownBackend leaves it as it was.
bool headlessActive = false;
std::vector<std::string> arguments;

// Takes ownership of the new back end and deletes the old one, which was therefore still alive
// while the new one was built. Deleting null does nothing, so this also serves the first
// selection.
void Replace(Backend* backend) {
  delete active;
  active = backend;
}

Backend& Active() {
  // A call before any back end was chosen runs headless rather than
  // dereferencing nothing.
  if (active == nullptr) {
    Replace(CreateHeadlessBackend());
    headlessActive = true;
  }
  return *active;
}

}  // namespace

bool UseSdlBackend() {
  Backend* backend = CreateSdlBackend();
  // Leaves before Replace, so after a failure the former back end and headlessActive stay as they
  // were.
  if (backend == nullptr) return false;
  Replace(backend);
  headlessActive = false;
  return true;
}

void UseHeadlessBackend() {
  Replace(CreateHeadlessBackend());
  headlessActive = true;
}

void ShutdownBackend() {
  CloseAudio();  // the mixer may run on the back end's library
  Replace(nullptr);
}

// Null counts as headless because the next call through Active would make a headless back end.
// That also holds after an SDL back end was shut down.
bool HeadlessActive() { return active == nullptr || headlessActive; }

int16_t AsyncKeyState(uint8_t key) { return Active().AsyncKeyState(key); }
bool PeekMessage(Message& message) { return Active().PeekMessage(message); }
bool WaitMessage(Message& message) { return Active().WaitMessage(message); }
void DispatchMessage(const Message& message) { Active().DispatchMessage(message); }

bool ReadJoystickPosition(int joystick, JoyPosition& position) {
  // Back ends index their arrays with this number, so others stop here, before a back end is made
  // for them.
  if (joystick < 0 || joystick >= JoystickCount) return false;
  return Active().ReadJoystickPosition(joystick, position);
}

int64_t CounterFrequency() { return Active().CounterFrequency(); }
int64_t ReadCounter() { return Active().ReadCounter(); }
uint32_t Milliseconds() { return Active().Milliseconds(); }
void SleepMs(uint32_t ms) { Active().SleepMs(ms); }
void WaitUntilCounter(int64_t value) { Active().WaitUntilCounter(value); }

bool CreateGameWindow(int width, int height, const std::string& title) {
  return Active().CreateGameWindow(width, height, title);
}
void DestroyGameWindow() { Active().DestroyGameWindow(); }
bool GameWindowExists() { return Active().GameWindowExists(); }
bool GameWindowActive() { return Active().GameWindowActive(); }

bool DisplayModeUsable(int width, int height) {
  return width >= 320 && width <= 1600 && height >= 200 && height <= 1200;
}
bool SetDisplayMode(int width, int height) {
  // A refused size never reaches the back end, so the mode in use stays.
  if (!DisplayModeUsable(width, height)) return false;
  return Active().SetDisplayMode(width, height);
}
void RestoreDisplayMode() { Active().RestoreDisplayMode(); }
void PresentFrame(const uint8_t* pixels, int pitch) { Active().PresentFrame(pixels, pitch); }
void SetPalette(const PaletteEntry (&palette)[256]) { Active().SetPalette(palette); }
void PresentTrueColourFrame(const uint32_t* argb, int width, int height) {
  Active().PresentTrueColourFrame(argb, width, height);
}
void WaitVerticalBlank(BlankEdge edge) { Active().WaitVerticalBlank(edge); }
int MonitorFrequency() { return Active().MonitorFrequency(); }
bool DisplayLost() { return Active().DisplayLost(); }
bool RestoreDisplay() { return Active().RestoreDisplay(); }

BoxResult ShowMessageBox(const std::string& text, const std::string& caption,
                         BoxButtons buttons) {
  return Active().ShowMessageBox(text, caption, buttons);
}
int ShowCursor(bool show) { return Active().ShowCursor(show); }
void SetCursorPosition(int x, int y) { Active().SetCursorPosition(x, y); }
void Note(const std::string& entry) { Active().Note(entry); }

void SetHighPriorityClass() {}
void SetThreadPriority(int) {}

void SetArguments(std::vector<std::string> list) { arguments = std::move(list); }
std::string Argument(int index) {
  // Numbers start at 1: with two arguments, 2 gives arguments[1], while 0 and 3 give an empty
  // string.
  if (index < 1 || index > static_cast<int>(arguments.size())) return {};
  return arguments[index - 1];
}
int ArgumentCount() { return static_cast<int>(arguments.size()); }

std::string ProgramFolder() { return Active().ProgramFolder(); }
// Changes the folder of the process itself, under the headless back end too, and so where relative
// paths lead from then on. An empty name, as ProgramFolder gives for an unknown folder, is
// refused.
bool SetCurrentFolder(const std::string& folder) {
  return !folder.empty() && chdir(folder.c_str()) == 0;
}

bool RegistryKeyExists(const std::string& key) { return Active().RegistryKeyExists(key); }
RegistryResult RegistryRead(const std::string& key, const std::string& name,
                            RegistryValue& value) {
  return Active().RegistryRead(key, name, value);
}
RegistryResult RegistryWrite(const std::string& key, const std::string& name,
                             const RegistryValue& value) {
  return Active().RegistryWrite(key, name, value);
}
RegistryResult RegistryDelete(const std::string& key, const std::string& name) {
  return Active().RegistryDelete(key, name);
}

}  // namespace platform
