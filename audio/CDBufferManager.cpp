/*
 * Tracks which file occupies which sound engine buffer id, loading through the engine on demand
 * and reusing ids from a stack of freed ones.
 */
#include "audio/CDBufferManager.h"

#include "audio/CDSoundEngine.h"

namespace e2daudio {

CDBufferManager::CDBufferManager(CDSoundEngine* theSoundEngine) : soundEngine_(theSoundEngine) {}

int CDBufferManager::bufferForFile(const std::string& filePath, bool create) {
  auto it = loadedBuffers_.find(filePath);
  if (it != loadedBuffers_.end()) return it->second;
  if (!create) return -1;
  int soundId;
  // If ids 0, 1 and 2 were handed out and 1 was released, the next new file gets 1 before 3.
  if (!freedBuffers_.empty()) {
    soundId = freedBuffers_.back();
    freedBuffers_.pop_back();
  } else {
    soundId = nextBufferId_++;
  }
  if (soundEngine_ && soundEngine_->loadBuffer(soundId, filePath)) {
    loadedBuffers_[filePath] = soundId;
    return soundId;
  }
  // A failed load returns its id to the stack so the id is not lost.
  freedBuffers_.push_back(soundId);
  return -1;
}

void CDBufferManager::releaseBufferForFile(const std::string& filePath) {
  int soundId = bufferForFile(filePath, false);
  if (soundId == -1) return;
  if (soundEngine_) soundEngine_->unloadBuffer(soundId);
  loadedBuffers_.erase(filePath);
  freedBuffers_.push_back(soundId);
}

}  // namespace e2daudio
