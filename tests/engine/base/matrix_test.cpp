/*
 * Checks the 4x4 matrix and vector helpers, two scalar helpers and the matrix stacks. Matrices are
 * column-major: fromRows turns rows written on paper into m[c * 4 + r], so a translation lands in
 * m[12..14]. Each function writes through an output pointer and returns it; mat4Inverse and
 * mat4Perspective instead return nullptr and leave the output as it was. A standalone
 * CCMatrixStack starts with room for 30 matrices and grows by fifty. The GL-style stacks are
 * process-wide state, so their fixture frees them before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/base/CCMatrix.h"

using namespace e2d;

namespace {

// Builds a matrix from its rows as written on paper.
CCMat4 fromRows(const float (&rows)[4][4]) {
  CCMat4 m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[c * 4 + r] = rows[r][c];
  return m;
}

// Returns a copy of the matrix that the helper filled, reached through the pointer it returns.
CCMat4 identity() {
  CCMat4 m;
  return *mat4Identity(&m);
}

CCMat4 translation(float x, float y, float z) {
  CCMat4 m;
  return *mat4Translation(&m, x, y, z);
}

// A tolerance of 0 demands exact equality in every cell.
void expectMat(const CCMat4& got, const CCMat4& want, float tol = 1e-5f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.m[i], tol) << "index " << i;
}

// The first cell of want is row 1 of a times column 1 of b: 1·2 + 2·0 + 3·1 + 4·0 = 5.
TEST(Mat4, MultiplyOrderAndAliasing) {
  CCMat4 a = fromRows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
  CCMat4 b = fromRows({{2, 0, 1, 0}, {0, 1, 0, 3}, {1, 0, 0, 1}, {0, 2, 1, 0}});
  CCMat4 want = fromRows({{5, 10, 5, 9}, {17, 22, 13, 25}, {29, 34, 21, 41}, {41, 46, 29, 57}});
  CCMat4 separate;
  EXPECT_EQ(mat4Multiply(&separate, &a, &b), &separate);
  expectMat(separate, want, 0);

  // The output may alias either input and the product must still be exact.
  CCMat4 outIsA = a;
  mat4Multiply(&outIsA, &outIsA, &b);
  expectMat(outIsA, want, 0);
  CCMat4 outIsB = b;
  mat4Multiply(&outIsB, &a, &outIsB);
  expectMat(outIsB, want, 0);

  // a x b applies b first: translate x scale scales, then moves.
  CCMat4 scale = fromRows({{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}});
  CCMat4 move = translation(10, 0, 0);
  CCMat4 both;
  // move × scale takes (1, 1, 1) to (2, 2, 2) by scaling and then to (12, 2, 2) by moving.
  mat4Multiply(&both, &move, &scale);
  CCVec3 p{1, 1, 1}, q;
  vec3TransformPoint(&q, &p, &both);
  EXPECT_FLOAT_EQ(q.x, 12);
  EXPECT_FLOAT_EQ(q.y, 2);
  EXPECT_FLOAT_EQ(q.z, 2);
}

TEST(Mat4, Inverse) {
  struct Case {
    const char* name;
    CCMat4 in, want;
  } cases[] = {
      {"identity", identity(), identity()},
      {"translation", translation(3, 4, 5), translation(-3, -4, -5)},
      {"scaled quarter turn",
       fromRows({{0, -0.5f, 0, 0}, {0.5f, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}),
       fromRows({{0, 2, 0, 0}, {-2, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
      {"general",
       fromRows({{4, 7, 2, 0}, {3, 6, 1, 0}, {2, 5, 3, 0}, {0, 0, 0, 1}}),
       // inverse of the 3x3 block, det 9
       fromRows({{13.f / 9, -11.f / 9, -5.f / 9, 0},
                 {-7.f / 9, 8.f / 9, 2.f / 9, 0},
                 {3.f / 9, -6.f / 9, 3.f / 9, 0},
                 {0, 0, 0, 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCMat4 out;
    ASSERT_EQ(mat4Inverse(&out, &c.in), &out);
    expectMat(out, c.want);
    CCMat4 product;
    // Besides matching want, in × out must come back to the identity within 1e-5.
    mat4Multiply(&product, &c.in, &out);
    expectMat(product, identity());
  }
}

TEST(Mat4, InverseOfSingularLeavesOutputUntouched) {
  CCMat4 singular[] = {
      fromRows({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}),
      fromRows({{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 0, 1, 0}, {0, 0, 0, 1}}),
  };
  for (const CCMat4& m : singular) {
    // Prefilling with a known translation shows that a refused inverse writes nothing. The second
    // matrix is singular because its second row is twice its first.
    CCMat4 out = translation(7, 8, 9);
    EXPECT_EQ(mat4Inverse(&out, &m), nullptr);
    expectMat(out, translation(7, 8, 9), 0);
  }
  // The output may be the input.
  CCMat4 m = translation(1, 2, 3);
  EXPECT_EQ(mat4Inverse(&m, &m), &m);
  expectMat(m, translation(-1, -2, -3));
}

TEST(Mat4, PerspectiveRefusesDegenerateParameters) {
  struct Case {
    float fov, aspect, zNear, zFar;
  } cases[] = {
      {60, 1.5f, 10, 10},  // near == far
      {0, 1.5f, 0.1f, 100},
      {60, 0, 0.1f, 100},
  };
  // Near equal to far, a zero field of view and a zero aspect are all refused, and the output is
  // left unchanged.
  for (const Case& c : cases) {
    CCMat4 out = translation(1, 1, 1);
    EXPECT_EQ(mat4Perspective(&out, c.fov, c.aspect, c.zNear, c.zFar), nullptr);
    expectMat(out, translation(1, 1, 1), 0);
  }
}

TEST(Mat4, PerspectiveValues) {
  CCMat4 out;
  ASSERT_EQ(mat4Perspective(&out, 60, 2, 1, 3), &out);
  // The expected value is built with the same fixed degree factor and the same float and double
  // steps, so a tolerance of 0 holds. Half of the 60 degree field of view is 30.
  float r = 30 * 0.017453f;
  float cot = static_cast<float>(std::cos(static_cast<double>(r)) /
                                 static_cast<float>(std::sin(static_cast<double>(r))));
  // With near 1 and far 3: (far + near) / (near - far) = 4 / -2 = -2, and 2·far·near / (near -
  // far) = 6 / -2 = -3; x is cot divided by the aspect 2.
  CCMat4 want = fromRows({{cot / 2, 0, 0, 0}, {0, cot, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}});
  expectMat(out, want, 0);
}

TEST(Mat4, Ortho) {
  CCMat4 out;
  EXPECT_EQ(mat4Ortho(&out, 0, 480, 0, 320, -1024, 1024), &out);
  // The box 0..480 by 0..320 by -1024..1024 gives scales 2/480, 2/320 and -2/2048. The offsets are
  // -1, -1 and 0, since -(right + left) / (right - left) = -1 and the z range is symmetric.
  CCMat4 want = fromRows({{2.f / 480, 0, 0, -1},
                          {0, 2.f / 320, 0, -1},
                          {0, 0, -2.f / 2048, 0},
                          {0, 0, 0, 1}});
  expectMat(out, want, 1e-7f);
  // The corners of the box map to the corners of the unit cube.
  CCVec3 corner{480, 320, 0}, clip;
  vec3TransformPoint(&clip, &corner, &out);
  EXPECT_FLOAT_EQ(clip.x, 1);
  EXPECT_FLOAT_EQ(clip.y, 1);
}

TEST(Mat4, LookAt) {
  CCVec3 eye{0, 0, 5}, centre{0, 0, 0}, up{0, 3, 0};
  CCMat4 out;
  // An eye at (0, 0, 5) looking at the origin gives a view matrix that is just a move by -5 in z;
  // up (0, 3, 0) need not be a unit vector.
  EXPECT_EQ(mat4LookAt(&out, &eye, &centre, &up), &out);
  expectMat(out, translation(0, 0, -5));

  // Looking down -x from (10, 0, 0): the centre ends up straight ahead (-z).
  CCVec3 eye2{10, 0, 0}, up2{0, 1, 0};
  mat4LookAt(&out, &eye2, &centre, &up2);
  CCVec3 seen;
  vec3TransformPoint(&seen, &centre, &out);
  EXPECT_NEAR(seen.x, 0, 1e-6f);
  EXPECT_NEAR(seen.y, 0, 1e-6f);
  EXPECT_NEAR(seen.z, -10, 1e-5f);
}

TEST(Vec, Operations) {
  CCVec3 a, b, out;
  vec3Set(&a, 1, 2, 3);
  vec3Set(&b, 4, 5, 6);
  // (1, 2, 3) × (4, 5, 6) = (2·6 - 3·5, 3·4 - 1·6, 1·5 - 2·4) = (-3, 6, -3).
  vec3Cross(&out, &a, &b);
  EXPECT_FLOAT_EQ(out.x, -3);
  EXPECT_FLOAT_EQ(out.y, 6);
  EXPECT_FLOAT_EQ(out.z, -3);
  vec3Subtract(&out, &b, &a);
  EXPECT_FLOAT_EQ(out.x, 3);
  EXPECT_FLOAT_EQ(out.z, 3);
  vec3Set(&a, 0, 3, 4);
  EXPECT_FLOAT_EQ(vec3Length(&a), 5);
  vec3Normalize(&a, &a);
  EXPECT_FLOAT_EQ(a.y, 0.6f);
  EXPECT_FLOAT_EQ(a.z, 0.8f);
  // Assigning a vector to itself returns its own pointer.
  EXPECT_EQ(vec3Assign(&a, &a), &a);
  vec3Assign(&out, &a);
  EXPECT_FLOAT_EQ(out.z, 0.8f);

  // The point transform divides by w.
  CCMat4 m = fromRows({{1, 0, 0, 2}, {0, 1, 0, 4}, {0, 0, 1, 6}, {0, 0, 0, 2}});
  CCVec3 p{2, 4, 6};
  // (2, 4, 6, 1) becomes (4, 8, 12, 2), and dividing by w = 2 gives back (2, 4, 6), with the
  // output aliasing the input.
  vec3TransformPoint(&p, &p, &m);
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 4);
  EXPECT_FLOAT_EQ(p.z, 6);

  CCVec4 v, r;
  vec4Set(&v, 1, 2, 3, 1);
  // vec4Transform does not divide: (1, 2, 3, 1) gives (3, 6, 9, 2).
  vec4Transform(&r, &v, &m);
  EXPECT_FLOAT_EQ(r.x, 3);
  EXPECT_FLOAT_EQ(r.y, 6);
  EXPECT_FLOAT_EQ(r.z, 9);
  EXPECT_FLOAT_EQ(r.w, 2);
  EXPECT_FLOAT_EQ(squareFloat(-3), 9);
}

TEST(Scalar, DegreesToRadiansUsesFixedFactor) {
  // The factor 0.017453 makes 180 degrees 3.14154, slightly under pi.
  EXPECT_EQ(degreesToRadians(180), 180 * 0.017453f);
  EXPECT_NEAR(degreesToRadians(180), 3.14154f, 1e-5f);
  EXPECT_NE(degreesToRadians(180), static_cast<float>(M_PI));
}

TEST(Scalar, NextPowerOfTwo) {
  struct Case {
    uint64_t in, out;
  } cases[] = {
      {1, 1}, {2, 2}, {3, 4}, {1000, 1024}, {1024, 1024}, {1025, 2048}, {0, 0},
      {(1ull << 32) - 1, 1ull << 32}, {1ull << 32, 1ull << 32},
  };
  for (const Case& c : cases) EXPECT_EQ(nextPowerOfTwo(c.in), c.out) << c.in;
}

TEST(MatrixStack, GrowsByFiftyWhenFull) {
  CCMatrixStack s;
  matrixStackInit(&s);
  EXPECT_EQ(s.capacity, 30);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.top, nullptr);
  CCMat4* firstStorage = s.storage;
  // The first 29 pushes fit in the starting capacity of 30 without moving the storage.
  for (int i = 1; i <= 29; ++i) {
    CCMat4 m = translation(static_cast<float>(i), 0, 0);
    matrixStackPushCopy(&s, &m);
    ASSERT_EQ(s.storage, firstStorage) << "push " << i;
    ASSERT_EQ(s.capacity, 30);
  }
  CCMat4 m30 = translation(30, 0, 0);
  matrixStackPushCopy(&s, &m30);
  // The push that fills the thirtieth slot grows the capacity from 30 to 80 and keeps the earlier
  // matrices. m[12] holds each matrix's x move, so storage[i] holds i + 1.
  EXPECT_EQ(s.capacity, 80);
  EXPECT_EQ(s.count, 30);
  EXPECT_EQ(s.top, &s.storage[29]);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(s.storage[i].m[12], i + 1.0f);

  // A drop moves top back by one slot and leaves the capacity as it is.
  matrixStackDrop(&s);
  EXPECT_EQ(s.count, 29);
  EXPECT_EQ(s.top, &s.storage[28]);
  EXPECT_EQ(s.top->m[12], 29);

  // Freeing clears every field, so the stack reads as never used.
  matrixStackFree(&s);
  EXPECT_EQ(s.capacity, 0);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.top, nullptr);
  EXPECT_EQ(s.storage, nullptr);
}

TEST(MatrixStack, DropOfLastMatrixEmptiesTheStack) {
  CCMatrixStack s;
  matrixStackInit(&s);
  CCMat4 m = identity();
  matrixStackPushCopy(&s, &m);
  matrixStackDrop(&s);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.top, nullptr);
  // A drop on an empty stack leaves the count at 0.
  matrixStackDrop(&s);  // already empty
  EXPECT_EQ(s.count, 0);
  matrixStackFree(&s);
}

// The GL stacks are process-wide: every test starts them afresh.
class GLMatrixStacks : public ::testing::Test {
 protected:
  void SetUp() override { matrixStacksFree(); }
  void TearDown() override { matrixStacksFree(); }

  // Copies the top of the given mode's stack into a local matrix.
  static CCMat4 top(uint32_t mode) {
    CCMat4 m;
    matrixStackGet(mode, &m);
    return m;
  }
};

// All three stacks start at the identity, and a multiply with no select goes to model-view alone.
TEST_F(GLMatrixStacks, StartWithIdentityAndModelViewCurrent) {
  for (uint32_t mode : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) expectMat(top(mode), identity(), 0);
  CCMat4 t = translation(1, 2, 3);
  matrixStackMultiply(&t);
  expectMat(top(GL_MODELVIEW), t, 0);
  expectMat(top(GL_PROJECTION), identity(), 0);
}

TEST_F(GLMatrixStacks, SelectOnlyKnownModes) {
  struct Case {
    uint32_t mode;
    uint32_t changed;
  } cases[] = {
      {GL_PROJECTION, GL_PROJECTION},
      {GL_TEXTURE, GL_TEXTURE},
      {GL_MODELVIEW, GL_MODELVIEW},
      {0x1703, GL_MODELVIEW},  // unknown: model-view stays current
  };
  for (const Case& c : cases) {
    // Each case starts from fresh stacks with model-view selected, then selects the mode under
    // test.
    matrixStacksFree();
    matrixStackSelect(GL_MODELVIEW);
    matrixStackSelect(c.mode);
    matrixStackTranslate(5, 0, 0);
    for (uint32_t mode : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) {
      // m[12] shows which stack took the move of 5 in x.
      EXPECT_EQ(top(mode).m[12], mode == c.changed ? 5.0f : 0.0f) << std::hex << c.mode;
    }
  }
}

TEST_F(GLMatrixStacks, PushMultiplyPopRestores) {
  matrixStackSelect(GL_PROJECTION);
  CCMat4 base = translation(1, 0, 0);
  matrixStackMultiply(&base);
  // The push copies the top, so the translate changes only the copy, and the pop brings back base.
  matrixStackPush();
  matrixStackTranslate(0, 2, 0);
  expectMat(top(GL_PROJECTION), translation(1, 2, 0), 0);
  matrixStackPop();
  expectMat(top(GL_PROJECTION), base, 0);

  // Deep pushes grow the storage and keep every level.
  for (int i = 0; i < 100; ++i) {
    matrixStackPush();
    matrixStackTranslate(1, 0, 0);
  }
  // A base of 1 plus 100 pushed moves of 1 each gives an x of 101.
  EXPECT_EQ(top(GL_PROJECTION).m[12], 101);
  for (int i = 0; i < 100; ++i) matrixStackPop();
  expectMat(top(GL_PROJECTION), base, 0);
}

// Pops on the single base matrix leave it, and the move multiplied into it, in place.
TEST_F(GLMatrixStacks, BaseMatrixIsNeverPopped) {
  matrixStackSelect(GL_MODELVIEW);
  CCMat4 t = translation(4, 0, 0);
  matrixStackMultiply(&t);
  matrixStackPop();
  matrixStackPop();
  expectMat(top(GL_MODELVIEW), t, 0);
}

TEST_F(GLMatrixStacks, OperationsBeforeTheStacksExist) {
  // Pop and translate do not make the stacks; they do nothing before.
  matrixStackPop();
  matrixStackTranslate(1, 2, 3);
  expectMat(top(GL_MODELVIEW), identity(), 0);

  CCMat4 out = translation(9, 9, 9);
  // An unknown mode leaves the output exactly as it was.
  matrixStackGet(0x1234, &out);
  expectMat(out, translation(9, 9, 9), 0);
}

TEST_F(GLMatrixStacks, FreeThenLoadIdentityMakesThemAgain) {
  CCMat4 t = translation(3, 3, 3);
  matrixStackSelect(GL_TEXTURE);
  matrixStackMultiply(&t);
  matrixStackPush();
  // Freeing discards every level, including the pushed texture one, and forgets the selection.
  matrixStacksFree();
  matrixStackLoadIdentity();
  for (uint32_t mode : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) expectMat(top(mode), identity(), 0);
  // Model-view is current again, with one matrix: a pop keeps it.
  matrixStackTranslate(1, 0, 0);
  matrixStackPop();
  EXPECT_EQ(top(GL_MODELVIEW).m[12], 1);
}

}  // namespace
