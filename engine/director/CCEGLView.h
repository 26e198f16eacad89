#pragma once
// The engine's one GL view on this platform: the view protocol over the
// platform view (EAGLView). It presents frames through it and receives its
// touches, its back key and its keyboard text and notices, which it hands to
// the text-input dispatcher.
#include "engine/director/CCEGLViewProtocol.h"
#include "engine/platform/EAGLView.h"

namespace e2d {

class CCEGLView : public CCEGLViewProtocol,
                  public EAGLTouchDelegate,
                  public EAGLKeyDelegate,
                  public EAGLKeyboardDelegate {
 public:
  // The one view, made on the first call (reference-stable until exit). The
  // shared platform view should exist by then: the frame and design sizes
  // start as its size in pixels, and its touches and keys come here.
  static CCEGLView& shared();

  // Stops the frame driver and the platform view's touches and keys.
  void closeView() override;
  // True while a shared platform view exists.
  bool isReady() override;
  // Presents the frame drawn through the shared platform view.
  void presentFrame() override;
  // The shared platform view becomes (true) or resigns (false) the
  // keyboard's first responder.
  void setKeyboardVisible(bool visible) override;
  // Both scales become the factor and the platform view lays itself out again
  // (new buffers, one frame drawn). True.
  virtual bool setPixelScale(float factor);

  // From the platform view (the protocol's touch handling).
  void touchesDown(int count, int ids[], float xs[], float ys[]) override;
  void touchesDragged(int count, int ids[], float xs[], float ys[]) override;
  void touchesUp(int count, int ids[], float xs[], float ys[]) override;
  void touchesAborted(int count, int ids[], float xs[], float ys[]) override;
  void backKeyPressed() override;

  // From the platform view: keyboard text and notices go to the text-input
  // dispatcher; the viewport and scales are the protocol's.
  void keyboardInsertText(const char* text, int length) override;
  void keyboardDeleteBackward() override;
  void keyboardNotice(Notice notice, CCKeyboardFrameInfo& info) override;
  CCArea keyboardViewport() override { return getViewportRect(); }
  float keyboardXScale() override { return getXScale(); }
  float keyboardYScale() override { return getYScale(); }

  // Makes a platform view send its touches, keys and keyboard here (the shared one is
  // bound when the view is made).
  void bindPlatformView(EAGLView* view);

 private:
  CCEGLView();
};

}  // namespace e2d
