#pragma once
// A call-back action whose callback receives the node that runs the action and
// a caller-supplied data pointer.
//
// The data can be given an owner: with a release function the action owns the
// data, shares it with its copies, and frees it with that function when the
// last of them is destroyed, whether or not the callback ever ran. The
// callback must then not free it. Without a release function the data stays
// the caller's.
#include "engine/actions/CCCallFuncN.h"

namespace e2d {

using CallbackDataRelease = void (*)(void*);

class CCCallFuncND : public CCCallFuncN {
 public:
  CCCallFuncND();
  // Lets go of the shared data (freed with the last holder).
  ~CCCallFuncND() override;

  // A new autoreleased call-back; null if its initialisation fails.
  static CCCallFuncND* createWithData(CCObject* target, CallFuncNDCallback callback, void* data,
                                      CallbackDataRelease releaseData = nullptr);

  // The same callback target, callback and data (shared, not duplicated).
  CCObject* cloneInto(CCCopyZone* zone) override;
  // Calls target->*callback(current target node, data), when set.
  void invokeCallback() override;

  // Sets and retains the callback target and stores the callback and data;
  // always true. Data held before is let go.
  virtual bool initWithTargetCallbackData(CCObject* target, CallFuncNDCallback callback, void* data,
                                          CallbackDataRelease releaseData = nullptr);

  void* getData() const;

 private:
  class DataHolder;
  bool initSharingData(CCObject* target, CallFuncNDCallback callback, DataHolder* holder);

  CallFuncNDCallback callbackND_;
  DataHolder* data_;  // retained; null when there is no data
};

}  // namespace e2d
