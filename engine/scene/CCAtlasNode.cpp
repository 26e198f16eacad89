/*
 * Draws the first quadCount_ quads of a texture atlas in one call and reads the texture as a grid
 * of equal items. The caller's colour stays in unscaledColor_, while the base class holds the
 * drawn colour, scaled by opacity when the texture's alpha is premultiplied.
 */
#include "engine/scene/CCAtlasNode.h"

#include <string>

#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureAtlas.h"

namespace e2d {

CCAtlasNode::CCAtlasNode()
    : itemsPerRow_(0),
      itemsPerColumn_(0),
      itemWidth_(0),
      itemHeight_(0),
      unscaledColor_{255, 255, 255},
      textureAtlas_(nullptr),
      opacityScalesColor_(false),
      blendPair_(kBlendPremultiplied),
      quadCount_(0),
      colorUniform_(0),
      ignorePixelScale_(false) {}

CCAtlasNode::~CCAtlasNode() {
  if (textureAtlas_ != nullptr) textureAtlas_->releaseRef();
}

bool CCAtlasNode::initFromTexture(CCTexture2D* texture, uint32_t itemWidth, uint32_t itemHeight,
                                  uint32_t n) {
  // The item grid divides by the items per row; a texture that holds no
  // whole item per row (or a zero item size) cannot be drawn from.
  if (texture == nullptr || itemWidth == 0 || itemHeight == 0) return false;
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  unscaledColor_ = CCColorRGB{255, 255, 255};
  opacityScalesColor_ = true;
  blendPair_ = kBlendPremultiplied;

  // The reference from new is the node's; the old atlas is released before the new one is
  // initialised.
  auto* atlas = new CCTextureAtlas();
  if (textureAtlas_ != nullptr) textureAtlas_->releaseRef();
  textureAtlas_ = atlas;
  if (!atlas->initForTexture(texture, n)) return false;

  // blendPair_ was just reset to premultiplied, so only a texture without premultiplied alpha
  // switches it to straight alpha.
  chooseBlendFunc();
  syncOpacityScalesColor();
  computeGrid();
  // Example: a texture 100 wide with 32-wide items gives 3 per row; one 20 wide gives 0, and the
  // node is refused.
  if (itemsPerRow_ == 0) return false;
  quadCount_ = n;

  static const std::string key(kShaderPositionTextureUColor);
  CCGLProgram* program = CCShaderCache::shared()->programNamed(key);
  setShaderProgram(program);
  // Without that program the location is -1.
  colorUniform_ = program != nullptr ? glGetUniformLocation(program->glHandle(), "u_color") : -1;
  return true;
}

void CCAtlasNode::chooseBlendFunc() {
  CCTexture2D* texture = getTexture();
  if (texture == nullptr || !texture->isAlphaPremultiplied()) blendPair_ = kBlendStraightAlpha;
}

void CCAtlasNode::syncOpacityScalesColor() {
  CCTexture2D* texture = getTexture();
  opacityScalesColor_ = texture != nullptr && texture->isAlphaPremultiplied();
}

void CCAtlasNode::computeGrid() {
  CCTexture2D* texture = getTexture();
  if (texture == nullptr) {
    itemsPerRow_ = itemsPerColumn_ = 0;
    return;
  }
  // Item sizes are points unless the pixel scale is ignored, so the size they divide is taken in
  // the same unit.
  const CCExtent size = ignorePixelScale_ ? texture->pixelContentSize() : texture->pointSize();
  // The casts truncate, so only whole items count.
  itemsPerColumn_ = static_cast<uint32_t>(size.height / static_cast<float>(itemHeight_));
  itemsPerRow_ = static_cast<uint32_t>(size.width / static_cast<float>(itemWidth_));
}

CCTexture2D* CCAtlasNode::getTexture() {
  return textureAtlas_ != nullptr ? textureAtlas_->texture() : nullptr;
}

void CCAtlasNode::setTexture(CCTexture2D* texture) {
  if (textureAtlas_ == nullptr) return;
  textureAtlas_->setTexture(texture);
  chooseBlendFunc();
  syncOpacityScalesColor();
}

void CCAtlasNode::setTextureAtlas(CCTextureAtlas* atlas) {
  if (atlas != nullptr) atlas->retainRef();
  if (textureAtlas_ != nullptr) textureAtlas_->releaseRef();
  textureAtlas_ = atlas;
}

// --- colour

const CCColorRGB& CCAtlasNode::getColor() {
  return opacityScalesColor_ ? unscaledColor_ : CCNodeRGBA::getColor();
}

void CCAtlasNode::setColor(const CCColorRGB& color) {
  unscaledColor_ = color;
  CCColorRGB shown = color;
  if (opacityScalesColor_) {
    const unsigned o = shownOpacity_;
    // Example: red 200 at opacity 128 is stored as 200*128/255 = 100, while unscaledColor_ keeps
    // 200 for later opacity changes.
    shown.r = static_cast<uint8_t>(shown.r * o / 255);
    shown.g = static_cast<uint8_t>(shown.g * o / 255);
    shown.b = static_cast<uint8_t>(shown.b * o / 255);
  }
  CCNodeRGBA::setColor(shown);
}

void CCAtlasNode::setOpacity(uint8_t opacity) {
  CCNodeRGBA::setOpacity(opacity);
  // Re-derives the drawn colour from the unscaled one at the new opacity.
  if (opacityScalesColor_) setColor(unscaledColor_);
}

void CCAtlasNode::setOpacityScalesColor(bool scales) {
  // Read before the flag changes, so while scaling is on the colour carried over is the unscaled
  // one.
  const CCColorRGB color = getColor();
  opacityScalesColor_ = scales;
  setColor(color);
}

// --- drawing

void CCAtlasNode::drawSelf() {
  CCGLProgram* program = shaderProgram_;
  if (program == nullptr || textureAtlas_ == nullptr) return;
  glStateEnable(static_cast<uint32_t>(glStateFlags_));
  program->activate();
  program->applyBuiltinUniforms();
  glStateBlendFunc(blendPair_.src, blendPair_.dst);
  // Colour and opacity reach the shader together as one vec4 in 0..1.
  const GLfloat color[4] = {shownColor_.r / 255.0f, shownColor_.g / 255.0f, shownColor_.b / 255.0f,
                            shownOpacity_ / 255.0f};
  program->setUniformVec4Array(colorUniform_, color, 1);
  textureAtlas_->drawQuadRange(quadCount_, 0);
}

}  // namespace e2d
