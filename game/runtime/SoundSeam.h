#pragma once
// The game's one way to the sound engine. Every music and effect request of
// the game layer goes through the current seam: by default the engine's
// audio interface object, or an installed stand-in that records the calls.
#include <cstdint>

class SoundSeam {
 public:
  virtual ~SoundSeam() = default;

  virtual void preloadBackgroundMusic(const char* name) = 0;
  virtual void playBackgroundMusic(const char* name, bool loop) = 0;
  virtual void stopBackgroundMusic(bool releaseData) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual void preloadEffect(const char* name) = 0;
  virtual void unloadEffect(const char* name) = 0;
  // The play id the engine answers.
  virtual uint32_t playEffect(const char* name, bool loop) = 0;
  // Ends the sound engine.
  virtual void end() = 0;

  // The installed seam, or the one that forwards to the engine.
  static SoundSeam* current();
  // Installs a seam the caller keeps alive; null puts the engine back.
  static void install(SoundSeam* seam);
};
