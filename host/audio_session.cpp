#include "host/audio_session.h"

namespace host {

const char* const kAudioSessionCategoryAmbient = "Ambient";
const char* const kAudioSessionCategorySoloAmbient = "SoloAmbient";
const char* const kAudioSessionCategoryPlayback = "Playback";
const char* const kAudioSessionCategoryRecord = "Record";
const char* const kAudioSessionCategoryPlayAndRecord = "PlayAndRecord";

AudioSession& AudioSession::shared() {
  static AudioSession* session = new AudioSession();  // lives for the whole process
  return *session;
}

bool AudioSession::setCategory(const std::string& category) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (categoryFails_ || category.empty()) return false;
  category_ = category;
  return true;
}

std::string AudioSession::category() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return category_;
}

bool AudioSession::setActive(bool active) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++activationAttempts_;
  if (failActivations_ > 0) {
    --failActivations_;
    return false;
  }
  active_ = active;
  return true;
}

bool AudioSession::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

uint32_t AudioSession::otherAudioIsPlaying() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return otherAudioPlaying_ ? 1u : 0u;
}

std::string AudioSession::currentRoute() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return route_;
}

void AudioSession::setDelegate(AudioSessionDelegate* delegate) {
  std::lock_guard<std::mutex> lock(mutex_);
  delegate_ = delegate;
}

AudioSessionDelegate* AudioSession::delegate() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return delegate_;
}

int AudioSession::addInterruptionListener(InterruptionListener listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  int token = nextToken_++;
  listeners_.emplace_back(token, std::move(listener));
  return token;
}

void AudioSession::removeInterruptionListener(int token) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->first == token) {
      listeners_.erase(it);
      return;
    }
  }
}

void AudioSession::setOtherAudioPlaying(bool playing) {
  std::lock_guard<std::mutex> lock(mutex_);
  otherAudioPlaying_ = playing;
}

void AudioSession::setCurrentRoute(const std::string& route) {
  std::lock_guard<std::mutex> lock(mutex_);
  route_ = route;
}

void AudioSession::failNextActivations(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  failActivations_ = count < 0 ? 0 : count;
}

void AudioSession::setCategoryChangesFail(bool fail) {
  std::lock_guard<std::mutex> lock(mutex_);
  categoryFails_ = fail;
}

int AudioSession::activationAttempts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return activationAttempts_;
}

std::vector<AudioSession::InterruptionListener> AudioSession::listenersCopy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<InterruptionListener> out;
  for (const auto& l : listeners_) out.push_back(l.second);
  return out;
}

void AudioSession::beginInterruption() {
  for (auto& l : listenersCopy()) l(true);
  if (AudioSessionDelegate* d = delegate()) d->beginInterruption();
}

void AudioSession::endInterruption() {
  if (AudioSessionDelegate* d = delegate()) d->endInterruption();
  for (auto& l : listenersCopy()) l(false);
}

void AudioSession::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  category_ = "SoloAmbient";
  active_ = false;
  otherAudioPlaying_ = false;
  route_ = "Speaker";
  failActivations_ = 0;
  categoryFails_ = false;
  activationAttempts_ = 0;
}

}  // namespace host
