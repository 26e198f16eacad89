#pragma once
// A keypad dispatcher's registry entry: one delegate, whose object part it
// keeps retained while it lives.
#include "engine/base/CCObject.h"
#include "engine/input/CCKeypadDelegate.h"

namespace e2d {

class CCKeypadHandler : public CCObject {
 public:
  CCKeypadHandler();
  // Releases the delegate's object part.
  ~CCKeypadHandler() override;

  // A new initialised handler handed to the autorelease pool; null when
  // initialising fails.
  static CCKeypadHandler* create(CCKeypadDelegate* delegate);

  // Stores the delegate and retains its object part (nothing for null or for
  // a delegate that is no CCObject). True.
  virtual bool initialise(CCKeypadDelegate* delegate);

  CCKeypadDelegate* getDelegate() const { return delegate_; }

 private:
  CCKeypadDelegate* delegate_;
};

}  // namespace e2d
