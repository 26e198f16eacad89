#pragma once
// The platform view the engine draws into: it owns the renderer (GL context
// and surface), presents frames, follows resizes, and forwards the
// platform's touches, in pixels with y downward, to the engine's GL view.
//
// It is also the keyboard's first responder: while it is, the surface's text
// input is on, and typed text, composed text and Backspace arrive here and
// go on to the keyboard delegate. It watches the four keyboard notices,
// passes them on with their rectangles in design units, and holds touches
// back while the keyboard is shown.
//
// Exactly one view is made at launch; the last one successfully initialised
// is the shared view.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/platform/CCES2Renderer.h"
#include "engine/platform/CCKeyboardFrameInfo.h"
#include "host/gl_surface.h"
#include "host/keyboard.h"

namespace e2d {

// Colour formats a view may be asked for.
extern const char* const kEAGLColorFormatRGBA8;   // "EAGLColorFormatRGBA8"
extern const char* const kEAGLColorFormatRGB565;  // "EAGLColorFormat565"

// Receives the view's touch arrays: count entries of platform ids and
// positions in pixels, y downward. The engine's GL view implements it.
class EAGLTouchDelegate {
 public:
  virtual ~EAGLTouchDelegate() = default;
  virtual void touchesDown(int count, int ids[], float xs[], float ys[]) = 0;
  virtual void touchesDragged(int count, int ids[], float xs[], float ys[]) = 0;
  virtual void touchesUp(int count, int ids[], float xs[], float ys[]) = 0;
  virtual void touchesAborted(int count, int ids[], float xs[], float ys[]) = 0;
};

// Receives the platform's back key (on the host: Escape, or the
// Android-style back key). The engine's GL view implements it.
class EAGLKeyDelegate {
 public:
  virtual ~EAGLKeyDelegate() = default;
  virtual void backKeyPressed() = 0;
};

// Receives the keyboard's text, deletions and notices, and tells the view
// where the design area lies on the surface (the viewport in pixels and the
// pixels per design unit) so that keyboard rectangles reach the engine in
// design units. The engine's GL view implements it.
class EAGLKeyboardDelegate {
 public:
  enum class Notice { WillShow, DidShow, WillHide, DidHide };
  virtual ~EAGLKeyboardDelegate() = default;
  virtual void keyboardInsertText(const char* text, int length) = 0;
  virtual void keyboardDeleteBackward() = 0;
  virtual void keyboardNotice(Notice notice, CCKeyboardFrameInfo& info) = 0;
  virtual CCArea keyboardViewport() = 0;
  virtual float keyboardXScale() = 0;
  virtual float keyboardYScale() = 0;
};

class EAGLView : public CCObject {
 public:
  // At most this many touches of one event are forwarded.
  static constexpr int kMaxTouches = 10;

  // Make, initialise and return the view autoreleased; null on failure.
  // Arguments a shorter form lacks: RGB565 colour, no depth buffer, no
  // retained backing, no multisampling, 0 samples.
  static EAGLView* viewWithFrame(const CCArea& frame);
  static EAGLView* viewWithFrame(const CCArea& frame, const std::string& pixelFormat);
  static EAGLView* viewWithFrame(const CCArea& frame, const std::string& pixelFormat,
                                 uint32_t depthFormat);
  static EAGLView* viewWithFrame(const CCArea& frame, const std::string& pixelFormat,
                                 uint32_t depthFormat, bool preserveBackbuffer, bool multiSampling,
                                 uint32_t samples);
  // The last view successfully initialised, or null.
  static EAGLView* sharedEGLView();

  // Which surface kind views make: Automatic (a window when a display
  // exists, else off-screen) unless set.
  static void setSurfaceKind(host::GLSurfaceOptions::Kind kind);

  EAGLView();
  ~EAGLView() override;

  // Initialisers; false when the surface cannot be set up.
  bool initWithFrame(const CCArea& frame, const std::string& pixelFormat, uint32_t depthFormat,
                     bool preserveBackbuffer, bool multiSampling, uint32_t samples);
  bool initWithFrame(const CCArea& frame);
  bool initWithFrame(const CCArea& frame, const std::string& pixelFormat);

  // Creates the renderer (context and surface); false when that fails.
  bool setupSurface();
  // Resizes the buffers to the view, takes the new surface size and draws
  // one frame through the frame handler.
  void layoutSubviews();
  // Presents the frame drawn.
  void swapBuffers();
  // Handles pending window events (touches, resizes); false after a quit request.
  bool pumpEvents();

  // Bounds size times the content scale factor, truncated (pixels).
  int getWidth() const;
  int getHeight() const;
  const CCExtent& surfaceSize() const { return size_; }
  const std::string& pixelFormat() const { return pixelformat_; }
  uint32_t depthFormat() const { return depthFormat_; }
  bool preserveBackbuffer() const { return preserveBackbuffer_; }
  host::GLSurface* context() const { return context_; }
  CCES2Renderer* renderer() const { return renderer_; }
  bool multiSampling() const { return multiSampling_; }
  void setMultiSampling(bool on) { multiSampling_ = on; }
  float contentScaleFactor() const { return contentScaleFactor_; }
  // Pixels per view unit; the buffers follow at the next layout.
  void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
  const CCArea& frame() const { return frame_; }
  const CCArea& bounds() const { return bounds_; }

  // GL internal format of a colour format name.
  static uint32_t convertPixelFormat(const std::string& pixelFormat);
  CCPos2 convertPointFromViewToSurface(const CCPos2& point) const;
  CCArea convertRectFromViewToSurface(const CCArea& rect) const;

  // Touch entry points: positions in the view's pixels, y downward.
  void touchesBegan(const std::vector<host::TouchPoint>& touches);
  void touchesMoved(const std::vector<host::TouchPoint>& touches);
  void touchesEnded(const std::vector<host::TouchPoint>& touches);
  void touchesCancelled(const std::vector<host::TouchPoint>& touches);

  // The back key entry point: passed on to the key delegate.
  void backKeyPressed();

  // Where touches go (not owned); null drops them.
  void setTouchDelegate(EAGLTouchDelegate* delegate) { touchDelegate_ = delegate; }
  // Where the back key goes (not owned); null drops it.
  void setKeyDelegate(EAGLKeyDelegate* delegate) { keyDelegate_ = delegate; }
  // What draws a frame when the view lays itself out (the director's frame step).
  void setFrameHandler(std::function<void()> handler) { frameHandler_ = std::move(handler); }

  // --- keyboard (EAGLViewKeyboard.cpp)

  // Where keyboard text and notices go (not owned); null drops them.
  void setKeyboardDelegate(EAGLKeyboardDelegate* delegate) { keyboardDelegate_ = delegate; }

  // Responder switch: becoming first responder starts the surface's text
  // input (the keyboard shows), resigning stops it. Typed text reaches the
  // view only while it is first responder.
  bool canBecomeFirstResponder();
  bool becomeFirstResponder();
  bool resignFirstResponder();
  bool isFirstResponder() const { return isFirstResponder_; }

  // Typed text (UTF-8): any marked text is dropped, and the bytes up to the
  // first zero byte go to the keyboard delegate.
  void insertText(const std::string& text);
  // Drops any marked text and passes the deletion on.
  void deleteBackward();
  // Keeps the text an input method is composing until it is committed.
  void setMarkedText(const std::string& text);
  // Sends the marked text, if any, as typed text, then drops it.
  void unmarkText();
  const std::optional<std::string>& markedText() const { return markedText_; }

  // The text protocol's fixed answers: the view holds no text of its own,
  // so every range is empty and every position compares equal.
  bool hasText() const { return false; }
  int autocapitalizationType() const { return 0; }  // none
  std::string textInRange() const { return std::string(); }
  int comparePosition() const { return 0; }
  int offsetFromPosition() const { return 0; }
  int baseWritingDirection() const { return -1; }  // natural
  // The null rectangle (infinite origin, zero size).
  CCArea firstRectForRange() const;
  const CCArea& caretRectForPosition() const { return caretRect_; }

  // Registers the view for the four keyboard notices; registering again
  // replaces the earlier registrations, so each notice is handled once.
  void didMoveToWindow();
  // Handles one keyboard notice: its rectangles into design units, then the
  // matching delegate notice and the view's keyboard state. A name that is
  // none of the four changes nothing.
  void onUIKeyboardNotification(const std::string& name, const host::KeyboardNotice* notice);
  // A touch began while the keyboard is shown: the first text field that
  // is first responder resigns.
  void handleTouchesAfterKeyboardShow();
  // Keyboard avoidance: the frame becomes the original one moved up by
  // max(distance, 0) x the GL view's y scale / the content scale factor.
  // Only the frame is recorded; the window and its picture stay.
  void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance);
  // Posts the kept will-show notice again, when there is one.
  void doAnimationWhenAnotherEditBeClicked();
  bool isKeyboardShown() const { return isKeyboardShown_; }
  // The last will-show notice kept, or null.
  const host::KeyboardNotice* keyboardShowNotification() const;
  void setKeyboardShowNotification(const host::KeyboardNotice* notice);

  // Text fields held as subviews (not owned), in order of addition.
  void addSubview(host::TextField* field);
  void removeSubview(host::TextField* field);

 private:
  enum class TouchKind { Began, Moved, Ended, Cancelled };
  void forwardTouches(TouchKind kind, const std::vector<host::TouchPoint>& touches);
  void handleTextEvent(const host::TextEvent& event);
  void stopObservingKeyboard();

  CCES2Renderer* renderer_;
  host::GLSurface* context_;
  std::string pixelformat_;
  uint32_t depthFormat_;
  bool preserveBackbuffer_;
  CCExtent size_;
  uint32_t requestedSamples_;
  bool multiSampling_;
  CCArea frame_;
  CCArea bounds_;
  CCArea originalRect_;
  float contentScaleFactor_;
  EAGLTouchDelegate* touchDelegate_;
  EAGLKeyDelegate* keyDelegate_;
  std::function<void()> frameHandler_;
  // Keyboard state.
  EAGLKeyboardDelegate* keyboardDelegate_;
  bool isUseUITextField_;  // while true the view refuses first-responder status
  bool isFirstResponder_;
  std::optional<std::string> markedText_;
  CCArea caretRect_;
  std::optional<host::KeyboardNotice> keyboardShowNotification_;
  bool isKeyboardShown_;
  std::vector<host::TextField*> subviews_;
};

}  // namespace e2d
