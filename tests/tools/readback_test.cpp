// What the writers produce, read back through the game's own readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/InputStream.h"
#include "game/runtime/OutputStream.h"
#include "game/runtime/SaveBlock.h"
#include "game/runtime/Vector.h"
#include "tests/game/runtime/runtime_fixture.h"
#include "tools/formats/DataSet.h"
#include "tools/formats/JsonDescription.h"
#include "tools/formats/ResourcePack.h"
#include "tools/formats/SaveBlock.h"
#include "tools/formats/TypedArray.h"

using namespace zarnformats;

namespace {

// Copies the bytes one for one into a std::string, the form in which the fixture's writeResource
// and writeSave take file contents.
std::string str(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Each test writes bytes with the tool's formats and reads them back with the runtime's
// InputStream and GameCanvas readers; writeResource, writeSave and savePath come from the base
// fixture.
class ReadBackTest : public zarntest::RuntimeFilesTest {
 protected:
  // Builds a one-file description and returns its bytes.
  static Bytes built(const std::string& json) {
    // Only the first built file is kept; at(0) throws std::out_of_range if the description built
    // none.
    auto files = buildDescriptionText(json, "test.json");
    return files.at(0).bytes;
  }
};

// Fields are read in the order they were written, each with the reader that matches its width, so
// any shift in layout fails every later check.
TEST_F(ReadBackTest, EveryStreamValueReadsBackTheSame) {
  Bytes b = built(R"({"files": [{"type": "stream", "path": "v.bin", "fields": [
      {"byte": -128}, {"byte": 255}, {"byte": 127}, {"bool": true}, {"bool": false},
      {"short": -2}, {"short": 65534}, {"short": 32767}, {"int": -2147483648}, {"int": "0xFFFFFFFF"},
      {"int": 123456789}, {"float": -0.375}, {"utf": "ABC"}, {"utf": ""}, {"utf": ""},
      {"utf": "h\u00e9\u4e2d"}, {"raw": [1, 2, 3]}]}]})");
  // The file goes into the res_En/ folder, and in.open("v.bin") below finds it by its bare name.
  writeResource("res_En/", "v.bin", str(b));
  RVX::InputStream in;
  ASSERT_TRUE(in.open("v.bin"));
  EXPECT_EQ(in.readByte(), -128);
  // 255 is stored as the single byte 0xFF, which readByte gives back sign-extended as -1.
  EXPECT_EQ(in.readByte(), -1);
  EXPECT_EQ(in.readByte(), 127);
  EXPECT_TRUE(in.readBoolean());
  EXPECT_FALSE(in.readBoolean());
  EXPECT_EQ(in.readShort(), -2);
  // 65534 is stored as 0xFFFE; readUnsignedShort gives 65534, where readShort would give -2.
  EXPECT_EQ(in.readUnsignedShort(), 65534);
  EXPECT_EQ(in.readShort(), 32767);
  EXPECT_EQ(in.readInt(), INT32_MIN);
  // The quoted "0xFFFFFFFF" is taken as hex and stored as FF FF FF FF, which a signed readInt
  // gives back as -1.
  EXPECT_EQ(in.readInt(), -1);
  EXPECT_EQ(in.readInt(), 123456789);
  EXPECT_EQ(in.readFloat(), -0.375f);
  // readUTF returns a buffer freed with delete[], while the readUTFMalloc buffers below are freed
  // with std::free.
  char* abc = in.readUTF();
  ASSERT_NE(abc, nullptr);
  EXPECT_STREQ(abc, "ABC");
  delete[] abc;
  EXPECT_EQ(in.readUTF(), nullptr);   // length 0: none
  char* empty = in.readUTFMalloc();    // length 0: an empty string
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty, "");
  std::free(empty);
  char* wide = in.readUTFMalloc();
  EXPECT_STREQ(wide, "h\xC3\xA9\xE4\xB8\xAD");
  std::free(wide);
  unsigned char raw[3] = {};
  in.readBytes(raw, 3);
  // The three raw bytes 1, 2 and 3 sum to 6.
  EXPECT_EQ(raw[0] + raw[1] + raw[2], 6);
  EXPECT_FALSE(in.failed());
  // Position equal to length shows every written byte was consumed and nothing was left over.
  EXPECT_EQ(static_cast<uint64_t>(in.position()), in.length());
  in.close();
}

// The arrays are written back to back and must be read in the same order; readArray with a count
// of 0 reads the 16-bit count from the stream first.
TEST_F(ReadBackTest, TypedArraysReadBackWithTheirCountsAndElements) {
  ByteWriter w;
  writeArray(w, TypedArray::ofStrings({"one", "", "three"}));
  writeArray(w, TypedArray::ofInt32({INT32_MIN, -1, 0, INT32_MAX}));
  writeArray(w, TypedArray::ofInt16({-32768, 5, 32767}));
  writeArray(w, TypedArray::ofBytes({-128, 0, 255}));
  writeArray(w, TypedArray::null(ArrayType::Int32));
  writeArray(w, TypedArray::ofStrings({}));
  writeArrayElements(w, TypedArray::ofInt16({7, 8}));   // the reader is told the count
  // 32767 elements is the largest count the 16-bit count field takes.
  writeArray(w, TypedArray::ofBytes(std::vector<std::int64_t>(32767, 1)));
  writeResource("res_En/", "arrays.bin", str(w.bytes()));

  RVX::InputStream in;
  ASSERT_TRUE(in.open("arrays.bin"));
  auto** s = static_cast<char**>(GameCanvas::readArray(&in, 0, kArrayStrings));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(e2d::arrayLength(s), 3u);
  EXPECT_STREQ(s[0], "one");
  EXPECT_STREQ(s[1], "");
  EXPECT_STREQ(s[2], "three");
  GameCanvas::deleteArray(s, kArrayStrings);

  auto* i32 = static_cast<int32_t*>(GameCanvas::readArray(&in, 0, kArrayInt32));
  ASSERT_EQ(e2d::arrayLength(i32), 4u);
  EXPECT_EQ(std::vector<int32_t>(i32, i32 + 4), (std::vector<int32_t>{INT32_MIN, -1, 0, INT32_MAX}));
  GameCanvas::deleteArray(i32, kArrayInt32);

  auto* i16 = static_cast<int16_t*>(GameCanvas::readArray(&in, 0, kArrayInt16));
  ASSERT_EQ(e2d::arrayLength(i16), 3u);
  EXPECT_EQ(std::vector<int16_t>(i16, i16 + 3), (std::vector<int16_t>{-32768, 5, 32767}));
  GameCanvas::deleteArray(i16, kArrayInt16);

  auto* i8 = static_cast<int8_t*>(GameCanvas::readArray(&in, 0, kArrayBytes));
  ASSERT_EQ(e2d::arrayLength(i8), 3u);
  // 255 was stored as 0xFF and reads back as the signed byte -1.
  EXPECT_EQ(std::vector<int8_t>(i8, i8 + 3), (std::vector<int8_t>{-128, 0, -1}));
  GameCanvas::deleteArray(i8, kArrayBytes);

  // The null array and the empty one are both written as a count of 0, so the reader returns
  // nullptr for each.
  EXPECT_EQ(GameCanvas::readArray(&in, 0, kArrayInt32), nullptr);     // null array
  EXPECT_EQ(GameCanvas::readArray(&in, 0, kArrayStrings), nullptr);   // empty array
  // Passing 2 makes readArray skip the count and read two elements, 7 and 8, whose sum is 15.
  auto* bare = static_cast<int16_t*>(GameCanvas::readArray(&in, 2, kArrayInt16));
  ASSERT_EQ(e2d::arrayLength(bare), 2u);
  EXPECT_EQ(bare[0] + bare[1], 15);
  GameCanvas::deleteArray(bare, kArrayInt16);

  auto* longest = static_cast<int8_t*>(GameCanvas::readArray(&in, 0, kArrayBytes));
  EXPECT_EQ(e2d::arrayLength(longest), 32767u);
  GameCanvas::deleteArray(longest, kArrayBytes);
  EXPECT_FALSE(in.failed());
  // Reaching the end shows the 32767 byte elements and every count before them were consumed
  // exactly.
  EXPECT_EQ(static_cast<uint64_t>(in.position()), in.length());
}

// Loads the offset tables of a "res.bin" the way the canvas does: header word,
// then that many counted int32 arrays.
void readOffsetTables(GameCanvas& canvas) {
  RVX::InputStream in;
  ASSERT_TRUE(in.open("res.bin"));
  // The table count is the top byte of the first word, taken as signed; a header word of
  // 0x02000000 gives n = 2.
  int n = static_cast<int8_t>(static_cast<uint32_t>(in.readInt()) >> 24);
  // The () zeroes every slot, so a table that readArray returns as nullptr stays null for the
  // delete[] in releaseOffsetTables.
  canvas.pOffsetTables = new int32_t*[n]();
  for (int i = 0; i < n; ++i) canvas.pOffsetTables[i] = static_cast<int32_t*>(GameCanvas::readArray(&in, 0, kArrayInt32));
  EXPECT_FALSE(in.failed());
}

// Frees each table, then the outer array, and resets the pointer so the canvas is left holding no
// freed memory.
void releaseOffsetTables(GameCanvas& canvas) {
  for (uint32_t i = 0; i < e2d::arrayLength(canvas.pOffsetTables); ++i) delete[] canvas.pOffsetTables[i];
  delete[] canvas.pOffsetTables;
  canvas.pOffsetTables = nullptr;
}

TEST_F(ReadBackTest, DataSetsOfAPackLoadAndReadThroughTheCellAccessor) {
  // Two data sets; the second has only integer columns, so its records carry
  // one empty string each (S is written as 1, never 0).
  auto files = buildDescriptionText(R"({"files": [{"type": "pack", "path": "res_En", "imageCount": 1,
    "modules": [{"image": 0, "width": 1, "height": 1}], "animRows": [{}],
    "dataSets": [
      {"columns": [{"name": "name", "string": 1}, {"name": "id", "int": 0},
                   {"name": "lv", "int": 1, "shift": 5, "width": 3}, {"name": "hp", "int": 1, "shift": 8, "width": 16},
                   {"name": "wide", "int": 2, "shift": 1, "width": 31}, {"name": "note", "string": 0}],
       "records": [{"name": "Slime", "id": -7, "lv": 5, "hp": 65535, "wide": "0x7FFFFFFF", "note": "n"},
                   ["Bat", 3]]},
      {"columns": [{"name": "x", "int": 0}], "records": [[11], [12], [13]]}
    ]}]})",
                                    "pack.json");
  // Each built file is written under its own path with no folder prefix added.
  for (const auto& f : files) writeResource("", f.path, str(f.bytes));

  GameCanvas canvas{GameCanvas::NoPacks{}};
  readOffsetTables(canvas);
  // Table 1 holds one offset per data set, so two data sets give it a length of 2.
  ASSERT_NE(canvas.pOffsetTables[1], nullptr);
  ASSERT_EQ(e2d::arrayLength(canvas.pOffsetTables[1]), 2u);

  Vector first, second;
  ASSERT_EQ(canvas.loadDataSet(0, &first), 1);
  ASSERT_EQ(canvas.loadDataSet(1, &second), 1);
  // A loaded set holds 2 slots per record plus 2 more: 2 records give 6, 3 records give 8.
  ASSERT_EQ(first.size(), 2 * 2 + 2);
  ASSERT_EQ(second.size(), 2 * 3 + 2);

  auto cell = [](Vector& set, int record, int column) {
    return GameCanvas::accessDataSetField(&set, record, column, 0, nullptr, false);
  };
  // Passing a string pointer makes the accessor put a string column's text into it.
  auto text = [](Vector& set, int record, int column) {
    std::string t;
    GameCanvas::accessDataSetField(&set, record, column, 0, &t, false);
    return t;
  };
  EXPECT_EQ(text(first, 0, 0), "Slime");
  EXPECT_EQ(cell(first, 0, 1), -7);
  // lv sits at shift 5 with width 3, so 5 fits within the 3-bit maximum of 7.
  EXPECT_EQ(cell(first, 0, 2), 5);
  EXPECT_EQ(cell(first, 0, 3), 65535);
  // wide is 31 bits at shift 1, just enough for 0x7FFFFFFF.
  EXPECT_EQ(cell(first, 0, 4), 0x7FFFFFFF);
  EXPECT_EQ(text(first, 0, 5), "n");
  // The record ["Bat", 3] fills columns in order; the columns it leaves out read back as 0 or as
  // an empty string.
  EXPECT_EQ(text(first, 1, 0), "Bat");
  EXPECT_EQ(cell(first, 1, 1), 3);
  EXPECT_EQ(cell(first, 1, 3), 0);
  EXPECT_EQ(text(first, 1, 5), "");
  // Slot 0 of a loaded set holds the six column names in column order.
  auto** names = static_cast<char**>(first.at(0));
  ASSERT_EQ(e2d::arrayLength(names), 6u);
  EXPECT_STREQ(names[3], "hp");

  for (int r = 0; r < 3; ++r) EXPECT_EQ(cell(second, r, 0), 11 + r);
  // Slot 2 holds the first record's strings: a single empty string, since a set with no string
  // columns still gets one string per record.
  auto** strings = static_cast<char**>(second.at(2));
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(e2d::arrayLength(strings), 1u);

  GameCanvas::releaseDataSet(&first);
  GameCanvas::releaseDataSet(&second);
  releaseOffsetTables(canvas);
}

// The game's OutputStream writes the record to gameSave2 and the tool writes the same fields to
// gameSave1; the two files must match byte for byte, padding included.
TEST_F(ReadBackTest, SaveBlockMatchesTheGameWritersFileAndReadsBack) {
  // The same record written by the game's output stream and by the tool.
  RVX::OutputStream out;
  ASSERT_TRUE(out.open("gameSave2", 1048576));
  out.writeByte(-3);
  out.writeBoolean(true);
  out.writeShort(-2);
  out.writeInt(0x12345678);
  out.writeUTF("slot");
  int16_t shorts[] = {4, -5};
  // writeArray is handed a buffer from new[], which the test frees itself after the write.
  int16_t* arr = new int16_t[2];
  std::memcpy(arr, shorts, sizeof shorts);
  ASSERT_TRUE(GameCanvas::writeArray(&out, arr, kArrayInt16));
  delete[] arr;
  // A null string array is written as a count of 0, which reads back below as nullptr.
  ASSERT_TRUE(GameCanvas::writeArray(&out, nullptr, kArrayStrings));
  ASSERT_TRUE(out.close());

  Bytes tool = built(R"({"files": [{"type": "save", "path": "gameSave1", "fields": [
      {"byte": -3}, {"bool": true}, {"short": -2}, {"int": "0x12345678"}, {"utf": "slot"},
      {"array": "int16", "values": [4, -5]}, {"array": "string", "values": null}]}]})");
  // The tool pads its output to the fixed save block size.
  ASSERT_EQ(tool.size(), static_cast<std::size_t>(RVX::kSaveBlockSize));
  EXPECT_EQ(str(tool), zarntest::readFile(savePath("gameSave2")));

  writeSave("gameSave1", str(tool));
  RVX::InputStream in;
  ASSERT_TRUE(in.open("gameSave1"));
  EXPECT_EQ(in.readByte(), -3);
  EXPECT_TRUE(in.readBoolean());
  EXPECT_EQ(in.readShort(), -2);
  EXPECT_EQ(in.readInt(), 0x12345678);
  char* slot = in.readUTF();
  EXPECT_STREQ(slot, "slot");
  delete[] slot;
  auto* back = static_cast<int16_t*>(GameCanvas::readArray(&in, 0, kArrayInt16));
  ASSERT_EQ(e2d::arrayLength(back), 2u);
  EXPECT_EQ(back[1], -5);
  GameCanvas::deleteArray(back, kArrayInt16);
  EXPECT_EQ(GameCanvas::readArray(&in, 0, kArrayStrings), nullptr);
  // Past the written fields, the rest of the block is zero bytes.
  EXPECT_EQ(in.readInt(), 0);   // the zero tail
  EXPECT_FALSE(in.failed());
}

TEST_F(ReadBackTest, DataSetWrittenAloneLoadsAtItsOffset) {
  // A data set written on its own has the layout the loader reads, with counts
  // of at least 1 for a set without string columns.
  DataSet ds = buildDataSet({{"a", encodeDescriptor(1, 0, 0, 16)}, {"b", encodeDescriptor(1, 0, 16, 16)}},
                            {{{"a", std::int64_t{1}}, {"b", std::int64_t{65535}}}});
  ByteWriter w;
  // These three filler bytes put the set at offset 3, the offset entered into table 1 below.
  w.writeBytes(Bytes(3, 0xEE));   // a set need not start the file
  writeDataSet(w, ds);
  writeResource("res_En/", "resDataSets.bin", str(w.bytes()));
  GameCanvas canvas{GameCanvas::NoPacks{}};
  // Only table 1 is filled; its entry 0, the value 3, tells loadDataSet(0) where set 0 begins in
  // resDataSets.bin.
  canvas.pOffsetTables = new int32_t*[2]();
  canvas.pOffsetTables[1] = new int32_t[1]{3};
  Vector set;
  ASSERT_EQ(canvas.loadDataSet(0, &set), 1);
  EXPECT_EQ(GameCanvas::accessDataSetField(&set, 0, 0, 0, nullptr, false), 1);
  EXPECT_EQ(GameCanvas::accessDataSetField(&set, 0, 1, 0, nullptr, false), 65535);
  EXPECT_NE(set.at(2), nullptr);   // one (empty) string slot per record
  GameCanvas::releaseDataSet(&set);
  releaseOffsetTables(canvas);
}

}  // namespace
