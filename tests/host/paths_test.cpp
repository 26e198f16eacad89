/*
 * Tests where the program finds its resource root and data folder: an explicit setting beats an
 * environment variable, which beats a default, and each answer ends in a slash. The data folder is
 * made on first use, intermediate folders included, and defaults to zarn under XDG_DATA_HOME.
 * TearDown resets settings and variables so that no test leaks into the next.
 */
#include "host/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/host/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

class PathsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    host::resetPaths();
    unsetenv("ZARN_RESOURCE_ROOT");
    unsetenv("ZARN_DATA_DIR");
  }
};

TEST_F(PathsTest, SettingBeatsEnvironmentBeatsDefault) {
  host::setDefaultResourceRoot("/default/content");
  EXPECT_EQ(host::resourceRoot(), "/default/content/");
  setenv("ZARN_RESOURCE_ROOT", "/from/env", 1);
  EXPECT_EQ(host::resourceRoot(), "/from/env/");
  host::setResourceRoot("/from/flag/");
  EXPECT_EQ(host::resourceRoot(), "/from/flag/");
}

TEST_F(PathsTest, DataFolderIsCreatedOnFirstUse) {
  zarntest::TempDir tmp;
  std::string wanted = tmp.file("a/b/zarn");
  host::setDataFolder(wanted);
  EXPECT_EQ(host::dataFolder(), wanted + "/");
  struct stat st {};
  // Asking for the folder made it, a and b included.
  ASSERT_EQ(stat(wanted.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(PathsTest, DataFolderDefaultsUnderXdgDataHome) {
  zarntest::TempDir tmp;
  zarntest::ScopedEnv xdg("XDG_DATA_HOME", tmp.path().c_str());
  EXPECT_EQ(host::dataFolder(), tmp.path() + "/zarn/");
}

}  // namespace
