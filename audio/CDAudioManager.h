#pragma once
// The audio manager: the sound engine's link to the audio session, owner of
// the OpenAL sound engine and of the two long audio source channels, of which
// channel 0 plays the background music.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/CDConstants.h"
#include "audio/CDLongAudioSource.h"
#include "audio/CDProtocols.h"
#include "audio/CDSoundEngine.h"
#include "host/audio_session.h"

namespace e2daudio {

class CDAudioManager : public CDLongAudioSourceDelegate,
                       public CDAudioInterruptProtocol,
                       public host::AudioSessionDelegate {
 public:
  // ---- class operations ----
  // Makes the manager on first use (with the configured mode, else mode 2)
  // and posts "kCDN_AudioManagerInitialised".
  static CDAudioManager* sharedManager();
  // The manager if one exists; never makes one.
  static CDAudioManager* existingManager();
  static int32_t sharedManagerState();
  // Makes the shared manager on a background thread (only while none was made).
  static void initAsynchronously(int32_t mode);
  static void configure(int32_t mode);
  // Releases the shared manager; the state stays as it was.
  static void end();
  // Waits for a background creation started by initAsynchronously.
  static void waitForAsynchronousInitialisation();
  // Seconds between session reactivation attempts after an interruption
  // (0.5 by default; tests shorten it).
  static void setActivationRetryInterval(double seconds);

  explicit CDAudioManager(int32_t mode);
  ~CDAudioManager() override;
  CDAudioManager(const CDAudioManager&) = delete;
  CDAudioManager& operator=(const CDAudioManager&) = delete;

  void setMode(int32_t mode);
  bool audioSessionSetActive(bool active);
  bool audioSessionSetCategory(const std::string& category);
  bool isOtherAudioPlaying();
  bool isDeviceMuted();
  const std::string& audioSessionCategory() const { return _audioSessionCategory; }
  bool audioSessionActive() const { return _audioSessionActive.load(); }

  CDLongAudioSource* audioSourceForChannel(int channel);
  CDLongAudioSource* audioSourceLoad(const std::string& filePath, int channel);
  CDLongAudioSource* backgroundMusic() const { return backgroundMusic_; }
  CDSoundEngine* soundEngine() const { return soundEngine_.get(); }
  std::shared_ptr<CDSoundEngine> sharedSoundEngine() const { return soundEngine_; }
  bool willPlayBackgroundMusic() const { return willPlayBackgroundMusic_; }

  void preloadBackgroundMusic(const std::string& filePath);
  void playBackgroundMusic(const std::string& filePath, bool loop);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void rewindBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying();

  bool mute() override { return _mute; }
  void setMute(bool muteValue) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabledValue) override;

  void setBackgroundMusicCompletionListener(const void* listener, std::function<void()> selector);
  void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) override;

  void setResignBehavior(int32_t resignBehavior, bool autoHandle);
  void applicationWillResignActive();
  void applicationDidBecomeActive();
  void applicationWillTerminate();

  // The session's interruption call-backs.
  void beginInterruption() override { audioSessionInterrupted(); }
  void endInterruption() override { audioSessionResumed(); }
  void audioSessionInterrupted();
  // Reactivates the session and makes the sound engine's context current again.
  // Activation that fails is retried in the background (up to 10 more times),
  // so the caller's thread is never held up.
  void audioSessionResumed();
  void badAlContextHandler();

  bool interrupted() const { return _interrupted; }
  bool resigned() const { return _resigned; }
  int32_t resignBehavior() const { return _resignBehavior; }

 private:
  void startActivationRetries();
  void cancelActivationRetries();

  std::shared_ptr<CDSoundEngine> soundEngine_;
  CDLongAudioSource* backgroundMusic_ = nullptr;
  std::vector<std::shared_ptr<CDLongAudioSource>> audioSourceChannels_;
  std::string _audioSessionCategory;
  [[maybe_unused]] bool _audioWasPlayingAtStartup = false;
  int32_t _mode = 0;
  std::function<void()> backgroundMusicCompletionSelector_;
  const void* backgroundMusicCompletionListener_ = nullptr;
  bool willPlayBackgroundMusic_ = false;
  bool _mute = false;
  bool _resigned = false;
  bool _interrupted = false;
  std::atomic<bool> _audioSessionActive{false};
  bool enabled_ = true;
  bool _isObservingAppEvents = false;
  int32_t _resignBehavior = 0;

  std::mutex retryMutex_;
  std::condition_variable retryWake_;
  bool retryCancel_ = false;
  std::thread retryThread_;
};

// The background operation that makes the shared manager.
class CDAsynchInitialiser {
 public:
  void main();
};

}  // namespace e2daudio
