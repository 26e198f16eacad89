#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "tests/game/runtime/runtime_fixture.h"

namespace {

using zarntest::BigEndian;

// Descriptor word from its four fields.
int32_t descriptor(int kind, int index, int shift, int width) {
  return static_cast<int32_t>(static_cast<uint32_t>(kind) | (static_cast<uint32_t>(index) << 8) |
                              (static_cast<uint32_t>(shift) << 16) |
                              (static_cast<uint32_t>(width) << 24));
}

// Bytes this process has read from files so far, as the kernel counts them.
uint64_t bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

char* newText(const std::string& s) {
  char* t = new char[s.size() + 1]();
  std::memcpy(t, s.data(), s.size());
  return t;
}

// A data set in memory: one record with the given strings and words.
struct OneRecordSet {
  Vector list;
  OneRecordSet(const std::vector<int32_t>& descriptors, const std::vector<std::string>& strings,
               const std::vector<int32_t>& words) {
    char** names = new char*[descriptors.size()]();
    for (size_t i = 0; i < descriptors.size(); ++i) names[i] = newText("c" + std::to_string(i));
    int32_t* d = new int32_t[descriptors.size()]();
    std::copy(descriptors.begin(), descriptors.end(), d);
    char** s = new char*[strings.size()]();
    for (size_t i = 0; i < strings.size(); ++i) s[i] = newText(strings[i]);
    int32_t* w = new int32_t[words.size()]();
    std::copy(words.begin(), words.end(), w);
    list.append(names);
    list.append(d);
    list.append(s);
    list.append(w);
  }
  ~OneRecordSet() { GameCanvas::releaseDataSet(&list); }
  int32_t word(int i) const { return static_cast<int32_t*>(list.at(3))[i]; }
  int read(int column) { return GameCanvas::accessDataSetField(&list, 0, column, 0, nullptr, false); }
  void write(int column, int value) {
    GameCanvas::accessDataSetField(&list, 0, column, value, nullptr, true);
  }
};

TEST(DataSetFieldTest, IntegerColumnsReadAndWriteAsTheirDescriptorsSay) {
  // Word 0 = 0x0000_1234 with fields at several shifts; word 1 negative.
  OneRecordSet set({descriptor(1, 0, 0, 32), descriptor(1, 0, 5, 3), descriptor(1, 1, 0, 32),
                    descriptor(1, 1, 0, 31), descriptor(1, 0, 4, 8), descriptor(1, 0, 0, 0),
                    descriptor(1, 1, 4, 40), descriptor(1, 0, 8, 0)},
                   {}, {0x1234, -6});
  struct Case {
    int column;
    int expected;
  } reads[] = {
      {0, 0x1234},      // whole word
      {1, 1},           // bits 5-7 of 0x1234 = 001
      {2, -6},          // negative whole word keeps its sign
      {3, 0x7FFFFFFA},  // the same word as a 31-bit field loses the sign bit
      {4, 0x23},        // 8 bits at shift 4
      {5, 0},           // width 0 reads 0
      {6, -1},          // width 40 = whole word, shifted arithmetically: -6 >> 4
      {7, 0},
  };
  for (const Case& c : reads) EXPECT_EQ(set.read(c.column), c.expected) << "column " << c.column;

  // A 3-bit field at shift 5: 9 stores 9 AND 7 = 1, other bits unchanged.
  set.write(1, 6);
  EXPECT_EQ(set.word(0), (0x1234 & ~(7 << 5)) | (6 << 5));
  set.write(1, 9);
  EXPECT_EQ(set.word(0), 0x1234);
  EXPECT_EQ(set.read(1), 1);
  set.write(5, 0x7FFFFFFF);  // width 0 changes nothing
  EXPECT_EQ(set.word(0), 0x1234);
  set.write(2, -123456);  // whole word
  EXPECT_EQ(set.word(1), -123456);
  EXPECT_EQ(set.read(2), -123456);
  set.write(6, 77);  // width 40: the whole word too
  EXPECT_EQ(set.word(1), 77);
}

TEST(DataSetFieldTest, ShiftsOfThirtyTwoOrMoreAreWellDefined) {
  OneRecordSet set({descriptor(1, 0, 32, 4), descriptor(1, 0, 200, 32), descriptor(1, 1, 255, 8),
                    descriptor(1, 0, 31, 1)},
                   {}, {-2, 5});
  EXPECT_EQ(set.read(0), 0xF);  // only copies of the sign bit remain
  EXPECT_EQ(set.read(1), -1);
  EXPECT_EQ(set.read(2), 0);
  EXPECT_EQ(set.read(3), 1);
  set.write(0, 0xF);
  set.write(2, 0xFF);
  EXPECT_EQ(set.word(0), -2);  // nothing of the word lies in those fields
  EXPECT_EQ(set.word(1), 5);
  set.write(3, 0);
  EXPECT_EQ(set.word(0), 0x7FFFFFFE);
}

TEST(DataSetFieldTest, StringColumnsCopyTheSlotInAndOut) {
  OneRecordSet set({descriptor(0, 1, 0, 0), descriptor(0, 0, 9, 9), descriptor(0, 5, 0, 0)},
                   {"zero", "one"}, {});
  std::string text = "unchanged";
  EXPECT_EQ(GameCanvas::accessDataSetField(&set.list, 0, 0, 0, &text, false), 0);
  EXPECT_EQ(text, "one");
  GameCanvas::accessDataSetField(&set.list, 0, 1, 0, &text, false);  // shift and width ignored
  EXPECT_EQ(text, "zero");
  std::string stored = "\xe7\xa1\xae\xe5\xae\x9a";
  GameCanvas::accessDataSetField(&set.list, 0, 0, 0, &stored, true);
  GameCanvas::accessDataSetField(&set.list, 0, 0, 0, &text, false);
  EXPECT_EQ(text, stored);
  // Without a text nothing happens, with read or write.
  EXPECT_EQ(GameCanvas::accessDataSetField(&set.list, 0, 0, 99, nullptr, true), 0);
  GameCanvas::accessDataSetField(&set.list, 0, 0, 0, &text, false);
  EXPECT_EQ(text, stored);
  // A slot index beyond the record's strings reads nothing, writes nothing.
  text = "kept";
  GameCanvas::accessDataSetField(&set.list, 0, 2, 0, &text, false);
  EXPECT_EQ(text, "kept");
  GameCanvas::accessDataSetField(&set.list, 0, 2, 0, &text, true);
  EXPECT_EQ(static_cast<char**>(set.list.at(2))[1], stored);
}

TEST(DataSetFieldTest, OutOfRangeRecordsColumnsAndIndexesReadZeroAndWriteNothing) {
  OneRecordSet set({descriptor(1, 0, 0, 32), descriptor(1, 3, 0, 32)}, {}, {11});
  struct Case {
    int record;
    int column;
  } outside[] = {{1, 0}, {-1, 0}, {0x7FFFFFFF, 0}, {-0x40000000, 0}, {0, 2}, {0, -1}, {0, 1}};
  for (const Case& c : outside) {
    EXPECT_EQ(GameCanvas::accessDataSetField(&set.list, c.record, c.column, 5, nullptr, true), 0);
    EXPECT_EQ(GameCanvas::accessDataSetField(&set.list, c.record, c.column, 0, nullptr, false), 0)
        << c.record << "," << c.column;
  }
  EXPECT_EQ(set.word(0), 11);
  EXPECT_EQ(GameCanvas::accessDataSetField(nullptr, 0, 0, 0, nullptr, false), 0);
}

class DataSetLoadTest : public zarntest::RuntimeFilesTest {
 protected:
  void SetUp() override {
    RuntimeFilesTest::SetUp();
    canvas_.pOffsetTables = new int32_t*[2]();
  }
  void TearDown() override {
    GameCanvas::releaseDataSet(&list_);
    for (uint32_t i = 0; i < e2d::arrayLength(canvas_.pOffsetTables); ++i)
      delete[] canvas_.pOffsetTables[i];
    delete[] canvas_.pOffsetTables;
    canvas_.pOffsetTables = nullptr;
    RuntimeFilesTest::TearDown();
  }
  // Writes the file and makes table 1 point at each data set.
  void writeDataSets(const std::vector<std::string>& sets, const std::string& lead = "PAD") {
    std::string file = lead;
    delete[] canvas_.pOffsetTables[1];
    canvas_.pOffsetTables[1] = new int32_t[sets.size()]();
    for (size_t i = 0; i < sets.size(); ++i) {
      canvas_.pOffsetTables[1][i] = static_cast<int32_t>(file.size());
      file += sets[i];
    }
    writeResource("res_En/", "resDataSets.bin", file);
  }
  int cell(int record, int column) {
    return GameCanvas::accessDataSetField(&list_, record, column, 0, nullptr, false);
  }
  std::string text(int record, int column) {
    std::string t;
    GameCanvas::accessDataSetField(&list_, record, column, 0, &t, false);
    return t;
  }

  GameCanvas canvas_{GameCanvas::NoPacks{}};
  Vector list_;
};

TEST_F(DataSetLoadTest, LoadsNamesDescriptorsAndRecords) {
  BigEndian other;
  other.i16(1).i16(0).str("x").i32(descriptor(1, 0, 0, 32)).i16(1).i16(1);
  BigEndian set;
  set.i16(3).i16(2)
      .str("name").str("level").str("flags")
      .i32(descriptor(0, 0, 0, 0)).i32(descriptor(1, 0, 0, 16)).i32(descriptor(1, 0, 16, 16))
      .i16(1).i16(1)
      .str("Sword").i32(0x00030005)
      .str("").i32(static_cast<int32_t>(0xFFFF0002));
  writeDataSets({other.out, set.out});
  EXPECT_EQ(canvas_.loadDataSet(1, &list_), 1);
  ASSERT_EQ(list_.size(), 2 * 2 + 2);
  char** names = static_cast<char**>(list_.at(0));
  ASSERT_EQ(e2d::arrayLength(names), 3u);
  EXPECT_STREQ(names[2], "flags");
  EXPECT_EQ(text(0, 0), "Sword");
  EXPECT_EQ(cell(0, 1), 5);
  EXPECT_EQ(cell(0, 2), 3);
  EXPECT_EQ(text(1, 0), "");  // a string of length 0 reads as empty
  EXPECT_EQ(cell(1, 1), 2);
  EXPECT_EQ(cell(1, 2), 0xFFFF);
  EXPECT_EQ(cell(2, 1), 0);  // no third record
}

// Column counts below 1 follow the typed-array rule: names and descriptors
// each bring their own count.
TEST_F(DataSetLoadTest, ColumnCountsBelowOneAreReadFromEachArray) {
  BigEndian set;
  set.i16(0).i16(2)
      .i16(1).str("only")                   // names with their own count
      .i16(1).i32(descriptor(1, 0, 0, 32))  // descriptors with their own count
      .i16(1).i16(1)                        // S = 1, I = 1
      .str("first").i32(7)
      .str("").i32(8);
  writeDataSets({set.out});
  EXPECT_EQ(canvas_.loadDataSet(0, &list_), 1);
  ASSERT_EQ(list_.size(), 6);
  EXPECT_EQ(cell(0, 0), 7);
  EXPECT_EQ(cell(1, 0), 8);
}

// Strings or words per record of 0 or less mean records without that kind:
// nothing is read for it, so every record after the first still reads
// right, and so does the data set stored after it.
TEST_F(DataSetLoadTest, RecordsWithoutStringsOrWordsHoldNoneOfThatKind) {
  struct Case {
    int strings;
    int words;
  } cases[] = {{0, 1}, {-1, 1}, {1, 0}, {1, -1}, {0, 0}, {-1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("S = " + std::to_string(c.strings) + ", I = " + std::to_string(c.words));
    const std::vector<std::string> names = {"north", "south", "east"};
    BigEndian set;
    set.i16(2).i16(3).str("name").str("value")
        .i32(descriptor(0, 0, 0, 0)).i32(descriptor(1, 0, 0, 32))
        .i16(c.strings).i16(c.words);
    for (int r = 0; r < 3; ++r) {
      if (c.strings > 0) set.str(names[r]);
      if (c.words > 0) set.i32(100 + r);
    }
    BigEndian after;
    after.i16(1).i16(1).str("x").i32(descriptor(1, 0, 0, 32)).i16(1).i16(1).str("y").i32(-77);
    writeDataSets({set.out, after.out});
    ASSERT_EQ(canvas_.loadDataSet(0, &list_), 1);
    ASSERT_EQ(list_.size(), 2 * 3 + 2);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(text(r, 0), c.strings > 0 ? names[r] : "") << r;
      EXPECT_EQ(cell(r, 1), c.words > 0 ? 100 + r : 0) << r;
      if (c.strings <= 0) {
        EXPECT_EQ(list_.at(2 * r + 2), nullptr);
      }
      if (c.words <= 0) {
        EXPECT_EQ(list_.at(2 * r + 3), nullptr);
      }
    }
    GameCanvas::releaseDataSet(&list_);
    ASSERT_EQ(canvas_.loadDataSet(1, &list_), 1);
    EXPECT_EQ(cell(0, 0), -77);
    GameCanvas::releaseDataSet(&list_);
  }
}

TEST_F(DataSetLoadTest, RecordCountPastTheEndOfTheFileStopsThere) {
  BigEndian set;
  set.i16(1).i16(30000).str("v").i32(descriptor(1, 0, 0, 32)).i16(1).i16(1).str("a").i32(99);
  writeDataSets({set.out}, "");
  EXPECT_EQ(canvas_.loadDataSet(0, &list_), 1);
  EXPECT_LT(list_.size(), 10);
  EXPECT_EQ(cell(0, 0), 99);
  EXPECT_EQ(cell(29999, 0), 0);
}

TEST_F(DataSetLoadTest, MissingOffsetOrFileLeavesAnEmptyList) {
  writeDataSets({BigEndian().i16(1).i16(0).str("x").i32(1).i16(1).i16(1).out});
  list_.append(nullptr);
  EXPECT_EQ(canvas_.loadDataSet(1, &list_), 0);  // only set 0 exists
  EXPECT_EQ(list_.size(), 0);
  EXPECT_EQ(canvas_.loadDataSet(-1, &list_), 0);
  canvas_.pOffsetTables[1][0] = -4;
  EXPECT_EQ(canvas_.loadDataSet(0, &list_), 0);
  gameLanguage = 1;  // no res_Chs/resDataSets.bin
  canvas_.pOffsetTables[1][0] = 3;
  EXPECT_EQ(canvas_.loadDataSet(0, &list_), 0);
  EXPECT_EQ(list_.size(), 0);
  GameCanvas bare;
  EXPECT_EQ(bare.loadDataSet(0, &list_), 0);
}

// Fourteen one-record sets, set n holding the value n.
std::vector<std::string> numberedSets() {
  std::vector<std::string> sets;
  for (int n = 0; n < GameCanvas::kDataSetCount; ++n) {
    sets.push_back(BigEndian().i16(1).i16(1).str("n").i32(descriptor(1, 0, 0, 32)).i16(1).i16(1)
                       .str("").i32(n).out);
  }
  return sets;
}

// The canvas's data-set lists 0 to 13.
std::vector<Vector*> dataSetLists(GameCanvas& c) {
  return {c.pDataSet0, c.pDataSet1, c.pDataSet2,  c.pDataSet3,  c.pDataSet4,
          c.pDataSet5, c.pDataSet6, c.pDataSet7,  c.pDataSet8,  c.pDataSet9,
          c.pDataSet10, c.pDataSet11, c.pDataSet12, c.pDataSet13};
}

// Each set is read from its own bytes: sets spread over a large sparse file
// cost what they hold, not the file's size once per set.
TEST_F(DataSetLoadTest, LoadingEverySetReadsTheSetsNotTheWholeFile) {
  const std::vector<std::string> sets = numberedSets();
  writeDataSets(sets, "");
  const uint64_t spacing = uint64_t{16} << 20;
  const std::string path = tmp_.file("bundle/res_En/resDataSets.bin");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (size_t n = 0; n < sets.size(); ++n) {
      canvas_.pOffsetTables[1][n] = static_cast<int32_t>(n * spacing);
      out.seekp(static_cast<std::streamoff>(n * spacing));
      out.write(sets[n].data(), static_cast<std::streamsize>(sets[n].size()));
    }
    ASSERT_TRUE(out.good());
  }
  const uint64_t fileSize = sets.size() * spacing;
  std::filesystem::resize_file(path, fileSize);

  const uint64_t before = bytesReadSoFar();
  canvas_.ensureSharedResources();
  const uint64_t read = bytesReadSoFar() - before;
  EXPECT_LT(read, uint64_t{4} << 20) << "of a file of " << fileSize << " bytes";
  const std::vector<Vector*> lists = dataSetLists(canvas_);
  for (size_t n = 0; n < lists.size(); ++n) {
    EXPECT_EQ(GameCanvas::accessDataSetField(lists[n], 0, 0, 0, nullptr, false),
              static_cast<int>(n));
  }
}

// A set larger than the first part read still comes whole: 3,000 records of
// a 1,000-byte string each.
TEST_F(DataSetLoadTest, ASetLargerThanItsFirstReadComesWhole) {
  BigEndian set;
  set.i16(2).i16(3000).str("s").str("w").i32(descriptor(0, 0, 0, 0)).i32(descriptor(1, 0, 0, 32))
      .i16(1).i16(1);
  for (int r = 0; r < 3000; ++r) set.str(std::string(1000, static_cast<char>('a' + r % 26))).i32(r);
  writeDataSets({set.out, BigEndian().i16(1).i16(0).str("x").i32(1).i16(1).i16(1).out});
  ASSERT_EQ(canvas_.loadDataSet(0, &list_), 1);
  ASSERT_EQ(list_.size(), 2 * 3000 + 2);
  EXPECT_EQ(cell(2999, 1), 2999);
  EXPECT_EQ(text(2999, 0), std::string(1000, static_cast<char>('a' + 2999 % 26)));
}

// A missing pack is said once, not once per set.
TEST_F(DataSetLoadTest, AMissingPackIsSaidOnceForAllSets) {
  writeDataSets(numberedSets());
  ASSERT_TRUE(std::filesystem::remove(tmp_.file("bundle/res_En/resDataSets.bin")));
  testing::internal::CaptureStdout();
  canvas_.ensureSharedResources();
  const std::string log = testing::internal::GetCapturedStdout();
  int lines = 0;
  for (size_t at = log.find("resDataSets.bin"); at != std::string::npos;
       at = log.find("resDataSets.bin", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 1) << log;
  for (Vector* list : dataSetLists(canvas_)) EXPECT_EQ(list->size(), 0);
}

}  // namespace
