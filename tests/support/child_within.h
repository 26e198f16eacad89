#pragma once
// Runs a piece of code in a forked child under a time limit, so a call that
// would block for ever fails its test instead of hanging it. The limit is
// the tests' patience: what the code must not do is wait or run without
// end, and a busy machine may hold a child up for a while.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/support/busy_machine.h"

namespace zarntest {

// The child's exit code (what the code answered, 0-255), or -1 when it did
// not end within the seconds (it is then killed) or ended by a signal.
inline int exitCodeWithin(const std::function<int()>& code, double seconds = kPatienceSeconds) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) _exit(code());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace zarntest
