#pragma once
// A node's look-at camera: eye, centre and up vectors and the look-at matrix
// built from them, multiplied onto the model-view matrix when the node is
// drawn. A camera starts (and in this program stays) at its reset position,
// where the matrix is the identity.
#include "engine/base/CCMatrix.h"
#include "engine/base/CCObject.h"

namespace e2d {

class CCCamera : public CCObject {
 public:
  // The eye's distance in front of the centre after a reset (FLT_EPSILON).
  static float defaultEyeZ();

  CCCamera();

  void init();
  // Eye (0, 0, defaultEyeZ), centre (0, 0, 0), up (0, 1, 0), identity
  // matrix, not changed.
  void reset();
  // True when the vectors changed since the matrix was last built.
  bool isChanged() const { return dirty_; }
  // Rebuilds the matrix when the vectors changed, then multiplies it onto
  // the current matrix stack.
  void applyLookAt();

  CCVec3 getEye() const { return CCVec3{eyeX_, eyeY_, eyeZ_}; }
  CCVec3 getCentre() const { return CCVec3{centreX_, centreY_, centreZ_}; }
  CCVec3 getUp() const { return CCVec3{upX_, upY_, upZ_}; }
  const CCMat4& getLookAt() const { return lookAt_; }

 private:
  float eyeX_, eyeY_, eyeZ_;
  float centreX_, centreY_, centreZ_;
  float upX_, upY_, upZ_;
  bool dirty_;
  CCMat4 lookAt_;
};

}  // namespace e2d
