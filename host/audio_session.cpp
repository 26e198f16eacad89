/*
 * Keeps the audio session as in-process state that tests and callers can set and raise by hand.
 * Every accessor takes the one mutex, and the settable values live in State, which reset replaces
 * whole. Interruptions run the listeners and the delegate from copies taken under the lock but
 * called outside it. A callback can therefore call back into the session, for example to remove
 * itself, without deadlocking on the non-recursive mutex.
 */
#include "host/audio_session.h"

namespace host {

const char* const kAudioSessionCategoryAmbient = "Ambient";
const char* const kAudioSessionCategorySoloAmbient = "SoloAmbient";
const char* const kAudioSessionCategoryPlayback = "Playback";
const char* const kAudioSessionCategoryRecord = "Record";
const char* const kAudioSessionCategoryPlayAndRecord = "PlayAndRecord";

AudioSession& AudioSession::shared() {
  // Created on first use and never deleted, so no destructor runs at process exit.
  static AudioSession* session = new AudioSession();  // lives for the whole process
  return *session;
}

bool AudioSession::setCategory(const std::string& category) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A set failure flag is checked first; an empty category is also refused. A refused call leaves
  // the old category in place.
  if (state_.categoryFails || category.empty()) return false;
  state_.category = category;
  return true;
}

std::string AudioSession::category() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_.category;
}

bool AudioSession::setActive(bool active) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Attempts are counted even when they fail. After failNextActivations(2), three calls answer
  // false, false, true, and the count reads 3.
  ++state_.activationAttempts;
  if (state_.failActivations > 0) {
    --state_.failActivations;
    return false;
  }
  state_.active = active;
  return true;
}

bool AudioSession::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_.active;
}

uint32_t AudioSession::otherAudioIsPlaying() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_.otherAudioPlaying ? 1u : 0u;
}

std::string AudioSession::currentRoute() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_.route;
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
  // Tokens start at 1 and only grow, so they are never reused, and a removed token matches nothing
  // later.
  int token = nextToken_++;
  listeners_.emplace_back(token, std::move(listener));
  return token;
}

void AudioSession::removeInterruptionListener(int token) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An unknown token is ignored.
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->first == token) {
      listeners_.erase(it);
      return;
    }
  }
}

void AudioSession::setOtherAudioPlaying(bool playing) {
  std::lock_guard<std::mutex> lock(mutex_);
  state_.otherAudioPlaying = playing;
}

void AudioSession::setCurrentRoute(const std::string& route) {
  std::lock_guard<std::mutex> lock(mutex_);
  state_.route = route;
}

void AudioSession::failNextActivations(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Negative counts become 0.
  state_.failActivations = count < 0 ? 0 : count;
}

void AudioSession::setCategoryChangesFail(bool fail) {
  std::lock_guard<std::mutex> lock(mutex_);
  state_.categoryFails = fail;
}

int AudioSession::activationAttempts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_.activationAttempts;
}

// Copies the listeners under the lock so they can be called after it is released.
std::vector<AudioSession::InterruptionListener> AudioSession::listenersCopy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<InterruptionListener> out;
  for (const auto& l : listeners_) out.push_back(l.second);
  return out;
}

void AudioSession::beginInterruption() {
  // Listeners run first, then the delegate. The delegate is read after the listeners return, so a
  // delegate set by a listener is the one called.
  for (auto& l : listenersCopy()) l(true);
  if (AudioSessionDelegate* d = delegate()) d->beginInterruption();
}

void AudioSession::endInterruption() {
  // The reverse of beginInterruption: the delegate restores first, then the listeners resume.
  if (AudioSessionDelegate* d = delegate()) d->endInterruption();
  for (auto& l : listenersCopy()) l(false);
}

void AudioSession::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  // delegate_, listeners_ and nextToken_ live outside State, so they survive the reset.
  state_ = State();
}

}  // namespace host
