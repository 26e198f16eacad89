#pragma once
// The main-thread task queue: worker threads hand results back by posting a
// task here; the main loop drains the queue once per frame and runs the tasks
// on the main thread, in the order they were posted.
#include <functional>
#include <mutex>
#include <vector>

namespace host {

class MainQueue {
 public:
  static MainQueue& shared();

  void post(std::function<void()> task);
  // Runs the tasks posted so far (tasks posted while draining wait for the
  // next drain); answers how many ran.
  size_t drain();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace host
