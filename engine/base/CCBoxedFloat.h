#pragma once
// A float boxed as an engine object. The engine itself never makes these
// boxes; it only reads them (setting getters, the pretty printer).
#include "engine/base/CCObject.h"

namespace e2d {

class CCBoxedFloat : public CCObject {
 public:
  explicit CCBoxedFloat(float value);

  float value() const { return value_; }

  void acceptDataVisitor(CCDataVisitor& visitor) override;

 private:
  float value_;
};

}  // namespace e2d
