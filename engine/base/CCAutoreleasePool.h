#pragma once
// Autorelease pools and the one process-wide stack of them. An object handed to
// a pool is released once per hand-over when the pool is drained; the director
// pops the stack after every frame, which drains the current pool.
#include <cstdint>

#include "engine/base/CCObject.h"

namespace e2d {

class CCArray;

class CCAutoreleasePool : public CCObject {
 public:
  CCAutoreleasePool();
  // Deletes the pending list, releasing whatever is still in it.
  ~CCAutoreleasePool() override;

  // Takes over the caller's reference: lists the object once more (the list
  // retains it), counts the hand-over on the object and releases it once.
  void add(CCObject* object);
  // Takes the object off the list as many times as its autorelease count says,
  // without releasing it. Only for objects being destroyed.
  void remove(CCObject* object);
  // Releases every listed object once per listing, the last listed first.
  void drain();

  CCArray* pending() const { return pending_; }

 private:
  CCArray* pending_;
};

class CCAutoreleasePoolStack {
 public:
  // The one instance, made on first use.
  static CCAutoreleasePoolStack* shared();
  // Drains and destroys the instance, if any.
  static void destroyShared();

  // A new pool on top of the stack, made current.
  void push();
  // Drains the current pool; drops it unless it is the bottom one.
  void pop();
  // The current pool; pushes the first one when there is none.
  CCAutoreleasePool* current();
  void addToCurrent(CCObject* object);
  void removeFromCurrent(CCObject* object);
  // Drains every pool, from the bottom one upwards.
  void drainAll();

  CCArray* pools() const { return pools_; }

 private:
  CCAutoreleasePoolStack();
  ~CCAutoreleasePoolStack();
  CCAutoreleasePoolStack(const CCAutoreleasePoolStack&) = delete;
  CCAutoreleasePoolStack& operator=(const CCAutoreleasePoolStack&) = delete;

  CCArray* pools_;
  CCAutoreleasePool* current_;
};

}  // namespace e2d
