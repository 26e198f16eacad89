#pragma once
// Moves the target along a cubic Bezier curve relative to its start. Stacks
// with other moves like CCMoveBy.
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCMoveBy.h"
#include "engine/base/CCGeometry.h"

namespace e2d {

// The curve: end point and two control points, relative to the start.
struct BezierCurve {
  BezierCurve() = default;
  BezierCurve(const CCPos2& end, const CCPos2& first, const CCPos2& second)
      : endPoint(end), firstControl(first), secondControl(second) {}

  CCPos2 endPoint;
  CCPos2 firstControl;
  CCPos2 secondControl;
};

// (1-t)^3 a + 3 t (1-t)^2 b + 3 t^2 (1-t) c + t^3 d
float bezierAt(float a, float b, float c, float d, float t);

class CCBezierBy : public CCActionInterval {
 public:
  CCBezierBy() = default;

  // A new autoreleased Bezier move.
  static CCBezierBy* createWithCurve(float seconds, const BezierCurve& curve);
  bool initWithCurve(float seconds, const BezierCurve& curve);

  CCObject* cloneInto(CCCopyZone* zone) override;
  void beginOn(CCNode* target) override;
  void applyProgress(float t) override;
  // The same path run backwards from its end.
  CCFiniteTimeAction* makeReversed() override;

  const BezierCurve& getCurve() const { return curve_; }

 private:
  BezierCurve curve_;
  StackedMove stacked_;
};

}  // namespace e2d
