#pragma once
// Loading a list of sound files into buffer ids on a background thread.
#include <memory>
#include <string>
#include <vector>

namespace e2daudio {

class CDSoundEngine;

// One file to load into one buffer id.
class CDBufferLoadRequest {
 public:
  CDBufferLoadRequest(int soundId, const std::string& filePath) : filePath_(filePath), soundId_(soundId) {}
  const std::string& filePath() const { return filePath_; }
  int soundId() const { return soundId_; }

 private:
  std::string filePath_;
  int soundId_;
};

// The background operation: loads every request in order, raising the
// engine's progress in equal steps, then posts "kCDN_AsynchLoadComplete".
// The engine waits for its loaders before it goes away.
class CDAsynchBufferLoader {
 public:
  CDAsynchBufferLoader(std::vector<std::shared_ptr<CDBufferLoadRequest>> loadRequests, CDSoundEngine* engine)
      : _loadRequests(std::move(loadRequests)), _soundEngine(engine) {}
  void main();

 private:
  std::vector<std::shared_ptr<CDBufferLoadRequest>> _loadRequests;
  CDSoundEngine* _soundEngine;
};

}  // namespace e2daudio
