#pragma once
// The registry entry of a delegate that receives touches one by one. It keeps
// the touches the delegate claimed (from their began phase to their end or
// cancel) and whether claimed touches are swallowed, that is hidden from the
// delegates served after it.
#include "engine/input/CCTouchHandler.h"

namespace e2d {

class CCSet;

class CCTargetedTouchHandler : public CCTouchHandler {
 public:
  CCTargetedTouchHandler();
  // Releases the claimed set, then (base) the delegate.
  ~CCTargetedTouchHandler() override;

  // A new initialised handler handed to the autorelease pool; null when
  // initialising fails.
  static CCTargetedTouchHandler* create(CCTouchDelegate* delegate, int32_t priority, bool swallows);

  // The base initialise, then a new empty claimed set and the swallow flag.
  bool initialise(CCTouchDelegate* delegate, int32_t priority, bool swallows);

  bool swallowsTouches() const { return swallows_; }
  void setSwallowsTouches(bool swallows) { swallows_ = swallows; }
  CCSet* claimedTouches() const { return claimed_; }

 private:
  using CCTouchHandler::initialise;

  bool swallows_;
  CCSet* claimed_;
};

}  // namespace e2d
