/*
 * Keeps a node's own colour and opacity apart from the shown values it draws with. Each setter
 * writes both. When inheritance is on, it recomputes the shown value from the parent's and pushes
 * it down to the children.
 */
#include "engine/scene/CCNodeRGBA.h"

namespace e2d {

CCNodeRGBA::CCNodeRGBA()
    : shownOpacity_(255),
      opacity_(255),
      shownColor_{255, 255, 255},
      color_{255, 255, 255},
      colorInherited_(false),
      opacityInherited_(false) {}

// Resets to opaque white without inheritance after the base set-up, so a re-initialised node
// starts from the constructor's state.
bool CCNodeRGBA::initialise() {
  if (!CCNode::initialise()) return false;
  opacity_ = shownOpacity_ = 255;
  color_ = shownColor_ = CCColorRGB{255, 255, 255};
  colorInherited_ = opacityInherited_ = false;
  return true;
}

void CCNodeRGBA::setOpacity(uint8_t opacity) {
  opacity_ = shownOpacity_ = opacity;
  if (opacityInherited_) propagateOpacity(inheritedOpacityFrom(getParent()));
}

void CCNodeRGBA::propagateOpacity(uint8_t parentOpacity) {
  shownOpacity_ = multiplyColorByte(opacity_, parentOpacity);
  if (opacityInherited_) pushOpacityToChildren(this, shownOpacity_);
}

void CCNodeRGBA::setColor(const CCColorRGB& color) {
  color_ = shownColor_ = color;
  if (colorInherited_) propagateColor(inheritedColorFrom(getParent()));
}

void CCNodeRGBA::propagateColor(const CCColorRGB& parentColor) {
  shownColor_ = multiplyColor(color_, parentColor);
  if (colorInherited_) pushColorToChildren(this, shownColor_);
}

void CCNodeRGBA::setOpacityScalesColor(bool) {}

bool CCNodeRGBA::opacityScalesColor() { return false; }

}  // namespace e2d
