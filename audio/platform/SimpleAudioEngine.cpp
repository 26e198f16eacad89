/*
 * Assembles the platform sound engine from file-scope pointers, which its constructor fills. They
 * hold the shared audio manager, that manager's sound engine and a buffer manager made here over
 * that sound engine. Effects go from file path to the buffer manager, which returns a sound id (-1
 * when there is none), and then to the sound engine. Music, mute and enable go to the audio
 * manager. sharedEngine, existingEngine and end take one recursive mutex; the forwarding methods
 * read the globals without it. After end, the next sharedEngine call rebuilds all three.
 */
#include "audio/platform/SimpleAudioEngine.h"

#include <mutex>

#include "audio/CDAudioManager.h"
#include "audio/CDBufferManager.h"
#include "audio/CDConstants.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDSoundSource.h"

namespace e2daudio {
namespace platform {
namespace {

// Recursive, so code on a thread that already holds it can call these entry points again without
// blocking itself.
std::recursive_mutex gEngineLock;
SimpleAudioEngine* gSharedEngine = nullptr;
CDAudioManager* gAudioManager = nullptr;
CDSoundEngine* gSoundEngine = nullptr;
CDBufferManager* gBufferManager = nullptr;

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
  std::lock_guard<std::recursive_mutex> lock(gEngineLock);
  if (!gSharedEngine) gSharedEngine = new SimpleAudioEngine();
  return gSharedEngine;
}

SimpleAudioEngine* SimpleAudioEngine::existingEngine() {
  std::lock_guard<std::recursive_mutex> lock(gEngineLock);
  return gSharedEngine;
}

SimpleAudioEngine::SimpleAudioEngine() {
  // The audio manager and its sound engine come from the manager's own singleton; only the buffer
  // manager is made here, and end deletes it.
  gAudioManager = CDAudioManager::sharedManager();
  gSoundEngine = gAudioManager->soundEngine();
  gBufferManager = new CDBufferManager(gSoundEngine);
}

// Only clears the globals. end is what ends the audio manager and deletes the buffer manager.
SimpleAudioEngine::~SimpleAudioEngine() {
  gAudioManager = nullptr;
  gSoundEngine = nullptr;
  gBufferManager = nullptr;
}

void SimpleAudioEngine::end() {
  std::lock_guard<std::recursive_mutex> lock(gEngineLock);
  gAudioManager = nullptr;
  // gSoundEngine stays set through this call; the engine's destructor, run by the delete below,
  // clears it.
  CDAudioManager::end();
  // Each pointer is read and cleared before its object is deleted, so no global is left pointing
  // at a deleted object.
  CDBufferManager* buffers = gBufferManager;
  gBufferManager = nullptr;
  delete buffers;
  SimpleAudioEngine* engine = gSharedEngine;
  gSharedEngine = nullptr;
  delete engine;
}

CDAudioManager* SimpleAudioEngine::audioManager() const { return gAudioManager; }
CDSoundEngine* SimpleAudioEngine::soundEngine() const { return gSoundEngine; }
CDBufferManager* SimpleAudioEngine::bufferManager() const { return gBufferManager; }

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath) {
  gAudioManager->preloadBackgroundMusic(filePath);
}
void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath) {
  // The one-argument form always loops.
  gAudioManager->playBackgroundMusic(filePath, true);
}
void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
  gAudioManager->playBackgroundMusic(filePath, loop);
}
void SimpleAudioEngine::stopBackgroundMusic() { gAudioManager->stopBackgroundMusic(); }
void SimpleAudioEngine::pauseBackgroundMusic() { gAudioManager->pauseBackgroundMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { gAudioManager->resumeBackgroundMusic(); }
void SimpleAudioEngine::rewindBackgroundMusic() { gAudioManager->rewindBackgroundMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return gAudioManager->isBackgroundMusicPlaying(); }
bool SimpleAudioEngine::willPlayBackgroundMusic() { return gAudioManager->willPlayBackgroundMusic(); }

uint32_t SimpleAudioEngine::playEffect(const std::string& filePath, bool loop) {
  // The defaults are pitch 1, pan 0 and gain 1.
  return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

uint32_t SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan,
                                       float gain) {
  int soundId = gBufferManager->bufferForFile(filePath, true);
  // A sound id of -1 ends the play with kCDPlayRefused before the sound engine is reached.
  if (soundId == -1) return kCDPlayRefused;
  return gSoundEngine->playSound(soundId, 0, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(uint32_t soundId) { gSoundEngine->stopSound(soundId); }
void SimpleAudioEngine::pauseEffect(uint32_t soundId) { gSoundEngine->pauseSound(soundId); }
void SimpleAudioEngine::resumeEffect(uint32_t soundId) { gSoundEngine->resumeSound(soundId); }
void SimpleAudioEngine::pauseAllEffects() { gSoundEngine->pauseAllSounds(); }
void SimpleAudioEngine::resumeAllEffects() { gSoundEngine->resumeAllSounds(); }
void SimpleAudioEngine::stopAllEffects() { gSoundEngine->stopAllSounds(); }

// Does the same buffer lookup as playEffect and drops the id.
void SimpleAudioEngine::preloadEffect(const std::string& filePath) { gBufferManager->bufferForFile(filePath, true); }
void SimpleAudioEngine::unloadEffect(const std::string& filePath) { gBufferManager->releaseBufferForFile(filePath); }

void SimpleAudioEngine::setMute(bool muteValue) {
  // A repeat of the current value does nothing, so the audio manager hears only changes. mute_
  // starts false, so setMute(false) on a fresh engine passes nothing down.
  if (muteValue == mute_) return;
  mute_ = muteValue;
  gAudioManager->setMute(muteValue);
}

void SimpleAudioEngine::setEnabled(bool enabledValue) {
  // Same rule as setMute; enabled_ starts true, so setEnabled(true) on a fresh engine passes
  // nothing down.
  if (enabledValue == enabled_) return;
  enabled_ = enabledValue;
  gAudioManager->setEnabled(enabledValue);
}

float SimpleAudioEngine::backgroundMusicVolume() { return gAudioManager->backgroundMusic()->volume(); }
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) { gAudioManager->backgroundMusic()->setVolume(volume); }
// The effects volume is the sound engine's master gain, while the music volume lives on the audio
// manager's background music object.
float SimpleAudioEngine::effectsVolume() { return gSoundEngine->masterGain(); }
void SimpleAudioEngine::setEffectsVolume(float volume) { gSoundEngine->setMasterGain(volume); }

std::shared_ptr<CDSoundSource> SimpleAudioEngine::soundSourceForFile(const std::string& filePath) {
  int soundId = gBufferManager->bufferForFile(filePath, true);
  // Null for a file with no buffer, the same case that playEffect refuses.
  if (soundId == -1) return nullptr;
  return gSoundEngine->soundSourceForSound(soundId, 0);
}

}  // namespace platform
}  // namespace e2daudio
