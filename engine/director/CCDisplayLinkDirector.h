#pragma once
// The concrete director: its frame timer rides on the application's frame
// driver. Stopping the timer does not stop the driver; the director just
// skips the ticks.
#include "engine/director/CCDirector.h"

namespace e2d {

class CCDisplayLinkDirector : public CCDirector {
 public:
  CCDisplayLinkDirector();
  ~CCDisplayLinkDirector() override;

  // Stores the interval; a running timer is restarted so that the driver
  // takes it up.
  void setFrameInterval(double seconds) override;
  void stopFrameTimer() override;
  // Restarts the frame clock and hands the interval to the application.
  void startFrameTimer() override;
  // A frame, then the autorelease pool is drained; nothing while stopped.
  void mainLoopStep() override;

  bool isFrameTimerStopped() const { return frameTimerStopped_; }

 private:
  bool frameTimerStopped_;
};

}  // namespace e2d
