/*
 * Moves a node along a cubic Bezier curve relative to where it starts. The curve begins at the
 * origin, and its control and end points are offsets. Each frame evaluates x and y at progress t
 * and hands the offset to stacked_, which beginOn starts on the target.
 */
#include "engine/actions/CCBezierBy.h"

#include <cmath>

#include "engine/actions/ActionSupport.h"

namespace e2d {

// Cubic Bernstein form. At t = 0 it gives a, at t = 1 it gives d, and at t = 0.5 it gives (a + 3b
// + 3c + d) / 8.
float bezierAt(float a, float b, float c, float d, float t) {
  return powf(1 - t, 3) * a + 3 * t * powf(1 - t, 2) * b + 3 * powf(t, 2) * (1 - t) * c +
         powf(t, 3) * d;
}

CCBezierBy* CCBezierBy::createWithCurve(float seconds, const BezierCurve& curve) {
  return createInitialised<CCBezierBy>(
      [&](CCBezierBy* move) { return move->initWithCurve(seconds, curve); });
}

bool CCBezierBy::initWithCurve(float seconds, const BezierCurve& curve) {
  // Its result is ignored, since initWithDuration always returns true.
  initWithDuration(seconds);
  curve_ = curve;
  return true;
}

CCObject* CCBezierBy::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCBezierBy> scope(zone);
  CCActionInterval::cloneInto(scope.zone());
  scope.copy()->initWithCurve(duration_, curve_);
  return scope.copy();
}

void CCBezierBy::beginOn(CCNode* target) {
  CCActionInterval::beginOn(target);
  stacked_.begin(target);
}

void CCBezierBy::applyProgress(float t) {
  // A stopped action has no target, so nothing is applied.
  if (target_ == nullptr) return;
  const float x = bezierAt(0, curve_.firstControl.x, curve_.secondControl.x, curve_.endPoint.x, t);
  const float y = bezierAt(0, curve_.firstControl.y, curve_.secondControl.y, curve_.endPoint.y, t);
  stacked_.apply(target_, CCPos2(x, y));
}

CCFiniteTimeAction* CCBezierBy::makeReversed() {
  // Shifting every point by -end makes the old end the new start. The reverse gets -end, second
  // control minus end and first control minus end. Example: end (10,0) with controls (2,5) and
  // (8,5) gives (-10,0), (-2,5) and (-8,5).
  const CCPos2 end = curve_.endPoint;
  return createWithCurve(
      duration_, BezierCurve(-end, curve_.secondControl - end, curve_.firstControl - end));
}

}  // namespace e2d
