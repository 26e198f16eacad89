#pragma once
// Helpers for the render-texture and capture-hook tests: an engine GL
// fixture whose director has a view of the surface's size with the 2D
// projection applied, solid sprites, and GL state snapshots to compare
// before and after a capture.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMatrix.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEGLViewProtocol.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "tests/support/engine_gl.h"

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

// An autoreleased sprite of a solid opaque colour with its lower-left corner
// at (x, y).
inline e2d::CCSprite* solidSprite(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  e2d::CCTexture2D* texture = zarntest::solidTexture(w, h, r, g, b, 255, false);
  EXPECT_NE(texture, nullptr);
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
class RenderTargetTest : public zarntest::EngineGLTest {
 protected:
  int surfaceWidth() const override { return 64; }
  int surfaceHeight() const override { return 64; }
  void SetUp() override {
    zarntest::EngineGLTest::SetUp();
    view_ = new QuietView(static_cast<float>(surfaceWidth()), static_cast<float>(surfaceHeight()));
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->attachGLView(view_);
    director->applyProjection(e2d::kProjection2D);
    clear(0, 0, 0, 0);
  }
  void TearDown() override {
    e2d::CCDirector::shared()->attachGLView(nullptr);
    delete view_;
    view_ = nullptr;
    // Tests change what the GPU is said to offer: back to what it does.
    e2d::CCConfiguration::shared()->probeGLCapabilities();
    zarntest::EngineGLTest::TearDown();
  }

  QuietView* view_ = nullptr;
};

}  // namespace rendertest
