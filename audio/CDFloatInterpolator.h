#pragma once
// Maps a fraction of elapsed time to a value between a start and an end value
// along a linear, smooth-step or exponential curve.
#include <cstdint>

namespace e2daudio {

class CDFloatInterpolator {
 public:
  CDFloatInterpolator(int32_t type, float startVal, float endVal);

  // Fractions at or beyond 1 (and NaN) give the end value; fractions below 0
  // are not clamped.
  float interpolate(float t) const;

  float start() const { return start_; }
  void setStart(float v) { start_ = v; }
  float end() const { return end_; }
  void setEnd(float v) { end_ = v; }
  int32_t interpolationType() const { return interpolationType_; }
  void setInterpolationType(int32_t type) { interpolationType_ = type; }

 private:
  float start_;
  float end_;
  [[maybe_unused]] float lastValue_ = 0;
  int32_t interpolationType_;
};

}  // namespace e2daudio
