/*
 * Keeps a mutex-guarded list of (observer, name, call-back) entries in insertion order. Posting
 * copies the matching call-backs under the lock and runs them after releasing it on the posting
 * thread, so call-backs can post or change registrations without deadlock. Removal matches
 * observers by pointer only, with or without a name.
 */
#include "host/notification_center.h"

#include <algorithm>
#include <memory>

namespace host {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = new NotificationCenter();  // lives for the whole process
  return *center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, Callback callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The call-back is shared so a post already running it keeps it alive even if the observer is
  // removed meanwhile.
  entries_.push_back(Entry{observer, name, std::make_shared<Callback>(std::move(callback))});
}

void NotificationCenter::removeObserver(const void* observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Erase-remove drops every entry of the observer and keeps the others in their order.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) { return e.observer == observer; }),
                 entries_.end());
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) { return e.observer == observer && e.name == name; }),
                 entries_.end());
}

void NotificationCenter::postNotification(const std::string& name, const void* object) {
  // Call-backs run without the lock held so that they may post or (un)register.
  std::vector<std::shared_ptr<Callback>> matching;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copies are taken in list order, which gives the posting order; a name with no observers runs
    // nothing.
    for (const Entry& e : entries_)
      if (e.name == name) matching.push_back(e.callback);
  }
  for (const auto& cb : matching) (*cb)(object);
}

size_t NotificationCenter::observerCount(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [&](const Entry& e) { return e.name == name; }));
}

}  // namespace host
