// Render textures: what is drawn between begin and end lands in the texture
// and reads back (flipped or not), the screen's framebuffer, viewport and
// matrices come back afterwards, targets GL cannot draw into are refused,
// and a read-back that fails gives no image.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/CCImage.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCRenderTexture.h"
#include "tests/engine/render/render_target_support.h"

namespace {

using e2d::CCRenderTexture;
using rendertest::GLSnapshot;
using rendertest::solidSprite;

class RenderTextureTest : public rendertest::RenderTargetTest {
 protected:
  // A node holding a red strip at rows 0..3 and a blue one at rows 12..15,
  // 32 pixels wide, in window coordinates.
  static e2d::CCNode* twoStrips() {
    e2d::CCNode* node = e2d::CCNode::createNode();
    node->addChild(solidSprite(0, 0, 32, 4, 255, 0, 0));
    node->addChild(solidSprite(0, 12, 32, 4, 0, 0, 255));
    return node;
  }
  static zarntest::Rgba imagePixel(e2d::CCImage* image, int x, int row) {
    const uint8_t* p = image->pixelData() + (static_cast<std::size_t>(row) * image->width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

constexpr zarntest::Rgba kRed{255, 0, 0, 255};
constexpr zarntest::Rgba kBlue{0, 0, 255, 255};
constexpr zarntest::Rgba kNone{0, 0, 0, 0};

TEST_F(RenderTextureTest, CapturedSubtreeReadsBackWithAndWithoutFlip) {
  CCRenderTexture* target = CCRenderTexture::createSized(32, 16);
  ASSERT_NE(target, nullptr);
  target->beginCapture();
  twoStrips()->visitTree();
  target->endCapture();

  // Nothing reached the screen.
  EXPECT_EQ(pixel(1, 1), kNone);

  // Unflipped: rows as GL stores them, the first drawn (bottom) row first.
  e2d::CCImage* plain = target->readBackImage(false);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->width(), 32);
  EXPECT_EQ(plain->height(), 16);
  EXPECT_EQ(imagePixel(plain, 0, 0), kRed);
  EXPECT_EQ(imagePixel(plain, 31, 3), kRed);
  EXPECT_EQ(imagePixel(plain, 5, 8), kNone);
  EXPECT_EQ(imagePixel(plain, 5, 15), kBlue);
  plain->releaseRef();

  // Flipped: the first drawn row is the last row of the image.
  e2d::CCImage* flipped = target->readBackImage(true);
  ASSERT_NE(flipped, nullptr);
  EXPECT_EQ(imagePixel(flipped, 0, 15), kRed);
  EXPECT_EQ(imagePixel(flipped, 31, 12), kRed);
  EXPECT_EQ(imagePixel(flipped, 5, 0), kBlue);
  EXPECT_EQ(imagePixel(flipped, 5, 7), kNone);
  flipped->releaseRef();
}

TEST_F(RenderTextureTest, ShowsTheCaptureUprightThroughItsSprite) {
  CCRenderTexture* target = CCRenderTexture::createSized(32, 16);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(target->sprite(), nullptr);
  EXPECT_FLOAT_EQ(target->sprite()->getScaleY(), -1);
  EXPECT_EQ(target->sprite()->getBlendFunc().src, static_cast<uint32_t>(GL_ONE));
  EXPECT_EQ(target->sprite()->getBlendFunc().dst, static_cast<uint32_t>(GL_ONE_MINUS_SRC_ALPHA));

  target->beginCapture();
  twoStrips()->visitTree();
  target->endCapture();

  // Centred on (32, 32): the texture covers x 16..47, y 24..39.
  target->setPosition(e2d::CCPos2(32, 32));
  target->visitTree();
  EXPECT_EQ(pixel(17, 25), kRed);
  EXPECT_EQ(pixel(46, 27), kRed);
  EXPECT_EQ(pixel(20, 38), kBlue);
  EXPECT_EQ(pixel(20, 31), kNone);
  EXPECT_EQ(pixel(10, 25), kNone);
}

TEST_F(RenderTextureTest, CaptureRestoresFramebufferViewportAndMatrices) {
  CCRenderTexture* target = CCRenderTexture::createSized(40, 20);
  ASSERT_NE(target, nullptr);
  // Capture from a framebuffer other than the screen's too.
  GLuint other = 0;
  glGenFramebuffers(1, &other);
  for (GLuint bound : {static_cast<GLuint>(surface()->framebuffer()), other}) {
    SCOPED_TRACE(bound);
    glBindFramebuffer(GL_FRAMEBUFFER, bound);
    e2d::CCDirector::shared()->applyProjection(e2d::kProjection2D);
    e2d::matrixStackTranslate(3, 4, 0);
    const GLSnapshot before = GLSnapshot::take();

    target->beginCapture();
    const GLSnapshot during = GLSnapshot::take();
    EXPECT_EQ(during.framebuffer, static_cast<GLint>(target->framebuffer()));
    EXPECT_EQ(during.viewport[2], 40);
    EXPECT_EQ(during.viewport[3], 20);
    target->endCapture();

    rendertest::expectSameState(before, GLSnapshot::take());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, surface()->framebuffer());
  glDeleteFramebuffers(1, &other);
}

TEST_F(RenderTextureTest, WindowSizedTargetMapsCoordinatesOneToOne) {
  CCRenderTexture* target = CCRenderTexture::createSized(surfaceWidth(), surfaceHeight());
  ASSERT_NE(target, nullptr);
  target->beginCapture();
  const GLSnapshot during = GLSnapshot::take();
  target->endCapture();
  // Only z is negated.
  const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(during.modelView.m[i], expected[i]) << i;
}

TEST_F(RenderTextureTest, TargetsGLCannotDrawIntoAreRefused) {
  struct Case {
    e2d::CCPixelFormat format;
    bool drawable;
  };
  const Case cases[] = {
      {e2d::kCCPixelFormatRGBA8888, true},
      {e2d::kCCPixelFormatRGBA4444, true},
      {e2d::kCCPixelFormatRGB565, true},
      {e2d::kCCPixelFormatA8, false},
      {e2d::kCCPixelFormatI8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    GLint before = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    CCRenderTexture* target = CCRenderTexture::createSizedFormatted(16, 16, c.format);
    EXPECT_EQ(target != nullptr, c.drawable);
    GLint after = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(after, before);
  }
  EXPECT_EQ(CCRenderTexture::createSized(0, 16), nullptr);
  EXPECT_EQ(CCRenderTexture::createSized(16, -1), nullptr);
}

TEST_F(RenderTextureTest, FailedReadBackGivesNoImage) {
  CCRenderTexture* target = CCRenderTexture::createSized(16, 16);
  ASSERT_NE(target, nullptr);
  // Take the colour target away behind the render texture's back: the
  // framebuffer can no longer be read.
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, surface()->framebuffer());
  const GLSnapshot before = GLSnapshot::take();
  EXPECT_EQ(target->readBackImage(false), nullptr);
  EXPECT_EQ(target->readBackImage(true), nullptr);
  rendertest::expectSameState(before, GLSnapshot::take());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderTextureTest, SizesFollowThePixelScaleAndThePowerOfTwoRule) {
  struct Case {
    bool npot;
    float scale;
    uint32_t texWidth, texHeight;
  };
  const Case cases[] = {{true, 1, 300, 200}, {true, 2, 600, 400}, {false, 2, 1024, 512}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texWidth);
    e2d::CCConfiguration::shared()->setSupportsNonPowerOfTwo(c.npot);
    e2d::CCDirector::shared()->setPixelScale(c.scale);
    CCRenderTexture* target = CCRenderTexture::createSized(300, 200);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->texture()->pixelWidth(), c.texWidth);
    EXPECT_EQ(target->texture()->pixelHeight(), c.texHeight);
    EXPECT_FLOAT_EQ(target->texture()->pixelContentSize().width, 300 * c.scale);
    EXPECT_FLOAT_EQ(target->texture()->pixelContentSize().height, 200 * c.scale);
    target->beginCapture();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    target->endCapture();
    EXPECT_EQ(viewport[2], static_cast<GLint>(300 * c.scale));
    EXPECT_EQ(viewport[3], static_cast<GLint>(200 * c.scale));
  }
}

TEST_F(RenderTextureTest, SecondTargetOnlyWithTheVendorExtension) {
  EXPECT_FALSE(CCRenderTexture::createSized(8, 8)->hasSecondTexture());
  e2d::CCConfiguration::shared()->setGLExtensions("GL_OES_rgb8_rgba8 GL_QCOM_tiled_rendering");
  CCRenderTexture* target = CCRenderTexture::createSized(8, 8);
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->hasSecondTexture());
  // Capturing still lands in the main texture.
  target->beginCapture();
  solidSprite(0, 0, 8, 8, 255, 0, 0)->visitTree();
  target->endCapture();
  e2d::CCImage* image = target->readBackImage(false);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(imagePixel(image, 4, 4), kRed);
  image->releaseRef();
}

TEST_F(RenderTextureTest, AutoDrawClearsAndRendersTheOtherChildren) {
  CCRenderTexture* target = CCRenderTexture::createSized(16, 16);
  ASSERT_NE(target, nullptr);
  target->addChild(solidSprite(0, 0, 4, 4, 255, 0, 0));
  target->setAutoDraw(true);
  target->setClearFlags(GL_COLOR_BUFFER_BIT);
  target->setClearColor(e2d::CCColorRGBAF{0, 1, 0, 1});
  glClearColor(0.25f, 0.5f, 0.75f, 1);
  target->setPosition(e2d::CCPos2(100, 100));  // its sprite off screen
  target->visitTree();

  GLfloat clearColor[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
  EXPECT_FLOAT_EQ(clearColor[0], 0.25f);
  EXPECT_FLOAT_EQ(clearColor[2], 0.75f);
  // The red child went into the texture, not onto the screen.
  EXPECT_EQ(pixel(1, 1), kNone);
  e2d::CCImage* image = target->readBackImage(false);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(imagePixel(image, 1, 1), kRed);
  EXPECT_EQ(imagePixel(image, 10, 10), (zarntest::Rgba{0, 255, 0, 255}));
  image->releaseRef();
}

// A node that, while the tree is drawn, captures another subtree into a
// render texture: what was drawn before it must stay on the screen and what
// it captures must land in the texture, even though sprites wait to be
// drawn together.
class CapturingNode : public e2d::CCNode {
 public:
  CapturingNode(CCRenderTexture* target, e2d::CCNode* captured)
      : target_(target), captured_(captured) {}
  void drawSelf() override {
    target_->beginCapture();
    captured_->visitTree();
    target_->endCapture();
  }

 private:
  CCRenderTexture* target_;
  e2d::CCNode* captured_;
};

TEST_F(RenderTextureTest, SpritesWaitingToBeDrawnLandInTheFramebufferTheyWereDrawnFor) {
  CCRenderTexture* target = CCRenderTexture::createSized(32, 32);
  ASSERT_NE(target, nullptr);
  e2d::CCNode* captured = solidSprite(20, 20, 8, 8, 0, 0, 255);
  e2d::CCNode* root = e2d::CCNode::createNode();
  root->addChild(solidSprite(0, 0, 16, 16, 255, 0, 0));
  auto* capturing = new CapturingNode(target, captured);
  root->addChild(capturing);
  capturing->releaseRef();

  root->visitTree();
  EXPECT_EQ(pixel(8, 8), kRed);
  EXPECT_EQ(pixel(24, 24), kNone);
  e2d::CCImage* image = target->readBackImage(false);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(imagePixel(image, 24, 24), kBlue);
  EXPECT_EQ(imagePixel(image, 8, 8), kNone);
  image->releaseRef();
}

}  // namespace
