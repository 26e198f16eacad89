/*
 * Implements the node call-back. It keeps its own member pointer beside CCCallFunc's, passes the
 * running node target_ to it, and reports CCCallFunc's type id.
 */
#include "engine/actions/CCCallFuncN.h"

#include "engine/actions/ActionSupport.h"

namespace e2d {

CCCallFuncN::CCCallFuncN() : callbackN_(nullptr) {}

CCObject* CCCallFuncN::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCCallFuncN> scope(zone);
  CCCallFunc::cloneInto(scope.zone());
  // After the base clone the copy gets the same target, retained again, and the node callback.
  scope.copy()->initWithTargetCallback(callbackTarget_, callbackN_);
  return scope.copy();
}

void CCCallFuncN::invokeCallback() {
  CCObject* receiver = callbackTarget_;
  const CallFuncNCallback callback = callbackN_;
  if (callback != nullptr && receiver != nullptr) (receiver->*callback)(target_);
}

uint32_t CCCallFuncN::classTypeId() { return classTypeIdOf<CCCallFunc>(); }

bool CCCallFuncN::initWithTargetCallback(CCObject* target, CallFuncNCallback callback) {
  if (!setCallbackTarget(target)) return false;
  callbackN_ = callback;
  return true;
}

}  // namespace e2d
