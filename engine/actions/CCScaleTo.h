#pragma once
// Scales the target from its scale at the start to the end scale.
#include "engine/actions/CCActionInterval.h"

namespace e2d {

class CCScaleTo : public CCActionInterval {
 public:
  CCScaleTo();

  // A new autoreleased scale to `factor` on both axes.
  static CCScaleTo* createUniform(float seconds, float factor);
  bool initUniform(float seconds, float factor);
  bool initXY(float seconds, float endX, float endY);

  CCObject* cloneInto(CCCopyZone* zone) override;
  void beginOn(CCNode* target) override;
  void applyProgress(float t) override;

  float getEndScaleX() const { return endScaleX_; }
  float getEndScaleY() const { return endScaleY_; }

 protected:
  float startScaleX_;
  float startScaleY_;
  float endScaleX_;  // for a scale-by: the factors
  float endScaleY_;
  float deltaX_;
  float deltaY_;
};

}  // namespace e2d
