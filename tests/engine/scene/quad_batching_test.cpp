// Sprites drawn in one pass over the tree are gathered into few draw calls,
// small textures through the batcher's atlas page. These tests check that
// gathering changes neither what is drawn nor the order it is drawn in.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/DynamicAtlas.h"
#include "engine/render/QuadBatcher.h"
#include "engine/scene/CCLayerColor.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCSprite.h"
#include "tests/engine/scene/sprite_test_support.h"

namespace {

using e2d::CCNode;
using e2d::CCPos2;
using e2d::CCSprite;
using e2d::CCTexture2D;
using e2d::DynamicAtlas;
using e2d::QuadBatcher;
using zarntest::Rgba;

class QuadBatchingTest : public spritetest::SpriteGLTest {
 protected:
  // A solid straight-alpha texture kept until the end of the test.
  CCTexture2D* solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    return keptSolidTexture(w, h, r, g, b, 255, false);
  }

  // An autoreleased root node for the sprites of a test.
  static CCNode* root() { return CCNode::createNode(); }

  static CCSprite* spriteAt(CCNode* parent, CCTexture2D* texture, float x, float y) {
    CCSprite* sprite = CCSprite::createFromTexture(texture);
    sprite->setPosition(CCPos2(x, y));
    parent->addChild(sprite);
    return sprite;
  }
};

TEST_F(QuadBatchingTest, SpritesOfDifferentSmallTexturesShareOneDrawCall) {
  CCNode* node = root();
  spriteAt(node, solid(8, 8, 255, 0, 0), 8, 8);
  spriteAt(node, solid(8, 8, 0, 255, 0), 24, 8);
  spriteAt(node, solid(8, 8, 0, 0, 255), 40, 8);
  node->visitTree();  // the first pass copies the textures into the page

  clear(0, 0, 0, 0);
  const uint64_t copies = QuadBatcher::shared()->atlas().copies();
  const uint32_t draws = e2d::drawCallCount;
  node->visitTree();
  EXPECT_EQ(e2d::drawCallCount, draws + 1);
  EXPECT_EQ(QuadBatcher::shared()->atlas().copies(), copies);
  EXPECT_EQ(pixel(8, 8), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixel(24, 8), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(pixel(40, 8), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(pixel(16, 30), (Rgba{0, 0, 0, 0}));
}

TEST_F(QuadBatchingTest, LargeTexturesAreDrawnFromThemselvesAndConsecutiveOnesShareACall) {
  CCTexture2D* wide = solid(300, 8, 255, 255, 0);
  EXPECT_FALSE(DynamicAtlas::accepts(wide));
  CCNode* node = root();
  CCSprite* left = CCSprite::createFromTextureRect(wide, e2d::CCArea(0, 0, 8, 8));
  CCSprite* right = CCSprite::createFromTextureRect(wide, e2d::CCArea(290, 0, 8, 8));
  left->setPosition(CCPos2(8, 8));
  right->setPosition(CCPos2(40, 8));
  node->addChild(left);
  node->addChild(right);

  const uint64_t copies = QuadBatcher::shared()->atlas().copies();
  const uint32_t draws = e2d::drawCallCount;
  node->visitTree();
  EXPECT_EQ(e2d::drawCallCount, draws + 1);
  EXPECT_EQ(QuadBatcher::shared()->atlas().copies(), copies);
  EXPECT_EQ(pixel(8, 8), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(pixel(40, 8), (Rgba{255, 255, 0, 255}));
}

TEST_F(QuadBatchingTest, WhatIsNeverCopiedIntoThePage) {
  struct Case {
    const char* what;
    int w, h;
    bool drawnInto;
    bool accepted;
  } const cases[] = {
      {"small", 8, 8, false, true},
      {"largest side accepted", 256, 16, false, true},
      {"too wide", 257, 16, false, false},
      {"too tall", 16, 257, false, false},
      {"drawn into", 8, 8, true, false},
  };
  for (const Case& c : cases) {
    CCTexture2D* t = solid(c.w, c.h, 1, 2, 3);
    if (c.drawnInto) t->markDrawnInto();
    EXPECT_EQ(DynamicAtlas::accepts(t), c.accepted) << c.what;
  }
  EXPECT_FALSE(DynamicAtlas::accepts(nullptr));
  auto* empty = new CCTexture2D();  // no GL texture yet
  EXPECT_FALSE(DynamicAtlas::accepts(empty));
  empty->releaseRef();
}

TEST_F(QuadBatchingTest, ARectangleReachingPastItsTextureShowsTheClampedEdge) {
  // The rectangle is three times as wide as the texture: past its right
  // edge the texture's own clamping repeats the last column, not whatever
  // lies next to it in the page.
  CCTexture2D* texture = solid(8, 8, 255, 0, 0);
  CCNode* node = root();
  spriteAt(node, solid(8, 8, 0, 255, 0), -20, -20);  // a page neighbour
  CCSprite* sprite = CCSprite::createFromTextureRect(texture, e2d::CCArea(0, 0, 24, 8));
  sprite->setAnchor(CCPos2(0, 0));
  sprite->setPosition(CCPos2(4, 4));
  node->addChild(sprite);
  node->visitTree();
  for (int x : {6, 14, 22, 26}) EXPECT_EQ(pixel(x, 8), (Rgba{255, 0, 0, 255})) << "x " << x;
}

TEST_F(QuadBatchingTest, OrderIsKeptAroundDrawsThatAreNotGathered) {
  // Red sprite, then an opaque green layer over the left half, then a blue
  // sprite in the middle: the layer must cover the red sprite's left part
  // and the blue sprite must lie on top of both.
  CCNode* node = root();
  spriteAt(node, solid(32, 32, 255, 0, 0), 32, 32);
  e2d::CCLayerColor* layer = e2d::CCLayerColor::createWithColor(e2d::CCColorRGBA{0, 255, 0, 255});
  layer->setContentSize(e2d::CCExtent(32, 64));
  node->addChild(layer);
  spriteAt(node, solid(8, 8, 0, 0, 255), 32, 32);

  node->visitTree();
  EXPECT_EQ(pixel(20, 40), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(pixel(44, 40), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixel(32, 32), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(pixel(4, 4), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(pixel(60, 4), (Rgba{0, 0, 0, 0}));
}

TEST_F(QuadBatchingTest, ASpriteDrawnOutsideAPassReachesGLAtOnce) {
  // Drawn without a visit: in its own space, under the identity model-view.
  CCSprite* sprite = CCSprite::createFromTexture(solid(8, 8, 0, 255, 255));
  sprite->drawSelf();
  EXPECT_EQ(pixel(4, 4), (Rgba{0, 255, 255, 255}));
}

TEST_F(QuadBatchingTest, NewPixelsInATextureShowAtTheNextDraw) {
  CCTexture2D* texture = solid(8, 8, 255, 0, 0);
  CCNode* node = root();
  spriteAt(node, texture, 8, 8);
  node->visitTree();
  EXPECT_EQ(pixel(8, 8), (Rgba{255, 0, 0, 255}));

  const uint64_t serial = texture->contentSerial();
  std::vector<uint8_t> green;
  for (int i = 0; i < 64; ++i) green.insert(green.end(), {0, 255, 0, 255});
  ASSERT_TRUE(texture->initFromPixels(green.data(), e2d::kCCPixelFormatRGBA8888, 8, 8,
                                      e2d::CCExtent(8, 8)));
  EXPECT_NE(texture->contentSerial(), serial);
  clear(0, 0, 0, 0);
  node->visitTree();
  EXPECT_EQ(pixel(8, 8), (Rgba{0, 255, 0, 255}));
}

// The same sprite drawn through the page and from its own texture (the
// texture marked as drawn into, which keeps it out of the page) must give
// the same pixels, whatever the pixel format, filtering and transform; a
// contrasting texture is placed in the page first, so that filtering across
// a region's edge would show.
struct SameAsOwnTextureCase {
  const char* what;
  e2d::CCPixelFormat format;
  bool nearest;
  float scale;
  float rotation;
};
void PrintTo(const SameAsOwnTextureCase& c, std::ostream* os) { *os << c.what; }

class QuadBatchingSameAsOwnTexture
    : public QuadBatchingTest,
      public ::testing::WithParamInterface<SameAsOwnTextureCase> {
 protected:
  // A 6 x 5 pattern in the format's own bytes.
  CCTexture2D* pattern(e2d::CCPixelFormat format) {
    const int w = 6, h = 5;
    const int bytesPerPixel = e2d::CCTexture2D::bitsPerPixel(format) / 8;
    std::vector<uint8_t> bytes;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        for (int b = 0; b < bytesPerPixel; ++b) {
          bytes.push_back(static_cast<uint8_t>((x * 53 + y * 97 + b * 71 + 40) & 0xFF));
        }
      }
    }
    auto* t = new CCTexture2D();
    EXPECT_TRUE(t->initFromPixels(bytes.data(), format, w, h, e2d::CCExtent(w, h)));
    return keep(t);
  }

  std::vector<uint8_t> drawOnce(CCTexture2D* texture) {
    const SameAsOwnTextureCase& c = GetParam();
    if (c.nearest) texture->useNearestFiltering();
    clear(0, 0, 0, 0);
    CCNode* node = root();
    CCSprite* sprite = spriteAt(node, texture, 31.5f, 30.25f);
    sprite->setScale(c.scale);
    sprite->setRotation(c.rotation);
    node->visitTree();
    return zarntest::readAllPixels();
  }
};

TEST_P(QuadBatchingSameAsOwnTexture, PixelsMatch) {
  CCNode* node = root();
  spriteAt(node, solid(8, 5, 255, 255, 255), -20, -20);  // a bright page neighbour
  node->visitTree();

  const std::vector<uint8_t> throughPage = drawOnce(pattern(GetParam().format));
  CCTexture2D* own = pattern(GetParam().format);
  own->markDrawnInto();
  const std::vector<uint8_t> fromOwn = drawOnce(own);

  ASSERT_EQ(throughPage.size(), fromOwn.size());
  int worst = 0, inked = 0;
  for (std::size_t i = 0; i < fromOwn.size(); ++i) {
    worst = std::max(worst, std::abs(int(throughPage[i]) - int(fromOwn[i])));
    if (fromOwn[i] != 0) ++inked;
  }
  EXPECT_GT(inked, 100);
  // Texel positions computed across the page rather than across the texture
  // round differently in the last bits of the filter weights; a wrong
  // region or a border read would differ by far more.
  EXPECT_LE(worst, 2);
}

INSTANTIATE_TEST_SUITE_P(
    FormatsFiltersTransforms, QuadBatchingSameAsOwnTexture,
    ::testing::Values(SameAsOwnTextureCase{"rgba8888 linear", e2d::kCCPixelFormatRGBA8888, false, 7.3f, 0},
                      SameAsOwnTextureCase{"rgba8888 linear turned", e2d::kCCPixelFormatRGBA8888, false, 6.1f, 33},
                      SameAsOwnTextureCase{"rgba8888 nearest turned", e2d::kCCPixelFormatRGBA8888, true, 5.5f, 21},
                      SameAsOwnTextureCase{"rgba4444", e2d::kCCPixelFormatRGBA4444, false, 6.7f, 12},
                      SameAsOwnTextureCase{"rgb565", e2d::kCCPixelFormatRGB565, false, 6.7f, 0},
                      SameAsOwnTextureCase{"a8", e2d::kCCPixelFormatA8, false, 6.7f, 0},
                      SameAsOwnTextureCase{"ai88 turned", e2d::kCCPixelFormatAI88, false, 2.7f, 45}),
    [](const ::testing::TestParamInfo<SameAsOwnTextureCase>& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// More texture than the page holds in one pass: the page is emptied once,
// what no longer fits is drawn from its own texture, and every sprite shows.
class QuadBatchingOverflow : public QuadBatchingTest {
 protected:
  int surfaceWidth() const override { return 128; }
  int surfaceHeight() const override { return 128; }
};

TEST_F(QuadBatchingOverflow, APassLargerThanThePageEmptiesItOnceAndDrawsEverything) {
  const int side = static_cast<int>(DynamicAtlas::kMaxPlacedSide);
  const int count = 120;  // more than two pages' worth of 256 x 256 textures
  CCNode* node = root();
  std::vector<Rgba> colours;
  for (int i = 0; i < count; ++i) {
    const Rgba c{static_cast<uint8_t>(i * 2), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7 % 256), 255};
    colours.push_back(c);
    CCSprite* sprite = spriteAt(node, solid(side, side, c.r, c.g, c.b), 0, 0);
    sprite->setScale(8.0f / side);
    sprite->setAnchor(CCPos2(0, 0));
    sprite->setPosition(CCPos2(static_cast<float>(i % 16 * 8), static_cast<float>(i / 16 * 8)));
  }
  for (int pass = 0; pass < 2; ++pass) {
    clear(0, 0, 0, 0);
    const uint64_t resets = QuadBatcher::shared()->atlas().resets();
    node->visitTree();
    EXPECT_LE(QuadBatcher::shared()->atlas().resets(), resets + 1) << "pass " << pass;
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(pixel(i % 16 * 8 + 4, i / 16 * 8 + 4), colours[i]) << "sprite " << i << " pass " << pass;
    }
  }
  EXPECT_GE(QuadBatcher::shared()->atlas().resets(), 1u);
}

}  // namespace
