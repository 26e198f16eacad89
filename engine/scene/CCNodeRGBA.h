#pragma once
// A node with a colour and an opacity (the base of sprites, labels and atlas
// nodes). Drawing code uses the shown values; with inheritance off (the
// default, and what the game uses) they equal the own values.
#include <cstdint>

#include "engine/scene/CCNode.h"
#include "engine/scene/CCRGBAProtocol.h"

namespace e2d {

class CCNodeRGBA : public CCNode, public CCRGBAProtocol {
 public:
  CCNodeRGBA();

  // The node's initialisation, then opaque white without inheritance.
  bool initialise() override;

  uint8_t getOpacity() override { return opacity_; }
  uint8_t getShownOpacity() override { return shownOpacity_; }
  // Own = shown = opacity; when inheriting, combined with the parent's and
  // pushed down.
  void setOpacity(uint8_t opacity) override;
  // Shown = own x parent / 255; pushed on to the children when inheriting.
  void propagateOpacity(uint8_t parentOpacity) override;
  bool isOpacityInherited() override { return opacityInherited_; }
  // Recomputes nothing until the next set or push.
  void setOpacityInherited(bool inherited) override { opacityInherited_ = inherited; }
  const CCColorRGB& getColor() override { return color_; }
  const CCColorRGB& getShownColor() override { return shownColor_; }
  void setColor(const CCColorRGB& color) override;
  void propagateColor(const CCColorRGB& parentColor) override;
  bool isColorInherited() override { return colorInherited_; }
  void setColorInherited(bool inherited) override { colorInherited_ = inherited; }
  // Nothing here; sprites and atlas nodes scale their colours by opacity.
  void setOpacityScalesColor(bool scales) override;
  bool opacityScalesColor() override;

 protected:
  uint8_t shownOpacity_;
  uint8_t opacity_;
  CCColorRGB shownColor_;
  CCColorRGB color_;
  bool colorInherited_;
  bool opacityInherited_;
};

}  // namespace e2d
