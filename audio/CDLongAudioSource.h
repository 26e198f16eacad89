/*
 * Declares the long audio source and the delegate interface it reports to. The source owns its
 * music player through a unique pointer and registers itself as that player's delegate, while the
 * audio manager registers as the delegate of its music source; finished playback and file changes
 * travel upward through these call-backs. The paused, system-paused and pause-location flags are
 * set by the manager around app resign and activation.
 */
#pragma once
// A long audio source: one music player playing one file (music channels of
// the audio manager).
#include <cstdint>
#include <memory>
#include <string>

#include "audio/CDProtocols.h"
#include "audio/MusicPlayer.h"
#include "engine/base/ReportedOnce.h"

namespace e2daudio {

class CDLongAudioSource;

// Both operations are optional: the defaults do nothing.
class CDLongAudioSourceDelegate {
 public:
  virtual void cdAudioSourceDidFinishPlaying(CDLongAudioSource*) {}
  virtual void cdAudioSourceFileDidChange(CDLongAudioSource*) {}

 protected:
  // Protected and non-virtual, so a delegate cannot be deleted through this interface; the source
  // holds it as a plain pointer it does not own.
  ~CDLongAudioSourceDelegate() = default;
};

class CDLongAudioSource : public CDAudioInterruptProtocol, public MusicPlayerDelegate {
 public:
  CDLongAudioSource();
  ~CDLongAudioSource() override;
  CDLongAudioSource(const CDLongAudioSource&) = delete;
  CDLongAudioSource& operator=(const CDLongAudioSource&) = delete;

  void load(const std::string& filePath);
  void play();
  void stop();
  void pause();
  void resume();
  void rewind();
  bool isPlaying();

  float volume() const { return volume_; }
  void setVolume(float newVolume);
  bool mute() override { return mute_; }
  void setMute(bool muteValue) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabledValue) override;
  int64_t numberOfLoops() const { return numberOfLoops_; }
  void setNumberOfLoops(int64_t loops);

  CDLongAudioSourceDelegate* delegate() const { return delegate_; }
  void setDelegate(CDLongAudioSourceDelegate* d) { delegate_ = d; }
  bool backgroundMusic() const { return backgroundMusic_; }
  // Marks the source whose resume after an interruption depends on the manager's mode.
  void setBackgroundMusic(bool v) { backgroundMusic_ = v; }
  bool paused() const { return paused_; }
  bool systemPaused() const { return systemPaused_; }
  // Set by the manager on resign; activation resumes only sources that have it set.
  void setSystemPaused(bool v) { systemPaused_ = v; }
  double systemPauseLocation() const { return systemPauseLocation_; }
  void setSystemPauseLocation(double v) { systemPauseLocation_ = v; }
  int32_t state() const { return state_; }
  MusicPlayer* audioSourcePlayer() const { return audioSourcePlayer_.get(); }
  const std::string& audioSourceFilePath() const { return audioSourceFilePath_; }

  // The player's call-backs.
  void audioPlayerDidFinishPlaying(MusicPlayer* player, bool successfully) override;
  void audioPlayerBeginInterruption(MusicPlayer* player) override;
  void audioPlayerEndInterruption(MusicPlayer* player) override;

 private:
  // Null until a load succeeds, and again after a failed load.
  std::unique_ptr<MusicPlayer> audioSourcePlayer_;
  std::string audioSourceFilePath_;
  int64_t numberOfLoops_ = 0;
  float volume_ = 1.0f;
  // Not owned; the manager clears it in its destructor.
  CDLongAudioSourceDelegate* delegate_ = nullptr;
  bool mute_ = false;
  bool enabled_ = true;
  bool backgroundMusic_ = false;
  bool paused_ = false;
  bool systemPaused_ = false;
  double systemPauseLocation_ = 0;
  int32_t state_ = 0;  // 0 nothing loaded, 1 a player for the path exists
  e2d::ReportedOnce unreadable_;  // files already logged as unreadable or past the cap
};

}  // namespace e2daudio
