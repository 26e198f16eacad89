#pragma once
// The colour and opacity interface of nodes that have them. Each such node
// keeps its own colour and opacity and a shown colour and opacity: the own
// values multiplied by the parent's shown values when inheritance is on. The
// cascade is pushed, never pulled: shown values change only when the own value
// is set or a parent pushes its new shown value down.
#include <cstdint>

#include "engine/base/CCGeometry.h"

namespace e2d {

class CCNode;

class CCRGBAProtocol {
 public:
  virtual ~CCRGBAProtocol() = default;

  virtual void setColor(const CCColorRGB& color) = 0;
  virtual const CCColorRGB& getColor() = 0;
  virtual const CCColorRGB& getShownColor() = 0;
  virtual uint8_t getShownOpacity() = 0;
  virtual uint8_t getOpacity() = 0;
  virtual void setOpacity(uint8_t opacity) = 0;
  virtual void setOpacityScalesColor(bool scales) = 0;
  virtual bool opacityScalesColor() = 0;
  virtual bool isColorInherited() = 0;
  virtual void setColorInherited(bool inherited) = 0;
  // Shown colour = own colour x parent colour, then pushed on when inherited.
  virtual void propagateColor(const CCColorRGB& parentColor) = 0;
  virtual bool isOpacityInherited() = 0;
  virtual void setOpacityInherited(bool inherited) = 0;
  virtual void propagateOpacity(uint8_t parentOpacity) = 0;
};

// own x parent / 255, truncated: 255 x 255 = 255, 128 x 128 = 64.
uint8_t multiplyColorByte(uint8_t own, uint8_t parent);
CCColorRGB multiplyColor(const CCColorRGB& own, const CCColorRGB& parent);

// The shown opacity a node combines its own with when inheriting: the
// parent's, when the parent has colour and inherits opacity itself; else 255.
uint8_t inheritedOpacityFrom(CCNode* parent);
// Likewise for the colour; white otherwise.
CCColorRGB inheritedColorFrom(CCNode* parent);
// Pushes the shown opacity / colour to every child that has colour, in
// children order. Children without colour are skipped and the push does not
// go below them.
void pushOpacityToChildren(CCNode* node, uint8_t shownOpacity);
void pushColorToChildren(CCNode* node, const CCColorRGB& shownColor);

}  // namespace e2d
