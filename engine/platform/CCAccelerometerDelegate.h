#pragma once
// Acceleration samples and the interface of their receivers (layers).
namespace e2d {

struct CCAcceleration {
  double x;
  double y;
  double z;
  double timestamp;
};

class CCAccelerometerDelegate {
 public:
  // One sample; nothing by default.
  virtual void accelerationChanged(CCAcceleration* sample) { (void)sample; }

 protected:
  ~CCAccelerometerDelegate() = default;
};

}  // namespace e2d
