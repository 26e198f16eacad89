#pragma once
// The frame driver binding: owns the host's frame driver (which stands in for
// the display link) and, on each of its frames, makes the GL context of the
// shared platform view current, runs the main-thread tasks posted since the
// last frame, and calls the shared director's frame step.
//
// The driver is paced by a monotonic clock at the interval the director asks
// for, counted in 60 Hz refreshes; at most one link is scheduled at a time.
#include <memory>

#include "host/frame_driver.h"

namespace e2d {

class CCDirectorCaller {
 public:
  // The shared caller, made on first use.
  static CCDirectorCaller* shared();
  // Frees the shared caller (and with it its link); the next shared() makes
  // a new one. Called during the caller's own frame, the link ends at once
  // and the caller is freed after that frame.
  static void destroy();
  // The clock the next caller made by shared() paces its driver with (not
  // owned); null for the steady clock. Tests step time with it.
  static void useClock(host::FrameClock* clock);

  // Replaces the scheduled link by a new one at the current interval.
  void startMainLoop();
  // interval = 60 x seconds (at least 1), then a new link.
  void setAnimationInterval(double seconds);
  // Refreshes per frame.
  int interval() const { return driver_.interval(); }
  void setInterval(int refreshes) { driver_.setInterval(refreshes); }

  // One frame of the link.
  void doCaller();

  // Sleeps until the next frame is due (at most maxWait seconds) and runs
  // it; the host's run loop calls this. True when a frame ran.
  bool runOnce(double maxWait) { return driver_.waitAndTick(maxWait); }
  host::FrameDriver& driver() { return driver_; }

  CCDirectorCaller(const CCDirectorCaller&) = delete;
  CCDirectorCaller& operator=(const CCDirectorCaller&) = delete;

 private:
  explicit CCDirectorCaller(host::FrameClock* clock);

  host::FrameDriver driver_;
};

}  // namespace e2d
