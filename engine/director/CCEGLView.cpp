/*
 * Adapts the platform EAGLView to the engine's view protocol. A single view, made on first use,
 * takes the platform view's size as both frame and design size and becomes its touch, key and
 * keyboard delegate. Touch calls pass straight to the protocol's handling, the back key becomes a
 * keypad event, and text input and keyboard notices go to the shared text-input dispatcher. Every
 * platform call is skipped when no platform view exists.
 */
#include "engine/director/CCEGLView.h"

#include "engine/director/CCDirectorCaller.h"
#include "engine/input/CCTextInputDispatcher.h"

namespace e2d {

CCEGLView& CCEGLView::shared() {
  static CCEGLView view;
  return view;
}

CCEGLView::CCEGLView() {
  // Without a platform view nothing is bound and the sizes are not set here.
  if (EAGLView* platform = EAGLView::sharedEGLView()) {
    frameSize_ = CCExtent(float(platform->getWidth()), float(platform->getHeight()));
    designSize_ = frameSize_;
    bindPlatformView(platform);
  }
}

void CCEGLView::bindPlatformView(EAGLView* view) {
  if (!view) return;
  view->setTouchDelegate(this);
  view->setKeyDelegate(this);
  view->setKeyboardDelegate(this);
}

void CCEGLView::closeView() {
  // No more frames: the frame driver goes with the view.
  CCDirectorCaller::destroy();
  // The delegates are cleared so the platform view stops calling into this object.
  if (EAGLView* platform = EAGLView::sharedEGLView()) {
    platform->setTouchDelegate(nullptr);
    platform->setKeyDelegate(nullptr);
    platform->setKeyboardDelegate(nullptr);
  }
}

bool CCEGLView::isReady() { return EAGLView::sharedEGLView() != nullptr; }

void CCEGLView::presentFrame() {
  if (EAGLView* platform = EAGLView::sharedEGLView()) platform->swapBuffers();
}

void CCEGLView::setKeyboardVisible(bool visible) {
  EAGLView* platform = EAGLView::sharedEGLView();
  if (platform == nullptr) return;
  if (visible) {
    platform->becomeFirstResponder();
  } else {
    platform->resignFirstResponder();
  }
}

bool CCEGLView::setPixelScale(float factor) {
  // Both axes take the same factor, and the platform view is then laid out again to apply it; the
  // result is always true.
  scaleX_ = scaleY_ = factor;
  if (EAGLView* platform = EAGLView::sharedEGLView()) platform->layoutSubviews();
  return true;
}

void CCEGLView::touchesDown(int count, int ids[], float xs[], float ys[]) {
  CCEGLViewProtocol::touchesDown(count, ids, xs, ys);
}

void CCEGLView::touchesDragged(int count, int ids[], float xs[], float ys[]) {
  CCEGLViewProtocol::touchesDragged(count, ids, xs, ys);
}

void CCEGLView::touchesUp(int count, int ids[], float xs[], float ys[]) {
  CCEGLViewProtocol::touchesUp(count, ids, xs, ys);
}

void CCEGLView::touchesAborted(int count, int ids[], float xs[], float ys[]) {
  CCEGLViewProtocol::touchesAborted(count, ids, xs, ys);
}

void CCEGLView::backKeyPressed() { keyPressed(kKeypadBack); }

void CCEGLView::keyboardInsertText(const char* text, int length) {
  CCTextInputDispatcher::shared()->sendInsertText(text, length);
}

void CCEGLView::keyboardDeleteBackward() { CCTextInputDispatcher::shared()->sendDeleteBackward(); }

// Each of the four notices maps to the matching dispatcher call, with the frame info passed on by
// reference.
void CCEGLView::keyboardNotice(Notice notice, CCKeyboardFrameInfo& info) {
  CCTextInputDispatcher* dispatcher = CCTextInputDispatcher::shared();
  switch (notice) {
    case Notice::WillShow:
      dispatcher->sendKeyboardWillShow(info);
      break;
    case Notice::DidShow:
      dispatcher->sendKeyboardDidShow(info);
      break;
    case Notice::WillHide:
      dispatcher->sendKeyboardWillHide(info);
      break;
    case Notice::DidHide:
      dispatcher->sendKeyboardDidHide(info);
      break;
  }
}

}  // namespace e2d
