#pragma once
// A sound seam that records what the game asks of the sound engine instead
// of playing anything. Making one installs it; destroying it puts the engine
// back.
//
//   zarntest::RecordingSound sound;
//   canvas->playSound(30);
//   EXPECT_THAT(sound.effectsPlayed(), ElementsAre("10.wav"));
#include <cstdint>
#include <string>
#include <vector>

#include "game/runtime/SoundSeam.h"

namespace zarntest {

class RecordingSound final : public SoundSeam {
 public:
  RecordingSound();
  ~RecordingSound() override;
  RecordingSound(const RecordingSound&) = delete;
  RecordingSound& operator=(const RecordingSound&) = delete;

  void preloadBackgroundMusic(const char* name) override;
  void playBackgroundMusic(const char* name, bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() override;
  void setBackgroundMusicVolume(float volume) override;
  void setEffectsVolume(float volume) override;
  void preloadEffect(const char* name) override;
  void unloadEffect(const char* name) override;
  // Answers play ids 1, 2, 3 ... in call order.
  uint32_t playEffect(const char* name, bool loop) override;
  void end() override;

  // Every call in order, one line each: the operation, then its arguments
  // separated by blanks ("preloadEffect attack.wav", "playEffect 10.wav 0",
  // "setEffectsVolume 1", "playBackgroundMusic 7.mp3 1", "end"). A null
  // name is written "(null)", the empty name as nothing after the blank.
  const std::vector<std::string>& calls() const { return calls_; }
  // The calls of one operation, without the operation's name
  // ("playEffect" gives {"10.wav 0", ...}).
  std::vector<std::string> callsOf(const std::string& operation) const;
  // The names of the effects played, in order.
  std::vector<std::string> effectsPlayed() const;
  void clear();

  // The state the calls left behind (volumes unclamped, as received).
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;
  bool musicPlaying = false;
  bool musicPaused = false;
  std::string music;  // the last music played
  uint32_t lastPlayId = 0;

 private:
  void record(const std::string& line);

  SoundSeam* previous_;
  std::vector<std::string> calls_;
};

}  // namespace zarntest
