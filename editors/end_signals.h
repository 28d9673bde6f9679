// The editors' answer to SIGTERM, SIGINT and SIGHUP: every message loop
// ends (a box that is up closes first) and main returns 0, as when the last
// window closes. A signal only wakes the loop through a pipe; nothing else
// runs inside the signal handler.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace editor_signals {

inline int wakeUp = -1;  // the pipe's write end

inline void Wake(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(wakeUp, &byte, 1);
}

// Installs the handlers; a signal ignored when the program started (as
// under nohup) stays ignored.
inline void EndLoopsOnSignals(QCoreApplication& application) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeUp = ends[1];
  auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application,
                   [] { QCoreApplication::exit(0); });
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = &Wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
  }
}

}  // namespace editor_signals
