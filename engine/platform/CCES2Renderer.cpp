/*
 * Creates, resizes, presents and tears down the GL ES 2.0 surface a view draws into. create()
 * makes the host surface current, binds its framebuffer and, when multisampling is asked for,
 * creates an extra framebuffer that has no attachments yet. resizeFromLayer() must run before
 * drawing: it records the backing size and gives the multisample framebuffer colour and depth
 * storage at that size, leaving it bound. present() resolves that buffer into the default
 * framebuffer by a blit and then binds it again, so the currently bound framebuffer is state
 * shared by all three.
 */
#include "engine/platform/CCES2Renderer.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdio>

#include "engine/render/CCGLExtensions.h"

namespace e2d {

namespace {
// GL_MAX_SAMPLES: the most samples a multisample buffer may have.
constexpr GLenum kMaxSamples = 0x8D57;
}  // namespace

// glGetError hands back one pending flag per call, so only the first queued error is printed and
// cleared; a value of 0x0500 at the call in create prints "OpenGL error 0x0500 in
// CCES2Renderer::create 565".
void printPendingGLError(const char* where, int line) {
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) std::printf("OpenGL error 0x%04X in %s %d\n", error, where, line);
}

CCES2Renderer* CCES2Renderer::create(uint32_t depthFormat, uint32_t pixelFormat, bool multiSampling,
                                     uint32_t requestedSamples, int width, int height,
                                     host::GLSurfaceOptions::Kind kind) {
  host::GLSurfaceOptions options;
  options.kind = kind;
  // Zero or negative sizes become 1, so the surface is never asked for an empty area.
  options.width = width > 0 ? width : 1;
  options.height = height > 0 ? height : 1;
  // The surface allocates the depth buffer asked for, or fails.
  options.depthFormat = depthFormat;
  // Only RGB565 is passed on as a choice; every other pixel format gets the surface's default
  // colour layout.
  options.rgb565 = pixelFormat == kGLFormatRGB565;
  std::unique_ptr<host::GLSurface> surface = host::GLSurface::create(options);
  // A surface that exists but cannot be made current is freed by the unique_ptr on return, without
  // a message.
  if (!surface || !surface->makeCurrent()) {
    if (!surface) std::printf("e2d: cannot create the GL context: %s\n", host::GLSurface::lastError().c_str());
    return nullptr;
  }
  auto* renderer = new CCES2Renderer();
  renderer->context_ = std::move(surface);
  renderer->depthFormat_ = depthFormat;
  renderer->pixelFormat_ = pixelFormat;
  renderer->multiSampling_ = multiSampling;
  // The surface brings its framebuffer and renderbuffers; they are bound here.
  renderer->defaultFramebuffer_ = renderer->context_->framebuffer();
  renderer->colorRenderbuffer_ = renderer->context_->colorRenderbuffer();
  renderer->depthBuffer_ = renderer->context_->depthRenderbuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, renderer->defaultFramebuffer_);
  if (renderer->colorRenderbuffer_) glBindRenderbuffer(GL_RENDERBUFFER, renderer->colorRenderbuffer_);
  if (multiSampling) {
    GLint maxSamples = 0;
    glGetIntegerv(kMaxSamples, &maxSamples);
    glGetError();  // a context without multisampling reports an unknown name
    // The request is capped by what the context allows: 4 asked with 8 allowed gives 4, 8 asked
    // with 4 allowed gives 4; a failed query leaves maxSamples 0, so 0 samples are used.
    renderer->samplesToUse_ = std::min<uint32_t>(requestedSamples, uint32_t(std::max(maxSamples, 0)));
    glGenFramebuffers(1, &renderer->msaaFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, renderer->msaaFramebuffer_);
  }
  printPendingGLError("CCES2Renderer::create", __LINE__);
  return renderer;
}

CCES2Renderer::~CCES2Renderer() {
  std::printf("e2d: deallocing %s\n", description().c_str());
  // GL names can only be deleted with their context current; if that fails, the multisample names
  // are only forgotten.
  if (context_->makeCurrent()) {
    if (msaaFramebuffer_) glDeleteFramebuffers(1, &msaaFramebuffer_);
    if (msaaColorbuffer_) glDeleteRenderbuffers(1, &msaaColorbuffer_);
    if (msaaDepthbuffer_) glDeleteRenderbuffers(1, &msaaDepthbuffer_);
  }
  msaaFramebuffer_ = msaaColorbuffer_ = msaaDepthbuffer_ = 0;
  // The surface deletes the framebuffer and renderbuffers it made, and its context.
  defaultFramebuffer_ = colorRenderbuffer_ = depthBuffer_ = 0;
  context_.reset();
}

bool CCES2Renderer::resizeFromLayer(int width, int height) {
  // A window surface takes its size from the window, so only an off-screen one is resized; the
  // sizes read below come from the surface either way.
  if (!context_->isWindow() && !context_->resize(width, height)) std::printf("failed to call context\n");
  glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_);
  if (colorRenderbuffer_) glBindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer_);
  backingWidth_ = context_->width();
  backingHeight_ = context_->height();
  std::printf("e2d: surface size: %dx%d\n", backingWidth_, backingHeight_);
  const GLExtensionFunctions& ext = glExtensions();
  // The colour buffer is made anew on every resize: the old one is deleted and a new one is given
  // storage at the new size.
  if (multiSampling_ && msaaFramebuffer_ && ext.renderbufferStorageMultisample) {
    if (msaaColorbuffer_) glDeleteRenderbuffers(1, &msaaColorbuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
    glGenRenderbuffers(1, &msaaColorbuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColorbuffer_);
    ext.renderbufferStorageMultisample(GL_RENDERBUFFER, GLsizei(samplesToUse_), pixelFormat_, backingWidth_,
                                       backingHeight_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColorbuffer_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Returning here leaves the multisample framebuffer bound and its depth buffer unmade.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      std::printf("Failed to make complete framebuffer object 0x%X\n", status);
      return false;
    }
  }
  printPendingGLError("CCES2Renderer::resizeFromLayer", __LINE__);
  if (multiSampling_ && msaaFramebuffer_ && ext.renderbufferStorageMultisample && depthFormat_) {
    // Drawing goes to the multisample framebuffer: it needs its own depth buffer.
    if (!msaaDepthbuffer_) glGenRenderbuffers(1, &msaaDepthbuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepthbuffer_);
    ext.renderbufferStorageMultisample(GL_RENDERBUFFER, GLsizei(samplesToUse_), depthFormat_, backingWidth_,
                                       backingHeight_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepthbuffer_);
    // A packed depth-stencil format fills both attachment points from the one buffer.
    if (depthFormat_ == kGLDepth24Stencil8)
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepthbuffer_);
    if (colorRenderbuffer_) glBindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer_);
  }
  printPendingGLError("CCES2Renderer::resizeFromLayer", __LINE__);
  // Checks whatever framebuffer is bound now: the multisample one once it was set up above,
  // otherwise the default one.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    std::printf("Failed to make complete framebuffer object 0x%X\n", status);
    return false;
  }
  return true;
}

void CCES2Renderer::present() {
  const GLExtensionFunctions& ext = glExtensions();
  // Resolving needs both the colour buffer made by resizeFromLayer and the blit extension; without
  // them the default framebuffer was drawn into directly.
  const bool resolve = multiSampling_ && msaaColorbuffer_ && ext.blitFramebuffer;
  if (resolve) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, msaaFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, defaultFramebuffer_);
    // Source and destination rectangles are equal, so this is a one-to-one copy, and GL_NEAREST is
    // enough.
    ext.blitFramebuffer(0, 0, backingWidth_, backingHeight_, 0, 0, backingWidth_, backingHeight_,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  context_->present();
  // The next frame draws into the multisample buffer again.
  if (resolve) glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
}

std::string CCES2Renderer::description() const {
  char text[96];
  std::snprintf(text, sizeof text, "<CCES2Renderer = %08X | size = %ix%i>",
                unsigned(reinterpret_cast<uintptr_t>(this)), backingWidth_, backingHeight_);
  return text;
}

}  // namespace e2d
