#pragma once
// An action that only occupies time in a sequence or spawn.
#include "engine/actions/CCActionInterval.h"

namespace e2d {

class CCDelayTime : public CCActionInterval {
 public:
  CCDelayTime() = default;

  // A new autoreleased delay.
  static CCDelayTime* createForDuration(float seconds);

  CCObject* cloneInto(CCCopyZone* zone) override;
  void applyProgress(float t) override;
  // A new delay of the same duration.
  CCFiniteTimeAction* makeReversed() override;
};

}  // namespace e2d
