#pragma once
// A label whose characters are items of a character-map texture: item n of
// the grid shows the character start + n, one quad per character, the whole
// text in one draw call. The director's statistics display uses three.
//
// No factory: make one with new, optionally setIgnorePixelScale, then
// initFromText; the caller owns the one reference.
#include <cstdint>
#include <string>

#include "engine/scene/CCAtlasNode.h"
#include "engine/scene/CCLabelProtocol.h"

namespace e2d {

class CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol {
 public:
  CCLabelAtlas();
  ~CCLabelAtlas() override;

  // startChar is the character code of item 0. False as for
  // CCAtlasNode::initFromTexture.
  bool initFromText(const char* text, CCTexture2D* texture, uint32_t itemWidth,
                    uint32_t itemHeight, uint32_t startChar);

  // Rewrites every quad (also for an unchanged text); grows the atlas when
  // the text is longer than its quads. Content size = (length x item width,
  // item height). A text the atlas cannot grow to hold draws nothing.
  void setText(const char* text) override;
  const char* getText() override { return text_.c_str(); }
  void rebuildQuads() override;

  uint32_t startChar() const { return startChar_; }

 private:
  std::string text_;
  uint32_t startChar_;
};

}  // namespace e2d
