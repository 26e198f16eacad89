/*
 * Implements fade-in and the opacity helper that both fades use. Each step sets the opacity
 * straight from progress and never reads the opacity the node had at the start.
 */
#include "engine/actions/CCFadeIn.h"

#include <cstdint>

#include "engine/actions/ActionSupport.h"
#include "engine/actions/CCFadeOut.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCRGBAProtocol.h"

namespace e2d {

void applyFadeOpacity(CCNode* target, float fraction) {
  if (CCRGBAProtocol* coloured = dynamic_cast<CCRGBAProtocol*>(target)) {
    // For example t = 0.5 gives 127.5, which is truncated to 127, and t = 1 gives 255.
    coloured->setOpacity(static_cast<uint8_t>(static_cast<uint32_t>(255.0f * fraction)));
  }
}

CCFadeIn* CCFadeIn::createForDuration(float seconds) {
  return createInitialised<CCFadeIn>(
      [&](CCFadeIn* fade) { return fade->initWithDuration(seconds); });
}

CCObject* CCFadeIn::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCFadeIn> scope(zone);
  CCActionInterval::cloneInto(scope.zone());
  return scope.copy();
}

// A null target_ does no harm, because dynamic_cast of null gives null and the helper skips it.
void CCFadeIn::applyProgress(float t) { applyFadeOpacity(target_, t); }

CCFiniteTimeAction* CCFadeIn::makeReversed() { return CCFadeOut::createForDuration(duration_); }

}  // namespace e2d
