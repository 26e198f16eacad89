#include "audio/CDPropertyModifier.h"

#include "audio/CDLongAudioSource.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDSoundSource.h"

namespace e2daudio {

CDPropertyModifier::CDPropertyModifier(std::shared_ptr<void> theTarget, int32_t type, float startVal,
                                       float endVal)
    : interpolator_(std::make_unique<CDFloatInterpolator>(type, startVal, endVal)),
      startValue_(startVal),
      endValue_(endVal),
      target_(std::move(theTarget)),
      stopTargetWhenComplete_(false) {}

void CDPropertyModifier::modify(float t) {
  if (t < 1.0f) {
    _setTargetProperty(interpolator_->interpolate(t));
  } else {
    _setTargetProperty(endValue_);
    if (stopTargetWhenComplete_) _stopTarget();
  }
}

void CDPropertyModifier::setStartValue(float v) {
  startValue_ = v;
  interpolator_->setStart(v);
}

void CDPropertyModifier::setEndValue(float v) {
  endValue_ = v;
  interpolator_->setEnd(v);
}

// ---- sound source modifiers ----

CDSoundSourceFader::CDSoundSourceFader(std::shared_ptr<CDSoundSource> theTarget, int32_t type, float startVal,
                                       float endVal)
    : CDPropertyModifier(std::move(theTarget), type, startVal, endVal) {}
void CDSoundSourceFader::_setTargetProperty(float v) {
  if (auto* s = static_cast<CDSoundSource*>(target())) s->setGain(v);
}
float CDSoundSourceFader::_getTargetProperty() {
  auto* s = static_cast<CDSoundSource*>(target());
  return s ? s->gain() : 0.0f;
}
void CDSoundSourceFader::_stopTarget() {
  if (auto* s = static_cast<CDSoundSource*>(target())) s->stop();
}

CDSoundSourcePanner::CDSoundSourcePanner(std::shared_ptr<CDSoundSource> theTarget, int32_t type,
                                         float startVal, float endVal)
    : CDPropertyModifier(std::move(theTarget), type, startVal, endVal) {}
void CDSoundSourcePanner::_setTargetProperty(float v) {
  if (auto* s = static_cast<CDSoundSource*>(target())) s->setPan(v);
}
float CDSoundSourcePanner::_getTargetProperty() {
  auto* s = static_cast<CDSoundSource*>(target());
  return s ? s->pan() : 0.0f;
}
void CDSoundSourcePanner::_stopTarget() {
  if (auto* s = static_cast<CDSoundSource*>(target())) s->stop();
}

CDSoundSourcePitchBender::CDSoundSourcePitchBender(std::shared_ptr<CDSoundSource> theTarget, int32_t type,
                                                   float startVal, float endVal)
    : CDPropertyModifier(std::move(theTarget), type, startVal, endVal) {}
void CDSoundSourcePitchBender::_setTargetProperty(float v) {
  if (auto* s = static_cast<CDSoundSource*>(target())) s->setPitch(v);
}
float CDSoundSourcePitchBender::_getTargetProperty() {
  auto* s = static_cast<CDSoundSource*>(target());
  return s ? s->pitch() : 0.0f;
}
void CDSoundSourcePitchBender::_stopTarget() {
  if (auto* s = static_cast<CDSoundSource*>(target())) s->stop();
}

// ---- engine and long audio source modifiers ----

CDSoundEngineFader::CDSoundEngineFader(std::shared_ptr<CDSoundEngine> theTarget, int32_t type, float startVal,
                                       float endVal)
    : CDPropertyModifier(std::move(theTarget), type, startVal, endVal) {}
void CDSoundEngineFader::_setTargetProperty(float v) {
  if (auto* e = static_cast<CDSoundEngine*>(target())) e->setMasterGain(v);
}
float CDSoundEngineFader::_getTargetProperty() {
  auto* e = static_cast<CDSoundEngine*>(target());
  return e ? e->masterGain() : 0.0f;
}
void CDSoundEngineFader::_stopTarget() {
  if (auto* e = static_cast<CDSoundEngine*>(target())) e->stopAllSounds();
}

CDLongAudioSourceFader::CDLongAudioSourceFader(std::shared_ptr<CDLongAudioSource> theTarget, int32_t type,
                                               float startVal, float endVal)
    : CDPropertyModifier(std::move(theTarget), type, startVal, endVal) {}
void CDLongAudioSourceFader::_setTargetProperty(float v) {
  if (auto* s = static_cast<CDLongAudioSource*>(target())) s->setVolume(v);
}
float CDLongAudioSourceFader::_getTargetProperty() {
  auto* s = static_cast<CDLongAudioSource*>(target());
  return s ? s->volume() : 0.0f;
}
void CDLongAudioSourceFader::_stopTarget() {
  if (auto* s = static_cast<CDLongAudioSource*>(target())) s->pause();
}

}  // namespace e2daudio
