#pragma once
// Where keyboard text enters the engine. The platform view hands it typed
// text, deletions and the keyboard's four show and hide notices; text and
// deletions go to the one attached delegate, the notices to every registered
// delegate in order of registration. With no delegate everything is accepted
// and reaches nobody.
//
// The dispatcher owns only its registry (the list of delegates and the
// attached one); delegates are not retained: a delegate removes itself before
// it goes. Main thread only.
#include <memory>

#include "engine/input/CCTextInputDelegate.h"

namespace e2d {

class CCTextInputDispatcher {
 public:
  // The one dispatcher; its registry is made on the first call and lives
  // until program exit.
  static CCTextInputDispatcher* shared();

  // Text is ignored when it is null, its length is 0 or less, or no
  // delegate is attached.
  void sendInsertText(const char* text, int length);
  void sendDeleteBackward();
  void sendKeyboardWillShow(CCKeyboardFrameInfo& info);
  void sendKeyboardDidShow(CCKeyboardFrameInfo& info);
  void sendKeyboardWillHide(CCKeyboardFrameInfo& info);
  void sendKeyboardDidHide(CCKeyboardFrameInfo& info);

  // Registration, as a text field needs it: a delegate is listed once (a
  // second add, or null, is ignored); removing it also detaches it.
  void addDelegate(CCTextInputDelegate* delegate);
  void removeDelegate(CCTextInputDelegate* delegate);
  // The delegate that receives text; null detaches. Only a listed delegate
  // can be attached (false otherwise, nothing changes).
  bool attachDelegate(CCTextInputDelegate* delegate);
  CCTextInputDelegate* attachedDelegate() const;

  struct Registry;

 private:
  CCTextInputDispatcher() = default;
  using Notice = void (CCTextInputDelegate::*)(CCKeyboardFrameInfo&);
  void sendNotice(Notice notice, CCKeyboardFrameInfo& info);
  bool isListed(CCTextInputDelegate* delegate) const;

  std::unique_ptr<Registry> registry_;
};

}  // namespace e2d
