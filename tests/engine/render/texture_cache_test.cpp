// The texture cache: one texture per full path, shared; keys for images;
// dropping what nothing else holds; the loader chosen by the path.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "host/paths.h"
#include "tests/engine/render/pvr_fixtures.h"
#include "tests/support/headless_gl.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/temp_dir.h"

using e2d::CCTexture2D;
using e2d::CCTextureCache;

namespace {

class TextureCacheTest : public zarntest::GLTest {
 protected:
  void SetUp() override {
    zarntest::GLTest::SetUp();
    e2d::CCConfiguration::shared()->setMaxTextureSize(2048);
    e2d::CCConfiguration::shared()->setSupportsNonPowerOfTwo(true);
    e2d::CCFileUtils::destroyShared();
    host::setResourceRoot(bundle_.path());
    host::setDataFolder(documents_.path());
    CCTextureCache::destroyShared();
    cache_ = CCTextureCache::shared();
    png_ = zarntest::encodePng(4, 4, zarntest::solidPixels(4, 4, 10, 20, 30, 255), false);
  }
  void TearDown() override {
    CCTextureCache::destroyShared();
    e2d::CCAutoreleasePoolStack::shared()->pop();
    e2d::CCFileUtils::destroyShared();
    host::resetPaths();
    zarntest::GLTest::TearDown();
  }

  zarntest::TempDir bundle_;
  zarntest::TempDir documents_;
  CCTextureCache* cache_ = nullptr;
  std::string png_;
};

TEST_F(TextureCacheTest, LoadsEachFullPathOnceAndSharesIt) {
  ASSERT_TRUE(bundle_.write("pic.png", png_));
  CCTexture2D* first = cache_->textureForFile("pic.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->refCount(), 1u);  // the cache holds the only reference
  EXPECT_EQ(first->pixelWidth(), 4u);
  // The same name and the full path it resolves to give the same texture,
  // even after the file is gone (no second decode).
  ASSERT_TRUE(bundle_.write("pic.png", "no longer an image"));
  EXPECT_EQ(cache_->textureForFile("pic.png"), first);
  EXPECT_EQ(cache_->textureForFile(bundle_.file("pic.png")), first);
  EXPECT_EQ(cache_->findTexture("pic.png"), first);
  EXPECT_EQ(cache_->textureCount(), 1u);
}

TEST_F(TextureCacheTest, ChoosesTheDecoderByExtensionOrContent) {
  ASSERT_TRUE(bundle_.write("upper.PNG", png_));
  ASSERT_TRUE(bundle_.write("photo.jpeg", zarntest::encodeJpeg(4, 4, zarntest::solidPixels(4, 4, 9, 9, 9, 255), 90)));
  ASSERT_TRUE(bundle_.write("scan.tiff", zarntest::encodeTiff(4, 4, zarntest::solidPixels(4, 4, 9, 9, 9, 255), false)));
  ASSERT_TRUE(bundle_.write("web.webp", zarntest::encodeWebp(4, 4, zarntest::solidPixels(4, 4, 9, 9, 9, 9))));
  ASSERT_TRUE(bundle_.write("noext", png_));
  ASSERT_TRUE(bundle_.write("notes.txt", "just some text, no image at all"));
  ASSERT_TRUE(bundle_.write("a.pkm", std::string(80, '\0')));
  for (const char* name : {"upper.PNG", "photo.jpeg", "scan.tiff", "web.webp", "noext"}) {
    EXPECT_NE(cache_->textureForFile(name), nullptr) << name;
  }
  EXPECT_EQ(cache_->textureCount(), 5u);
  for (const char* name : {"notes.txt", "missing.png", "a.pkm", "a.pkm"}) {
    EXPECT_EQ(cache_->textureForFile(name), nullptr) << name;
  }
  EXPECT_EQ(cache_->textureCount(), 5u);
}

TEST_F(TextureCacheTest, PvrPathsGoToThePvrLoader) {
  const std::string levels = zarntest::rgbaLevels(4, 4, 3, 0x10203040);
  // The name mentions ".png" too; ".pvr" wins.
  ASSERT_TRUE(bundle_.write("tex.png.pvr", zarntest::pvrV2(4, 4, 0x12, 64 + 16 + 4, levels)));
  CCTexture2D* texture = cache_->textureForFile("tex.png.pvr");
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->hasMipmaps());
  // Until the pool drains the autorelease holds it: dropUnused keeps it.
  cache_->dropUnused();
  EXPECT_EQ(cache_->textureForFile("tex.png.pvr"), texture);
  e2d::CCAutoreleasePoolStack::shared()->pop();
  cache_->dropUnused();
  EXPECT_EQ(cache_->textureCount(), 0u);
}

TEST_F(TextureCacheTest, DropsWhatNothingElseHolds) {
  ASSERT_TRUE(bundle_.write("kept.png", png_));
  ASSERT_TRUE(bundle_.write("idle.png", png_));
  CCTexture2D* kept = cache_->textureForFile("kept.png");
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(cache_->textureForFile("idle.png"), nullptr);
  kept->retainRef();  // as a sprite would
  cache_->dropUnused();
  EXPECT_EQ(cache_->textureCount(), 1u);
  EXPECT_EQ(cache_->findTexture("kept.png"), kept);
  EXPECT_EQ(cache_->findTexture("idle.png"), nullptr);
  cache_->dropTexture("not-cached.png");
  cache_->dropTexture(nullptr);
  EXPECT_EQ(cache_->textureCount(), 1u);
  cache_->dropTexture("kept.png");
  EXPECT_EQ(cache_->textureCount(), 0u);
  EXPECT_EQ(kept->refCount(), 1u);
  kept->releaseRef();
  cache_->dropUnused();  // empty: nothing happens
}

TEST_F(TextureCacheTest, KeepsImageTexturesUnderTheirKey) {
  e2d::CCImage* image = new e2d::CCImage();
  const zarntest::Pixels white = zarntest::solidPixels(2, 2, 255, 255, 255, 255);
  ASSERT_TRUE(image->initFromRawBytes(white.data(), 16, 2, 2, 8, false));
  CCTexture2D* keyed = cache_->textureForImage(image, "cc_2x2_white_image");
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(cache_->textureForImage(image, "cc_2x2_white_image"), keyed);
  EXPECT_EQ(cache_->findTexture("cc_2x2_white_image"), keyed);
  CCTexture2D* own = cache_->textureForImage(image, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, keyed);
  EXPECT_EQ(own->refCount(), 1u);
  EXPECT_EQ(cache_->textureCount(), 1u);
  own->releaseRef();
  e2d::CCImage* empty = new e2d::CCImage();
  EXPECT_EQ(cache_->textureForImage(empty, "empty"), nullptr);
  EXPECT_EQ(cache_->findTexture("empty"), nullptr);
  empty->releaseRef();
  image->releaseRef();
}

// A file that cannot be found or decoded is named in the log the first time
// it is asked for, and never again, however often it is asked for.
TEST_F(TextureCacheTest, AnUnreadableFileIsLoggedOnceByName) {
  ASSERT_TRUE(bundle_.write("cut.png", png_.substr(0, png_.size() / 2)));
  ASSERT_TRUE(bundle_.write("bad.pvr", "not a texture"));
  struct Case {
    const char* name;
    std::string line;
  } cases[] = {
      {"gone.png", "e2d: image file gone.png cannot be found\n"},
      {"cut.png", "e2d: image file " + bundle_.file("cut.png") + " cannot be decoded\n"},
      {"bad.pvr", "e2d: image file " + bundle_.file("bad.pvr") + " cannot be read\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cache_->textureForFile(c.name), nullptr) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.name;
  }
  // While the file utilities' missing-file notification is off, a file that
  // is not there is not reported: the caller has a way round it.
  e2d::CCFileUtils::shared()->setNotifyOnMissingFile(false);
  testing::internal::CaptureStdout();
  EXPECT_EQ(cache_->textureForFile("probe.png"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  e2d::CCFileUtils::shared()->setNotifyOnMissingFile(true);
}

TEST_F(TextureCacheTest, LogsTheLogoBeforeResolving) {
  ASSERT_TRUE(bundle_.write("res/res/logo.png", png_));
  for (int i = 0; i < 2; ++i) {
    testing::internal::CaptureStdout();
    EXPECT_NE(cache_->textureForFile("res/res/logo.png"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("is loading logo"), std::string::npos);
  }
}

}  // namespace
