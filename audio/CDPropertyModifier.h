#pragma once
// Property modifiers: apply an interpolation curve to one property of a
// target. They do no timing of their own: the owner calls modify() with the
// elapsed fraction (for example once per frame).
#include <cstdint>
#include <memory>

#include "audio/CDFloatInterpolator.h"

namespace e2daudio {

class CDSoundSource;
class CDSoundEngine;
class CDLongAudioSource;

class CDPropertyModifier {
 public:
  // Keeps the target alive for as long as the modifier lives.
  CDPropertyModifier(std::shared_ptr<void> theTarget, int32_t type, float startVal, float endVal);
  virtual ~CDPropertyModifier() = default;

  // Below 1: the curve's value for t; at or beyond 1: the end value, and the
  // target is stopped when stopTargetWhenComplete is set.
  void modify(float t);

  float startValue() const { return startValue_; }
  void setStartValue(float v);
  float endValue() const { return endValue_; }
  void setEndValue(float v);
  int32_t interpolationType() const { return interpolator_->interpolationType(); }
  void setInterpolationType(int32_t type) { interpolator_->setInterpolationType(type); }
  bool stopTargetWhenComplete() const { return stopTargetWhenComplete_; }
  void setStopTargetWhenComplete(bool v) { stopTargetWhenComplete_ = v; }

  virtual void _setTargetProperty(float) {}
  virtual float _getTargetProperty() { return 0.0f; }
  virtual void _stopTarget() {}

 protected:
  void* target() const { return target_.get(); }

 private:
  std::unique_ptr<CDFloatInterpolator> interpolator_;
  float startValue_;
  float endValue_;
  std::shared_ptr<void> target_;
  bool stopTargetWhenComplete_ = false;
};

// Fades a sound source's gain.
class CDSoundSourceFader : public CDPropertyModifier {
 public:
  CDSoundSourceFader(std::shared_ptr<CDSoundSource> theTarget, int32_t type, float startVal, float endVal);
  void _setTargetProperty(float v) override;
  float _getTargetProperty() override;
  void _stopTarget() override;
};

// Moves a sound source's pan.
class CDSoundSourcePanner : public CDPropertyModifier {
 public:
  CDSoundSourcePanner(std::shared_ptr<CDSoundSource> theTarget, int32_t type, float startVal, float endVal);
  void _setTargetProperty(float v) override;
  float _getTargetProperty() override;
  void _stopTarget() override;
};

// Bends a sound source's pitch.
class CDSoundSourcePitchBender : public CDPropertyModifier {
 public:
  CDSoundSourcePitchBender(std::shared_ptr<CDSoundSource> theTarget, int32_t type, float startVal,
                           float endVal);
  void _setTargetProperty(float v) override;
  float _getTargetProperty() override;
  void _stopTarget() override;
};

// Fades the sound engine's master gain.
class CDSoundEngineFader : public CDPropertyModifier {
 public:
  CDSoundEngineFader(std::shared_ptr<CDSoundEngine> theTarget, int32_t type, float startVal, float endVal);
  void _setTargetProperty(float v) override;
  float _getTargetProperty() override;
  void _stopTarget() override;
};

// Fades a long audio source's volume; a faded-out music is paused, not stopped.
class CDLongAudioSourceFader : public CDPropertyModifier {
 public:
  CDLongAudioSourceFader(std::shared_ptr<CDLongAudioSource> theTarget, int32_t type, float startVal,
                         float endVal);
  void _setTargetProperty(float v) override;
  float _getTargetProperty() override;
  void _stopTarget() override;
};

}  // namespace e2daudio
