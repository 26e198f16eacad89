#pragma once
// What every action class shares: the factory pattern and the copy pattern.
//
// The copy pattern: fill the object the zone
// carries, or make a new one of the class itself and hand it down the class
// chain in a zone of our own, so that each level copies its own fields into
// the same object.
#include "engine/base/CCObject.h"

namespace e2d {

template <class T>
class ActionCopyScope {
 public:
  explicit ActionCopyScope(CCCopyZone* zone) {
    if (zone != nullptr && zone->target != nullptr) {
      copy_ = static_cast<T*>(zone->target);
      zone_ = zone;
    } else {
      copy_ = new T();
      own_.target = copy_;
      zone_ = &own_;
    }
  }
  ActionCopyScope(const ActionCopyScope&) = delete;
  ActionCopyScope& operator=(const ActionCopyScope&) = delete;

  T* copy() const { return copy_; }
  // The zone to pass to the base class's cloneInto.
  CCCopyZone* zone() const { return zone_; }

 private:
  T* copy_;
  CCCopyZone* zone_;
  CCCopyZone own_;
};

// The factory pattern: a new T, initialised by init(object); handed to the
// autorelease pool when that succeeds, destroyed (null returned) otherwise.
template <class T, class Init>
T* createInitialised(Init init) {
  T* object = new T();
  if (!init(object)) {
    object->releaseRef();
    return nullptr;
  }
  object->releaseLater();
  return object;
}

// An autoreleased copy of an action, of the action's own class.
template <class T>
T* autoreleasedCopy(T* action) {
  T* copy = static_cast<T*>(action->makeCopy());
  copy->releaseLater();
  return copy;
}

}  // namespace e2d
