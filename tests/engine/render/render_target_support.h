#pragma once
// Helpers for the render-texture and capture-hook tests: a GL fixture whose
// director has a view of the surface's size with the 2D projection applied,
// solid textures, and GL state snapshots to compare before and after a
// capture.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMatrix.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCEGLViewProtocol.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "tests/support/headless_gl.h"

namespace rendertest {

// A view that shows nothing: the director only needs its size.
class QuietView : public e2d::CCEGLViewProtocol {
 public:
  QuietView(float width, float height) {
    resizeFrame(width, height);
    applyDesignResolution(width, height, e2d::kPolicyFit);
  }
  void closeView() override {}
  bool isReady() override { return true; }
  void presentFrame() override {}
  void setKeyboardVisible(bool) override {}
};

// A w x h texture of one straight-alpha colour; the caller owns it.
inline e2d::CCTexture2D* solidTexture(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, a});
  auto* image = new e2d::CCImage();
  image->initFromRawBytes(rgba.data(), static_cast<int32_t>(rgba.size()), static_cast<uint32_t>(w),
                          static_cast<uint32_t>(h), 8, false);
  auto* texture = new e2d::CCTexture2D();
  const bool ok = texture->initFromImage(image);
  image->releaseRef();
  EXPECT_TRUE(ok);
  return texture;
}

// An autoreleased sprite of a solid colour with its lower-left corner at (x, y).
inline e2d::CCSprite* solidSprite(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  e2d::CCTexture2D* texture = solidTexture(w, h, r, g, b, 255);
  e2d::CCSprite* sprite = e2d::CCSprite::createFromTexture(texture);
  texture->releaseRef();
  sprite->setAnchor(e2d::CCPos2(0, 0));
  sprite->setPosition(e2d::CCPos2(static_cast<float>(x), static_cast<float>(y)));
  return sprite;
}

// What a capture must leave as it found it.
struct GLSnapshot {
  GLint framebuffer = 0;
  std::array<GLint, 4> viewport{};
  std::array<GLfloat, 4> clearColor{};
  e2d::CCMat4 projection{};
  e2d::CCMat4 modelView{};

  static GLSnapshot take() {
    GLSnapshot s;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &s.framebuffer);
    glGetIntegerv(GL_VIEWPORT, s.viewport.data());
    glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColor.data());
    e2d::matrixStackGet(GL_PROJECTION, &s.projection);
    e2d::matrixStackGet(GL_MODELVIEW, &s.modelView);
    return s;
  }
};

inline void expectSameState(const GLSnapshot& before, const GLSnapshot& after) {
  EXPECT_EQ(after.framebuffer, before.framebuffer);
  EXPECT_EQ(after.viewport, before.viewport);
  EXPECT_EQ(after.clearColor, before.clearColor);
  for (int i = 0; i < 16; ++i) {
    EXPECT_FLOAT_EQ(after.projection.m[i], before.projection.m[i]) << "projection " << i;
    EXPECT_FLOAT_EQ(after.modelView.m[i], before.modelView.m[i]) << "model-view " << i;
  }
}

// A surface of width() x height() with the director's 2D projection over it.
class RenderTargetTest : public zarntest::GLTest {
 protected:
  int surfaceWidth() const override { return 64; }
  int surfaceHeight() const override { return 64; }
  void SetUp() override {
    zarntest::GLTest::SetUp();
    e2d::CCAutoreleasePoolStack::destroyShared();
    e2d::CCConfiguration::shared()->probeGLCapabilities();
    e2d::CCTexture2D::setDefaultPixelFormat(e2d::kCCPixelFormatRGBA8888);
    view_ = new QuietView(static_cast<float>(surfaceWidth()), static_cast<float>(surfaceHeight()));
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->setPixelScale(1.0f);
    director->attachGLView(view_);
    director->applyProjection(e2d::kProjection2D);
    clear(0, 0, 0, 0);
  }
  void TearDown() override {
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->attachGLView(nullptr);
    director->setPixelScale(1.0f);
    delete view_;
    view_ = nullptr;
    e2d::CCAutoreleasePoolStack::destroyShared();
    e2d::CCConfiguration::shared()->probeGLCapabilities();
    zarntest::GLTest::TearDown();
  }

  QuietView* view_ = nullptr;
};

}  // namespace rendertest
