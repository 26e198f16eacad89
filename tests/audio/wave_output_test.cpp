// What is actually played: OpenAL's wave-file writer records the mix, and the
// recording must carry sound where an effect or music played and silence
// where nothing did. Each scenario runs in a process of its own because
// OpenAL reads its driver settings once per process.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "audio/CDConstants.h"
#include "audio/SimpleAudioEngine.h"
#include "host/paths.h"
#include "tests/audio/audio_test_support.h"
#include "tests/support/busy_machine.h"

namespace {

constexpr double kLeadSeconds = 0.3;   // nothing before the sound
constexpr double kSoundSeconds = 0.5;  // the effect and the music alike
constexpr double kTailSeconds = 0.3;   // nothing after it
constexpr int kRate = 22050;

// The device's own clock: how much sound it has mixed, which is where the
// next mix goes in the recording. A busy machine holds up the mixing thread
// and the calling thread apart, so the scenario is timed by this clock and
// its sound looked for where this clock says, never by the wall's.
class DeviceClock {
 public:
  DeviceClock() {
    ALCcontext* context = alcGetCurrentContext();
    device_ = context != nullptr ? alcGetContextsDevice(context) : nullptr;
    if (device_ != nullptr && alcIsExtensionPresent(device_, "ALC_SOFT_device_clock")) {
      read_ = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device_, "alcGetInteger64vSOFT"));
    }
  }
  bool ready() const { return read_ != nullptr; }
  double seconds() const {
    ALCint64SOFT nanoseconds = 0;
    read_(device_, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return static_cast<double>(nanoseconds) / 1e9;
  }
  // Waits until the device has mixed that far; false when it stopped short.
  bool reach(double s) const {
    return zarntest::eventually([this, s] { return seconds() >= s; });
  }

 private:
  ALCdevice* device_ = nullptr;
  LPALCGETINTEGER64VSOFT read_ = nullptr;
};

// The child side: the recording starts when the first call opens the device.
// Nothing for kLeadSeconds, then the chosen sound, then kTailSeconds past its
// end. The device times just before and just after the play call, and at the
// end, are left in the folder's "marks" for the parent.
TEST(WaveScenario, DISABLED_Play) {
  const char* dir = std::getenv("ZARN_WAVE_DIR");
  const char* what = std::getenv("ZARN_WAVE_WHAT");
  ASSERT_NE(dir, nullptr);
  ASSERT_NE(what, nullptr);
  host::setResourceRoot(dir);
  auto* audio = e2daudio::SimpleAudioEngine::sharedEngine();
  audio->preloadEffect("beep.wav");
  audio->preloadBackgroundMusic("tune.mp3");
  const DeviceClock clock;
  ASSERT_TRUE(clock.ready()) << "no device clock";
  ASSERT_TRUE(clock.reach(kLeadSeconds));
  const double asked = clock.seconds();
  const std::string w = what;
  if (w == "effect") {
    uint32_t id = audio->playEffect("beep.wav");
    EXPECT_NE(id, e2daudio::kCDPlayRefused);
    EXPECT_NE(id, e2daudio::kCDSourceUnavailable);
  } else if (w == "music") {
    audio->setBackgroundMusicVolume(0.6f);
    audio->playBackgroundMusic("tune.mp3", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  } else {
    EXPECT_EQ(audio->playEffect("missing.wav"), e2daudio::kCDPlayRefused);
  }
  const double played = clock.seconds();
  ASSERT_TRUE(clock.reach(played + kSoundSeconds + kTailSeconds));
  std::ofstream(std::string(dir) + "/marks") << asked << ' ' << played << ' ' << clock.seconds() << '\n';
  e2daudio::SimpleAudioEngine::end();
}

class WaveOutput : public ::testing::TestWithParam<const char*> {};

// The sound starts in the recording no sooner than the device time before
// the play call and no later than the one after it, and lasts kSoundSeconds
// at most (music that a held-up mixer fell behind on ends sooner).
TEST_P(WaveOutput, RecordingIsSilentExactlyWhereNothingPlayed) {
  const std::string what = GetParam();
  zarntest::TempDir dir;
  const int frames = static_cast<int>(kRate * kSoundSeconds);
  ASSERT_TRUE(dir.write("beep.wav", zarntest::wavBytes({1, 16, kRate, frames, 660, 0.6})));
  ASSERT_TRUE(zarntest::writeMp3(dir.file("tune.mp3"), {2, 16, kRate, frames, 330, 0.6}));
  const std::string wave = dir.file("out.wav");
  const std::string conf = audiotest::writeWaveWriterConfig(dir, wave);
  int status = audiotest::runScenarioInChild(
      "WaveScenario.DISABLED_Play",
      {{"ALSOFT_CONF", conf}, {"ALSOFT_DRIVERS", ""}, {"ZARN_WAVE_DIR", dir.path()}, {"ZARN_WAVE_WHAT", what}});
  ASSERT_EQ(status, 0);
  double asked = -1, played = -1, ended = -1;
  std::ifstream(dir.file("marks")) >> asked >> played >> ended;
  ASSERT_GE(asked, kLeadSeconds) << "no marks";
  // The recording holds all the device mixed, from its clock's start.
  ASSERT_GE(audiotest::waveSeconds(wave), ended - 1e-3) << "no recording";
  const double over = played + kSoundSeconds;
  const double before = audiotest::wavePeak(wave, 0.0, asked);
  const double during = audiotest::wavePeak(wave, asked, over);
  const double after = audiotest::wavePeak(wave, over + 0.05, over + kTailSeconds);
  EXPECT_LT(before, 1e-4);
  EXPECT_LT(after, 1e-4);
  if (what == "nothing")
    EXPECT_LT(during, 1e-4);
  else
    EXPECT_GT(during, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Sounds, WaveOutput, ::testing::Values("effect", "music", "nothing"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
