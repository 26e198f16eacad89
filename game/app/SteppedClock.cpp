/*
 * Makes a SteppedClock both the director's time-of-day source and the frame driver's clock; one
 * file-level pointer holds it, so only one clock is installed at a time.
 */
#include "game/app/SteppedClock.h"

#include <cmath>

#include "engine/director/CCDirectorCaller.h"
#include "engine/director/CCTimeOfDay.h"

namespace {

// The installed clock, which the director's time-of-day source reads.
SteppedClock* gInstalled = nullptr;

void readInstalled(e2d::CCTimeValue* now) {
  const double t = gInstalled != nullptr ? gInstalled->now() : 0.0;
  double whole = 0;
  const double fraction = std::modf(t, &whole);
  now->seconds = static_cast<int64_t>(whole);
  // Rounding can reach a full second, e.g. 0.9999996 s gives 1000000 microseconds, which is
  // carried into seconds below.
  now->microseconds = static_cast<int32_t>(std::lround(fraction * 1e6));
  if (now->microseconds >= 1000000) {
    now->seconds += 1;
    now->microseconds -= 1000000;
  }
}

}  // namespace

void SteppedClock::install() {
  gInstalled = this;
  e2d::setTimeOfDaySource(readInstalled);
  e2d::CCDirectorCaller::useClock(this);
}

void SteppedClock::uninstall() {
  // A clock that is not the installed one leaves the current setup untouched.
  if (gInstalled != this) return;
  e2d::CCDirectorCaller::useClock(nullptr);
  e2d::setTimeOfDaySource(nullptr);
  gInstalled = nullptr;
}
