#pragma once
// The fixture of the sprite, frame, batching and label tests: the engine GL
// fixture with a pixel projection over the surface, and textures kept until
// the end of the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/CCTexture2D.h"
#include "tests/support/engine_gl.h"
#include "tests/support/gl_draw.h"

namespace spritetest {

class SpriteGLTest : public zarntest::EngineGLTest {
 protected:
  void SetUp() override {
    zarntest::EngineGLTest::SetUp();
    zarntest::usePixelProjection(surfaceWidth(), surfaceHeight());
  }
  void TearDown() override {
    for (e2d::CCTexture2D* t : kept_) t->releaseRef();
    kept_.clear();
    zarntest::EngineGLTest::TearDown();
  }

  // Takes over the caller's reference to the texture, released when the
  // test ends.
  e2d::CCTexture2D* keep(e2d::CCTexture2D* texture) {
    if (texture != nullptr) kept_.push_back(texture);
    return texture;
  }
  // A texture of one colour kept until the test ends (null, with a failure,
  // when it cannot be made).
  e2d::CCTexture2D* keptSolidTexture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a, bool premultiplied) {
    e2d::CCTexture2D* t = zarntest::solidTexture(w, h, r, g, b, a, premultiplied);
    EXPECT_NE(t, nullptr);
    return keep(t);
  }

 private:
  std::vector<e2d::CCTexture2D*> kept_;
};

}  // namespace spritetest
