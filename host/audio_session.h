#pragma once
// The process's audio session: the category that says how our sound mixes with
// other programs' sound, whether the session is active, whether other audio is
// playing, the current output route, and interruptions (another program taking
// the sound device for a while).
//
// On Linux nothing outside the program changes these, so every one of them is
// a setting that tests (or a future desktop integration) can set and raise:
// activation and category changes can be told to fail, and interruptions are
// raised by hand.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace host {

extern const char* const kAudioSessionCategoryAmbient;
extern const char* const kAudioSessionCategorySoloAmbient;
extern const char* const kAudioSessionCategoryPlayback;
extern const char* const kAudioSessionCategoryRecord;
extern const char* const kAudioSessionCategoryPlayAndRecord;

// Receives the session's interruption call-backs.
class AudioSessionDelegate {
 public:
  virtual void beginInterruption() = 0;
  virtual void endInterruption() = 0;

 protected:
  ~AudioSessionDelegate() = default;
};

class AudioSession {
 public:
  static AudioSession& shared();

  bool setCategory(const std::string& category);
  std::string category() const;
  bool setActive(bool active);
  bool isActive() const;
  // The four-byte "other audio is playing" property; non-zero means yes.
  uint32_t otherAudioIsPlaying() const;
  // The current audio route; empty when there is none.
  std::string currentRoute() const;

  // The session delegate (not owned); null for none.
  void setDelegate(AudioSessionDelegate* delegate);
  AudioSessionDelegate* delegate() const;

  // Players register here to be paused when an interruption begins and told
  // when it ends. Answers a token for removal.
  using InterruptionListener = std::function<void(bool began)>;
  int addInterruptionListener(InterruptionListener listener);
  void removeInterruptionListener(int token);

  // ---- scripting (tests, desktop integration) ----
  void setOtherAudioPlaying(bool playing);
  void setCurrentRoute(const std::string& route);
  // The next `count` calls of setActive fail (answer false, change nothing).
  void failNextActivations(int count);
  // While set, setCategory fails.
  void setCategoryChangesFail(bool fail);
  // Number of setActive calls so far.
  int activationAttempts() const;
  // Raises an interruption: listeners first (they pause), then the delegate.
  void beginInterruption();
  // Ends it: the delegate first (it restores the session), then the listeners.
  void endInterruption();
  // Back to the start-up values with nothing scripted (the delegate and the
  // listeners stay registered).
  void reset();

 private:
  std::vector<InterruptionListener> listenersCopy() const;

  // What reset() brings back to its start-up values.
  struct State {
    std::string category = "SoloAmbient";
    bool active = false;
    bool otherAudioPlaying = false;
    std::string route = "Speaker";
    int failActivations = 0;
    bool categoryFails = false;
    int activationAttempts = 0;
  };

  mutable std::mutex mutex_;
  State state_;
  AudioSessionDelegate* delegate_ = nullptr;
  int nextToken_ = 1;
  std::vector<std::pair<int, InterruptionListener>> listeners_;
};

}  // namespace host
