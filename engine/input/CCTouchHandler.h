#pragma once
// A touch dispatcher's registry entry: a delegate and its priority (lower
// values are served first). The handler keeps the delegate's object part
// retained while it lives.
#include <cstdint>

#include "engine/base/CCObject.h"
#include "engine/input/CCTouchDelegate.h"

namespace e2d {

class CCTouchHandler : public CCObject {
 public:
  CCTouchHandler();
  // Releases the delegate's object part.
  ~CCTouchHandler() override;

  // Stores both and retains the delegate's object part (nothing for null or
  // for a delegate that is no CCObject). True.
  virtual bool initialise(CCTouchDelegate* delegate, int32_t priority);

  CCTouchDelegate* getDelegate() const { return delegate_; }
  int32_t getPriority() const { return priority_; }

 protected:
  // The CCObject part of a delegate, or null.
  static CCObject* objectPart(CCTouchDelegate* delegate);

 private:
  CCTouchDelegate* delegate_;
  int32_t priority_;
};

}  // namespace e2d
