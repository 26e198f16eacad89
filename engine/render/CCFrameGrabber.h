#pragma once
// Redirects drawing into a texture through a framebuffer of its own, for a
// grid effect that renders its node into a texture and then draws that
// texture its own way. Capture starts on a cleared, transparent target and
// ends with the framebuffer and clear colour of before.
#include <GLES2/gl2.h>

#include "engine/base/CCObject.h"

namespace e2d {

class CCTexture2D;

// A new framebuffer with the texture as its colour attachment, or 0 (with
// nothing kept) when GL cannot draw into the texture. The framebuffer bound
// before stays bound.
GLuint makeTextureFramebuffer(GLuint texture);

class CCFrameGrabber : public CCObject {
 public:
  CCFrameGrabber();
  ~CCFrameGrabber() override;

  // Makes the framebuffer and attaches the texture to it. False, with no
  // framebuffer kept, for a null texture or one GL cannot draw into.
  bool initFromTexture(CCTexture2D* texture);

  // Saves the bound framebuffer and the clear colour, binds the grabber's
  // framebuffer and clears colour and depth to transparent black. The texture
  // is already attached; the argument is carried for the effect's sake.
  void beginCapture(CCTexture2D* texture);
  // Binds the saved framebuffer again and restores the clear colour.
  void endCapture(CCTexture2D* texture);

  GLuint framebuffer() const { return framebuffer_; }

 private:
  GLuint framebuffer_;
  GLint previousFramebuffer_;
  GLfloat savedClearColor_[4];
};

}  // namespace e2d
