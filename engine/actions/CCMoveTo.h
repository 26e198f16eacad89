#pragma once
// Moves the target to a destination: a move by (destination - position at the
// start). Like every move it stacks, so an outside displacement during the
// move shifts the arrival point by the same amount.
#include "engine/actions/CCMoveBy.h"

namespace e2d {

class CCMoveTo : public CCMoveBy {
 public:
  CCMoveTo() = default;

  // A new autoreleased move.
  static CCMoveTo* createWithDestination(float seconds, const CCPos2& destination);
  bool initWithDestination(float seconds, const CCPos2& destination);

  CCObject* cloneInto(CCCopyZone* zone) override;
  void beginOn(CCNode* target) override;

  const CCPos2& getDestination() const { return destination_; }

 private:
  CCPos2 destination_;
};

}  // namespace e2d
