/*
 * Runs an OpenAL engine on one device and context. Construction opens them, fills the buffer
 * table, generates up to kCDMaxSources sources and puts every source in a single group. A play
 * request takes a free source from a group by round robin, binds the sound's buffer and starts it.
 * Sound sources lock their slot so the round robin skips it until release. Master gain lives on
 * the listener, with the pre-mute value saved while muted. Destruction waits for background load
 * queues, then deletes sources and buffers in the engine's own context before closing the device.
 */
#include "audio/CDSoundEngine.h"

#include <cstdlib>
#include <cstring>

#include "audio/CDSoundSource.h"
#include "audio/QuietSoundLibraries.h"
#include "engine/base/CCLog.h"
#include "host/notification_center.h"
#include "host/operation_queue.h"

namespace e2daudio {
namespace {

// The output rate asked of the platform mixer, and its extension entry point.
bool gMixerRateSet = false;
// Used only when setMixerSampleRate has been called; otherwise _initOpenAL sets it to 44100 before
// opening the device.
float gMixerSampleRate = 0;
using MixerOutputRateFunction = ALvoid (*)(const ALdouble value);
// Looked up once by extension name and cached; it stays null where the platform lacks the
// extension, and then the rate is not applied.
MixerOutputRateFunction gMixerRateFunction = nullptr;

void CDApplyMixerOutputRate(double rate) {
  if (!gMixerRateFunction)
    gMixerRateFunction =
        reinterpret_cast<MixerOutputRateFunction>(alcGetProcAddress(nullptr, "alcMacOSXMixerOutputRate"));
  if (gMixerRateFunction) gMixerRateFunction(rate);
}

}  // namespace

// Only records the rate; _initOpenAL applies it before alcOpenDevice.
void CDSoundEngine::setMixerSampleRate(float sampleRate) {
  gMixerRateSet = true;
  gMixerSampleRate = sampleRate;
}

// The liveness handle is made first so it exists even when OpenAL fails; on failure functioning_
// stays false and no source group exists, so every group lookup is out of range.
CDSoundEngine::CDSoundEngine() : liveness_(std::make_shared<CDSoundEngine*>(this)) {
  bufferTotal_ = kCDInitialBuffers;
  _buffers = static_cast<_bufferInfo*>(std::calloc(static_cast<size_t>(bufferTotal_), sizeof(_bufferInfo)));
  if (_buffers && _initOpenAL()) {
    int32_t all = sourceTotal_;
    _setUpSourceGroups(&all, 1);
    functioning_ = true;
    _preMuteGain = masterGain();
    _testGetGain();
  }
}

CDSoundEngine::~CDSoundEngine() {
  // Sound sources that outlive the engine see it gone from here on.
  liveness_.reset();
  // Background loads work on this engine's table: let them finish first.
  {
    // The queues are swapped out under the lock and destroyed after it is released, so their
    // teardown does not run while asynchMutex_ is held.
    std::vector<std::unique_ptr<host::OperationQueue>> queues;
    {
      std::lock_guard<std::mutex> lock(asynchMutex_);
      queues.swap(asynchQueues_);
    }
    queues.clear();
  }
  // Tear down our own context and device, not whichever context happens to be
  // current (after an interruption none is). Our context is made current for
  // the deletions so that they reach our objects.
  _freeSourceGroups();
  if (context_) {
    ALCcontext* previous = alcGetCurrentContext();
    if (previous != context_) alcMakeContextCurrent(context_);
    stopAllSounds();
    // Each usable source is detached from its buffer and deleted; the tail that _generateSources
    // marked unusable holds no name.
    if (_sources) {
      for (int i = 0; i < kCDMaxSources; ++i) {
        if (!_sources[i].usable) continue;
        alSourcei(_sources[i].alSource, AL_BUFFER, 0);
        alDeleteSources(1, &_sources[i].alSource);
        lastErrorCode_ = alGetError();
      }
    }
    if (_buffers) {
      for (int32_t i = 0; i < bufferTotal_; ++i)
        if (_buffers[i].alBuffer != 0) alDeleteBuffers(1, &_buffers[i].alBuffer);
      alGetError();
    }
    // If ours was current, none is left current, because ours is destroyed next; otherwise the
    // earlier context comes back.
    alcMakeContextCurrent(previous == context_ ? nullptr : previous);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  std::free(_buffers);
  _buffers = nullptr;
  if (device_) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
  std::free(_sources);
  _sources = nullptr;
}

bool CDSoundEngine::_initOpenAL() {
  context_ = nullptr;
  // What the libraries would print about a missing device stays unsaid;
  // the one line below says it.
  QuietSoundLibraries quiet;
  if (!gMixerRateSet) gMixerSampleRate = 44100;
  CDApplyMixerOutputRate(static_cast<double>(gMixerSampleRate));
  device_ = alcOpenDevice(nullptr);
  if (!device_) {
    e2d::engineLog("no audio device opened: the sound engine runs silent");
    return false;
  }
  context_ = alcCreateContext(device_, nullptr);
  // On context failure the device stays open; the destructor closes it through device_.
  if (!context_) return false;
  alcMakeContextCurrent(context_);
  // The end index is inclusive, so this fills the whole initial table.
  _generateBuffers(0, bufferTotal_ - 1);
  _generateSources();
  alGetError();
  return true;
}

void CDSoundEngine::_generateSources() {
  if (!_sources)
    _sources = static_cast<_sourceInfo*>(std::calloc(kCDMaxSources, sizeof(_sourceInfo)));
  if (!_sources) return;
  sourceTotal_ = 0;
  alGetError();
  bool failed = false;
  // Generates one source at a time until OpenAL refuses or kCDMaxSources is reached, so
  // sourceTotal_ counts a leading run of usable sources.
  while (!failed && sourceTotal_ < kCDMaxSources) {
    _sourceInfo& s = _sources[sourceTotal_];
    alGenSources(1, &s.alSource);
    if (alGetError() != AL_NO_ERROR) {
      s.usable = false;
      failed = true;
      break;
    }
    alSourcei(s.alSource, AL_BUFFER, 0);
    if (alGetError() != AL_NO_ERROR) {
      failed = true;
      break;
    }
    s.usable = true;
    ++sourceTotal_;
  }
  for (int i = sourceTotal_; i < kCDMaxSources; ++i) _sources[i].usable = false;
}

void CDSoundEngine::_testGetGain() {
  if (sourceTotal_ <= 0) {
    getGainWorks_ = false;
    return;
  }
  // Writing 0 first means that reading 0.7 back proves the second write was stored and is not a
  // leftover value; the exact float compare holds because the same literal is written and read.
  ALuint s = _sources[0].alSource;
  alSourcef(s, AL_GAIN, 0.0f);
  alSourcef(s, AL_GAIN, 0.7f);
  ALfloat read = 0;
  alGetSourcef(s, AL_GAIN, &read);
  getGainWorks_ = read == 0.7f;
  alGetError();
}

// ---- source groups ----

bool CDSoundEngine::defineSourceGroups(const int32_t* definitions, uint64_t total) {
  return _redefineSourceGroups(definitions, total);
}

bool CDSoundEngine::defineSourceGroups(const std::vector<int32_t>& definitions) {
  return _redefineSourceGroups(definitions.data(), definitions.size());
}

bool CDSoundEngine::_redefineSourceGroups(const int32_t* definitions, uint64_t total) {
  // Refused before the groups in force are touched.
  if (!definitionsFit(definitions, total)) return false;
  // Only a valid definition reaches this point, so a refused call never stops sounds or frees the
  // groups.
  if (!_sourceGroups.empty() || _sourceGroupTotal > 0) {
    stopAllSounds();
    _freeSourceGroups();
  }
  return _setUpSourceGroups(definitions, total);
}

bool CDSoundEngine::definitionsFit(const int32_t* definitions, uint64_t total) const {
  // A definition that asks for more sources than exist would make slots that
  // name sources past the source table.
  int64_t sum = 0;
  // The sum is kept in 64 bits and checked at each step: with sourceTotal_ 32, {16, 20} fails at
  // the second entry.
  for (uint64_t i = 0; i < total; ++i) {
    if (definitions[i] < 0) return false;
    sum += definitions[i];
    if (sum > sourceTotal_) return false;
  }
  return true;
}

bool CDSoundEngine::_setUpSourceGroups(const int32_t* definitions, uint64_t total) {
  if (!definitionsFit(definitions, total)) return false;
  // Fresh groups: cursors at 0, not blocked, interruptible.
  _sourceGroups.assign(total, _sourceGroup{});
  _sourceGroupTotal = total;
  int32_t start = 0;
  for (_sourceGroup& g : _sourceGroups) {
    // Groups take consecutive source ranges: definitions {4, 2} give group 0 sources 0..3 (slots
    // 0, 2, 4, 6) and group 1 sources 4..5 (slots 8, 10), all unlocked.
    g.sourceCount = *definitions++;
    g.slots.resize(static_cast<size_t>(g.sourceCount));
    for (int32_t j = 0; j < g.sourceCount; ++j) g.slots[static_cast<size_t>(j)] = (start + j) * 2;
    start += g.sourceCount;
  }
  return true;
}

void CDSoundEngine::_freeSourceGroups() {
  _sourceGroups.clear();
  _sourceGroups.shrink_to_fit();
  _sourceGroupTotal = 0;
}

void CDSoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible) {
  if (groupInRange(sourceGroupId)) _sourceGroups[static_cast<size_t>(sourceGroupId)].nonInterruptible = isNonInterruptible;
}

void CDSoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabledValue) {
  if (!groupInRange(sourceGroupId)) return;
  _sourceGroups[static_cast<size_t>(sourceGroupId)].enabled = enabledValue;
  // Setting a group's flag stops whatever the group is playing, and playSound refuses the group
  // while the flag is set.
  if (enabledValue) stopSourceGroup(sourceGroupId);
}

bool CDSoundEngine::sourceGroupEnabled(int sourceGroupId) {
  if (!groupInRange(sourceGroupId)) return false;
  return _sourceGroups[static_cast<size_t>(sourceGroupId)].enabled;
}

void CDSoundEngine::stopSourceGroup(int sourceGroupId) {
  if (!functioning_ || !groupInRange(sourceGroupId)) return;
  const _sourceGroup& g = _sourceGroups[static_cast<size_t>(sourceGroupId)];
  // The low bit is the lock flag, so shifting right gives the source index.
  for (int32_t slot : g.slots) alSourceStop(_sources[slot >> 1].alSource);
  alGetError();
}

uint32_t CDSoundEngine::_getSourceIndexForSourceGroup(int sourceGroupId) {
  if (!groupInRange(sourceGroupId)) return kCDSourceUnavailable;
  _sourceGroup& g = _sourceGroups[static_cast<size_t>(sourceGroupId)];
  if (g.sourceCount <= 0) return kCDSourceUnavailable;
  int32_t found = -1;
  // Round robin from nextStart over the group's slots, wrapping once; locked slots are skipped,
  // and in a non-interruptible group so are playing sources. Example with 3 slots and nextStart 2:
  // slots 2, 0, 1 are tried; if slot 2 is locked and slot 0 is free, slot 0's source is returned
  // and nextStart becomes 1.
  g.scanIndex = g.nextStart;
  while (true) {
    int32_t entry = g.slots[static_cast<size_t>(g.scanIndex)];
    if ((entry & 1) == 0) {
      int32_t candidate = entry >> 1;
      bool take = true;
      if (g.nonInterruptible) {
        ALint state = 0;
        alGetSourcei(_sources[candidate].alSource, AL_SOURCE_STATE, &state);
        take = state != AL_PLAYING;
      }
      if (take) {
        g.nextStart = g.scanIndex + 1;
        found = candidate;
        break;
      }
    }
    ++g.scanIndex;
    if (g.scanIndex >= g.sourceCount) g.scanIndex = 0;
    if (g.scanIndex == g.nextStart) break;
  }
  // A match on the last slot sets nextStart to sourceCount; this wraps it back to 0.
  if (g.nextStart >= g.sourceCount) g.nextStart = 0;
  return found < 0 ? kCDSourceUnavailable : static_cast<uint32_t>(found);
}

void CDSoundEngine::_lockSource(int sourceIndex, bool lock) {
  // Each source index appears in at most one slot, since groups take disjoint ranges, so the first
  // match is the only one.
  for (_sourceGroup& g : _sourceGroups) {
    for (int32_t& slot : g.slots) {
      if ((slot >> 1) == sourceIndex) {
        slot = lock ? (slot | 1) : (slot & ~1);
        return;
      }
    }
  }
}

// ---- playing ----

uint32_t CDSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain,
                                  bool loop) {
  // Refusals (engine off, sound not loaded, bad or flagged group) return kCDPlayRefused, which is
  // distinct from the kCDSourceUnavailable returned when the group has no free source.
  if (!enabled_ || !functioning_ || !bufferInRange(soundId) ||
      _buffers[soundId].state != kCDBufferStateLoaded || !groupInRange(sourceGroupId) ||
      _sourceGroups[static_cast<size_t>(sourceGroupId)].enabled)
    return kCDPlayRefused;
  uint32_t index = _getSourceIndexForSourceGroup(sourceGroupId);
  if (index == kCDSourceUnavailable) return kCDSourceUnavailable;
  _sourceInfo& src = _sources[index];
  const ALuint buffer = _buffers[soundId].alBuffer;
  alGetError();
  ALint state = 0;
  alGetSourcei(src.alSource, AL_SOURCE_STATE, &state);
  // A playing source is stopped first because OpenAL refuses to change the buffer of a playing
  // source.
  if (state == AL_PLAYING) alSourceStop(src.alSource);
  alSourcei(src.alSource, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(src.alSource, AL_PITCH, pitch);
  alSourcei(src.alSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(src.alSource, AL_GAIN, gain);
  alSource3f(src.alSource, AL_POSITION, pan, 0.0f, 0.0f);
  // Errors from the setters are dropped; only alSourcePlay's result decides success.
  alGetError();
  alSourcePlay(src.alSource);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ == AL_NO_ERROR) {
    src.attachedBuffer = buffer;
    // The OpenAL source name is the play id that stopSound, pauseSound and resumeSound take.
    return src.alSource;
  }
  // A failure with no current context is also posted as kCDN_BadAlContext.
  if (!alcGetCurrentContext()) host::NotificationCenter::defaultCenter().postNotification(kCDN_BadAlContext);
  return kCDSourceUnavailable;
}

void CDSoundEngine::stopSound(uint32_t sourceId) {
  if (!functioning_) return;
  alSourceStop(sourceId);
  alGetError();
}

void CDSoundEngine::pauseSound(uint32_t sourceId) {
  if (!functioning_) return;
  alSourcePause(sourceId);
  alGetError();
}

void CDSoundEngine::resumeSound(uint32_t sourceId) {
  if (!functioning_) return;
  ALint state = 0;
  alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
  // Only paused sources resume; a stopped or initial source is not restarted.
  if (state == AL_PAUSED) alSourcePlay(sourceId);
  alGetError();
}

void CDSoundEngine::stopAllSounds() {
  if (_sources)
    for (int i = 0; i < sourceTotal_; ++i) alSourceStop(_sources[i].alSource);
  alGetError();
}

void CDSoundEngine::pauseAllSounds() {
  if (_sources)
    for (int i = 0; i < sourceTotal_; ++i) pauseSound(_sources[i].alSource);
  alGetError();
}

void CDSoundEngine::resumeAllSounds() {
  if (_sources)
    for (int i = 0; i < sourceTotal_; ++i) resumeSound(_sources[i].alSource);
  alGetError();
}

// ---- sound sources ----

std::shared_ptr<CDSoundSource> CDSoundEngine::soundSourceForSound(int soundId, int sourceGroupId) {
  if (!functioning_) return nullptr;
  uint32_t index = _getSourceIndexForSourceGroup(sourceGroupId);
  if (index == kCDSourceUnavailable) return nullptr;
  auto source = std::make_shared<CDSoundSource>(_sources[index].alSource, static_cast<int32_t>(index), this);
  // Locked so _getSourceIndexForSourceGroup skips this source until _soundSourcePreRelease unlocks
  // it.
  _lockSource(static_cast<int>(index), true);
  if (!_soundSourceAttachToBuffer(source.get(), soundId)) return nullptr;  // releasing it unlocks
  // A fresh sound source starts neutral, whatever settings the last user left behind.
  source->setPitch(1.0f);
  source->setPan(0.0f);
  source->setGain(1.0f);
  source->setLooping(false);
  return source;
}

bool CDSoundEngine::_soundSourceAttachToBuffer(CDSoundSource* soundSource, int soundId) {
  if (!soundSource || !bufferInRange(soundId)) return false;
  const ALuint sourceId = soundSource->_sourceId;
  ALint state = 0;
  alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourceStop(sourceId);
  alGetError();
  alSourcei(sourceId, AL_BUFFER, static_cast<ALint>(_buffers[soundId].alBuffer));
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) return false;
  // The table records the attachment so unloadBuffer can detach the source before deleting its
  // buffer.
  if (_sources && soundSource->_sourceIndex < static_cast<uint32_t>(kCDMaxSources))
    _sources[soundSource->_sourceIndex].attachedBuffer = _buffers[soundId].alBuffer;
  soundSource->_soundId = soundId;
  return true;
}

void CDSoundEngine::_soundSourcePreRelease(CDSoundSource* soundSource) {
  if (soundSource) _lockSource(static_cast<int>(soundSource->_sourceIndex), false);
}

// ---- gain, mute, enable ----

float CDSoundEngine::masterGain() {
  // While muted the listener is at 0, so the saved gain is reported instead.
  if (mute_) return _preMuteGain;
  ALfloat gain = 0;
  alGetListenerf(AL_GAIN, &gain);
  return gain;
}

void CDSoundEngine::setMasterGain(float newGainValue) {
  // While muted the new value is only stored; setMute(false) applies it.
  if (mute_)
    _preMuteGain = newGainValue;
  else
    alListenerf(AL_GAIN, newGainValue);
}

void CDSoundEngine::setMute(bool muteValue) {
  // Repeated calls return early, so a second mute does not save the muted 0 as the gain to
  // restore.
  if (muteValue == mute_) return;
  if (muteValue) {
    ALfloat gain = 0;
    alGetListenerf(AL_GAIN, &gain);
    _preMuteGain = gain;
    mute_ = true;
    alListenerf(AL_GAIN, 0.0f);
  } else {
    mute_ = false;
    alListenerf(AL_GAIN, _preMuteGain);
  }
}

void CDSoundEngine::setEnabled(bool enabledValue) {
  if (enabledValue == enabled_) return;
  enabled_ = enabledValue;
  // Disabling stops everything; playSound refuses while disabled, and re-enabling restarts
  // nothing.
  if (!enabled_) stopAllSounds();
}

// ---- read access ----

const CDSoundEngine::_bufferInfo* CDSoundEngine::bufferInfo(int soundId) const {
  return bufferInRange(soundId) && _buffers ? &_buffers[soundId] : nullptr;
}

const CDSoundEngine::_sourceInfo* CDSoundEngine::sourceInfo(int sourceIndex) const {
  return sourceIndex >= 0 && sourceIndex < kCDMaxSources && _sources ? &_sources[sourceIndex] : nullptr;
}

const CDSoundEngine::_sourceGroup* CDSoundEngine::sourceGroup(int sourceGroupId) const {
  return groupInRange(sourceGroupId) ? &_sourceGroups[static_cast<size_t>(sourceGroupId)] : nullptr;
}

}  // namespace e2daudio
