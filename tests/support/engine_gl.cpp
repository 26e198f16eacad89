/*
 * Implements the engine-level GL fixture and turns raw RGBA pixels into engine images and
 * textures. textureFromPixels builds on imageFromPixels, and solidTexture on textureFromPixels.
 * Each returns null on failure and otherwise one reference the caller owns. SetUp and TearDown put
 * the process-wide pool stack, texture format and pixel scale into a fixed state around each test.
 */
#include "tests/support/engine_gl.h"

#include <string>

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTexture2D.h"

namespace zarntest {

e2d::CCImage* imageFromPixels(int w, int h, const Pixels& rgba, bool premultiplied) {
  auto* image = new e2d::CCImage();
  bool decoded;
  // Premultiplied images go through PNG encoding and decoding, because decoded images come
  // premultiplied. Straight alpha uses the raw bytes as given.
  if (premultiplied) {
    const std::string png = encodePng(w, h, rgba, true);
    decoded = image->initFromBytes(png.data(), static_cast<int32_t>(png.size()),
                                   e2d::kCCImageFormatPNG, 0, 0, 8);
  } else {
    decoded = image->initFromRawBytes(rgba.data(), static_cast<int32_t>(rgba.size()),
                                      static_cast<uint32_t>(w), static_cast<uint32_t>(h), 8,
                                      false);
  }
  if (!decoded) {
    image->releaseRef();
    return nullptr;
  }
  return image;
}

e2d::CCTexture2D* textureFromPixels(int w, int h, const Pixels& rgba, bool premultiplied) {
  e2d::CCImage* image = imageFromPixels(w, h, rgba, premultiplied);
  if (image == nullptr) return nullptr;
  auto* texture = new e2d::CCTexture2D();
  const bool uploaded = texture->initFromImage(image);
  // The image's reference is dropped whether or not the upload worked, so the caller only ever
  // owns the texture.
  image->releaseRef();
  if (!uploaded) {
    texture->releaseRef();
    return nullptr;
  }
  return texture;
}

e2d::CCTexture2D* solidTexture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                               std::uint8_t a, bool premultiplied) {
  return textureFromPixels(w, h, solidPixels(w, h, r, g, b, a), premultiplied);
}

void EngineGLTest::SetUp() {
  GLTest::SetUp();
  if (HasFatalFailure()) return;
  // The pool stack is destroyed before anything else, so no autoreleased object from an earlier
  // test survives. The GL limits are probed before any texture is made.
  e2d::CCAutoreleasePoolStack::destroyShared();
  e2d::CCConfiguration::shared()->probeGLCapabilities();
  e2d::CCTexture2D::setDefaultPixelFormat(e2d::kCCPixelFormatRGBA8888);
  e2d::CCDirector::shared()->setPixelScale(1.0f);
}

void EngineGLTest::TearDown() {
  // Mirrors SetUp, so a test that changed the scale or format leaves no trace. The pool stack is
  // emptied before the GL teardown.
  e2d::CCDirector::shared()->setPixelScale(1.0f);
  e2d::CCTexture2D::setDefaultPixelFormat(e2d::kCCPixelFormatRGBA8888);
  e2d::CCAutoreleasePoolStack::destroyShared();
  GLTest::TearDown();
}

std::uint32_t EngineGLTest::pendingCount() {
  return e2d::CCAutoreleasePoolStack::shared()->current()->pending()->itemCount();
}

}  // namespace zarntest
