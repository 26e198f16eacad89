#pragma once
// A double boxed as an engine object. The engine itself never makes these
// boxes; it only reads them (setting getters, the pretty printer).
#include "engine/base/CCObject.h"

namespace e2d {

class CCDouble : public CCObject {
 public:
  explicit CCDouble(double value);

  double value() const { return value_; }

  void acceptDataVisitor(CCDataVisitor& visitor) override;

 private:
  double value_;
};

}  // namespace e2d
