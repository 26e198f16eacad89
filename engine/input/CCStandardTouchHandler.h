#pragma once
// The registry entry of a delegate that receives touches all at once, as sets.
#include "engine/input/CCTouchHandler.h"

namespace e2d {

class CCStandardTouchHandler : public CCTouchHandler {
 public:
  // A new initialised handler handed to the autorelease pool; null when
  // initialising fails.
  static CCStandardTouchHandler* create(CCTouchDelegate* delegate, int32_t priority);
};

}  // namespace e2d
