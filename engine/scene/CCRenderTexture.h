#pragma once
// A node that owns an off-screen colour target: a texture attached to its own
// framebuffer. Between beginCapture and endCapture everything drawn lands in
// the texture instead of on the screen; a child sprite shows the texture, and
// readBackImage copies its pixels into an image.
//
// The sprite is drawn upside down (y scale -1) because GL stores the rows of
// a framebuffer bottom-up. On screen only the sprite is visited; other
// children exist to be rendered into the texture (by auto draw, or by the
// caller between beginCapture and endCapture).
#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCNode.h"

namespace e2d {

class CCImage;
class CCSprite;

class CCRenderTexture : public CCNode {
 public:
  // Each: a new autoreleased render texture of width x height points without
  // a depth or stencil buffer, or null. The first uses RGBA8888.
  static CCRenderTexture* createSized(int width, int height);
  static CCRenderTexture* createSizedFormatted(int width, int height, CCPixelFormat format);

  CCRenderTexture();
  ~CCRenderTexture() override;

  // Makes the texture (width and height times the pixel scale, raised to
  // powers of two when the GPU needs them), the framebuffer and, with a
  // non-zero depthStencilFormat, a depth (and stencil) renderbuffer. False
  // when the size is not positive or too large, the texture cannot be made,
  // or the framebuffer is not complete with this format (an A8 target, for
  // one): such a target could capture nothing.
  bool initSized(int width, int height, CCPixelFormat format, GLenum depthStencilFormat);

  // Redirects drawing into the texture, mapping the window's coordinate
  // space onto it. Always paired with endCapture, never nested.
  void beginCapture();
  // Back to the framebuffer, viewport and matrices of before beginCapture.
  void endCapture();

  // The texture's pixels as a new image owned by the caller, rows from the
  // top of the texture; with flip, the first row drawn (the bottom in GL) is
  // the last row. Null without a texture or when the pixels cannot be read.
  CCImage* readBackImage(bool flip);

  virtual CCSprite* sprite() { return sprite_; }
  // Retains the new sprite and releases the old one; either may be null.
  virtual void setSprite(CCSprite* sprite);

  // With auto draw on: renders the other children into the texture.
  void drawSelf() override;
  // Shows the texture through the sprite under the node's transform.
  void visitTree() override;

  void setAutoDraw(bool on) { autoDraw_ = on; }
  bool isAutoDraw() const { return autoDraw_; }
  // GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_STENCIL_BUFFER_BIT: what
  // auto draw clears, with the values below.
  void setClearFlags(GLbitfield flags) { clearFlags_ = flags; }
  GLbitfield clearFlags() const { return clearFlags_; }
  void setClearColor(const CCColorRGBAF& color) { clearColor_ = color; }
  void setClearDepth(float depth) { clearDepth_ = depth; }
  void setClearStencil(int32_t stencil) { clearStencil_ = stencil; }

  CCTexture2D* texture() const { return texture_; }
  GLuint framebuffer() const { return framebuffer_; }
  CCPixelFormat pixelFormat() const { return pixelFormat_; }
  bool hasSecondTexture() const { return secondTexture_ != nullptr; }

 private:
  // Undoes a partly done initialisation.
  void dropTarget();

  CCSprite* sprite_;
  GLuint framebuffer_;
  GLuint depthStencilBuffer_;
  GLint previousFramebuffer_;
  CCTexture2D* texture_;        // kept alive by the sprite
  CCTexture2D* secondTexture_;  // owned; only on GPUs that list "GL_QCOM"
  CCPixelFormat pixelFormat_;
  GLbitfield clearFlags_;
  CCColorRGBAF clearColor_;
  float clearDepth_;
  int32_t clearStencil_;
  bool autoDraw_;
};

}  // namespace e2d
