#pragma once
// The checker's rule that every module a frame can draw lies within its
// picture. It runs before any rule reads the pixels a module names, so no
// rule reads past a picture or works with a size no picture has.
#include <cstdint>
#include <string>

#include "tools/formats/ImageFile.h"

namespace zarncontent {

// A module's image and source rectangle, as the description gives them.
struct ModuleRect {
  std::int64_t image = 0, x = 0, y = 0, width = 0, height = 0;
};

// Whether the rule looks at a module's picture: not for hit-box marks (never
// drawn) nor for image ids outside 0..1023, which no module can store.
bool drawnFromPicture(const ModuleRect& module);

// What is wrong when the module's rectangle does not lie within its picture,
// e.g. "60000 x 32 is larger than its image 5 (512 x 512)"; "" when it does.
std::string fitProblem(const ModuleRect& module, const zarnformats::Picture& picture);

}  // namespace zarncontent
