/*
 * Static front that routes the engine's accelerometer delegate and interval calls to the shared
 * accelerometer dispatcher.
 */
#include "engine/platform/CCAccelerometerBridge.h"

#include "engine/platform/AccelerometerDispatcher.h"

namespace e2d {

void CCAccelerometerBridge::setDelegate(CCAccelerometerDelegate* delegate) {
  AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(delegate);
}

void CCAccelerometerBridge::setInterval(float seconds) {
  AccelerometerDispatcher::sharedAccelerometerDispather()->setAccelerometerInterval(seconds);
}

CCAccelerometerDelegate* CCAccelerometerBridge::currentDelegate() {
  return AccelerometerDispatcher::sharedAccelerometerDispather()->delegate();
}

double CCAccelerometerBridge::currentInterval() {
  // existing() keeps this query from opening the socket; while no accelerometer has been made, the
  // interval reads 0.
  const AccelerometerSimulation* accelerometer = AccelerometerSimulation::existing();
  return accelerometer != nullptr ? accelerometer->updateInterval() : 0;
}

}  // namespace e2d
