#pragma once
// One GL ES 2.0 texture object and what drawing from it needs: its pixel
// format, its size, the part that holds content (max S / max T), whether its
// colours are premultiplied, and the program that draws it.
//
// Images are converted on upload from RGBA8888 into the process-wide default
// pixel format (RGBA4444, RGB5A1 and RGB565 by shifts that keep each
// channel's high bits). Zero-sized textures and images without pixels are
// refused.
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

namespace e2d {

class CCGLProgram;
class CCImage;
struct CCTextDefinition;

enum CCPixelFormat : int32_t {
  kCCPixelFormatRGBA8888 = 0,
  kCCPixelFormatRGB888 = 1,
  kCCPixelFormatRGB565 = 2,
  kCCPixelFormatA8 = 3,
  kCCPixelFormatI8 = 4,
  kCCPixelFormatAI88 = 5,
  kCCPixelFormatRGBA4444 = 6,
  kCCPixelFormatRGB5A1 = 7,
  kCCPixelFormatPVRTC4 = 8,
  kCCPixelFormatPVRTC2 = 9,
};

class CCTexture2D : public CCObject {
 public:
  CCTexture2D();
  ~CCTexture2D() override;

  // Process-wide default format images are converted into (initially RGBA8888).
  static void setDefaultPixelFormat(CCPixelFormat format);
  static CCPixelFormat defaultPixelFormat();
  // Whether textures loaded from PVR files count as premultiplied (initially false).
  static void setPvrAlphaPremultiplied(bool premultiplied);
  static bool pvrAlphaPremultiplied();
  // Pixels per point that point sizes are measured in (initially 1). The
  // director sets it together with its own pixel scale.
  static void setPixelScale(float scale);
  // Bits per pixel of a format; -1 (all bits set) for an unknown one.
  static int32_t bitsPerPixel(CCPixelFormat format);

  virtual CCPixelFormat pixelFormat() const { return pixelFormat_; }
  virtual uint32_t pixelWidth() const { return pixelWidth_; }
  virtual uint32_t pixelHeight() const { return pixelHeight_; }
  virtual GLuint glName() const { return name_; }
  virtual float maxS() const { return maxS_; }
  virtual void setMaxS(float s) { maxS_ = s; }
  virtual float maxT() const { return maxT_; }
  virtual void setMaxT(float t) { maxT_ = t; }
  // The content size in points: pixels divided by the pixel scale.
  virtual CCExtent pointSize() const;
  virtual CCGLProgram* shaderProgram() const { return program_; }
  // Retains the new program and releases the old one.
  virtual void setShaderProgram(CCGLProgram* program);

  const CCExtent& pixelContentSize() const { return contentSize_; }
  bool isAlphaPremultiplied() const { return premultiplied_; }
  bool hasMipmaps() const { return hasMipmaps_; }
  bool firstPixelOpaqueBlack() const { return firstPixelOpaqueBlack_; }

  // Uploads pixels (or makes storage without defined contents when null).
  // False for a width or height of 0, which no texture coordinate could
  // address.
  bool initFromPixels(const void* pixels, CCPixelFormat format, uint32_t width, uint32_t height,
                      const CCExtent& contentSize);
  // False for a null image, an image without pixels, or one larger than the
  // GPU's maximum texture size.
  bool initFromImage(CCImage* image);
  // Converts the image into the default format (images with alpha) or RGB888
  // and uploads it at w x h.
  bool initFromImageConverted(CCImage* image, uint32_t width, uint32_t height);
  // Draws a UTF-8 text as described by the definition.
  bool initFromText(const char* text, const CCTextDefinition& definition);
  // Loaders for GPU-ready files.
  bool initFromPvrFile(const std::string& fullPath);
  bool initFromEtcFile(const std::string& fullPath);

  // Switches to nearest-neighbour sampling.
  void useNearestFiltering();
  // Linear filtering and clamping at the edges, as every texture starts, on
  // the texture bound to unit 0.
  static void useDefaultSamplingOnBoundTexture();
  bool usesNearestFiltering() const { return nearest_; }

  // A number no other upload in this process has had, given anew whenever
  // pixels are uploaded: copies of the texture made elsewhere (the quad
  // batcher's atlas page) are valid only while it is unchanged.
  uint64_t contentSerial() const { return contentSerial_; }
  // Marks a texture that is drawn into after its upload (a render target):
  // its pixels change without a new serial, so it is never copied.
  void markDrawnInto() { drawnInto_ = true; }
  bool isDrawnInto() const { return drawnInto_; }

 private:
  bool firstPixelOpaqueBlack_;
  CCPixelFormat pixelFormat_;
  uint32_t pixelWidth_;
  uint32_t pixelHeight_;
  GLuint name_;
  float maxS_;
  float maxT_;
  CCExtent contentSize_;
  bool premultiplied_;
  bool hasMipmaps_;
  bool nearest_;
  bool drawnInto_;
  uint64_t contentSerial_;
  CCGLProgram* program_;
};

}  // namespace e2d
