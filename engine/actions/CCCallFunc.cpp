/*
 * Implements the plain call-back action. It holds a retained callback target and a member pointer,
 * and every step calls that member on the target. A copy gets the same member pointer, and the
 * same target through setCallbackTarget, which retains it once more for the copy.
 */
#include "engine/actions/CCCallFunc.h"

#include "engine/actions/ActionSupport.h"

namespace e2d {

CCCallFunc::CCCallFunc() : callbackTarget_(nullptr), scriptHandler_(0), callback_(nullptr) {}

CCCallFunc::~CCCallFunc() {
  if (callbackTarget_ != nullptr) callbackTarget_->releaseRef();
}

CCObject* CCCallFunc::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCCallFunc> scope(zone);
  CCActionInstant::cloneInto(scope.zone());
  CCCallFunc* copy = scope.copy();
  copy->setCallbackTarget(callbackTarget_);
  copy->callback_ = callback_;
  return copy;
}

void CCCallFunc::applyProgress(float) { invokeCallback(); }

bool CCCallFunc::setCallbackTarget(CCObject* target) {
  // Retaining first means that setting the current target again never drops its count to zero in
  // between.
  if (target != nullptr) target->retainRef();
  if (callbackTarget_ != nullptr) callbackTarget_->releaseRef();
  callbackTarget_ = target;
  return true;
}

void CCCallFunc::invokeCallback() {
  CCObject* receiver = callbackTarget_;
  const CallFuncCallback callback = callback_;
  if (callback != nullptr && receiver != nullptr) (receiver->*callback)();
}

}  // namespace e2d
