/*
 * Simulates in memory the machine the game runs on: a tick clock, scripted input, a display, a
 * cursor and a registry, with a journal of what was done. Waits and counter reads go through
 * MoveTo, which moves the clock forward and calls Deliver; Deliver takes due messages from the
 * script to the queue that PeekMessage and WaitMessage drain. Joystick changes sit in lists of
 * their own and take effect when the joystick is read. The functions in namespace headless reach
 * the same object through the pointer current, so a test steers and inspects what the game meets
 * through the Backend calls.
 */
#include "platform/headless.h"

#include <algorithm>
#include <deque>

#include "platform/backend.h"
#include "platform/png.h"

namespace platform {
namespace {

struct Scripted {
  int64_t at;
  uint64_t order;  // keeps messages of one moment in the order posted
  Message message;
};

// A joystick's state from a moment of the clock on; absent when unplugged.
struct JoyChange {
  int64_t at;
  uint64_t order;
  bool present;
  JoyPosition position;
};

class HeadlessBackend;
HeadlessBackend* current = nullptr;

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend() { current = this; }
  // A reset builds the new back end before the old one is deleted, so current may already point at
  // the new one here. Clearing it without the test would cut the controls off from the back end in
  // use.
  ~HeadlessBackend() override {
    if (current == this) current = nullptr;
  }

  // ---- state the controls reach
  int64_t frequency = 3579545;
  int refresh = 60;
  int reported = -1;  // -1: report the refresh rate
  int64_t readCost = 1;
  int64_t clock = 0;
  int64_t reads = 0;
  int blankWaits = 0;
  // One counter numbers both messages and joystick changes; it settles the order of entries that
  // share a moment.
  uint64_t posted = 0;
  std::vector<Scripted> script;  // sorted by (at, order)
  std::vector<JoyChange> joyScript[JoystickCount];  // sorted by (at, order)
  bool joyPresent[JoystickCount] = {};
  JoyPosition joyNow[JoystickCount];
  std::deque<Message> queue;
  uint8_t asyncDown[256] = {};
  uint8_t asyncPressed[256] = {};
  bool failWindow = false, failDisplay = false, failRegistryWrites = false;
  bool window = false, lost = false;
  int width = 0, height = 0;
  int cursor = 0;
  std::pair<int, int> cursorPosition{0, 0};
  int presents = 0;
  void (*presentWatcher)() = nullptr;
  std::vector<std::string> journal;
  struct Awaited {
    std::string note;
    Message message;
    int64_t delay;
  };
  std::deque<Awaited> awaited;
  std::string programFolder;
  std::map<std::string, std::map<std::string, RegistryValue>> registry;
  std::vector<uint8_t> front;
  // The last true-colour frame, and whether it is the one on screen.
  std::vector<uint32_t> trueFront;
  int trueWidth = 0, trueHeight = 0;
  bool trueColourShown = false;
  // The game window is active from the start, and then as the scripted
  // activations say.
  bool active = true;
  PaletteEntry palette[256] = {};
  std::vector<std::array<PaletteEntry, 256>> paletteHistory;

  // Clamps the moment to the clock, so a past one means now, and inserts behind entries of the
  // same moment because posted only grows. With the clock at 500, an at of 0 becomes 500, and the
  // closing Deliver puts the message into the queue without any wait.
  void Post(const Message& message, int64_t at) {
    Scripted entry{std::max(at, clock), posted++, message};
    auto place = std::upper_bound(script.begin(), script.end(), entry,
                                  [](const Scripted& a, const Scripted& b) {
                                    return a.at != b.at ? a.at < b.at : a.order < b.order;
                                  });
    script.insert(place, entry);
    Deliver();
  }

  void ScriptJoystick(int joystick, bool present, const JoyPosition& position, int64_t at) {
    if (joystick < 0 || joystick >= JoystickCount) return;
    std::vector<JoyChange>& changes = joyScript[joystick];
    JoyChange entry{std::max(at, clock), posted++, present, position};
    auto place = std::upper_bound(changes.begin(), changes.end(), entry,
                                  [](const JoyChange& a, const JoyChange& b) {
                                    return a.at != b.at ? a.at < b.at : a.order < b.order;
                                  });
    changes.insert(place, entry);
  }

  // Moves every scripted message that has fallen due into the queue.
  void Deliver() {
    // The script is sorted, so the scan can stop at the first entry still ahead of the clock. The
    // handled front part is erased in one go after the loop.
    size_t due = 0;
    while (due < script.size() && script[due].at <= clock) {
      const Message& message = script[due].message;
      switch (message.kind) {
        case MessageKind::KeyDown:
        case MessageKind::SysKeyDown:
          asyncDown[message.param & 255] = 1;
          // Key up leaves this mark alone, so a key pressed and released between two looks still
          // shows as pressed.
          asyncPressed[message.param & 255] = 1;
          break;
        case MessageKind::KeyUp:
        case MessageKind::SysKeyUp:
          asyncDown[message.param & 255] = 0;
          break;
        case MessageKind::ActivateApp:
          // Becoming active again does not clear lost; that takes a call of RestoreDisplay.
          if (message.param == 0) lost = true;
          active = message.param != 0;
          break;
        default:
          break;
      }
      queue.push_back(message);
      ++due;
    }
    script.erase(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(due));
  }

  // The clock only goes forward: an earlier moment leaves it where it is, and due messages are
  // still delivered.
  void MoveTo(int64_t moment) {
    if (moment > clock) clock = moment;
    Deliver();
  }

  // Multiplies before dividing so that rounding does not add up: at 3579545 ticks and 60 Hz,
  // period 1 starts at 59659 and period 60 at exactly 3579545, where 60 rounded periods would
  // reach only 3579540.
  int64_t BlankPeriodStart(int64_t index) const { return index * frequency / refresh; }
  // A blank takes a twentieth of a period: 2982 ticks at the default rates.
  int64_t BlankLength() const { return frequency / refresh / 20; }

  // ---- Backend
  int16_t AsyncKeyState(uint8_t key) override {
    Deliver();
    // A key tapped since the last look gives 1 and then 0; one pressed and still held gives 0x8001
    // and then 0x8000, both negative as int16_t.
    int16_t state = static_cast<int16_t>((asyncDown[key] ? 0x8000 : 0) | asyncPressed[key]);
    asyncPressed[key] = 0;
    return state;
  }

  bool PeekMessage(Message& message) override {
    Deliver();
    if (queue.empty()) return false;
    message = queue.front();
    queue.pop_front();
    return true;
  }

  bool WaitMessage(Message& message) override {
    Deliver();
    if (queue.empty()) {
      // Nothing will ever come: the thread is to end.
      if (script.empty()) {
        message = {MessageKind::Quit, 0};
        return false;
      }
      // Deliver has just run, so this moment lies ahead of the clock. Moving there brings at least
      // this one message into the queue, which the front() below relies on.
      MoveTo(script.front().at);
    }
    message = queue.front();
    queue.pop_front();
    return message.kind != MessageKind::Quit;
  }

  // Taking a Close from the queue does nothing to the window by itself; the window goes only if
  // the program dispatches the message.
  void DispatchMessage(const Message& message) override {
    if (message.kind == MessageKind::Close) DestroyGameWindow();
  }

  // Changes are applied at the read, and of several that have fallen due the last one wins. The
  // number must be in range; platform::ReadJoystickPosition refuses others before it calls this.
  bool ReadJoystickPosition(int joystick, JoyPosition& position) override {
    std::vector<JoyChange>& changes = joyScript[joystick];
    size_t due = 0;
    for (; due < changes.size() && changes[due].at <= clock; ++due) {
      joyPresent[joystick] = changes[due].present;
      if (changes[due].present) joyNow[joystick] = changes[due].position;
    }
    changes.erase(changes.begin(), changes.begin() + static_cast<std::ptrdiff_t>(due));
    if (!joyPresent[joystick]) return false;
    position = joyNow[joystick];
    return true;
  }

  int64_t CounterFrequency() override { return frequency; }
  // The cost is added before the value is taken, so with the default cost of 1 two reads in a row
  // differ. Messages falling due on the way are delivered too.
  int64_t ReadCounter() override {
    ++reads;
    MoveTo(clock + readCost);
    return clock;
  }
  // Goes through ReadCounter, so asking costs ticks and counts as a read.
  uint32_t Milliseconds() override {
    return static_cast<uint32_t>(ReadCounter() * 1000 / frequency);
  }
  // A sleep of 0 still costs as much as one read, so a loop that only yields moves the clock on.
  // At the default frequency 10 ms are 35795 ticks.
  void SleepMs(uint32_t ms) override {
    MoveTo(clock + (ms == 0 ? readCost : static_cast<int64_t>(ms) * frequency / 1000));
  }
  void WaitUntilCounter(int64_t value) override { MoveTo(value); }

  bool CreateGameWindow(int w, int h, const std::string& title) override {
    if (failWindow) return false;
    window = true;
    journal.push_back("window " + std::to_string(w) + "x" + std::to_string(h) + " " + title);
    return true;
  }
  // Journals only a window that existed, so a second call leaves no second entry.
  void DestroyGameWindow() override {
    if (!window) return;
    window = false;
    journal.push_back("window destroyed");
  }
  bool GameWindowExists() override { return window; }
  bool GameWindowActive() override {
    Deliver();
    return active;
  }

  // A new mode starts with colour index 0 in every pixel. A failed change keeps the former mode
  // and frame.
  bool SetDisplayMode(int w, int h) override {
    if (failDisplay) return false;
    width = w;
    height = h;
    front.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    journal.push_back("display " + std::to_string(w) + "x" + std::to_string(h));
    return true;
  }
  // A width of 0 stands for no mode set, so a repeated restore journals nothing. The pixels in
  // front stay.
  void RestoreDisplayMode() override {
    if (width == 0) return;
    width = height = 0;
    journal.push_back("display restored");
  }
  void PresentTrueColourFrame(const uint32_t* argb, int w, int h) override {
    if (argb == nullptr || w <= 0 || h <= 0) return;
    ++presents;
    trueWidth = w;
    trueHeight = h;
    trueFront.assign(argb, argb + static_cast<std::ptrdiff_t>(w) * h);
    trueColourShown = true;
    // Called last, so the watcher finds the count and the frame already updated.
    if (presentWatcher != nullptr) presentWatcher();
  }
  // Packs the rows: with a pitch of 1024 and a width of 640, row 2 is read from byte 2048 and
  // stored at 1280. With no display mode set nothing is copied, yet the frame is counted.
  void PresentFrame(const uint8_t* pixels, int pitch) override {
    ++presents;
    trueColourShown = false;
    for (int y = 0; y < height; ++y)
      std::copy_n(pixels + static_cast<std::ptrdiff_t>(y) * pitch, width,
                  front.begin() + static_cast<std::ptrdiff_t>(y) * width);
    if (presentWatcher != nullptr) presentWatcher();
  }
  void SetPalette(const PaletteEntry (&entries)[256]) override {
    std::copy(std::begin(entries), std::end(entries), palette);
    paletteHistory.emplace_back();
    std::copy(std::begin(entries), std::end(entries), paletteHistory.back().begin());
  }
  void WaitVerticalBlank(BlankEdge edge) override {
    ++blankWaits;
    // Rounding can leave this estimate short, so the loop steps on to the first start after the
    // clock. At the default rates clock 59659 is itself a start: the estimate is 0 and the loop
    // ends at index 2, start 119318.
    int64_t index = clock * refresh / frequency;
    while (BlankPeriodStart(index) <= clock) ++index;  // the next start
    int64_t moment = BlankPeriodStart(index);
    // At the default rates clock 1000 lies in the blank begun at 0 and moves to 2982; clock 5000
    // is past it and moves to 59659 + 2982 = 62641.
    if (edge == BlankEdge::End) {
      // Inside a blank, its end; otherwise the end of the next one.
      int64_t previous = BlankPeriodStart(index - 1);
      moment = clock < previous + BlankLength() ? previous + BlankLength()
                                                : moment + BlankLength();
    }
    MoveTo(moment);
  }
  int MonitorFrequency() override { return reported >= 0 ? reported : refresh; }
  bool DisplayLost() override {
    Deliver();
    return lost;
  }
  bool RestoreDisplay() override {
    lost = false;
    return true;
  }

  // Answers at once: the clock does not move, and the journal entry is the only trace.
  BoxResult ShowMessageBox(const std::string& text, const std::string& caption,
                           BoxButtons) override {
    journal.push_back("box " + caption + ": " + text);
    return BoxResult::Ok;
  }
  int ShowCursor(bool show) override {
    cursor += show ? 1 : -1;
    journal.push_back("cursor " + std::to_string(cursor));
    return cursor;
  }
  void SetCursorPosition(int x, int y) override { cursorPosition = {x, y}; }
  // Only the head of awaited is compared. A match posts that message and those right behind it
  // with an empty note; the next named one waits for a later call, even if it names the same note.
  // With "a", "" and "b" in line, noting "a" posts two messages.
  void Note(const std::string& entry) override {
    journal.push_back(entry);
    if (awaited.empty() || awaited.front().note != entry) return;
    do {
      Post(awaited.front().message, clock + awaited.front().delay);
      awaited.pop_front();
    } while (!awaited.empty() && awaited.front().note.empty());
  }
  std::string ProgramFolder() override { return programFolder; }

  bool RegistryKeyExists(const std::string& key) override { return registry.count(key) != 0; }
  RegistryResult RegistryRead(const std::string& key, const std::string& name,
                              RegistryValue& value) override {
    auto k = registry.find(key);
    if (k == registry.end()) return RegistryResult::NotFound;
    auto v = k->second.find(name);
    if (v == k->second.end()) return RegistryResult::NotFound;
    value = v->second;
    return RegistryResult::Ok;
  }
  // The key must already be in the store; a missing one gives NotFound even while writes are set
  // to fail. The journal shows the data as two hex digits a byte, high digit first: 0x2F reads 2f.
  RegistryResult RegistryWrite(const std::string& key, const std::string& name,
                               const RegistryValue& value) override {
    auto k = registry.find(key);
    if (k == registry.end()) return RegistryResult::NotFound;
    if (failRegistryWrites) return RegistryResult::Error;
    k->second[name] = value;
    static const char digits[] = "0123456789abcdef";
    std::string bytes;
    for (uint8_t b : value.data) bytes += {digits[b >> 4], digits[b & 15]};
    journal.push_back("registry " + name + " = " + bytes);
    return RegistryResult::Ok;
  }
  // Removes the value only. The key stays even when it is left empty, so RegistryKeyExists still
  // finds it.
  RegistryResult RegistryDelete(const std::string& key, const std::string& name) override {
    auto k = registry.find(key);
    if (k == registry.end() || k->second.erase(name) == 0) return RegistryResult::NotFound;
    journal.push_back("registry " + name + " deleted");
    return RegistryResult::Ok;
  }
};

// With no headless back end alive this makes and selects one, which deletes any other back end in
// use.
HeadlessBackend& Current() {
  if (current == nullptr) UseHeadlessBackend();
  return *current;
}

}  // namespace

// The caller owns the object. The constructor has made it current before the caller can select it.
Backend* CreateHeadlessBackend() { return new HeadlessBackend(); }

namespace headless {

// A new object brings the settings and records back to their initial values. References taken
// earlier from Journal, Registry or FrontFrame end with the old object and must be fetched again.
void Reset() { UseHeadlessBackend(); }

// The clock arithmetic divides by this, so it must not be 0. Ticks already counted are not
// rescaled.
void SetFrequency(int64_t ticksPerSecond) { Current().frequency = ticksPerSecond; }
void SetRefreshRate(int hertz) { Current().refresh = hertz; }
// A negative number returns to reporting the refresh rate.
void SetReportedFrequency(int hertz) { Current().reported = hertz; }
void SetReadCost(int64_t ticks) { Current().readCost = ticks; }
void Advance(int64_t ticks) { Current().MoveTo(Current().clock + ticks); }
int64_t Now() { return Current().clock; }
int64_t CounterReads() { return Current().reads; }
int VerticalBlankWaits() { return Current().blankWaits; }

void Post(const Message& message, int64_t at) { Current().Post(message, at); }
void PostKey(uint8_t key, bool down, int64_t at) {
  Current().Post({down ? MessageKind::KeyDown : MessageKind::KeyUp, key}, at);
}

// Only a note made after this call can release the message; entries already in the journal are not
// searched.
void PostAfterNote(const std::string& note, const Message& message, int64_t delay) {
  Current().awaited.push_back({note, message, delay});
}
void PostKeyAfterNote(const std::string& note, uint8_t key, bool down, int64_t delay) {
  PostAfterNote(note, {down ? MessageKind::KeyDown : MessageKind::KeyUp, key}, delay);
}

void SetJoystick(int joystick, const JoyPosition& position, int64_t at) {
  Current().ScriptJoystick(joystick, true, position, at);
}
void UnplugJoystick(int joystick, int64_t at) { Current().ScriptJoystick(joystick, false, {}, at); }

void FailWindow(bool fail) { Current().failWindow = fail; }
void FailDisplayMode(bool fail) { Current().failDisplay = fail; }
// Takes effect at once and without a message; unlike a scripted ActivateApp of 0, it leaves the
// window active.
void LoseDisplay() { Current().lost = true; }
void FailRegistryWrites(bool fail) { Current().failRegistryWrites = fail; }

const std::vector<std::string>& Journal() { return Current().journal; }
// Adds to the journal only: unlike the back end's own Note, it releases no awaited messages.
void Note(const std::string& entry) {
  // Never makes a back end: the sound mixer may close after this one went.
  if (current != nullptr) current->journal.push_back(entry);
}
int CursorCount() { return Current().cursor; }
bool CursorVisible() { return Current().cursor >= 0; }
std::pair<int, int> CursorPosition() { return Current().cursorPosition; }

void SetProgramFolder(const std::string& folder) { Current().programFolder = folder; }

std::map<std::string, std::map<std::string, RegistryValue>>& Registry() {
  return Current().registry;
}

int DisplayWidth() { return Current().width; }
int DisplayHeight() { return Current().height; }
const std::vector<uint8_t>& FrontFrame() { return Current().front; }
const PaletteEntry* CurrentPalette() { return Current().palette; }
const std::vector<std::array<PaletteEntry, 256>>& PaletteHistory() { return Current().paletteHistory; }
int PresentCount() { return Current().presents; }
bool TrueColourShown() { return Current().trueColourShown; }
const std::vector<uint32_t>& TrueColourFrame() { return Current().trueFront; }
int TrueColourWidth() { return Current().trueWidth; }
int TrueColourHeight() { return Current().trueHeight; }
void SetWindowActive(bool active) { Current().active = active; }
void WatchPresents(void (*watcher)()) { Current().presentWatcher = watcher; }
bool WriteFrontPng(const std::string& path) {
  HeadlessBackend& backend = Current();
  // A true-colour frame carries its own size, so it is handled before the test for a display mode,
  // which only the 8-bit frame needs.
  if (backend.trueColourShown)
    return WriteRgbPng(path, backend.trueFront.data(), backend.trueWidth, backend.trueHeight);
  if (backend.width <= 0 || backend.height <= 0) return false;
  return WritePng(path, backend.front.data(), backend.width, backend.height, backend.width,
                  backend.palette);
}

}  // namespace headless
}  // namespace platform
