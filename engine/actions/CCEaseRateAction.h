#pragma once
// An ease wrapper that carries a rate for its subclasses' curves; by itself it
// passes progress unchanged.
#include "engine/actions/CCActionEase.h"

namespace e2d {

class CCEaseRateAction : public CCActionEase {
 public:
  CCEaseRateAction();

  // A new autoreleased wrapper.
  static CCEaseRateAction* createWithRate(CCActionInterval* inner, float rate);
  bool initWithRate(CCActionInterval* inner, float rate);

  // An autoreleased copy of the inner action and the same rate; the tag is not
  // carried over.
  CCObject* cloneInto(CCCopyZone* zone) override;
  // Around the inner action's reverse, with rate 1 / rate.
  CCFiniteTimeAction* makeReversed() override;

  float getRate() const { return rate_; }

 protected:
  // An `Ease` around the inner action's reverse with rate 1 / rate; null when
  // the inner action has no reverse.
  template <class Ease>
  CCFiniteTimeAction* reverseWithInverseRate() {
    CCActionInterval* reversed = dynamic_cast<CCActionInterval*>(inner_->makeReversed());
    return reversed == nullptr ? nullptr : Ease::createWithRate(reversed, 1 / rate_);
  }

  float rate_;
};

}  // namespace e2d
