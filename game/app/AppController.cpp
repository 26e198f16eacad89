/*
 * Launches the platform side in a fixed order, then sends the GL surface's life-cycle events to
 * the four application messages. The shell pointers in appShellObjects are written before the
 * engine's application launches and are cleared first when the controller ends. background_ makes
 * the engine hear about each background transition only once.
 */
#include "game/app/AppController.h"

#include <SDL.h>

#include <cstdio>

#include "engine/base/CCLog.h"
#include "engine/director/CCApplication.h"
#include "engine/platform/EAGLView.h"
#include "game/app/ShellBridge.h"
#include "game/app/ShellServiceHooks.h"
#include "game/runtime/GameLanguage.h"
#include "host/preferred_language.h"

AppController::AppController() = default;

AppController::~AppController() {
  // The shell pointers are cleared first, so nothing reached through them afterwards leads to the
  // view or controller being torn down. The controller is reset before the view it was made with
  // is released.
  appShellObjects = AppShellObjects{};
  observer_.reset();
  controller_.reset();
  if (glView_ != nullptr) glView_->releaseRef();
}

int AppController::languageNumberFor(const std::string& identifier) {
  // find_first_of returns npos when there is no separator, so the whole string is then compared.
  // "zh-Hans" and "zh_TW" give 1; "en-US", "zho" and an empty identifier give 0.
  return identifier.substr(0, identifier.find_first_of("-_.@")) == "zh" ? 1 : 0;
}

int AppController::getPreferredLanguage() {
  const std::string identifier = host::preferredLanguage();
  // The log cuts only at "-", so it can show more than the part compared, such as "zh_TW" in full.
  e2d::engineLog("当前语言:%s", identifier.substr(0, identifier.find('-')).c_str());
  return languageNumberFor(identifier);
}

bool AppController::didFinishLaunching(int width, int height) {
  gameLanguage = getPreferredLanguage();
  const e2d::CCArea frame(0, 0, static_cast<float>(width), static_cast<float>(height));
  glView_ = e2d::EAGLView::viewWithFrame(frame, e2d::kEAGLColorFormatRGBA8, host::kDepth16, false,
                                         false, 0);
  if (glView_ == nullptr) return false;
  // The controller keeps one reference to the view until its destructor releases it.
  glView_->retainRef();
  ShellServiceHooks& hooks = shellServiceHooks();
  if (hooks.makeController) controller_ = hooks.makeController(glView_);
  SDL_DisableScreenSaver();
  if (host::GLSurface* surface = glView_->context()) {
    surface->setLifeHandler([this](host::LifeEvent event) { onLifeEvent(event); });
  }
  initSysCtl();
  if (e2d::CCApplication* app = e2d::CCApplication::shared()) app->launch();
  if (hooks.makeStoreObserver) observer_ = hooks.makeStoreObserver();
  if (hooks.appLaunched) hooks.appLaunched();
  // The first become-active message is sent directly, at the end of the launch.
  applicationDidBecomeActive();
  return true;
}

void AppController::initSysCtl() {
  appShellObjects.appController = this;
  appShellObjects.controller = controller_.get();
  appShellObjects.glView = glView_;
  appShellObjects.navigationController = nullptr;
  appShellObjects.window = glView_ != nullptr ? glView_->context() : nullptr;
}

void AppController::onLifeEvent(host::LifeEvent event) {
  switch (event) {
    case host::LifeEvent::ResignActive:
      applicationWillResignActive();
      break;
    case host::LifeEvent::BecomeActive:
      applicationDidBecomeActive();
      break;
    case host::LifeEvent::EnterBackground:
      applicationDidEnterBackground();
      break;
    case host::LifeEvent::EnterForeground:
      applicationWillEnterForeground();
      break;
  }
}

void AppController::applicationWillResignActive() {
  std::printf("applicationWillResignActive done \n");
}

void AppController::applicationDidBecomeActive() {
  std::printf("applicationDidBecomeActive done \n");
  // This platform has no advertising identifier.
  e2d::engineLog("IFA: No IFA returned from device");
}

void AppController::applicationDidEnterBackground() {
  std::printf("applicationDidEnterBackground done \n");
  // A repeated background event is ignored, so enteredBackground reaches the engine once per stay
  // in the background; the foreground handler below is guarded the same way.
  if (background_) return;
  background_ = true;
  if (e2d::CCApplication* app = e2d::CCApplication::shared()) app->enteredBackground();
}

void AppController::applicationWillEnterForeground() {
  std::printf("applicationWillEnterForeground done \n");
  if (!background_) return;
  background_ = false;
  if (e2d::CCApplication* app = e2d::CCApplication::shared()) app->willEnterForeground();
}
