/*
 * Checks byte for byte how the tool's ByteWriter encodes values: big-endian, with strings and
 * arrays prefixed by 16-bit lengths or counts. Any value outside its field's range, and any write
 * past the writer's limit, throws FormatError and leaves no bytes behind. The save block tests pad
 * content with zeros to kSaveBlockSize and refuse anything larger, and the typed-array tests pin
 * the counted layout of each element type. Each table-driven case runs on a fresh writer and is
 * labelled by name when it fails.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/tools/bytes_helper.h"
#include "tools/formats/SaveBlock.h"
#include "tools/formats/TypedArray.h"

using namespace zarnformats;
using zarntest::bytesOf;
using zarntest::hex;

namespace {

// One row of the encoding table: a label for failure messages, the write to make, and the exact
// bytes it must yield.
struct EncodingCase {
  const char* name;
  std::function<void(ByteWriter&)> write;
  Bytes expected;
};

// Signed and unsigned spellings share bytes: short -2 and 65534 both give FF FE, and count 300
// gives 0x012C as 01 2C.
TEST(ByteWriterTest, EncodesEveryValueBigEndian) {
  const EncodingCase cases[] = {
      {"byte -128", [](ByteWriter& w) { w.writeByte(-128); }, bytesOf({0x80})},
      {"byte 255", [](ByteWriter& w) { w.writeByte(255); }, bytesOf({0xFF})},
      {"bool true", [](ByteWriter& w) { w.writeBoolean(true); }, bytesOf({1})},
      {"bool false", [](ByteWriter& w) { w.writeBoolean(false); }, bytesOf({0})},
      {"short -2", [](ByteWriter& w) { w.writeShort(-2); }, bytesOf({0xFF, 0xFE})},
      {"short 65534", [](ByteWriter& w) { w.writeShort(65534); }, bytesOf({0xFF, 0xFE})},
      {"int 0x01020304", [](ByteWriter& w) { w.writeInt(0x01020304); }, bytesOf({1, 2, 3, 4})},
      {"int -1", [](ByteWriter& w) { w.writeInt(-1); }, bytesOf({0xFF, 0xFF, 0xFF, 0xFF})},
      {"int 0xFFFFFFFF", [](ByteWriter& w) { w.writeInt(0xFFFFFFFFLL); }, bytesOf({0xFF, 0xFF, 0xFF, 0xFF})},
      {"float 1.5", [](ByteWriter& w) { w.writeFloat(1.5); }, bytesOf({0x3F, 0xC0, 0, 0})},
      {"float -2", [](ByteWriter& w) { w.writeFloat(-2.0); }, bytesOf({0xC0, 0, 0, 0})},
      {"utf ABC", [](ByteWriter& w) { w.writeUTF("ABC"); }, bytesOf({0, 3, 0x41, 0x42, 0x43})},
      {"utf empty", [](ByteWriter& w) { w.writeUTF(""); }, bytesOf({0, 0})},
      {"count 300", [](ByteWriter& w) { w.writeCount(300); }, bytesOf({1, 0x2C})},
      {"raw", [](ByteWriter& w) { w.writeBytes(bytesOf({9, 8, 7})); }, bytesOf({9, 8, 7})},
  };
  // Each case gets a fresh writer so bytes do not pile up, and hex strings make a mismatch
  // readable.
  for (const auto& c : cases) {
    ByteWriter w;
    c.write(w);
    EXPECT_EQ(hex(w.bytes()), hex(c.expected)) << c.name;
  }
}

// Each case is one step past its range: a UTF length stops at 65535, while a count stops at 32767.
TEST(ByteWriterTest, RefusesValuesTheFieldCannotHold) {
  const std::pair<const char*, std::function<void(ByteWriter&)>> cases[] = {
      {"byte 256", [](ByteWriter& w) { w.writeByte(256); }},
      {"byte -129", [](ByteWriter& w) { w.writeByte(-129); }},
      {"short 65536", [](ByteWriter& w) { w.writeShort(65536); }},
      {"short -32769", [](ByteWriter& w) { w.writeShort(-32769); }},
      {"int 2^32", [](ByteWriter& w) { w.writeInt(0x100000000LL); }},
      {"int below INT32_MIN", [](ByteWriter& w) { w.writeInt(-2147483649LL); }},
      {"float too large", [](ByteWriter& w) { w.writeFloat(1e39); }},
      {"utf 65536 bytes", [](ByteWriter& w) { w.writeUTF(std::string(65536, 'x')); }},
      {"count 32768", [](ByteWriter& w) { w.writeCount(32768); }},
      {"count -1", [](ByteWriter& w) { w.writeCount(-1); }},
  };
  for (const auto& [name, write] : cases) {
    ByteWriter w;
    EXPECT_THROW(write(w), FormatError) << name;
    // A refused write must not leave partial bytes in the writer.
    EXPECT_EQ(w.size(), 0u) << name << " left bytes behind";
  }
}

// With a 6-byte limit, after a 4-byte int only 2 bytes remain: an int (4) and "abc" (2 + 3 = 5)
// are refused, a short fills the limit exactly, and then even a single byte is refused.
TEST(ByteWriterTest, LimitStopsAWriteBeforeItStoresAnything) {
  ByteWriter w(6);
  w.writeInt(1);
  EXPECT_THROW(w.writeInt(2), FormatError);
  EXPECT_THROW(w.writeUTF("abc"), FormatError);
  EXPECT_EQ(w.size(), 4u);
  w.writeShort(3);
  EXPECT_EQ(hex(w.bytes()), "00 00 00 01 00 03");
  EXPECT_THROW(w.writeByte(0), FormatError);
}

TEST(SaveBlockTest, BlockIsExactlyTheFixedSizeWithAZeroTail) {
  ByteWriter w = makeSaveWriter();
  w.writeInt(7);
  w.writeUTF("hi");
  Bytes block = saveBlock(w.bytes());
  ASSERT_EQ(block.size(), 409600u);
  // The int 7 takes four bytes and "hi" takes a two-byte length plus two characters, so content
  // ends at offset 8 and zeros fill the rest.
  EXPECT_EQ(hex(Bytes(block.begin(), block.begin() + 8)), "00 00 00 07 00 02 68 69");
  for (std::size_t i = 8; i < block.size(); ++i) ASSERT_EQ(block[i], 0) << "offset " << i;
}

TEST(SaveBlockTest, ContentThatDoesNotFitIsRefused) {
  EXPECT_NO_THROW(saveBlock(Bytes(kSaveBlockSize, 1)));
  EXPECT_THROW(saveBlock(Bytes(kSaveBlockSize + 1, 1)), FormatError);
  ByteWriter w = makeSaveWriter();
  // A save writer stops at kSaveBlockSize: with two bytes left, a 4-byte int is refused but a
  // 2-byte short fits exactly.
  w.writeBytes(Bytes(kSaveBlockSize - 2, 0));
  EXPECT_THROW(w.writeInt(1), FormatError);
  w.writeShort(1);
  EXPECT_EQ(w.size(), kSaveBlockSize);
}

// A counted array is a 16-bit count followed by its elements; strings go as length-prefixed UTF-8,
// so "hé" becomes 00 03 68 C3 A9, and an empty array and a null one are both just 00 00.
TEST(TypedArrayTest, CountedLayoutsOfEveryType) {
  const std::pair<TypedArray, Bytes> cases[] = {
      {TypedArray::ofStrings({"", "h\xC3\xA9"}), bytesOf({0, 2, 0, 0, 0, 3, 0x68, 0xC3, 0xA9})},
      {TypedArray::ofInt32({1, -1}), bytesOf({0, 2, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF})},
      {TypedArray::ofInt16({-2}), bytesOf({0, 1, 0xFF, 0xFE})},
      {TypedArray::ofBytes({-128, 255}), bytesOf({0, 2, 0x80, 0xFF})},
      {TypedArray::ofInt32({}), bytesOf({0, 0})},
      {TypedArray::null(ArrayType::String), bytesOf({0, 0})},
  };
  for (const auto& [array, expected] : cases) {
    ByteWriter w;
    writeArray(w, array);
    EXPECT_EQ(hex(w.bytes()), hex(expected)) << "type " << static_cast<int>(array.type);
  }
  ByteWriter w;
  // writeArrayElements writes only the elements, with no count in front.
  writeArrayElements(w, TypedArray::ofInt16({5, 6}));
  EXPECT_EQ(hex(w.bytes()), "00 05 00 06");
}

TEST(TypedArrayTest, RefusesWhatItsCountOrElementsCannotHold) {
  std::vector<std::int64_t> big(32768, 0);
  ByteWriter w;
  // 32768 elements is one past the 16-bit count's maximum; after the refusal, 32767 are taken as 2
  // count bytes plus one byte for each element.
  EXPECT_THROW(writeArray(w, TypedArray::ofBytes(big)), FormatError);
  EXPECT_EQ(w.size(), 0u);
  big.pop_back();
  EXPECT_NO_THROW(writeArray(w, TypedArray::ofBytes(big)));
  EXPECT_EQ(w.size(), 2u + 32767u);

  ByteWriter v;
  // 70000 does not fit in an int16, 300 does not fit in a byte, and a 32768-byte string is past
  // its 16-bit count.
  EXPECT_THROW(writeArray(v, TypedArray::ofInt16({1, 70000})), FormatError);
  EXPECT_THROW(writeArray(v, TypedArray::ofBytes({300})), FormatError);
  EXPECT_THROW(writeArray(v, TypedArray::ofStrings({std::string(32768, 'a')})), FormatError);
  EXPECT_THROW(arrayTypeFromName("float"), FormatError);
  EXPECT_EQ(arrayTypeFromName("2"), ArrayType::Int16);
}

}  // namespace
