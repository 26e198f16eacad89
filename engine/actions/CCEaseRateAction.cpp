/*
 * Implements the rate-carrying ease. Initialisation wraps the inner action and stores the rate,
 * cloning copies the inner action, and the reverse wraps the inner reverse with the inverse rate.
 */
#include "engine/actions/CCEaseRateAction.h"

#include "engine/actions/ActionSupport.h"

namespace e2d {

CCEaseRateAction::CCEaseRateAction() : rate_(0.0f) {}

CCEaseRateAction* CCEaseRateAction::createWithRate(CCActionInterval* inner, float rate) {
  return createInitialised<CCEaseRateAction>(
      [&](CCEaseRateAction* ease) { return ease->initWithRate(inner, rate); });
}

bool CCEaseRateAction::initWithRate(CCActionInterval* inner, float rate) {
  if (!initWithAction(inner)) return false;
  rate_ = rate;
  return true;
}

CCObject* CCEaseRateAction::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCEaseRateAction> scope(zone);
  scope.copy()->initWithRate(autoreleasedCopy(inner_), rate_);
  return scope.copy();
}

CCFiniteTimeAction* CCEaseRateAction::makeReversed() {
  // Rate 4 reverses to rate 0.25; the division is a float division, so rate 0 gives an infinite
  // rate.
  return reverseWithInverseRate<CCEaseRateAction>();
}

}  // namespace e2d
