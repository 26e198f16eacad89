/*
 * Drives one target property along an interpolation curve from elapsed fractions; the setters
 * update both the cached start and end values and the interpolator, so the getters and the curve
 * agree.
 */
#include "audio/CDPropertyModifier.h"

namespace e2daudio {

CDPropertyModifier::CDPropertyModifier(std::shared_ptr<void> theTarget, int32_t type, float startVal,
                                       float endVal)
    : interpolator_(std::make_unique<CDFloatInterpolator>(type, startVal, endVal)),
      startValue_(startVal),
      endValue_(endVal),
      target_(std::move(theTarget)),
      stopTargetWhenComplete_(false) {}

void CDPropertyModifier::modify(float t) {
  if (t < 1.0f) {
    _setTargetProperty(interpolator_->interpolate(t));
  } else {
    // The stored end value is used, not the curve at 1, so the target lands exactly on it.
    _setTargetProperty(endValue_);
    if (stopTargetWhenComplete_) _stopTarget();
  }
}

void CDPropertyModifier::setStartValue(float v) {
  startValue_ = v;
  interpolator_->setStart(v);
}

void CDPropertyModifier::setEndValue(float v) {
  endValue_ = v;
  interpolator_->setEnd(v);
}

}  // namespace e2daudio
