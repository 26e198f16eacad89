#pragma once
// The sound engine object behind the audio interface: puts together the audio
// manager (session and music), the OpenAL sound engine (effects) and a buffer
// manager (file name to sound buffer).
#include <cstdint>
#include <memory>
#include <string>

#include "audio/CDProtocols.h"

namespace e2daudio {

class CDAudioManager;
class CDSoundEngine;
class CDBufferManager;
class CDSoundSource;

namespace platform {

class SimpleAudioEngine : public CDAudioInterruptProtocol {
 public:
  // Made on first use; making it makes the audio manager and opens OpenAL.
  static SimpleAudioEngine* sharedEngine();
  // The engine if one exists; never makes one.
  static SimpleAudioEngine* existingEngine();
  // Ends the audio manager, the buffer manager and the engine.
  static void end();

  void preloadBackgroundMusic(const std::string& filePath);
  void playBackgroundMusic(const std::string& filePath);
  void playBackgroundMusic(const std::string& filePath, bool loop);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying();
  bool willPlayBackgroundMusic();

  uint32_t playEffect(const std::string& filePath, bool loop);
  uint32_t playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
  void stopEffect(uint32_t soundId);
  void pauseEffect(uint32_t soundId);
  void resumeEffect(uint32_t soundId);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void preloadEffect(const std::string& filePath);
  void unloadEffect(const std::string& filePath);

  bool mute() override { return mute_; }
  void setMute(bool muteValue) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabledValue) override;

  // Unclamped: the interface clamps.
  float backgroundMusicVolume();
  void setBackgroundMusicVolume(float volume);
  float effectsVolume();
  void setEffectsVolume(float volume);

  std::shared_ptr<CDSoundSource> soundSourceForFile(const std::string& filePath);

  CDAudioManager* audioManager() const;
  CDSoundEngine* soundEngine() const;
  CDBufferManager* bufferManager() const;

 private:
  SimpleAudioEngine();
  ~SimpleAudioEngine() override;

  bool mute_ = false;
  bool enabled_ = true;
};

}  // namespace platform
}  // namespace e2daudio
