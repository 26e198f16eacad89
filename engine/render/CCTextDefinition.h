#pragma once
// The text parameters a label hands to the texture that draws its text.
// A value record: made on the stack by its producer and read by
// CCTexture2D::initFromText. The shadow and stroke values are read only when
// their enabled flag is set.
#include <cstdint>
#include <string>

#include "engine/base/CCGeometry.h"

namespace e2d {

struct CCTextDefinition {
  std::string fontName;
  int32_t fontSize = 0;  // pixels
  int32_t horizontalAlignment = 1;  // 0 left, 1 centre, 2 right
  int32_t verticalAlignment = 0;    // 0 top, 1 centre, 2 bottom
  CCExtent dimensions;              // pixels; 0 leaves that side to the text
  CCColorRGB fillColor{255, 255, 255};
  bool shadowEnabled = false;
  CCExtent shadowOffset;  // pixels
  float shadowBlur = 0;
  float shadowOpacity = 0;
  bool strokeEnabled = false;
  CCColorRGB strokeColor{0, 0, 0};
  float strokeSize = 0;  // pixels

  CCTextDefinition() = default;
};

}  // namespace e2d
