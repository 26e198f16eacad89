#pragma once
// A truth value boxed as an engine object, for the containers.
#include "engine/base/CCObject.h"

namespace e2d {

class CCBool : public CCObject {
 public:
  explicit CCBool(bool value);

  // A new box handed to the current autorelease pool.
  static CCBool* createWith(bool value);

  bool value() const { return value_; }

  void acceptDataVisitor(CCDataVisitor& visitor) override;

 private:
  bool value_;
};

}  // namespace e2d
