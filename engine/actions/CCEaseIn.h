#pragma once
// Slow start, fast end: the inner action gets progress t to the power of the
// rate.
#include "engine/actions/CCEaseRateAction.h"

namespace e2d {

class CCEaseIn : public CCEaseRateAction {
 public:
  CCEaseIn() = default;

  // A new autoreleased ease-in.
  static CCEaseIn* createWithRate(CCActionInterval* inner, float rate);

  // An autoreleased copy of the inner action and the same rate; the tag is not
  // carried over.
  CCObject* cloneInto(CCCopyZone* zone) override;
  void applyProgress(float t) override;
  // An ease-in around the inner action's reverse, with rate 1 / rate.
  CCFiniteTimeAction* makeReversed() override;
};

}  // namespace e2d
