// Value boxes and strings: conversions of texts to numbers and flags (in the C
// locale), equality, copies, creation and visitor dispatch.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCBoxedFloat.h"
#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCSet.h"
#include "engine/base/CCString.h"
#include "tests/support/comma_locale.h"

using namespace e2d;

namespace {

struct IntCase {
  std::string text;
  int32_t expected;
};

TEST(StringConversionTest, ToInt) {
  // Leading whitespace and a sign are accepted and reading stops at the first non-digit, so
  // "42abc" gives 42, "3.9" gives 3 and "0x1F" gives 0.
  const IntCase cases[] = {
      {"", 0},           {"42abc", 42},       {"abc", 0},
      {"-17", -17},      {"  +8", 8},         {"\t\n12", 12},
      {"0x1F", 0},       {"3.9", 3},          {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      // Beyond the int32 range the nearest int32 comes back.
      {"2147483648", INT32_MAX}, {"99999999999999999999", INT32_MAX},
      {"-2147483649", INT32_MIN},
  };
  for (const IntCase& c : cases) {
    CCString s(c.text);
    // The quotes in the failure message show empty and whitespace texts plainly.
    EXPECT_EQ(s.toInt(), c.expected) << '"' << c.text << '"';
  }
}

struct RealCase {
  std::string text;
  double expected;
};

const RealCase kRealCases[] = {
    {"", 0.0},          {"12.5", 12.5},   {"-2.25e3", -2250.0}, {"abc", 0.0},
    {"  3.5x", 3.5},    {"1,5", 1.0},     {".5", 0.5},          {"0x10", 16.0},
    {"1e300", 1e300},   {"-0", -0.0},     {"+7.", 7.0},
};

TEST(StringConversionTest, ToDoubleAndToFloat) {
  for (const RealCase& c : kRealCases) {
    CCString s(c.text);
    EXPECT_EQ(s.toDouble(), c.expected) << '"' << c.text << '"';
    // toFloat is compared only for values inside the float range; "1e300" is checked separately
    // below.
    if (std::fabs(c.expected) <= FLT_MAX) {
      EXPECT_EQ(s.toFloat(), static_cast<float>(c.expected)) << '"' << c.text << '"';
    }
  }
  // Beyond the float range toFloat gives an infinity of the number's sign.
  EXPECT_EQ(CCString("1e300").toFloat(), HUGE_VALF);
  EXPECT_EQ(CCString("-1e300").toFloat(), -HUGE_VALF);
  EXPECT_TRUE(std::isnan(CCString("nan").toFloat()));
  // "nan" and "inf" are accepted as texts for the special values.
  EXPECT_EQ(CCString("inf").toDouble(), HUGE_VAL);
}

TEST(StringConversionTest, NumbersParseTheSameUnderACommaLocale) {
  zarntest::ScopedCommaLocale comma(zarntest::commaDecimalLocale());
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale can be made here";
  ASSERT_EQ(std::strtod("1.5", nullptr), 1.0);  // the locale really is in force
  for (const RealCase& c : kRealCases) {
    // The same table holds: the point remains the decimal separator, so "1,5" still gives 1.0 and
    // "12.5" gives 12.5.
    EXPECT_EQ(CCString(c.text).toDouble(), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(CCString("12.5").toFloat(), 12.5f);
  EXPECT_EQ(CCString("-17").toInt(), -17);
}

// Only the exact texts "", "0" and "false" give false; any other text, including "False", "00",
// "0" with a space, or "0" followed by a zero byte, gives true.
TEST(StringConversionTest, ToBool) {
  const struct {
    std::string text;
    bool expected;
  } cases[] = {
      {"", false},     {"0", false},    {"false", false}, {"False", true}, {"FALSE", true},
      {"no", true},    {"00", true},    {"1", true},      {" 0", true},    {"0 ", true},
      {"true", true},  {"falsey", true}, {std::string("0\0", 2), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CCString(c.text).toBool(), c.expected) << '"' << c.text << '"';
  }
}

TEST(StringTest, TextLengthAndEquality) {
  CCString a("hello");
  CCString b(std::string("hello"));
  CCString c("Hello");
  // The length counts every byte, the embedded zero included.
  CCString withZero(std::string("he\0llo", 6));
  // A null text makes an empty string.
  CCString fromNull(static_cast<const char*>(nullptr));
  CCInteger number(5);

  EXPECT_STREQ(a.cStr(), "hello");
  EXPECT_EQ(a.length(), 5u);
  EXPECT_EQ(withZero.length(), 6u);
  EXPECT_EQ(fromNull.length(), 0u);

  // Strings compare by content in both directions.
  EXPECT_TRUE(a.isSameAs(&b));
  EXPECT_TRUE(b.isSameAs(&a));
  EXPECT_TRUE(a.isSameAs(&a));
  EXPECT_FALSE(a.isSameAs(&c));
  EXPECT_FALSE(withZero.isSameAs(&a));  // all bytes count
  // A string never equals a box of another kind.
  EXPECT_FALSE(a.isSameAs(&number));
  EXPECT_FALSE(a.isSameAs(nullptr));
  // Boxes other than strings compare by identity.
  CCInteger sameNumber(5);
  EXPECT_FALSE(number.isSameAs(&sameNumber));
  EXPECT_TRUE(number.isSameAs(&number));
}

TEST(StringTest, OnlyStringsCanBeCopied) {
  CCString* text = new CCString("copy me");
  // The copy is a new object with one reference owned by the caller, not handed to a pool.
  CCObject* copy = text->makeCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, text);
  EXPECT_TRUE(copy->isSameAs(text));
  EXPECT_EQ(copy->refCount(), 1u);
  EXPECT_EQ(copy->autoreleaseCount(), 0u);
  copy->releaseRef();
  text->releaseRef();

  // A copy takes the text up to its first zero byte.
  CCString withZero(std::string("ab\0cd", 5));
  CCString* shortCopy = static_cast<CCString*>(withZero.makeCopy());
  EXPECT_EQ(shortCopy->length(), 2u);
  EXPECT_STREQ(shortCopy->cStr(), "ab");
  shortCopy->releaseRef();

  CCInteger integer(1);
  CCBool flag(true);
  CCDouble real(1.0);
  CCBoxedFloat single(1.0f);
  // Among the boxes only CCString returns a copy; the others return null.
  for (CCObject* box : std::initializer_list<CCObject*>{&integer, &flag, &real, &single}) {
    EXPECT_EQ(box->makeCopy(), nullptr);
  }
}

TEST(ValueBoxTest, CreationHandsTheBoxToThePoolAndKeepsItsValue) {
  CCString* text = CCString::createFrom("t");
  CCInteger* integer = CCInteger::createWith(-123);
  CCBool* flag = CCBool::createWith(true);
  for (CCObject* o : std::initializer_list<CCObject*>{text, integer, flag}) {
    // Each created box holds a single reference, owned by the pool.
    EXPECT_EQ(o->refCount(), 1u);
    EXPECT_EQ(o->autoreleaseCount(), 1u);
  }
  EXPECT_STREQ(text->cStr(), "t");
  EXPECT_EQ(integer->value(), -123);
  EXPECT_TRUE(flag->value());
  // This box is also handed to the pool and is released by the pop below.
  EXPECT_FALSE(CCBool::createWith(false)->value());
  EXPECT_EQ(CCDouble(2.5).value(), 2.5);
  EXPECT_EQ(CCBoxedFloat(0.25f).value(), 0.25f);
  // Draining the pool destroys all four created boxes.
  CCAutoreleasePoolStack::shared()->pop();
}

// Records which visit operation each object reached.
class RecordingVisitor : public CCDataVisitor {
 public:
  // Each override appends its kind's name, so the string records which visit each object reached,
  // in order.
  void visitObject(CCObject*) override { calls += "object "; }
  void visitBool(CCBool*) override { calls += "bool "; }
  void visitInteger(CCInteger*) override { calls += "integer "; }
  void visitFloat(CCBoxedFloat*) override { calls += "float "; }
  void visitDouble(CCDouble*) override { calls += "double "; }
  void visitString(CCString*) override { calls += "string "; }
  void visitArray(CCArray*) override { calls += "array "; }
  void visitDictionary(CCDictionary*) override { calls += "dictionary "; }
  void visitSet(CCSet*) override { calls += "set "; }
  std::string calls;
};

// Overrides nothing but the generic visit: every kind must fall back to it
// with the very same object.
class GenericVisitor : public CCDataVisitor {
 public:
  // The pointer is stored as given, so the test can check that the very same object arrived.
  void visitObject(CCObject* object) override { seen.push_back(object); }
  std::vector<CCObject*> seen;
};

TEST(DataVisitorTest, EveryKindReachesItsOwnVisitOrTheGenericOne) {
  CCObject plain;
  CCBool flag(false);
  CCInteger integer(1);
  CCBoxedFloat single(1.0f);
  CCDouble real(1.0);
  CCString text("x");
  CCArray array;
  CCDictionary dict;
  CCSet set;
  // The order matches the recorded string expected below.
  const std::vector<CCObject*> all = {&plain, &flag, &integer, &single, &real, &text, &array, &dict, &set};

  RecordingVisitor recording;
  GenericVisitor generic;
  for (CCObject* o : all) {
    o->acceptDataVisitor(recording);
    o->acceptDataVisitor(generic);
  }
  // Every kind reaches its own visit, and a plain object reaches visitObject.
  EXPECT_EQ(recording.calls, "object bool integer float double string array dictionary set ");
  // With only visitObject overridden, every kind falls back to it with the same pointer, in the
  // same order.
  EXPECT_EQ(generic.seen, all);
}

}  // namespace
