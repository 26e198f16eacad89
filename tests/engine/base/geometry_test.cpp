/*
 * Checks the engine's plain geometry values and the free functions around them. It covers fixed
 * sizes and trivial copying, absolute fuzzy equality, point arithmetic, float clamping, and areas
 * that keep a negative size. It also covers 2D affine transforms: inversion, the order of
 * concatenation, translation, applying a transform to points and rectangles, and widening one to a
 * column-major 4x4 matrix. expectArea compares an area field by field, and expectAffine comes from
 * the shared test support header. The tests use no fixture and share no state.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/base/CCGeometry.h"
#include "tests/support/geometry_expect.h"

using namespace e2d;

namespace {

// Plain values of fixed size, copied by value everywhere.
static_assert(sizeof(CCPos2) == 8 && sizeof(CCExtent) == 8 && sizeof(CCArea) == 16);
// CCAffine2D is six floats (a, b, c, d, tx, ty), and the byte colors have one byte per channel
// with no padding. The byte reads in ConstantsAndMakers depend on this.
static_assert(sizeof(CCAffine2D) == 24 && sizeof(CCColorRGBAF) == 16);
static_assert(sizeof(CCColorRGB) == 3 && sizeof(CCColorRGBA) == 4);
static_assert(std::is_trivially_copyable_v<CCPos2> && std::is_trivially_copyable_v<CCArea> &&
              std::is_trivially_copyable_v<CCAffine2D>);

using zarntest::expectAffine;

// EXPECT_FLOAT_EQ allows a few units in the last place, not a fixed tolerance.
void expectArea(const CCArea& got, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(got.origin.x, x);
  EXPECT_FLOAT_EQ(got.origin.y, y);
  EXPECT_FLOAT_EQ(got.size.width, w);
  EXPECT_FLOAT_EQ(got.size.height, h);
}

// 1e-8 counts as equal but FLT_EPSILON does not, so the tolerance is an absolute bound at or below
// FLT_EPSILON, and reaching it already means unequal. Near 1000 the smallest float step is already
// larger than that bound.
TEST(Geometry, FuzzyEqualityIsAbsoluteAndStrict) {
  struct Case {
    CCPos2 p, q;
    bool equal;
  } cases[] = {
      {{0, 0}, {1e-8f, 0}, true},
      {{0, 0}, {FLT_EPSILON, 0}, false},
      {{0, 0}, {0, FLT_EPSILON}, false},
      {{0, 0}, {0, -1e-8f}, true},
      {{1000, 1000}, {1000.0001f, 1000}, false},  // no relative tolerance
      {{-3, 7}, {-3, 7}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.p.equals(c.q), c.equal) << c.q.x << "," << c.q.y;
    // The same cases are applied to extents, area origins and area sizes, so all three types
    // follow one rule.
    EXPECT_EQ(CCExtent(c.p.x, c.p.y).equals(CCExtent(c.q.x, c.q.y)), c.equal);
    EXPECT_EQ(CCArea(c.p.x, c.p.y, 1, 1).equals(CCArea(c.q.x, c.q.y, 1, 1)), c.equal);
    EXPECT_EQ(CCArea(1, 1, c.p.x, c.p.y).equals(CCArea(1, 1, c.q.x, c.q.y)), c.equal);
  }
}

TEST(Geometry, PointArithmetic) {
  CCPos2 p(3, 4), q(1, -2);
  EXPECT_TRUE((p + q).equals(CCPos2(4, 2)));
  EXPECT_TRUE((p - q).equals(CCPos2(2, 6)));
  EXPECT_TRUE((-p).equals(CCPos2(-3, -4)));
  EXPECT_TRUE((p * 2).equals(CCPos2(6, 8)));
  EXPECT_TRUE((p / 2).equals(CCPos2(1.5f, 2)));
  EXPECT_FLOAT_EQ(p.length(), 5);
  EXPECT_FLOAT_EQ(pointDistance(p, q), std::sqrt(40.0f));
  // Angles are in radians from the +x axis: straight down gives -pi/2 rather than 3pi/2.
  EXPECT_FLOAT_EQ(CCPos2(0, 1).angle(), static_cast<float>(M_PI / 2));
  EXPECT_FLOAT_EQ(pointToAngle(CCPos2(-1, 0)), static_cast<float>(M_PI));
  EXPECT_FLOAT_EQ(pointToAngle(CCPos2(0, -2)), static_cast<float>(-M_PI / 2));
  p.set(7, 8);
  EXPECT_TRUE(p.equals(CCPos2(7, 8)));
  CCPos2 copy = p;
  EXPECT_TRUE(copy.equals(p));
}

// The zero vector normalizes to (1, 0) instead of dividing by zero. The member function and the
// free function must agree on every case.
TEST(Geometry, Normalized) {
  struct Case {
    CCPos2 in, out;
  } cases[] = {
      {{0, 0}, {1, 0}},
      {{3, 4}, {0.6f, 0.8f}},
      {{0, -5}, {0, -1}},
  };
  for (const Case& c : cases) {
    CCPos2 n = c.in.normalized();
    EXPECT_FLOAT_EQ(n.x, c.out.x);
    EXPECT_FLOAT_EQ(n.y, c.out.y);
    CCPos2 m = pointNormalize(c.in);
    EXPECT_FLOAT_EQ(m.x, c.out.x);
    EXPECT_FLOAT_EQ(m.y, c.out.y);
  }
}

// The bounds may come in either order, as the swapped case shows, and equal bounds pin the result
// to that value.
TEST(Geometry, ClampFloat) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float value, p, q, want;
  } cases[] = {
      {5, 10, 0, 5},    // bounds swapped
      {-1, 0, 10, 0},
      {11, 0, 10, 10},
      {10, 0, 10, 10},
      {0, 0, 10, 0},
      {3, 4, 4, 4},
      {nan, 0, 10, 10},  // NaN gives the larger bound
      {nan, 10, 0, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clampFloat(c.value, c.p, c.q), c.want) << c.value << " in " << c.p << ".." << c.q;
  }
}

// The size is kept as given, so maxX is 10 + (-4) = 6, which is below minX; minX is the origin's
// x, not the smaller edge.
TEST(Geometry, AreaKeepsNegativeSize) {
  CCArea r;
  r.set(10, 20, -4, 6);
  EXPECT_FLOAT_EQ(r.size.width, -4);
  EXPECT_FLOAT_EQ(r.minX(), 10);
  EXPECT_FLOAT_EQ(r.maxX(), 6);
  EXPECT_LT(r.maxX(), r.minX());
  EXPECT_FLOAT_EQ(r.minY(), 20);
  EXPECT_FLOAT_EQ(r.maxY(), 26);
}

TEST(Geometry, ConstantsAndMakers) {
  EXPECT_TRUE(CCPos2Zero.equals(CCPos2(0, 0)));
  EXPECT_TRUE(CCExtentZero.equals(CCExtent(0, 0)));
  EXPECT_TRUE(CCAreaZero.equals(CCArea(0, 0, 0, 0)));
  expectAffine(CCAffine2DIdentity, makeAffine(1, 0, 0, 1, 0, 0), 0);
  expectAffine(affineIdentity(), CCAffine2DIdentity, 0);

  CCColorRGB c3 = makeColorRGB(1, 2, 3);
  EXPECT_EQ(c3.r, 1);
  EXPECT_EQ(c3.g, 2);
  EXPECT_EQ(c3.b, 3);
  CCColorRGBA c4 = makeColorRGBA(4, 5, 6, 7);
  // In memory the channels sit in r, g, b, a order, from byte 0 to byte 3.
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&c4);
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(bytes[3], 7);
  CCColorRGBAF cf = makeColorRGBAF(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_FLOAT_EQ(cf.r, 0.1f);
  EXPECT_FLOAT_EQ(cf.a, 0.4f);
}

// Scaling by 2 and then moving by (10, 20) inverts to scaling by 0.5 and moving by (-5, -10); the
// quarter turn inverts to the opposite turn.
TEST(Affine, Invert) {
  struct Case {
    CCAffine2D in, want;
  } cases[] = {
      {makeAffine(2, 0, 0, 2, 10, 20), makeAffine(0.5f, 0, 0, 0.5f, -5, -10)},
      {affineIdentity(), affineIdentity()},
      {makeAffine(0, 1, -1, 0, 3, 0), makeAffine(0, -1, 1, 0, 0, 3)},
  };
  for (const Case& c : cases) expectAffine(affineInvert(c.in), c.want);

  // A transform concatenated with its inverse is the identity.
  CCAffine2D t = makeAffine(1.5f, 0.25f, -0.75f, 2, 4, -3);
  // The tolerance of 1e-5 absorbs rounding in the inverse of a general transform.
  expectAffine(affineConcat(t, affineInvert(t)), affineIdentity(), 1e-5f);

  // A singular transform is not tested: its inverse is not finite.
  CCAffine2D s = affineInvert(makeAffine(1, 2, 2, 4, 0, 0));
  EXPECT_FALSE(std::isfinite(s.a));
}

// Scale then move takes (1, 1) to (2, 3) and then to (12, 23). Move then scale takes it to (11,
// 21) and then to (22, 63). affineConcat(t1, t2) therefore applies t1 first.
TEST(Affine, ConcatAppliesFirstThenSecond) {
  CCAffine2D t = makeAffine(1.5f, 0.25f, -0.75f, 2, 4, -3);
  expectAffine(affineConcat(t, affineIdentity()), t, 0);
  expectAffine(affineConcat(affineIdentity(), t), t, 0);

  CCAffine2D scale = makeAffine(2, 0, 0, 3, 0, 0);
  CCAffine2D move = makeAffine(1, 0, 0, 1, 10, 20);
  CCPos2 p(1, 1);
  CCPos2 scaledThenMoved = affineApplyToPoint(p, affineConcat(scale, move));
  EXPECT_TRUE(scaledThenMoved.equals(CCPos2(12, 23)));
  CCPos2 movedThenScaled = affineApplyToPoint(p, affineConcat(move, scale));
  EXPECT_TRUE(movedThenScaled.equals(CCPos2(22, 63)));
}

TEST(Affine, Translate) {
  CCAffine2D t = makeAffine(2, 1, -1, 3, 5, 6);
  // tx' = a x + c y + tx; ty' = b x + d y + ty; the linear part is kept.
  expectAffine(affineTranslate(t, 10, 100), makeAffine(2, 1, -1, 3, 20 - 100 + 5, 10 + 300 + 6), 0);
}

TEST(Affine, ApplyToPointUsesDoublePrecision) {
  // 2^24 + 1 + 1 is exact in double and in float, but float steps would round
  // each intermediate sum back down to 2^24.
  CCPos2 p = affineApplyToPoint(CCPos2(16777216.0f, 1), makeAffine(1, 0, 1, 1, 1, 0));
  EXPECT_EQ(p.x, 16777218.0f);
  EXPECT_EQ(p.y, 1.0f);
}

// The result is the bounding box of the transformed corners, with a positive size. In the mirrored
// case x' = 5 - x maps 1..3 to 2..4, and y' = 2y maps 1..3 to 2..6.
TEST(Affine, ApplyToRect) {
  struct Case {
    CCArea in;
    CCAffine2D t;
    CCArea want;
  } cases[] = {
      {CCArea(0, 0, 2, 1), makeAffine(0, 1, -1, 0, 0, 0), CCArea(-1, 0, 1, 2)},  // quarter turn
      {CCArea(1, 2, 3, 4), affineIdentity(), CCArea(1, 2, 3, 4)},
      {CCArea(1, 1, 2, 2), makeAffine(-1, 0, 0, 2, 5, 0), CCArea(2, 2, 2, 4)},  // mirrored
  };
  for (const Case& c : cases) {
    CCArea r = affineApplyToRect(c.in, c.t);
    expectArea(r, c.want.origin.x, c.want.origin.y, c.want.size.width, c.want.size.height);
  }
}

TEST(Affine, ToMat4) {
  CCMat4 m;
  // Filling every cell with 99 first shows that the conversion writes all sixteen cells.
  for (float& v : m.m) v = 99;
  affineToMat4(makeAffine(1, 2, 3, 4, 5, 6), &m);
  // The layout is column-major: a and b fill the first column, c and d the second, and tx and ty
  // sit at indices 12 and 13, with identity in the z row and column.
  const float want[16] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], want[i]) << "index " << i;
}

}  // namespace
