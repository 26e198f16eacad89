/*
 * Reset puts the eye just in front of the origin, looking at it with y up, under an identity
 * matrix; applyLookAt rebuilds the look-at matrix only when marked changed, then multiplies it
 * onto the stack.
 */
#include "engine/scene/CCCamera.h"

#include <cfloat>

namespace e2d {

float CCCamera::defaultEyeZ() { return FLT_EPSILON; }

CCCamera::CCCamera() { init(); }

void CCCamera::init() { reset(); }

void CCCamera::reset() {
  eyeX_ = 0;
  eyeY_ = 0;
  eyeZ_ = defaultEyeZ();
  centreX_ = centreY_ = centreZ_ = 0;
  upX_ = 0;
  upY_ = 1;
  upZ_ = 0;
  mat4Identity(&lookAt_);
  dirty_ = false;
}

void CCCamera::applyLookAt() {
  if (dirty_) {
    CCVec3 eye, centre, up;
    vec3Set(&eye, eyeX_, eyeY_, eyeZ_);
    vec3Set(&centre, centreX_, centreY_, centreZ_);
    vec3Set(&up, upX_, upY_, upZ_);
    mat4LookAt(&lookAt_, &eye, &centre, &up);
    dirty_ = false;
  }
  matrixStackMultiply(&lookAt_);
}

}  // namespace e2d
