#pragma once
// A node that draws a run of quads from one texture atlas in a single draw
// call, tinted by one colour uniform. The texture is read as a grid of equal
// items; subclasses write one quad per item they show (rebuildQuads).
//
// Colour and opacity reach the screen through the uniform at the next draw;
// vertex data goes to the GPU only after the quads change.
#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/scene/CCNodeRGBA.h"
#include "engine/scene/CCTextureProtocol.h"

namespace e2d {

class CCTexture2D;
class CCTextureAtlas;

class CCAtlasNode : public CCNodeRGBA, public CCTextureProtocol {
 public:
  CCAtlasNode();
  ~CCAtlasNode() override;

  // Items of itemWidth x itemHeight (points, or pixels when the pixel scale
  // is ignored) over the texture, with room for and a count of n quads.
  // Refused (false) without a texture, with a zero item size, or when the
  // texture is narrower than one item (no item per row); also false when
  // the atlas cannot allocate its quads.
  bool initFromTexture(CCTexture2D* texture, uint32_t itemWidth, uint32_t itemHeight, uint32_t n);
  // Item sizes are taken as pixels; set it before initialisation.
  void setIgnorePixelScale(bool ignore) { ignorePixelScale_ = ignore; }

  void drawSelf() override;
  void setOpacity(uint8_t opacity) override;
  // The colour last set, before scaling by the opacity.
  const CCColorRGB& getColor() override;
  // Stored scaled by the opacity when opacity scales colour.
  void setColor(const CCColorRGB& color) override;
  void setOpacityScalesColor(bool scales) override;
  bool opacityScalesColor() override { return opacityScalesColor_; }

  virtual CCTextureAtlas* getTextureAtlas() { return textureAtlas_; }
  // Retains the new atlas and releases the old one.
  virtual void setTextureAtlas(CCTextureAtlas* atlas);
  CCBlendPair getBlendFunc() override { return blendPair_; }
  void setBlendFunc(CCBlendPair pair) override { blendPair_ = pair; }
  // Quads drawn, from quad 0.
  virtual uint32_t getQuadCount() { return quadCount_; }
  virtual void setQuadCount(uint32_t count) { quadCount_ = count; }
  // Rewrites the quads; nothing here.
  virtual void rebuildQuads() {}
  // The atlas's texture.
  CCTexture2D* getTexture() override;
  // Keeps the item grid as it is.
  void setTexture(CCTexture2D* texture) override;

  uint32_t itemsPerRow() const { return itemsPerRow_; }
  uint32_t itemsPerColumn() const { return itemsPerColumn_; }
  uint32_t itemWidth() const { return itemWidth_; }
  uint32_t itemHeight() const { return itemHeight_; }
  bool ignoresPixelScale() const { return ignorePixelScale_; }

 protected:
  void chooseBlendFunc();
  void syncOpacityScalesColor();
  void computeGrid();

  uint32_t itemsPerRow_;
  uint32_t itemsPerColumn_;
  uint32_t itemWidth_;
  uint32_t itemHeight_;
  CCColorRGB unscaledColor_;
  CCTextureAtlas* textureAtlas_;
  bool opacityScalesColor_;
  CCBlendPair blendPair_;
  uint32_t quadCount_;
  GLint colorUniform_;
  bool ignorePixelScale_;
};

}  // namespace e2d
