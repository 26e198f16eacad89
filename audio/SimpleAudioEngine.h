#pragma once
// The program's one door to sound: background music and sound effects.
// Paths are sound file names, resolved against the resource root.
#include <cstdint>

#include "audio/TypeInfo.h"

namespace e2daudio {

class SimpleAudioEngine final : public TypeInfo {
 public:
  // The interface object, made on first use.
  static SimpleAudioEngine* sharedEngine();
  // Ends the interface object and the sound engine behind it; any later call
  // makes them again from the start.
  static void end();

  uint32_t classTypeId() override;

  void preloadBackgroundMusic(const char* pszFilePath);
  void playBackgroundMusic(const char* pszFilePath, bool bLoop = false);
  // The flag changes nothing.
  void stopBackgroundMusic(bool bReleaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying();

  float backgroundMusicVolume();
  // Volumes are clamped to 0..1 (a value that is not a number becomes 1).
  void setBackgroundMusicVolume(float volume);
  float effectsVolume();
  void setEffectsVolume(float volume);

  // The play id: the OpenAL source playing the effect, kCDPlayRefused or
  // kCDSourceUnavailable.
  uint32_t playEffect(const char* pszFilePath, bool bLoop = false);
  void preloadEffect(const char* pszFilePath);
  void unloadEffect(const char* pszFilePath);

  // The volume clamp used by both setters.
  static float clampVolume(float volume);

 private:
  SimpleAudioEngine() = default;
  ~SimpleAudioEngine() = default;
};

}  // namespace e2daudio
