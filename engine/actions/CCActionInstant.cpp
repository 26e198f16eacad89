/*
 * Fills in instant-action behaviour: a copy adds nothing beyond the base fields, and the reverse
 * is simply a copy.
 */
#include "engine/actions/CCActionInstant.h"

#include "engine/actions/ActionSupport.h"

namespace e2d {

CCObject* CCActionInstant::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCActionInstant> scope(zone);
  CCFiniteTimeAction::cloneInto(scope.zone());
  return scope.copy();
}

void CCActionInstant::applyProgress(float) {}

bool CCActionInstant::isFinished() { return true; }

// The delta is ignored: advance(0.5) and advance(0) both apply progress 1.
void CCActionInstant::advance(float) { applyProgress(1.0f); }

CCFiniteTimeAction* CCActionInstant::makeReversed() { return autoreleasedCopy(this); }

}  // namespace e2d
