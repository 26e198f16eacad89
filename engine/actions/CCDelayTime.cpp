#include "engine/actions/CCDelayTime.h"

#include "engine/actions/ActionCopy.h"

namespace e2d {

CCDelayTime* CCDelayTime::createForDuration(float seconds) {
  CCDelayTime* delay = new CCDelayTime();
  delay->initWithDuration(seconds);
  delay->releaseLater();
  return delay;
}

CCObject* CCDelayTime::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCDelayTime> scope(zone);
  CCActionInterval::cloneInto(scope.zone());
  return scope.copy();
}

void CCDelayTime::applyProgress(float) {}

CCFiniteTimeAction* CCDelayTime::makeReversed() { return createForDuration(duration_); }

}  // namespace e2d
