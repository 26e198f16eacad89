#pragma once
// A fresh file-utilities instance over temporary bundle and documents folders.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/platform/CCFileUtils.h"
#include "host/paths.h"
#include "tests/support/temp_dir.h"

namespace zarntest {

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e2d::CCFileUtils::destroyShared();
    host::setResourceRoot(bundle_.path());
    host::setDataFolder(documents_.path());
    files_ = e2d::CCFileUtils::shared();
  }
  void TearDown() override {
    e2d::CCFileUtils::destroyShared();
    e2d::CCAutoreleasePoolStack::shared()->pop();
    host::resetPaths();
  }

  // The bundle's full path of a relative name.
  std::string inBundle(const std::string& name) const { return bundle_.path() + "/" + name; }

  TempDir bundle_;
  TempDir documents_;
  e2d::CCFileUtils* files_ = nullptr;
};

}  // namespace zarntest
