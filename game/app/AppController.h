#pragma once
// The application's platform side: chooses the game language, makes the GL
// view (and with it the window or off-screen surface), the shell's root
// view controller and store observer when the shell provides them, writes
// the shell pointers the bridge reads, starts the engine's application,
// and turns the surface's life-cycle events into the application's
// messages. It owns the view, the controller and the observer until it
// ends, and then empties appShellObjects.
#include <memory>
#include <string>

#include "host/gl_surface.h"

class ShellController;
class ShellService;
namespace e2d {
class EAGLView;
}

class AppController {
 public:
  AppController();
  ~AppController();
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;

  // 1 when the language identifier, cut at the first "-", "_", "." or "@",
  // is "zh"; otherwise 0.
  static int languageNumberFor(const std::string& identifier);
  // languageNumberFor the preferred language; logs the part compared.
  static int getPreferredLanguage();

  // The launch, in order: language, GL view of width x height (RGBA8,
  // 16-bit depth), controller, screen saver off, shell pointers, the
  // engine's application, store observer, rating prompt. False when the
  // surface cannot be made (host::GLSurface::lastError() says why).
  bool didFinishLaunching(int width, int height);

  // The life-cycle messages.
  void applicationWillResignActive();
  void applicationDidBecomeActive();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  void applicationWillTerminate() {}
  void applicationDidReceiveMemoryWarning() {}
  // Dispatches a surface life-cycle event to its message.
  void onLifeEvent(host::LifeEvent event);
  // Between entering the background and returning: frames stop.
  bool inBackground() const { return background_; }

  e2d::EAGLView* glView() const { return glView_; }
  ShellController* gameViewConTronller() const { return controller_.get(); }
  ShellService* observer() const { return observer_.get(); }

 private:
  // Writes appShellObjects.
  void initSysCtl();

  e2d::EAGLView* glView_ = nullptr;  // one reference held
  std::unique_ptr<ShellController> controller_;
  std::unique_ptr<ShellService> observer_;
  bool background_ = false;
};
