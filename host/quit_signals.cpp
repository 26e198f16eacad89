/*
 * The handlers only store to a volatile sig_atomic_t flag, which quitSignalled reads; installing
 * clears the flag and unwatching clears it again.
 */
#include "host/quit_signals.h"

#include <csignal>

namespace host {

namespace {

volatile std::sig_atomic_t gQuit = 0;

extern "C" void onQuitSignal(int) { gQuit = 1; }

}  // namespace

void watchQuitSignals() {
  gQuit = 0;
  std::signal(SIGINT, onQuitSignal);
  std::signal(SIGTERM, onQuitSignal);
}

void unwatchQuitSignals() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  gQuit = 0;
}

bool quitSignalled() { return gQuit != 0; }

}  // namespace host
