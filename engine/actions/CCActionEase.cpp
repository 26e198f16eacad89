/*
 * Holds a retained inner interval action and forwards start, stop and progress to it, so the inner
 * action runs on the wrapper's clock. Copies and reverses are made by wrapping a copy or the
 * reverse of the inner action.
 */
#include "engine/actions/CCActionEase.h"

#include "engine/actions/ActionSupport.h"

namespace e2d {

CCActionEase::CCActionEase() : inner_(nullptr) {}

CCActionEase::~CCActionEase() {
  if (inner_ != nullptr) inner_->releaseRef();
}

CCActionEase* CCActionEase::createWithAction(CCActionInterval* inner) {
  return createInitialised<CCActionEase>(
      [&](CCActionEase* ease) { return ease->initWithAction(inner); });
}

bool CCActionEase::initWithAction(CCActionInterval* inner) {
  // The wrapper takes the inner action's duration; a zero duration is stored as FLT_EPSILON by
  // initWithDuration.
  if (!initWithDuration(inner->getDuration())) return false;
  // Retain comes before release, so initialising again with the same inner action never drops its
  // count to zero in between.
  inner->retainRef();
  if (inner_ != nullptr) inner_->releaseRef();
  inner_ = inner;
  return true;
}

CCObject* CCActionEase::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCActionEase> scope(zone);
  CCActionInterval::cloneInto(scope.zone());
  // initWithAction retains the autoreleased copy, so the copy keeps its inner action after the
  // pool releases its own reference.
  scope.copy()->initWithAction(autoreleasedCopy(inner_));
  return scope.copy();
}

void CCActionEase::beginOn(CCNode* target) {
  CCActionInterval::beginOn(target);
  inner_->beginOn(target);
}

void CCActionEase::halt() {
  inner_->halt();
  CCActionInterval::halt();
}

void CCActionEase::applyProgress(float t) { inner_->applyProgress(t); }

CCFiniteTimeAction* CCActionEase::makeReversed() {
  // The dynamic_cast turns a reverse that is not an interval action into null, and null is then
  // returned.
  CCActionInterval* reversed = dynamic_cast<CCActionInterval*>(inner_->makeReversed());
  return reversed == nullptr ? nullptr : createWithAction(reversed);
}

CCActionInterval* CCActionEase::getInnerAction() { return inner_; }

}  // namespace e2d
