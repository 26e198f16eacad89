#include "engine/director/CCDirectorCaller.h"

#include "engine/director/CCDirector.h"
#include "engine/platform/EAGLView.h"
#include "host/main_queue.h"

namespace e2d {

namespace {
CCDirectorCaller* sharedCaller = nullptr;
host::FrameClock* pacingClock = nullptr;
}  // namespace

CCDirectorCaller* CCDirectorCaller::shared() {
  if (sharedCaller == nullptr) sharedCaller = new CCDirectorCaller(pacingClock);
  return sharedCaller;
}

void CCDirectorCaller::destroy() {
  delete sharedCaller;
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
  CCDirector::shared()->mainLoopStep();
}

}  // namespace e2d
