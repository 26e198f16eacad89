/*
 * Implements the shared main-thread queue as a mutex-guarded vector that drain swaps out and runs
 * in posting order.
 */
#include "host/main_queue.h"

namespace host {

MainQueue& MainQueue::shared() {
  static MainQueue* queue = new MainQueue();  // lives for the whole process
  return *queue;
}

void MainQueue::post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back(std::move(task));
}

size_t MainQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping empties the queue under the lock, so tasks run unlocked and may post; whatever they
    // post waits for the next drain.
    batch.swap(tasks_);
  }
  for (auto& task : batch) task();
  return batch.size();
}

size_t MainQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.size();
}

}  // namespace host
