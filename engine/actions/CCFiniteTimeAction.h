#pragma once
// An action with a duration in seconds. Only the timed actions set it; every
// instant action keeps 0.
#include "engine/actions/CCAction.h"

namespace e2d {

class CCFiniteTimeAction : public CCAction {
 public:
  CCFiniteTimeAction();

  float getDuration() const { return duration_; }

  // An action that undoes this one, autoreleased, or null when the class has
  // no reverse. Null here.
  virtual CCFiniteTimeAction* makeReversed();

 protected:
  float duration_;
};

}  // namespace e2d
