/*
 * Tests GameCanvas::readArray, writeArray and deleteArray, which move int32, int16, byte and
 * string arrays through the runtime's streams. readArray takes the count it is given, or reads a
 * 16-bit count from the stream when the given count is below one. Each result carries its length
 * for e2d::arrayLength and is released with deleteArray under the same type tag. Input bytes are
 * built big-endian with BigEndian and placed as resources or saves through the RuntimeFilesTest
 * fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/InputStream.h"
#include "game/runtime/OutputStream.h"
#include "tests/game/runtime/runtime_fixture.h"

namespace {

using RVX::InputStream;
using RVX::OutputStream;
using zarntest::BigEndian;

class TypedArraysTest : public zarntest::RuntimeFilesTest {};

TEST_F(TypedArraysTest, GivenCountReadsExactlyThatManyAndNoCount) {
  BigEndian f;
  // Five ints take 20 bytes and the trailing i16 must stay unread. Position 20 afterwards shows
  // the given count of 5 was used and no count was read from the stream.
  f.i32(-1).i32(2).i32(3).i32(4).i32(0x7FFFFFFF).i16(9);
  writeResource("res_En/", "a.bin", f.out);
  InputStream in;
  ASSERT_TRUE(in.open("a.bin"));
  auto* a = static_cast<int32_t*>(GameCanvas::readArray(&in, 5, kArrayInt32));
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(e2d::arrayLength(a), 5u);
  EXPECT_EQ(a[0], -1);
  EXPECT_EQ(a[4], 0x7FFFFFFF);
  EXPECT_EQ(in.position(), 20);
  GameCanvas::deleteArray(a, kArrayInt32);
  in.close();
}

// A stored count of zero or below gives null but still uses up its 2 bytes. The following string
// read proves this by landing exactly on its own count.
TEST_F(TypedArraysTest, CountBelowOneIsReadFromTheStream) {
  BigEndian f;
  f.i16(3).i16(-5).i16(0).i16(7)          // int16 array of 3
      .i16(0)                             // stored count 0: null
      .i16(-4)                            // negative stored count: null
      .i16(2).str("ab").str("")           // strings, the empty one becomes ""
      .i16(3).u8(0x80).u8(1).u8(0xFF)     // bytes
      .i16(1);                            // left for the unknown type
  writeResource("res_En/", "b.bin", f.out);
  InputStream in;
  ASSERT_TRUE(in.open("b.bin"));
  auto* s16 = static_cast<int16_t*>(GameCanvas::readArray(&in, 0, kArrayInt16));
  ASSERT_EQ(e2d::arrayLength(s16), 3u);
  EXPECT_EQ(s16[0], -5);
  EXPECT_EQ(s16[2], 7);
  EXPECT_EQ(GameCanvas::readArray(&in, 0, kArrayInt32), nullptr);
  EXPECT_EQ(GameCanvas::readArray(&in, -1, kArrayInt32), nullptr);
  auto* strs = static_cast<char**>(GameCanvas::readArray(&in, 0, kArrayStrings));
  ASSERT_EQ(e2d::arrayLength(strs), 2u);
  EXPECT_STREQ(strs[0], "ab");
  ASSERT_NE(strs[1], nullptr);
  EXPECT_STREQ(strs[1], "");
  auto* b = static_cast<int8_t*>(GameCanvas::readArray(&in, 0, kArrayBytes));
  ASSERT_EQ(e2d::arrayLength(b), 3u);
  // Bytes come back signed: 0x80 reads as -128 and 0xFF as -1.
  EXPECT_EQ(b[0], -128);
  EXPECT_EQ(b[2], -1);
  int64_t before = in.position();
  // An unknown type tag returns null without moving the stream or marking it failed.
  EXPECT_EQ(GameCanvas::readArray(&in, 4, 9), nullptr);  // unknown type reads nothing
  EXPECT_EQ(in.position(), before);
  EXPECT_FALSE(in.failed());
  GameCanvas::deleteArray(s16, kArrayInt16);
  GameCanvas::deleteArray(strs, kArrayStrings);
  GameCanvas::deleteArray(b, kArrayBytes);
  in.close();
}

// Null and zero-length arrays are both written in a form that reads back as null. Both writes
// report success.
TEST_F(TypedArraysTest, EveryTypeRoundTripsThroughASaveAndEmptyComesBackNull) {
  int32_t* ints = new int32_t[3]{-7, 0, 123456789};
  int16_t* shorts = new int16_t[2]{-32768, 32767};
  int8_t* raw = new int8_t[4]{-1, 0, 1, 127};
  char** strings = new char*[3]();
  strings[0] = new char[4]{'o', 'n', 'e', 0};
  strings[1] = new char[1]{0};
  strings[2] = new char[7]{'\xe7', '\xa1', '\xae', '\xe5', '\xae', '\x9a', 0};
  int32_t* empty = new int32_t[0];

  OutputStream out;
  ASSERT_TRUE(out.open("gameSave1", 1048576));
  EXPECT_TRUE(GameCanvas::writeArray(&out, ints, kArrayInt32));
  EXPECT_TRUE(GameCanvas::writeArray(&out, shorts, kArrayInt16));
  EXPECT_TRUE(GameCanvas::writeArray(&out, raw, kArrayBytes));
  EXPECT_TRUE(GameCanvas::writeArray(&out, strings, kArrayStrings));
  EXPECT_TRUE(GameCanvas::writeArray(&out, nullptr, kArrayInt16));
  EXPECT_TRUE(GameCanvas::writeArray(&out, empty, kArrayInt32));
  int64_t end = out.position();
  // Unlike readArray, an unknown tag here still returns true, while writing nothing.
  EXPECT_TRUE(GameCanvas::writeArray(&out, ints, 7));  // unknown type writes nothing
  EXPECT_EQ(out.position(), end);
  ASSERT_TRUE(out.close());

  InputStream in;
  ASSERT_TRUE(in.open("gameSave1"));
  auto* ints2 = static_cast<int32_t*>(GameCanvas::readArray(&in, 0, kArrayInt32));
  auto* shorts2 = static_cast<int16_t*>(GameCanvas::readArray(&in, 0, kArrayInt16));
  auto* raw2 = static_cast<int8_t*>(GameCanvas::readArray(&in, 0, kArrayBytes));
  auto* strings2 = static_cast<char**>(GameCanvas::readArray(&in, 0, kArrayStrings));
  EXPECT_EQ(GameCanvas::readArray(&in, 0, kArrayInt16), nullptr);
  EXPECT_EQ(GameCanvas::readArray(&in, 0, kArrayInt32), nullptr);
  // Ending exactly at end shows that each read consumed exactly the bytes its matching write
  // produced.
  EXPECT_EQ(in.position(), end);
  ASSERT_EQ(e2d::arrayLength(ints2), 3u);
  ASSERT_EQ(e2d::arrayLength(shorts2), 2u);
  ASSERT_EQ(e2d::arrayLength(raw2), 4u);
  ASSERT_EQ(e2d::arrayLength(strings2), 3u);
  EXPECT_EQ(std::memcmp(ints2, ints, sizeof(int32_t) * 3), 0);
  EXPECT_EQ(std::memcmp(shorts2, shorts, sizeof(int16_t) * 2), 0);
  EXPECT_EQ(std::memcmp(raw2, raw, 4), 0);
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(strings2[i], strings[i]);

  // Arrays made with new[] in the test and arrays made by readArray are all released the same way,
  // through deleteArray with their tag.
  for (void* a : {static_cast<void*>(ints), static_cast<void*>(ints2), static_cast<void*>(empty)})
    GameCanvas::deleteArray(a, kArrayInt32);
  GameCanvas::deleteArray(shorts, kArrayInt16);
  GameCanvas::deleteArray(shorts2, kArrayInt16);
  GameCanvas::deleteArray(raw, kArrayBytes);
  GameCanvas::deleteArray(raw2, kArrayBytes);
  GameCanvas::deleteArray(strings, kArrayStrings);
  GameCanvas::deleteArray(strings2, kArrayStrings);
  in.close();
}

// The stored count is a signed 16-bit value, so 32767 elements fit: 2 count bytes plus 65534 data
// bytes. 32768 elements are refused with false, no bytes are written, and the stream is marked
// failed.
TEST_F(TypedArraysTest, ArrayTooLongForItsCountIsRefused) {
  int16_t* fits = new int16_t[32767]();
  int16_t* tooLong = new int16_t[32768]();
  OutputStream out;
  ASSERT_TRUE(out.open("gameSave2", 0));
  EXPECT_TRUE(GameCanvas::writeArray(&out, fits, kArrayInt16));
  int64_t at = out.position();
  EXPECT_EQ(at, 2 + 2 * 32767);
  EXPECT_FALSE(GameCanvas::writeArray(&out, tooLong, kArrayInt16));
  EXPECT_EQ(out.position(), at);
  EXPECT_TRUE(out.failed());
  EXPECT_FALSE(out.close());  // a save that lost a field is not written
  delete[] fits;
  delete[] tooLong;
}

// A stored count of 30000 with only one int behind it still yields a 30000-element array: 42, then
// zeros. The stream reports failure instead of being read past its end.
TEST_F(TypedArraysTest, CountRunningPastTheEndGivesZerosNotAnOverrun) {
  writeResource("res_En/", "c.bin", BigEndian().i16(30000).i32(42).out);
  InputStream in;
  ASSERT_TRUE(in.open("c.bin"));
  auto* a = static_cast<int32_t*>(GameCanvas::readArray(&in, 0, kArrayInt32));
  ASSERT_EQ(e2d::arrayLength(a), 30000u);
  EXPECT_EQ(a[0], 42);
  EXPECT_EQ(a[1], 0);
  EXPECT_EQ(a[29999], 0);
  EXPECT_TRUE(in.failed());
  GameCanvas::deleteArray(a, kArrayInt32);
  in.close();
}

}  // namespace
