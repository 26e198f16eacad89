#pragma once
// Maps sound file paths to buffer ids of the sound engine: hands out ids in
// order, loads the file on first request and reuses freed ids (the last one
// freed first).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace e2daudio {

class CDSoundEngine;

class CDBufferManager {
 public:
  // The engine is not owned; it must outlive the manager.
  explicit CDBufferManager(CDSoundEngine* theSoundEngine);

  // The id loaded for this exact path, or a new id with the file loaded into
  // it (create true); -1 when there is none or the load failed.
  int bufferForFile(const std::string& filePath, bool create);
  void releaseBufferForFile(const std::string& filePath);

  size_t loadedCount() const { return loadedBuffers_.size(); }
  const std::vector<int>& freedBuffers() const { return freedBuffers_; }

 private:
  std::map<std::string, int> loadedBuffers_;
  std::vector<int> freedBuffers_;
  CDSoundEngine* soundEngine_;
  int32_t nextBufferId_ = 0;
};

}  // namespace e2daudio
