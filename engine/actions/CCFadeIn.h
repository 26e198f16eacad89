#pragma once
// Fades the target's opacity from 0 to 255 (whatever it was at the start). A
// target without colour and opacity is left alone.
#include "engine/actions/CCActionInterval.h"

namespace e2d {

class CCFadeIn : public CCActionInterval {
 public:
  CCFadeIn() = default;

  // A new autoreleased fade-in.
  static CCFadeIn* createForDuration(float seconds);

  CCObject* cloneInto(CCCopyZone* zone) override;
  void applyProgress(float t) override;
  // A fade-out of the same duration.
  CCFiniteTimeAction* makeReversed() override;
};

// Sets the opacity of a node that has one (the colour protocol) to the low 8
// bits of the truncated 255 * fraction; other nodes are left alone.
void applyFadeOpacity(CCNode* target, float fraction);

}  // namespace e2d
