/*
 * Forwards the C-string interface to the platform sound engine. Each path becomes a std::string,
 * and each volume is clamped before it is passed down. Two singletons are involved. The interface
 * object is made lazily by sharedEngine. Each forwarding call fetches the platform engine through
 * engine(), which makes it if none exists. end deletes the interface object first, then ends the
 * platform engine.
 */
#include "audio/SimpleAudioEngine.h"

#include <string>
#include <typeinfo>

#include "audio/platform/SimpleAudioEngine.h"

namespace e2daudio {
namespace {

SimpleAudioEngine* gInterface = nullptr;

// Fetched on every call rather than cached, so a call after end builds a fresh platform engine
// instead of reaching a deleted one.
platform::SimpleAudioEngine* engine() { return platform::SimpleAudioEngine::sharedEngine(); }

// A null path becomes the empty string; building std::string from a null pointer is undefined.
std::string str(const char* path) { return path ? std::string(path) : std::string(); }

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
  if (!gInterface) gInterface = new SimpleAudioEngine();
  return gInterface;
}

void SimpleAudioEngine::end() {
  if (gInterface) {
    delete gInterface;
    gInterface = nullptr;
  }
  platform::SimpleAudioEngine::end();
}

// typeid(...).name() is implementation-defined, so the id depends on the compiler's type names as
// well as on the hash.
uint32_t SimpleAudioEngine::classTypeId() { return hashClassName(typeid(*this).name()); }

float SimpleAudioEngine::clampVolume(float volume) {
  double v = volume;
  double a = v < 1.0 ? v : 1.0;  // NaN fails the test and becomes 1
  // Negative values stop here: -0.2 passes the first test unchanged, fails this one and becomes 0.
  // 0.4 passes both and comes back as 0.4, and 1.5 was already cut to 1.
  if (!(a >= 0.0)) a = 0.0;
  return static_cast<float>(a);
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath) {
  engine()->preloadBackgroundMusic(str(pszFilePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop) {
  engine()->playBackgroundMusic(str(pszFilePath), bLoop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool) { engine()->stopBackgroundMusic(); }
void SimpleAudioEngine::pauseBackgroundMusic() { engine()->pauseBackgroundMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { engine()->resumeBackgroundMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return engine()->isBackgroundMusicPlaying(); }
float SimpleAudioEngine::backgroundMusicVolume() { return engine()->backgroundMusicVolume(); }
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
  // Only the setters clamp; the getters return whatever value the platform engine holds.
  engine()->setBackgroundMusicVolume(clampVolume(volume));
}
float SimpleAudioEngine::effectsVolume() { return engine()->effectsVolume(); }
void SimpleAudioEngine::setEffectsVolume(float volume) { engine()->setEffectsVolume(clampVolume(volume)); }

uint32_t SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop) {
  return engine()->playEffect(str(pszFilePath), bLoop);
}

void SimpleAudioEngine::preloadEffect(const char* pszFilePath) { engine()->preloadEffect(str(pszFilePath)); }
void SimpleAudioEngine::unloadEffect(const char* pszFilePath) { engine()->unloadEffect(str(pszFilePath)); }

}  // namespace e2daudio
