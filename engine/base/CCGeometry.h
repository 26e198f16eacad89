#pragma once
// Plain value types passed around by the engine and the game: point, size,
// rectangle, 2D affine transform and colours. No table pointer, no reference
// count, no heap storage: they are copied freely.
#include <cstdint>

#include "engine/base/CCMatrix.h"

namespace e2d {

// A point or 2D vector.
class CCPos2 {
 public:
  float x;
  float y;

  constexpr CCPos2() : x(0), y(0) {}
  constexpr CCPos2(float px, float py) : x(px), y(py) {}
  constexpr CCPos2(const CCPos2& other) = default;
  CCPos2& operator=(const CCPos2& other) = default;

  void set(float px, float py) {
    x = px;
    y = py;
  }

  CCPos2 operator+(const CCPos2& o) const { return CCPos2(x + o.x, y + o.y); }
  CCPos2 operator-(const CCPos2& o) const { return CCPos2(x - o.x, y - o.y); }
  CCPos2 operator-() const { return CCPos2(-x, -y); }
  CCPos2 operator*(float k) const { return CCPos2(x * k, y * k); }
  CCPos2 operator/(float k) const { return CCPos2(x / k, y / k); }

  // Each component differs by strictly less than FLT_EPSILON (absolute).
  bool equals(const CCPos2& o) const;
  float length() const;
  // This point divided by its length; (1, 0) when the length is 0.
  CCPos2 normalized() const;
  // atan2 of y and x, in radians, -pi to pi.
  float angle() const;
};

class CCExtent {
 public:
  float width;
  float height;

  constexpr CCExtent() : width(0), height(0) {}
  constexpr CCExtent(float w, float h) : width(w), height(h) {}
  constexpr CCExtent(const CCExtent& other) = default;
  CCExtent& operator=(const CCExtent& other) = default;

  void set(float w, float h) {
    width = w;
    height = h;
  }
  // Fuzzy, as CCPos2::equals.
  bool equals(const CCExtent& o) const;
};

// A rectangle. Its origin is the corner with the smallest coordinates while
// the size is not negative; a negative size is kept as given.
class CCArea {
 public:
  CCPos2 origin;
  CCExtent size;

  constexpr CCArea() = default;
  constexpr CCArea(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr CCArea(const CCArea& other) = default;
  CCArea& operator=(const CCArea& other) = default;

  void set(float x, float y, float w, float h) {
    origin.set(x, y);
    size.set(w, h);
  }
  bool equals(const CCArea& o) const { return origin.equals(o.origin) && size.equals(o.size); }
  float minX() const { return origin.x; }
  float maxX() const { return origin.x + size.width; }
  float minY() const { return origin.y; }
  float maxY() const { return origin.y + size.height; }
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct CCAffine2D {
  float a, b, c, d, tx, ty;
};

struct CCColorRGB {
  uint8_t r, g, b;
};

struct CCColorRGBA {
  uint8_t r, g, b, a;
};

struct CCColorRGBAF {
  float r, g, b, a;
};

constexpr CCAffine2D makeAffine(float a, float b, float c, float d, float tx, float ty) {
  return CCAffine2D{a, b, c, d, tx, ty};
}
constexpr CCAffine2D affineIdentity() { return makeAffine(1, 0, 0, 1, 0, 0); }

inline constexpr CCPos2 CCPos2Zero{};
inline constexpr CCExtent CCExtentZero{};
inline constexpr CCArea CCAreaZero{};
inline constexpr CCAffine2D CCAffine2DIdentity = affineIdentity();

float pointDistance(const CCPos2& p, const CCPos2& q);
CCPos2 pointNormalize(const CCPos2& p);
float pointToAngle(const CCPos2& p);
// value limited to the interval between the two bounds, given in either
// order; a NaN value gives the larger bound.
float clampFloat(float value, float bound1, float bound2);

// Computed in double precision, then rounded to float.
CCPos2 affineApplyToPoint(const CCPos2& point, const CCAffine2D& t);
// The bounding rectangle of the four transformed corners.
CCArea affineApplyToRect(const CCArea& rect, const CCAffine2D& t);
CCAffine2D affineTranslate(const CCAffine2D& t, float x, float y);
// Applies t1 first, then t2.
CCAffine2D affineConcat(const CCAffine2D& t1, const CCAffine2D& t2);
// No test for a zero determinant: a singular transform gives inf or NaN.
CCAffine2D affineInvert(const CCAffine2D& t);
// Writes t as a column-major 4x4 matrix (z row and column left as identity).
void affineToMat4(const CCAffine2D& t, CCMat4* out);

constexpr CCColorRGB makeColorRGB(uint8_t r, uint8_t g, uint8_t b) { return CCColorRGB{r, g, b}; }
constexpr CCColorRGBA makeColorRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return CCColorRGBA{r, g, b, a};
}
constexpr CCColorRGBAF makeColorRGBAF(float r, float g, float b, float a) {
  return CCColorRGBAF{r, g, b, a};
}

}  // namespace e2d
