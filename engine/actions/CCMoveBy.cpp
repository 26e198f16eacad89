#include "engine/actions/CCMoveBy.h"

#include "engine/actions/ActionSupport.h"
#include "engine/scene/CCNode.h"

namespace e2d {

CCMoveBy* CCMoveBy::createWithOffset(float seconds, const CCPos2& offset) {
  return createInitialised<CCMoveBy>(
      [&](CCMoveBy* move) { return move->initWithOffset(seconds, offset); });
}

bool CCMoveBy::initWithOffset(float seconds, const CCPos2& offset) {
  initWithDuration(seconds);
  offset_ = offset;
  return true;
}

CCObject* CCMoveBy::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCMoveBy> scope(zone);
  CCActionInterval::cloneInto(scope.zone());
  scope.copy()->initWithOffset(duration_, offset_);
  return scope.copy();
}

void CCMoveBy::beginOn(CCNode* target) {
  CCActionInterval::beginOn(target);
  startPosition_ = target->getPosition();
  previousPosition_ = startPosition_;
}

void applyStackedMove(CCNode* target, CCPos2& start, CCPos2& previous, const CCPos2& displacement) {
  const CCPos2 current = target->getPosition();
  start = start + (current - previous);
  const CCPos2 next = start + displacement;
  target->setPosition(next);
  previous = next;
}

void CCMoveBy::applyProgress(float t) {
  if (target_ != nullptr) applyStackedMove(target_, startPosition_, previousPosition_, offset_ * t);
}

CCFiniteTimeAction* CCMoveBy::makeReversed() {
  return createWithOffset(duration_, CCPos2(-offset_.x, -offset_.y));
}

}  // namespace e2d
