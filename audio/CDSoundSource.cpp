/*
 * Wraps one OpenAL source for the sound engine. Each setter, getter and transport call first
 * checks, through a weak reference, that the engine still exists, and only then talks to OpenAL.
 * Every call ends in takeError, which stores the outcome in lastError_. Mute is kept here: while
 * muted, gain reads and writes go to _preMuteGain instead of the source. Buffer attachment and
 * release of the source's slot are handed to the engine.
 */
#include "audio/CDSoundSource.h"

#include <AL/alc.h>

#include "audio/CDConstants.h"
#include "audio/CDSoundEngine.h"
#include "host/notification_center.h"

namespace e2daudio {

CDSoundSource::CDSoundSource(ALuint theSourceId, int32_t index, CDSoundEngine* engine)
    : _sourceId(theSourceId), _sourceIndex(static_cast<uint32_t>(index)) {
  // Only a weak reference is kept, so a source that outlives its engine gets null from engine()
  // instead of a dangling pointer.
  if (engine) _engine = engine->liveness();
  // mute_ is still false here, so this reads the source's current OpenAL gain.
  _preMuteGain = gain();
}

CDSoundSource::~CDSoundSource() {
  if (CDSoundEngine* e = engine()) e->_soundSourcePreRelease(this);
}

CDSoundEngine* CDSoundSource::engine() const {
  auto alive = _engine.lock();
  return alive ? *alive : nullptr;
}

bool CDSoundSource::takeError() {
  // Reading the error also clears OpenAL's error state. With no engine nothing is read and
  // AL_INVALID_OPERATION is stored, so every method reports failure once the engine is gone.
  lastError_ = engine() ? alGetError() : AL_INVALID_OPERATION;
  return lastError_ == AL_NO_ERROR;
}

void CDSoundSource::setPitch(float pitchValue) {
  if (engine()) alSourcef(_sourceId, AL_PITCH, pitchValue);
  takeError();
}

float CDSoundSource::pitch() {
  ALfloat value = 0;
  if (engine()) alGetSourcef(_sourceId, AL_PITCH, &value);
  takeError();
  return value;
}

void CDSoundSource::setGain(float gainValue) {
  // While muted the new gain is only remembered; setMute(false) applies it.
  if (mute_)
    _preMuteGain = gainValue;
  else if (engine())
    alSourcef(_sourceId, AL_GAIN, gainValue);
  takeError();
}

float CDSoundSource::gain() {
  if (mute_) return _preMuteGain;
  ALfloat value = 0;
  if (engine()) alGetSourcef(_sourceId, AL_GAIN, &value);
  takeError();
  return value;
}

void CDSoundSource::setPan(float panValue) {
  if (engine()) alSource3f(_sourceId, AL_POSITION, panValue, 0.0f, 0.0f);
  takeError();
}

float CDSoundSource::pan() {
  ALfloat pos[3] = {0, 0, 0};
  if (engine()) alGetSourcefv(_sourceId, AL_POSITION, pos);
  takeError();
  return pos[0];
}

void CDSoundSource::setLooping(bool loopingValue) {
  if (engine()) alSourcei(_sourceId, AL_LOOPING, loopingValue ? AL_TRUE : AL_FALSE);
  takeError();
}

bool CDSoundSource::looping() {
  ALfloat value = 0;
  if (engine()) alGetSourcef(_sourceId, AL_LOOPING, &value);
  takeError();
  return value != 0.0f;
}

bool CDSoundSource::isPlaying() {
  ALint state = 0;
  if (engine()) alGetSourcei(_sourceId, AL_SOURCE_STATE, &state);
  takeError();
  return state == AL_PLAYING;
}

bool CDSoundSource::play() {
  // A disabled source refuses to play without touching OpenAL or lastError_.
  if (!enabled_) return false;
  if (engine()) alSourcePlay(_sourceId);
  if (takeError()) return true;
  // A failed play with no current context is also announced as a bad-context notification.
  if (!alcGetCurrentContext()) host::NotificationCenter::defaultCenter().postNotification(kCDN_BadAlContext);
  return false;
}

bool CDSoundSource::pause() {
  if (engine()) alSourcePause(_sourceId);
  return takeError();
}

bool CDSoundSource::stop() {
  if (engine()) alSourceStop(_sourceId);
  return takeError();
}

bool CDSoundSource::rewind() {
  if (engine()) alSourceRewind(_sourceId);
  return takeError();
}

void CDSoundSource::setSoundId(int soundId) {
  // Attaching the buffer is the engine's job; nothing happens once the engine is gone.
  if (CDSoundEngine* e = engine()) e->_soundSourceAttachToBuffer(this, soundId);
}

float CDSoundSource::durationInSeconds() {
  CDSoundEngine* e = engine();
  // -1 stands for no engine; otherwise the engine answers for the buffer in _soundId.
  return e ? e->bufferDurationInSeconds(_soundId) : -1.0f;
}

void CDSoundSource::setMute(bool muteValue) {
  if (muteValue == mute_) return;
  if (muteValue) {
    // Order matters. The gain is captured before mute_ is set, because gain() answers _preMuteGain
    // while muted, and setGain(0) still reaches the source. Unmuting clears mute_ first, so that
    // setGain writes to OpenAL and not to _preMuteGain.
    _preMuteGain = gain();
    setGain(0.0f);
    mute_ = true;
  } else {
    mute_ = false;
    setGain(_preMuteGain);
  }
}

void CDSoundSource::setEnabled(bool enabledValue) {
  if (enabledValue == enabled_) return;
  enabled_ = enabledValue;
  // Disabling also stops the source; enabling again does not restart it.
  if (!enabled_) stop();
}

}  // namespace e2daudio
