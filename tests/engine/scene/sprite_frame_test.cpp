/*
 * Checks sprite frames and the frame and animation caches. A frame keeps the pixel values it was
 * given and divides them by the director's pixel scale for its point values, and a copy recomputes
 * the points at the scale in force when it is made. The tests also trace texture reference counts
 * through frames, copies and setTexture, check that a file frame asks the texture cache each time,
 * and check that a cache name alias is followed only one step. SetUp and TearDown destroy both
 * shared caches, so each test starts and ends with fresh ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/CCDictionary.h"
#include "engine/base/CCString.h"
#include "engine/director/CCDirector.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "engine/scene/CCAnimationCache.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "tests/engine/scene/sprite_test_support.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using e2d::CCArea;
using e2d::CCExtent;
using e2d::CCPos2;
using e2d::CCSpriteFrame;
using e2d::CCSpriteFrameCache;

class SpriteFrameTest : public spritetest::SpriteGLTest {
 protected:
  void SetUp() override {
    SpriteGLTest::SetUp();
    CCSpriteFrameCache::destroyShared();
    e2d::CCAnimationCache::destroyShared();
    // A 128 x 64 opaque white texture; its count starts at 1, so a frame holding it gives 2.
    texture_ = keptSolidTexture(128, 64, 255, 255, 255, 255, false);
    ASSERT_NE(texture_, nullptr);
  }
  void TearDown() override {
    CCSpriteFrameCache::destroyShared();
    e2d::CCAnimationCache::destroyShared();
    SpriteGLTest::TearDown();
  }
  e2d::CCTexture2D* texture_ = nullptr;
};

TEST_F(SpriteFrameTest, PixelValuesAreKeptAndPointValuesDividedByThePixelScale) {
  e2d::CCDirector::shared()->setPixelScale(2.0f);
  // At scale 2, the pixel rectangle (10, 20, 64, 32) becomes (5, 10, 32, 16) in points, offset (4,
  // -2) becomes (2, -1) and size 80 x 40 becomes 40 x 20. The texture count rises to 2 because the
  // frame holds it.
  CCSpriteFrame* frame = CCSpriteFrame::createFromPixels(texture_, CCArea(10, 20, 64, 32), true,
                                                         CCPos2(4, -2), CCExtent(80, 40));
  EXPECT_TRUE(frame->getRect().equals(CCArea(5, 10, 32, 16)));
  EXPECT_TRUE(frame->getOffset().equals(CCPos2(2, -1)));
  EXPECT_TRUE(frame->getOriginalSize().equals(CCExtent(40, 20)));
  EXPECT_TRUE(frame->getRectInPixels().equals(CCArea(10, 20, 64, 32)));
  EXPECT_TRUE(frame->getOffsetInPixels().equals(CCPos2(4, -2)));
  EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(CCExtent(80, 40)));
  EXPECT_TRUE(frame->isRotated());
  EXPECT_EQ(frame->getTexture(), texture_);
  EXPECT_EQ(texture_->refCount(), 2u);

  // A copy keeps the pixels and recomputes the points at today's scale.
  e2d::CCDirector::shared()->setPixelScale(1.0f);
  // At scale 1 the copy's points equal its pixels. The copy is owned by the test (count 1) and
  // holds the texture too, raising its count to 3 until the copy is released.
  auto* copy = static_cast<CCSpriteFrame*>(frame->makeCopy());
  EXPECT_EQ(copy->refCount(), 1u);
  EXPECT_TRUE(copy->getRect().equals(CCArea(10, 20, 64, 32)));
  EXPECT_TRUE(copy->getOffset().equals(CCPos2(4, -2)));
  EXPECT_TRUE(copy->isRotated());
  EXPECT_EQ(copy->getTexture(), texture_);
  EXPECT_EQ(texture_->refCount(), 3u);
  copy->releaseRef();
  EXPECT_EQ(texture_->refCount(), 2u);
}

TEST_F(SpriteFrameTest, SettingTheOwnTextureAgainKeepsItsCount) {
  CCSpriteFrame* frame = CCSpriteFrame::createFromPixels(texture_, CCArea(0, 0, 8, 8), false,
                                                         CCPos2(), CCExtent(8, 8));
  // Setting the texture the frame already holds leaves the count unchanged. Setting null releases
  // it back to the fixture's single reference.
  frame->setTexture(texture_);
  EXPECT_EQ(texture_->refCount(), 2u);
  frame->setTexture(nullptr);
  EXPECT_EQ(texture_->refCount(), 1u);
  EXPECT_EQ(frame->getTexture(), nullptr);
}

TEST_F(SpriteFrameTest, FrameOfAFileAsksTheTextureCacheEachTimeAndKeepsNothing) {
  zarntest::TempDir dir;
  ASSERT_TRUE(dir.write("tiles.png",
                        zarntest::encodePng(4, 4, zarntest::solidPixels(4, 4, 9, 9, 9, 255), true)));
  const std::string path = dir.file("tiles.png");
  auto* frame = new CCSpriteFrame();
  ASSERT_TRUE(frame->initFromFilePixels(path.c_str(), CCArea(0, 0, 2, 2), false, CCPos2(),
                                        CCExtent(2, 2)));
  e2d::CCTexture2D* texture = frame->getTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(frame->getTexture(), texture);
  // The frame holds no reference of its own, so only the texture cache does.
  EXPECT_EQ(texture->refCount(), 1u);  // the cache's only
  // The cache's entry is dropped before the frame goes.
  e2d::CCTextureCache::shared()->dropTexture(path.c_str());
  frame->releaseRef();

  auto* missing = new CCSpriteFrame();
  // The init result is not checked; only the null texture for an empty path is.
  missing->initFromFilePixels("", CCArea(), false, CCPos2(), CCExtent());
  EXPECT_EQ(missing->getTexture(), nullptr);
  missing->releaseRef();
}

TEST_F(SpriteFrameTest, FrameCacheFindsNamesAndFollowsAnAliasOneStep) {
  CCSpriteFrameCache* cache = CCSpriteFrameCache::shared();
  EXPECT_EQ(cache->frameNamed("hero"), nullptr);
  EXPECT_EQ(e2d::CCAnimationCache::shared()->animationNamed("hero"), nullptr);

  CCSpriteFrame* frame = CCSpriteFrame::createFromPixels(texture_, CCArea(0, 0, 8, 8), false,
                                                         CCPos2(), CCExtent(8, 8));
  // The cache's maps are filled directly: one frame and three aliases, player to hero, avatar to
  // player, and phantom to a missing ghost.
  cache->frames()->putByString(frame, "hero");
  cache->aliases()->putByString(e2d::CCString::createFrom("hero"), "player");
  cache->aliases()->putByString(e2d::CCString::createFrom("player"), "avatar");
  cache->aliases()->putByString(e2d::CCString::createFrom("ghost"), "phantom");
  struct Case {
    const char* name;
    CCSpriteFrame* expected;
  };
  // player reaches hero in one step. avatar would need two steps and gets null, as do an alias to
  // a missing name, an unknown name and a null name.
  const Case cases[] = {
      {"hero", frame}, {"player", frame}, {"avatar", nullptr}, {"phantom", nullptr},
      {"nobody", nullptr}, {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cache->frameNamed(c.name), c.expected) << (c.name ? c.name : "(null)");
  }
}

TEST_F(SpriteFrameTest, DestroyingTheCachesTwiceIsHarmlessAndANewCacheIsEmpty) {
  CCSpriteFrame* frame = CCSpriteFrame::createFromPixels(texture_, CCArea(0, 0, 8, 8), false,
                                                         CCPos2(), CCExtent(8, 8));
  frame->retainRef();
  CCSpriteFrameCache::shared()->frames()->putByString(frame, "hero");
  // The frame's count rises from 2 (the pool's and the extra retain) to 3 when the cache stores
  // it.
  EXPECT_EQ(frame->refCount(), 3u);  // us, the pool, the cache
  CCSpriteFrameCache::destroyShared();
  // The second destroy of an already destroyed cache changes nothing, and the count drops only by
  // the cache's one reference.
  CCSpriteFrameCache::destroyShared();
  EXPECT_EQ(frame->refCount(), 2u);
  // shared() makes a new, empty cache.
  EXPECT_EQ(CCSpriteFrameCache::shared()->frameNamed("hero"), nullptr);
  frame->releaseRef();

  // The animation cache follows the same pattern: destroyed twice, then found empty.
  e2d::CCAnimationCache::destroyShared();
  e2d::CCAnimationCache::destroyShared();
  EXPECT_EQ(e2d::CCAnimationCache::shared()->animationNamed("walk"), nullptr);
}

}  // namespace
