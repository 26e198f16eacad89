#pragma once
// Property modifiers: apply an interpolation curve to one property of a
// target. They do no timing of their own: the owner calls modify() with the
// elapsed fraction (for example once per frame).
#include <cstdint>
#include <memory>

#include "audio/CDFloatInterpolator.h"
#include "audio/CDLongAudioSource.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDSoundSource.h"

namespace e2daudio {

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

// A modifier whose three target operations are member functions of the
// target's class: Set(float), Get() and Stop(). A null target is left alone
// (and reads as 0).
template <typename Target, auto Set, auto Get, auto Stop>
class CDTargetModifier : public CDPropertyModifier {
 public:
  CDTargetModifier(std::shared_ptr<Target> theTarget, int32_t type, float startVal, float endVal)
      : CDPropertyModifier(std::move(theTarget), type, startVal, endVal) {}
  void _setTargetProperty(float v) override {
    if (Target* t = typedTarget()) (t->*Set)(v);
  }
  float _getTargetProperty() override {
    Target* t = typedTarget();
    return t ? (t->*Get)() : 0.0f;
  }
  void _stopTarget() override {
    if (Target* t = typedTarget()) (t->*Stop)();
  }

 private:
  Target* typedTarget() const { return static_cast<Target*>(target()); }
};

// Fades a sound source's gain.
class CDSoundSourceFader : public CDTargetModifier<CDSoundSource, &CDSoundSource::setGain,
                                                   &CDSoundSource::gain, &CDSoundSource::stop> {
 public:
  using CDTargetModifier::CDTargetModifier;
};

// Moves a sound source's pan.
class CDSoundSourcePanner : public CDTargetModifier<CDSoundSource, &CDSoundSource::setPan,
                                                    &CDSoundSource::pan, &CDSoundSource::stop> {
 public:
  using CDTargetModifier::CDTargetModifier;
};

// Bends a sound source's pitch.
class CDSoundSourcePitchBender : public CDTargetModifier<CDSoundSource, &CDSoundSource::setPitch,
                                                         &CDSoundSource::pitch, &CDSoundSource::stop> {
 public:
  using CDTargetModifier::CDTargetModifier;
};

// Fades the sound engine's master gain.
class CDSoundEngineFader : public CDTargetModifier<CDSoundEngine, &CDSoundEngine::setMasterGain,
                                                   &CDSoundEngine::masterGain, &CDSoundEngine::stopAllSounds> {
 public:
  using CDTargetModifier::CDTargetModifier;
};

// Fades a long audio source's volume; a faded-out music is paused, not stopped.
class CDLongAudioSourceFader : public CDTargetModifier<CDLongAudioSource, &CDLongAudioSource::setVolume,
                                                       &CDLongAudioSource::volume, &CDLongAudioSource::pause> {
 public:
  using CDTargetModifier::CDTargetModifier;
};

}  // namespace e2daudio
