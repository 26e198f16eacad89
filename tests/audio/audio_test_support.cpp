/*
 * Gives each audio test a fresh setting and tools to inspect what was played. SetUp and TearDown
 * bracket every test: resources are read from the test's temporary folder and the music player's
 * time comes from the hand-moved clock, and afterwards both and the shared audio state are put
 * back. EngineTest adds an engine of its own, made after the base SetUp and dropped before the
 * base TearDown. Scenarios that need fresh process-wide driver settings run in a forked child that
 * re-executes this program. The wave-file helpers read, through libsndfile, what OpenAL's wave
 * writer mixed.
 */
#include "tests/audio/audio_test_support.h"

#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "audio/CDAudioManager.h"
#include "audio/MusicPlayer.h"
#include "audio/SimpleAudioEngine.h"
#include "host/audio_session.h"
#include "host/main_queue.h"
#include "host/paths.h"

namespace audiotest {

void AudioTest::SetUp() {
  host::setResourceRoot(dir_.path());
  host::AudioSession::shared().reset();
  e2daudio::MusicPlayer::setClock([this] { return clock_.now(); });
  e2daudio::CDAudioManager::setActivationRetryInterval(0.01);
}

void AudioTest::TearDown() {
  e2daudio::SimpleAudioEngine::end();
  e2daudio::CDAudioManager::end();
  host::MainQueue::shared().drain();
  e2daudio::MusicPlayer::setClock(nullptr);
  e2daudio::CDAudioManager::setActivationRetryInterval(0.5);
  host::AudioSession::shared().reset();
  host::resetPaths();
}

void EngineTest::SetUp() {
  AudioTest::SetUp();
  engine_ = std::make_shared<e2daudio::CDSoundEngine>();
  ASSERT_TRUE(engine_->functioning());
}

void EngineTest::TearDown() {
  engine_.reset();
  AudioTest::TearDown();
}

std::string AudioTest::addWav(const std::string& name, const zarntest::Tone& tone) {
  EXPECT_TRUE(dir_.write(name, zarntest::wavBytes(tone)));
  return name;
}

std::string AudioTest::addMp3(const std::string& name, const zarntest::Tone& tone) {
  EXPECT_TRUE(zarntest::writeMp3(dir_.file(name), tone));
  return name;
}

int runScenarioInChild(const std::string& testName, const std::map<std::string, std::string>& env) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    for (const auto& kv : env) {
      if (kv.second.empty())
        unsetenv(kv.first.c_str());
      else
        setenv(kv.first.c_str(), kv.second.c_str(), 1);
    }
    std::string filter = "--gtest_filter=" + testName;
    char arg0[] = "audio_tests";
    char also[] = "--gtest_also_run_disabled_tests";
    std::vector<char*> argv = {arg0, filter.data(), also, nullptr};
    execv("/proc/self/exe", argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and test teardown copied into
    // the child.
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child killed by a signal answers 128 plus its number, as shells do: an abort (signal 6)
  // gives 134.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string writeWaveWriterConfig(const zarntest::TempDir& dir, const std::string& wavePath) {
  std::string conf = dir.file("alsoft.conf");
  std::ofstream out(conf);
  out << "drivers=wave\n[wave]\nfile=" << wavePath << "\n";
  return conf;
}

double wavePeak(const std::string& path, double fromSecond, double toSecond) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return -1;
  // Seconds become frame indices at the file's rate: 0.5 to 1.0 s at 44100 Hz reads frames 22050
  // up to 44100. The end is clipped to the file, and an empty range answers 0.
  sf_count_t from = static_cast<sf_count_t>(fromSecond * info.samplerate);
  sf_count_t to = static_cast<sf_count_t>(toSecond * info.samplerate);
  if (to > info.frames) to = info.frames;
  double peak = 0;
  if (from < to && sf_seek(f, from, SEEK_SET) >= 0) {
    std::vector<float> frames(static_cast<size_t>(to - from) * info.channels);
    sf_count_t got = sf_readf_float(f, frames.data(), to - from);
    for (sf_count_t i = 0; i < got * info.channels; ++i) peak = std::max(peak, std::fabs(double(frames[i])));
  }
  sf_close(f);
  return peak;
}

double waveSeconds(const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return -1;
  sf_close(f);
  // A file that reports no sample rate answers -1 instead of dividing by zero.
  return info.samplerate > 0 ? static_cast<double>(info.frames) / info.samplerate : -1;
}

}  // namespace audiotest
