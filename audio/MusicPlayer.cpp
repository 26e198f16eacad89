/*
 * Plays a whole decoded file through one OpenAL source, timed by a clock rather than by OpenAL.
 * position_ grows by the clock time since anchorTime_, and loops and the natural end are worked
 * out from it. A monitor thread wakes about every 10 ms under mutex_ to advance. Public calls go
 * through advanceThen, so they see a current position. The buffer and source are made on demand in
 * whichever context is current, and alReadyLocked guards every later OpenAL call. End and
 * interruption call-backs run outside the lock.
 */
#include "audio/MusicPlayer.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "audio/CDSoundFileReaders.h"
#include "host/audio_session.h"
#include "host/main_queue.h"

namespace e2daudio {
namespace {

// One clock is shared by every player; its own mutex lets a test swap it while monitor threads
// read it.
std::mutex gClockMutex;
MusicPlayer::Clock gClock;

// A result of 0 marks a format the player cannot time, and creation refuses it.
int bytesPerFrame(ALenum format) {
  switch (format) {
    case AL_FORMAT_MONO8: return 1;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8: return 2;
    case AL_FORMAT_STEREO16: return 4;
    default: return 0;
  }
}

}  // namespace

void MusicPlayer::setClock(Clock clock) {
  std::lock_guard<std::mutex> lock(gClockMutex);
  gClock = std::move(clock);
}

double MusicPlayer::now() {
  {
    std::lock_guard<std::mutex> lock(gClockMutex);
    // An empty function tests false, so the steady clock is used then.
    if (gClock) return gClock();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<MusicPlayer> MusicPlayer::createWithContentsOfFile(const std::string& path, std::string* error) {
  int32_t size = 0, format = 0, freq = 0;
  std::string failure;
  void* data = path.empty() ? nullptr : CDReadSoundFile(path, &size, &format, &freq, &failure);
  // A reader result with no frequency or an unknown format is refused, and its block is freed.
  if (!data || freq <= 0 || bytesPerFrame(format) == 0) {
    std::free(data);
    // The reader's own line is used only when the reader itself failed.
    if (error) *error = data || failure.empty() ? "sound file " + path + " cannot be opened or decoded" : failure;
    return nullptr;
  }
  std::unique_ptr<MusicPlayer> p(new MusicPlayer());
  p->path_ = path;
  p->pcm_.reset(data);
  p->pcmSize_ = size;
  p->format_ = format;
  p->frequency_ = freq;
  // Example: 1,764,000 bytes of 16-bit stereo (4 bytes per frame) at 44100 Hz gives 1764000 /
  // 176400 = 10 seconds.
  p->duration_ = static_cast<double>(size) / (static_cast<double>(freq) * bytesPerFrame(format));
  // Call-backs hold only a weak reference to this. Once the destructor resets it, queued
  // deliveries and the interruption listener do nothing.
  p->liveness_ = std::make_shared<MusicPlayer*>(p.get());
  std::weak_ptr<MusicPlayer*> weak = p->liveness_;
  p->interruptionToken_ = host::AudioSession::shared().addInterruptionListener([weak](bool began) {
    if (auto alive = weak.lock()) (*alive)->interruption(began);
  });
  MusicPlayer* raw = p.get();
  // The raw pointer is valid for the thread's life, because the destructor joins the thread before
  // anything else is torn down.
  p->monitor_ = std::thread([raw] {
    std::unique_lock<std::mutex> lock(raw->mutex_);
    while (!raw->quit_) {
      raw->wake_.wait_for(lock, std::chrono::milliseconds(10));
      if (raw->quit_) break;
      bool ended = raw->advanceLocked(now());
      if (ended) {
        lock.unlock();
        raw->finished();
        lock.lock();
      }
    }
  });
  if (error) error->clear();
  return p;
}

MusicPlayer::~MusicPlayer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  // quit_ is set under the lock before the notify, so the monitor cannot miss it between its check
  // and its wait.
  wake_.notify_all();
  if (monitor_.joinable()) monitor_.join();
  host::AudioSession::shared().removeInterruptionListener(interruptionToken_);
  liveness_.reset();
  std::lock_guard<std::mutex> lock(mutex_);
  // The source lives in the context it was made in; when that context is not
  // current any more it is freed with the context.
  if (alReadyLocked()) {
    alSourceStop(source_);
    // The buffer is detached and the source deleted before the buffer is deleted, because OpenAL
    // refuses to delete a buffer still in use. The final alGetError clears whatever errors these
    // calls left.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(1, &buffer_);
    alGetError();
  }
}

bool MusicPlayer::alReadyLocked() const {
  return source_ != 0 && context_ != nullptr && alcGetCurrentContext() == context_;
}

bool MusicPlayer::ensureSourceLocked() {
  // A source, once made, is never made again; the answer is whether its context is current.
  if (source_ != 0) return alReadyLocked();
  ALCcontext* current = alcGetCurrentContext();
  if (!current) return false;
  // Clears earlier errors, so each check below sees only the call before it.
  alGetError();
  ALuint buffer = 0, source = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return false;
  alBufferData(buffer, format_, pcm_.get(), pcmSize_, frequency_);
  // Each failure deletes what was made so far and leaves source_ at 0, so a later call tries
  // again.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    alGetError();
    return false;
  }
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    alGetError();
    return false;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_GAIN, volume_);
  alGetError();
  context_ = current;
  source_ = source;
  buffer_ = buffer;
  alLooping_ = false;
  pcm_.reset();  // OpenAL holds the samples now
  pcmSize_ = 0;
  return true;
}

bool MusicPlayer::prepareToPlay() {
  std::lock_guard<std::mutex> lock(mutex_);
  return ensureSourceLocked();
}

void MusicPlayer::applyLoopingLocked() {
  // alLooping_ caches the last value sent, so repeated calls send nothing new.
  bool loop = numberOfLoops_ < 0 || loopsRemaining_ > 0;
  if (loop == alLooping_ || !alReadyLocked()) return;
  alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alLooping_ = loop;
}

bool MusicPlayer::advanceLocked(double time) {
  if (!playing_) return false;
  // Example: position 3 s, anchor 100, time 100.5 gives raw 3.5.
  double raw = position_ + (time - anchorTime_);
  anchorTime_ = time;
  // With a zero duration the position stays 0: a player looping without end keeps playing, and any
  // other ends at once.
  if (duration_ <= 0) raw = 0;
  if (duration_ > 0 && raw < duration_) {
    position_ = raw < 0 ? 0 : raw;
    return false;
  }
  // Counts whole passes past the end; for example, duration 10 and raw 23 give wraps 2 and
  // position 3.
  double wraps = duration_ > 0 ? std::floor(raw / duration_) : 1;
  if (numberOfLoops_ < 0) {
    position_ = raw - wraps * duration_;
    return false;
  }
  // Play goes on only while enough loops remain to cover every wrap. applyLoopingLocked turns
  // OpenAL looping off once the count reaches 0.
  if (duration_ > 0 && wraps <= static_cast<double>(loopsRemaining_)) {
    loopsRemaining_ -= static_cast<int64_t>(wraps);
    position_ = raw - wraps * duration_;
    applyLoopingLocked();
    return false;
  }
  // The natural end: back to the start, stopped, loops counted afresh.
  playing_ = false;
  position_ = 0;
  loopsRemaining_ = numberOfLoops_;
  if (alReadyLocked()) {
    alSourceStop(source_);
    alSourceRewind(source_);
  }
  return true;
}

void MusicPlayer::finished() {
  std::weak_ptr<MusicPlayer*> weak = liveness_;
  // A player destroyed before the task runs gets no call-back.
  host::MainQueue::shared().post([weak] {
    auto alive = weak.lock();
    if (!alive) return;
    MusicPlayer* player = *alive;
    if (MusicPlayerDelegate* d = player->delegate()) d->audioPlayerDidFinishPlaying(player, true);
  });
}

bool MusicPlayer::play() {
  std::lock_guard<std::mutex> lock(mutex_);
  // A repeated play leaves the anchor as it is.
  if (playing_) return true;
  playing_ = true;
  // Timing starts even with no current context; OpenAL joins only once a source can be made.
  anchorTime_ = now();
  if (ensureSourceLocked()) {
    alSourceStop(source_);
    alSourceRewind(source_);
    // The cache is set to the opposite of the wanted value, so AL_LOOPING is always sent after the
    // rewind.
    alLooping_ = !(numberOfLoops_ < 0 || loopsRemaining_ > 0);  // force the next apply
    applyLoopingLocked();
    alSourcef(source_, AL_GAIN, volume_);
    // Play goes on from position_, so a stopped or paused player resumes where it was.
    alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(position_));
    alSourcePlay(source_);
    alGetError();
  }
  return true;
}

void MusicPlayer::pause() {
  advanceThen([this] {
    playing_ = false;
    if (alReadyLocked()) alSourcePause(source_);
  });
}

void MusicPlayer::stop() {
  advanceThen([this] {
    playing_ = false;
    if (alReadyLocked()) alSourceStop(source_);
  });
}

bool MusicPlayer::isPlaying() {
  bool playing = false;
  advanceThen([&] { playing = playing_; });
  return playing;
}

double MusicPlayer::currentTime() {
  double position = 0;
  advanceThen([&] { position = position_; });
  return position;
}

void MusicPlayer::setCurrentTime(double seconds) {
  advanceThen([&] {
    // Also maps not-a-number to 0.
    if (!(seconds > 0)) seconds = 0;
    if (seconds > duration_) seconds = duration_;
    position_ = seconds;
    anchorTime_ = now();
    if (alReadyLocked()) {
      ALint state = 0;
      alGetSourcei(source_, AL_SOURCE_STATE, &state);
      // Only a playing or paused source takes the offset; a stopped one gets it from the next
      // play().
      if (state == AL_PLAYING || state == AL_PAUSED)
        alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
      alGetError();
    }
  });
}

float MusicPlayer::volume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return volume_;
}

void MusicPlayer::setVolume(float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  volume_ = volume;
  if (alReadyLocked()) {
    alSourcef(source_, AL_GAIN, volume);
    alGetError();
  }
}

int64_t MusicPlayer::numberOfLoops() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return numberOfLoops_;
}

void MusicPlayer::setNumberOfLoops(int64_t loops) {
  std::lock_guard<std::mutex> lock(mutex_);
  numberOfLoops_ = loops;
  // A negative count means play without end, so the remaining count is held at 0.
  loopsRemaining_ = loops < 0 ? 0 : loops;
  applyLoopingLocked();
}

void MusicPlayer::setDelegate(MusicPlayerDelegate* delegate) {
  std::lock_guard<std::mutex> lock(mutex_);
  delegate_ = delegate;
}

MusicPlayerDelegate* MusicPlayer::delegate() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return delegate_;
}

ALuint MusicPlayer::alSource() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return source_;
}

void MusicPlayer::update() {
  advanceThen([] {});
}

void MusicPlayer::interruption(bool began) {
  MusicPlayerDelegate* d = nullptr;
  if (began) {
    bool ended = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The advance first settles any loops or end reached before the interruption.
      if (!playing_) return;
      // The platform pauses an interrupted player itself.
      ended = advanceLocked(now());
      playing_ = false;
      interrupted_ = true;
      if (alReadyLocked()) alSourcePause(source_);
      d = delegate_;
    }
    if (ended) finished();
    // The delegate is called outside the lock, so it may call back into the player.
    if (d) d->audioPlayerBeginInterruption(this);
  } else {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Only a player that this path paused reports the end of the interruption; play is not
      // resumed.
      if (!interrupted_) return;
      interrupted_ = false;
      d = delegate_;
    }
    if (d) d->audioPlayerEndInterruption(this);
  }
}

}  // namespace e2daudio
