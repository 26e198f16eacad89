/*
 * Free functions behind the geometry value types. The point helpers forward to the CCPos2 members.
 * The affine functions treat a CCAffine2D as the 2x3 matrix [a c tx; b d ty] and apply it to
 * points and rectangles, compose it, invert it, or widen it into a CCMat4 for the matrix stacks.
 */
#include "engine/base/CCGeometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace e2d {

namespace {
inline bool nearlyEqual(float p, float q) { return std::fabs(p - q) < FLT_EPSILON; }
}  // namespace

bool CCPos2::equals(const CCPos2& o) const { return nearlyEqual(x, o.x) && nearlyEqual(y, o.y); }

float CCPos2::length() const { return std::sqrt(x * x + y * y); }

CCPos2 CCPos2::normalized() const {
  float len = length();
  // A zero vector has no direction, so a fixed unit vector is returned instead of dividing by
  // zero; for (3, 4) the length is 5 and the result is (0.6, 0.8).
  if (len == 0.0f) return CCPos2(1, 0);
  return *this / len;
}

float CCPos2::angle() const { return std::atan2(y, x); }

bool CCExtent::equals(const CCExtent& o) const {
  return nearlyEqual(width, o.width) && nearlyEqual(height, o.height);
}

float pointDistance(const CCPos2& p, const CCPos2& q) { return (p - q).length(); }

CCPos2 pointNormalize(const CCPos2& p) { return p.normalized(); }

float pointToAngle(const CCPos2& p) { return p.angle(); }

float clampFloat(float value, float bound1, float bound2) {
  // Swapping first lets callers give the bounds in either order: clampFloat(5, 10, 0) works with
  // bounds 0 and 10 and returns 5.
  if (bound1 > bound2) std::swap(bound1, bound2);
  if (value < bound1) return bound1;
  if (value < bound2) return value;
  return bound2;
}

CCPos2 affineApplyToPoint(const CCPos2& point, const CCAffine2D& t) {
  double x = point.x;
  double y = point.y;
  return CCPos2(static_cast<float>(static_cast<double>(t.a) * x + static_cast<double>(t.c) * y +
                                   static_cast<double>(t.tx)),
                static_cast<float>(static_cast<double>(t.b) * x + static_cast<double>(t.d) * y +
                                   static_cast<double>(t.ty)));
}

CCArea affineApplyToRect(const CCArea& rect, const CCAffine2D& t) {
  float left = rect.minX();
  float right = rect.maxX();
  float bottom = rect.minY();
  float top = rect.maxY();
  CCPos2 corners[4] = {
      affineApplyToPoint(CCPos2(left, bottom), t),
      affineApplyToPoint(CCPos2(right, bottom), t),
      affineApplyToPoint(CCPos2(left, top), t),
      affineApplyToPoint(CCPos2(right, top), t),
  };
  // All four corners are needed because a rotation can move any of them to an extreme; a 90-degree
  // turn (a 0, b 1, c -1, d 0) of (0, 0, 2, 1) gives corners (0,0), (0,2), (-1,0), (-1,2), so the
  // result is (-1, 0, 1, 2).
  float minX = corners[0].x, maxX = corners[0].x;
  float minY = corners[0].y, maxY = corners[0].y;
  for (const CCPos2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return CCArea(minX, minY, maxX - minX, maxY - minY);
}

CCAffine2D affineTranslate(const CCAffine2D& t, float x, float y) {
  // The translation is applied before t, so only tx and ty change, to t applied to (x, y): with t
  // a scale by 2, translating by (3, 0) gives tx 6.
  return makeAffine(t.a, t.b, t.c, t.d, t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty);
}

CCAffine2D affineConcat(const CCAffine2D& t1, const CCAffine2D& t2) {
  return makeAffine(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                    t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                    t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

CCAffine2D affineInvert(const CCAffine2D& t) {
  float det = t.a * t.d - t.b * t.c;
  // For a scale by 2 with tx 4, det is 4 and k is 0.25, giving a 0.5 and tx -2, which maps 8 back
  // to 2.
  float k = 1.0f / det;
  return makeAffine(k * t.d, -k * t.b, -k * t.c, k * t.a, k * (t.c * t.ty - t.d * t.tx),
                    k * (t.b * t.tx - t.a * t.ty));
}

void affineToMat4(const CCAffine2D& t, CCMat4* out) {
  // Starting from identity keeps the z row and column; c goes to m[4] because that is row 0,
  // column 1.
  mat4Identity(out);
  out->m[0] = t.a;
  out->m[1] = t.b;
  out->m[4] = t.c;
  out->m[5] = t.d;
  out->m[12] = t.tx;
  out->m[13] = t.ty;
}

}  // namespace e2d
