/*
 * Implements fade-out as the mirror of fade-in: it uses the same opacity helper with 1 - t, and
 * each fade reverses to the other.
 */
#include "engine/actions/CCFadeOut.h"

#include "engine/actions/ActionSupport.h"
#include "engine/actions/CCFadeIn.h"

namespace e2d {

CCFadeOut* CCFadeOut::createForDuration(float seconds) {
  return createInitialised<CCFadeOut>(
      [&](CCFadeOut* fade) { return fade->initWithDuration(seconds); });
}

CCObject* CCFadeOut::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCFadeOut> scope(zone);
  CCActionInterval::cloneInto(scope.zone());
  return scope.copy();
}

// At t = 0.25 the fraction is 0.75, so the opacity is 191.
void CCFadeOut::applyProgress(float t) { applyFadeOpacity(target_, 1 - t); }

CCFiniteTimeAction* CCFadeOut::makeReversed() { return CCFadeIn::createForDuration(duration_); }

}  // namespace e2d
