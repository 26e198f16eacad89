#pragma once
// Moves the target by an offset over the duration. Moves stack: whatever else
// moved the node since the last frame (another move, game code) is kept, so
// several moves at once add up instead of fighting.
#include "engine/actions/CCActionInterval.h"
#include "engine/base/CCGeometry.h"

namespace e2d {

// The bookkeeping every stacking move shares (moves, Bezier moves).
class StackedMove {
 public:
  // Starts from the node's position.
  void begin(CCNode* target);
  // One frame: adds what moved the node since the last frame to the start,
  // places the node at start + displacement and remembers that place.
  void apply(CCNode* target, const CCPos2& displacement);

 private:
  CCPos2 start_;
  CCPos2 previous_;
};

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
  StackedMove stacked_;
};

}  // namespace e2d
