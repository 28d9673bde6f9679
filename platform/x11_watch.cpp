// The end of the program when its X display goes away. Xlib calls the
// handler from inside whatever call found the connection broken, and the
// handler must never return to it: Xlib would call exit(), whose handlers
// talk to the dead display again. So the game's own last words are said
// (platform::SetDisplayLostHandler) and the process ends with _exit.
#include "platform/x11_watch.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

#include "platform/platform.h"

namespace platform {
namespace {

constexpr int LostStatus = 1;

void (*lostHandler)() = nullptr;
pid_t owner = 0;  // the process that watches; a forked child only ends
std::atomic<bool> lost{false};

void Say(const char* text, size_t length) {
  // Nothing of stdio here: the stream may be half-way through a line.
  while (length > 0) {
    const ssize_t written = write(STDERR_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<size_t>(written);
  }
}

[[noreturn]] int ConnectionBroke(Display*) {
  // The message box runs in a child process forked from this one; its
  // connection breaking is that child's end only.
  if (getpid() != owner) _exit(LostStatus);
  // A second break from inside the game's handler ends at once.
  if (!lost.exchange(true)) {
    static const char text[] = "Quorvel: display connection lost\n";
    Say(text, sizeof text - 1);
    if (lostHandler != nullptr) lostHandler();
  }
  _exit(LostStatus);
}

}  // namespace

void SetDisplayLostHandler(void (*handler)()) { lostHandler = handler; }

void WatchX11Connection() {
  owner = getpid();
  XSetIOErrorHandler(&ConnectionBroke);
}

bool X11ConnectionLost() { return lost.load(); }

}  // namespace platform
