/*
 * Implements scale-by on top of scale-to: the end fields hold the factors, and beginOn replaces
 * the deltas so the scale runs from its start value to the start times the factor.
 */
#include "engine/actions/CCScaleBy.h"

#include "engine/actions/ActionSupport.h"

namespace e2d {

CCScaleBy* CCScaleBy::createUniform(float seconds, float factor) {
  return createInitialised<CCScaleBy>(
      [&](CCScaleBy* scale) { return scale->initUniform(seconds, factor); });
}

CCScaleBy* CCScaleBy::createXY(float seconds, float factorX, float factorY) {
  return createInitialised<CCScaleBy>(
      [&](CCScaleBy* scale) { return scale->initXY(seconds, factorX, factorY); });
}

CCObject* CCScaleBy::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCScaleBy> scope(zone);
  CCScaleTo::cloneInto(scope.zone());
  scope.copy()->initXY(duration_, endScaleX_, endScaleY_);
  return scope.copy();
}

void CCScaleBy::beginOn(CCNode* target) {
  CCScaleTo::beginOn(target);
  // A start of 2 with factor 1.5 gives delta 3 - 2 = 1, so the scale goes from 2 to 3.
  deltaX_ = startScaleX_ * endScaleX_ - startScaleX_;
  deltaY_ = startScaleY_ * endScaleY_ - startScaleY_;
}

CCFiniteTimeAction* CCScaleBy::makeReversed() {
  // Factor 2 reverses to factor 0.5.
  return createXY(duration_, 1 / endScaleX_, 1 / endScaleY_);
}

}  // namespace e2d
