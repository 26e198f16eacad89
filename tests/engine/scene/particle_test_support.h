#pragma once
// Helpers for the particle tests: property-list text built from key/value
// pairs, textures made from pixels, and a fixture with a headless GL surface,
// temporary bundle and documents folders, and fresh engine caches.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/actions/CCScheduler.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "engine/scene/CCParticleSystemQuad.h"
#include "host/paths.h"
#include "tests/support/engine_gl.h"
#include "tests/support/headless_gl.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/temp_dir.h"

namespace particletest {

using Entries = std::vector<std::pair<std::string, std::string>>;

// An XML property list holding one dictionary of the entries as strings.
inline std::string plistOf(const Entries& entries) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& e : entries) out += "  <key>" + e.first + "</key><string>" + e.second + "</string>\n";
  return out + "</dict>\n</plist>\n";
}

class ParticleTest : public zarntest::GLTest {
 protected:
  void SetUp() override {
    zarntest::GLTest::SetUp();
    if (surface() == nullptr) GTEST_SKIP() << "no headless GL";
    e2d::CCAutoreleasePoolStack::destroyShared();
    e2d::CCFileUtils::destroyShared();
    e2d::CCTextureCache::destroyShared();
    host::setResourceRoot(bundle_.path());
    host::setDataFolder(documents_.path());
    // What the director does when it gets its GL view.
    e2d::CCConfiguration::shared()->probeGLCapabilities();
  }
  void TearDown() override {
    for (e2d::CCParticleSystem* s : made_) {
      s->stopAllActivity();
      s->releaseRef();
    }
    made_.clear();
    e2d::CCAutoreleasePoolStack::destroyShared();
    e2d::CCTextureCache::destroyShared();
    e2d::CCFileUtils::destroyShared();
    host::resetPaths();
    zarntest::GLTest::TearDown();
  }

  // A system with a pool of n that lives until the end of the test, outside
  // any tree; settings without randomness: everything else at zero.
  e2d::CCParticleSystemQuad* makeSystem(uint32_t n) {
    auto* s = new e2d::CCParticleSystemQuad();
    EXPECT_TRUE(s->initWithMaxParticles(n));
    made_.push_back(s);
    return s;
  }
  // Keeps a system (e.g. one made by createFromPlist) until the end of the test.
  e2d::CCParticleSystemQuad* keep(e2d::CCParticleSystemQuad* s) {
    if (s != nullptr) {
      s->retainRef();
      made_.push_back(s);
    }
    return s;
  }

  // A w x h texture of one colour, cached under the key: straight alpha from
  // raw pixels, or premultiplied alpha as decoded images come.
  static e2d::CCTexture2D* solidTexture(const char* key, int w, int h, uint8_t r, uint8_t g,
                                        uint8_t b, uint8_t a, bool premultiplied) {
    e2d::CCImage* image =
        zarntest::imageFromPixels(w, h, zarntest::solidPixels(w, h, r, g, b, a), premultiplied);
    EXPECT_NE(image, nullptr);
    if (image == nullptr) return nullptr;
    e2d::CCTexture2D* t = e2d::CCTextureCache::shared()->textureForImage(image, key);
    EXPECT_EQ(t->isAlphaPremultiplied(), premultiplied);
    image->releaseRef();
    return t;
  }

  static e2d::CCScheduler* scheduler() { return e2d::CCDirector::shared()->getScheduler(); }

  zarntest::TempDir bundle_;
  zarntest::TempDir documents_;
  std::vector<e2d::CCParticleSystem*> made_;
};

}  // namespace particletest
