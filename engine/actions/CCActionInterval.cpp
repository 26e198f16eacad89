/*
 * Implements the interval clock. initWithDuration and beginOn reset the elapsed time and arm the
 * first tick. advance adds deltas from the second frame on and clamps elapsed divided by duration
 * to 0..1.
 */
#include "engine/actions/CCActionInterval.h"

#include <algorithm>
#include <cfloat>

#include "engine/actions/ActionSupport.h"

namespace e2d {

CCActionInterval::CCActionInterval() : elapsed_(0.0f), firstTick_(false) {}

bool CCActionInterval::initWithDuration(float seconds) {
  // A zero duration would divide by zero in the progress.
  duration_ = seconds == 0.0f ? FLT_EPSILON : seconds;
  elapsed_ = 0.0f;
  firstTick_ = true;
  return true;
}

CCObject* CCActionInterval::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCActionInterval> scope(zone);
  CCAction::cloneInto(scope.zone());
  scope.copy()->initWithDuration(duration_);
  return scope.copy();
}

bool CCActionInterval::isFinished() { return elapsed_ >= duration_; }

void CCActionInterval::beginOn(CCNode* target) {
  CCAction::beginOn(target);
  elapsed_ = 0.0f;
  firstTick_ = true;
}

void CCActionInterval::advance(float dt) {
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0.0f;
  } else {
    // Example: a duration of 2 with 0.5-second frames gives t = 0, 0.25, 0.5, 0.75 and then 1.
    // isFinished turns true on the fifth frame, when the elapsed time reaches 2.
    elapsed_ += dt;
  }
  // A duration below FLT_EPSILON, negative ones included, divides by FLT_EPSILON instead, so
  // almost any positive elapsed time clamps to t = 1.
  const float d = duration_ < FLT_EPSILON ? FLT_EPSILON : duration_;
  applyProgress(std::max(0.0f, std::min(1.0f, elapsed_ / d)));
}

}  // namespace e2d
