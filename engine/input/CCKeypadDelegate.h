#pragma once
// What receives the device's back and menu keys from the keypad dispatcher
// (layers implement it). A delegate must also be a CCObject: the dispatcher
// keeps it alive through its object part while it is registered.
namespace e2d {

class CCKeypadDelegate {
 public:
  virtual void backKeyPressed() {}
  virtual void menuKeyPressed() {}
  virtual ~CCKeypadDelegate() = default;
};

}  // namespace e2d
