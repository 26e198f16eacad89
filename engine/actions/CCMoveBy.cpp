/*
 * Implements move-by together with the StackedMove bookkeeping that it shares with Bezier moves.
 * beginOn records the start, and each step hands the offset scaled by progress to StackedMove,
 * which places the node.
 */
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

void StackedMove::begin(CCNode* target) {
  start_ = target->getPosition();
  previous_ = start_;
}

void StackedMove::apply(CCNode* target, const CCPos2& displacement) {
  // Example: start (0,0), offset (100,0). At t = 0.5 the node is placed at (50,0). If something
  // then moves it to (50,10), the start becomes (0,10) and t = 1 places the node at (100,10).
  start_ = start_ + (target->getPosition() - previous_);
  const CCPos2 next = start_ + displacement;
  target->setPosition(next);
  previous_ = next;
}

void CCMoveBy::beginOn(CCNode* target) {
  CCActionInterval::beginOn(target);
  stacked_.begin(target);
}

void CCMoveBy::applyProgress(float t) {
  // With no target the step does nothing.
  if (target_ != nullptr) stacked_.apply(target_, offset_ * t);
}

CCFiniteTimeAction* CCMoveBy::makeReversed() {
  // Offset (30,-10) reverses to (-30,10).
  return createWithOffset(duration_, CCPos2(-offset_.x, -offset_.y));
}

}  // namespace e2d
