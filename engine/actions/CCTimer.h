#pragma once
// One scheduled member callback of a target: fires every `interval` seconds,
// optionally after a first delay and for a limited number of times.
#include <cstdint>

#include "engine/base/CCObject.h"

namespace e2d {

class CCScheduler;

// A member function of the target taking the elapsed time in seconds. Make one
// from a member of any engine class with timerCallback(&MyNode::tick).
using TimerCallback = void (CCObject::*)(float);

template <class T>
TimerCallback timerCallback(void (T::*member)(float)) {
  return static_cast<TimerCallback>(member);
}

// The repeat count that means "forever" (-2 as a signed value).
constexpr uint32_t kRepeatForever = 0xFFFFFFFEu;

class CCTimer : public CCObject {
 public:
  CCTimer();

  // Target and callback as given, not started yet (the first advance only
  // starts the count). repeat = extra firings after the first, or
  // kRepeatForever. Always true.
  bool initialise(CCObject* target, TimerCallback callback, float interval, uint32_t repeat,
                  float delay);

  // Advances by `dt` seconds and fires when due. A counted timer that has fired
  // repeat + 1 times removes itself from the scheduler that runs it.
  void onUpdate(float dt) override;

  void setInterval(float seconds) { interval_ = seconds; }
  float getInterval() const { return interval_; }
  TimerCallback getCallback() const { return callback_; }
  CCObject* getTarget() const { return target_; }
  float getElapsed() const { return elapsed_; }
  uint32_t getTimesFired() const { return timesFired_; }

  // The scheduler the timer asks to remove it when it has run out; set by the
  // scheduler that adds it.
  void setScheduler(CCScheduler* scheduler) { scheduler_ = scheduler; }

 private:
  void fire();

  CCObject* target_;  // not retained: the scheduler's slot keeps it
  float elapsed_;
  bool runsForever_;
  bool delayPending_;
  uint32_t timesFired_;
  uint32_t repeat_;
  float delay_;
  float interval_;
  TimerCallback callback_;
  CCScheduler* scheduler_;
};

}  // namespace e2d
