#pragma once
// Helpers for the sprite, frame and character-map label tests: a GL fixture
// with a pixel projection, a fresh autorelease pool per test and the GPU
// limits probed (textures are refused until they are known), and textures
// made from RGBA bytes with or without premultiplied alpha.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTexture2D.h"
#include "tests/support/gl_draw.h"
#include "tests/support/headless_gl.h"
#include "tests/support/image_fixtures.h"

namespace spritetest {

// A texture of w x h pixels from RGBA8888 bytes (row 0 is v = 0), not
// cached; the caller owns the one reference. Premultiplied textures come
// from a PNG with alpha (decoded premultiplied), the others from raw pixels
// (straight alpha).
inline e2d::CCTexture2D* makeTexture(int w, int h, const std::vector<std::uint8_t>& rgba,
                                     bool premultiplied) {
  auto* image = new e2d::CCImage();
  bool decoded;
  if (premultiplied) {
    const std::string png = zarntest::encodePng(w, h, rgba, true);
    decoded = image->initFromBytes(png.data(), static_cast<int32_t>(png.size()),
                                   e2d::kCCImageFormatPNG, 0, 0, 8);
  } else {
    decoded = image->initFromRawBytes(rgba.data(), static_cast<int32_t>(rgba.size()),
                                      static_cast<uint32_t>(w), static_cast<uint32_t>(h), 8,
                                      false);
  }
  auto* texture = new e2d::CCTexture2D();
  const bool uploaded = decoded && texture->initFromImage(image);
  image->releaseRef();
  if (!uploaded) {
    texture->releaseRef();
    return nullptr;
  }
  return texture;
}

// w x h pixels of one colour.
inline e2d::CCTexture2D* makeSolidTexture(int w, int h, std::uint8_t r, std::uint8_t g,
                                          std::uint8_t b, std::uint8_t a, bool premultiplied) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, a});
  return makeTexture(w, h, rgba, premultiplied);
}

class SpriteGLTest : public zarntest::GLTest {
 protected:
  void SetUp() override {
    zarntest::GLTest::SetUp();
    e2d::CCAutoreleasePoolStack::destroyShared();
    e2d::CCConfiguration::shared()->probeGLCapabilities();
    e2d::CCTexture2D::setDefaultPixelFormat(e2d::kCCPixelFormatRGBA8888);
    e2d::CCDirector::shared()->setPixelScale(1.0f);
    zarntest::usePixelProjection(surfaceWidth(), surfaceHeight());
  }
  void TearDown() override {
    e2d::CCDirector::shared()->setPixelScale(1.0f);
    e2d::CCAutoreleasePoolStack::destroyShared();
    zarntest::GLTest::TearDown();
  }
  // Objects waiting in the current autorelease pool.
  static uint32_t pendingCount() {
    return e2d::CCAutoreleasePoolStack::shared()->current()->pending()->itemCount();
  }
};

}  // namespace spritetest
