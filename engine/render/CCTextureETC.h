#pragma once
// The loader for ETC1 (".pkm") texture files. This platform does not load
// them: initFromFile always fails without reading anything.
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

#include "engine/base/CCObject.h"

namespace e2d {

class CCTextureETC : public CCObject {
 public:
  CCTextureETC();

  bool initFromFile(const std::string& path);
  GLuint glName() const { return name_; }
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }

 private:
  GLuint name_;
  uint32_t width_;
  uint32_t height_;
};

}  // namespace e2d
