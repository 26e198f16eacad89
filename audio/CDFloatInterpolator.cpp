/*
 * Computes a value between a start and an end for a fraction of time, with the curve chosen by the
 * stored type.
 */
#include "audio/CDFloatInterpolator.h"

#include <cmath>

#include "audio/CDConstants.h"

namespace e2daudio {

CDFloatInterpolator::CDFloatInterpolator(int32_t type, float startVal, float endVal)
    : start_(startVal), end_(endVal), interpolationType_(type) {}

float CDFloatInterpolator::interpolate(float t) const {
  if (!(t < 1.0f)) return end_;
  const float s = start_;
  const float e = end_;
  switch (interpolationType_) {
    case kIT_Linear:
      return s + (e - s) * t;
    case kIT_SCurve: {
      float tt = t * t;
      // Smooth-step 3t²−2t³: at t = 0.5, k = 0.25 × 2 = 0.5.
      float k = static_cast<float>(static_cast<double>(tt) * (3.0 - 2.0 * static_cast<double>(t)));
      return s + (e - s) * k;
    }
    case kIT_Exponential:
      if (e > s) {
        // Rising: at t = 0.5, k = 2^-5 − 0.001 ≈ 0.0303; t = 0 is forced to exactly 0.
        float k = t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f;
        return s + (e - s) * k;
      } else {
        // Falling: at t = 0.5, k = 1 − 2^-5 ≈ 0.969.
        float k = 1.0f - std::pow(2.0f, -10.0f * t);
        return s + (e - s) * k;
      }
    default:
      // An unknown type gives 0, not the start value.
      return 0.0f;
  }
}

}  // namespace e2daudio
