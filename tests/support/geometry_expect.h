#pragma once
// Test expectations for geometry values.
#include <gtest/gtest.h>

#include "engine/base/CCGeometry.h"

namespace zarntest {

// Each of the six terms within the tolerance of the wanted one.
inline void expectAffine(const e2d::CCAffine2D& got, const e2d::CCAffine2D& want,
                         float tolerance = 1e-6f) {
  EXPECT_NEAR(got.a, want.a, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.c, want.c, tolerance);
  EXPECT_NEAR(got.d, want.d, tolerance);
  EXPECT_NEAR(got.tx, want.tx, tolerance);
  EXPECT_NEAR(got.ty, want.ty, tolerance);
}

// Origin and size within the tolerance of the wanted ones.
inline void expectArea(const e2d::CCArea& got, float x, float y, float width, float height,
                       float tolerance = 1e-4f) {
  EXPECT_NEAR(got.origin.x, x, tolerance);
  EXPECT_NEAR(got.origin.y, y, tolerance);
  EXPECT_NEAR(got.size.width, width, tolerance);
  EXPECT_NEAR(got.size.height, height, tolerance);
}

}  // namespace zarntest
