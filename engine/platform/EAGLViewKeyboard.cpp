// The platform view's keyboard side: first responder, text, the keyboard
// notices and keyboard avoidance.
#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/platform/EAGLView.h"
#include "host/notification_center.h"

namespace e2d {

namespace {

// This single list feeds both registration and removal, so the two always cover the same four
// notices.
const char* const kKeyboardNotices[] = {
    host::kKeyboardWillShowNotification, host::kKeyboardDidShowNotification,
    host::kKeyboardWillHideNotification, host::kKeyboardDidHideNotification};

CCArea areaOf(const host::KeyboardRect& r) { return CCArea(r.x, r.y, r.width, r.height); }

}  // namespace

// --- responder

bool EAGLView::canBecomeFirstResponder() {
  // This check also drops any marked text as a side effect.
  markedText_.reset();
  return !isUseUITextField_;
}

bool EAGLView::becomeFirstResponder() {
  isUseUITextField_ = false;
  // The flag was just cleared, so this check always passes; its only effect here is to drop marked
  // text.
  if (!canBecomeFirstResponder()) return false;
  if (isFirstResponder_) return true;
  isFirstResponder_ = true;
  // Text input starts only on the change to first responder, and not at all before a surface
  // exists.
  if (context_ != nullptr) context_->startTextInput();
  return true;
}

bool EAGLView::resignFirstResponder() {
  // After resigning, canBecomeFirstResponder answers false until becomeFirstResponder is called
  // again.
  isUseUITextField_ = true;
  if (!isFirstResponder_) return true;
  isFirstResponder_ = false;
  if (context_ != nullptr) context_->stopTextInput();
  return true;
}

// --- text

void EAGLView::handleTextEvent(const host::TextEvent& event) {
  // Text typed while the view does not hold the keyboard goes nowhere.
  if (!isFirstResponder_) return;
  // Compose only stores text; nothing reaches the delegate until an insert, or until unmarkText
  // commits it.
  switch (event.kind) {
    case host::TextEvent::Kind::Insert:
      insertText(event.text);
      break;
    case host::TextEvent::Kind::Compose:
      setMarkedText(event.text);
      break;
    case host::TextEvent::Kind::DeleteBackward:
      deleteBackward();
      break;
  }
}

void EAGLView::insertText(const std::string& text) {
  markedText_.reset();
  if (keyboardDelegate_ != nullptr)
    keyboardDelegate_->keyboardInsertText(text.c_str(), int(std::strlen(text.c_str())));
}

void EAGLView::deleteBackward() {
  markedText_.reset();
  if (keyboardDelegate_ != nullptr) keyboardDelegate_->keyboardDeleteBackward();
}

void EAGLView::setMarkedText(const std::string& text) { markedText_ = text; }

void EAGLView::unmarkText() {
  if (!markedText_) return;
  // The text is moved out and the option is cleared before the delegate is called, so marked text
  // that the delegate sets during the call is kept.
  const std::string text = std::move(*markedText_);
  markedText_.reset();
  if (keyboardDelegate_ != nullptr)
    keyboardDelegate_->keyboardInsertText(text.c_str(), int(std::strlen(text.c_str())));
}

CCArea EAGLView::firstRectForRange() const {
  const float inf = std::numeric_limits<float>::infinity();
  return CCArea(inf, inf, 0, 0);
}

// --- keyboard notices

void EAGLView::didMoveToWindow() {
  host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
  for (const char* name : kKeyboardNotices) {
    // Removing before adding keeps a repeated didMoveToWindow from handling each notice twice.
    center.removeObserver(this, name);
    const std::string noticeName = name;
    // Each observer captures its own copy of the name, so the handler can tell which notice fired.
    center.addObserver(this, name, [this, noticeName](const void* object) {
      onUIKeyboardNotification(noticeName, static_cast<const host::KeyboardNotice*>(object));
    });
  }
}

void EAGLView::stopObservingKeyboard() {
  host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
  for (const char* name : kKeyboardNotices) center.removeObserver(this, name);
}

void EAGLView::onUIKeyboardNotification(const std::string& name, const host::KeyboardNotice* notice) {
  using Notice = EAGLKeyboardDelegate::Notice;
  Notice kind;
  if (name == host::kKeyboardWillShowNotification) {
    kind = Notice::WillShow;
  } else if (name == host::kKeyboardDidShowNotification) {
    kind = Notice::DidShow;
  } else if (name == host::kKeyboardWillHideNotification) {
    kind = Notice::WillHide;
  } else if (name == host::kKeyboardDidHideNotification) {
    kind = Notice::DidHide;
  } else {
    return;
  }
  // A notice posted without an object is read as a default-constructed notice.
  const host::KeyboardNotice empty;
  if (notice == nullptr) notice = &empty;
  // Keep a copy: the notice may be the kept will-show notice itself.
  const host::KeyboardNotice received = *notice;

  CCArea begin = areaOf(received.begin);
  CCArea end = areaOf(received.end);
  const float H = frame_.size.height;
  // The interface is portrait on this platform: origin to the bottom left.
  for (CCArea* r : {&begin, &end}) r->origin.y = H - r->origin.y - r->size.height;
  // To pixels.
  const float s = contentScaleFactor_;
  for (CCArea* r : {&begin, &end}) r->set(r->origin.x * s, r->origin.y * s, r->size.width * s, r->size.height * s);
  // A design area cut at the bottom.
  const CCArea viewport = keyboardDelegate_ != nullptr ? keyboardDelegate_->keyboardViewport() : CCArea();
  // When the viewport starts below the surface, the heights grow by that amount and only begin's
  // origin is moved.
  if (viewport.origin.y < 0) {
    begin.origin.y += viewport.origin.y;
    begin.size.height -= viewport.origin.y;
    end.size.height -= viewport.origin.y;
  }
  // To design units.
  const float xs = keyboardDelegate_ != nullptr ? keyboardDelegate_->keyboardXScale() : 1.0f;
  const float ys = keyboardDelegate_ != nullptr ? keyboardDelegate_->keyboardYScale() : 1.0f;
  for (CCArea* r : {&begin, &end}) {
    r->set(r->origin.x / xs, r->origin.y / ys, r->size.width / xs, r->size.height / ys);
  }

  CCKeyboardFrameInfo info;
  info.begin = begin;
  info.end = end;
  info.duration = float(received.duration);

  switch (kind) {
    case Notice::WillShow:
      // Kept so that doAnimationWhenAnotherEditBeClicked can post it again.
      keyboardShowNotification_ = received;
      if (keyboardDelegate_ != nullptr) keyboardDelegate_->keyboardNotice(kind, info);
      break;
    case Notice::DidShow:
      if (keyboardDelegate_ != nullptr) keyboardDelegate_->keyboardNotice(kind, info);
      // Takes end after the design-unit conversion and measures from H with the small system font
      // size added.
      caretRect_ = CCArea(end.origin.x, H - (end.origin.y + end.size.height + host::kSmallSystemFontSize),
                          end.size.width, 0);
      // Touches are held back from this point until DidHide.
      isKeyboardShown_ = true;
      break;
    case Notice::WillHide:
      if (keyboardDelegate_ != nullptr) keyboardDelegate_->keyboardNotice(kind, info);
      break;
    case Notice::DidHide:
      caretRect_ = CCArea(0, 0, 0, 0);
      if (keyboardDelegate_ != nullptr) keyboardDelegate_->keyboardNotice(kind, info);
      isKeyboardShown_ = false;
      break;
  }
}

void EAGLView::handleTouchesAfterKeyboardShow() {
  // Only the first text field that is first responder resigns, in order of addition.
  for (host::TextField* field : subviews_) {
    if (field->isFirstResponder()) {
      field->resignFirstResponder();
      return;
    }
  }
}

// --- keyboard avoidance

void EAGLView::doAnimationWhenKeyboardMoveWithDuration(float duration, float distance) {
  (void)duration;  // nothing animates: the window does not move
  // For example, a distance of 100 with a y scale of 2 and a content scale factor of 2 moves the
  // frame up by 100. A negative distance restores the original frame.
  float d = std::max(distance, 0.0f);
  if (keyboardDelegate_ != nullptr) d *= keyboardDelegate_->keyboardYScale();
  // A zero factor skips the division instead of dividing by it.
  if (contentScaleFactor_ != 0) d /= contentScaleFactor_;
  frame_ = originalRect_;
  frame_.origin.y -= d;
}

void EAGLView::doAnimationWhenAnotherEditBeClicked() {
  if (!keyboardShowNotification_) return;
  // Posting reaches this view's own observer, which overwrites the kept notice, so the copy keeps
  // the posted object valid.
  const host::KeyboardNotice kept = *keyboardShowNotification_;
  host::NotificationCenter::defaultCenter().postNotification(host::kKeyboardWillShowNotification, &kept);
}

const host::KeyboardNotice* EAGLView::keyboardShowNotification() const {
  return keyboardShowNotification_ ? &*keyboardShowNotification_ : nullptr;
}

void EAGLView::setKeyboardShowNotification(const host::KeyboardNotice* notice) {
  if (notice != nullptr) {
    keyboardShowNotification_ = *notice;
  } else {
    keyboardShowNotification_.reset();
  }
}

// --- subviews

void EAGLView::addSubview(host::TextField* field) {
  // Null and duplicate fields are ignored, so each field appears at most once.
  if (field == nullptr || std::find(subviews_.begin(), subviews_.end(), field) != subviews_.end()) return;
  subviews_.push_back(field);
}

void EAGLView::removeSubview(host::TextField* field) {
  // Removes every occurrence of the field; a field that is not held changes nothing.
  subviews_.erase(std::remove(subviews_.begin(), subviews_.end(), field), subviews_.end());
}

}  // namespace e2d
