/*
 * Routes the game's sound requests to whichever seam is current: an installed one, or a forwarding
 * object that lasts for the whole program. Each forwarding method fetches the engine's shared
 * object at the moment of the call and never stores it. A call made after end() therefore reaches
 * the object made afterwards, never the ended one. install stores the pointer without owning it,
 * so the caller must install null or another seam before its own goes away.
 */
#include "game/runtime/SoundSeam.h"

#include "audio/SimpleAudioEngine.h"

namespace {

using e2daudio::SimpleAudioEngine;

// Hands every request to the engine's audio interface object, made on first
// use (and again after the engine was ended).
class EngineSeam final : public SoundSeam {
 public:
  void preloadBackgroundMusic(const char* name) override {
    SimpleAudioEngine::sharedEngine()->preloadBackgroundMusic(name);
  }
  void playBackgroundMusic(const char* name, bool loop) override {
    SimpleAudioEngine::sharedEngine()->playBackgroundMusic(name, loop);
  }
  void stopBackgroundMusic(bool releaseData) override {
    SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(releaseData);
  }
  void pauseBackgroundMusic() override { SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic(); }
  void resumeBackgroundMusic() override { SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic(); }
  bool isBackgroundMusicPlaying() override {
    return SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying();
  }
  void setBackgroundMusicVolume(float volume) override {
    SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(volume);
  }
  void setEffectsVolume(float volume) override {
    SimpleAudioEngine::sharedEngine()->setEffectsVolume(volume);
  }
  void preloadEffect(const char* name) override { SimpleAudioEngine::sharedEngine()->preloadEffect(name); }
  void unloadEffect(const char* name) override { SimpleAudioEngine::sharedEngine()->unloadEffect(name); }
  uint32_t playEffect(const char* name, bool loop) override {
    return SimpleAudioEngine::sharedEngine()->playEffect(name, loop);
  }
  // Ends the engine through the class's static call, not through sharedEngine().
  void end() override { SimpleAudioEngine::end(); }
};

// Lives at namespace scope for the whole program, so current() can hand it out at any time.
EngineSeam engineSeam;
// Null means nothing is installed, and current() then answers the engine seam.
SoundSeam* installed = nullptr;

}  // namespace

SoundSeam* SoundSeam::current() { return installed ? installed : &engineSeam; }

void SoundSeam::install(SoundSeam* seam) { installed = seam; }
