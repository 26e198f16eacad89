#pragma once
// What the engine asks of the game's application object: build the first
// scene, follow the application into the background and back, pace the frame
// driver, and a few facts about the device.
#include <cstdint>

namespace e2d {

class CCApplicationProtocol {
 public:
  virtual ~CCApplicationProtocol() = default;

  // Builds the first scene; true when the main loop is to start.
  virtual bool launchFinished() = 0;
  virtual void enteredBackground() = 0;
  virtual void willEnterForeground() = 0;
  // The director's frame interval, in seconds, for the frame driver.
  virtual void setFrameInterval(double seconds) = 0;
  // 0 simplified Chinese, 1 traditional Chinese, 2 anything else.
  virtual int32_t currentLanguage() = 0;
  // 5 on a tablet, 4 on a phone.
  virtual int32_t targetPlatform() = 0;
  // The game saves, zeroes and restores its volumes; the engine never calls
  // these.
  virtual void restoreAudioLevels() = 0;
  virtual void muteAudioLevels() = 0;
};

}  // namespace e2d
