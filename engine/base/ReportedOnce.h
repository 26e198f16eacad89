#pragma once
// Remembers which faults were reported, so that one met again and again (a
// missing file asked for on every frame) is logged the first time only.
// Usable from any thread.
#include <mutex>
#include <string>
#include <unordered_set>

namespace e2d {

class ReportedOnce {
 public:
  // True the first time a key is given, false ever after.
  bool first(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return keys_.insert(key).second;
  }

 private:
  std::mutex mutex_;
  std::unordered_set<std::string> keys_;
};

}  // namespace e2d
