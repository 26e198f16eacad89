#include "engine/director/CCDirectorCaller.h"

#include "engine/director/CCDirector.h"
#include "engine/platform/EAGLView.h"
#include "host/main_queue.h"

namespace e2d {

namespace {
CCDirectorCaller* sharedCaller = nullptr;
host::FrameClock* pacingClock = nullptr;
// The caller whose frame is running, if any. Destroyed during its own frame
// (the view closed by the game), it only loses its link and is freed later,
// once its driver has returned from that frame.
CCDirectorCaller* callerInFrame = nullptr;
CCDirectorCaller* retiredCaller = nullptr;

void freeRetiredCaller() {
  if (callerInFrame != nullptr) return;
  delete retiredCaller;
  retiredCaller = nullptr;
}
}  // namespace

CCDirectorCaller* CCDirectorCaller::shared() {
  freeRetiredCaller();
  if (sharedCaller == nullptr) sharedCaller = new CCDirectorCaller(pacingClock);
  return sharedCaller;
}

void CCDirectorCaller::destroy() {
  freeRetiredCaller();
  if (sharedCaller != nullptr && sharedCaller == callerInFrame) {
    sharedCaller->driver_.invalidate();
    delete retiredCaller;  // an earlier one, whose frame has ended
    retiredCaller = sharedCaller;
  } else {
    delete sharedCaller;
  }
  sharedCaller = nullptr;
}

void CCDirectorCaller::useClock(host::FrameClock* clock) { pacingClock = clock; }

CCDirectorCaller::CCDirectorCaller(host::FrameClock* clock) : driver_(clock) {
  driver_.setFrameCallback([this] { doCaller(); });
}

void CCDirectorCaller::startMainLoop() { driver_.startMainLoop(); }

void CCDirectorCaller::setAnimationInterval(double seconds) { driver_.setAnimationInterval(seconds); }

void CCDirectorCaller::doCaller() {
  if (EAGLView* view = EAGLView::sharedEGLView()) {
    if (view->context() != nullptr) view->context()->makeCurrent();
  }
  // Results handed back by worker threads (the sound engine's call-backs).
  host::MainQueue::shared().drain();
  CCDirectorCaller* outer = callerInFrame;
  callerInFrame = this;
  CCDirector::shared()->mainLoopStep();
  callerInFrame = outer;
}

}  // namespace e2d
