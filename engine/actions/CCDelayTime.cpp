/*
 * Implements the delay: a timed action whose step does nothing, so it only takes up its duration.
 * Its reverse is just another delay of the same length.
 */
#include "engine/actions/CCDelayTime.h"

#include "engine/actions/ActionSupport.h"

namespace e2d {

CCDelayTime* CCDelayTime::createForDuration(float seconds) {
  return createInitialised<CCDelayTime>(
      [&](CCDelayTime* delay) { return delay->initWithDuration(seconds); });
}

CCObject* CCDelayTime::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCDelayTime> scope(zone);
  CCActionInterval::cloneInto(scope.zone());
  return scope.copy();
}

void CCDelayTime::applyProgress(float) {}

CCFiniteTimeAction* CCDelayTime::makeReversed() { return createForDuration(duration_); }

}  // namespace e2d
