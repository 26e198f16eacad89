#pragma once
// The interface of engine objects that take keyboard text (a text field):
// typed text and deletions reach the one attached delegate, the keyboard's
// show and hide notices every registered one. Each operation does nothing
// unless overridden.
#include "engine/platform/CCKeyboardFrameInfo.h"

namespace e2d {

class CCTextInputDelegate {
 public:
  virtual ~CCTextInputDelegate() = default;

  // UTF-8 bytes and their count (never 0).
  virtual void insertText(const char* text, int length) {
    (void)text;
    (void)length;
  }
  virtual void deleteBackward() {}
  virtual void keyboardWillShow(CCKeyboardFrameInfo& info) { (void)info; }
  virtual void keyboardDidShow(CCKeyboardFrameInfo& info) { (void)info; }
  virtual void keyboardWillHide(CCKeyboardFrameInfo& info) { (void)info; }
  virtual void keyboardDidHide(CCKeyboardFrameInfo& info) { (void)info; }
};

}  // namespace e2d
