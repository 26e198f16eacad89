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
// Additive: (GL_SRC_ALPHA, GL_ONE).
constexpr CCBlendPair kBlendAdditive{770, 1};

constexpr bool operator==(CCBlendPair a, CCBlendPair b) { return a.src == b.src && a.dst == b.dst; }
constexpr bool operator!=(CCBlendPair a, CCBlendPair b) { return !(a == b); }

class CCBlendProtocol {
 public:
  virtual ~CCBlendProtocol() = default;
  virtual void setBlendFunc(CCBlendPair pair) = 0;
  virtual CCBlendPair getBlendFunc() = 0;
};

}  // namespace e2d
