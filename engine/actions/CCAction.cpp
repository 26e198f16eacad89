/*
 * Default action behaviour. A copy carries only the tag, and beginOn records the node as both
 * original and current target. halt clears only the current target, and the rest does nothing and
 * reports finished.
 */
#include "engine/actions/CCAction.h"

#include "engine/actions/ActionSupport.h"

namespace e2d {

CCAction::CCAction() : originalTarget_(nullptr), target_(nullptr), tag_(-1) {}

CCObject* CCAction::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCAction> scope(zone);
  scope.copy()->tag_ = tag_;
  return scope.copy();
}

void CCAction::applyProgress(float) {}

bool CCAction::isFinished() { return true; }

void CCAction::beginOn(CCNode* target) {
  originalTarget_ = target;
  target_ = target;
}

void CCAction::halt() { target_ = nullptr; }

void CCAction::advance(float) {}

}  // namespace e2d
