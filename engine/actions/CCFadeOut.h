#pragma once
// Fades the target's opacity from 255 to 0 (whatever it was at the start). A
// target without colour and opacity is left alone.
#include "engine/actions/CCActionInterval.h"

namespace e2d {

class CCFadeOut : public CCActionInterval {
 public:
  CCFadeOut() = default;

  // A new autoreleased fade-out.
  static CCFadeOut* createForDuration(float seconds);

  CCObject* cloneInto(CCCopyZone* zone) override;
  void applyProgress(float t) override;
  // A fade-in of the same duration.
  CCFiniteTimeAction* makeReversed() override;
};

}  // namespace e2d
