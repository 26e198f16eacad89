#pragma once
// The registry of receivers of the device's back and menu keys, in order of
// registration. A delegate registered twice has two entries and stays until
// it is unregistered as often.
//
// Keys reach it through deliverKey: the host's back key (Escape, or the
// Android-style back key) arrives there through the platform view and the GL
// view.
#include <cstdint>

#include "engine/base/CCObject.h"
#include "engine/input/CCKeypadDelegate.h"

namespace e2d {

class CCArray;

enum CCKeypadKey : int32_t { kKeypadBack = 1, kKeypadMenu = 2 };

class CCKeypadDispatcher : public CCObject {
 public:
  CCKeypadDispatcher();
  ~CCKeypadDispatcher() override;

  // Appends a new entry; nothing for null.
  void registerDelegate(CCKeypadDelegate* delegate);
  // Removes the first entry of the delegate; nothing for null or an unknown one.
  void unregisterDelegate(CCKeypadDelegate* delegate);

  // Calls backKeyPressed (or menuKeyPressed) on every delegate registered
  // when the call starts, in order of registration, once per entry.
  // Registrations and removals made by the delegates meanwhile apply to
  // later keys; a delegate removed meanwhile is kept alive, and still called,
  // until the delivery ends.
  void deliverKey(CCKeypadKey key);

  CCArray* handlers() const { return handlers_; }

 private:
  CCArray* handlers_;
};

}  // namespace e2d
