#pragma once
// A small synchronous notification centre: observers register a call-back for a
// notification name; posting runs every matching call-back on the posting
// thread, in the order the observers were added. Observers are identified by an
// opaque pointer so that an object can remove all of its registrations at once.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class NotificationCenter {
 public:
  using Callback = std::function<void(const void* object)>;

  static NotificationCenter& defaultCenter();

  // Registers `callback` for `name`, posted by any sender.
  void addObserver(const void* observer, const std::string& name, Callback callback);
  // Removes every registration of `observer`.
  void removeObserver(const void* observer);
  // Removes the registrations of `observer` for `name`.
  void removeObserver(const void* observer, const std::string& name);
  // Runs the call-backs registered for `name`. A call-back may add or remove
  // observers; those changes apply to later posts.
  void postNotification(const std::string& name, const void* object = nullptr);
  // Number of registrations for `name` (for tests and diagnostics).
  size_t observerCount(const std::string& name) const;

 private:
  struct Entry {
    const void* observer;
    std::string name;
    std::shared_ptr<Callback> callback;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace host
