/*
 * Fires a member callback on its target as the scheduler advances it, counting time from the tick
 * after scheduling. Timers that run forever with no delay take a short path. Other timers count
 * their firings and, once they have run out, ask the scheduler given by setScheduler to remove
 * them.
 */
#include "engine/actions/CCTimer.h"

#include "engine/actions/CCScheduler.h"

namespace e2d {

CCTimer::CCTimer()
    : target_(nullptr),
      elapsed_(-1.0f),
      runsForever_(false),
      delayPending_(false),
      timesFired_(0),
      repeat_(0),
      delay_(0.0f),
      interval_(0.0f),
      callback_(nullptr),
      scheduler_(nullptr) {}

bool CCTimer::initialise(CCObject* target, TimerCallback callback, float interval, uint32_t repeat,
                         float delay) {
  target_ = target;
  callback_ = callback;
  elapsed_ = -1.0f;
  interval_ = interval;
  delay_ = delay;
  delayPending_ = delay > 0.0f;
  repeat_ = repeat;
  runsForever_ = repeat == kRepeatForever;
  return true;
}

void CCTimer::fire() {
  // The callback receives the accumulated elapsed time, not the tick's dt.
  if (target_ != nullptr && callback_ != nullptr) (target_->*callback_)(elapsed_);
}

void CCTimer::onUpdate(float dt) {
  if (elapsed_ == -1.0f) {
    // The tick that follows scheduling only starts the count.
    elapsed_ = 0.0f;
    timesFired_ = 0;
    return;
  }
  if (runsForever_ && !delayPending_) {
    elapsed_ += dt;
    if (elapsed_ >= interval_) {
      fire();
      elapsed_ = 0.0f;
    }
    return;
  }
  elapsed_ += dt;
  if (delayPending_) {
    if (elapsed_ >= delay_) {
      fire();
      // The surplus over the delay counts towards the first interval.
      elapsed_ -= delay_;
      ++timesFired_;
      delayPending_ = false;
    }
  } else if (elapsed_ >= interval_) {
    fire();
    // Unlike the delay step, any time over the interval is dropped here.
    elapsed_ = 0.0f;
    ++timesFired_;
  }
  // Example: repeat = 2 fires three times, and after the third firing timesFired is 3 > 2. A timer
  // that runs forever leaves its delay on this path and takes the short path afterwards.
  if (!runsForever_ && timesFired_ > repeat_ && scheduler_ != nullptr) {
    scheduler_->removeTimer(callback_, target_);
  }
}

}  // namespace e2d
