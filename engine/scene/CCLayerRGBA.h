#pragma once
// A layer with its own and shown colour and opacity, cascaded like those of
// colour nodes; the base of the colour layer.
#include <cstdint>

#include "engine/scene/CCLayer.h"
#include "engine/scene/CCRGBAProtocol.h"

namespace e2d {

class CCLayerRGBA : public CCLayer, public CCRGBAProtocol {
 public:
  CCLayerRGBA();

  // The layer's initialise, then opaque white with both inherited flags off.
  bool initialise() override;

  uint8_t getOpacity() override { return opacity_; }
  uint8_t getShownOpacity() override { return shownOpacity_; }
  void setOpacity(uint8_t opacity) override;
  void propagateOpacity(uint8_t parentOpacity) override;
  bool isOpacityInherited() override { return opacityInherited_; }
  void setOpacityInherited(bool inherited) override { opacityInherited_ = inherited; }
  const CCColorRGB& getColor() override { return color_; }
  const CCColorRGB& getShownColor() override { return shownColor_; }
  void setColor(const CCColorRGB& color) override;
  void propagateColor(const CCColorRGB& parentColor) override;
  bool isColorInherited() override { return colorInherited_; }
  void setColorInherited(bool inherited) override { colorInherited_ = inherited; }
  // Opacity never scales the colour of a layer.
  void setOpacityScalesColor(bool scales) override;
  bool opacityScalesColor() override;

 protected:
  uint8_t shownOpacity_;
  uint8_t opacity_;
  CCColorRGB shownColor_;
  CCColorRGB color_;
  bool opacityInherited_;
  bool colorInherited_;
};

}  // namespace e2d
