// The capture hooks of grid effects: a node with an active effect is drawn
// into the effect's texture under a flat projection, then the director's
// projection, the framebuffer and the clear colour come back and the effect
// draws the texture.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/CCFrameGrabber.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/scene/CCGridEffect.h"
#include "engine/scene/CCNode.h"
#include "tests/engine/render/render_target_support.h"

namespace {

using rendertest::GLSnapshot;

// An effect over a texture of the view's size that records its blits.
class RecordingEffect : public e2d::CCGridEffect {
 public:
  RecordingEffect(int w, int h, e2d::CCPixelFormat format = e2d::kCCPixelFormatRGBA8888) {
    texture_ = new e2d::CCTexture2D();
    texture_->initFromPixels(nullptr, format, static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                             e2d::CCExtent(static_cast<float>(w), static_cast<float>(h)));
    grabber_ = new e2d::CCFrameGrabber();
    grabberReady = grabber_->initFromTexture(texture_);
    active_ = true;
  }
  void blit() override {
    ++blits;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundAtBlit);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferAtBlit);
  }
  e2d::CCTexture2D* texture() const { return texture_; }
  e2d::CCFrameGrabber* grabber() const { return grabber_; }
  void setActive(bool on) { active_ = on; }

  bool grabberReady = false;
  int blits = 0;
  GLint boundAtBlit = -1;
  GLint framebufferAtBlit = -1;
};

class CaptureHooksTest : public rendertest::RenderTargetTest {
 protected:
  // The pixel (x, y) of what the grabber captured.
  static zarntest::Rgba captured(RecordingEffect* effect, int x, int y) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, effect->grabber()->framebuffer());
    zarntest::Rgba c{0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c.r);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return c;
  }
};

TEST_F(CaptureHooksTest, ActiveEffectCapturesTheNodeAndDrawsTheTexture) {
  auto* effect = new RecordingEffect(64, 64);
  ASSERT_TRUE(effect->grabberReady);
  e2d::CCNode* node = e2d::CCNode::createNode();
  node->addChild(rendertest::solidSprite(8, 8, 10, 10, 255, 0, 0));
  node->setGrid(effect);
  effect->releaseRef();

  glClearColor(0.5f, 0, 0, 1);
  const GLSnapshot before = GLSnapshot::take();
  node->visitTree();

  EXPECT_EQ(effect->blits, 1);
  EXPECT_EQ(effect->boundAtBlit, static_cast<GLint>(effect->texture()->glName()));
  EXPECT_EQ(effect->framebufferAtBlit, before.framebuffer);
  EXPECT_EQ(captured(effect, 10, 10), (zarntest::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(captured(effect, 30, 30), (zarntest::Rgba{0, 0, 0, 0}));
  // The screen got nothing: only blit would draw there.
  EXPECT_EQ(pixel(10, 10), (zarntest::Rgba{0, 0, 0, 0}));
  rendertest::expectSameState(before, GLSnapshot::take());

  // Switched off, the node draws straight to the screen.
  effect->setActive(false);
  node->visitTree();
  EXPECT_EQ(effect->blits, 1);
  EXPECT_EQ(pixel(10, 10), (zarntest::Rgba{255, 0, 0, 255}));
}

TEST_F(CaptureHooksTest, BeginDrawUsesAFlatProjectionOverTheView) {
  e2d::CCDirector::shared()->applyProjection(e2d::kProjection3D);
  const GLSnapshot before = GLSnapshot::take();
  auto* effect = new RecordingEffect(64, 64);
  effect->beginDraw();
  const GLSnapshot during = GLSnapshot::take();
  EXPECT_EQ(during.framebuffer, static_cast<GLint>(effect->grabber()->framebuffer()));
  EXPECT_EQ(during.viewport, (std::array<GLint, 4>{0, 0, 64, 64}));
  EXPECT_EQ(during.clearColor, (std::array<GLfloat, 4>{0, 0, 0, 0}));
  e2d::CCMat4 ortho;
  e2d::mat4Ortho(&ortho, 0, 64, 0, 64, -1, 1);
  for (int i = 0; i < 16; ++i) {
    EXPECT_FLOAT_EQ(during.projection.m[i], ortho.m[i]);
    EXPECT_FLOAT_EQ(during.modelView.m[i], i % 5 == 0 ? 1.0f : 0.0f);
  }
  e2d::CCNode* node = e2d::CCNode::createNode();
  effect->endDraw(node);
  // The saved 3D projection is back.
  rendertest::expectSameState(before, GLSnapshot::take());
  EXPECT_EQ(e2d::CCDirector::shared()->getProjectionMode(), e2d::kProjection3D);
  effect->releaseRef();
  e2d::CCDirector::shared()->applyProjection(e2d::kProjection2D);
}

TEST_F(CaptureHooksTest, GrabberRefusesTargetsGLCannotDrawInto) {
  auto* usable = new RecordingEffect(16, 16);
  EXPECT_TRUE(usable->grabberReady);
  EXPECT_NE(usable->grabber()->framebuffer(), 0u);
  usable->releaseRef();
  auto* alphaOnly = new RecordingEffect(16, 16, e2d::kCCPixelFormatA8);
  EXPECT_FALSE(alphaOnly->grabberReady);
  EXPECT_EQ(alphaOnly->grabber()->framebuffer(), 0u);
  alphaOnly->releaseRef();
  auto* grabber = new e2d::CCFrameGrabber();
  EXPECT_FALSE(grabber->initFromTexture(nullptr));
  grabber->releaseRef();
}

}  // namespace
