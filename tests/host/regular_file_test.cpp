// The one opener every reader of the program goes through: a FIFO, a device
// or an endless file is refused at once, a huge one without reading it, and
// a regular file (or a link to one) is read whole up to its cap.
#include "host/regular_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host/store.h"
#include "host/user_defaults.h"
#include "tests/support/child_within.h"
#include "tests/support/peak_memory.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::size_t kCap = 1024 * 1024;

// Every kind of damaged file the readers meet, a folder among them.
const zarntest::SpecialFile kSpecials[] = {
    zarntest::kEndlessFiles[0],
    zarntest::kEndlessFiles[1],
    {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }},
    {"a sparse gigabyte", zarntest::makeSparseGigabyte},
};

TEST(RegularFileTest, ADamagedFileIsRefusedAtOnceWithoutFillingMemory) {
  for (const zarntest::SpecialFile& special : kSpecials) {
    SCOPED_TRACE(special.what);
    zarntest::TempDir dir;
    const std::string path = dir.file("file");
    ASSERT_TRUE(special.make(path));
    // In a child: a read that waits or grows without end is killed there.
    const int code = zarntest::exitCodeWithin([&path] {
      const long before = zarntest::peakResidentKb();
      std::string text;
      const host::FileStatus status = host::readRegularFile(path, kCap, text);
      const bool small = zarntest::peakResidentKb() - before < 16 * 1024;
      return status == host::FileStatus::kRefused && text.empty() && small ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "-1: it waited or did not end";
  }
}

TEST(RegularFileTest, ARegularFileOrALinkToOneIsReadWholeUpToItsCap) {
  zarntest::TempDir dir;
  ASSERT_TRUE(dir.write("at cap", std::string(kCap, 'a')));
  ASSERT_TRUE(dir.write("past cap", std::string(kCap + 1, 'b')));
  ASSERT_TRUE(dir.write("empty", ""));
  ASSERT_EQ(symlink(dir.file("at cap").c_str(), dir.file("link").c_str()), 0);
  std::string text;
  EXPECT_EQ(host::readRegularFile(dir.file("at cap"), kCap, text), host::FileStatus::kRead);
  EXPECT_EQ(text, std::string(kCap, 'a'));
  EXPECT_EQ(host::readRegularFile(dir.file("link"), kCap, text), host::FileStatus::kRead);
  EXPECT_EQ(text.size(), kCap);
  EXPECT_EQ(host::readRegularFile(dir.file("empty"), kCap, text), host::FileStatus::kRead);
  EXPECT_TRUE(text.empty());
  std::string reason;
  EXPECT_EQ(host::readRegularFile(dir.file("past cap"), kCap, text, &reason), host::FileStatus::kRefused);
  EXPECT_TRUE(text.empty());
  EXPECT_NE(reason.find("larger than"), std::string::npos) << reason;
  EXPECT_EQ(host::readRegularFile(dir.file("none"), kCap, text), host::FileStatus::kMissing);
}

// The user defaults and the store description over each damaged file: the
// same outcome as a damaged file of theirs, at once.
TEST(RegularFileTest, UserDefaultsAndStoreDescriptionRefuseADamagedFile) {
  for (const zarntest::SpecialFile& special : kSpecials) {
    SCOPED_TRACE(special.what);
    zarntest::TempDir dir;
    const std::string path = dir.file("defaults.json");
    ASSERT_TRUE(special.make(path));
    const int code = zarntest::exitCodeWithin([&path] {
      host::UserDefaults defaults(path);
      host::LocalStore store;
      const bool configured = store.configureFromFile(path);
      return !configured && !store.canMakePayments() && !defaults.hasKey("x") ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "-1: it waited or did not end";
  }
}

}  // namespace
