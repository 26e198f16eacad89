#pragma once
// The platform view the engine draws into: it owns the renderer (GL context
// and surface), presents frames, follows resizes, and forwards the
// platform's touches, in pixels with y downward, to the engine's GL view.
//
// Exactly one view is made at launch; the last one successfully initialised
// is the shared view.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/platform/CCES2Renderer.h"
#include "host/gl_surface.h"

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

 private:
  enum class TouchKind { Began, Moved, Ended, Cancelled };
  void forwardTouches(TouchKind kind, const std::vector<host::TouchPoint>& touches);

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
};

}  // namespace e2d
