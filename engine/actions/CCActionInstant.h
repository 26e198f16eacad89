#pragma once
// An action that does its work in one step: whatever the frame delta, its
// advance applies progress 1, and it reports finished at once.
#include "engine/actions/CCFiniteTimeAction.h"

namespace e2d {

class CCActionInstant : public CCFiniteTimeAction {
 public:
  CCActionInstant() = default;

  CCObject* cloneInto(CCCopyZone* zone) override;
  void applyProgress(float t) override;
  bool isFinished() override;
  void advance(float dt) override;
  // An autoreleased copy of itself.
  CCFiniteTimeAction* makeReversed() override;
};

}  // namespace e2d
