#pragma once
// What one keyboard show or hide notice tells the engine: where the keyboard
// was before its animation, where it is after it (design units, origin at the
// bottom left) and how long the animation lasts. The platform view fills one
// for each notice it passes on.
#include "engine/base/CCGeometry.h"

namespace e2d {

struct CCKeyboardFrameInfo {
  CCArea begin;
  CCArea end;
  float duration = 0;  // seconds

  CCKeyboardFrameInfo() : begin(0, 0, 0, 0), end(0, 0, 0, 0) {}
};

}  // namespace e2d
