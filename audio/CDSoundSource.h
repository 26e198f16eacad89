#pragma once
// A sound source: holds one OpenAL source of the sound engine for as long as
// it lives (its group slot stays locked), with a buffer attached.
#include <AL/al.h>

#include <cstdint>
#include <memory>

#include "audio/CDProtocols.h"

namespace e2daudio {

class CDSoundEngine;

class CDSoundSource : public CDAudioInterruptProtocol, public CDAudioTransportProtocol {
 public:
  // Made by CDSoundEngine::soundSourceForSound, which locks the source first
  // and attaches the buffer after.
  CDSoundSource(ALuint theSourceId, int32_t index, CDSoundEngine* engine);
  ~CDSoundSource() override;
  CDSoundSource(const CDSoundSource&) = delete;
  CDSoundSource& operator=(const CDSoundSource&) = delete;

  void setPitch(float pitchValue);
  float pitch();
  void setGain(float gainValue);
  float gain();
  void setPan(float panValue);
  float pan();
  void setLooping(bool loopingValue);
  bool looping();
  bool isPlaying();

  bool play() override;
  bool pause() override;
  bool stop() override;
  bool rewind() override;

  void setSoundId(int soundId);
  int soundId() const { return _soundId; }
  float durationInSeconds();

  bool mute() override { return mute_; }
  void setMute(bool muteValue) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabledValue) override;

  int32_t lastError() const { return lastError_; }
  ALuint sourceId() const { return _sourceId; }
  uint32_t sourceIndex() const { return _sourceIndex; }

 private:
  friend class CDSoundEngine;
  // The engine while it exists; null once it is gone. The OpenAL source died
  // with the engine's context then, and its name may already belong to a
  // newer engine, so nothing is sent to OpenAL any more.
  CDSoundEngine* engine() const;
  bool takeError();

  int32_t lastError_ = 0;
  ALuint _sourceId = 0;
  uint32_t _sourceIndex = 0;
  std::weak_ptr<CDSoundEngine*> _engine;
  int32_t _soundId = -1;
  float _preMuteGain = 0;
  bool enabled_ = true;
  bool mute_ = false;
};

}  // namespace e2daudio
