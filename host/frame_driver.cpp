/*
 * Paces frames on a grid of due times counted from origin_, the time of the last startMainLoop.
 * tick runs the callback once the clock reaches the due time, within kSlack, then advances
 * frameIndex_ past any frames that were missed. generation_ changes on every start and invalidate,
 * so tick can tell whether the callback restarted or stopped the loop. A null clock selects the
 * built-in steady clock.
 */
#include "host/frame_driver.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

namespace host {

double SteadyFrameClock::now() {
  using namespace std::chrono;
  // Seconds since the steady clock's epoch; the value is monotonic, not wall time.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyFrameClock::sleepFor(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

FrameDriver::FrameDriver(FrameClock* clock) : clock_(clock ? clock : &steadyClock_) {}

void FrameDriver::setInterval(int refreshes) { interval_ = refreshes < 1 ? 1 : refreshes; }

void FrameDriver::startMainLoop() {
  ++generation_;
  scheduled_ = true;
  origin_ = clock_->now();
  frameIndex_ = 1;
}

void FrameDriver::setAnimationInterval(double seconds) {
  invalidate();
  // Intervals are truncated: 2.5 refreshes gives 2. A NaN or a value below 1 fails the test and
  // gives 1.
  const double refreshes = seconds * kRefreshRate;
  // A display link cannot fire more often than the display refreshes.
  if (!(refreshes >= 1))
    interval_ = 1;
  else if (refreshes >= double(INT_MAX))
    interval_ = INT_MAX;
  else
    interval_ = int(refreshes);
  startMainLoop();
}

void FrameDriver::invalidate() {
  ++generation_;
  scheduled_ = false;
}

bool FrameDriver::tick() {
  if (!scheduled_) return false;
  const double now = clock_->now();
  if (now + kSlack < dueTime()) return false;
  // Snapshot of the generation, so a restart or stop made inside the callback can be detected.
  const unsigned link = generation_;
  if (callback_) {
    FrameCallback callback = callback_;  // the frame may replace the callback
    callback();
  }
  // If the callback stopped or restarted the loop, the new grid is left untouched.
  if (generation_ != link || !scheduled_) return true;
  // The next frame of the grid that is still ahead.
  const double late = now + kSlack - dueTime();
  // Late by 2.5 periods means 1 + floor(2.5) = 3 frames ahead, skipping the missed ones.
  frameIndex_ += 1 + (long long)std::floor(late / period());
  return true;
}

double FrameDriver::timeUntilNextFrame() {
  if (!scheduled_) return -1;
  const double wait = dueTime() - clock_->now();
  return wait > kSlack ? wait : 0;
}

bool FrameDriver::waitAndTick(double maxWait) {
  const double wait = timeUntilNextFrame();
  if (wait < 0) {
    // While unscheduled, this sleeps maxWait and reports no frame.
    if (maxWait > 0) clock_->sleepFor(maxWait);
    return false;
  }
  // The sleep is capped at maxWait. When the cap applies, tick may find the frame not yet due and
  // answer false.
  if (wait > 0) clock_->sleepFor(wait < maxWait ? wait : maxWait);
  return tick();
}

}  // namespace host
