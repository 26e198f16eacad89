#pragma once
// A background operation queue: every operation added runs on a thread of its
// own, at once. The queue waits for its operations when it is destroyed, so an
// owner that outlives its queue never has work running on freed state.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

class OperationQueue {
 public:
  OperationQueue() = default;
  ~OperationQueue();
  OperationQueue(const OperationQueue&) = delete;
  OperationQueue& operator=(const OperationQueue&) = delete;

  void addOperation(std::function<void()> operation);
  // Blocks until every operation added so far has returned.
  void waitUntilAllOperationsAreFinished();

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

}  // namespace host
