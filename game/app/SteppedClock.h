#pragma once
// Time for headless runs: it moves only when the run loop waits for the
// next frame, by exactly that wait, so the frame driver and the director
// both see one frame interval per frame and a run repeats exactly.
#include "host/frame_driver.h"

class SteppedClock final : public host::FrameClock {
 public:
  double now() override { return seconds_; }
  void sleepFor(double seconds) override {
    if (seconds > 0) seconds_ += seconds;
  }

  // Makes this clock the director's time of day and the next frame
  // driver's clock; uninstall puts the system clock back.
  void install();
  void uninstall();

 private:
  double seconds_ = 1000.0;
};
