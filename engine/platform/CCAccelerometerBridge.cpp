#include "engine/platform/CCAccelerometerBridge.h"

namespace e2d {

namespace {
CCAccelerometerDelegate* receiver = nullptr;
double interval = 0;
}  // namespace

void CCAccelerometerBridge::setDelegate(CCAccelerometerDelegate* delegate) { receiver = delegate; }

void CCAccelerometerBridge::setInterval(float seconds) { interval = static_cast<double>(seconds); }

CCAccelerometerDelegate* CCAccelerometerBridge::currentDelegate() { return receiver; }

double CCAccelerometerBridge::currentInterval() { return interval; }

}  // namespace e2d
