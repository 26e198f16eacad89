#pragma once
// The GL surface the engine draws into: an OpenGL ES 2.0 context with a
// framebuffer of a given size in pixels.
//
// Two kinds exist:
//   - a window: an SDL2 window with a GL ES 2.0 context, used when a display
//     is available; its framebuffer is the window's default framebuffer (0);
//   - off-screen: an EGL surfaceless display (Mesa) with a context and a
//     framebuffer object of its own (RGBA8 or RGB565 colour and an optional
//     depth renderbuffer); used without a display (tests, CI).
// Both make their context current on creation.
//
// Touches: a window translates SDL mouse (left button as one touch) and
// finger events into touch events in the surface's pixels, y downward; a
// touch that is cancelled (focus lost, window hidden) ends as a touch end.
// Escape and the Android-style back key are the device's back key.
//
// Text: SDL's text input is off from start-up (SDL turns it on when its
// video starts on a desktop). While it is on, typed text, text being
// composed by an input method, and Backspace reach the text handler; the
// keyboard notices of host/keyboard.h are posted when it starts and stops.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace host {

// Depth buffer formats (GL internal formats).
constexpr unsigned kDepth16 = 0x81A5;
constexpr unsigned kDepth24 = 0x81A6;
constexpr unsigned kDepth32 = 0x81A7;
constexpr unsigned kDepth24Stencil8 = 0x88F0;

struct GLSurfaceOptions {
  enum class Kind { Automatic, Window, Offscreen };
  Kind kind = Kind::Automatic;
  int width = 480;    // pixels (window: size in window units)
  int height = 320;
  // The depth buffer's GL format: 0 for none, 0x81A5 (16-bit), 0x81A6
  // (24-bit), 0x81A7 (32-bit) or 0x88F0 (24-bit depth packed with an 8-bit
  // stencil). A format the GL cannot give makes the surface fail.
  unsigned depthFormat = kDepth16;
  bool rgb565 = false;   // 16-bit colour instead of RGBA8
  std::string title = "zarn";
};

enum class TouchPhase { Began, Moved, Ended };

struct TouchPoint {
  std::int32_t id;  // stable for one touch from began to ended
  float x, y;       // pixels of the surface, origin at the top left
};

struct TouchEvent {
  TouchPhase phase;
  std::vector<TouchPoint> touches;
};

// The device keys the platform has.
enum class Key { Back };

// The application's life cycle as the window shows it: focus lost and
// gained, minimised or hidden (background) and restored or shown again
// (foreground). Each transition is reported once, however many events
// repeat it.
enum class LifeEvent { ResignActive, BecomeActive, EnterBackground, EnterForeground };

// Keyboard text while text input is on.
struct TextEvent {
  enum class Kind {
    Insert,          // committed text
    Compose,         // the text an input method is composing (replaces the last)
    DeleteBackward,  // Backspace
  };
  Kind kind;
  std::string text;  // UTF-8; empty for DeleteBackward
};

class GLSurface {
 public:
  using TouchHandler = std::function<void(const TouchEvent&)>;
  using ResizeHandler = std::function<void(int width, int height)>;
  using KeyHandler = std::function<void(Key)>;
  using TextHandler = std::function<void(const TextEvent&)>;
  using LifeHandler = std::function<void(LifeEvent)>;

  // True when a window can be opened: a DISPLAY or WAYLAND_DISPLAY is set and
  // SDL_VIDEODRIVER does not ask for the off-screen or dummy driver.
  static bool displayAvailable();

  // Creates a surface of the asked kind (Automatic: a window when a display
  // is available, else off-screen). Null on failure; lastError() says why.
  static std::unique_ptr<GLSurface> create(const GLSurfaceOptions& options);
  static const std::string& lastError();

  virtual ~GLSurface();
  GLSurface(const GLSurface&) = delete;
  GLSurface& operator=(const GLSurface&) = delete;

  virtual bool isWindow() const = 0;
  virtual bool makeCurrent() = 0;
  // The framebuffer object drawing goes to (0 for a window).
  virtual unsigned framebuffer() const = 0;
  // The colour and depth renderbuffers of that framebuffer (0 for a window
  // or when there is none).
  virtual unsigned colorRenderbuffer() const = 0;
  virtual unsigned depthRenderbuffer() const = 0;
  // Size of the framebuffer in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Off-screen: new storage of that size. Window: resizes the window.
  virtual bool resize(int width, int height) = 0;
  // Shows what was drawn (window: buffer swap; off-screen: a GL flush).
  virtual void present() = 0;

  // Reads an area of the framebuffer as RGBA8 rows, the first row being the
  // bottom one (GL order). Leaves the surface's framebuffer bound.
  bool readPixels(int x, int y, int w, int h, std::uint8_t* rgba);

  // Window: handles every pending SDL event (touches, resizes); answers
  // false once a quit was requested. Off-screen: true, nothing to do.
  bool pumpEvents();
  // Handles one event as pumpEvents would; tests feed synthetic events.
  void handleEvent(const SDL_Event& event);

  void setTouchHandler(TouchHandler handler) { touchHandler_ = std::move(handler); }
  void setResizeHandler(ResizeHandler handler) { resizeHandler_ = std::move(handler); }
  // Called once per press (held keys do not repeat).
  void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
  void setTextHandler(TextHandler handler) { textHandler_ = std::move(handler); }
  // The surface starts active and in the foreground.
  void setLifeHandler(LifeHandler handler) { lifeHandler_ = std::move(handler); }

  // Starts or stops text input. A change posts the keyboard's will and did
  // notices (show or hide) on the default notification centre; asking for
  // the state it is in does nothing.
  void startTextInput();
  void stopTextInput();
  bool isTextInputActive() const { return textInput_; }

 protected:
  GLSurface() = default;
  // Window units to pixels (window size vs drawable size).
  virtual void windowToPixelScale(float& sx, float& sy) const;

 private:
  void emit(TouchPhase phase, std::vector<TouchPoint> touches);
  // The mouse touch is now at a point in window units: its position in
  // pixels is kept and sent in a touch event of that phase.
  void moveMouseTouch(TouchPhase phase, int windowX, int windowY);
  void endAllTouches();
  // Posts the will and did notices of the keyboard appearing or going.
  void postKeyboardNotices(bool shown);
  // Reports the event when `state` changes to `now`.
  void lifeChange(bool& state, bool now, LifeEvent event);

  TouchHandler touchHandler_;
  ResizeHandler resizeHandler_;
  KeyHandler keyHandler_;
  TextHandler textHandler_;
  LifeHandler lifeHandler_;
  bool active_ = true;
  bool background_ = false;
  bool textInput_ = false;
  bool quit_ = false;
  bool mouseDown_ = false;
  struct Finger {
    std::int64_t sdlId;
    std::int32_t id;
    float x, y;
  };
  std::vector<Finger> fingers_;
  float mouseX_ = 0, mouseY_ = 0;
};

// The address of a GL function or extension function of the current context
// (through SDL while a window surface exists, else through EGL); null when
// unknown.
void* glProcAddress(const char* name);

// The id a mouse's left-button touch carries.
constexpr std::int32_t kMouseTouchId = -1;

}  // namespace host
