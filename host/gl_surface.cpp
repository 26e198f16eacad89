/*
 * Provides the GL surface the engine draws to: an SDL2 window with a GL ES 2.0 context, or an
 * off-screen EGL surfaceless context that renders into a framebuffer object. GLSurface::create
 * picks the kind, runs the concrete init, and gives null on failure, with the reason left for
 * lastError. The shared GLSurface base turns SDL events into touch, text, key, life-cycle and
 * resize callbacks, and posts keyboard notifications when text input starts or stops. Two
 * file-level counters are shared across all surfaces: the window count decides where GL functions
 * are loaded from, and the text-input count keeps SDL's process-wide text input on while any
 * surface wants it.
 */
#include "host/gl_surface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/keyboard.h"
#include "host/notification_center.h"

namespace host {
namespace {

// A function-local static, so lastError can hand out a reference that stays valid. Each fail
// overwrites it, and create clears it before it builds a surface.
std::string& errorText() {
  static std::string text;
  return text;
}

// Window surfaces alive; while there is one, GL functions come through SDL.
int gWindowCount = 0;
// Surfaces with text input on. SDL's text input is one switch for the
// process: it is on while any surface wants it.
int gTextInputCount = 0;

// Returns nothing; callers write `return fail(...), false` so one statement records the reason and
// reports failure.
void fail(const std::string& why) { errorText() = why; }

// True only for an exact match; an unset variable counts as no match.
bool envIs(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v && std::strcmp(v, value) == 0;
}

// Set means present and non-empty.
bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// ---------------------------------------------------------------------------
// Off-screen: EGL surfaceless display, context, and a framebuffer object.

class OffscreenSurface final : public GLSurface {
 public:
  OffscreenSurface() = default;
  // GL objects can only be deleted with their context current, so the buffers are deleted only
  // when making the context current succeeds. After that the context is released before it is
  // destroyed.
  ~OffscreenSurface() override {
    if (events_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    if (display_ != EGL_NO_DISPLAY) {
      if (context_ != EGL_NO_CONTEXT &&
          eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        deleteBuffers();
      }
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      // The display stays initialised for the process: terminating it would
      // unload the GL driver while memory it keeps is still allocated (leak
      // checks could no longer say whose it is), and the next surface would
      // load the driver again.
      if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    }
  }

  bool init(const GLSurfaceOptions& options) {
    // SDL's event queue (no video) carries keyboard text and events pushed
    // by tests. Interrupt signals keep ending the process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Remembered so the destructor quits the events subsystem only if this init got it. SDL counts
    // subsystem init and quit calls, so other surfaces keep it running.
    events_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    // SDL's text input stays off unless some surface has started it.
    if (events_ && gTextInputCount == 0) SDL_StopTextInput();
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The surfaceless platform needs this extension entry point; without it no display can be got.
    if (!getPlatformDisplay) return fail("eglGetPlatformDisplayEXT is missing"), false;
    display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY) return fail("no surfaceless EGL display"), false;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display_, &major, &minor)) {
      // Cleared so the destructor does not use a display that failed to initialise.
      display_ = EGL_NO_DISPLAY;
      return fail("eglInitialize failed"), false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("eglBindAPI failed"), false;
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Surfaceless contexts may also be made without a config.
    if (!eglChooseConfig(display_, configAttribs, &config, 1, &count) || count < 1) config = nullptr;
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                contextAttribs);
    if (context_ == EGL_NO_CONTEXT) return fail("eglCreateContext failed"), false;
    // The context must be current before the framebuffer and renderbuffer calls below, since they
    // act on the current context.
    if (!makeCurrent()) return fail("eglMakeCurrent failed: EGL error " + std::to_string(eglGetError())), false;
    colorFormat_ = options.rgb565 ? GL_RGB565 : GL_RGBA8_OES;
    depthFormat_ = options.depthFormat;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    // A depth format of 0 means no depth buffer: depthBuffer_ stays 0, and resize then skips the
    // depth attachment.
    if (depthFormat_ != 0) glGenRenderbuffers(1, &depthBuffer_);
    // Init ends by allocating storage through resize, so a bad initial size fails init as well.
    return resize(options.width, options.height);
  }

  bool isWindow() const override { return false; }
  bool makeCurrent() override {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
  }
  unsigned framebuffer() const override { return framebuffer_; }
  unsigned colorRenderbuffer() const override { return color_; }
  unsigned depthRenderbuffer() const override { return depthBuffer_; }
  int width() const override { return width_; }
  int height() const override { return height_; }

  bool resize(int width, int height) override {
    // For example, if GL_MAX_RENDERBUFFER_SIZE is 4096, a width of 5000 fails at the next check,
    // and width_ and height_ keep their old values.
    if (width <= 0 || height <= 0) return fail("surface size must be positive"), false;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) return fail("surface larger than GL allows"), false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, colorFormat_, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    if (depthBuffer_) {
      // Clears pending GL errors so the check after the depth allocation only sees an error from
      // that allocation.
      while (glGetError() != GL_NO_ERROR) {
      }
      glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
      glRenderbufferStorage(GL_RENDERBUFFER, depthFormat_, width, height);
      if (glGetError() != GL_NO_ERROR) return fail("depth format not supported"), false;
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
      // A packed depth-stencil buffer serves both attachments.
      if (depthFormat_ == kDepth24Stencil8)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      return fail("off-screen framebuffer incomplete"), false;
    // The size is recorded only after the framebuffer checks complete.
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    return true;
  }

  // There is nothing to swap off-screen; the flush hands the queued commands to GL.
  void present() override { glFlush(); }

 private:
  void deleteBuffers() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    // Zeroed so a second call deletes nothing.
    framebuffer_ = color_ = depthBuffer_ = 0;
  }

  bool events_ = false;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  GLuint framebuffer_ = 0, color_ = 0, depthBuffer_ = 0;
  GLenum colorFormat_ = GL_RGBA8_OES;
  GLenum depthFormat_ = 0;
  int width_ = 0, height_ = 0;
};

// The depth and stencil sizes a window's default framebuffer needs for a
// depth format; false for a format that is none of the known ones.
bool depthBufferBits(unsigned format, int* depthBits, int* stencilBits) {
  *stencilBits = 0;
  // For example, kDepth24Stencil8 asks for 24 depth bits and 8 stencil bits, and 0 asks for
  // neither.
  switch (format) {
    case 0: *depthBits = 0; return true;
    case kDepth16: *depthBits = 16; return true;
    case kDepth24: *depthBits = 24; return true;
    case kDepth32: *depthBits = 32; return true;
    case kDepth24Stencil8:
      *depthBits = 24;
      *stencilBits = 8;
      return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------
// Window: SDL2 window with a GL ES 2.0 context.

class WindowSurface final : public GLSurface {
 public:
  // Counted from construction, so glProcAddress switches to SDL even while init is still running.
  // The destructor's decrement keeps the count balanced when init fails.
  WindowSurface() { ++gWindowCount; }
  ~WindowSurface() override {
    --gWindowCount;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem is quit only if this init got it.
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool init(const GLSurfaceOptions& options) {
    // Through EGL on X11 as well, so that window and off-screen contexts come
    // from one GL vendor interface and can be made current in turn.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError()), false;
    initialised_ = true;
    // SDL starts text input with its video on a desktop; the keyboard counts
    // as hidden until the engine asks for it.
    if (gTextInputCount == 0) SDL_StopTextInput();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // rgb565 asks for 5, 6 and 5 colour bits and no alpha; otherwise 8 bits each.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, options.rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, options.rgb565 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, options.rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, options.rgb565 ? 0 : 8);
    int depthBits = 0, stencilBits = 0;
    if (!depthBufferBits(options.depthFormat, &depthBits, &stencilBits))
      return fail("depth format not supported"), false;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               options.width, options.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail(SDL_GetError()), false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail(SDL_GetError()), false;
    if (!makeCurrent()) return fail(SDL_GetError()), false;
    int gotDepth = 0, gotStencil = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &gotDepth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &gotStencil);
    // SDL may give a context with fewer bits than asked for, so the real sizes are read back and a
    // shortfall counts as an unsupported format.
    if (gotDepth < depthBits || gotStencil < stencilBits) return fail("depth format not supported"), false;
    // A window draws to the default framebuffer 0, and framebuffer() reports 0 to match.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width(), height());
    return true;
  }

  bool isWindow() const override { return true; }
  bool makeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
  unsigned framebuffer() const override { return 0; }
  unsigned colorRenderbuffer() const override { return 0; }
  unsigned depthRenderbuffer() const override { return 0; }
  // Drawable size in pixels, which on a high-DPI display can be larger than the window size in
  // window units.
  int width() const override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
  }
  int height() const override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
  }
  bool resize(int width, int height) override {
    if (width <= 0 || height <= 0) return fail("surface size must be positive"), false;
    SDL_SetWindowSize(window_, width, height);
    // The viewport uses the drawable size read back after the change, not the requested size.
    glViewport(0, 0, this->width(), this->height());
    return true;
  }
  void present() override { SDL_GL_SwapWindow(window_); }

 protected:
  void windowToPixelScale(float& sx, float& sy) const override {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // For example, a window 800 units wide with a drawable 1600 pixels wide gives sx = 2. A zero
    // window size gives 1 so the division is not done.
    sx = ww > 0 ? float(width()) / float(ww) : 1.0f;
    sy = wh > 0 ? float(height()) / float(wh) : 1.0f;
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool initialised_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------

GLSurface::~GLSurface() {
  // Hands back this surface's share of text input if it still had it on.
  if (textInput_) --gTextInputCount;
}

// While any window surface exists, GL functions are loaded through SDL; otherwise through EGL. A
// null name gives null.
void* glProcAddress(const char* name) {
  if (!name) return nullptr;
  if (gWindowCount > 0) return SDL_GL_GetProcAddress(name);
  return reinterpret_cast<void*>(eglGetProcAddress(name));
}

bool GLSurface::displayAvailable() {
  // A video driver set to offscreen or dummy overrides a present DISPLAY or WAYLAND_DISPLAY.
  if (envIs("SDL_VIDEODRIVER", "offscreen") || envIs("SDL_VIDEODRIVER", "dummy")) return false;
  return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
}

const std::string& GLSurface::lastError() { return errorText(); }

std::unique_ptr<GLSurface> GLSurface::create(const GLSurfaceOptions& options) {
  errorText().clear();
  GLSurfaceOptions::Kind kind = options.kind;
  // Automatic becomes a window when a display is available, else off-screen.
  if (kind == GLSurfaceOptions::Kind::Automatic)
    kind = displayAvailable() ? GLSurfaceOptions::Kind::Window : GLSurfaceOptions::Kind::Offscreen;
  if (kind == GLSurfaceOptions::Kind::Window) {
    auto s = std::make_unique<WindowSurface>();
    if (!s->init(options)) return nullptr;
    return s;
  }
  auto s = std::make_unique<OffscreenSurface>();
  if (!s->init(options)) return nullptr;
  return s;
}

// Reads from this surface's framebuffer (0 for a window). rgba must hold w × h × 4 bytes. Pack
// alignment 1 keeps rows tightly packed for widths that are not a multiple of four.
bool GLSurface::readPixels(int x, int y, int w, int h, std::uint8_t* rgba) {
  if (!rgba || w <= 0 || h <= 0) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return glGetError() == GL_NO_ERROR;
}

void GLSurface::windowToPixelScale(float& sx, float& sy) const { sx = sy = 1.0f; }

bool GLSurface::pumpEvents() {
  // An off-screen surface without SDL's event queue has nothing to poll, so it only reports
  // whether a quit has already been seen.
  if (!isWindow() && !SDL_WasInit(SDL_INIT_EVENTS)) return !quit_;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
  return !quit_;
}

void GLSurface::startTextInput() {
  // Repeat calls do nothing, so a surface adds at most one to gTextInputCount.
  if (textInput_) return;
  SDL_StartTextInput();
  textInput_ = true;
  ++gTextInputCount;
  postKeyboardNotices(true);
}

void GLSurface::stopTextInput() {
  if (!textInput_) return;
  textInput_ = false;
  // SDL's text input is switched off only when the last surface that wanted it stops.
  if (--gTextInputCount == 0) SDL_StopTextInput();
  postKeyboardNotices(false);
}

// Both notices carry the surface size in window units, and begin and end are the same. For
// example, a drawable height of 1200 with sy = 2 gives y = 600. The will-notice is posted before
// the did-notice.
void GLSurface::postKeyboardNotices(bool shown) {
  float sx = 1, sy = 1;
  windowToPixelScale(sx, sy);
  KeyboardNotice notice;
  notice.begin.y = float(height()) / sy;
  notice.begin.width = float(width()) / sx;
  notice.end = notice.begin;
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.postNotification(shown ? kKeyboardWillShowNotification : kKeyboardWillHideNotification, &notice);
  center.postNotification(shown ? kKeyboardDidShowNotification : kKeyboardDidHideNotification, &notice);
}

void GLSurface::lifeChange(bool& state, bool now, LifeEvent event) {
  // Only real transitions reach the handler; a repeated focus or visibility event is dropped.
  if (state == now) return;
  state = now;
  if (lifeHandler_) lifeHandler_(event);
}

void GLSurface::emit(TouchPhase phase, std::vector<TouchPoint> touches) {
  // An empty list calls no handler, so endAllTouches with nothing pressed emits nothing.
  if (touchHandler_ && !touches.empty()) touchHandler_(TouchEvent{phase, std::move(touches)});
}

void GLSurface::endAllTouches() {
  std::vector<TouchPoint> ended;
  // The mouse and all tracked fingers end in one event, and the tracking state is cleared first so
  // later moves are ignored.
  if (mouseDown_) ended.push_back({kMouseTouchId, mouseX_, mouseY_});
  for (const Finger& f : fingers_) ended.push_back({f.id, f.x, f.y});
  mouseDown_ = false;
  fingers_.clear();
  emit(TouchPhase::Ended, std::move(ended));
}

void GLSurface::moveMouseTouch(TouchPhase phase, int windowX, int windowY) {
  float sx = 1, sy = 1;
  windowToPixelScale(sx, sy);
  // Window coordinates are scaled to pixels, so mouse touches share the units of finger touches.
  mouseX_ = float(windowX) * sx;
  mouseY_ = float(windowY) * sy;
  emit(phase, {{kMouseTouchId, mouseX_, mouseY_}});
}

void GLSurface::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches SDL turns into mouse events arrive as finger events too.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A press while the button is already down, or a release while it is up, is dropped, so
      // Began and Ended stay paired.
      if (mouseDown_ == down) break;
      mouseDown_ = down;
      moveMouseTouch(down ? TouchPhase::Began : TouchPhase::Ended, event.button.x, event.button.y);
      break;
    }
    case SDL_MOUSEMOTION:
      // Motion counts as a touch move only while the left button is held.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      moveMouseTouch(TouchPhase::Moved, event.motion.x, event.motion.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are normalised to the window: scale to pixels.
      const float x = event.tfinger.x * float(width());
      const float y = event.tfinger.y * float(height());
      const std::int64_t sdlId = event.tfinger.fingerId;
      auto it = std::find_if(fingers_.begin(), fingers_.end(),
                             [&](const Finger& f) { return f.sdlId == sdlId; });
      if (event.type == SDL_FINGERDOWN) {
        // A second down for a finger already tracked is dropped.
        if (it != fingers_.end()) break;
        // The touch id is the low 32 bits of SDL's finger id. For example, 0x100000005 becomes 5.
        const auto id = static_cast<std::int32_t>(static_cast<std::uint64_t>(sdlId) & 0xFFFFFFFFu);
        fingers_.push_back({sdlId, id, x, y});
        emit(TouchPhase::Began, {{id, x, y}});
      } else if (it != fingers_.end()) {
        it->x = x;
        it->y = y;
        // The point is copied before erase, which invalidates it.
        const TouchPoint p{it->id, x, y};
        if (event.type == SDL_FINGERUP) fingers_.erase(it);
        emit(event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, {p});
      }
      break;
    }
    case SDL_TEXTINPUT:
      // Text arrives only while this surface has text input on.
      if (textInput_ && textHandler_) textHandler_(TextEvent{TextEvent::Kind::Insert, event.text.text});
      break;
    case SDL_TEXTEDITING:
      if (textInput_ && textHandler_) textHandler_(TextEvent{TextEvent::Kind::Compose, event.edit.text});
      break;
    case SDL_KEYDOWN:
      // Backspace deletes while typing, and repeats while held.
      if (event.key.keysym.sym == SDLK_BACKSPACE && textInput_) {
        if (textHandler_) textHandler_(TextEvent{TextEvent::Kind::DeleteBackward, std::string()});
        break;
      }
      // A held key repeats its key-down events; a press counts once.
      if (event.key.repeat) break;
      // Escape and the platform back key both map to Key::Back, once per press.
      if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && keyHandler_)
        keyHandler_(Key::Back);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The platform cancels touches here; the engine sees them end.
          endAllTouches();
          lifeChange(active_, false, LifeEvent::ResignActive);
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          endAllTouches();
          lifeChange(background_, true, LifeEvent::EnterBackground);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          lifeChange(active_, true, LifeEvent::BecomeActive);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          lifeChange(background_, false, LifeEvent::EnterForeground);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Only a window resets its viewport here; the resize handler gets the new drawable size
          // in pixels.
          if (isWindow()) glViewport(0, 0, width(), height());
          if (resizeHandler_) resizeHandler_(width(), height());
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace host
