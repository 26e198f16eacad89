#pragma once
// The colour and opacity state shared by colour nodes and colour layers: own
// and shown colour and opacity, and the two inherited flags, over any node
// class. Drawing code uses the shown values; with inheritance off (the
// default, and what the game uses) they equal the own values.
#include <cstdint>

#include "engine/scene/CCRGBAProtocol.h"

namespace e2d {

template <class Base>
class CCRGBANode : public Base, public CCRGBAProtocol {
 public:
  // The base's initialisation, then opaque white without inheritance.
  bool initialise() override {
    if (!Base::initialise()) return false;
    opacity_ = shownOpacity_ = 255;
    color_ = shownColor_ = CCColorRGB{255, 255, 255};
    colorInherited_ = opacityInherited_ = false;
    return true;
  }

  uint8_t getOpacity() override { return opacity_; }
  uint8_t getShownOpacity() override { return shownOpacity_; }
  // Own = shown = opacity; when inheriting, combined with the parent's and
  // pushed down.
  void setOpacity(uint8_t opacity) override {
    opacity_ = shownOpacity_ = opacity;
    if (opacityInherited_) propagateOpacity(inheritedOpacityFrom(this->getParent()));
  }
  // Shown = own x parent / 255; pushed on to the children when inheriting.
  void propagateOpacity(uint8_t parentOpacity) override {
    shownOpacity_ = multiplyColorByte(opacity_, parentOpacity);
    if (opacityInherited_) pushOpacityToChildren(this, shownOpacity_);
  }
  bool isOpacityInherited() override { return opacityInherited_; }
  // Recomputes nothing until the next set or push.
  void setOpacityInherited(bool inherited) override { opacityInherited_ = inherited; }

  const CCColorRGB& getColor() override { return color_; }
  const CCColorRGB& getShownColor() override { return shownColor_; }
  void setColor(const CCColorRGB& color) override {
    color_ = shownColor_ = color;
    if (colorInherited_) propagateColor(inheritedColorFrom(this->getParent()));
  }
  void propagateColor(const CCColorRGB& parentColor) override {
    shownColor_ = multiplyColor(color_, parentColor);
    if (colorInherited_) pushColorToChildren(this, shownColor_);
  }
  bool isColorInherited() override { return colorInherited_; }
  void setColorInherited(bool inherited) override { colorInherited_ = inherited; }

  // Nothing here; sprites and atlas nodes scale their colours by opacity,
  // and opacity never scales the colour of a layer.
  void setOpacityScalesColor(bool) override {}
  bool opacityScalesColor() override { return false; }

 protected:
  uint8_t shownOpacity_ = 255;
  uint8_t opacity_ = 255;
  CCColorRGB shownColor_{255, 255, 255};
  CCColorRGB color_{255, 255, 255};
  bool colorInherited_ = false;
  bool opacityInherited_ = false;
};

}  // namespace e2d
