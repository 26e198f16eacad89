// The buffer operations of the sound engine: making OpenAL buffers for the
// buffer table, growing it, loading decoded data or files, unloading.
#include <cstdlib>
#include <limits>

#include "audio/CDAsynchBufferLoader.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDSoundFileReaders.h"
#include "audio/CDUtilities.h"
#include "engine/base/CCLog.h"
#include "host/operation_queue.h"

namespace e2daudio {

// endIndex is inclusive. Each record gets a fresh name; a record whose name OpenAL refuses is
// marked Failed rather than Empty, and later loads into it go through unloadBuffer first.
void CDSoundEngine::_generateBuffers(int32_t startIndex, int32_t endIndex) {
  if (!_buffers) return;
  alGetError();
  for (int32_t i = startIndex; i <= endIndex; ++i) {
    _buffers[i].alBuffer = 0;
    alGenBuffers(1, &_buffers[i].alBuffer);
    _buffers[i].data = nullptr;
    _buffers[i].state = alGetError() == AL_NO_ERROR ? kCDBufferStateEmpty : kCDBufferStateFailed;
  }
}

bool CDSoundEngine::_resizeBuffers(int32_t increment) {
  // Zero or negative growth is refused, as is a total past the int32 range; on realloc failure the
  // old table is kept unchanged.
  if (increment <= 0) return false;
  const int64_t newTotal = static_cast<int64_t>(bufferTotal_) + increment;
  if (newTotal > std::numeric_limits<int32_t>::max()) return false;
  void* grown = std::realloc(_buffers, static_cast<size_t>(newTotal) * sizeof(_bufferInfo));
  if (!grown) return false;
  _buffers = static_cast<_bufferInfo*>(grown);
  const int32_t first = bufferTotal_;
  bufferTotal_ = static_cast<int32_t>(newTotal);
  // New records are zeroed before their names are generated, so none holds garbage.
  for (int32_t i = first; i < bufferTotal_; ++i) _buffers[i] = _bufferInfo{};
  _generateBuffers(first, bufferTotal_ - 1);
  return true;
}

bool CDSoundEngine::loadBufferFromData(int soundId, const void* soundData, ALenum format, int32_t size,
                                       int32_t freq) {
  // Serializes calls, so concurrent loads do not interleave on the table or on a resize.
  std::lock_guard<std::mutex> lock(_mutexBufferLoad);
  if (!functioning_ || soundId < 0) return false;
  if (soundId >= bufferTotal_) {
    // The smallest multiple of 16 (at least 16) that makes the id fit.
    int64_t missing = static_cast<int64_t>(soundId) - bufferTotal_;
    // Example with a step of 16: bufferTotal_ 32 and soundId 50 give missing 18 and increment (1 +
    // 1) * 16 = 32, for 64 records; soundId 32 gives one step.
    int64_t increment = (missing / kCDBufferGrowthStep + 1) * kCDBufferGrowthStep;
    if (increment > std::numeric_limits<int32_t>::max()) return false;
    if (!_resizeBuffers(static_cast<int32_t>(increment))) return false;
  }
  _bufferInfo& record = _buffers[soundId];
  // The table may already have grown at this point; a null data pointer marks the record Failed,
  // which is how an unreadable file from loadBuffer ends.
  if (!soundData) {
    record.state = kCDBufferStateFailed;
    return false;
  }
  // A loaded or failed record is unloaded first, which detaches its buffer from any source and
  // gives the record a new name.
  if (record.state != kCDBufferStateEmpty && !unloadBuffer(soundId)) return false;
  alBufferData(record.alBuffer, format, soundData, size, freq);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) {
    record.state = kCDBufferStateFailed;
    return false;
  }
  record.alFormat = format;
  record.byteSize = size;
  record.sampleRate = freq;
  record.state = kCDBufferStateLoaded;
  return true;
}

bool CDSoundEngine::loadBuffer(int soundId, const std::string& filePath) {
  std::string path = CDUtilities::fullPathFromRelativePath(filePath);
  if (path.empty()) return false;
  int32_t size = 0;
  int32_t format = 0;
  int32_t freq = 0;
  std::string failure;
  void* data = CDReadSoundFile(path, &size, &format, &freq, &failure);
  // Each unreadable path is logged only once; the load still runs with null data so the record is
  // marked Failed.
  if (data == nullptr && unreadable_.first(path)) e2d::engineLog("%s", failure.c_str());
  bool result = loadBufferFromData(soundId, data, format, size, freq);
  std::free(data);
  return result;
}

bool CDSoundEngine::unloadBuffer(int soundId) {
  if (!bufferInRange(soundId) || !_buffers) return false;
  _bufferInfo& record = _buffers[soundId];
  if (_sources) {
    for (int i = 0; i < kCDMaxSources; ++i) {
      _sourceInfo& s = _sources[i];
      if (!s.usable || s.attachedBuffer != record.alBuffer) continue;
      alSourceStop(s.alSource);
      lastErrorCode_ = alGetError();
      alSourcei(s.alSource, AL_BUFFER, 0);
      lastErrorCode_ = alGetError();
      // attachedBuffer is cleared only when the detach worked, so a later unload tries this source
      // again.
      if (lastErrorCode_ == AL_NO_ERROR) s.attachedBuffer = 0;
    }
  }
  // The deleted name is replaced by a freshly generated one, so the record stays usable as Empty;
  // a failure at either step marks it Failed.
  alDeleteBuffers(1, &record.alBuffer);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ == AL_NO_ERROR) {
    record.alBuffer = 0;
    alGenBuffers(1, &record.alBuffer);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ == AL_NO_ERROR) {
      record.state = kCDBufferStateEmpty;
      return true;
    }
  }
  record.state = kCDBufferStateFailed;
  return false;
}

bool CDSoundEngine::validateBufferId(int soundId) {
  return bufferInRange(soundId) && _buffers && _buffers[soundId].state == kCDBufferStateLoaded;
}

float CDSoundEngine::bufferDurationInSeconds(int soundId) {
  if (!validateBufferId(soundId)) return -1.0f;
  const _bufferInfo& b = _buffers[soundId];
  float factor = 0.0f;
  // The factor is 1 / bytes per sample frame: 176400 bytes of STEREO16 at 44100 Hz give 4 * 0.25 =
  // 1 second; an unknown format gives 0.
  switch (b.alFormat) {
    case AL_FORMAT_MONO8: factor = 1.0f; break;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8: factor = 0.5f; break;
    case AL_FORMAT_STEREO16: factor = 0.25f; break;
    default: factor = 0.0f; break;
  }
  // A zero rate returns 0 rather than dividing by zero.
  if (b.sampleRate == 0) return 0.0f;
  return static_cast<float>(b.byteSize) / static_cast<float>(b.sampleRate) * factor;
}

int32_t CDSoundEngine::bufferSizeInBytes(int soundId) {
  return validateBufferId(soundId) ? _buffers[soundId].byteSize : -1;
}

int32_t CDSoundEngine::bufferFrequencyInHertz(int soundId) {
  return validateBufferId(soundId) ? _buffers[soundId].sampleRate : -1;
}

void CDSoundEngine::loadBuffersAsynchronously(
    const std::vector<std::shared_ptr<CDBufferLoadRequest>>& loadRequests) {
  std::lock_guard<std::mutex> lock(asynchMutex_);
  asynchLoadProgress_ = 0.0f;
  // The lambda holds the loader by shared_ptr so it lives until main() has run; the queue is kept
  // in asynchQueues_ so the destructor can wait for it.
  auto loader = std::make_shared<CDAsynchBufferLoader>(loadRequests, this);
  auto queue = std::make_unique<host::OperationQueue>();
  queue->addOperation([loader] { loader->main(); });
  asynchQueues_.push_back(std::move(queue));
}

}  // namespace e2daudio
