/*
 * Implements ease-in by raising progress to the rate before passing it to the inner action.
 */
#include "engine/actions/CCEaseIn.h"

#include <cmath>

#include "engine/actions/ActionSupport.h"

namespace e2d {

CCEaseIn* CCEaseIn::createWithRate(CCActionInterval* inner, float rate) {
  return createInitialised<CCEaseIn>(
      [&](CCEaseIn* ease) { return ease->initWithRate(inner, rate); });
}

CCObject* CCEaseIn::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCEaseIn> scope(zone);
  scope.copy()->initWithRate(autoreleasedCopy(inner_), rate_);
  return scope.copy();
}

// With rate 2, t = 0.5 gives the inner action 0.25; for any positive rate, 0 and 1 stay as they
// are.
void CCEaseIn::applyProgress(float t) { inner_->applyProgress(powf(t, rate_)); }

CCFiniteTimeAction* CCEaseIn::makeReversed() { return reverseWithInverseRate<CCEaseIn>(); }

}  // namespace e2d
