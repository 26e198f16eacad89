#include "engine/render/CCDrawingPrimitives.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/CCMatrix.h"
#include "engine/render/CCGLStateCache.h"
#include "tests/support/gl_draw.h"
#include "tests/support/headless_gl.h"

namespace {

using zarntest::Rgba;
const Rgba kWhite{255, 255, 255, 255};
const Rgba kNone{0, 0, 0, 0};

// Primitives are drawn in pixel coordinates of the 64 x 64 surface.
class DrawingPrimitivesTest : public zarntest::GLTest {
 protected:
  void SetUp() override {
    zarntest::GLTest::SetUp();
    zarntest::usePixelProjection(64, 64);
    e2d::glStateBlendFunc(GL_ONE, GL_ZERO);
    e2d::setPrimitiveColor(255, 255, 255, 255);
  }
  // Whether the pixel (x, y) is lit.
  bool lit(int x, int y) { return pixel(x, y) != kNone; }
};

TEST_F(DrawingPrimitivesTest, LinesLandOnTheirPixelsInTheCurrentColour) {
  e2d::setPrimitiveColor(255, 0, 0, 128);
  const uint32_t before = e2d::drawCallCount;
  e2d::drawLine(e2d::CCPos2(4, 10.5f), e2d::CCPos2(60, 10.5f));
  EXPECT_EQ(e2d::drawCallCount, before + 1);
  for (int x = 4; x < 60; ++x) {
    ASSERT_EQ(pixel(x, 10), (Rgba{255, 0, 0, 128})) << "x " << x;
    ASSERT_EQ(pixel(x, 9), kNone) << "x " << x;
    ASSERT_EQ(pixel(x, 11), kNone) << "x " << x;
  }
  EXPECT_EQ(pixel(2, 10), kNone);
  EXPECT_EQ(pixel(61, 10), kNone);

  clear(0, 0, 0, 0);
  e2d::setPrimitiveColor(0, 255, 0, 255);
  e2d::drawLine(e2d::CCPos2(20.5f, 0), e2d::CCPos2(20.5f, 64));
  int column = 0;
  for (int y = 0; y < 64; ++y) column += pixel(20, y) == (Rgba{0, 255, 0, 255});
  EXPECT_EQ(column, 64);
  EXPECT_EQ(zarntest::countInkedPixels(), 64);
}

TEST_F(DrawingPrimitivesTest, LinesFollowTheModelViewMatrix) {
  e2d::matrixStackTranslate(0, 20, 0);
  e2d::drawLine(e2d::CCPos2(0, 0.5f), e2d::CCPos2(64, 0.5f));
  EXPECT_EQ(pixel(30, 20), kWhite);
  EXPECT_EQ(pixel(30, 0), kNone);
}

TEST_F(DrawingPrimitivesTest, QuarterSectorFillsOnlyItsQuadrantWithinTheRadius) {
  e2d::drawFilledSector(e2d::CCPos2(32, 32), 36, 20, 0, 90, 1, 1);
  EXPECT_TRUE(lit(40, 40));
  EXPECT_TRUE(lit(33, 50));   // near the 90 degree edge
  EXPECT_TRUE(lit(50, 33));   // near the 0 degree edge
  EXPECT_FALSE(lit(24, 40));  // other quadrants
  EXPECT_FALSE(lit(40, 24));
  EXPECT_FALSE(lit(24, 24));
  EXPECT_FALSE(lit(50, 50));  // beyond the radius (25 pixels out)
  EXPECT_EQ(pixel(40, 40), kWhite);
  // The quarter of a disc of radius 20 is about 314 pixels.
  const int n = zarntest::countInkedPixels();
  EXPECT_GT(n, 290);
  EXPECT_LT(n, 330);
}

TEST_F(DrawingPrimitivesTest, ArcPointsStayOnTheSegmentGrid) {
  // A 95 degree sweep on a 10 degree grid ends at 90 degrees like a 90 degree sweep.
  e2d::drawFilledSector(e2d::CCPos2(32, 32), 36, 28, 0, 90, 1, 1);
  const std::vector<std::uint8_t> ninety = zarntest::readAllPixels();
  clear(0, 0, 0, 0);
  e2d::drawFilledSector(e2d::CCPos2(32, 32), 36, 28, 0, 95, 1, 1);
  EXPECT_EQ(zarntest::readAllPixels(), ninety);
  // A sweep under one step draws a fan of one arc point: nothing.
  clear(0, 0, 0, 0);
  const uint32_t before = e2d::drawCallCount;
  e2d::drawFilledSector(e2d::CCPos2(32, 32), 36, 28, 0, 5, 1, 1);
  EXPECT_EQ(zarntest::countInkedPixels(), 0);
  EXPECT_EQ(e2d::drawCallCount, before + 1);
  // Zero or negative segments draw nothing and count nothing.
  e2d::drawFilledSector(e2d::CCPos2(32, 32), 0, 28, 0, 90, 1, 1);
  e2d::drawFilledSector(e2d::CCPos2(32, 32), -4, 28, 0, 90, 1, 1);
  EXPECT_EQ(e2d::drawCallCount, before + 1);
  EXPECT_EQ(zarntest::countInkedPixels(), 0);
}

TEST_F(DrawingPrimitivesTest, NegativeSweepDrawsTheSameSliceReversed) {
  e2d::drawFilledSector(e2d::CCPos2(32, 32), 36, 25, 30, -60, 1, 1);
  const std::vector<std::uint8_t> reversed = zarntest::readAllPixels();
  EXPECT_TRUE(lit(50, 32));   // on the 0 degree axis, inside -30..30
  EXPECT_FALSE(lit(32, 50));  // 90 degrees: outside
  clear(0, 0, 0, 0);
  e2d::drawFilledSector(e2d::CCPos2(32, 32), 36, 25, -30, 60, 1, 1);
  EXPECT_EQ(zarntest::readAllPixels(), reversed);
}

TEST_F(DrawingPrimitivesTest, FullSweepClosesTheCircleAndScalesMakeAnEllipse) {
  e2d::drawFilledSector(e2d::CCPos2(32, 32), 36, 10, 0, 360, 2, 1);
  // Twice as wide (radius 20 along x) as high (radius 10 along y).
  EXPECT_TRUE(lit(32 + 18, 32));
  EXPECT_TRUE(lit(32 - 18, 32));
  EXPECT_FALSE(lit(32 + 22, 32));
  EXPECT_TRUE(lit(32, 32 + 8));
  EXPECT_TRUE(lit(32, 32 - 8));
  EXPECT_FALSE(lit(32, 32 + 12));
  // The area of an ellipse 20 x 10: about 628 pixels.
  const int n = zarntest::countInkedPixels();
  EXPECT_GT(n, 590);
  EXPECT_LT(n, 660);
}

TEST_F(DrawingPrimitivesTest, ShutdownFetchesTheProgramAgainOnNextUse) {
  e2d::primitivesShutdown();
  e2d::primitivesShutdown();  // twice is harmless
  e2d::drawLine(e2d::CCPos2(0, 5.5f), e2d::CCPos2(64, 5.5f));
  EXPECT_EQ(pixel(10, 5), kWhite);
}

}  // namespace
