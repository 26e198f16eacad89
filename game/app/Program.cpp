// The run loop: window events first, then one frame of the engine when it
// is due; in the background only events. Headless runs step their clock by
// one frame interval a frame, so a run with the same flags repeats.
#include "game/app/Program.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/SimpleAudioEngine.h"
#include "engine/base/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCDirectorCaller.h"
#include "engine/director/CCEGLView.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/EAGLView.h"
#include "engine/scene/CCNode.h"
#include "game/app/AppController.h"
#include "game/app/AppDelegate.h"
#include "game/app/ControllerSettings.h"
#include "game/app/ProgramOptions.h"
#include "game/app/ShellServiceHooks.h"
#include "game/app/SteppedClock.h"
#include "host/paths.h"
#include "host/png_file.h"
#include "host/preferred_language.h"
#include "host/quit_signals.h"
#include "host/reachability.h"

namespace {

// Longest wait for the next frame before events are looked at again.
constexpr double kMaxFrameWait = 0.05;
// Frames a tap is held: over a tick, so free play sees it.
constexpr int kTapHoldFrames = 2;

void applyOptions(const ProgramOptions& options) {
  if (!options.resources.empty()) host::setResourceRoot(options.resources);
  if (!options.data.empty()) host::setDataFolder(options.data);
  if (!options.language.empty()) host::setPreferredLanguage(options.language);
  // Flags over the environment, afresh for every run.
  controllerSettings() = ControllerSettings::fromEnvironment();
  if (!options.timeUrl.empty()) controllerSettings().timeUrl = options.timeUrl;
  if (!options.portalUrl.empty()) controllerSettings().portalUrl = options.portalUrl;
  host::resetNetworkReachable();
  if (!options.network.empty()) host::setNetworkReachable(options.network == "on");
  e2d::CCFileUtils::shared()->clearPathCache();
}

// The resource pack of the language the launch will choose.
bool resourcesPresent(std::string& path) {
  const int language = AppController::languageNumberFor(host::preferredLanguage());
  path = host::resourceRoot() + (language == 0 ? "res_En/" : "res_Chs/") + "res.bin";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// A left-button press or release at surface pixel (x, y), as the window
// system would deliver it.
void sendMouse(host::GLSurface* surface, bool down, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  surface->handleEvent(event);
}

void sendTaps(host::GLSurface* surface, const std::vector<ProgramTap>& taps, int frame) {
  for (const ProgramTap& tap : taps) {
    if (tap.frame == frame) sendMouse(surface, true, tap.x, tap.y);
    if (tap.frame + kTapHoldFrames == frame) sendMouse(surface, false, tap.x, tap.y);
  }
}

bool writeScreenshot(host::GLSurface* surface, const std::string& path) {
  const int w = surface->width(), h = surface->height();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
  if (!surface->readPixels(0, 0, w, h, pixels.data())) return false;
  // GL rows start at the bottom; PNG rows at the top.
  std::vector<std::uint8_t> rows(pixels.size());
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    std::copy_n(pixels.data() + static_cast<std::size_t>(h - 1 - y) * stride, stride,
                rows.data() + static_cast<std::size_t>(y) * stride);
  }
  return host::writePngRgba(path, w, h, rows.data());
}

// Ends the scene (and with it the game layer and the canvas), the audio
// and the frame driver.
void endEngine() {
  e2d::CCDirector* director = e2d::CCDirector::shared();
  director->stopFrameTimer();
  if (e2d::CCNode* scene = director->getActiveScene()) scene->clearChildrenWithCleanup(true);
  e2daudio::SimpleAudioEngine::end();
  e2d::CCEGLView::shared().closeView();
}

// Runs frames until the limit, a quit request or a signal.
void runLoop(AppController& controller, const ProgramOptions& options) {
  e2d::EAGLView* view = controller.glView();
  host::GLSurface* surface = view->context();
  e2d::CCDirector* director = e2d::CCDirector::shared();
  const std::uint32_t firstFrame = director->getFrameCount();
  for (;;) {
    const int drawn = static_cast<int>(director->getFrameCount() - firstFrame);
    if (options.frames > 0 && drawn >= options.frames) break;
    sendTaps(surface, options.taps, drawn);
    if (!view->pumpEvents() || host::quitSignalled()) break;
    if (controller.inBackground()) {
      SDL_WaitEventTimeout(nullptr, 50);
      continue;
    }
    e2d::CCDirectorCaller::shared()->runOnce(kMaxFrameWait);
  }
  if (!options.screenshot.empty() && !writeScreenshot(surface, options.screenshot)) {
    std::fprintf(stderr, "zarn: screenshot not written: %s\n", options.screenshot.c_str());
  }
}

}  // namespace

int runProgram(int argc, const char* const* argv) {
  AppDelegate app;
  ProgramOptions options = defaultProgramOptions();
  std::string error;
  if (!parseProgramOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "zarn: %s\n%s", error.c_str(), programUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("zarn, engine %s\n%s",
                e2d::CCConfiguration::shared()->textValue("e2d.version", ""),
                programUsage().c_str());
    return 0;
  }
  applyOptions(options);
  std::string pack;
  if (!resourcesPresent(pack)) {
    std::fprintf(stderr, "zarn: no res.bin in the language's folder: %s\n", pack.c_str());
    return 1;
  }

  SteppedClock clock;
  const bool headless = options.headless || !host::GLSurface::displayAvailable();
  if (headless) {
    e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Offscreen);
    e2d::CCDirectorCaller::destroy();
    clock.install();
  }
  registerShellServices();
  int status = 0;
  {
    AppController controller;
    if (controller.didFinishLaunching(options.width, options.height)) {
      host::watchQuitSignals();
      runLoop(controller, options);
      host::unwatchQuitSignals();
    } else {
      std::fprintf(stderr, "zarn: no drawing surface: %s\n", host::GLSurface::lastError().c_str());
      status = 1;
    }
    endEngine();
  }
  if (headless) {
    clock.uninstall();
    e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Automatic);
  }
  return status;
}
