// What is actually played: OpenAL's wave-file writer records the mix, and the
// recording must carry sound where an effect or music played and silence
// where nothing did. Each scenario runs in a process of its own because
// OpenAL reads its driver settings once per process.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio/CDConstants.h"
#include "audio/SimpleAudioEngine.h"
#include "host/paths.h"
#include "tests/audio/audio_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

void sleepUntil(Clock::time_point start, double seconds) {
  std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(seconds)));
}

// The child side: the recording starts when the first call opens the device;
// 0.3 s of nothing follow, then the chosen sound (0.5 s long), until 1.3 s.
TEST(WaveScenario, DISABLED_Play) {
  const char* dir = std::getenv("ZARN_WAVE_DIR");
  const char* what = std::getenv("ZARN_WAVE_WHAT");
  ASSERT_NE(dir, nullptr);
  ASSERT_NE(what, nullptr);
  host::setResourceRoot(dir);
  auto* audio = e2daudio::SimpleAudioEngine::sharedEngine();
  const Clock::time_point opened = Clock::now();
  audio->preloadEffect("beep.wav");
  audio->preloadBackgroundMusic("tune.mp3");
  sleepUntil(opened, 0.3);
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
  sleepUntil(opened, 1.3);
  e2daudio::SimpleAudioEngine::end();
}

class WaveOutput : public ::testing::TestWithParam<const char*> {};

TEST_P(WaveOutput, RecordingIsSilentExactlyWhereNothingPlayed) {
  const std::string what = GetParam();
  zarntest::TempDir dir;
  ASSERT_TRUE(dir.write("beep.wav", zarntest::wavBytes({1, 16, 22050, 22050 / 2, 660, 0.6})));
  ASSERT_TRUE(zarntest::writeMp3(dir.file("tune.mp3"), {2, 16, 22050, 22050 / 2, 330, 0.6}));
  const std::string wave = dir.file("out.wav");
  const std::string conf = audiotest::writeWaveWriterConfig(dir, wave);
  int status = audiotest::runScenarioInChild(
      "WaveScenario.DISABLED_Play",
      {{"ALSOFT_CONF", conf}, {"ALSOFT_DRIVERS", ""}, {"ZARN_WAVE_DIR", dir.path()}, {"ZARN_WAVE_WHAT", what}});
  ASSERT_EQ(status, 0);
  const double before = audiotest::wavePeak(wave, 0.0, 0.2);
  const double during = audiotest::wavePeak(wave, 0.45, 0.7);
  const double after = audiotest::wavePeak(wave, 1.05, 1.25);
  ASSERT_GE(before, 0.0) << "no recording";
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
