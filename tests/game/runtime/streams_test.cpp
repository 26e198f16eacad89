#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game/runtime/InputStream.h"
#include "game/runtime/OutputStream.h"
#include "game/runtime/SaveBlock.h"
#include "tests/game/runtime/runtime_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

using RVX::InputStream;
using RVX::OutputStream;
using zarntest::bytes;
using zarntest::readFile;

class StreamsTest : public zarntest::RuntimeFilesTest {};

struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};

TEST_F(StreamsTest, EveryValueEncodingRoundTripsThroughASaveFile) {
  const int byteValues[] = {-128, -1, 0, 1, 127, 255, 0x1234};
  const int shortValues[] = {-32768, -2, -1, 0, 1, 32767, 65534, 0x12345};
  const int intValues[] = {INT_MIN, -2, -1, 0, 1, 0x12345678, INT_MAX};
  const char* texts[] = {"ABC", "", "\xe7\xa1\xae\xe5\xae\x9a", "line\nfeed"};
  const char raw[] = {0, 1, '\x7f', '\x80', '\xff'};

  OutputStream out;
  ASSERT_TRUE(out.open("gameSave1", 1048576));
  for (int v : byteValues) out.writeByte(v);
  out.writeBoolean(true);
  out.writeBoolean(false);
  out.writeBoolean(7);  // any non-zero value is true
  for (int v : shortValues) out.writeShort(v);
  for (int v : shortValues) out.writeShort(v);
  for (int v : intValues) out.writeInt(v);
  for (const char* t : texts) out.writeUTF(t);
  out.writeBytes(raw, sizeof raw);
  int64_t written = out.position();
  EXPECT_FALSE(out.failed());
  ASSERT_TRUE(out.close());
  EXPECT_EQ(out.position(), written);  // close leaves the position alone

  InputStream in;
  ASSERT_TRUE(in.open("gameSave1"));
  for (int v : byteValues) EXPECT_EQ(in.readByte(), static_cast<int8_t>(v)) << v;
  EXPECT_TRUE(in.readBoolean());
  EXPECT_FALSE(in.readBoolean());
  int64_t at = in.position();
  EXPECT_TRUE(in.readBoolean());
  EXPECT_EQ(in.buffer()[at], 1);  // written as 01
  for (int v : shortValues) EXPECT_EQ(in.readShort(), static_cast<int16_t>(v)) << v;
  for (int v : shortValues) EXPECT_EQ(in.readUnsignedShort(), static_cast<uint16_t>(v)) << v;
  for (int v : intValues) EXPECT_EQ(in.readInt(), v);
  std::unique_ptr<char[]> s0(in.readUTF());
  ASSERT_NE(s0, nullptr);
  EXPECT_STREQ(s0.get(), "ABC");
  EXPECT_EQ(in.readUTF(), nullptr);  // the empty text reads as none
  std::unique_ptr<char, FreeDeleter> s2(in.readUTFMalloc());
  EXPECT_STREQ(s2.get(), texts[2]);
  std::unique_ptr<char[]> s3(in.readUTF());
  EXPECT_STREQ(s3.get(), texts[3]);
  char back[sizeof raw];
  in.readBytes(back, sizeof back);
  EXPECT_EQ(std::memcmp(back, raw, sizeof raw), 0);
  EXPECT_EQ(in.position(), written);
  EXPECT_EQ(in.length(), 0u);  // save files keep a length of 0
  EXPECT_FALSE(in.failed());
  in.close();
  EXPECT_EQ(in.buffer(), nullptr);
  EXPECT_EQ(in.position(), 0);
}

TEST_F(StreamsTest, ReadsDecodeBigEndianValuesAsTheFormatSays) {
  writeResource("res_En/", "values.bin",
                bytes({0xFF, 0xFE, 0xFF, 0xFE, 0x80, 0x3F, 0x80, 0x00, 0x00, 0xC0, 0x49, 0x0F, 0xDB}));
  InputStream in;
  ASSERT_TRUE(in.open("values.bin"));
  EXPECT_EQ(in.length(), 13u);
  EXPECT_EQ(in.readShort(), -2);
  EXPECT_EQ(in.readUnsignedShort(), 65534);
  EXPECT_EQ(in.readByte(), -128);
  EXPECT_EQ(in.readFloat(), 1.0f);
  EXPECT_EQ(in.readFloatBits(), 0xC0490FDBu);
  EXPECT_FALSE(in.failed());
  in.close();
}

TEST_F(StreamsTest, EmptyStringIsNoneForReadUTFAndEmptyForReadUTFMalloc) {
  writeResource("res_En/", "s.bin", bytes({0, 0, 0, 3, 'A', 'B', 'C', 0, 0}));
  InputStream in;
  ASSERT_TRUE(in.open("s.bin"));
  EXPECT_EQ(in.readUTF(), nullptr);
  EXPECT_EQ(in.position(), 2);
  std::unique_ptr<char[]> abc(in.readUTF());
  EXPECT_STREQ(abc.get(), "ABC");
  EXPECT_EQ(in.position(), 7);
  std::unique_ptr<char, FreeDeleter> empty(in.readUTFMalloc());
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty.get(), "");
  EXPECT_EQ(in.position(), 9);
  in.close();
}

TEST_F(StreamsTest, WrittenSaveIsOneWholeBlockWithAZeroTail) {
  OutputStream out;
  ASSERT_TRUE(out.open("gameSet", 1048576));
  EXPECT_EQ(out.path(), savePath("gameSet"));
  for (int i = 0; i < 300; ++i) out.writeByte(i | 1);
  ASSERT_TRUE(out.close());
  EXPECT_EQ(out.buffer(), nullptr);
  std::string file = readFile(savePath("gameSet"));
  ASSERT_EQ(file.size(), RVX::kSaveBlockSize);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(static_cast<uint8_t>(file[i]), static_cast<uint8_t>(i | 1));
  EXPECT_EQ(file.find_first_not_of('\0', 300), std::string::npos);
  struct stat st {};
  EXPECT_NE(stat(savePath("gameSet.tmp").c_str(), &st), 0);  // no temporary left behind
}

TEST_F(StreamsTest, ShortSaveReadsAsZerosUpToTheBlockAndLongSaveIsCut) {
  writeSave("gameSave2", std::string(100, '\x55'));
  InputStream in;
  ASSERT_TRUE(in.open("gameSave2"));
  EXPECT_EQ(in.limit(), RVX::kSaveBlockSize);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(in.readByte(), 0x55);
  for (uint32_t i = 100; i < RVX::kSaveBlockSize; ++i) ASSERT_EQ(in.buffer()[i], 0) << i;

  std::string longer(RVX::kSaveBlockSize + 50, '\x01');
  writeSave("gameSave3", longer);
  ASSERT_TRUE(in.open("gameSave3"));  // reopening replaces the buffer
  EXPECT_EQ(in.position(), 0);
  in.skip(RVX::kSaveBlockSize - 1);
  EXPECT_EQ(in.readByte(), 1);
  EXPECT_FALSE(in.failed());
  EXPECT_EQ(in.readByte(), 0);  // the 409,601st byte is not part of the save
  EXPECT_TRUE(in.failed());
  in.close();
}

TEST_F(StreamsTest, SaveNamesComeFromTheDataFolderAndOthersFromTheLanguageFolder) {
  writeSave("gameWarehouse", bytes({0x12}));
  writeResource("res_Chs/", "only_cn.bin", bytes({1, 2, 3}));
  InputStream in;
  EXPECT_TRUE(in.open("gameWarehouse"));
  EXPECT_EQ(in.readByte(), 0x12);
  EXPECT_FALSE(in.open("only_cn.bin"));  // English reads res_En/
  EXPECT_EQ(in.readByte(), 0);           // the open save is left as it was
  gameLanguage = 1;
  ASSERT_TRUE(in.open("only_cn.bin"));
  EXPECT_EQ(in.length(), 3u);
  EXPECT_EQ(in.readByte(), 1);
  EXPECT_FALSE(in.open("gameSave1"));  // no such save yet
  EXPECT_FALSE(in.open("missing.bin"));
  EXPECT_FALSE(in.open(nullptr));
  // A folder where a file should be is no file.
  writeResource("res_Chs/", "folder.bin/inside", "x");
  ASSERT_TRUE(tmp_.write("data/gameSave2/inside", "x"));
  EXPECT_FALSE(in.open("folder.bin"));
  EXPECT_FALSE(in.open("gameSave2"));
  in.close();
}

// A resource read in parts keeps to the content cap that bounds a whole
// read: a 1 TiB sparse file is refused either way, and the reason says so.
TEST_F(StreamsTest, AResourcePastTheContentCapIsRefusedWholeAndInParts) {
  writeResource("res_En/", "huge.bin", "");
  ASSERT_EQ(truncate(tmp_.file("bundle/res_En/huge.bin").c_str(), off_t{1} << 40), 0);
  writeResource("res_En/", "small.bin", bytes({1, 2, 3, 4}));
  InputStream in;
  EXPECT_FALSE(in.open("huge.bin"));
  EXPECT_FALSE(in.openResourcePart("huge.bin", 0, 16));
  EXPECT_EQ(InputStream::resourceProblem("huge.bin"), "larger than the content cap of 256 MiB");
  ASSERT_TRUE(in.openResourcePart("small.bin", 1, 2));
  EXPECT_EQ(in.readShort(), 0x0203);
  EXPECT_EQ(InputStream::resourceProblem("small.bin"), "");
  EXPECT_EQ(InputStream::resourceProblem("gone.bin"), "No such file or directory");
  in.close();
}

// Counts taken from a file may claim more than the file holds.
TEST_F(StreamsTest, ReadPastTheEndFailsAndYieldsZerosFromThenOn) {
  writeResource("res_En/", "short.bin", bytes({0xFF, 0xFF, 'x', 0x7F, 0x01, 0x02}));
  InputStream in;
  ASSERT_TRUE(in.open("short.bin"));
  EXPECT_EQ(in.readUTF(), nullptr);  // claims 65,535 bytes, holds 4
  EXPECT_TRUE(in.failed());
  EXPECT_EQ(in.position(), 6);
  EXPECT_EQ(in.readByte(), 0);
  EXPECT_EQ(in.readInt(), 0);
  char dest[4] = {'a', 'b', 'c', 'd'};
  in.readBytes(dest, sizeof dest);
  EXPECT_EQ(std::string(dest, 4), std::string(4, '\0'));
  std::unique_ptr<char, FreeDeleter> s(in.readUTFMalloc());
  EXPECT_STREQ(s.get(), "");

  // The flag stays set even where bytes would be available again.
  ASSERT_TRUE(in.open("short.bin"));
  EXPECT_FALSE(in.failed());  // a fresh open clears it
  in.skip(3);
  EXPECT_EQ(in.readInt(), 0);  // 3 bytes left, 4 asked
  EXPECT_TRUE(in.failed());
  EXPECT_EQ(in.readByte(), 0);
  in.close();

  InputStream unopened;
  EXPECT_EQ(unopened.readShort(), 0);
  EXPECT_TRUE(unopened.failed());
}

TEST_F(StreamsTest, WriterPastTheBlockFailsAndKeepsTheOldFile) {
  OutputStream out;
  ASSERT_TRUE(out.open("gameSave1", 1048576));
  out.writeInt(0x01020304);
  ASSERT_TRUE(out.close());

  ASSERT_TRUE(out.open("gameSave1", 1048576));
  std::string fill(RVX::kSaveBlockSize - 1, '\x09');
  out.writeBytes(fill.data(), static_cast<uint32_t>(fill.size()));
  EXPECT_FALSE(out.failed());
  out.writeShort(0x7777);  // one byte of room, two asked
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(out.position(), static_cast<int64_t>(RVX::kSaveBlockSize - 1));
  EXPECT_FALSE(out.close());
  std::string file = readFile(savePath("gameSave1"));
  ASSERT_EQ(file.size(), RVX::kSaveBlockSize);
  EXPECT_EQ(file.substr(0, 5), bytes({1, 2, 3, 4, 0}));
}

TEST_F(StreamsTest, OverlongTextFailsTheStream) {
  OutputStream out;
  ASSERT_TRUE(out.open("gameSave1", 0));
  std::string big(70000, 'a');
  out.writeUTF(big.c_str());
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(out.position(), 0);
  EXPECT_FALSE(out.close());
}

TEST_F(StreamsTest, CloseReportsWhetherTheFileWasWritten) {
  host::setDataFolder("/proc/zarn-no-such-folder");
  OutputStream out;
  ASSERT_TRUE(out.open("gameSet", 0));
  out.writeInt(5);
  EXPECT_FALSE(out.close());
  EXPECT_EQ(out.buffer(), nullptr);
  EXPECT_FALSE(out.close());  // nothing open
}

TEST_F(StreamsTest, FailedSaveLeavesTheOldFileWhole) {
  writeSave("gameSave3", std::string(RVX::kSaveBlockSize, '\x42'));
  OutputStream out;
  ASSERT_TRUE(out.open("gameSave3", 0));
  out.writeInt(1);
  {
    // A file-size limit below one block makes the write fail.
    const zarntest::FileSizeLimit limit(4096);
    EXPECT_FALSE(out.close());
  }
  EXPECT_EQ(readFile(savePath("gameSave3")), std::string(RVX::kSaveBlockSize, '\x42'));
}

TEST_F(StreamsTest, ReopeningKeepsNoOldBlockAndLongPathsAreRefused) {
  OutputStream out;
  ASSERT_TRUE(out.open("gameSave1", 0));
  out.writeInt(9);
  ASSERT_TRUE(out.open("gameSave2", 0));  // the first block is dropped, not leaked
  EXPECT_EQ(out.position(), 0);
  EXPECT_EQ(out.path(), savePath("gameSave2"));
  std::string longName(OutputStream::kPathCapacity, 'n');
  EXPECT_FALSE(out.open(longName.c_str(), 0));
  EXPECT_EQ(out.path(), savePath("gameSave2"));  // still the earlier stream
  EXPECT_TRUE(out.close());
  EXPECT_EQ(readFile(savePath("gameSave2")), std::string(RVX::kSaveBlockSize, '\0'));

  InputStream in;
  ASSERT_TRUE(in.open("gameSave2"));
  ASSERT_TRUE(in.open("gameSave2"));  // no leak of the first buffer
  // Destroying an open stream releases its buffer as well.
}

}  // namespace
