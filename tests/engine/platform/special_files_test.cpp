// The engine's readers of content over files that are no files: a FIFO and
// a link to /dev/zero are refused at once, never waited on or read without
// end; a link to a regular file reads as the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/base/CCDictionary.h"
#include "engine/platform/CCCompression.h"
#include "engine/platform/CCFileUtils.h"
#include "tests/support/child_within.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Each reader, given the path; 0 when it refused the file.
struct Reader {
  const char* what;
  int (*read)(const std::string& path);
};

const Reader kReaders[] = {
    {"whole file", [](const std::string& p) {
       unsigned long size = 0;
       unsigned char* data = e2d::CCFileUtils::shared()->readFileBytes(p, "rb", &size);
       delete[] data;
       return data == nullptr && size == 0 ? 0 : 1;
     }},
    {"gzip file", [](const std::string& p) {
       unsigned char* data = nullptr;
       const int length = e2d::inflateGzipFile(p.c_str(), &data);
       std::free(data);
       return length < 0 ? 0 : 1;
     }},
    {"property list", [](const std::string& p) {
       return e2d::CCDictionary::createFromFileAutoreleased(p.c_str()) == nullptr ? 0 : 1;
     }},
};

TEST(SpecialContentFiles, EveryReaderRefusesAFifoOrADeviceAtOnce) {
  for (const zarntest::SpecialFile& special : zarntest::kEndlessFiles) {
    for (const Reader& reader : kReaders) {
      SCOPED_TRACE(std::string(reader.what) + " over " + special.what);
      zarntest::TempDir dir;
      const std::string path = dir.file("file");
      ASSERT_TRUE(special.make(path));
      EXPECT_EQ(zarntest::exitCodeWithin([&] { return reader.read(path); }), 0)
          << "-1: it waited or did not end";
    }
  }
}

TEST(SpecialContentFiles, ALinkToARegularFileReadsAsTheFile) {
  zarntest::TempDir dir;
  ASSERT_TRUE(dir.write("data.bin", "abc"));
  ASSERT_EQ(symlink(dir.file("data.bin").c_str(), dir.file("link.bin").c_str()), 0);
  unsigned long size = 0;
  unsigned char* data = e2d::CCFileUtils::shared()->readFileBytes(dir.file("link.bin"), "rb", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "abc");
  delete[] data;
}

}  // namespace
