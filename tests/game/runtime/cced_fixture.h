#pragma once
// Fixture of the sprite-animation tests: the engine GL fixture with a pixel
// projection, a fresh resource root with English as the language, and
// helpers that write animation files and pictures with the project's own
// writers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/CCFileUtils.h"
#include "engine/render/CCTextureCache.h"
#include "game/runtime/CcedSprite.h"
#include "game/runtime/GameLanguage.h"
#include "host/paths.h"
#include "tests/support/engine_gl.h"
#include "tests/support/gl_draw.h"
#include "tests/support/temp_dir.h"
#include "tools/formats/CedsFile.h"
#include "tools/formats/ImageFile.h"

namespace ccedtest {

// A patch record of a picture's top-left w x h pixels.
inline zarnformats::CedsPatch patch(int image, int w, int h, int opacity = 255) {
  zarnformats::CedsPatch p;
  p.image = image;
  p.width = w;
  p.height = h;
  p.opacity = opacity;
  return p;
}

inline zarnformats::CedsFrame frame(std::vector<zarnformats::CedsPatchRef> refs) {
  zarnformats::CedsFrame f;
  f.patches = std::move(refs);
  return f;
}

class CcedTest : public zarntest::EngineGLTest {
 protected:
  void SetUp() override {
    zarntest::EngineGLTest::SetUp();
    if (HasFatalFailure()) return;
    zarntest::usePixelProjection(surfaceWidth(), surfaceHeight());
    host::setResourceRoot(tmp_.file("bundle"));
    host::setDataFolder(tmp_.file("data"));
    e2d::CCFileUtils::shared()->clearPathCache();
    gameLanguage = 0;
  }
  void TearDown() override {
    for (CCED_Sprite* s : sprites_) s->releaseRef();
    sprites_.clear();
    for (const std::string& p : pictures_) e2d::CCTextureCache::shared()->dropTexture(p.c_str());
    gameLanguage = 0;
    host::resetPaths();
    e2d::CCFileUtils::shared()->clearPathCache();
    zarntest::EngineGLTest::TearDown();
  }

  // Writes raw bytes as a file of the current language's folder.
  void writeBytes(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(tmp_.write("bundle/" + std::string(languageFolder()) + name, bytes));
  }
  void writeAnimation(const std::string& name, const zarnformats::CedsFile& file) {
    writeBytes(name, asString(zarnformats::writeCeds(file)));
  }
  // "<id>.png" of one colour in the current language's folder.
  void writePicture(int id, int w, int h, zarnformats::Rgba fill = {255, 255, 255, 255}) {
    const std::string name = std::to_string(id) + ".png";
    writeBytes(name, asString(zarnformats::encodePng(zarnformats::Picture(w, h, fill))));
    pictures_.push_back(std::string(languageFolder()) + name);
  }
  // A sprite released when the test ends.
  CCED_Sprite* load(const std::string& name) {
    auto* s = new CCED_Sprite(name.c_str());
    sprites_.push_back(s);
    return s;
  }

  static std::string asString(const zarnformats::Bytes& b) { return std::string(b.begin(), b.end()); }

  zarntest::TempDir tmp_;

 private:
  std::vector<CCED_Sprite*> sprites_;
  std::vector<std::string> pictures_;
};

}  // namespace ccedtest
