/*
 * Tests small runtime helpers: the Vector of raw pointers, intToDecimal, rgbToColor3, and the
 * random helpers. The random helpers draw from a source that setRandomSource can replace.
 * RandomTest installs a scripted source that cycles through a list and counts its draws. It
 * restores the default source in TearDown so later tests see std::rand again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/runtime/RuntimeUtils.h"
#include "game/runtime/Vector.h"

namespace {

// Traces the list through each step. After the inserts it is a,c,b,a,null,d. remove(&a) drops only
// index 0, leaving c,b,a,null,d. removeAt(0) then leaves b,a,null,d with size 4.
TEST(VectorTest, IndexOperations) {
  int a = 0, b = 0, c = 0, d = 0;
  Vector v;
  EXPECT_EQ(v.size(), 0);
  EXPECT_EQ(v.first(), nullptr);
  v.append(&a);
  v.append(&b);
  v.append(&a);  // stored twice
  v.append(nullptr);
  EXPECT_EQ(v.size(), 4);
  EXPECT_EQ(v.indexOf(&a), 0);
  EXPECT_EQ(v.indexOf(nullptr), 3);
  EXPECT_EQ(v.indexOf(&c), -1);
  v.insertAt(&c, 1);
  v.insertAt(&d, v.size());  // at size: appends
  EXPECT_EQ(v.at(1), &c);
  EXPECT_EQ(v.at(2), &b);
  EXPECT_EQ(v.at(5), &d);
  v.remove(&a);  // only the first one
  EXPECT_EQ(v.first(), &c);
  EXPECT_EQ(v.indexOf(&a), 2);
  v.removeAt(0);
  EXPECT_EQ(v.first(), &b);
  EXPECT_EQ(v.size(), 4);
  v.remove(&c);  // absent: nothing
  EXPECT_EQ(v.size(), 4);
  // Out of range: null and no change.
  EXPECT_EQ(v.at(-1), nullptr);
  EXPECT_EQ(v.at(4), nullptr);
  v.removeAt(4);
  v.removeAt(-1);
  v.insertAt(&c, 9);
  v.insertAt(&c, -1);
  EXPECT_EQ(v.size(), 4);
  v.removeAll();
  v.trim();
  EXPECT_EQ(v.size(), 0);
}

struct Counted {
  static int destroyed;
  // The destructor is virtual and counts destructions, so the test can see how many elements
  // deleteAll really deleted.
  virtual ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;

// deleteAll<T> deletes each non-null element as a T and empties the vector, so a second call
// deletes nothing more.
TEST(VectorTest, DeleteAllDeletesEachNonNullElementOnce) {
  Counted::destroyed = 0;
  Vector v;
  v.append(new Counted);
  v.append(nullptr);
  v.append(new Counted);
  v.deleteAll<Counted>();
  EXPECT_EQ(Counted::destroyed, 2);
  EXPECT_EQ(v.size(), 0);
  v.deleteAll<Counted>();
  EXPECT_EQ(Counted::destroyed, 2);
  // Engine objects are the default kind.
  v.append(new e2d::CCObject);
  v.deleteAll();
  EXPECT_EQ(v.size(), 0);
}

// Only the last nine digits are kept: 1234567890 gives "234567890" and 1000000000 gives
// "000000000". A negative number gives "0", and a null buffer returns null.
TEST(IntToDecimalTest, WritesAtMostNineDigits) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {123456789, "123456789"},
               {1234567890, "234567890"}, {INT_MAX, "147483647"}, {1000000000, "000000000"},
               {-5, "0"}};
  for (const Case& c : cases) {
    char buffer[10];
    // Filled with 'x' so that a missing terminator would make EXPECT_STREQ fail.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(intToDecimal(buffer, c.n), buffer);
    EXPECT_STREQ(buffer, c.text) << c.n;
  }
  EXPECT_EQ(intToDecimal(nullptr, 5), nullptr);
}

TEST(ColourTest, RgbToColor3SplitsTheBytes) {
  e2d::CCColorRGB c = rgbToColor3(0x12AB7F);
  EXPECT_EQ(c.r, 0x12);
  EXPECT_EQ(c.g, 0xAB);
  EXPECT_EQ(c.b, 0x7F);
  // The fourth byte of an all-ones value leaves the three channels at 0xFF.
  e2d::CCColorRGB w = rgbToColor3(static_cast<int>(0xFFFFFFFF));
  EXPECT_EQ(w.r, 0xFF);
  EXPECT_EQ(w.b, 0xFF);
}

// A scripted source: answers the listed numbers in turn.
std::vector<int> script;
size_t drawn = 0;
// Wraps with a modulo, so a short script repeats for as many draws as a test makes, and drawn
// counts every call.
int scripted() { return script[drawn++ % script.size()]; }

class RandomTest : public ::testing::Test {
 protected:
  void TearDown() override { setRandomSource(nullptr); }
  void use(std::vector<int> numbers) {
    script = std::move(numbers);
    drawn = 0;
    setRandomSource(scripted);
  }
};

// With no source set, randomInt gives the same sequence as std::rand after the same srand seed.
TEST_F(RandomTest, DefaultSourceIsThePlatformRandAndCanBeSeeded) {
  std::srand(1234);
  int expected[4];
  for (int& e : expected) e = std::rand();
  std::srand(1234);
  for (int e : expected) EXPECT_EQ(randomInt(), e);
}

TEST_F(RandomTest, RangesHold) {
  use({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, INT_MAX, INT_MAX - 1});
  for (int i = 0; i < 30; ++i) {
    int below = randomBelow(4);
    EXPECT_GE(below, 0);
    EXPECT_LT(below, 4);
    // Swapped bounds still give the half-open range 3..6. A span from INT_MIN to INT_MAX never
    // returns INT_MAX.
    int between = randomBetween(7, 3);
    EXPECT_GE(between, 3);
    EXPECT_LE(between, 6);
    int wide = randomBetween(INT_MIN, INT_MAX);  // span wider than an int
    EXPECT_LT(wide, INT_MAX);
  }
}

// Each result traces back to the scripted 41. randomBelow(10) gives 41 % 10 = 1, and
// randomBetween(2, 12) gives 2 + 1 = 3 whichever bound comes first. A negative draw is brought
// back into range, so -7 under a bound of 5 gives 3. A bound below one gives 0.
TEST_F(RandomTest, EdgeCasesOfTheBounds) {
  use({41});
  EXPECT_EQ(randomBelow(0), 0);
  EXPECT_EQ(drawn, 0u);  // randomBelow(0) draws nothing
  EXPECT_EQ(randomBetween(5, 5), 5);
  EXPECT_EQ(drawn, 1u);  // equal bounds still draw one number
  EXPECT_EQ(randomBetween(-3, -3), -3);
  EXPECT_EQ(randomBelow(10), 1);
  EXPECT_EQ(randomBetween(2, 12), 2 + 41 % 10);
  EXPECT_EQ(randomBetween(12, 2), 2 + 41 % 10);
  use({-7, INT_MIN});  // a replaced source may answer anything
  EXPECT_EQ(randomBelow(5), 3);
  EXPECT_EQ(randomBelow(-1), 0);
}

}  // namespace
