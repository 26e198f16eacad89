#pragma once
// The two protocols shared by the sound engine's classes.

namespace e2daudio {

// Objects that can be muted and enabled (alone or through an interrupt group).
class CDAudioInterruptProtocol {
 public:
  virtual ~CDAudioInterruptProtocol() = default;
  virtual bool mute() = 0;
  virtual void setMute(bool muteValue) = 0;
  virtual bool enabled() = 0;
  virtual void setEnabled(bool enabledValue) = 0;
};

// Objects with transport controls.
class CDAudioTransportProtocol {
 public:
  virtual ~CDAudioTransportProtocol() = default;
  virtual bool play() = 0;
  virtual bool pause() = 0;
  virtual bool stop() = 0;
  virtual bool rewind() = 0;
};

}  // namespace e2daudio
