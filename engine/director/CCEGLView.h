#pragma once
// The engine's one GL view on this platform: the view protocol over the
// platform view (EAGLView). It presents frames through it and receives its
// touches and its back key.
#include "engine/director/CCEGLViewProtocol.h"
#include "engine/platform/EAGLView.h"

namespace e2d {

class CCEGLView : public CCEGLViewProtocol, public EAGLTouchDelegate, public EAGLKeyDelegate {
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
  // There is no on-screen keyboard on this platform: nothing happens.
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

  // Makes a platform view send its touches and keys here (the shared one is
  // bound when the view is made).
  void bindPlatformView(EAGLView* view);

 private:
  CCEGLView();
};

}  // namespace e2d
