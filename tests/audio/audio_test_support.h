#pragma once
// Shared pieces of the sound engine tests: a fixture that gives every test a
// fresh resource root, audio session and clock, and a runner for scenarios
// that need a process of their own (OpenAL reads its driver settings once per
// process).
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "audio/CDSoundEngine.h"

#include "tests/support/sound_fixtures.h"
#include "tests/support/temp_dir.h"

namespace audiotest {

// A clock the tests move by hand.
class FakeClock {
 public:
  double now() const { return seconds_.load(); }
  void advance(double s) { seconds_.store(seconds_.load() + s); }

 private:
  std::atomic<double> seconds_{1000.0};
};

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a WAV tone below the resource root; answers its relative name.
  std::string addWav(const std::string& name, const zarntest::Tone& tone = {});
  std::string addMp3(const std::string& name, const zarntest::Tone& tone = {});

  zarntest::TempDir dir_;
  FakeClock clock_;
};

// An AudioTest with a working sound engine of its own, gone before the
// shared pieces are reset. Fixtures deriving from it check HasFatalFailure()
// after calling its SetUp.
class EngineTest : public AudioTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<e2daudio::CDSoundEngine> engine_;
};

// Runs this test program again with only `testName` (a DISABLED_ test) and
// the given environment changes (an empty value removes the variable).
// Answers the child's exit status (0 when the scenario passed).
int runScenarioInChild(const std::string& testName, const std::map<std::string, std::string>& env);

// Writes an OpenAL configuration that mixes into a wave file; answers its path.
std::string writeWaveWriterConfig(const zarntest::TempDir& dir, const std::string& wavePath);

// Peak absolute sample (0..1) of the 16-bit or float PCM in a wave file written
// by OpenAL's wave writer, over frames [fromSecond, toSecond); -1 when unreadable.
double wavePeak(const std::string& path, double fromSecond, double toSecond);

// How many seconds of frames that wave file holds; -1 when unreadable.
double waveSeconds(const std::string& path);

}  // namespace audiotest
