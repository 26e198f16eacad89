#pragma once
// The blending interface of drawing nodes: the pair of GL blend factors a
// node hands to the GL state cache before it draws.
#include <cstdint>

namespace e2d {

// Source and destination GL blend factors (GL_ONE 1, GL_SRC_ALPHA 770,
// GL_ONE_MINUS_SRC_ALPHA 771, ...).
struct CCBlendPair {
  uint32_t src;
  uint32_t dst;
};

// Premultiplied colours: (GL_ONE, GL_ONE_MINUS_SRC_ALPHA).
constexpr CCBlendPair kBlendPremultiplied{1, 771};
// Straight alpha: (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA).
constexpr CCBlendPair kBlendStraightAlpha{770, 771};

class CCBlendProtocol {
 public:
  virtual ~CCBlendProtocol() = default;
  virtual void setBlendFunc(CCBlendPair pair) = 0;
  virtual CCBlendPair getBlendFunc() = 0;
};

}  // namespace e2d
