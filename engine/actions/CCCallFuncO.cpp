/*
 * Implements the object call-back. Beside the callback target it retains an argument object,
 * passes it to the member on each step, and releases it in the destructor. Clones go through
 * initWithTargetCallbackObject, which retains the target and the object once more for the copy.
 */
#include "engine/actions/CCCallFuncO.h"

#include "engine/actions/ActionSupport.h"

namespace e2d {

CCCallFuncO::CCCallFuncO() : callbackO_(nullptr), object_(nullptr) {}

CCCallFuncO::~CCCallFuncO() {
  if (object_ != nullptr) object_->releaseRef();
}

CCCallFuncO* CCCallFuncO::createWithObject(CCObject* target, CallFuncOCallback callback,
                                           CCObject* object) {
  return createInitialised<CCCallFuncO>([&](CCCallFuncO* action) {
    return action->initWithTargetCallbackObject(target, callback, object);
  });
}

bool CCCallFuncO::initWithTargetCallbackObject(CCObject* target, CallFuncOCallback callback,
                                               CCObject* object) {
  if (!setCallbackTarget(target)) return false;
  object_ = object;
  if (object != nullptr) object->retainRef();
  callbackO_ = callback;
  return true;
}

CCObject* CCCallFuncO::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCCallFuncO> scope(zone);
  CCCallFunc::cloneInto(scope.zone());
  // CCCallFunc's clone has already set the target on the copy, so setting it again leaves the
  // target's count unchanged; only the object gains a reference.
  scope.copy()->initWithTargetCallbackObject(callbackTarget_, callbackO_, object_);
  return scope.copy();
}

void CCCallFuncO::invokeCallback() {
  CCObject* receiver = callbackTarget_;
  const CallFuncOCallback callback = callbackO_;
  if (callback != nullptr && receiver != nullptr) (receiver->*callback)(object_);
}

uint32_t CCCallFuncO::classTypeId() { return classTypeIdOf<CCCallFunc>(); }

}  // namespace e2d
