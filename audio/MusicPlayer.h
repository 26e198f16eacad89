#pragma once
// The music player: plays one decoded sound file through its own OpenAL
// source in the current OpenAL context. Playing time follows a clock (a steady
// clock, or one injected by tests), so the player keeps its position, loops
// and end even when no sound device exists; OpenAL only renders what the clock
// says is playing.
//
// Call-backs: the natural end is delivered through the main-thread task queue
// (host::MainQueue); interruption begin and end arrive on the thread that
// raises them on the audio session.
#include <AL/al.h>
#include <AL/alc.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace e2daudio {

class MusicPlayer;

class MusicPlayerDelegate {
 public:
  virtual void audioPlayerDidFinishPlaying(MusicPlayer* player, bool successfully) = 0;
  virtual void audioPlayerBeginInterruption(MusicPlayer* player) = 0;
  virtual void audioPlayerEndInterruption(MusicPlayer* player) = 0;

 protected:
  ~MusicPlayerDelegate() = default;
};

class MusicPlayer {
 public:
  using Clock = std::function<double()>;

  // Null, with the line to log in *error, when the file cannot be opened or
  // decoded or its samples are past the sound cap.
  static std::unique_ptr<MusicPlayer> createWithContentsOfFile(const std::string& path, std::string* error);
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Makes the OpenAL source and buffer when a context is current.
  bool prepareToPlay();
  bool play();
  void pause();
  // Stops and keeps the position; the next play goes on from there.
  void stop();
  bool isPlaying();
  double currentTime();
  void setCurrentTime(double seconds);
  double duration() const { return duration_; }
  float volume() const;
  void setVolume(float volume);
  // Repeats after the first play: 0 plays once, a negative count without end.
  int64_t numberOfLoops() const;
  void setNumberOfLoops(int64_t loops);
  void setDelegate(MusicPlayerDelegate* delegate);
  MusicPlayerDelegate* delegate() const;
  const std::string& path() const { return path_; }
  // The OpenAL source (0 while none could be made).
  ALuint alSource() const;

  // Brings loops and the natural end up to the clock's time; a background
  // thread calls it every few milliseconds.
  void update();

  // The clock every player reads, in seconds; an empty function restores the
  // steady clock.
  static void setClock(Clock clock);
  static double now();

 private:
  MusicPlayer() = default;
  bool ensureSourceLocked();
  bool alReadyLocked() const;
  // Advances the position to `time`; answers true when the play just ended.
  bool advanceLocked(double time);
  void applyLoopingLocked();
  void finished();
  // Under the lock: brings the position up to now, then runs `action`; the
  // natural end, if that advance reached it, is delivered after the lock is
  // let go.
  template <typename Action>
  void advanceThen(Action action) {
    bool ended = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ended = advanceLocked(now());
      action();
    }
    if (ended) finished();
  }
  void interruption(bool began);

  struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
  };

  std::string path_;
  // The decoded samples as the reader handed them over, kept until they are
  // handed to OpenAL.
  std::unique_ptr<void, FreeBlock> pcm_;
  int32_t pcmSize_ = 0;
  ALenum format_ = 0;
  int32_t frequency_ = 0;
  double duration_ = 0;

  mutable std::mutex mutex_;
  ALCcontext* context_ = nullptr;
  ALuint source_ = 0;
  ALuint buffer_ = 0;
  bool playing_ = false;
  bool interrupted_ = false;
  double position_ = 0;
  double anchorTime_ = 0;
  int64_t numberOfLoops_ = 0;
  int64_t loopsRemaining_ = 0;
  bool alLooping_ = false;
  float volume_ = 1.0f;
  MusicPlayerDelegate* delegate_ = nullptr;

  std::shared_ptr<MusicPlayer*> liveness_;
  int interruptionToken_ = 0;
  std::thread monitor_;
  std::condition_variable wake_;
  bool quit_ = false;
};

}  // namespace e2daudio
