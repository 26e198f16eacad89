#pragma once
// The interface of nodes that draw from one texture with a blend pair.
#include "engine/scene/CCBlendProtocol.h"

namespace e2d {

class CCTexture2D;

class CCTextureProtocol : public CCBlendProtocol {
 public:
  virtual CCTexture2D* getTexture() = 0;
  virtual void setTexture(CCTexture2D* texture) = 0;
};

}  // namespace e2d
