#pragma once
// A call-back action whose callback receives an object the action holds
// (retained until the action is destroyed).
#include "engine/actions/CCCallFunc.h"
#include "engine/base/TypeInfo.h"

namespace e2d {

class CCCallFuncO : public CCCallFunc, public TypeInfo {
 public:
  CCCallFuncO();
  // Releases the object, then the callback target.
  ~CCCallFuncO() override;

  // A new autoreleased call-back; null if its initialisation fails.
  static CCCallFuncO* createWithObject(CCObject* target, CallFuncOCallback callback,
                                       CCObject* object);

  // The same callback target, callback and object (retained once more).
  CCObject* cloneInto(CCCopyZone* zone) override;
  // Calls target->*callback(object), when set.
  void invokeCallback() override;
  // The id of the common base CCCallFunc.
  uint32_t classTypeId() override;

  // Sets the callback target, stores and retains the object, stores the
  // callback; always true. Only for fresh objects: an object held before is
  // not released.
  virtual bool initWithTargetCallbackObject(CCObject* target, CallFuncOCallback callback,
                                            CCObject* object);

  CCObject* getObject() const { return object_; }

 private:
  CallFuncOCallback callbackO_;
  CCObject* object_;
};

}  // namespace e2d
