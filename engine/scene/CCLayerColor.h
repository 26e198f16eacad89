#pragma once
// A layer that draws one solid, optionally translucent rectangle over its
// content size, with straight-alpha blending once initialised.
#include <cstdint>

#include "engine/scene/CCBlendProtocol.h"
#include "engine/scene/CCLayerRGBA.h"

namespace e2d {

class CCLayerColor : public CCLayerRGBA, public CCBlendProtocol {
 public:
  // A new layer of the colour over the whole window, handed to the current
  // autorelease pool; null when initialisation fails.
  static CCLayerColor* createWithColor(const CCColorRGBA& color);

  // Blend pair (GL_ONE, GL_ONE_MINUS_SRC_ALPHA) until initialised.
  CCLayerColor();
  ~CCLayerColor() override;

  // Transparent black over the window.
  bool initialise() override;
  // The colour and opacity (its alpha) over (width, height); blend pair
  // (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); the position-colour program.
  // True.
  virtual bool initWithColorAndSize(const CCColorRGBA& color, float width, float height);
  // Over the whole window. True.
  virtual bool initWithColor(const CCColorRGBA& color);
  CCBlendPair getBlendFunc() override { return blend_; }
  void setBlendFunc(CCBlendPair pair) override { blend_ = pair; }
  // Vertex colours from the shown colour and opacity.
  virtual void refreshColors();

  void setContentSize(const CCExtent& size) override;
  void drawSelf() override;
  void setOpacity(uint8_t opacity) override;
  void setColor(const CCColorRGB& color) override;

  // Corners in the order (0, 0), (w, 0), (0, h), (w, h).
  const CCPos2* cornerVertices() const { return corners_; }
  // Four RGBA colours, 0..1 per channel.
  const float* vertexColors() const { return colors_; }

 protected:
  CCPos2 corners_[4];
  float colors_[16];
  CCBlendPair blend_;
};

}  // namespace e2d
