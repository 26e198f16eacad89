#include "host/user_defaults.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "host/paths.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(UserDefaultsTest, TypedValuesSurviveARestart) {
  zarntest::TempDir tmp;
  const std::string path = tmp.file("defaults.json");
  {
    host::UserDefaults d(path);
    d.setString("version", "1.0");
    d.setInteger("count", 3);
    d.setDouble("date", 1735689600.5);
    d.setBool("rated", true);
    ASSERT_TRUE(d.synchronize());
  }
  host::UserDefaults d(path);
  EXPECT_EQ(d.stringForKey("version"), "1.0");
  EXPECT_EQ(d.integerForKey("count"), 3);
  EXPECT_DOUBLE_EQ(d.doubleForKey("date"), 1735689600.5);
  EXPECT_TRUE(d.boolForKey("rated"));
  // Missing keys and other types read as the empty value.
  EXPECT_FALSE(d.hasKey("missing"));
  EXPECT_EQ(d.integerForKey("version"), 0);
  EXPECT_EQ(d.stringForKey("count"), "");
  EXPECT_FALSE(d.boolForKey("count"));
  d.removeObjectForKey("rated");
  EXPECT_FALSE(d.hasKey("rated"));
}

TEST(UserDefaultsTest, MissingOrCorruptFilesReadEmpty) {
  zarntest::TempDir tmp;
  for (const char* text : {"", "{\"count\": ", "[1, 2]", "\x01\xff garbage"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(tmp.write("defaults.json", text));
    host::UserDefaults d(tmp.file("defaults.json"));
    EXPECT_FALSE(d.hasKey("count"));
    d.setInteger("count", 1);
    ASSERT_TRUE(d.synchronize());
    d.reload();
    EXPECT_EQ(d.integerForKey("count"), 1);
  }
  host::UserDefaults none(tmp.file("nothing/here.json"));
  EXPECT_FALSE(none.hasKey("count"));
  EXPECT_FALSE(none.synchronize()) << "its folder does not exist";
}

TEST(UserDefaultsTest, WritesGoThroughATemporaryFile) {
  zarntest::TempDir tmp;
  host::UserDefaults d(tmp.file("defaults.json"));
  d.setString("k", "v");
  ASSERT_TRUE(d.synchronize());
  EXPECT_TRUE(zarntest::readFile(tmp.file("defaults.json.tmp")).empty());
  EXPECT_NE(zarntest::readFile(tmp.file("defaults.json")).find("\"k\""), std::string::npos);
}

TEST(UserDefaultsTest, ThreadsMaySetAndReadAtOnce) {
  zarntest::TempDir tmp;
  host::UserDefaults d(tmp.file("defaults.json"));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&d, t] {
      for (int i = 0; i < 200; ++i) {
        d.setInteger("k" + std::to_string(t), i);
        (void)d.integerForKey("k0");
        if (i % 50 == 0) d.synchronize();
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(d.integerForKey("k" + std::to_string(t)), 199);
}

TEST(UserDefaultsTest, TheStandardDefaultsLiveInTheDataFolder) {
  zarntest::TempDir a, b;
  host::setDataFolder(a.path());
  host::UserDefaults::standard().setInteger("n", 5);
  ASSERT_TRUE(host::UserDefaults::standard().synchronize());
  EXPECT_EQ(host::UserDefaults::standard().path(), a.file("defaults.json"));
  host::setDataFolder(b.path());
  EXPECT_FALSE(host::UserDefaults::standard().hasKey("n"));
  host::setDataFolder(a.path());
  EXPECT_EQ(host::UserDefaults::standard().integerForKey("n"), 5);
  host::resetPaths();
}

}  // namespace
