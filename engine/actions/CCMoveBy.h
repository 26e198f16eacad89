#pragma once
// Moves the target by an offset over the duration. Moves stack: whatever else
// moved the node since the last frame (another move, game code) is kept, so
// several moves at once add up instead of fighting.
#include "engine/actions/CCActionInterval.h"
#include "engine/base/CCGeometry.h"

namespace e2d {

// One frame of a stacking move: adds what moved the node since the last frame
// to `start`, places the node at start + displacement and remembers that place
// in `previous`.
void applyStackedMove(CCNode* target, CCPos2& start, CCPos2& previous, const CCPos2& displacement);

class CCMoveBy : public CCActionInterval {
 public:
  CCMoveBy() = default;

  // A new autoreleased move.
  static CCMoveBy* createWithOffset(float seconds, const CCPos2& offset);
  bool initWithOffset(float seconds, const CCPos2& offset);

  CCObject* cloneInto(CCCopyZone* zone) override;
  void beginOn(CCNode* target) override;
  void applyProgress(float t) override;
  // A move by the negated offset.
  CCFiniteTimeAction* makeReversed() override;

  const CCPos2& getOffset() const { return offset_; }

 protected:
  CCPos2 offset_;
  CCPos2 startPosition_;
  CCPos2 previousPosition_;
};

}  // namespace e2d
