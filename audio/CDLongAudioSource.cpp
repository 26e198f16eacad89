/*
 * Wraps one music player per source. Loading replaces the player only when the path is new, and
 * the transport calls keep a paused flag beside the player. Mute and volume both act on the
 * player's volume, the enable flag gates play, and the player's call-backs are passed on to the
 * delegate.
 */
#include "audio/CDLongAudioSource.h"

#include "audio/CDAudioManager.h"
#include "audio/CDUtilities.h"
#include "engine/base/CCLog.h"

namespace e2daudio {

CDLongAudioSource::CDLongAudioSource() = default;

CDLongAudioSource::~CDLongAudioSource() {
  // Clears the player's back pointer so no call-back reaches a destroyed source.
  if (audioSourcePlayer_) audioSourcePlayer_->setDelegate(nullptr);
}

void CDLongAudioSource::load(const std::string& filePath) {
  if (state_ == 1 && filePath == audioSourceFilePath_) {
    // Same file again: back to the start, paused.
    pause();
    rewind();
  } else {
    // Detached before reset, so the old player cannot call back into this source while it goes
    // away.
    if (audioSourcePlayer_) audioSourcePlayer_->setDelegate(nullptr);
    audioSourcePlayer_.reset();
    audioSourceFilePath_ = filePath;
    std::string fullPath = CDUtilities::fullPathFromRelativePath(filePath);
    std::string error;
    audioSourcePlayer_ = MusicPlayer::createWithContentsOfFile(fullPath, &error);
    if (!audioSourcePlayer_) {
      // Logged only when unreadable_.first accepts the path, so one failing file does not flood
      // the log.
      if (unreadable_.first(fullPath)) e2d::engineLog("%s", error.c_str());
      // Only a source whose player could be made counts as loaded, so that the
      // next load of the same path tries again.
      state_ = 0;
      return;
    }
    audioSourcePlayer_->prepareToPlay();
    audioSourcePlayer_->setDelegate(this);
    // The delegate hears of a file change only when a player was created.
    if (delegate_) delegate_->cdAudioSourceFileDidChange(this);
  }
  // Stored volume and loop count are reapplied on both paths, so settings made before the load
  // reach the player.
  if (audioSourcePlayer_) {
    audioSourcePlayer_->setVolume(volume_);
    audioSourcePlayer_->setNumberOfLoops(numberOfLoops_);
  }
  state_ = 1;
}

void CDLongAudioSource::play() {
  if (!enabled_) return;
  // Clears the system-paused mark, so activation does not resume this source a second time.
  systemPaused_ = false;
  paused_ = false;
  if (audioSourcePlayer_) audioSourcePlayer_->play();
}

void CDLongAudioSource::stop() {
  paused_ = false;
  if (audioSourcePlayer_) audioSourcePlayer_->stop();
}

void CDLongAudioSource::pause() {
  paused_ = true;
  if (audioSourcePlayer_) audioSourcePlayer_->pause();
}

void CDLongAudioSource::resume() {
  paused_ = false;
  if (audioSourcePlayer_) audioSourcePlayer_->play();
}

void CDLongAudioSource::rewind() {
  paused_ = false;
  if (audioSourcePlayer_) audioSourcePlayer_->setCurrentTime(0);
}

bool CDLongAudioSource::isPlaying() {
  // State 0 means no player for the path, so this gives false without asking.
  if (state_ == 0 || !audioSourcePlayer_) return false;
  return audioSourcePlayer_->isPlaying();
}

void CDLongAudioSource::setVolume(float newVolume) {
  volume_ = newVolume;
  // While muted only the stored volume changes; unmuting applies it.
  if (state_ == 1 && !mute_ && audioSourcePlayer_) audioSourcePlayer_->setVolume(newVolume);
}

void CDLongAudioSource::setMute(bool muteValue) {
  if (muteValue == mute_) return;
  // Muting sets the player's volume to 0 and leaves volume_ as it was, so unmuting restores the
  // earlier level.
  if (audioSourcePlayer_) audioSourcePlayer_->setVolume(muteValue ? 0.0f : volume_);
  mute_ = muteValue;
}

void CDLongAudioSource::setEnabled(bool enabledValue) {
  if (enabledValue == enabled_) return;
  enabled_ = enabledValue;
  // Disabling pauses and rewinds; enabling again does not restart playback.
  if (!enabled_) {
    pause();
    rewind();
  }
}

void CDLongAudioSource::setNumberOfLoops(int64_t loops) {
  if (audioSourcePlayer_) audioSourcePlayer_->setNumberOfLoops(loops);
  numberOfLoops_ = loops;
}

void CDLongAudioSource::audioPlayerDidFinishPlaying(MusicPlayer*, bool) {
  if (delegate_) delegate_->cdAudioSourceDidFinishPlaying(this);
}

void CDLongAudioSource::audioPlayerBeginInterruption(MusicPlayer*) {}

void CDLongAudioSource::audioPlayerEndInterruption(MusicPlayer* player) {
  if (!player) return;
  // Background music resumes after an interruption only if an existing manager's mode allows
  // music; other sources always resume.
  if (backgroundMusic_) {
    CDAudioManager* manager = CDAudioManager::existingManager();
    if (manager && manager->willPlayBackgroundMusic()) player->play();
  } else {
    player->play();
  }
}

}  // namespace e2daudio
