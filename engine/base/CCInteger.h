#pragma once
// A 32-bit signed integer boxed as an engine object, for the containers.
#include "engine/base/CCObject.h"
#include <cstdint>

namespace e2d {

class CCInteger : public CCObject {
 public:
  explicit CCInteger(int32_t value);

  // A new box handed to the current autorelease pool.
  static CCInteger* createWith(int32_t value);

  int32_t value() const { return value_; }

  void acceptDataVisitor(CCDataVisitor& visitor) override;

 private:
  int32_t value_;
};

}  // namespace e2d
