/*
 * Implements the data call-back. The data pointer is wrapped in a reference-counted DataHolder
 * whose destructor runs the release function, so an action and all its copies share one holder and
 * the data is freed once, with the last reference. createWithData builds a holder through
 * initWithTargetCallbackData, while clones pass the existing holder to initSharingData.
 */
#include "engine/actions/CCCallFuncND.h"

#include "engine/actions/ActionSupport.h"

namespace e2d {

// The data pointer and how to free it, shared by an action and its copies.
class CCCallFuncND::DataHolder : public CCObject {
 public:
  DataHolder(void* data, CallbackDataRelease release) : data(data), release(release) {}
  ~DataHolder() override {
    // Both checks keep a missing release function or a null data pointer from being called.
    if (release != nullptr && data != nullptr) release(data);
  }
  void* data;
  CallbackDataRelease release;
};

CCCallFuncND::CCCallFuncND() : callbackND_(nullptr), data_(nullptr) {}

CCCallFuncND::~CCCallFuncND() {
  if (data_ != nullptr) data_->releaseRef();
}

CCCallFuncND* CCCallFuncND::createWithData(CCObject* target, CallFuncNDCallback callback,
                                           void* data, CallbackDataRelease releaseData) {
  return createInitialised<CCCallFuncND>([&](CCCallFuncND* action) {
    return action->initWithTargetCallbackData(target, callback, data, releaseData);
  });
}

bool CCCallFuncND::initSharingData(CCObject* target, CallFuncNDCallback callback,
                                   DataHolder* holder) {
  if (!setCallbackTarget(target)) return false;
  callbackND_ = callback;
  // Retaining the new holder before releasing the old keeps a holder that is passed in again
  // alive.
  if (holder != nullptr) holder->retainRef();
  if (data_ != nullptr) data_->releaseRef();
  data_ = holder;
  return true;
}

bool CCCallFuncND::initWithTargetCallbackData(CCObject* target, CallFuncNDCallback callback,
                                              void* data, CallbackDataRelease releaseData) {
  DataHolder* holder = nullptr;
  // Null data gets no holder, so getData returns null and nothing is ever released.
  if (data != nullptr) holder = new DataHolder(data, releaseData);
  const bool ok = initSharingData(target, callback, holder);
  // This drops the reference from construction and leaves the one that initSharingData took, so
  // the action alone owns the new holder.
  if (holder != nullptr) holder->releaseRef();
  return ok;
}

CCObject* CCCallFuncND::cloneInto(CCCopyZone* zone) {
  ActionCopyScope<CCCallFuncND> scope(zone);
  CCCallFuncN::cloneInto(scope.zone());
  // CCCallFuncN's clone already gave the copy this target; setting it again retains and then
  // releases the same object, so only the holder gains a reference.
  scope.copy()->initSharingData(callbackTarget_, callbackND_, data_);
  return scope.copy();
}

void CCCallFuncND::invokeCallback() {
  CCObject* receiver = callbackTarget_;
  const CallFuncNDCallback callback = callbackND_;
  if (callback != nullptr && receiver != nullptr) (receiver->*callback)(target_, getData());
}

// No holder reads as null data.
void* CCCallFuncND::getData() const { return data_ == nullptr ? nullptr : data_->data; }

}  // namespace e2d
