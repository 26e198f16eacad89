/*
 * Implements scale-to. beginOn reads the node's scale on both axes and each axis's difference to
 * the end scale, and each step interpolates between them in a straight line. Subclasses change
 * only the deltas.
 */
#include "engine/actions/CCScaleTo.h"

#include "engine/actions/ActionSupport.h"
#include "engine/scene/CCNode.h"

namespace e2d {

CCScaleTo::CCScaleTo()
    : startScaleX_(0), startScaleY_(0), endScaleX_(0), endScaleY_(0), deltaX_(0), deltaY_(0) {}

CCScaleTo* CCScaleTo::createUniform(float seconds, float factor) {
  return createInitialised<CCScaleTo>(
      [&](CCScaleTo* scale) { return scale->initUniform(seconds, factor); });
}

bool CCScaleTo::initUniform(float seconds, float factor) { return initXY(seconds, factor, factor); }

bool CCScaleTo::initXY(float seconds, float endX, float endY) {
  // The result of initWithDuration is not checked, so this always returns true.
  initWithDuration(seconds);
  endScaleX_ = endX;
  endScaleY_ = endY;
  return true;
}

CCObject* CCScaleTo::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCScaleTo> scope(zone);
  CCActionInterval::cloneInto(scope.zone());
  scope.copy()->initXY(duration_, endScaleX_, endScaleY_);
  return scope.copy();
}

void CCScaleTo::beginOn(CCNode* target) {
  CCActionInterval::beginOn(target);
  startScaleX_ = target->getScaleX();
  startScaleY_ = target->getScaleY();
  // A start of 1 and an end of 3 give delta 2, so t = 0.25 sets the scale to 1.5.
  deltaX_ = endScaleX_ - startScaleX_;
  deltaY_ = endScaleY_ - startScaleY_;
}

void CCScaleTo::applyProgress(float t) {
  // With no target the step does nothing.
  if (target_ == nullptr) return;
  target_->setScaleX(startScaleX_ + deltaX_ * t);
  target_->setScaleY(startScaleY_ + deltaY_ * t);
}

}  // namespace e2d
