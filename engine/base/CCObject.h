#pragma once
// The base of every engine object: a reference count, hand-over to the
// autorelease pools, the copy protocol, identity, the data-visitor hook and the
// per-frame update hook.
//
// Ownership: an object is born with reference count 1, owned by its creator.
// retainRef / releaseRef move the count; at 0 the object is destroyed at once.
// Creation functions hand the creator's reference to the current autorelease
// pool with releaseLater, so a created object lives until the pool is drained
// (once per frame) unless someone retains it. Main thread only: counts are
// plain integers.
#include <cstdint>

#include "engine/base/TypeInfo.h"

namespace e2d {

class CCObject;
class CCDataVisitor;

// Passed down a class chain while copying: the object to fill, or null when the
// copy operation should make a new object itself.
class CCCopyZone {
 public:
  explicit CCCopyZone(CCObject* target = nullptr) : target(target) {}
  CCObject* target;
};

// The copy protocol. A class that does not override cloneInto cannot be copied.
class CCCopying {
 public:
  // Fills zone->target when the zone names one, otherwise returns a new object
  // owned by the caller (reference count 1, in no pool). Null here.
  virtual CCObject* cloneInto(CCCopyZone* zone);
  virtual ~CCCopying() = default;
};

class CCObject : public CCCopying {
 public:
  CCObject();
  ~CCObject() override;
  CCObject(const CCObject&) = delete;
  CCObject& operator=(const CCObject&) = delete;

  void retainRef() { ++refCount_; }
  // Drops one reference; destroys the object when none is left.
  void releaseRef();
  // Hands the caller's reference to the current autorelease pool.
  CCObject* releaseLater();
  uint32_t refCount() const { return refCount_; }
  // A new copy owned by the caller, or null when the class cannot be copied.
  CCObject* makeCopy() { return cloneInto(nullptr); }

  // True for this very object; value classes compare their contents.
  virtual bool isSameAs(const CCObject* other) const;
  // Calls the visitor's operation for this object's kind (visitObject here).
  virtual void acceptDataVisitor(CCDataVisitor& visitor);
  // Per-frame hook, called with the frame time in seconds by the scheduler for
  // objects registered for per-frame updates.
  virtual void onUpdate(float dt);

  // Process-wide number of the object: 1 for the first object ever made,
  // counting up (wrapping at 2^32).
  uint32_t objectId() const { return objectId_; }
  // Handle of a script-side twin; 0 for none.
  int32_t scriptHandle() const { return scriptHandle_; }
  void setScriptHandle(int32_t handle) { scriptHandle_ = handle; }
  // How many times the object currently sits in an autorelease pool.
  uint32_t autoreleaseCount() const { return autoreleaseCount_; }

 private:
  friend class CCAutoreleasePool;

  uint32_t objectId_;
  int32_t scriptHandle_;
  uint32_t refCount_;
  uint32_t autoreleaseCount_;
};

}  // namespace e2d
