#pragma once
// The base of the timed actions: each frame turns the time passed since the
// start into progress t in 0..1 and applies it. The first frame after a start
// always applies t = 0 (its delta is dropped); the frame on which the elapsed
// time reaches the duration applies t = 1 and the action reports finished.
#include "engine/actions/CCFiniteTimeAction.h"

namespace e2d {

class CCActionInterval : public CCFiniteTimeAction {
 public:
  CCActionInterval();

  // Stores the duration (exactly 0 is stored as FLT_EPSILON), resets the
  // elapsed time and the first-tick flag; always true.
  bool initWithDuration(float seconds);

  // The tag and the duration (which resets the copy's elapsed time).
  CCObject* cloneInto(CCCopyZone* zone) override;
  // Elapsed time has reached the duration.
  bool isFinished() override;
  // Starts again from t = 0.
  void beginOn(CCNode* target) override;
  void advance(float dt) override;

  float getElapsed() const { return elapsed_; }

 protected:
  float elapsed_;
  bool firstTick_;
};

}  // namespace e2d
