/*
 * Starts each operation on a new std::thread kept in a list; waiting swaps the list out under the
 * lock and joins each thread.
 */
#include "host/operation_queue.h"

namespace host {

OperationQueue::~OperationQueue() { waitUntilAllOperationsAreFinished(); }

void OperationQueue::addOperation(std::function<void()> operation) {
  std::lock_guard<std::mutex> lock(mutex_);
  threads_.emplace_back(std::move(operation));
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
  std::vector<std::thread> running;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Threads added after the swap are not joined by this call; the destructor's own call joins
    // them if they remain.
    running.swap(threads_);
  }
  for (std::thread& t : running)
    if (t.joinable()) t.join();
}

}  // namespace host
