/*
 * Implements the display-link director's frame timer as a flag over the application's frame
 * driver. Stopping sets the flag so ticks are skipped; starting clears it and hands the stored
 * interval to the application.
 */
#include "engine/director/CCDisplayLinkDirector.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCApplication.h"

namespace e2d {

CCDisplayLinkDirector::CCDisplayLinkDirector() : frameTimerStopped_(false) {}

CCDisplayLinkDirector::~CCDisplayLinkDirector() = default;

void CCDisplayLinkDirector::setFrameInterval(double seconds) {
  frameInterval_ = seconds;
  if (!frameTimerStopped_) {
    stopFrameTimer();
    startFrameTimer();
  }
}

void CCDisplayLinkDirector::stopFrameTimer() { frameTimerStopped_ = true; }

void CCDisplayLinkDirector::startFrameTimer() {
  // Resets the clock so the next delta counts from now.
  timeOfDay(lastUpdate_);
  frameTimerStopped_ = false;
  if (CCApplication* app = CCApplication::shared()) app->setFrameInterval(frameInterval_);
}

void CCDisplayLinkDirector::mainLoopStep() {
  if (frameTimerStopped_) return;
  renderFrame();
  CCAutoreleasePoolStack::shared()->pop();
}

}  // namespace e2d
