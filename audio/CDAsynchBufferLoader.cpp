/*
 * Loads a stored list of buffer requests into the sound engine, moving its progress from 0 to 1,
 * then posts a completion notification through the default notification center.
 */
#include "audio/CDAsynchBufferLoader.h"

#include "audio/CDConstants.h"
#include "audio/CDSoundEngine.h"
#include "host/notification_center.h"

namespace e2daudio {

void CDAsynchBufferLoader::main() {
  _soundEngine->setAsynchLoadProgress(0.0f);
  if (!_loadRequests.empty()) {
    // With four requests each step is 0.25; a null entry loads nothing but still advances
    // progress.
    float step = 1.0f / static_cast<float>(_loadRequests.size());
    for (const auto& request : _loadRequests) {
      if (request) _soundEngine->loadBuffer(request->soundId(), request->filePath());
      _soundEngine->setAsynchLoadProgress(_soundEngine->asynchLoadProgress() + step);
    }
  }
  // Set to exactly 1 at the end, so an empty list still finishes at 1 and float rounding in the
  // summed steps does not matter.
  _soundEngine->setAsynchLoadProgress(1.0f);
  host::NotificationCenter::defaultCenter().postNotification(kCDN_AsynchLoadComplete);
}

}  // namespace e2daudio
