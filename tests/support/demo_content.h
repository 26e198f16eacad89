#pragma once
// GoogleTest fixture over the built demo content: the engine GL fixture, the
// resource root at the demo content, a temporary data folder, a 568 x 320
// window and English (or the language a test asks for). Header only: the
// content folder is a definition of the test programs.
#include "engine/base/CCGeometry.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCFileUtils.h"
#include "game/runtime/GameLanguage.h"
#include "host/paths.h"
#include "tests/support/engine_gl.h"
#include "tests/support/temp_dir.h"

namespace zarntest {

class DemoContentTest : public EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    if (HasFatalFailure()) return;
    host::setResourceRoot(ZARN_CONTENT_DIR);
    host::setDataFolder(data_.path());
    e2d::CCFileUtils::shared()->clearPathCache();
    e2d::CCDirector::shared()->setWindowSize(e2d::CCExtent(568, 320));
    gameLanguage = contentLanguage();
  }
  // The language whose folder the content is read from (0 English, 1 Chinese).
  virtual int contentLanguage() const { return 0; }
  void TearDown() override {
    gameLanguage = 0;
    host::resetPaths();
    e2d::CCFileUtils::shared()->clearPathCache();
    EngineGLTest::TearDown();
  }

  TempDir data_;
};

}  // namespace zarntest
