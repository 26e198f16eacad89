/*
 * Owns one framebuffer whose colour attachment is a texture: initFromTexture builds it, and
 * beginCapture and endCapture bracket the drawing that lands in the texture. Both ends flush
 * pending batched draws before switching targets. Draws queued before the capture therefore reach
 * the old target, and those queued during it reach the texture.
 */
#include "engine/render/CCFrameGrabber.h"

#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCTexture2D.h"

namespace e2d {

CCFrameGrabber::CCFrameGrabber()
    : framebuffer_(0), previousFramebuffer_(0), savedClearColor_{0, 0, 0, 0} {}

CCFrameGrabber::~CCFrameGrabber() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
}

GLuint makeTextureFramebuffer(GLuint texture) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The old binding is restored before the status decides anything, so a failed attempt leaves the
  // binding as it was.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;
  }
  return framebuffer;
}

bool CCFrameGrabber::initFromTexture(CCTexture2D* texture) {
  if (texture == nullptr || texture->glName() == 0) return false;
  texture->markDrawnInto();
  // Any earlier framebuffer is dropped before the new one replaces it.
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  framebuffer_ = makeTextureFramebuffer(texture->glName());
  return framebuffer_ != 0;
}

void CCFrameGrabber::beginCapture(CCTexture2D*) {
  glStateFlushPendingDraws();
  // There is only one saved binding, so a second beginCapture before endCapture overwrites it.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, savedClearColor_);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CCFrameGrabber::endCapture(CCTexture2D*) {
  glStateFlushPendingDraws();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glClearColor(savedClearColor_[0], savedClearColor_[1], savedClearColor_[2],
               savedClearColor_[3]);
}

}  // namespace e2d
