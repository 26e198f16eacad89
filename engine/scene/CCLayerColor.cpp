/*
 * Draws a layer as one rectangle of a single colour. Four corner positions and four identical RGBA
 * vertex colours live in member arrays that drawSelf hands straight to GL as client-side vertex
 * attributes on every draw. Content size changes rewrite the corners, and colour or opacity
 * changes rewrite the vertex colours through refreshColors, so the arrays always match the node's
 * state.
 */
#include "engine/scene/CCLayerColor.h"

#include <GLES2/gl2.h>

#include "engine/director/CCDirector.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"

namespace e2d {

CCLayerColor* CCLayerColor::createWithColor(const CCColorRGBA& color) {
  auto* layer = new CCLayerColor();
  // On failure the reference from new is given back; on success it is handed to the autorelease
  // pool.
  if (!layer->initWithColor(color)) {
    layer->releaseRef();
    return nullptr;
  }
  layer->releaseLater();
  return layer;
}

CCLayerColor::CCLayerColor() : corners_(), colors_(), blend_(kBlendPremultiplied) {}

CCLayerColor::~CCLayerColor() = default;

bool CCLayerColor::initialise() {
  const CCExtent window = CCDirector::shared()->getWindowSize();
  return initWithColorAndSize(CCColorRGBA{0, 0, 0, 0}, window.width, window.height);
}

bool CCLayerColor::initWithColor(const CCColorRGBA& color) {
  const CCExtent window = CCDirector::shared()->getWindowSize();
  initWithColorAndSize(color, window.width, window.height);
  return true;
}

bool CCLayerColor::initWithColorAndSize(const CCColorRGBA& color, float width, float height) {
  // The layer's own initialise only: the colour flags keep their
  // constructor values.
  CCLayer::initialise();
  // Replaces the premultiplied pair set by the constructor.
  blend_ = kBlendStraightAlpha;
  color_ = shownColor_ = CCColorRGB{color.r, color.g, color.b};
  opacity_ = shownOpacity_ = color.a;
  // Corner 0 stays at the origin; setContentSize fills the others. CCLayer::initialise may already
  // have set this size, but the override below writes the corners before the base compares sizes.
  for (CCPos2& corner : corners_) corner = CCPos2(0, 0);
  refreshColors();
  setContentSize(CCExtent(width, height));
  setShaderProgram(CCShaderCache::shared()->programNamed(kShaderPositionColor));
  return true;
}

void CCLayerColor::setContentSize(const CCExtent& size) {
  corners_[1].x = size.width;
  corners_[2].y = size.height;
  corners_[3] = CCPos2(size.width, size.height);
  CCLayerRGBA::setContentSize(size);
}

void CCLayerColor::refreshColors() {
  for (int i = 0; i < 4; ++i) {
    // Straight, not premultiplied: shown colour (255, 128, 0) at opacity 128 gives each vertex
    // about (1.0, 0.502, 0.0, 0.502).
    colors_[i * 4 + 0] = shownColor_.r / 255.0f;
    colors_[i * 4 + 1] = shownColor_.g / 255.0f;
    colors_[i * 4 + 2] = shownColor_.b / 255.0f;
    colors_[i * 4 + 3] = shownOpacity_ / 255.0f;
  }
}

void CCLayerColor::setColor(const CCColorRGB& color) {
  CCLayerRGBA::setColor(color);
  refreshColors();
}

void CCLayerColor::setOpacity(uint8_t opacity) {
  CCLayerRGBA::setOpacity(opacity);
  refreshColors();
}

void CCLayerColor::drawSelf() {
  CCGLProgram* program = getShaderProgram();
  // Without a program nothing is drawn and the draw count is not raised.
  if (program == nullptr) return;
  glStateEnable(static_cast<uint32_t>(getGLStateFlags()));
  program->activate();
  program->applyBuiltinUniforms();
  glStateEnableVertexAttribs(kVertexAttribFlagPosition | kVertexAttribFlagColor);
  glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, corners_);
  glVertexAttribPointer(kVertexAttribColor, 4, GL_FLOAT, GL_FALSE, 0, colors_);
  glStateBlendFunc(blend_.src, blend_.dst);
  // The strip order (0,0), (w,0), (0,h), (w,h) makes two triangles covering the rectangle.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++drawCallCount;
}

}  // namespace e2d
