#pragma once
// The engine's view of the screen, platform-independent part.
//
// It knows the frame size of the surface in pixels and the design
// resolution the game lays its content out in, and how the one maps onto the
// other: the resolution policy, a scale per axis (pixels per design unit)
// and the viewport, the rectangle of the surface the design area covers.
//
// It also turns the platform's raw touch arrays (pixels, y downward) into
// CCTouch objects in design units (origin at the top left) with small,
// stable slot ids 0 to 4, and hands each batch as a set to its touch
// receiver. At most five touches are tracked at once, shared by all views.
#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/input/CCKeypadDispatcher.h"
#include "engine/platform/EGLTouchDelegate.h"

namespace e2d {

enum CCResolutionPolicy : int32_t {
  kPolicyStretch = 0,      // each axis scaled on its own
  kPolicyCover = 1,        // the larger scale: the design area covers the surface
  kPolicyFit = 2,          // the smaller scale: all of the design area shows
  kPolicyFixedHeight = 3,  // the height fits; the design width follows the surface
  kPolicyFixedWidth = 4,   // the width fits; the design height follows the surface
  kPolicyUnset = 5,
};

// The lowest free touch slot, marked in use; -1 when all five are in use.
int claimTouchSlot();
// Marks a slot free again; indexes outside 0 to 4 are ignored.
void freeTouchSlot(int index);

class CCEGLViewProtocol {
 public:
  // Longest view label kept, in bytes.
  static constexpr int kViewLabelMax = 49;

  CCEGLViewProtocol();
  virtual ~CCEGLViewProtocol();
  CCEGLViewProtocol(const CCEGLViewProtocol&) = delete;
  CCEGLViewProtocol& operator=(const CCEGLViewProtocol&) = delete;

  // Platform side.
  virtual void closeView() = 0;
  virtual bool isReady() = 0;
  virtual void presentFrame() = 0;
  virtual void setKeyboardVisible(bool visible) = 0;

  virtual const CCExtent& frameSize() const;
  // Frame size and design size both become (width, height).
  virtual void resizeFrame(float width, float height);
  // The part of the design area on screen: smaller than the design size
  // under kPolicyCover, else the design size.
  virtual CCExtent visibleSize() const;
  virtual CCPos2 visibleOrigin() const;
  // Fits a design area of (width, height) onto the frame by the policy;
  // nothing changes when width or height is 0. The policy may recompute one
  // side of the design size (fixed height or width).
  virtual void applyDesignResolution(float width, float height, CCResolutionPolicy policy);
  virtual const CCExtent& designResolution() const;
  // Where touch sets go (not owned); null drops them.
  virtual void attachTouchReceiver(EGLTouchDelegate* receiver);
  // glViewport and glScissor for a rectangle in design units.
  virtual void setViewportInDesignUnits(float x, float y, float w, float h);
  virtual void setScissorInDesignUnits(float x, float y, float w, float h);
  virtual bool scissorTestOn();
  // GL's scissor box in design units.
  virtual CCArea scissorRectInDesignUnits();
  // A null or empty name is ignored; a longer one keeps its first 49 bytes.
  virtual void setViewLabel(const char* name);

  // The platform's touch arrays: count entries of platform touch ids and
  // positions in surface pixels, y downward.
  virtual void touchesDown(int count, int ids[], float xs[], float ys[]);
  virtual void touchesDragged(int count, int ids[], float xs[], float ys[]);
  virtual void touchesUp(int count, int ids[], float xs[], float ys[]);
  virtual void touchesAborted(int count, int ids[], float xs[], float ys[]);

  // The platform's back key (Escape or the Android-style back key on the
  // host) or menu key: handed to the keypad receiver, if one is attached.
  void keyPressed(CCKeypadKey key);
  // Where keys go (not owned); null drops them.
  void attachKeypadReceiver(CCKeypadDispatcher* receiver) { keypadReceiver_ = receiver; }

  // Called after every change of the design resolution, with the view: the
  // director takes the new design size as its window size and rebuilds
  // what depends on it. One for the program; null for none.
  using DesignResolutionHook = void (*)(CCEGLViewProtocol& view);
  static void setDesignResolutionHook(DesignResolutionHook hook);

  const CCArea& getViewportRect() const { return viewport_; }
  float getXScale() const { return scaleX_; }
  float getYScale() const { return scaleY_; }
  CCResolutionPolicy getResolutionPolicy() const { return policy_; }
  const char* viewLabel() const { return viewName_; }
  EGLTouchDelegate* touchReceiver() const { return touchReceiver_; }

 protected:
  // Ends the touches of the arrays: each known one is updated, put into the
  // returned set (owned by the caller) and given up with its slot.
  CCSet* collectFinishedTouches(int count, int ids[], float xs[], float ys[]);

  EGLTouchDelegate* touchReceiver_;
  CCExtent frameSize_;
  CCExtent designSize_;
  CCArea viewport_;
  char viewName_[kViewLabelMax + 1];
  float scaleX_;
  float scaleY_;
  CCResolutionPolicy policy_;
  CCKeypadDispatcher* keypadReceiver_;

 private:
  float toDesignX(float pixelX) const { return (pixelX - viewport_.origin.x) / scaleX_; }
  float toDesignY(float pixelY) const { return (pixelY - viewport_.origin.y) / scaleY_; }
};

}  // namespace e2d
