/*
 * Checks single sprites outside any batch. A texture rectangle yields the quad's texture
 * coordinates, positions and content size, and mirroring, rotated rectangles and trimmed frames
 * rearrange them. Colour and opacity become vertex colours and a blend pair according to
 * premultiplied alpha. The tests also cover creation from null textures, missing or shared files,
 * frame and animation lookup by name, and what visitTree renders: pixels, draw-call counts and
 * z-order bookkeeping.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/director/CCDirector.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "engine/scene/CCAnimation.h"
#include "engine/scene/CCAnimationCache.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "tests/engine/scene/sprite_test_support.h"
#include "tests/support/engine_gl.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using e2d::CCArea;
using e2d::CCExtent;
using e2d::CCPos2;
using e2d::CCSprite;
using e2d::CCTexture2D;
using e2d::CCTexturedQuad;
using e2d::CCTexturedVertex;
using spritetest::SpriteGLTest;
using zarntest::Rgba;

// Expected texture coordinates for one quad corner.
struct UV {
  float u, v;
};

// The corner label names the failing vertex in the message. Float comparison is within a few ULPs.
void expectUV(const CCTexturedVertex& vertex, UV expected, const char* corner) {
  EXPECT_FLOAT_EQ(vertex.u, expected.u) << corner;
  EXPECT_FLOAT_EQ(vertex.v, expected.v) << corner;
}

// Every quad position is expected to have z of 0.
void expectPosition(const CCTexturedVertex& vertex, float x, float y, const char* corner) {
  EXPECT_FLOAT_EQ(vertex.x, x) << corner;
  EXPECT_FLOAT_EQ(vertex.y, y) << corner;
  EXPECT_FLOAT_EQ(vertex.z, 0) << corner;
}

// The same byte comparison as in the batch tests, so flipping back must restore every bit.
bool sameQuad(const CCTexturedQuad& a, const CCTexturedQuad& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class SpriteTest : public SpriteGLTest {
 protected:
  void SetUp() override {
    SpriteGLTest::SetUp();
    // A 256 x 128 opaque white texture shared by tests that only inspect quads.
    texture_ = keptSolidTexture(256, 128, 255, 255, 255, 255, false);
    ASSERT_NE(texture_, nullptr);
  }
  CCTexture2D* texture_ = nullptr;
};

TEST_F(SpriteTest, RectangleGivesTextureCoordinatesContentSizeAndPositions) {
  CCSprite* sprite = CCSprite::createFromTextureRect(texture_, CCArea(10, 20, 30, 40));
  ASSERT_NE(sprite, nullptr);
  const CCTexturedQuad& q = sprite->getQuad();
  // u runs left to right over the width and v downwards over the height: L = 10/256, R = (10 +
  // 30)/256, T = 20/128, B = (20 + 40)/128. Top corners take T, and positions run from (0, 0) to
  // the 30 x 40 size.
  const float L = 10.0f / 256, R = 40.0f / 256, T = 20.0f / 128, B = 60.0f / 128;
  expectUV(q.tl, {L, T}, "tl");
  expectUV(q.bl, {L, B}, "bl");
  expectUV(q.tr, {R, T}, "tr");
  expectUV(q.br, {R, B}, "br");
  expectPosition(q.bl, 0, 0, "bl");
  expectPosition(q.br, 30, 0, "br");
  expectPosition(q.tl, 0, 40, "tl");
  expectPosition(q.tr, 30, 40, "tr");
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 30);
  EXPECT_FLOAT_EQ(sprite->getContentSize().height, 40);
  EXPECT_FLOAT_EQ(sprite->getAnchor().x, 0.5f);
  for (const CCTexturedVertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
    EXPECT_EQ(v->color.r, 255);
    EXPECT_EQ(v->color.a, 255);
  }
}

TEST_F(SpriteTest, FlipsSwapTextureCoordinatesAndFlippingBackRestoresTheQuad) {
  // Rectangle (10, 20, 30, 40): upright it spans 30 x 40 texels, stored
  // rotated 40 x 30.
  struct Case {
    bool rotated, flipX, flipY;
    UV tl, bl, tr, br;
  };
  const float L = 10.0f / 256, R = 40.0f / 256, T = 20.0f / 128, B = 60.0f / 128;
  // A rotated rectangle is stored 40 wide and 30 tall, so rR = (10 + 40)/256 and rB = (20 +
  // 30)/128. Unflipped, its bottom-left corner takes (rL, rT) and its top-left corner (rR, rT).
  const float rL = 10.0f / 256, rR = 50.0f / 256, rT = 20.0f / 128, rB = 50.0f / 128;
  const Case cases[] = {
      {false, false, false, {L, T}, {L, B}, {R, T}, {R, B}},
      {false, true, false, {R, T}, {R, B}, {L, T}, {L, B}},
      {false, false, true, {L, B}, {L, T}, {R, B}, {R, T}},
      {false, true, true, {R, B}, {R, T}, {L, B}, {L, T}},
      {true, false, false, {rR, rT}, {rL, rT}, {rR, rB}, {rL, rB}},
      {true, true, false, {rR, rB}, {rL, rB}, {rR, rT}, {rL, rT}},
      {true, false, true, {rL, rT}, {rR, rT}, {rL, rB}, {rR, rB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotated " << c.rotated << " flipX " << c.flipX
                                    << " flipY " << c.flipY);
    CCSprite* sprite = CCSprite::createFromTexture(texture_);
    ASSERT_NE(sprite, nullptr);
    // The arguments are rectangle, rotation flag and untrimmed size; the sprite starts on the
    // whole texture and is then cut down to the case's rectangle.
    sprite->setTextureRectFull(CCArea(10, 20, 30, 40), c.rotated, CCExtent(30, 40));
    const CCTexturedQuad before = sprite->getQuad();
    sprite->setMirrorX(c.flipX);
    sprite->setMirrorY(c.flipY);
    const CCTexturedQuad& q = sprite->getQuad();
    expectUV(q.tl, c.tl, "tl");
    expectUV(q.bl, c.bl, "bl");
    expectUV(q.tr, c.tr, "tr");
    expectUV(q.br, c.br, "br");
    sprite->setMirrorX(false);
    sprite->setMirrorY(false);
    EXPECT_TRUE(sameQuad(sprite->getQuad(), before));
  }
}

TEST_F(SpriteTest, TrimmedFrameIsPlacedInsideItsUntrimmedSizeAndMirrorsItsOffset) {
  // A 50 x 60 trimmed region inside a 100 x 100 original, offset (5, -4).
  e2d::CCSpriteFrame* frame = e2d::CCSpriteFrame::createFromPixels(
      texture_, CCArea(0, 0, 50, 60), false, CCPos2(5, -4), CCExtent(100, 100));
  CCSprite* sprite = CCSprite::createFromTexture(texture_);
  sprite->showFrame(frame);
  EXPECT_TRUE(sprite->isFrameShown(frame));
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 100);
  // The quad starts at the centred inset plus the offset: x = (100 - 50)/2 + 5 = 30 and y = (100 -
  // 60)/2 - 4 = 16. It ends at (30 + 50, 16 + 60) = (80, 76).
  EXPECT_FLOAT_EQ(sprite->getOffsetPosition().x, 30);
  EXPECT_FLOAT_EQ(sprite->getOffsetPosition().y, 16);
  expectPosition(sprite->getQuad().bl, 30, 16, "bl");
  expectPosition(sprite->getQuad().tr, 80, 76, "tr");

  sprite->setMirrorX(true);
  // Mirroring negates the offset on that axis: x = 25 - 5 = 20, then y = 20 + 4 = 24.
  EXPECT_FLOAT_EQ(sprite->getOffsetPosition().x, 20);
  sprite->setMirrorY(true);
  EXPECT_FLOAT_EQ(sprite->getOffsetPosition().y, 24);
  sprite->setMirrorX(false);
  sprite->setMirrorY(false);
  expectPosition(sprite->getQuad().bl, 30, 16, "bl after flipping back");
}

TEST_F(SpriteTest, VertexColourAndBlendPairFollowPremultipliedAlpha) {
  struct Case {
    bool premultiplied;
    e2d::CCColorRGB color;
    uint8_t opacity;
    e2d::CCColorRGBA expected;
    e2d::CCBlendPair blend;
  };
  // Premultiplied, each channel is scaled by opacity/255: 200 * 128/255 rounds down to 100, then
  // 50 and 25. Opacity 0 blackens everything. Without premultiplication the colour stays
  // unchanged. The two kinds of texture also give different source factors in the blend pair.
  const Case cases[] = {
      {true, {200, 100, 50}, 128, {100, 50, 25, 128}, {1, 771}},
      {false, {200, 100, 50}, 128, {200, 100, 50, 128}, {770, 771}},
      {true, {200, 100, 50}, 0, {0, 0, 0, 0}, {1, 771}},
      {true, {255, 255, 255}, 255, {255, 255, 255, 255}, {1, 771}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "premultiplied " << c.premultiplied << " opacity "
                                    << int(c.opacity));
    CCTexture2D* texture = zarntest::solidTexture(4, 4, 255, 255, 255, 255, c.premultiplied);
    ASSERT_NE(texture, nullptr);
    CCSprite* sprite = CCSprite::createFromTexture(texture);
    // Released right away, so only the sprite holds the texture.
    texture->releaseRef();
    sprite->setColor(c.color);
    sprite->setOpacity(c.opacity);
    EXPECT_EQ(sprite->opacityScalesColor(), c.premultiplied);
    EXPECT_EQ(sprite->getBlendFunc().src, c.blend.src);
    EXPECT_EQ(sprite->getBlendFunc().dst, c.blend.dst);
    const CCTexturedQuad& q = sprite->getQuad();
    for (const CCTexturedVertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
      EXPECT_EQ(v->color.r, c.expected.r);
      EXPECT_EQ(v->color.g, c.expected.g);
      EXPECT_EQ(v->color.b, c.expected.b);
      EXPECT_EQ(v->color.a, c.expected.a);
    }
  }
}

TEST_F(SpriteTest, BlendPairSetByHandLastsUntilTheTextureChanges) {
  CCSprite* sprite = CCSprite::createFromTexture(texture_);
  sprite->setBlendFunc({1, 0});
  // Setting the texture the sprite already shows keeps the hand-set pair.
  sprite->setTexture(texture_);
  EXPECT_EQ(sprite->getBlendFunc().dst, 0u);
  CCTexture2D* other = zarntest::solidTexture(2, 2, 0, 0, 0, 255, false);
  // A different, non-premultiplied texture replaces the hand-set pair with that texture's default.
  // The sprite holds it alongside the test, giving a count of 2.
  sprite->setTexture(other);
  EXPECT_EQ(sprite->getTexture(), other);
  EXPECT_EQ(other->refCount(), 2u);
  other->releaseRef();
  EXPECT_EQ(sprite->getBlendFunc().src, 770u);
  EXPECT_EQ(sprite->getBlendFunc().dst, 771u);
}

TEST_F(SpriteTest, NullTextureGivesNullOrTheSharedWhitePlaceholder) {
  // None of the failing creations changes the pending count.
  const uint32_t pending = pendingCount();
  EXPECT_EQ(CCSprite::createFromTexture(nullptr), nullptr);
  EXPECT_EQ(CCSprite::createFromFile("no/such/file.png"), nullptr);
  EXPECT_EQ(CCSprite::createFromFileRect("no/such/file.png", CCArea(0, 0, 4, 4)), nullptr);
  EXPECT_EQ(pendingCount(), pending);

  // With a rectangle, a null texture falls back to the 2 x 2 white image kept in the texture cache
  // under that key, shared by both sprites whatever their rectangle.
  CCSprite* a = CCSprite::createFromTextureRect(nullptr, CCArea(0, 0, 8, 8));
  CCSprite* b = CCSprite::createFromTextureRect(nullptr, CCArea(0, 0, 4, 4));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  CCTexture2D* white = e2d::CCTextureCache::shared()->findTexture("cc_2x2_white_image");
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(a->getTexture(), white);
  EXPECT_EQ(b->getTexture(), white);
  EXPECT_EQ(white->pixelWidth(), 2u);
  EXPECT_EQ(white->pixelHeight(), 2u);

  // A default-initialised sprite shows the same white texture with a zero rectangle and a zero
  // size.
  auto* plain = new CCSprite();
  ASSERT_TRUE(plain->initialise());
  EXPECT_EQ(plain->getTexture(), white);
  EXPECT_TRUE(plain->getTextureRect().equals(e2d::CCAreaZero));
  EXPECT_TRUE(plain->getContentSize().equals(e2d::CCExtentZero));
  plain->releaseRef();
}

TEST_F(SpriteTest, FileSpritesShareTheCachedTextureAndItsFirstPixelFlag) {
  zarntest::TempDir dir;
  // First pixel opaque black, the rest white.
  zarntest::Pixels rgba = zarntest::solidPixels(8, 4, 255, 255, 255, 255);
  // With alpha left at 255, the first texel becomes opaque black.
  rgba[0] = rgba[1] = rgba[2] = 0;
  ASSERT_TRUE(dir.write("hero.png", zarntest::encodePng(8, 4, rgba, true)));
  const std::string path = dir.file("hero.png");

  CCSprite* whole = CCSprite::createFromFile(path.c_str());
  CCSprite* part = CCSprite::createFromFileRect(path.c_str(), CCArea(2, 0, 4, 4));
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(part, nullptr);
  // Both creations share the one cached texture, and the part gets its 4 x 4 rectangle as its
  // size. The flag read from the first pixel is reachable through the part too, and the loaded
  // texture is premultiplied, which puts 1 in the source factor.
  EXPECT_EQ(whole->getTexture(), part->getTexture());
  EXPECT_TRUE(whole->getContentSize().equals(CCExtent(8, 4)));
  EXPECT_TRUE(part->getContentSize().equals(CCExtent(4, 4)));
  EXPECT_TRUE(part->textureFirstPixelOpaqueBlack());
  EXPECT_TRUE(whole->getTexture()->isAlphaPremultiplied());
  EXPECT_EQ(whole->getBlendFunc().src, 1u);
  // Drops the cache's entry for the temporary file.
  e2d::CCTextureCache::shared()->dropTexture(path.c_str());
}

TEST_F(SpriteTest, PremultipliedColourAtHalfOpacityReadsBackHalved) {
  CCTexture2D* texture = zarntest::solidTexture(16, 16, 255, 255, 255, 255, true);
  CCSprite* sprite = CCSprite::createFromTexture(texture);
  texture->releaseRef();
  sprite->setPosition(CCPos2(32, 32));
  sprite->setColor({200, 100, 50});
  sprite->setOpacity(128);
  const uint32_t draws = e2d::drawCallCount;
  sprite->visitTree();
  // The texture's first use copies it into the batcher's atlas page.
  EXPECT_EQ(e2d::drawCallCount, draws + 2);
  // The sprite spans 24 to 40 on both axes. Its centre reads the halved premultiplied colour
  // within 1 per channel, and (4, 4), outside it, stays clear.
  EXPECT_TRUE(pixel(32, 32).near(Rgba{100, 50, 25, 128}, 1)) << pixel(32, 32);
  EXPECT_EQ(pixel(4, 4), (Rgba{0, 0, 0, 0}));
}

TEST_F(SpriteTest, FlipsAndRotatedRectanglesShowTheRightTexels) {
  // Texels: row 0 (the top of the image) red, green; row 1 blue, white.
  const std::vector<uint8_t> rgba = {255, 0, 0,   255, 0,   255, 0,   255,
                                     0,   0, 255, 255, 255, 255, 255, 255};
  CCTexture2D* texture = zarntest::textureFromPixels(2, 2, rgba, false);
  ASSERT_NE(texture, nullptr);
  texture->useNearestFiltering();
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
      white{255, 255, 255, 255};
  struct Case {
    bool rotated, flipX, flipY;
    Rgba topLeft, topRight, bottomLeft, bottomRight;
  };
  // At scale 16, the 2 x 2 sprite covers 16 to 48, and each sample point is the centre of one 16 x
  // 16 texel square. In the rotated cases the left column (red over blue) becomes the bottom row
  // and the right column (green over white) the top row.
  const Case cases[] = {
      {false, false, false, red, green, blue, white},
      {false, true, false, green, red, white, blue},
      {false, false, true, blue, white, red, green},
      // Stored a quarter turn round: the texture's left column is the
      // sprite's bottom row.
      {true, false, false, green, white, red, blue},
      {true, true, false, white, green, blue, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotated " << c.rotated << " flipX " << c.flipX
                                    << " flipY " << c.flipY);
    clear(0, 0, 0, 0);
    CCSprite* sprite = CCSprite::createFromTexture(texture);
    sprite->setTextureRectFull(CCArea(0, 0, 2, 2), c.rotated, CCExtent(2, 2));
    sprite->setMirrorX(c.flipX);
    sprite->setMirrorY(c.flipY);
    sprite->setPosition(CCPos2(32, 32));
    sprite->setScale(16);
    sprite->visitTree();
    EXPECT_EQ(pixel(24, 40), c.topLeft);
    EXPECT_EQ(pixel(40, 40), c.topRight);
    EXPECT_EQ(pixel(24, 24), c.bottomLeft);
    EXPECT_EQ(pixel(40, 24), c.bottomRight);
  }
  texture->releaseRef();
}

TEST_F(SpriteTest, RotationTurnsTheSpriteClockwise) {
  // A 2 x 1 texture: red left, green right; a quarter turn clockwise puts
  // red on top.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  // At scale 16 the sprite is 32 x 16. Turned a quarter, it stands 16 wide (24 to 40) and 32 tall,
  // so (16, 32) lies outside it.
  CCTexture2D* texture = zarntest::textureFromPixels(2, 1, rgba, false);
  texture->useNearestFiltering();
  CCSprite* sprite = CCSprite::createFromTexture(texture);
  texture->releaseRef();
  sprite->setPosition(CCPos2(32, 32));
  sprite->setScale(16);
  sprite->setRotation(90);
  sprite->visitTree();
  EXPECT_EQ(pixel(32, 40), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixel(32, 24), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(pixel(16, 32), (Rgba{0, 0, 0, 0}));
}

TEST_F(SpriteTest, VisibleSpritesOfOnePassShareOneDrawCall) {
  CCSprite* parent = CCSprite::createFromTexture(texture_);
  CCSprite* child = CCSprite::createFromTextureRect(texture_, CCArea(0, 0, 4, 4));
  CCSprite* hidden = CCSprite::createFromTextureRect(texture_, CCArea(0, 0, 4, 4));
  hidden->setVisible(false);
  parent->addChild(child);
  parent->addChild(hidden);
  // The first visit pays the texture copy, so counting starts with the second visit.
  parent->visitTree();  // copies the texture into the atlas page once
  const uint32_t draws = e2d::drawCallCount;
  parent->visitTree();
  // Parent and child are drawn in one call, with the hidden child among them.
  EXPECT_EQ(e2d::drawCallCount, draws + 1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  // Detaches the children before the test ends.
  parent->clearChildren();
}

TEST_F(SpriteTest, ReorderingAChildToItsOwnZOrderDoesNothing) {
  CCSprite* parent = CCSprite::createFromTexture(texture_);
  CCSprite* child = CCSprite::createFromTexture(texture_);
  parent->addChildWithZ(child, 3);
  parent->visitTree();
  const uint32_t arrival = child->getArrivalOrder();
  // Re-setting the current z keeps the arrival order. A new z assigns a new arrival order along
  // with the new z.
  parent->changeChildZOrder(child, 3);
  EXPECT_EQ(child->getArrivalOrder(), arrival);
  parent->changeChildZOrder(child, 4);
  EXPECT_NE(child->getArrivalOrder(), arrival);
  EXPECT_EQ(child->getZOrder(), 4);
  parent->clearChildren();
}

TEST_F(SpriteTest, CurrentFrameIsInPixelsAndShowsTheSameRegion) {
  e2d::CCDirector::shared()->setPixelScale(2.0f);
  CCSprite* sprite = CCSprite::createFromTextureRect(texture_, CCArea(5, 10, 20, 30));
  // At pixel scale 2 the rectangle in points covers twice as many texels.
  EXPECT_FLOAT_EQ(sprite->getQuad().tr.u, 50.0f / 256);
  // The current frame is rebuilt in pixels (10, 20, 40, 60) and matches the shown region. A
  // rectangle one point taller does not count as showing it.
  e2d::CCSpriteFrame* frame = sprite->currentFrame();
  EXPECT_TRUE(frame->getRectInPixels().equals(CCArea(10, 20, 40, 60)));
  EXPECT_TRUE(frame->getRect().equals(CCArea(5, 10, 20, 30)));
  EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(CCExtent(40, 60)));
  EXPECT_EQ(frame->getTexture(), texture_);
  EXPECT_TRUE(sprite->isFrameShown(frame));
  CCSprite* other = CCSprite::createFromTextureRect(texture_, CCArea(5, 10, 20, 31));
  EXPECT_FALSE(other->isFrameShown(frame));
}

TEST_F(SpriteTest, FramesAndAnimationsAreFoundByName) {
  // Fresh caches, so only the frames stored below can be found.
  e2d::CCSpriteFrameCache::destroyShared();
  e2d::CCAnimationCache::destroyShared();
  e2d::CCSpriteFrame* walk0 = e2d::CCSpriteFrame::createFromPixels(
      texture_, CCArea(0, 0, 16, 16), false, CCPos2(), CCExtent(16, 16));
  e2d::CCSpriteFrame* walk1 = e2d::CCSpriteFrame::createFromPixels(
      texture_, CCArea(16, 0, 16, 8), false, CCPos2(), CCExtent(16, 8));
  e2d::CCSpriteFrameCache::shared()->frames()->putByString(walk0, "walk0");

  auto* named = new CCSprite();
  // Looks the name up in the shared frame cache; an unknown name makes init fail.
  EXPECT_TRUE(named->initFromFrameName("walk0"));
  EXPECT_TRUE(named->isFrameShown(walk0));
  auto* unknown = new CCSprite();
  EXPECT_FALSE(unknown->initFromFrameName("run0"));
  unknown->releaseRef();

  e2d::CCArray* frames = e2d::CCArray::createEmpty();
  frames->append(walk0);
  frames->append(walk1);
  e2d::CCAnimationCache::shared()->animations()->putByString(
      e2d::CCAnimation::createWithFrames(frames), "walk");
  // Index 1 of the walk animation's frames shows walk1, taking its 8-point height.
  named->showAnimationFrame("walk", 1);
  EXPECT_TRUE(named->isFrameShown(walk1));
  EXPECT_FLOAT_EQ(named->getContentSize().height, 8);
  // Unknown animations and frames past the end change nothing.
  named->showAnimationFrame("walk", 2);
  named->showAnimationFrame("run", 0);
  EXPECT_TRUE(named->isFrameShown(walk1));
  named->releaseRef();
  // Destroyed again so the shared caches do not carry these frames into other tests.
  e2d::CCSpriteFrameCache::destroyShared();
  e2d::CCAnimationCache::destroyShared();
}

}  // namespace
