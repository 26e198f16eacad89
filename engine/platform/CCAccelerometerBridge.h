#pragma once
// The director's accelerometer object: layers set or clear the one receiver
// of acceleration samples and the sampling interval through it.
//
// This platform has no accelerometer, so no sample is ever produced; the
// bridge only records what was asked, process-wide, like the platform
// dispatcher it stands for.
namespace e2d {

class CCAccelerometerDelegate;

class CCAccelerometerBridge {
 public:
  // The receiver of samples, or null for none.
  void setDelegate(CCAccelerometerDelegate* delegate);
  // Seconds between samples.
  void setInterval(float seconds);

  static CCAccelerometerDelegate* currentDelegate();
  static double currentInterval();
};

}  // namespace e2d
