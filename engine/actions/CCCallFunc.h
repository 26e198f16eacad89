#pragma once
// Call-back actions: instant actions that call a member function of a callback
// target when they are stepped (alone: on their first step; inside a sequence:
// when the sequence reaches them). The callback target is retained from
// setCallbackTarget until the action is destroyed. A null callback skips the
// call.
#include <cstdint>

#include "engine/actions/CCActionInstant.h"

namespace e2d {

class CCNode;

// The member functions each call-back class calls, as members of CCObject.
// Make them from members of any engine class with memberCallback(&T::fn).
using CallFuncCallback = void (CCObject::*)();
using CallFuncNCallback = void (CCObject::*)(CCNode*);
using CallFuncNDCallback = void (CCObject::*)(CCNode*, void*);
using CallFuncOCallback = void (CCObject::*)(CCObject*);

template <class T>
CallFuncCallback memberCallback(void (T::*member)()) {
  return static_cast<CallFuncCallback>(member);
}
template <class T>
CallFuncNCallback memberCallback(void (T::*member)(CCNode*)) {
  return static_cast<CallFuncNCallback>(member);
}
template <class T>
CallFuncNDCallback memberCallback(void (T::*member)(CCNode*, void*)) {
  return static_cast<CallFuncNDCallback>(member);
}
template <class T>
CallFuncOCallback memberCallback(void (T::*member)(CCObject*)) {
  return static_cast<CallFuncOCallback>(member);
}

class CCCallFunc : public CCActionInstant {
 public:
  CCCallFunc();
  // Releases the callback target.
  ~CCCallFunc() override;

  // Takes the same callback target (retained again) and callback.
  CCObject* cloneInto(CCCopyZone* zone) override;
  // Calls invokeCallback whatever t is.
  void applyProgress(float t) override;

  // Retains the new target before releasing the old one; always true.
  virtual bool setCallbackTarget(CCObject* target);
  // Calls the callback on the callback target, when the callback is set.
  virtual void invokeCallback();

  CCObject* getCallbackTarget() const { return callbackTarget_; }
  // Handler id of an optional script engine; 0 = none. No script engine is
  // installed in this system, so it stays 0 and nothing is ever sent.
  int32_t getScriptHandler() const { return scriptHandler_; }

 protected:
  CCObject* callbackTarget_;
  int32_t scriptHandler_;

 private:
  CallFuncCallback callback_;
};

}  // namespace e2d
