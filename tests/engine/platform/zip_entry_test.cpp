// Entries of zip archives, written here with minizip's own writer.
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <string>

#include "tests/engine/platform/file_utils_fixture.h"
#include "tests/engine/platform/zlib_fixtures.h"

namespace {

using zarntest::FileUtilsTest;

// Describes one archive member for writeZip. A nonzero method also selects compression level 6;
// stored entries use level 0.
struct Entry {
  std::string name;
  std::string content;
  int method;  // 0 stored, Z_DEFLATED
  // Raw entries carry their bytes as given, with the size and CRC stated here.
  bool raw = false;
  // These are used only when raw is true: zipCloseFileInZipRaw writes them into the headers
  // whatever the bytes are, so a test can state a size or CRC that the content does not match.
  unsigned long statedSize = 0;
  unsigned long statedCrc = 0;
};

// Creates a new archive at path and adds the entries in order. It returns true only if every open,
// write and close succeeded. Once ok is false, the && short-circuit skips the minizip calls for
// the remaining entries, but zipClose still runs and releases the handle.
bool writeZip(const std::string& path, const std::vector<Entry>& entries) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const Entry& e : entries) {
    zip_fileinfo info{};
    // With the last argument set to 1, minizip stores the content as given and does not compress
    // it. A raw deflated entry must therefore carry a raw-deflate stream.
    ok = ok && zipOpenNewFileInZip2(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    e.method, e.method ? 6 : 0, e.raw ? 1 : 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, e.content.data(),
                                   static_cast<unsigned>(e.content.size())) == ZIP_OK;
    if (e.raw) {
      ok = ok && zipCloseFileInZipRaw(zip, e.statedSize, e.statedCrc) == ZIP_OK;
    } else {
      ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// A crc32 seeded with 0 gives the standard CRC-32 of the whole string, the value that zip headers
// hold.
unsigned long crcOf(const std::string& s) {
  return crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size()));
}

class ZipEntries : public FileUtilsTest {
 protected:
  // Reads an entry; "<null>" when the read fails (size must then be 0).
  std::string read(const char* zip, const char* entry) {
    // Seeded with 99 so that a failed read which leaves size unchanged is caught by the check
    // below.
    unsigned long size = 99;
    unsigned char* data = files_->readFileBytesFromZip(zip, entry, &size);
    if (!data) {
      EXPECT_EQ(size, 0u);
      return "<null>";
    }
    // Built from data and size, so a non-null buffer with size 0 reads as "" (the "empty" entry).
    // The buffer is freed with delete[].
    std::string s(reinterpret_cast<char*>(data), size);
    delete[] data;
    return s;
  }
};

TEST_F(ZipEntries, EntriesAreReadWhateverTheirMethod) {
  // 300000 bytes, mostly 'z', with a letter at every seventh index (index 0 'a', 7 'h', 14 'o'),
  // to give a large deflated entry that must come back byte for byte.
  std::string big(300000, 'z');
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
  std::string zip = documents_.file("pack.zip");
  ASSERT_TRUE(writeZip(zip, {{"stored.txt", "plain bytes", 0},
                             {"dir/deflated.bin", big, Z_DEFLATED},
                             {"empty", "", Z_DEFLATED}}));
  // Each case pairs an entry name with the expected result of read, where "<null>" marks a failed
  // read.
  struct Case {
    const char* entry;
    std::string expected;
  } cases[] = {
      {"stored.txt", "plain bytes"},
      {"dir/deflated.bin", big},
      {"empty", ""},
      {"STORED.TXT", "<null>"},  // names compare case-sensitively
      {"absent", "<null>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(read(zip.c_str(), c.entry), c.expected);
  }
}

TEST_F(ZipEntries, MissingArgumentsAndArchivesGiveNothing) {
  std::string zip = documents_.file("pack.zip");
  ASSERT_TRUE(writeZip(zip, {{"a", "1", 0}}));
  ASSERT_TRUE(documents_.write("not-a-zip.zip", "just text, no archive here"));
  EXPECT_EQ(read(nullptr, "a"), "<null>");
  EXPECT_EQ(read(zip.c_str(), nullptr), "<null>");
  EXPECT_EQ(read("", "a"), "<null>");
  EXPECT_EQ(read(documents_.file("none.zip").c_str(), "a"), "<null>");
  EXPECT_EQ(read(documents_.file("not-a-zip.zip").c_str(), "a"), "<null>");
  // The archive path is used as given, not resolved through the bundle.
  ASSERT_TRUE(bundle_.write("inbundle.zip", zarntest::readFile(zip)));
  EXPECT_EQ(read("inbundle.zip", "a"), "<null>");
}

// An entry whose bytes do not match its stated CRC, or that yields fewer
// bytes than its stated size, is a failed read.
TEST_F(ZipEntries, ShortReadsAndCrcMismatchesFail) {
  std::string content = "the quick brown fox jumps over the lazy dog";
  // Window bits -15 give raw deflate with no zlib header, the form in which deflated zip entries
  // hold their data.
  std::string deflated = zarntest::deflateWith(content, -15);

  unsigned long n = content.size();
  unsigned long crc = crcOf(content);
  std::string zip = documents_.file("crafted.zip");
  // The good entries state the true size n (43) and CRC, so both the stored form and the deflated
  // form must read back.
  Entry good{"good", content, 0, true, n, crc};
  Entry goodDeflated{"good-deflated", deflated, Z_DEFLATED, true, n, crc};
  // crc ^ 1 flips the lowest bit and crc ^ 0x80000000 flips the highest, so a mismatch at either
  // end of the value must fail.
  Entry badCrc{"bad-crc", content, 0, true, n, crc ^ 1};
  Entry badCrcDeflated{"bad-crc-deflated", deflated, Z_DEFLATED, true, n, crc ^ 0x80000000};
  // These entries state 53 bytes but yield only 43.
  Entry shortStored{"short-stored", content, 0, true, n + 10, crc};
  Entry shortDeflated{"short-deflated", deflated, Z_DEFLATED, true, n + 10, crc};
  // The stated size 0xFFFFFFF0 is near the 32-bit limit, while the stream yields 43 bytes; the
  // read must still fail.
  Entry huge{"huge", deflated, Z_DEFLATED, true, 0xFFFFFFF0ul, crc};
  ASSERT_TRUE(writeZip(zip, {good, goodDeflated, badCrc, badCrcDeflated, shortStored,
                             shortDeflated, huge}));

  EXPECT_EQ(read(zip.c_str(), "good"), content);
  EXPECT_EQ(read(zip.c_str(), "good-deflated"), content);
  for (const char* entry :
       {"bad-crc", "bad-crc-deflated", "short-stored", "short-deflated", "huge"}) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(read(zip.c_str(), entry), "<null>");
  }
}

}  // namespace
