/*
 * Implements deferred release. A pool lists objects in a CCArray and releases them when drained. A
 * lazily made stack of pools, itself held in a CCArray, picks which pool receives new objects.
 * push and pop bracket a scope, and popping the bottom pool only drains it.
 */
#include "engine/base/CCAutoreleasePool.h"

#include "engine/base/CCArray.h"

namespace e2d {

CCAutoreleasePool::CCAutoreleasePool() : pending_(new CCArray()) {}

CCAutoreleasePool::~CCAutoreleasePool() { delete pending_; }

void CCAutoreleasePool::add(CCObject* object) {
  pending_->append(object);
  ++object->autoreleaseCount_;
  // append retained the object, so this release leaves the list holding what was the caller's
  // reference.
  object->releaseRef();
}

void CCAutoreleasePool::remove(CCObject* object) {
  for (uint32_t n = object->autoreleaseCount_; n > 0; --n) {
    pending_->removeItem(object, false);
  }
}

void CCAutoreleasePool::drain() {
  CCRefArray* list = pending_->storage();
  if (list->count == 0) return;
  for (uint32_t i = list->count; i > 0; --i) {
    // Counts are dropped before removeAll, because its releases may destroy the objects.
    --list->items[i - 1]->autoreleaseCount_;
  }
  pending_->removeAll();
}

namespace {
CCAutoreleasePoolStack* sharedPoolStack = nullptr;
}  // namespace

CCAutoreleasePoolStack::CCAutoreleasePoolStack() : pools_(new CCArray()), current_(nullptr) {}

CCAutoreleasePoolStack::~CCAutoreleasePoolStack() {
  drainAll();
  current_ = nullptr;
  if (pools_->itemCount() > 0) pools_->removeAt(0, true);
  delete pools_;
}

CCAutoreleasePoolStack* CCAutoreleasePoolStack::shared() {
  if (sharedPoolStack == nullptr) sharedPoolStack = new CCAutoreleasePoolStack();
  return sharedPoolStack;
}

void CCAutoreleasePoolStack::destroyShared() {
  CCAutoreleasePoolStack* stack = sharedPoolStack;
  if (stack == nullptr) return;
  delete stack;
  sharedPoolStack = nullptr;
}

void CCAutoreleasePoolStack::push() {
  CCAutoreleasePool* pool = new CCAutoreleasePool();
  current_ = pool;
  pools_->append(pool);
  // The pools_ array now holds the pool's only reference, so removing it with release destroys it.
  pool->releaseRef();
}

void CCAutoreleasePoolStack::pop() {
  if (current_ == nullptr) return;
  const uint32_t n = pools_->itemCount();
  current_->drain();
  if (n > 1) {
    pools_->removeAt(n - 1, true);
    // With one pool left nothing is removed: the bottom pool stays current, just drained.
    current_ = static_cast<CCAutoreleasePool*>(pools_->itemAt(n - 2));
  }
}

CCAutoreleasePool* CCAutoreleasePoolStack::current() {
  if (current_ == nullptr) push();
  return current_;
}

void CCAutoreleasePoolStack::addToCurrent(CCObject* object) { current()->add(object); }

void CCAutoreleasePoolStack::removeFromCurrent(CCObject* object) {
  if (current_ != nullptr) current_->remove(object);
}

void CCAutoreleasePoolStack::drainAll() {
  for (uint32_t i = 0; i < pools_->itemCount(); ++i) {
    static_cast<CCAutoreleasePool*>(pools_->itemAt(i))->drain();
  }
}

}  // namespace e2d
