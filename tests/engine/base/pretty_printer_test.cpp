// The pretty printer's exact text for scalars and nested containers, and
// numbers and labels longer than any small fixed buffer.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCBoxedFloat.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCPrettyPrinter.h"
#include "engine/base/CCSet.h"
#include "engine/base/CCString.h"
#include "tests/support/comma_locale.h"

using namespace e2d;

namespace {

class PrettyPrinterTest : public ::testing::Test {
 protected:
  // Creation helpers such as createEmpty and createFrom hand objects to the shared pool; popping
  // after each test drains it, releasing containers and the members they hold.
  void TearDown() override { CCAutoreleasePoolStack::shared()->pop(); }

  // The object's acceptDataVisitor chooses which visit the printer gets, so its kind decides the
  // text; a fresh printer starts each call with empty output at the given indent level.
  static std::string print(CCObject* object, int level = 0) {
    CCPrettyPrinter printer(level);
    object->acceptDataVisitor(printer);
    return printer.result();
  }
};

// printf into a buffer large enough for any double, for the expectations.
std::string cFormat(const char* format, double value) {
  // 1024 bytes hold the longest "%f" double, 317 characters plus the terminator, so snprintf never
  // truncates here.
  std::vector<char> buffer(1024);
  const int n = std::snprintf(buffer.data(), buffer.size(), format, value);
  // n counts the characters written, without the terminator, so the string holds exactly the
  // formatted text.
  return std::string(buffer.data(), static_cast<size_t>(n));
}

TEST_F(PrettyPrinterTest, Scalars) {
  CCBool yes(true);
  CCBool no(false);
  CCInteger negative(-42);
  CCInteger smallest(INT32_MIN);
  // Floats and doubles both print with six decimals, as "%f" does.
  CCBoxedFloat single(1.5f);
  CCDouble real(-0.125);
  CCString text("plain \"text\"\twith\nno escapes");
  CCString empty("");
  const struct {
    CCObject* object;
    std::string expected;
  } cases[] = {
      {&yes, "true"},
      {&no, "false"},
      {&negative, "-42"},
      {&smallest, "-2147483648"},
      {&single, "1.500000"},
      {&real, "-0.125000"},
      {&text, "plain \"text\"\twith\nno escapes"},
      {&empty, ""},
  };
  // Strings print raw, with no quotes or escapes, and the empty string prints nothing.
  for (const auto& c : cases) EXPECT_EQ(print(c.object), c.expected);

  // Any other object prints its address.
  CCObject plain;
  char address[64];
  // Building the expectation with the same C library's "%p" keeps the test independent of how the
  // platform formats pointers.
  std::snprintf(address, sizeof address, "%p", static_cast<void*>(&plain));
  EXPECT_EQ(print(&plain), address);
}

TEST_F(PrettyPrinterTest, HugeNumbersArePrintedWhole) {
  // 1e308 with "%f" is 316 characters, the largest doubles 316 and 317 with
  // the sign: none of it may be cut.
  for (double value : {1e308, DBL_MAX, -DBL_MAX, 1e-300, 123456789012345678901234567890.0}) {
    CCDouble box(value);
    const std::string expected = cFormat("%f", value);
    // The expectation is built with the large buffer, so any truncation inside the printer shows
    // as a mismatch.
    EXPECT_EQ(print(&box), expected);
  }
  // These pin the lengths stated above: 316 for 1e308 and one more for the minus sign of -DBL_MAX.
  EXPECT_EQ(cFormat("%f", 1e308).size(), 316u);
  EXPECT_EQ(cFormat("%f", -DBL_MAX).size(), 317u);
  CCBoxedFloat single(-FLT_MAX);
  // A float prints in full as well, with all 39 integer digits of -FLT_MAX.
  EXPECT_EQ(print(&single), "-340282346638528859811704183484516925440.000000");
}

TEST_F(PrettyPrinterTest, NumbersUseAPointUnderACommaLocale) {
  CCDouble real(2.5);
  CCBoxedFloat single(0.75f);
  // The guard switches the process locale to a comma decimal separator for this scope; active() is
  // false when no such locale can be made.
  zarntest::ScopedCommaLocale comma(zarntest::commaDecimalLocale());
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale can be made here";
  ASSERT_EQ(cFormat("%f", 2.5), "2,500000");  // the locale really is in force
  // The printer writes a point whatever locale is in force.
  EXPECT_EQ(print(&real), "2.500000");
  EXPECT_EQ(print(&single), "0.750000");
}

TEST_F(PrettyPrinterTest, DictionaryWithNestedArray) {
  CCDictionary* dict = CCDictionary::createEmpty();
  dict->putByString(CCString::createFrom("x"), "a");
  CCArray* array = CCArray::createEmpty();
  array->append(CCInteger::createWith(1));
  dict->putByString(array, "b");
  // A key prints as "key: " followed by its value; a nested container starts on a new line with
  // its tags one tab deeper than the entry, and the keys appear in the order a, b.
  EXPECT_EQ(print(dict), "\n<dict>\n\ta: x\n\tb: \n\t<array>\n\t\t00: 1\n\t</array>\n</dict>");
}

TEST_F(PrettyPrinterTest, ContainerFrames) {
  CCArray* emptyArray = CCArray::createEmpty();
  CCDictionary* emptyDict = CCDictionary::createEmpty();
  CCSet emptySet;
  CCSet oneString;
  oneString.insert(CCString::createFrom("s"));
  CCDictionary* intKeys = CCDictionary::createEmpty();
  intKeys->putByInt(CCInteger::createWith(7), 3);
  intKeys->putByInt(CCBool::createWith(true), -3);
  CCArray* mixed = CCArray::createEmpty();
  mixed->append(CCString::createFrom("first"));
  mixed->append(CCArray::createEmpty());
  mixed->append(CCBool::createWith(false));

  const struct {
    const char* name;
    CCObject* object;
    int level;
    std::string expected;
  } cases[] = {
      {"empty array", emptyArray, 0, "\n<array>\n\n</array>"},
      {"empty dictionary", emptyDict, 0, "\n<dict>\n\n</dict>"},
      {"empty set", &emptySet, 0, "\n<set>\n\n</set>\n"},
      {"set of one string", &oneString, 0, "\n<set>\n\ts\n</set>\n"},
      {"integer keys show no key", intKeys, 0, "\n<dict>\n\t: 7\n\t: true\n</dict>"},
      {"array in array", mixed, 0,
       "\n<array>\n\t00: first\n\t01: \n\t<array>\n\n\t</array>\n\t02: false\n</array>"},
      {"from level 2", mixed, 2,
       "\n\t\t<array>\n\t\t\t00: first\n\t\t\t01: \n\t\t\t<array>\n\n\t\t\t</array>\n\t\t\t02: false\n\t\t</array>"},
      {"set of one string from level 1", &oneString, 1, "\n\t<set>\n\t\ts\n\t</set>\n"},
  };
  // Array indexes use at least two digits, and every line of a nested frame gains one tab per
  // level, starting from the printer's level.
  for (const auto& c : cases) EXPECT_EQ(print(c.object, c.level), c.expected) << c.name;
}

TEST_F(PrettyPrinterTest, SetMembersInAddressOrderAndNestedSets) {
  CCString* a = CCString::createFrom("a");
  CCString* b = CCString::createFrom("b");
  CCSet inner;
  inner.insert(a);
  inner.insert(b);
  // Set members print in address order, so the expected order is worked out from the two pointers
  // rather than the letters.
  const bool aFirst = std::less<CCObject*>()(a, b);
  const std::string members = aFirst ? "\t\ta\n\t\tb" : "\t\tb\n\t\ta";
  CCArray* outer = CCArray::createEmpty();
  outer->append(&inner);
  // The set's own trailing newline plus the array's newline before its closing tag give the blank
  // line before </array>.
  EXPECT_EQ(print(outer), "\n<array>\n\t00: \n\t<set>\n" + members + "\n\t</set>\n\n</array>");
  // inner is a local object; removeAll drops outer's reference to it before inner goes out of
  // scope and before the pool pop destroys outer.
  outer->removeAll();
}

TEST_F(PrettyPrinterTest, LabelsAreNeverCut) {
  // Three-digit indexes after 99.
  CCArray* many = CCArray::createEmpty();
  // 101 items give indexes 00 to 100, so labels grow from two digits to three.
  for (int i = 0; i < 101; ++i) many->append(CCInteger::createWith(i));
  const std::string manyText = print(many);
  EXPECT_NE(manyText.find("\n\t09: 9\n"), std::string::npos);
  EXPECT_NE(manyText.find("\n\t100: 100\n</array>"), std::string::npos);

  // A 255-character key deep inside nested arrays: the label holds all of the
  // indentation and the whole key.
  const std::string key(255, 'k');
  CCDictionary* leaf = CCDictionary::createEmpty();
  leaf->putByString(CCString::createFrom("v"), key);
  CCObject* node = leaf;
  // Sixty wrapping arrays put the dictionary's entry 61 tabs deep, so its label is 61 tabs, the
  // 255-character key and ": ", 318 characters in all.
  const int depth = 60;
  for (int i = 0; i < depth; ++i) {
    CCArray* wrapper = CCArray::createEmpty();
    wrapper->append(node);
    node = wrapper;
  }
  const std::string text = print(node);
  // The innermost array sits 60 tabs deep as entry 00 of its parent.
  EXPECT_NE(text.find("\n" + std::string(depth, '\t') + "00: \n"), std::string::npos);
  EXPECT_NE(text.find("\n" + std::string(depth + 1, '\t') + key + ": v\n"), std::string::npos);
  // The outermost array closes at level 0, so the text ends with the nine characters of
  // "\n</array>".
  EXPECT_EQ(text.substr(text.size() - 9), "\n</array>");
}

TEST_F(PrettyPrinterTest, ClearAndResult) {
  CCPrettyPrinter printer(0);
  CCInteger one(1);
  one.acceptDataVisitor(printer);
  one.acceptDataVisitor(printer);
  // Output accumulates across visits until clear, so two visits of 1 give "11".
  EXPECT_EQ(printer.result(), "11");
  printer.clear();
  EXPECT_EQ(printer.result(), "");
  printer.setIndentLevel(3);
  CCArray* array = CCArray::createEmpty();
  array->acceptDataVisitor(printer);
  // setIndentLevel moves later output three tabs deep, for both tags of the empty array.
  EXPECT_EQ(printer.result(), "\n\t\t\t<array>\n\n\t\t\t</array>");
}

}  // namespace
