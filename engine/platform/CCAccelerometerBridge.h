#pragma once
// The director's accelerometer object: layers set or clear the one receiver
// of acceleration samples and the sampling interval through it. Both go to
// the shared accelerometer dispatcher; the bridge holds nothing itself.
namespace e2d {

class CCAccelerometerDelegate;

class CCAccelerometerBridge {
 public:
  // The receiver of samples, or null for none.
  void setDelegate(CCAccelerometerDelegate* delegate);
  // Seconds between samples.
  void setInterval(float seconds);

  // The dispatcher's receiver, and the interval the shared accelerometer
  // holds (0 before it exists).
  static CCAccelerometerDelegate* currentDelegate();
  static double currentInterval();
};

}  // namespace e2d
