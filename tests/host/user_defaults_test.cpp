/*
 * Checks host::UserDefaults, a key-value table kept in a JSON file. Setters change the table in
 * memory, synchronize writes it out through a temporary file and reports whether that worked, and
 * a new object or reload reads it back. Unreadable files, nested values and text that is not UTF-8
 * lead to an empty table or a refused set, each with a line on stderr. Other tests run forked
 * writers against one file and several threads against one object. The last test checks that
 * standard() follows the folder set by setDataFolder.
 */
#include "host/user_defaults.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "host/paths.h"
#include "tests/support/temp_dir.h"

namespace {

// Values one object writes and synchronizes are read back by a new object on the same path.
// Reading a key as a type it was not stored with gives that type's empty value.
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
  // An empty file, cut-off JSON, a top-level array and bytes that are not JSON all read as an
  // empty table. A later write replaces them with a file that reads back correctly.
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
  // A path whose folder does not exist reads empty, and synchronize fails on it.
  host::UserDefaults none(tmp.file("nothing/here.json"));
  EXPECT_FALSE(none.hasKey("count"));
  EXPECT_FALSE(none.synchronize()) << "its folder does not exist";
}

// Builds levels opening brackets followed by as many closing ones; for example, 3 gives [[[]]].
std::string nestedArrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The file holds a flat table of settings. A nested value of any depth is
// refused while parsing (one log line, read as a damaged file), so a deep
// file can neither exhaust the stack nor be written back grown.
TEST(UserDefaultsTest, NestedValuesMakeTheFileReadAsDamaged) {
  // Deep arrays at 58000 and 10000 levels, a bare deep array, and shallow lists, tables or an
  // empty table are all refused, so any nesting at all counts, not only deep nesting.
  const std::string cases[] = {
      "{\"count\": 1, \"deep\": " + nestedArrays(58000) + "}",
      nestedArrays(58000),
      "{\"count\": 1, \"deep\": " + nestedArrays(10000) + "}",
      "{\"count\": 1, \"list\": [1, 2]}",
      "{\"count\": 1, \"table\": {\"a\": 1}}",
      "{\"count\": 1, \"empty\": {}}",
  };
  zarntest::TempDir tmp;
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    ASSERT_TRUE(tmp.write("defaults.json", text));
    // Stderr is captured around the constructor to check the single log line that names the file.
    testing::internal::CaptureStderr();
    host::UserDefaults d(tmp.file("defaults.json"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "user defaults: " + tmp.file("defaults.json") + " is not readable, starting empty\n");
    EXPECT_FALSE(d.hasKey("count"));
    d.setInteger("count", 2);
    ASSERT_TRUE(d.synchronize());
    // The rewritten file is under 64 bytes, which shows the refused nested value was not written
    // back.
    EXPECT_LT(zarntest::readFile(tmp.file("defaults.json")).size(), 64u);
    d.reload();
    EXPECT_EQ(d.integerForKey("count"), 2);
  }
}

TEST(UserDefaultsTest, TextThatIsNotUtf8IsRefused) {
  zarntest::TempDir tmp;
  host::UserDefaults d(tmp.file("defaults.json"));
  ASSERT_TRUE(d.setString("version", "1.0"));
  // Each malformed sequence is refused both as a value and as a key, logs a line containing not
  // UTF-8, and leaves the stored value as it was.
  for (const char* bad : {"\xff", "a\x80", "\xc0\x80", "\xe0\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                          "\xe2\x82", "\xf0\x9d\x84"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bad)));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(d.setString("version", bad));
    EXPECT_FALSE(d.setString(bad, "1.1"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not UTF-8"), std::string::npos);
    EXPECT_EQ(d.stringForKey("version"), "1.0");
    ASSERT_TRUE(d.synchronize());
  }
  // The empty string and well-formed sequences of one to four bytes survive a write and a reload
  // unchanged.
  for (const char* good : {"", "plain", "caf\xc3\xa9", "\xe2\x82\xac", "\xe8\xa7\x92", "\xf0\x9d\x84\x9e",
                           "\xf4\x8f\xbf\xbf"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(good)));
    EXPECT_TRUE(d.setString("version", good));
    ASSERT_TRUE(d.synchronize());
    d.reload();
    EXPECT_EQ(d.stringForKey("version"), good);
  }
}

std::vector<std::string> temporaryFiles(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  // Keeps every name that contains .tmp anywhere, which catches both the bare .tmp name and the
  // per-writer names carrying a process id.
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.find(".tmp") != std::string::npos) names.push_back(name);
  }
  closedir(dir);
  return names;
}

// What writers stopped mid-write left behind goes; the file of a writer that
// still runs stays.
TEST(UserDefaultsTest, LeftoverTemporaryFilesOfEndedWritersAreRemoved) {
  // A child that has already exited and been reaped gives a process id that belongs to no running
  // writer.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  zarntest::TempDir tmp;
  // This name uses this process's own id, so it belongs to a writer that is still running and must
  // be kept.
  const std::string running = "defaults.json.tmp." + std::to_string(getpid()) + ".abc123";
  ASSERT_TRUE(tmp.write("defaults.json.tmp", "{\"half"));
  ASSERT_TRUE(tmp.write("defaults.json.tmp." + std::to_string(ended) + ".x1y2z3", "{\"half"));
  ASSERT_TRUE(tmp.write(running, "{\"half"));
  ASSERT_TRUE(tmp.write("other.json.tmp", "{}"));
  host::UserDefaults d(tmp.file("defaults.json"));
  d.setInteger("count", 1);
  ASSERT_TRUE(d.synchronize());
  std::vector<std::string> left = temporaryFiles(tmp.path());
  std::sort(left.begin(), left.end());
  // By the time synchronize returns, only the running writer's file and another table's file
  // remain; the bare leftover and the ended process's file are gone.
  EXPECT_EQ(left, (std::vector<std::string>{running, "other.json.tmp"}));
}

// Two processes on one data folder: each write goes through a temporary
// file of its own, so every write succeeds and the file is always one
// writer's whole table.
TEST(UserDefaultsTest, TwoProcessesWritingOneFileNeverMixTheirWrites) {
  zarntest::TempDir tmp;
  const std::string path = tmp.file("defaults.json");
  std::vector<pid_t> writers;
  for (int w = 0; w < 2; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      host::UserDefaults d(path);
      // Each child stores 4000 copies of its own letter and synchronizes 300 times. It exits with
      // 1 if any synchronize failed.
      d.setString("writer", std::string(4000, static_cast<char>('a' + w)));
      int failures = 0;
      for (int i = 0; i < 300; ++i) {
        d.setInteger("count", i);
        if (!d.synchronize()) ++failures;
      }
      _exit(failures == 0 ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    writers.push_back(pid);
  }
  for (pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
  }
  host::UserDefaults d(path);
  // Both writers end at count 299, so whichever write lands last, the reread table holds 299 and a
  // whole 4000-byte writer string, and no temporary file is left behind.
  EXPECT_EQ(d.integerForKey("count"), 299);
  EXPECT_EQ(d.stringForKey("writer").size(), 4000u);
  EXPECT_TRUE(temporaryFiles(tmp.path()).empty());
}

TEST(UserDefaultsTest, WritesGoThroughATemporaryFile) {
  zarntest::TempDir tmp;
  host::UserDefaults d(tmp.file("defaults.json"));
  d.setString("k", "v");
  ASSERT_TRUE(d.synchronize());
  // The fixed .tmp name reads as empty after a write, while the data itself is in defaults.json.
  EXPECT_TRUE(zarntest::readFile(tmp.file("defaults.json.tmp")).empty());
  EXPECT_NE(zarntest::readFile(tmp.file("defaults.json")).find("\"k\""), std::string::npos);
}

TEST(UserDefaultsTest, ThreadsMaySetAndReadAtOnce) {
  zarntest::TempDir tmp;
  host::UserDefaults d(tmp.file("defaults.json"));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Four threads each set their own key, read k0 and sometimes synchronize, all at once. Every
    // key must end at 199, the last value its thread set.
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

// standard() follows setDataFolder: a value saved under folder a is not seen under b and comes
// back once a is set again. resetPaths restores the paths for later tests.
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
