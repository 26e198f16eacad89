#pragma once
// The keyboard as the phone platform presents it to views: the names of the
// four keyboard notices posted on the default notification centre, the
// record each notice carries, the small system font size text carets are
// placed with, and the text fields a view may hold.
//
// A desktop keyboard covers no part of the screen. When a surface starts
// text input it posts will-show then did-show, when it stops will-hide then
// did-hide, each with the rectangle (0, H, W, 0) as begin and end (zero
// height at the bottom of a W x H surface, in window units) and duration 0.
namespace host {

extern const char* const kKeyboardWillShowNotification;  // "UIKeyboardWillShowNotification"
extern const char* const kKeyboardDidShowNotification;   // "UIKeyboardDidShowNotification"
extern const char* const kKeyboardWillHideNotification;  // "UIKeyboardWillHideNotification"
extern const char* const kKeyboardDidHideNotification;   // "UIKeyboardDidHideNotification"

// Points of the small system font.
constexpr float kSmallSystemFontSize = 12.0f;

struct KeyboardRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// The object of a keyboard notice: where the keyboard is before and after
// its animation (window units, origin at the top left) and the animation's
// length in seconds.
struct KeyboardNotice {
  KeyboardRect begin;
  KeyboardRect end;
  double duration = 0;
};

// A text field a view holds as a subview.
class TextField {
 public:
  virtual ~TextField() = default;
  virtual bool isFirstResponder() const = 0;
  // Gives up keyboard focus; true when it did.
  virtual bool resignFirstResponder() = 0;
};

}  // namespace host
