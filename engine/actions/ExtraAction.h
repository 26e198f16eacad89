#pragma once
// The padding action: no duration, no effect, finished at once. The list
// factories of sequences and spawns pair a single action with it.
#include "engine/actions/CCFiniteTimeAction.h"

namespace e2d {

class ExtraAction : public CCFiniteTimeAction {
 public:
  ExtraAction() = default;

  // A new autoreleased padding action.
  static ExtraAction* create();

  // Always a new ExtraAction, whatever the zone holds; the tag is not copied.
  CCObject* cloneInto(CCCopyZone* zone) override;
  void applyProgress(float t) override;
  void advance(float dt) override;
  // A new autoreleased ExtraAction.
  CCFiniteTimeAction* makeReversed() override;
};

}  // namespace e2d
