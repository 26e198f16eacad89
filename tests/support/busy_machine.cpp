/*
 * Implements the two waiting helpers. eventually polls a condition every two milliseconds until it
 * holds or the deadline passes. secondsTaken runs the call on its own thread and gets the elapsed
 * time through a promise, so the wait can give up at the limit.
 */
#include "tests/support/busy_machine.h"

#include <chrono>
#include <future>
#include <thread>

namespace zarntest {

bool eventually(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

double secondsTaken(const std::function<void()>& call, double seconds, const std::function<void()>& release) {
  const auto start = std::chrono::steady_clock::now();
  std::promise<double> took;
  std::future<double> answer = took.get_future();
  std::thread runner([&call, &took, start] {
    call();
    took.set_value(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  });
  const bool ended = answer.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready;
  // Running release lets a stuck call end, since the join below would otherwise wait on it for
  // ever.
  if (!ended) release();
  runner.join();
  return ended ? answer.get() : -1;
}

}  // namespace zarntest
