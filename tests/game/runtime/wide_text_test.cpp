/*
 * Tests the 16-bit text helpers: length, integer parsing, bounded copy and concatenation,
 * colour-mark stripping, and conversion between UTF-8 and 16-bit units. Sizes and counts include
 * the terminating zero. Each writer takes a capacity in units that includes the terminator and
 * cuts the text rather than writing past it. wideToUtf8 returns a buffer that the Utf8 alias
 * releases with std::free.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/runtime/WideText.h"

namespace {

// Lets unique_ptr release wideToUtf8's result with std::free.
struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};
using Utf8 = std::unique_ptr<char, FreeDeleter>;

TEST(WideTextTest, LengthNumberCopyAndConcat) {
  EXPECT_EQ(wideLength(nullptr), 0);
  EXPECT_EQ(wideLength(u""), 0);
  EXPECT_EQ(wideLength(u"a確b"), 3);
  EXPECT_EQ(wideToInt(u"0"), 0);
  EXPECT_EQ(wideToInt(u"7"), 7);
  EXPECT_EQ(wideToInt(u"123"), 123);
  EXPECT_EQ(wideToInt(u""), 0);

  char16_t buf[8] = {};
  EXPECT_EQ(wideCopy(buf, 8, u"ab"), buf);
  EXPECT_EQ(std::u16string(buf), u"ab");
  EXPECT_EQ(wideConcat(buf, 8, u"確c"), buf);
  EXPECT_EQ(std::u16string(buf), u"ab確c");
}

// A capacity of 4 holds 3 units plus the zero. Appending "cdefgh" to "ab" in 6 units gives
// "abcde".
TEST(WideTextTest, WritersStopAtTheirCapacity) {
  char16_t buf[4];
  for (char16_t& u : buf) u = u'#';
  wideCopy(buf, 4, u"abcdefgh");
  EXPECT_EQ(std::u16string(buf), u"abc");
  wideConcat(buf, 4, u"xyz");  // full already
  EXPECT_EQ(std::u16string(buf), u"abc");
  char16_t small[6] = u"ab";
  wideConcat(small, 6, u"cdefgh");
  EXPECT_EQ(std::u16string(small), u"abcde");
  char16_t unended[3] = {u'x', u'y', u'z'};
  // A buffer with no terminator loses its last unit to the zero, leaving "xy".
  wideConcat(unended, 3, u"q");
  EXPECT_EQ(std::u16string(unended), u"xy");
  char16_t one[1] = {u'x'};
  // Capacity 1 leaves room only for the terminator.
  wideCopy(one, 1, u"abc");
  EXPECT_EQ(one[0], 0);
  char16_t stripped[4];
  // Stripping honours the same capacity rule, keeping 3 units of "abcdef".
  stripColorMarks(u"&1abcdef|", stripped, 4);
  EXPECT_EQ(std::u16string(stripped), u"abc");
  char16_t decoded[3];
  // Decoding stops after two units, one ideograph and "a", because the zero takes the third slot.
  utf8ToWide("\xe7\xa1\xae" "abc", decoded, 3);
  EXPECT_EQ(std::u16string(decoded), u"确a");
}

TEST(WideTextTest, StripColorMarks) {
  struct Case {
    const char16_t* src;
    const char16_t* expected;
  } cases[] = {
      {u"a&1b|c", u"abc"},
      {u"a&xb", u"a&xb"},   // '&' without a digit stays
      {u"||x", u"|x"},      // the unit after a mark is not looked at
      {u"&1&2x", u"&2x"},
      {u"ab|", u"ab"},      // a mark at the very end
      {u"ab&", u"ab&"},
      {u"ab&9", u"ab"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    char16_t dest[32];
    for (char16_t& u : dest) u = u'#';
    EXPECT_EQ(stripColorMarks(c.src, dest, 32), dest);
    EXPECT_EQ(std::u16string(dest), std::u16string(c.expected));
  }
}

TEST(WideTextTest, Utf8SizesAndCounts) {
  EXPECT_EQ(wideUtf8Size(nullptr), 0);
  EXPECT_EQ(wideUtf8Size(u""), 1);
  // U+07FF is the last two-byte character and U+0800 the first three-byte one, giving 2 + 2 + 3 +
  // 1 = 8 bytes.
  EXPECT_EQ(wideUtf8Size(u"確a"), 5);  // 3 + 1 + the zero
  EXPECT_EQ(wideUtf8Size(u"\u00e9\u07ff\u0800"), 2 + 2 + 3 + 1);
  EXPECT_EQ(utf8CharCount(nullptr), 0);
  EXPECT_EQ(utf8CharCount(""), 1);
  // The count is one unit for each character plus the terminator: 1 + 1 + 1 + 1 = 4.
  EXPECT_EQ(utf8CharCount("a\xc3\xa9\xe7\xa1\xae"), 4);
  EXPECT_EQ(utf8CharCount("\xf0\x9f\x98\x80x"), 3);  // a 4-byte sequence is one unit
}

// UTF-8 to 16-bit and back for characters of one, two and three bytes.
TEST(WideTextTest, Utf8RoundTrips) {
  struct Case {
    const char* utf8;
    std::u16string wide;
  } cases[] = {
      {"A", u"A"},
      {"\x7f", u"\u007f"},
      {"\xc2\x80", u"\u0080"},
      {"\xc3\xa9", u"\u00e9"},
      {"\xdf\xbf", u"\u07ff"},
      {"\xe0\xa0\x80", u"\u0800"},
      {"\xe7\xa1\xae\xe5\xae\x9a", u"确定"},
      {"\xef\xbc\x81", u"！"},
      {"\xef\xbf\xbf", u"\uffff"},
      {"a\xe2\x80\x9c" "b\xe2\x80\x9d", u"a“b”"},
      {"", u""},
  };
  for (const Case& c : cases) {
    char16_t buf[16];
    // Each case checks the unit count, decoding, and encoding back to the same bytes. It also
    // checks that the encoded size equals the byte length plus its zero.
    ASSERT_EQ(utf8CharCount(c.utf8), static_cast<int>(c.wide.size()) + 1);
    EXPECT_EQ(std::u16string(utf8ToWide(c.utf8, buf, 16)), c.wide) << c.utf8;
    Utf8 back(wideToUtf8(c.wide.c_str()));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back.get(), c.utf8);
    size_t n = std::char_traits<char>::length(c.utf8);
    EXPECT_EQ(back.get()[n + 1], 0);  // one more zero after the terminator
    EXPECT_EQ(wideUtf8Size(c.wide.c_str()), static_cast<int>(n) + 1);
  }
  EXPECT_EQ(wideToUtf8(nullptr), nullptr);
}

// A byte that does not start a complete sequence decodes as its own unit with the same value. A
// complete four-byte sequence becomes U+FFFD.
TEST(WideTextTest, MalformedUtf8DecodesBytewiseAndFourByteSequencesAreReplaced) {
  struct Case {
    const char* utf8;
    std::u16string wide;
  } cases[] = {
      {"\xf0\x9f\x98\x80", u"\ufffd"},           // outside 16 bits
      {"a\xf0\x9f\x98\x80z", u"a\ufffdz"},
      {"\xe7\xa1", u"\u00e7\u00a1"},             // cut short before the terminator
      {"\xc3", u"\u00c3"},
      {"\x80x", u"\u0080x"},                      // stray continuation byte
      {"\xf0\x9f\x98", u"\u00f0\u009f\u0098"},   // incomplete 4-byte sequence
  };
  for (const Case& c : cases) {
    char16_t buf[16];
    EXPECT_EQ(std::u16string(utf8ToWide(c.utf8, buf, 16)), c.wide);
    EXPECT_EQ(utf8CharCount(c.utf8), static_cast<int>(c.wide.size()) + 1);
  }
  // A long text into a small buffer is cut, not overrun.
  std::string longText(1000, '\xe7');
  char16_t small[5];
  // Each 0xE7 lead byte lacks its continuation bytes and decodes alone, so a capacity of 5 yields
  // 4 units plus the zero.
  utf8ToWide(longText.c_str(), small, 5);
  EXPECT_EQ(wideLength(small), 4);
}

}  // namespace
