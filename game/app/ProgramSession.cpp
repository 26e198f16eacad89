// The run loop: window events first, then one frame of the engine when it
// is due; in the background only events.
#include "game/app/ProgramSession.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "audio/SimpleAudioEngine.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCDirectorCaller.h"
#include "engine/director/CCEGLView.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/EAGLView.h"
#include "engine/scene/CCNode.h"
#include "game/app/ControllerSettings.h"
#include "game/app/ShellServiceHooks.h"
#include "game/app/StoreServices.h"
#include "game/runtime/GameCanvas.h"
#include "host/gl_surface.h"
#include "host/paths.h"
#include "host/png_file.h"
#include "host/preferred_language.h"
#include "host/quit_signals.h"
#include "host/regular_file.h"
#include "host/reachability.h"

namespace {

// Longest wait for the next frame before events are looked at again.
constexpr double kMaxFrameWait = 0.05;
// Wait for events while in the background, milliseconds.
constexpr int kBackgroundWaitMs = 50;
// Frames a tap is held: over a tick, so free play sees it.
constexpr int kTapHoldFrames = 2;

// Why the launch cannot start from the resource pack of the language it
// will choose: none there, or one that cannot be opened (and why). ""
// when it opens; something there that is no regular file opens too: the
// pack's reading refuses it as damaged.
std::string resourcesProblem(std::string& path) {
  const int language = AppController::languageNumberFor(host::preferredLanguage());
  path = host::resourceRoot() + (language == 0 ? "res_En/" : "res_Chs/") + "res.bin";
  const host::RegularFile pack(path);
  if (pack.status() != host::FileStatus::kMissing) return "";
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    return "no res.bin in the language's folder: " + path;
  }
  return "res.bin in the language's folder cannot be read (" + pack.reason() + "): " + path;
}

// The folder of a pack path, with its trailing '/'.
std::string packFolder(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Saves go to the data folder. One that cannot be made or written is said
// once, on standard error and in the log, and the game plays on keeping
// nothing. A file-size limit below one save block would end the run at the
// first save: the signal is ignored so that write fails and is reported
// like any other.
void reportDataFolder() {
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string problem = host::dataFolderProblem();
  if (problem.empty()) return;
  std::fprintf(stderr, "zarn: %s; nothing will be saved\n", problem.c_str());
  e2d::engineLog("%s; nothing will be saved", problem.c_str());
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

// A press of Escape, the host's back key, as the window system would deliver
// it.
void sendBackKey(host::GLSurface* surface) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_ESCAPE;
  event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  surface->handleEvent(event);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  surface->handleEvent(event);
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

}  // namespace

ProgramSession::ProgramSession(ProgramOptions options) : options_(std::move(options)) {}

ProgramSession::~ProgramSession() { finish(); }

host::GLSurface* ProgramSession::surface() const {
  return controller_ && controller_->glView() ? controller_->glView()->context() : nullptr;
}

int ProgramSession::framesDrawn() const {
  return static_cast<int>(e2d::CCDirector::shared()->getFrameCount() - firstFrame_);
}

bool ProgramSession::start(std::string& reason) {
  // From here a signal ends the run at its next step, even during the
  // launch: nothing the launch reads can make it wait.
  host::watchQuitSignals();
  if (!options_.resources.empty()) host::setResourceRoot(options_.resources);
  if (!options_.data.empty()) host::setDataFolder(options_.data);
  if (!options_.language.empty()) host::setPreferredLanguage(options_.language);
  applyStoreOptions(options_);
  // The controller's settings: flags over the environment, afresh for
  // every run.
  std::string settingsProblem;
  controllerSettings() = ControllerSettings::fromEnvironment(&settingsProblem);
  if (!settingsProblem.empty()) std::fprintf(stderr, "zarn: %s\n", settingsProblem.c_str());
  if (!options_.timeUrl.empty()) controllerSettings().timeUrl = options_.timeUrl;
  if (!options_.portalUrl.empty()) controllerSettings().portalUrl = options_.portalUrl;
  host::resetNetworkReachable();
  if (!options_.network.empty()) host::setNetworkReachable(options_.network == "on");
  e2d::CCFileUtils::shared()->clearPathCache();
  std::string pack;
  reason = resourcesProblem(pack);
  if (!reason.empty()) {
    host::unwatchQuitSignals();
    return false;
  }
  reportDataFolder();
  if (controllerSettings().timeUrl.empty()) {
    std::fprintf(stderr,
                 "zarn: the day is unknown: no time address is set (--time-url or "
                 "ZARN_TIME_URL), so the daily reward (GIFT) cannot be given\n");
  }
  // Only --headless steps the clock; a run that falls back to drawing
  // off-screen keeps the real clock, paced like a window.
  headless_ = options_.headless;
  offscreen_ = headless_ || !host::GLSurface::displayAvailable();
  if (offscreen_) {
    if (!headless_) {
      std::fprintf(stderr,
                   "zarn: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): running "
                   "off-screen, nothing is shown\n");
    }
    e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Offscreen);
    // The next caller is made with the pacing clock chosen here.
    e2d::CCDirectorCaller::destroy();
    if (headless_) clock_.install();
  }
  registerShellServices();
  started_ = true;
  firstFrame_ = e2d::CCDirector::shared()->getFrameCount();
  controller_ = std::make_unique<AppController>();
  if (!controller_->didFinishLaunching(options_.width, options_.height)) {
    reason = "no drawing surface: " + host::GLSurface::lastError();
    finish();
    return false;
  }
  // A pack the title cannot be played from, cut or giving less than the
  // title, the loading screen, the HUD and a level read from it, stops the
  // run as a missing one does, instead of leaving a title without its
  // START button or a level without its HUD.
  if (gameCanvas != nullptr) {
    std::string fault = gameCanvas->packFault();
    if (fault.empty()) fault = gameCanvas->startResourceFault();
    if (!fault.empty()) {
      reason = "damaged resource pack in " + packFolder(pack) + ": " + fault;
      finish();
      return false;
    }
  }
  return true;
}

bool ProgramSession::step() {
  if (!started_) return false;
  const int drawn = framesDrawn();
  if (options_.frames > 0 && drawn >= options_.frames) return false;
  host::GLSurface* window = surface();
  for (const ProgramTap& tap : options_.taps) {
    if (tap.frame == drawn) sendMouse(window, true, tap.x, tap.y);
    if (tap.frame + kTapHoldFrames == drawn) sendMouse(window, false, tap.x, tap.y);
  }
  for (int frame : options_.backKeys)
    if (frame == drawn) sendBackKey(window);
  if (!controller_->glView()->pumpEvents() || host::quitSignalled()) return false;
  if (controller_->inBackground()) {
    SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
    return true;
  }
  e2d::CCDirectorCaller::shared()->runOnce(kMaxFrameWait);
  return true;
}

void ProgramSession::finish() {
  if (!started_) return;
  started_ = false;
  host::unwatchQuitSignals();
  if (host::GLSurface* window = surface(); window != nullptr && !options_.screenshot.empty()) {
    if (!writeScreenshot(window, options_.screenshot))
      std::fprintf(stderr, "zarn: screenshot not written: %s\n", options_.screenshot.c_str());
  }
  e2d::CCDirector* director = e2d::CCDirector::shared();
  director->stopFrameTimer();
  if (e2d::CCNode* scene = director->getActiveScene()) scene->clearChildrenWithCleanup(true);
  e2daudio::SimpleAudioEngine::end();
  e2d::CCEGLView::shared().closeView();
  controller_.reset();
  endStoreServices();
  if (offscreen_) {
    if (headless_) clock_.uninstall();
    e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Automatic);
  }
}
