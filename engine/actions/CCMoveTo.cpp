/*
 * Implements move-to as a move-by whose offset is only fixed when it begins, from the destination
 * and the node's position at that moment.
 */
#include "engine/actions/CCMoveTo.h"

#include "engine/actions/ActionSupport.h"
#include "engine/scene/CCNode.h"

namespace e2d {

CCMoveTo* CCMoveTo::createWithDestination(float seconds, const CCPos2& destination) {
  return createInitialised<CCMoveTo>(
      [&](CCMoveTo* move) { return move->initWithDestination(seconds, destination); });
}

bool CCMoveTo::initWithDestination(float seconds, const CCPos2& destination) {
  initWithDuration(seconds);
  destination_ = destination;
  return true;
}

CCObject* CCMoveTo::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCMoveTo> scope(zone);
  // The offset that CCMoveBy's clone copies is replaced in beginOn.
  CCMoveBy::cloneInto(scope.zone());
  scope.copy()->initWithDestination(duration_, destination_);
  return scope.copy();
}

void CCMoveTo::beginOn(CCNode* target) {
  CCMoveBy::beginOn(target);
  // This runs after CCMoveBy::beginOn, so the stacked start is also recorded. From (20,10) to
  // (100,50) the offset is (80,40), and it is worked out again on every begin.
  offset_ = destination_ - target->getPosition();
}

}  // namespace e2d
