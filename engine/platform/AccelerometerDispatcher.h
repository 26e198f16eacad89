#pragma once
// The platform side of acceleration input: the shared accelerometer's
// receiver, which turns each sample into the engine's CCAcceleration,
// rotated to the interface orientation, and hands it to the one delegate
// (a layer). It owns the one sample record every delivery reuses.
#include <memory>

#include "engine/platform/AccelerometerSimulation.h"
#include "engine/platform/CCAccelerometerDelegate.h"

namespace e2d {

// Interface orientations, as the platform numbers them.
enum CCInterfaceOrientation : int {
  kOrientationPortrait = 1,
  kOrientationPortraitUpsideDown = 2,
  kOrientationLandscapeRight = 3,
  kOrientationLandscapeLeft = 4,
};

class AccelerometerDispatcher : public AccelerometerSampleDelegate {
 public:
  // The shared dispatcher, made on the first call.
  static AccelerometerDispatcher* sharedAccelerometerDispather();

  // The receiver of samples, or null for none. A delegate starts the shared
  // accelerometer (when it has not started yet) and makes this dispatcher
  // its receiver; null unhooks it.
  void addDelegate(CCAccelerometerDelegate* delegate);
  // Seconds between samples, passed to the shared accelerometer.
  void setAccelerometerInterval(float seconds);
  CCAccelerometerDelegate* delegate() const { return delegate_; }

  // One sample: dropped without a delegate; otherwise copied, turned by the
  // interface orientation (z and time stamp stay) and delivered.
  void accelerometerDidAccelerate(AccelerometerSimulation* accelerometer,
                                  const UIAccelerationSimulation& sample) override;

  // The interface orientation samples are turned by (a setting; landscape
  // right unless set).
  static void setInterfaceOrientation(int orientation);
  static int interfaceOrientation();

 private:
  AccelerometerDispatcher();

  CCAccelerometerDelegate* delegate_;           // not owned
  std::unique_ptr<CCAcceleration> acceleration_;  // reused by every sample
};

}  // namespace e2d
