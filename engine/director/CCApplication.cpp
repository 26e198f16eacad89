/*
 * Registers the most recently constructed application in a file-level pointer and forwards launch
 * and frame pacing to the frame driver. Language numbers come from exact matches on the host's
 * preferred identifier.
 */
#include "engine/director/CCApplication.h"

#include <cstring>
#include <string>

#include "engine/director/CCDirectorCaller.h"
#include "host/preferred_language.h"

namespace e2d {

namespace {
CCApplication* registered = nullptr;
}  // namespace

CCApplication::CCApplication() { registered = this; }

CCApplication::~CCApplication() {
  // Only the registered instance clears the pointer, so destroying an older instance leaves a
  // newer one registered.
  if (registered == this) registered = nullptr;
}

CCApplication* CCApplication::shared() { return registered; }

int32_t CCApplication::launch() {
  // Returning false from launchFinished leaves the main loop unstarted.
  if (launchFinished()) CCDirectorCaller::shared()->startMainLoop();
  return 0;
}

void CCApplication::setFrameInterval(double seconds) {
  CCDirectorCaller::shared()->setAnimationInterval(seconds);
}

int32_t CCApplication::currentLanguage() {
  const std::string identifier = host::preferredLanguage();
  return languageNumberFor(identifier.c_str());
}

int32_t CCApplication::targetPlatform() { return 4; }

int32_t CCApplication::languageNumberFor(const char* identifier) {
  if (identifier == nullptr) return 2;
  // Matching is exact and case-sensitive: "zh-Hans" alone gives 2.
  if (std::strcmp(identifier, "zh-Hans-CN") == 0) return 0;
  if (std::strcmp(identifier, "zh-Hant-CN") == 0) return 1;
  return 2;
}

}  // namespace e2d
