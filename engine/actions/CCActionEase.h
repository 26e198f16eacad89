#pragma once
// Wraps one interval action (the inner action) and reshapes its time curve.
// The wrapper keeps its own clock over the inner action's duration and hands
// the inner action a transformed progress; the inner action's own advance is
// never called. This neutral wrapper passes progress unchanged.
#include "engine/actions/CCActionInterval.h"

namespace e2d {

class CCActionEase : public CCActionInterval {
 public:
  CCActionEase();
  // Releases the inner action.
  ~CCActionEase() override;

  // A new autoreleased wrapper around a non-null inner action.
  static CCActionEase* createWithAction(CCActionInterval* inner);
  // Duration = the inner action's; retains the inner action.
  bool initWithAction(CCActionInterval* inner);

  // The tag, the duration and an autoreleased copy of the inner action.
  CCObject* cloneInto(CCCopyZone* zone) override;
  // Begins the inner action on the same target too.
  void beginOn(CCNode* target) override;
  void halt() override;
  void applyProgress(float t) override;
  // A wrapper around the inner action's reverse; null when it has none.
  CCFiniteTimeAction* makeReversed() override;

  virtual CCActionInterval* getInnerAction();

 protected:
  CCActionInterval* inner_;
};

}  // namespace e2d
