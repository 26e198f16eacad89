#pragma once
// Engine-level helpers for rendering tests: a GL fixture that also puts the
// engine's process-wide drawing state into a known shape, and engine images
// and textures made straight from RGBA8888 pixels (rows from the top, so row
// 0 is v = 0).
#include <cstdint>

#include "tests/support/headless_gl.h"
#include "tests/support/image_fixtures.h"

namespace e2d {
class CCImage;
class CCTexture2D;
}  // namespace e2d

namespace zarntest {

// An image of w x h pixels: straight alpha from the raw pixels, or
// premultiplied alpha through a PNG with alpha (decoded images come
// premultiplied). Null when it cannot be made; otherwise the caller owns the
// one reference.
e2d::CCImage* imageFromPixels(int w, int h, const Pixels& rgba, bool premultiplied);

// A texture of such an image, not cached; null when it cannot be made,
// otherwise the caller owns the one reference.
e2d::CCTexture2D* textureFromPixels(int w, int h, const Pixels& rgba, bool premultiplied);
// The same for w x h pixels of one colour.
e2d::CCTexture2D* solidTexture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                               std::uint8_t a, bool premultiplied);

// GoogleTest fixture: the headless surface of GLTest, and for each test a
// fresh autorelease pool stack, the GPU limits probed (textures are refused
// until they are known), RGBA8888 as the default texture format and a pixel
// scale of 1. Afterwards the pixel scale and the default format are put
// back and the pool stack is emptied, so objects made in one test never
// outlive it.
class EngineGLTest : public GLTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Objects waiting in the current autorelease pool.
  static std::uint32_t pendingCount();
};

}  // namespace zarntest
