#pragma once
// The renderer that owns the GL surface of the platform view: the GL ES 2.0
// context and its framebuffer with colour and depth buffers (from the host's
// GL surface: a window's default framebuffer, or an off-screen framebuffer
// object without a display).
#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/CCGeometry.h"
#include "host/gl_surface.h"

namespace e2d {

// GL internal formats the view and renderer speak in.
constexpr uint32_t kGLFormatRGB565 = 0x8D62;
constexpr uint32_t kGLFormatRGBA8 = 0x8058;
constexpr uint32_t kGLDepthComponent16 = 0x81A5;
constexpr uint32_t kGLDepthComponent24 = 0x81A6;
constexpr uint32_t kGLDepth24Stencil8 = 0x88F0;

// What the view asks of a renderer.
class CCESRenderer {
 public:
  virtual ~CCESRenderer() = default;
  // Takes the surface size from the view (the layer): width and height in
  // pixels. False when the framebuffer is not complete afterwards.
  virtual bool resizeFromLayer(int width, int height) = 0;
  virtual CCExtent backingSize() const = 0;
  virtual GLuint colorRenderBuffer() const = 0;
  virtual GLuint defaultFrameBuffer() const = 0;
  virtual GLuint msaaFrameBuffer() const = 0;
  virtual GLuint msaaColorBuffer() const = 0;
  // The GL context (with its surface).
  virtual host::GLSurface* context() const = 0;
};

class CCES2Renderer : public CCESRenderer {
 public:
  // Creates the context and surface: window or off-screen as the surface
  // kind says (Automatic: a window when a display exists), initially of the
  // given size. Null when no context can be made current.
  static CCES2Renderer* create(uint32_t depthFormat, uint32_t pixelFormat, bool multiSampling,
                               uint32_t requestedSamples, int width, int height,
                               host::GLSurfaceOptions::Kind kind);
  ~CCES2Renderer() override;

  bool resizeFromLayer(int width, int height) override;
  CCExtent backingSize() const override { return CCExtent(float(backingWidth_), float(backingHeight_)); }
  GLuint colorRenderBuffer() const override { return colorRenderbuffer_; }
  GLuint defaultFrameBuffer() const override { return defaultFramebuffer_; }
  GLuint msaaFrameBuffer() const override { return msaaFramebuffer_; }
  GLuint msaaColorBuffer() const override { return msaaColorbuffer_; }
  host::GLSurface* context() const override { return context_.get(); }

  GLuint depthBuffer() const { return depthBuffer_; }
  uint32_t samplesToUse() const { return samplesToUse_; }
  bool multiSampling() const { return multiSampling_; }
  uint32_t depthFormat() const { return depthFormat_; }
  uint32_t pixelFormat() const { return pixelFormat_; }
  // Presents what was drawn (with multisampling: resolved into the default
  // framebuffer first, and the multisample framebuffer bound again after).
  void present();
  // "<CCES2Renderer = 0xADDRESS | size = WxH>"
  std::string description() const;

 private:
  CCES2Renderer() = default;

  int32_t backingWidth_ = 0, backingHeight_ = 0;
  uint32_t samplesToUse_ = 0;
  bool multiSampling_ = false;
  uint32_t depthFormat_ = 0;
  uint32_t pixelFormat_ = 0;
  GLuint defaultFramebuffer_ = 0, colorRenderbuffer_ = 0, depthBuffer_ = 0;
  GLuint msaaFramebuffer_ = 0, msaaColorbuffer_ = 0, msaaDepthbuffer_ = 0;
  std::unique_ptr<host::GLSurface> context_;
};

// Prints a pending GL error: "OpenGL error 0x%04X in %s %d\n".
void printPendingGLError(const char* where, int line);

}  // namespace e2d
