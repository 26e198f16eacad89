/*
 * Receives samples from the shared simulated accelerometer, copies each into the one reused
 * CCAcceleration, turns x and y to match the stored interface orientation and passes the result to
 * the single delegate. Setting a delegate starts the accelerometer and hooks this dispatcher in as
 * its receiver.
 */
#include "engine/platform/AccelerometerDispatcher.h"

namespace e2d {

namespace {
// A file-wide setting shared by every caller; samples read it at delivery time, so a change
// affects the next sample.
int gInterfaceOrientation = kOrientationLandscapeRight;
}  // namespace

void AccelerometerDispatcher::setInterfaceOrientation(int orientation) { gInterfaceOrientation = orientation; }

int AccelerometerDispatcher::interfaceOrientation() { return gInterfaceOrientation; }

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather() {
  static AccelerometerDispatcher dispatcher;
  return &dispatcher;
}

AccelerometerDispatcher::AccelerometerDispatcher()
    : delegate_(nullptr), acceleration_(std::make_unique<CCAcceleration>()) {}

void AccelerometerDispatcher::addDelegate(CCAccelerometerDelegate* delegate) {
  delegate_ = delegate;
  // Clearing the delegate opens nothing that was not open.
  AccelerometerSimulation* accelerometer =
      delegate != nullptr ? AccelerometerSimulation::getAccelerometer() : AccelerometerSimulation::existing();
  // Only an accelerometer that already exists is unhooked, and a non-null delegate makes this
  // dispatcher its receiver.
  if (accelerometer != nullptr) accelerometer->setDelegate(delegate != nullptr ? this : nullptr);
}

void AccelerometerDispatcher::setAccelerometerInterval(float seconds) {
  AccelerometerSimulation::getAccelerometer()->setUpdateInterval(static_cast<double>(seconds));
}

void AccelerometerDispatcher::accelerometerDidAccelerate(AccelerometerSimulation* accelerometer,
                                                         const UIAccelerationSimulation& sample) {
  (void)accelerometer;
  if (delegate_ == nullptr) return;
  CCAcceleration& a = *acceleration_;
  a.x = sample.x;
  a.y = sample.y;
  a.z = sample.z;
  a.timestamp = sample.timestamp;
  // x is saved first because each rotation overwrites it before y needs its old value.
  const double t = a.x;
  switch (gInterfaceOrientation) {
    case kOrientationPortraitUpsideDown:
      a.x = -a.y;
      a.y = -t;
      break;
    // Example: the sample x=1, y=2 gives t=1, then x=-2 and y=1.
    case kOrientationLandscapeRight:
      a.x = -a.y;
      a.y = t;
      break;
    case kOrientationLandscapeLeft:
      a.x = a.y;
      a.y = -t;
      break;
    default:  // portrait, and any other value: unchanged
      break;
  }
  // The delegate gets the same reused object every time, so it must copy any values it keeps.
  delegate_->accelerationChanged(acceleration_.get());
}

}  // namespace e2d
