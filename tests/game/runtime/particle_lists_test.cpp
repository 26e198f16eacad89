// The game's particle effects made from the content's particle lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/CCFileUtils.h"
#include "engine/render/CCTextureCache.h"
#include "engine/scene/CCParticleSystemQuad.h"
#include "game/runtime/ParticleLists.h"
#include "host/paths.h"
#include "tests/support/engine_gl.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ParticleListsTest : public zarntest::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    if (HasFatalFailure()) return;
    e2d::CCFileUtils::destroyShared();
    e2d::CCTextureCache::destroyShared();
    host::setResourceRoot(root_.path());
  }
  void TearDown() override {
    e2d::CCTextureCache::destroyShared();
    e2d::CCFileUtils::destroyShared();
    host::resetPaths();
    EngineGLTest::TearDown();
  }
  zarntest::TempDir root_;
};

// The rain's list without its picture: the system is made and draws
// nothing, and the picture is named in the log once, however often the
// rain starts.
TEST_F(ParticleListsTest, AListWhosePictureIsNotThereNamesItOnce) {
  fs::copy_file(std::string(ZARN_CONTENT_DIR) + "/XiaYu.plist", root_.file("XiaYu.plist"));
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; ++i) {
    e2d::CCParticleSystemQuad* rain = createParticles("XiaYu.plist");
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->getTexture(), nullptr);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "e2d: image file raindrop.png cannot be found\n");
  // With the picture there, nothing is logged and the rain has its texture.
  fs::copy_file(std::string(ZARN_CONTENT_DIR) + "/raindrop.png", root_.file("raindrop.png"));
  e2d::CCFileUtils::shared()->clearPathCache();
  testing::internal::CaptureStdout();
  e2d::CCParticleSystemQuad* rain = createParticles("XiaYu.plist");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_NE(rain, nullptr);
  EXPECT_NE(rain->getTexture(), nullptr);
}

}  // namespace
