/*
 * Keeps two copies of colour and opacity: the layer's own and the shown one used for drawing. Each
 * setter writes both and, when inheriting is on, recomputes the shown value from the parent's and
 * pushes it on to the children.
 */
#include "engine/scene/CCLayerRGBA.h"

namespace e2d {

CCLayerRGBA::CCLayerRGBA()
    : shownOpacity_(255),
      opacity_(255),
      shownColor_{255, 255, 255},
      color_{255, 255, 255},
      opacityInherited_(false),
      colorInherited_(false) {}

bool CCLayerRGBA::initialise() {
  if (!CCLayer::initialise()) return false;
  // The colour layer calls CCLayer::initialise directly, so these resets do not run for it.
  opacity_ = shownOpacity_ = 255;
  color_ = shownColor_ = CCColorRGB{255, 255, 255};
  setOpacityInherited(false);
  setColorInherited(false);
  return true;
}

void CCLayerRGBA::setOpacity(uint8_t opacity) {
  opacity_ = shownOpacity_ = opacity;
  if (opacityInherited_) propagateOpacity(inheritedOpacityFrom(getParent()));
}

void CCLayerRGBA::propagateOpacity(uint8_t parentOpacity) {
  // The shown value is the own value combined with the parent's by multiplyColorByte; children are
  // updated only while inheriting is on.
  shownOpacity_ = multiplyColorByte(opacity_, parentOpacity);
  if (opacityInherited_) pushOpacityToChildren(this, shownOpacity_);
}

void CCLayerRGBA::setColor(const CCColorRGB& color) {
  color_ = shownColor_ = color;
  if (colorInherited_) propagateColor(inheritedColorFrom(getParent()));
}

void CCLayerRGBA::propagateColor(const CCColorRGB& parentColor) {
  shownColor_ = multiplyColor(color_, parentColor);
  if (colorInherited_) pushColorToChildren(this, shownColor_);
}

void CCLayerRGBA::setOpacityScalesColor(bool) {}

bool CCLayerRGBA::opacityScalesColor() { return false; }

}  // namespace e2d
