// Interpolation curves, property modifiers driven by a clock, sound source
// mute and enable, interrupt groups.
#include <AL/al.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "audio/CDAudioInterruptTargetGroup.h"
#include "audio/CDConstants.h"
#include "audio/CDFloatInterpolator.h"
#include "audio/CDLongAudioSource.h"
#include "audio/CDPropertyModifier.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDSoundSource.h"
#include "tests/audio/audio_test_support.h"

namespace {

using namespace e2daudio;

// One row of the curve table: the curve type, its start and end values, the fraction passed to
// interpolate, and the value expected within 1e-6.
struct CurveCase {
  int32_t type;
  float start, end, t, want;
};

// Each row builds a fresh interpolator, so rows cannot affect one another. The S-curve rows follow
// 3t² − 2t³ scaled onto the range. At t = 0.25 that gives 0.1875 − 0.03125 = 0.15625 going from 0
// to 1, and 1 − 0.15625 = 0.84375 going from 1 to 0. The linear rows expect fractions above 1 and
// NaN to give the end value, while negative fractions are extrapolated past the start.
TEST(FloatInterpolator, CurveTable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const CurveCase cases[] = {
      {kIT_Linear, 0, 1, 0.25f, 0.25f},
      {kIT_Linear, 0, 1, 1.0f, 1.0f},
      {kIT_Linear, 0, 1, 2.0f, 1.0f},
      {kIT_Linear, 2, 4, 0.5f, 3.0f},
      {kIT_Linear, 0, 1, -0.5f, -0.5f},  // not clamped below 0
      {kIT_Linear, 0, 1, nan, 1.0f},
      {kIT_SCurve, 0, 1, 0.5f, 0.5f},
      {kIT_SCurve, 0, 1, 0.25f, 0.15625f},
      {kIT_SCurve, 1, 0, 0.25f, 0.84375f},
      {kIT_Exponential, 0, 1, 0.0f, 0.0f},
      {kIT_Exponential, 0, 1, 0.5f, 0.03025f},
      {kIT_Exponential, 1, 0, 0.5f, 0.03125f},
      {kIT_Exponential, 1, 0, 0.0f, 1.0f},
      {kIT_Exponential, 1, 1, 0.3f, 1.0f},
      {7, 0, 1, 0.5f, 0.0f},
      {7, 0, 1, 1.0f, 1.0f},
  };
  // The rows with the plain type number 7 expect the start value before the fraction reaches 1,
  // and the end value at 1.
  for (const CurveCase& c : cases) {
    CDFloatInterpolator curve(c.type, c.start, c.end);
    EXPECT_NEAR(curve.interpolate(c.t), c.want, 1e-6) << "type " << c.type << " t " << c.t;
  }
}

// A modifier driven from a clock: fraction = (now - start) / duration, once per
// frame, until `until` seconds after start.
void drive(CDPropertyModifier& modifier, audiotest::FakeClock& clock, double start, double duration,
           double frame, double until) {
  // The 1e-9 slack keeps rounding in the summed frames from adding one extra frame, since sixty
  // steps of 1/60 can land just under 1.0. The fraction is not clamped, so driving past the
  // duration hands modify values above 1.
  while (clock.now() - start < until - 1e-9) {
    clock.advance(frame);
    modifier.modify(static_cast<float>((clock.now() - start) / duration));
  }
}

// Gives every modifier test a source it can attach: sound id 0 holds constant mono PCM.
class ModifierTest : public audiotest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fatal failure in the base set-up ends this one before engine_ is used.
    if (HasFatalFailure()) return;
    std::vector<int16_t> pcm(22050, 1000);
    // 44100 is the byte size of the 22050 16-bit samples and 22050 is the rate, so the sound lasts
    // 1.0 s, as the disabled-source test checks.
    ASSERT_TRUE(engine_->loadBufferFromData(0, pcm.data(), AL_FORMAT_MONO16, 44100, 22050));
  }
};

TEST_F(ModifierTest, FadersReachTheirEndValuesOnTheClock) {
  auto source = engine_->soundSourceForSound(0, 0);
  ASSERT_NE(source, nullptr);
  source->setLooping(true);
  ASSERT_TRUE(source->play());

  CDSoundSourceFader fader(source, kIT_Linear, 1.0f, 0.0f);
  fader.setStopTargetWhenComplete(true);
  EXPECT_FLOAT_EQ(fader.endValue(), 0.0f);
  EXPECT_FLOAT_EQ(fader.startValue(), 1.0f);
  const double t0 = clock_.now();
  // Over a 2 s fade, stopping at 1 s gives a fraction of 0.5, so the linear gain is near 0.5.
  // Stop-when-complete has not fired yet, so the looping source still plays. The second drive
  // passes fraction 1, which sets gain 0 and stops the source.
  drive(fader, clock_, t0, 2.0, 1.0 / 60, 1.0);
  EXPECT_NEAR(source->gain(), 0.5f, 0.02f);
  EXPECT_TRUE(source->isPlaying());
  drive(fader, clock_, t0, 2.0, 1.0 / 60, 2.5);
  EXPECT_FLOAT_EQ(source->gain(), 0.0f);
  EXPECT_FALSE(source->isPlaying());

  CDSoundSourcePanner panner(source, kIT_SCurve, -1.0f, 1.0f);
  // Frames of 0.1 s up to 0.6 s end with a fraction of 1.2 on a 0.5 s pan, and the test expects
  // that to give the end value exactly.
  drive(panner, clock_, clock_.now(), 0.5, 0.1, 0.6);
  EXPECT_FLOAT_EQ(source->pan(), 1.0f);
  CDSoundSourcePitchBender bender(source, kIT_Exponential, 1.0f, 2.0f);
  bender.setEndValue(1.5f);
  bender.setInterpolationType(kIT_Linear);
  EXPECT_EQ(bender.interpolationType(), kIT_Linear);
  // The end value and curve were changed after construction, so this is linear from 1 to 1.5.
  // Fraction 0.5 gives 1 + 0.5 × 0.5 = 1.25.
  bender.modify(0.5f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.25f);
  drive(bender, clock_, clock_.now(), 1.0, 0.25, 1.0);
  EXPECT_FLOAT_EQ(source->pitch(), 1.5f);

  CDSoundEngineFader engineFader(engine_, kIT_Linear, 1.0f, 0.2f);
  drive(engineFader, clock_, clock_.now(), 1.0, 0.1, 1.2);
  EXPECT_FLOAT_EQ(engine_->masterGain(), 0.2f);
}

TEST_F(ModifierTest, FaderFromOneToZeroStopsTheSourceAtTheEnd) {
  auto source = engine_->soundSourceForSound(0, 0);
  source->setLooping(true);
  source->play();
  CDSoundSourceFader fader(source, kIT_Exponential, 1.0f, 0.0f);
  fader.setStopTargetWhenComplete(true);
  // A single call at fraction 1 lands exactly on the end value and triggers the stop, even on the
  // exponential curve.
  fader.modify(1.0f);
  EXPECT_FLOAT_EQ(source->gain(), 0.0f);
  EXPECT_FALSE(source->isPlaying());
  // Every call at or past the end sets the end value again.
  source->setGain(0.7f);
  fader.modify(3.0f);
  EXPECT_FLOAT_EQ(source->gain(), 0.0f);
}

TEST_F(ModifierTest, ModifierKeepsItsTargetAlive) {
  std::weak_ptr<CDSoundSource> weak;
  std::unique_ptr<CDSoundSourceFader> fader;
  {
    auto source = engine_->soundSourceForSound(0, 0);
    weak = source;
    fader = std::make_unique<CDSoundSourceFader>(source, kIT_Linear, 0.0f, 1.0f);
  }
  // The fader holds its own shared reference, so the source outlives the local one and is freed
  // only with the fader.
  EXPECT_FALSE(weak.expired());
  fader.reset();
  EXPECT_TRUE(weak.expired());
  // Group slots hold twice the source index, with the low bit marking a lock. Freeing the source
  // must clear that bit.
  EXPECT_EQ(engine_->sourceGroup(0)->slots[0] & 1, 0);
}

TEST_F(ModifierTest, LongAudioSourceFaderPausesTheMusic) {
  addWav("song.wav", {1, 16, 8000, 16000});
  auto music = std::make_shared<CDLongAudioSource>();
  music->load("song.wav");
  music->play();
  CDLongAudioSourceFader fader(music, kIT_Linear, 1.0f, 0.0f);
  fader.setStopTargetWhenComplete(true);
  const double t0 = clock_.now();
  // With 0.1 s frames over a 1 s fade, stopping at 0.5 s can be a frame either side, hence the
  // 0.11 tolerance. Past the end, the music is paused rather than left playing.
  drive(fader, clock_, t0, 1.0, 0.1, 0.5);
  EXPECT_NEAR(music->volume(), 0.5f, 0.11f);
  EXPECT_TRUE(music->isPlaying());
  drive(fader, clock_, t0, 1.0, 0.1, 1.2);
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->paused());
}

TEST_F(ModifierTest, MutedSoundSourceKeepsItsGain) {
  auto source = engine_->soundSourceForSound(0, 0);
  source->setMute(true);
  source->setGain(0.8f);
  ALfloat real = -1;
  // While muted, the gain set on the object does not reach OpenAL. Unmuting then pushes the kept
  // 0.8 through.
  alGetSourcef(source->sourceId(), AL_GAIN, &real);
  EXPECT_FLOAT_EQ(real, 0.0f);
  EXPECT_FLOAT_EQ(source->gain(), 0.8f);
  source->setMute(false);
  alGetSourcef(source->sourceId(), AL_GAIN, &real);
  EXPECT_FLOAT_EQ(real, 0.8f);
}

TEST_F(ModifierTest, DisabledSoundSourceDoesNotPlay) {
  auto source = engine_->soundSourceForSound(0, 0);
  source->setLooping(true);
  source->play();
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  // Source name 12345 is not a generated source, so this leaves an OpenAL error pending. Because
  // play then changes neither lastError nor the pending error, it must return before calling
  // OpenAL.
  alSourcePlay(12345);  // leave an error behind
  int32_t errorBefore = source->lastError();
  EXPECT_FALSE(source->play());
  EXPECT_EQ(source->lastError(), errorBefore);
  EXPECT_NE(alGetError(), AL_NO_ERROR);  // OpenAL was not touched
  source->setEnabled(true);
  EXPECT_TRUE(source->play());
  EXPECT_FLOAT_EQ(source->durationInSeconds(), 1.0f);
  source->setSoundId(0);
  EXPECT_FALSE(source->isPlaying());  // attaching stops it
}

TEST_F(ModifierTest, InterruptGroupMutesAndEnablesTogether) {
  auto a = engine_->soundSourceForSound(0, 0);
  auto b = engine_->soundSourceForSound(0, 0);
  CDAudioInterruptTargetGroup group;
  group.addAudioInterruptTarget(a);
  group.setMute(true);
  EXPECT_TRUE(group.mute());
  EXPECT_TRUE(a->mute());
  group.addAudioInterruptTarget(b);  // takes the group's state on adding
  EXPECT_TRUE(b->mute());
  group.setMute(false);
  EXPECT_FALSE(a->mute());
  EXPECT_FALSE(b->mute());
  group.setEnabled(false);
  EXPECT_FALSE(a->enabled());
  EXPECT_FALSE(b->play());
  // Adding a a second time and removing it once leaves a count of 1, so a no longer belongs to the
  // group at all.
  group.addAudioInterruptTarget(a);
  group.removeAudioInterruptTarget(a.get());
  EXPECT_EQ(group.count(), 1u);
  group.setEnabled(true);
  EXPECT_FALSE(a->enabled());  // removed: no longer follows the group
  EXPECT_TRUE(b->enabled());
}

}  // namespace
