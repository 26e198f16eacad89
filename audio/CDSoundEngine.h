#pragma once
// The OpenAL sound engine: one device and context, up to 32 sources divided
// into source groups, and a table of OpenAL buffers (one per loaded sound).
#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/CDConstants.h"
#include "audio/CDProtocols.h"
#include "engine/base/ReportedOnce.h"

namespace host {
class OperationQueue;
}

namespace e2daudio {

class CDSoundSource;
class CDBufferLoadRequest;

class CDSoundEngine : public CDAudioInterruptProtocol {
 public:
  // One record per buffer id (the id is the index in the table).
  struct _bufferInfo {
    ALuint alBuffer;
    int32_t state;  // kCDBufferStateEmpty / Loaded / Failed
    void* data;     // kept null: samples are not held after OpenAL copied them
    ALenum alFormat;
    int32_t byteSize;
    int32_t sampleRate;
  };
  struct _sourceInfo {
    bool usable;
    ALuint alSource;
    ALuint attachedBuffer;
  };
  struct _sourceGroup {
    int32_t nextStart;
    int32_t scanIndex;
    int32_t sourceCount;
    bool enabled;  // while set the group refuses to play
    bool nonInterruptible;
    std::vector<int32_t> slots;  // (source index * 2) + locked bit
  };

  // Opens the default device; on failure the engine stays not functioning.
  CDSoundEngine();
  ~CDSoundEngine() override;
  CDSoundEngine(const CDSoundEngine&) = delete;
  CDSoundEngine& operator=(const CDSoundEngine&) = delete;

  // Applies to engines made afterwards.
  static void setMixerSampleRate(float sampleRate);

  // ---- set-up ----
  bool _initOpenAL();
  void _generateSources();
  void _testGetGain();
  ALCcontext* openALContext() const { return context_; }
  ALCdevice* openALDevice() const { return device_; }
  int32_t lastErrorCode() const { return lastErrorCode_; }
  bool functioning() const { return functioning_; }
  bool getGainWorks() const { return getGainWorks_; }
  int32_t sourceTotal() const { return sourceTotal_; }
  uint64_t sourceGroupTotal() const { return _sourceGroupTotal; }
  void _dumpSourceGroupsInfo() {}

  // ---- source groups ----
  // Counts must not be negative and must add up to at most sourceTotal();
  // a definition that does not fit is refused (false) and the groups in
  // force stay as they are.
  bool defineSourceGroups(const int32_t* sourceGroupDefinitions, uint64_t total);
  bool defineSourceGroups(const std::vector<int32_t>& sourceGroupDefinitions);
  bool _redefineSourceGroups(const int32_t* definitions, uint64_t total);
  bool _setUpSourceGroups(const int32_t* definitions, uint64_t total);
  void _freeSourceGroups();
  void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
  void setSourceGroupEnabled(int sourceGroupId, bool enabledValue);
  bool sourceGroupEnabled(int sourceGroupId);
  void stopSourceGroup(int sourceGroupId);
  uint32_t _getSourceIndexForSourceGroup(int sourceGroupId);
  void _lockSource(int sourceIndex, bool lock);

  // ---- playing (a play id is an OpenAL source name) ----
  uint32_t playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
  void stopSound(uint32_t sourceId);
  void pauseSound(uint32_t sourceId);
  void resumeSound(uint32_t sourceId);
  void stopAllSounds();
  void pauseAllSounds();
  void resumeAllSounds();

  // ---- sound sources ----
  std::shared_ptr<CDSoundSource> soundSourceForSound(int soundId, int sourceGroupId);
  bool _soundSourceAttachToBuffer(CDSoundSource* soundSource, int soundId);
  void _soundSourcePreRelease(CDSoundSource* soundSource);

  // ---- gain, mute, enable ----
  float masterGain();
  void setMasterGain(float newGainValue);
  bool mute() override { return mute_; }
  void setMute(bool muteValue) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabledValue) override;

  // ---- buffers ----
  void _generateBuffers(int32_t startIndex, int32_t endIndex);
  bool _resizeBuffers(int32_t increment);
  bool loadBufferFromData(int soundId, const void* soundData, ALenum format, int32_t size, int32_t freq);
  bool loadBuffer(int soundId, const std::string& filePath);
  bool unloadBuffer(int soundId);
  bool validateBufferId(int soundId);
  float bufferDurationInSeconds(int soundId);
  int32_t bufferSizeInBytes(int soundId);
  int32_t bufferFrequencyInHertz(int soundId);
  void loadBuffersAsynchronously(const std::vector<std::shared_ptr<CDBufferLoadRequest>>& loadRequests);
  float asynchLoadProgress() const { return asynchLoadProgress_.load(); }
  void setAsynchLoadProgress(float progress) { asynchLoadProgress_.store(progress); }
  int32_t bufferTotal() const { return bufferTotal_; }

  // Read access for callers that inspect the tables (tests, diagnostics).
  const _bufferInfo* bufferInfo(int soundId) const;
  const _sourceInfo* sourceInfo(int sourceIndex) const;
  const _sourceGroup* sourceGroup(int sourceGroupId) const;

  // Sound sources hold this to learn whether the engine still exists.
  std::weak_ptr<CDSoundEngine*> liveness() const { return liveness_; }

 private:
  bool groupInRange(int sourceGroupId) const {
    return sourceGroupId >= 0 && static_cast<uint64_t>(sourceGroupId) < _sourceGroupTotal;
  }
  bool bufferInRange(int soundId) const { return soundId >= 0 && soundId < bufferTotal_; }
  // No count is negative and together they fit the sources made.
  bool definitionsFit(const int32_t* definitions, uint64_t total) const;

  std::shared_ptr<CDSoundEngine*> liveness_;
  _bufferInfo* _buffers = nullptr;
  _sourceInfo* _sources = nullptr;
  std::vector<_sourceGroup> _sourceGroups;
  ALCcontext* context_ = nullptr;
  ALCdevice* device_ = nullptr;
  uint64_t _sourceGroupTotal = 0;
  uint32_t _audioSessionCategory = 0;
  bool _handleAudioSession = false;
  float _preMuteGain = 0;
  std::mutex _mutexBufferLoad;
  bool mute_ = false;
  bool enabled_ = true;
  int32_t lastErrorCode_ = 0;
  bool functioning_ = false;
  std::atomic<float> asynchLoadProgress_{0};
  bool getGainWorks_ = false;
  int32_t sourceTotal_ = 0;
  int32_t bufferTotal_ = 0;
  std::mutex asynchMutex_;
  std::vector<std::unique_ptr<host::OperationQueue>> asynchQueues_;
  e2d::ReportedOnce unreadable_;  // sound files already logged as unreadable or past the cap
};

}  // namespace e2daudio
