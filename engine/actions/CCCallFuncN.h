#pragma once
// A call-back action whose callback receives the node that runs the action.
#include "engine/actions/CCCallFunc.h"
#include "engine/base/TypeInfo.h"

namespace e2d {

class CCCallFuncN : public CCCallFunc, public TypeInfo {
 public:
  CCCallFuncN();

  CCObject* cloneInto(CCCopyZone* zone) override;
  // Calls target->*callback(the action's current target node), when set.
  void invokeCallback() override;
  // The id of the common base CCCallFunc: all node call-backs report one id.
  uint32_t classTypeId() override;

  // Sets and retains the callback target, stores the callback; always true.
  virtual bool initWithTargetCallback(CCObject* target, CallFuncNCallback callback);

 private:
  CallFuncNCallback callbackN_;
};

}  // namespace e2d
