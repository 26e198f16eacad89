/*
 * Keeps one process-wide audio manager, made on first use or by an operation on a background
 * queue, that links the platform audio session to the OpenAL sound engine and two long audio
 * source channels. Creation, lookup and release go through one recursive lock and a few file-level
 * globals. The release step first waits for any pending background creation and then deletes the
 * manager. The instance maps a mode to a session category, plays music on channel 0, passes mute
 * and enable on to the engine and channels, and handles app resign and activation. On an
 * interruption it detaches the OpenAL context, and on resume it restores the context and retries
 * session activation on a worker thread.
 */
#include "audio/CDAudioManager.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>

#include "host/notification_center.h"
#include "host/operation_queue.h"

namespace e2daudio {
namespace {

// Recursive because initAsynchronously holds it while calling configure, which locks it again.
std::recursive_mutex gManagerLock;
CDAudioManager* gSharedManager = nullptr;
bool gConfigured = false;
int32_t gConfiguredMode = 0;
// Moves from Uninitialised to Initialising to Initialised; end does not reset it, so after end
// initAsynchronously does nothing.
int32_t gManagerState = kAMStateUninitialised;
std::mutex gRetryIntervalMutex;
double gRetryInterval = 0.5;

// The queue of the background creation; waited for before the manager ends.
host::OperationQueue& initialiserQueue() {
  // Allocated once and never freed, so the queue stays usable while statics are destroyed at exit.
  static host::OperationQueue* queue = new host::OperationQueue();
  return *queue;
}

double retryInterval() {
  std::lock_guard<std::mutex> lock(gRetryIntervalMutex);
  return gRetryInterval;
}

const char* const kWillResignActive = "UIApplicationWillResignActiveNotification";
const char* const kDidBecomeActive = "UIApplicationDidBecomeActiveNotification";
const char* const kWillTerminate = "UIApplicationWillTerminateNotification";

}  // namespace

// ---- class operations ----

CDAudioManager* CDAudioManager::sharedManager() {
  // Lets only the call that made the manager post the notification.
  bool made = false;
  CDAudioManager* manager = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(gManagerLock);
    if (!gSharedManager) {
      if (!gConfigured) gConfiguredMode = kAMM_FxPlusMusicIfNoOtherAudio;
      gSharedManager = new CDAudioManager(gConfiguredMode);
      gManagerState = kAMStateInitialised;
      made = true;
    }
    manager = gSharedManager;
    // Posted while the recursive lock is still held, so an observer that calls sharedManager on
    // the same thread re-enters and gets this instance.
    if (made) host::NotificationCenter::defaultCenter().postNotification(kCDN_AudioManagerInitialised);
  }
  return manager;
}

CDAudioManager* CDAudioManager::existingManager() {
  std::lock_guard<std::recursive_mutex> lock(gManagerLock);
  return gSharedManager;
}

int32_t CDAudioManager::sharedManagerState() {
  std::lock_guard<std::recursive_mutex> lock(gManagerLock);
  return gManagerState;
}

void CDAudioManager::initAsynchronously(int32_t mode) {
  std::lock_guard<std::recursive_mutex> lock(gManagerLock);
  // Any other state makes this a no-op, so a second call cannot queue a second creation.
  if (gManagerState != kAMStateUninitialised) return;
  gManagerState = kAMStateInitialising;
  configure(mode);
  // The operation just calls sharedManager on the queue's thread.
  initialiserQueue().addOperation([] { CDAsynchInitialiser().main(); });
}

void CDAudioManager::configure(int32_t mode) {
  std::lock_guard<std::recursive_mutex> lock(gManagerLock);
  gConfiguredMode = mode;
  gConfigured = true;
}

void CDAudioManager::waitForAsynchronousInitialisation() { initialiserQueue().waitUntilAllOperationsAreFinished(); }

void CDAudioManager::end() {
  // Waiting first stops a pending background creation from making a new manager right after this
  // one is cleared.
  waitForAsynchronousInitialisation();
  CDAudioManager* manager = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(gManagerLock);
    manager = gSharedManager;
    gSharedManager = nullptr;
  }
  // Deleted outside the lock, so the destructor's work, which includes joining the retry thread,
  // does not hold the manager lock.
  delete manager;
}

void CDAudioManager::setActivationRetryInterval(double seconds) {
  std::lock_guard<std::mutex> lock(gRetryIntervalMutex);
  // A negative interval is clamped to 0, so retries follow one another with no wait.
  gRetryInterval = seconds < 0 ? 0 : seconds;
}

void CDAsynchInitialiser::main() { CDAudioManager::sharedManager(); }

// ---- life ----

CDAudioManager::CDAudioManager(int32_t mode) {
  host::AudioSession::shared().setDelegate(this);
  // Runs before the engine and channels exist; it only sets the session category and the music
  // flag.
  setMode(mode);
  soundEngine_ = std::make_shared<CDSoundEngine>();
  auto left = std::make_shared<CDLongAudioSource>();
  left->setBackgroundMusic(true);
  auto right = std::make_shared<CDLongAudioSource>();
  right->setBackgroundMusic(false);
  // Push order sets the channel index: the music source becomes index 0 (kASC_Left) and the other
  // becomes index 1.
  audioSourceChannels_.push_back(left);
  audioSourceChannels_.push_back(right);
  // Raw pointer into the shared source, valid while the vector keeps it.
  backgroundMusic_ = left.get();
  backgroundMusic_->setDelegate(this);
  // The handler captures this; the destructor removes the observer before the object goes away.
  host::NotificationCenter::defaultCenter().addObserver(this, kCDN_BadAlContext,
                                                        [this](const void*) { badAlContextHandler(); });
}

CDAudioManager::~CDAudioManager() {
  // Music is stopped and the retry worker joined before the engine is released, so no worker
  // reactivates the session during teardown.
  stopBackgroundMusic();
  cancelActivationRetries();
  soundEngine_.reset();
  host::NotificationCenter::defaultCenter().removeObserver(this);
  if (host::AudioSession::shared().delegate() == this) host::AudioSession::shared().setDelegate(nullptr);
  audioSessionSetActive(false);
  backgroundMusic_ = nullptr;
  // Channels are cleared of their delegate in case a channel outlives the manager through another
  // shared pointer.
  for (auto& channel : audioSourceChannels_) channel->setDelegate(nullptr);
  audioSourceChannels_.clear();
}

// ---- session ----

void CDAudioManager::setMode(int32_t mode) {
  _mode = mode;
  // In mode 2, with other audio playing, the category becomes Ambient and music is suppressed;
  // with none playing it becomes SoloAmbient and music is allowed.
  switch (mode) {
    case kAMM_FxOnly:
      _audioSessionCategory = host::kAudioSessionCategoryAmbient;
      willPlayBackgroundMusic_ = false;
      break;
    case kAMM_FxPlusMusic:
      _audioSessionCategory = host::kAudioSessionCategorySoloAmbient;
      willPlayBackgroundMusic_ = true;
      break;
    case kAMM_MediaPlayback:
      _audioSessionCategory = host::kAudioSessionCategoryPlayback;
      willPlayBackgroundMusic_ = true;
      break;
    case kAMM_PlayAndRecord:
      _audioSessionCategory = host::kAudioSessionCategoryPlayAndRecord;
      willPlayBackgroundMusic_ = true;
      break;
    default:  // mode 2 and any unknown mode
      if (isOtherAudioPlaying()) {
        _audioSessionCategory = host::kAudioSessionCategoryAmbient;
        willPlayBackgroundMusic_ = false;
      } else {
        _audioSessionCategory = host::kAudioSessionCategorySoloAmbient;
        willPlayBackgroundMusic_ = true;
      }
      break;
  }
  // Applied on every call, which is how applicationDidBecomeActive undoes the Ambient category set
  // on resign.
  audioSessionSetCategory(_audioSessionCategory);
}

bool CDAudioManager::audioSessionSetActive(bool active) {
  // The cached flag changes only when the session accepted the change.
  if (!host::AudioSession::shared().setActive(active)) return false;
  _audioSessionActive = active;
  return true;
}

bool CDAudioManager::audioSessionSetCategory(const std::string& category) {
  return host::AudioSession::shared().setCategory(category);
}

bool CDAudioManager::isOtherAudioPlaying() { return host::AudioSession::shared().otherAudioIsPlaying() != 0; }

// An empty route counts as muted.
bool CDAudioManager::isDeviceMuted() { return host::AudioSession::shared().currentRoute().empty(); }

// ---- channels and music ----

CDLongAudioSource* CDAudioManager::audioSourceForChannel(int channel) {
  // With two channels only 0 and 1 give a source; any other index, negative ones included, gives
  // null.
  if (channel < 0 || static_cast<size_t>(channel) >= audioSourceChannels_.size()) return nullptr;
  return audioSourceChannels_[static_cast<size_t>(channel)].get();
}

CDLongAudioSource* CDAudioManager::audioSourceLoad(const std::string& filePath, int channel) {
  CDLongAudioSource* source = audioSourceForChannel(channel);
  if (source) source->load(filePath);
  return source;
}

void CDAudioManager::preloadBackgroundMusic(const std::string& filePath) { audioSourceLoad(filePath, kASC_Left); }

void CDAudioManager::playBackgroundMusic(const std::string& filePath, bool loop) {
  CDLongAudioSource* music = audioSourceLoad(filePath, kASC_Left);
  if (!music) return;
  // -1 loops forever; 0 plays once.
  music->setNumberOfLoops(loop ? -1 : 0);
  // The file is loaded even when the mode suppresses music or the manager is muted; only starting
  // playback is skipped.
  if (willPlayBackgroundMusic_ && !_mute) music->play();
}

void CDAudioManager::stopBackgroundMusic() {
  if (backgroundMusic_) backgroundMusic_->stop();
}

void CDAudioManager::pauseBackgroundMusic() {
  if (backgroundMusic_) backgroundMusic_->pause();
}

void CDAudioManager::rewindBackgroundMusic() {
  if (backgroundMusic_) backgroundMusic_->rewind();
}

void CDAudioManager::resumeBackgroundMusic() {
  if (!willPlayBackgroundMusic_ || _mute || !backgroundMusic_) return;
  // Only a paused track resumes; a stopped or never-started track stays silent.
  if (backgroundMusic_->paused()) backgroundMusic_->resume();
}

bool CDAudioManager::isBackgroundMusicPlaying() { return backgroundMusic_ && backgroundMusic_->isPlaying(); }

// ---- mute, enable ----

void CDAudioManager::setMute(bool muteValue) {
  if (muteValue == _mute) return;
  _mute = muteValue;
  if (soundEngine_) soundEngine_->setMute(muteValue);
  // The change reaches the engine and both channels; the check at the top makes repeated calls do
  // nothing.
  for (auto& channel : audioSourceChannels_) channel->setMute(muteValue);
}

void CDAudioManager::setEnabled(bool enabledValue) {
  if (enabledValue == enabled_) return;
  enabled_ = enabledValue;
  if (soundEngine_) soundEngine_->setEnabled(enabledValue);
  for (auto& channel : audioSourceChannels_) channel->setEnabled(enabledValue);
}

void CDAudioManager::setBackgroundMusicCompletionListener(const void* listener, std::function<void()> selector) {
  backgroundMusicCompletionListener_ = listener;
  backgroundMusicCompletionSelector_ = std::move(selector);
}

void CDAudioManager::cdAudioSourceDidFinishPlaying(CDLongAudioSource*) {
  // Only channel 0 has this manager as its delegate, so this runs when the background music
  // finishes.
  if (backgroundMusicCompletionSelector_) backgroundMusicCompletionSelector_();
}

// ---- application activity ----

void CDAudioManager::setResignBehavior(int32_t resignBehavior, bool autoHandle) {
  // Observers are added once; later calls only change the behaviour, and passing false never
  // removes them.
  if (autoHandle && !_isObservingAppEvents) {
    auto& center = host::NotificationCenter::defaultCenter();
    center.addObserver(this, kWillResignActive, [this](const void*) { applicationWillResignActive(); });
    center.addObserver(this, kDidBecomeActive, [this](const void*) { applicationDidBecomeActive(); });
    center.addObserver(this, kWillTerminate, [this](const void*) { applicationWillTerminate(); });
    _isObservingAppEvents = true;
  }
  _resignBehavior = resignBehavior;
}

void CDAudioManager::applicationWillResignActive() {
  _resigned = true;
  // Category drops to Ambient; activation restores the mode's category through setMode.
  audioSessionSetCategory(host::kAudioSessionCategoryAmbient);
  switch (_resignBehavior) {
    case kAMRBStopPlay:
      // Each playing channel is marked as system paused, with its position recorded, before it is
      // stopped, so activation resumes only the channels that were playing.
      for (auto& channel : audioSourceChannels_) {
        if (channel->isPlaying()) {
          channel->setSystemPaused(true);
          channel->setSystemPauseLocation(channel->audioSourcePlayer() ? channel->audioSourcePlayer()->currentTime()
                                                                       : 0.0);
        } else {
          channel->setSystemPaused(false);
        }
        channel->stop();
      }
      break;
    case kAMRBStop:
      for (auto& channel : audioSourceChannels_) channel->stop();
      break;
    default:
      break;
  }
}

void CDAudioManager::applicationDidBecomeActive() {
  // Activation with no prior resign does nothing.
  if (!_resigned) return;
  _resigned = false;
  setMode(_mode);
  // Channels resume only under StopPlay and only if the restored mode allows music.
  if (_resignBehavior == kAMRBStopPlay && willPlayBackgroundMusic_) {
    for (auto& channel : audioSourceChannels_) {
      if (channel->systemPaused()) {
        channel->resume();
        channel->setSystemPaused(false);
      }
    }
  }
}

void CDAudioManager::applicationWillTerminate() { stopBackgroundMusic(); }

// ---- interruptions ----

void CDAudioManager::audioSessionInterrupted() {
  // Repeated interruption call-backs tear down only once.
  if (_interrupted) return;
  _interrupted = true;
  // Stops retries left over from an earlier resume before the session is deactivated.
  cancelActivationRetries();
  audioSessionSetActive(false);
  if (alcGetCurrentContext()) {
    // The context is detached, then alGetError is read to clear the error state.
    alcMakeContextCurrent(nullptr);
    alGetError();
  }
}

void CDAudioManager::audioSessionResumed() {
  if (!_interrupted) return;
  _interrupted = false;
  // A failed activation is retried in the background, and the context is restored either way.
  if (!audioSessionSetActive(true)) startActivationRetries();
  if (!alcGetCurrentContext() && soundEngine_ && soundEngine_->openALContext()) {
    alcMakeContextCurrent(soundEngine_->openALContext());
    alGetError();
  }
}

void CDAudioManager::badAlContextHandler() {
  // The bad-context notification starts recovery only while interrupted with no current context.
  if (_interrupted && !alcGetCurrentContext()) audioSessionResumed();
}

void CDAudioManager::startActivationRetries() {
  // Joins any earlier worker first, so at most one retry thread exists.
  cancelActivationRetries();
  {
    std::lock_guard<std::mutex> lock(retryMutex_);
    retryCancel_ = false;
  }
  // Read once, so a new interval only affects the next retry run.
  const double interval = retryInterval();
  retryThread_ = std::thread([this, interval] {
    // Each attempt waits first and then tries, so at 0.5 s the worker gives up after about 5 s.
    for (int attempt = 0; attempt < 10; ++attempt) {
      {
        std::unique_lock<std::mutex> lock(retryMutex_);
        // A true result means cancellation and ends the thread; a timeout returns false and the
        // attempt runs.
        if (retryWake_.wait_for(lock, std::chrono::duration<double>(interval), [this] { return retryCancel_; }))
          return;
      }
      // Called outside retryMutex_, so cancel can set its flag without waiting for the session
      // call; the join still waits.
      if (audioSessionSetActive(true)) return;
    }
  });
}

void CDAudioManager::cancelActivationRetries() {
  {
    std::lock_guard<std::mutex> lock(retryMutex_);
    retryCancel_ = true;
  }
  retryWake_.notify_all();
  // Notifying before the join wakes a waiting worker at once instead of after its interval.
  if (retryThread_.joinable()) retryThread_.join();
}

}  // namespace e2daudio
