/*
 * Implements the colour helpers every colour node shares: byte multiplication for shown values,
 * the lookup of what a parent passes down, and the push of a new shown value to each direct child
 * that has colour, whose own propagate call carries it further.
 */
#include "engine/scene/CCRGBAProtocol.h"

#include "engine/base/CCArray.h"
#include "engine/scene/CCNode.h"

namespace e2d {

namespace {
constexpr CCColorRGB kWhite{255, 255, 255};
}  // namespace

uint8_t multiplyColorByte(uint8_t own, uint8_t parent) {
  // own x parent fits an int (at most 65025); for example 200 x 100 = 20000, / 255 = 78.4,
  // truncated to 78.
  return static_cast<uint8_t>(static_cast<double>(own * parent) / 255.0);
}

CCColorRGB multiplyColor(const CCColorRGB& own, const CCColorRGB& parent) {
  return CCColorRGB{multiplyColorByte(own.r, parent.r), multiplyColorByte(own.g, parent.g),
                    multiplyColorByte(own.b, parent.b)};
}

uint8_t inheritedOpacityFrom(CCNode* parent) {
  // A null parent also casts to null, so a root node combines with 255.
  auto* rgba = dynamic_cast<CCRGBAProtocol*>(parent);
  return rgba != nullptr && rgba->isOpacityInherited() ? rgba->getShownOpacity() : 255;
}

CCColorRGB inheritedColorFrom(CCNode* parent) {
  auto* rgba = dynamic_cast<CCRGBAProtocol*>(parent);
  return rgba != nullptr && rgba->isColorInherited() ? rgba->getShownColor() : kWhite;
}

void pushOpacityToChildren(CCNode* node, uint8_t shownOpacity) {
  CCArray* children = node->getChildren();
  if (children == nullptr) return;
  for (uint32_t i = 0; i < children->itemCount(); ++i) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(children->itemAt(i)))
      rgba->propagateOpacity(shownOpacity);
  }
}

void pushColorToChildren(CCNode* node, const CCColorRGB& shownColor) {
  CCArray* children = node->getChildren();
  if (children == nullptr) return;
  for (uint32_t i = 0; i < children->itemCount(); ++i) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(children->itemAt(i)))
      rgba->propagateColor(shownColor);
  }
}

}  // namespace e2d
