/*
 * Keeps two priority-sorted handler arrays and walks them for each touch phase: the targeted
 * handlers touch by touch, then the standard handlers with whatever set is left. While a dispatch
 * runs, locked_ redirects registration changes into handlersToAdd_ and delegatesToRemove_.
 * Opposite requests for the same delegate cancel each other there. The end of the dispatch applies
 * removals, then additions, so the arrays never change while they are read by index. initialise
 * must run before any registration or delivery, because the arrays start null and dispatching_
 * starts off.
 */
#include "engine/input/CCTouchDispatcher.h"

#include <initializer_list>

#include "engine/base/CCArray.h"
#include "engine/base/CCSet.h"
#include "engine/input/CCStandardTouchHandler.h"
#include "engine/input/CCTargetedTouchHandler.h"
#include "engine/input/CCTouch.h"

namespace e2d {

namespace {

// The first handler in the array whose delegate is the given one, or its
// count when there is none.
uint32_t indexOfDelegate(const CCArray* handlers, const CCTouchDelegate* delegate) {
  const uint32_t n = handlers->itemCount();
  for (uint32_t i = 0; i < n; ++i) {
    if (static_cast<CCTouchHandler*>(handlers->itemAt(i))->getDelegate() == delegate) return i;
  }
  // Using the count as the not-found value lets callers test with i < itemCount().
  return n;
}

}  // namespace

CCTouchDispatcher::CCTouchDispatcher()
    : targeted_(nullptr),
      standard_(nullptr),
      locked_(false),
      additionsPending_(false),
      removalsPending_(false),
      handlersToAdd_(nullptr),
      delegatesToRemove_(nullptr),
      dispatching_(false) {}

CCTouchDispatcher::~CCTouchDispatcher() {
  if (targeted_) targeted_->releaseRef();
  if (standard_) standard_->releaseRef();
  if (handlersToAdd_) handlersToAdd_->releaseRef();
  rawPtrArrayDestroy(delegatesToRemove_);
}

bool CCTouchDispatcher::initialise() {
  if (!targeted_) targeted_ = new CCArray();
  targeted_->initReserve(8);
  if (!standard_) standard_ = new CCArray();
  standard_->initReserve(4);
  if (!handlersToAdd_) handlersToAdd_ = new CCArray();
  handlersToAdd_->initReserve(8);
  rawPtrArrayDestroy(delegatesToRemove_);
  delegatesToRemove_ = rawPtrArrayCreate(8);
  locked_ = false;
  additionsPending_ = false;
  removalsPending_ = false;
  // The constructor leaves dispatching off, so every deliver call is ignored until initialise has
  // run.
  dispatching_ = true;
  return true;
}

void CCTouchDispatcher::insertHandler(CCTouchHandler* handler, CCArray* registry) {
  uint32_t index = 0;
  const uint32_t n = registry->itemCount();
  // index counts the handlers of strictly lower priority, so the new one lands after them and
  // before any of equal priority: with priorities 0, 5, 5, 9 a new 5 gets index 1.
  for (uint32_t i = 0; i < n; ++i) {
    auto* h = static_cast<CCTouchHandler*>(registry->itemAt(i));
    // A delegate already in this array stops the insert even at another priority; the new handler
    // is not stored.
    if (h->getDelegate() == handler->getDelegate()) return;
    if (h->getPriority() < handler->getPriority()) ++index;
  }
  registry->insertAt(handler, index);
}

CCArray* CCTouchDispatcher::registryFor(CCTouchHandler* handler) const {
  // The handler's dynamic type alone picks the array, so a targeted handler never lands among the
  // standard ones.
  return dynamic_cast<CCTargetedTouchHandler*>(handler) ? targeted_ : standard_;
}

void CCTouchDispatcher::addHandler(CCTouchHandler* handler) {
  if (!handler) return;
  if (!locked_) {
    insertHandler(handler, registryFor(handler));
    return;
  }
  // A removal asked for earlier in this dispatch and this addition cancel out.
  const uint32_t pending = rawPtrArrayIndexOf(delegatesToRemove_, handler->getDelegate());
  if (pending != kIndexNotFound) {
    rawPtrArrayRemoveAt(delegatesToRemove_, pending);
    return;
  }
  // Queued handlers are inserted after the dispatch, where insertHandler still skips a delegate
  // that is already registered.
  handlersToAdd_->append(handler);
  additionsPending_ = true;
}

void CCTouchDispatcher::registerStandardDelegate(CCTouchDelegate* delegate, int32_t priority) {
  addHandler(CCStandardTouchHandler::create(delegate, priority));
}

void CCTouchDispatcher::registerTargetedDelegate(CCTouchDelegate* delegate, int32_t priority, bool swallows) {
  addHandler(CCTargetedTouchHandler::create(delegate, priority, swallows));
}

void CCTouchDispatcher::dropDelegate(CCTouchDelegate* delegate) {
  // Both arrays are searched; where the delegate is absent, the not-found index skips the removal.
  for (CCArray* registry : {standard_, targeted_}) {
    const uint32_t i = indexOfDelegate(registry, delegate);
    if (i < registry->itemCount()) registry->removeAt(i, true);
  }
}

void CCTouchDispatcher::unregisterDelegate(CCTouchDelegate* delegate) {
  if (!delegate) return;
  if (!locked_) {
    dropDelegate(delegate);
    return;
  }
  // An addition asked for earlier in this dispatch and this removal cancel out.
  const uint32_t pending = indexOfDelegate(handlersToAdd_, delegate);
  if (pending < handlersToAdd_->itemCount()) {
    handlersToAdd_->removeAt(pending, true);
    return;
  }
  // The same delegate may be queued twice; the second drop finds nothing and does nothing.
  rawPtrArrayAppend(delegatesToRemove_, delegate);
  removalsPending_ = true;
}

void CCTouchDispatcher::dispatch(CCSet* touches, CCEvent* event, int32_t phase) {
  if (!touches) return;
  // From here until the walk ends, delegate callbacks that register or unregister only queue their
  // request.
  locked_ = true;
  // The counts are taken once; the arrays cannot change while locked, so every index below stays
  // valid.
  const uint32_t targetedCount = targeted_->itemCount();
  const uint32_t standardCount = standard_->itemCount();
  // Swallowing can only change what standard delegates see when both kinds
  // exist; only then is the set copied.
  const bool copied = targetedCount > 0 && standardCount > 0;
  CCSet* remaining = copied ? touches->duplicate() : touches;

  if (targetedCount > 0) {
    // The caller's set is iterated, while swallowed touches are erased only from the copy.
    for (CCObject* member : *touches) {
      auto* touch = static_cast<CCTouch*>(member);
      for (uint32_t i = 0; i < targetedCount; ++i) {
        auto* h = static_cast<CCTargetedTouchHandler*>(targeted_->itemAt(i));
        CCTouchDelegate* d = h->getDelegate();
        bool claimed = false;
        // At began, each handler in order is offered the touch; a claim is stored in that
        // handler's claimedTouches so later phases find it.
        if (phase == kPhaseBegan) {
          claimed = d->singleTouchBegan(touch, event);
          if (claimed) h->claimedTouches()->insert(touch);
        } else if (h->claimedTouches()->contains(touch)) {
          claimed = true;
          if (phase == kPhaseMoved) {
            d->singleTouchMoved(touch, event);
          } else if (phase == kPhaseEnded) {
            d->singleTouchEnded(touch, event);
            h->claimedTouches()->erase(touch);
          } else if (phase == kPhaseCancelled) {
            d->singleTouchCancelled(touch, event);
            h->claimedTouches()->erase(touch);
          }
        }
        // Only a swallowing claimer stops the walk. If handler A claims without swallowing and B
        // then claims and swallows, both get the touch and the standard delegates do not.
        if (claimed && h->swallowsTouches()) {
          if (copied) remaining->erase(touch);
          break;
        }
      }
    }
  }

  // Standard delegates are skipped when every touch was swallowed; each one gets the same
  // remaining set.
  if (standardCount > 0 && remaining->itemCount() > 0) {
    for (uint32_t i = 0; i < standardCount; ++i) {
      CCTouchDelegate* d = static_cast<CCTouchHandler*>(standard_->itemAt(i))->getDelegate();
      switch (phase) {
        case kPhaseBegan:
          d->touchSetBegan(remaining, event);
          break;
        case kPhaseMoved:
          d->touchSetMoved(remaining, event);
          break;
        case kPhaseEnded:
          d->touchSetEnded(remaining, event);
          break;
        case kPhaseCancelled:
          d->touchSetCancelled(remaining, event);
          break;
        default:
          break;
      }
    }
  }

  // Only the duplicate made above is released; the caller's set is left as it came.
  if (copied) remaining->releaseRef();
  locked_ = false;

  // Queued removals run before queued additions, and both queues are emptied for the next
  // dispatch.
  if (removalsPending_) {
    removalsPending_ = false;
    for (uint32_t i = 0; i < delegatesToRemove_->count; ++i)
      dropDelegate(static_cast<CCTouchDelegate*>(delegatesToRemove_->items[i]));
    rawPtrArrayClear(delegatesToRemove_);
  }
  if (additionsPending_) {
    additionsPending_ = false;
    const uint32_t n = handlersToAdd_->itemCount();
    for (uint32_t i = 0; i < n; ++i) {
      auto* h = static_cast<CCTouchHandler*>(handlersToAdd_->itemAt(i));
      insertHandler(h, registryFor(h));
    }
    handlersToAdd_->removeAll();
  }
}

// Each deliver call maps one GL-view phase onto dispatch and does nothing while dispatching is
// off.
void CCTouchDispatcher::deliverBegan(CCSet* touches, CCEvent* event) {
  if (dispatching_) dispatch(touches, event, kPhaseBegan);
}

void CCTouchDispatcher::deliverMoved(CCSet* touches, CCEvent* event) {
  if (dispatching_) dispatch(touches, event, kPhaseMoved);
}

void CCTouchDispatcher::deliverEnded(CCSet* touches, CCEvent* event) {
  if (dispatching_) dispatch(touches, event, kPhaseEnded);
}

void CCTouchDispatcher::deliverCancelled(CCSet* touches, CCEvent* event) {
  if (dispatching_) dispatch(touches, event, kPhaseCancelled);
}

}  // namespace e2d
