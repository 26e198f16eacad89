/*
 * Sets up the GL surface the engine draws into and turns the host surface's callbacks into engine
 * calls. The viewWithFrame forms fill in defaults and call initWithFrame, which records the
 * formats and frame and calls setupSurface. setupSurface builds the renderer, derives the content
 * scale factor and installs touch, key, text and resize handlers on the surface. The resize
 * handler leads to layoutSubviews, which resizes the buffers and runs the frame handler. Touches
 * go to the touch delegate in fixed-size arrays unless the keyboard is shown, and construction
 * sets the static shared view that the destructor clears.
 */
#include "engine/platform/EAGLView.h"

#include <algorithm>

namespace e2d {

const char* const kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
const char* const kEAGLColorFormatRGB565 = "EAGLColorFormat565";

namespace {
// Set by each successful initWithFrame and cleared only by the destructor of that same view, so an
// older view's destruction leaves a newer shared view in place.
EAGLView* gSharedView = nullptr;
// Read only by setupSurface, so setSurfaceKind must be called before a view is created to have any
// effect.
host::GLSurfaceOptions::Kind gSurfaceKind = host::GLSurfaceOptions::Kind::Automatic;
}  // namespace

void EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind kind) { gSurfaceKind = kind; }

EAGLView* EAGLView::sharedEGLView() { return gSharedView; }

EAGLView* EAGLView::viewWithFrame(const CCArea& frame) {
  return viewWithFrame(frame, kEAGLColorFormatRGB565, 0, false, false, 0);
}

EAGLView* EAGLView::viewWithFrame(const CCArea& frame, const std::string& pixelFormat) {
  return viewWithFrame(frame, pixelFormat, 0, false, false, 0);
}

EAGLView* EAGLView::viewWithFrame(const CCArea& frame, const std::string& pixelFormat,
                                  uint32_t depthFormat) {
  return viewWithFrame(frame, pixelFormat, depthFormat, false, false, 0);
}

EAGLView* EAGLView::viewWithFrame(const CCArea& frame, const std::string& pixelFormat,
                                  uint32_t depthFormat, bool preserveBackbuffer, bool multiSampling,
                                  uint32_t samples) {
  auto* view = new EAGLView();
  // A failed view drops its creating reference at once; a successful one is handed back
  // autoreleased, so a caller that keeps it must retain it.
  if (!view->initWithFrame(frame, pixelFormat, depthFormat, preserveBackbuffer, multiSampling, samples)) {
    view->releaseRef();
    return nullptr;
  }
  view->releaseLater();
  return view;
}

EAGLView::EAGLView()
    : renderer_(nullptr),
      context_(nullptr),
      depthFormat_(0),
      preserveBackbuffer_(false),
      requestedSamples_(0),
      multiSampling_(false),
      contentScaleFactor_(1.0f),
      touchDelegate_(nullptr),
      keyDelegate_(nullptr),
      keyboardDelegate_(nullptr),
      isUseUITextField_(false),
      isFirstResponder_(false),
      isKeyboardShown_(false) {}

EAGLView::~EAGLView() {
  // The notification centre must not call a view that is gone.
  stopObservingKeyboard();
  // Drops the kept will-show notice; this comes after the observers are removed, so no notice can
  // arrive during teardown.
  keyboardShowNotification_.reset();
  if (gSharedView == this) gSharedView = nullptr;
  delete renderer_;
}

bool EAGLView::initWithFrame(const CCArea& frame) {
  return initWithFrame(frame, kEAGLColorFormatRGB565, 0, false, false, 0);
}

bool EAGLView::initWithFrame(const CCArea& frame, const std::string& pixelFormat) {
  return initWithFrame(frame, pixelFormat, 0, false, false, 0);
}

bool EAGLView::initWithFrame(const CCArea& frame, const std::string& pixelFormat, uint32_t depthFormat,
                             bool preserveBackbuffer, bool multiSampling, uint32_t samples) {
  // The view refuses first-responder status until becomeFirstResponder clears this flag.
  isUseUITextField_ = true;
  markedText_.reset();
  frame_ = frame;
  // Bounds start at the origin with the frame's size; getWidth and getHeight scale this size into
  // pixels.
  bounds_ = CCArea(0, 0, frame.size.width, frame.size.height);
  pixelformat_ = pixelFormat;
  depthFormat_ = depthFormat;
  multiSampling_ = multiSampling;
  requestedSamples_ = samples;
  preserveBackbuffer_ = preserveBackbuffer;
  // A failed setup leaves the shared view unchanged, and the keyboard notices stay unobserved.
  if (!setupSurface()) return false;
  gSharedView = this;
  // The frame at init is the base that keyboard avoidance moves from, so repeated moves do not add
  // up.
  originalRect_ = frame_;
  keyboardShowNotification_.reset();
  // The view is in its window from here on.
  didMoveToWindow();
  return true;
}

bool EAGLView::setupSurface() {
  // Once a renderer exists this returns at once, so formats or a frame set by a later init do not
  // reach the surface.
  if (renderer_) return true;
  renderer_ = CCES2Renderer::create(depthFormat_, convertPixelFormat(pixelformat_), multiSampling_,
                                    requestedSamples_, int(frame_.size.width), int(frame_.size.height),
                                    gSurfaceKind);
  if (!renderer_) return false;
  context_ = renderer_->context();
  // The platform's scale: pixels per view unit (a high-density window has more than 1).
  const int pixelWidth = context_->width();
  // Only a window surface changes the factor; an off-screen surface keeps its current value. For
  // example, 1920 pixels over a frame width of 960 gives 2.0.
  if (context_->isWindow() && frame_.size.width > 0 && pixelWidth > 0)
    contentScaleFactor_ = float(pixelWidth) / frame_.size.width;
  // The handlers capture this, and the view deletes the renderer that owns the surface in its
  // destructor.
  context_->setTouchHandler([this](const host::TouchEvent& e) {
    switch (e.phase) {
      case host::TouchPhase::Began:
        touchesBegan(e.touches);
        break;
      case host::TouchPhase::Moved:
        touchesMoved(e.touches);
        break;
      case host::TouchPhase::Ended:
        touchesEnded(e.touches);
        break;
    }
  });
  context_->setKeyHandler([this](host::Key key) {
    // Only the back key reaches the engine; other keys are ignored.
    if (key == host::Key::Back) backKeyPressed();
  });
  context_->setTextHandler([this](const host::TextEvent& e) { handleTextEvent(e); });
  context_->setResizeHandler([this](int width, int height) {
    // The surface reports pixels, and they are turned back into view units. With a factor of 2.0,
    // a 1920x1080 resize gives bounds of 960x540, and layoutSubviews then asks for 1920x1080
    // again.
    bounds_.size = CCExtent(float(width) / contentScaleFactor_, float(height) / contentScaleFactor_);
    frame_.size = bounds_.size;
    layoutSubviews();
  });
  printPendingGLError("EAGLView::setupSurface", __LINE__);
  return true;
}

void EAGLView::layoutSubviews() {
  if (!renderer_) return;
  // The renderer may choose a backing size different from the size requested, so size_ is read
  // back from it rather than taken from getWidth and getHeight.
  renderer_->resizeFromLayer(getWidth(), getHeight());
  size_ = renderer_->backingSize();
  if (frameHandler_) frameHandler_();
}

void EAGLView::swapBuffers() {
  if (renderer_) renderer_->present();
}

// With no surface there are no events, so this reports that the loop may go on.
bool EAGLView::pumpEvents() { return context_ ? context_->pumpEvents() : true; }

int EAGLView::getWidth() const { return int(bounds_.size.width * contentScaleFactor_); }
int EAGLView::getHeight() const { return int(bounds_.size.height * contentScaleFactor_); }

uint32_t EAGLView::convertPixelFormat(const std::string& pixelFormat) {
  // Any name other than the RGB565 one, including an unknown name, gives RGBA8.
  return pixelFormat == kEAGLColorFormatRGB565 ? kGLFormatRGB565 : kGLFormatRGBA8;
}

CCPos2 EAGLView::convertPointFromViewToSurface(const CCPos2& p) const {
  // Maps the bounds to the backing size. With bounds of 960x540 at the origin and a backing size
  // of 1920x1080, the point (480, 270) becomes (960, 540).
  return CCPos2((p.x - bounds_.origin.x) / bounds_.size.width * size_.width,
                (p.y - bounds_.origin.y) / bounds_.size.height * size_.height);
}

CCArea EAGLView::convertRectFromViewToSurface(const CCArea& r) const {
  const CCPos2 o = convertPointFromViewToSurface(r.origin);
  return CCArea(o.x, o.y, r.size.width * size_.width / bounds_.size.width,
                r.size.height * size_.height / bounds_.size.height);
}

void EAGLView::backKeyPressed() {
  if (keyDelegate_) keyDelegate_->backKeyPressed();
}

// While the keyboard is shown no touch reaches the engine: a touch that
// begins only takes the focus from a text field.
void EAGLView::touchesBegan(const std::vector<host::TouchPoint>& t) {
  if (isKeyboardShown_) {
    handleTouchesAfterKeyboardShow();
    return;
  }
  forwardTouches(TouchKind::Began, t);
}
void EAGLView::touchesMoved(const std::vector<host::TouchPoint>& t) {
  // Moves, ends and cancels are dropped while the keyboard is shown, just as beginnings are.
  if (!isKeyboardShown_) forwardTouches(TouchKind::Moved, t);
}
void EAGLView::touchesEnded(const std::vector<host::TouchPoint>& t) {
  if (!isKeyboardShown_) forwardTouches(TouchKind::Ended, t);
}
void EAGLView::touchesCancelled(const std::vector<host::TouchPoint>& t) {
  if (!isKeyboardShown_) forwardTouches(TouchKind::Cancelled, t);
}

void EAGLView::forwardTouches(TouchKind kind, const std::vector<host::TouchPoint>& touches) {
  if (!touchDelegate_) return;
  // The arrays are on the stack, so the delegate may use them only during the call. Entries past
  // count stay zero.
  int ids[kMaxTouches] = {};
  float xs[kMaxTouches] = {};
  float ys[kMaxTouches] = {};
  // More touches than the arrays hold: only the first ones are passed on.
  const int count = int(std::min<std::size_t>(touches.size(), kMaxTouches));
  for (int i = 0; i < count; ++i) {
    ids[i] = touches[std::size_t(i)].id;
    xs[i] = touches[std::size_t(i)].x;
    ys[i] = touches[std::size_t(i)].y;
  }
  switch (kind) {
    case TouchKind::Began:
      touchDelegate_->touchesDown(count, ids, xs, ys);
      break;
    case TouchKind::Moved:
      touchDelegate_->touchesDragged(count, ids, xs, ys);
      break;
    case TouchKind::Ended:
      touchDelegate_->touchesUp(count, ids, xs, ys);
      break;
    case TouchKind::Cancelled:
      touchDelegate_->touchesAborted(count, ids, xs, ys);
      break;
  }
}

}  // namespace e2d
