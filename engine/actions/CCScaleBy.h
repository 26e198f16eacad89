#pragma once
// Scales the target by factors of its scale at the start.
#include "engine/actions/CCScaleTo.h"

namespace e2d {

class CCScaleBy : public CCScaleTo {
 public:
  CCScaleBy() = default;

  // New autoreleased scale-bys.
  static CCScaleBy* createUniform(float seconds, float factor);
  static CCScaleBy* createXY(float seconds, float factorX, float factorY);

  CCObject* cloneInto(CCCopyZone* zone) override;
  void beginOn(CCNode* target) override;
  // A scale-by of the inverse factors.
  CCFiniteTimeAction* makeReversed() override;
};

}  // namespace e2d
