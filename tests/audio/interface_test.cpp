// The audio interface: volume clamping, refused plays, ending and rebuilding,
// the class type id.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "audio/CDAudioManager.h"
#include "audio/CDBufferManager.h"
#include "audio/CDConstants.h"
#include "audio/SimpleAudioEngine.h"
#include "audio/TypeInfo.h"
#include "audio/platform/SimpleAudioEngine.h"
#include "host/notification_center.h"
#include "tests/audio/audio_test_support.h"

namespace {

using e2daudio::SimpleAudioEngine;
using audiotest::AudioTest;

// The hash is pinned to one fixed number: the decimal and hexadecimal expectations below are the
// same value, a lowercase spelling of the mangled name gives it too, and an empty name hashes to
// zero. The engine's classTypeId must return that same number.
TEST(AudioTypeInfo, ClassTypeIdIsTheHashOfTheMangledName) {
  EXPECT_EQ(e2daudio::hashClassName("N8e2daudio17SimpleAudioEngineE"), 3992159014u);
  // sharedEngine makes the interface object on first use, and the end() call at the close of the
  // test tears it down again, so later tests start without it.
  SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
  EXPECT_EQ(engine->classTypeId(), 3992159014u);
  EXPECT_EQ(engine->classTypeId(), 0xEDF38326u);
  // Case does not matter to the hash.
  EXPECT_EQ(e2daudio::hashClassName("n8E2DAUDIO17simpleaudioenginee"), 3992159014u);
  EXPECT_EQ(e2daudio::hashClassName(""), 0u);
  SimpleAudioEngine::end();
}

// One row per parameterised case: name becomes the case's suffix through the lambda given to
// INSTANTIATE_TEST_SUITE_P, in goes to the setters, and out is the volume expected back.
struct ClampCase {
  const char* name;
  float in;
  float out;
};

// gtest calls this to show a failing parameter, printing for example "1.5 -> 1" instead of the
// struct's raw bytes.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.in << " -> " << c.out; }

class VolumeClamp : public AudioTest, public ::testing::WithParamInterface<ClampCase> {};

// The static clamp and both volume setters must agree. For example, 1.5 becomes 1.0, -0.2 and
// minus infinity become 0.0, NaN becomes 1.0, and 0.0, 0.6 and 1.0 pass through unchanged.
TEST_P(VolumeClamp, BothVolumesAreClampedToUnitRange) {
  const ClampCase c = GetParam();
  EXPECT_EQ(SimpleAudioEngine::clampVolume(c.in), c.out);
  SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
  engine->setEffectsVolume(c.in);
  EXPECT_FLOAT_EQ(engine->effectsVolume(), c.out);
  engine->setBackgroundMusicVolume(c.in);
  EXPECT_FLOAT_EQ(engine->backgroundMusicVolume(), c.out);
  // The engine object behind the interface does not clamp.
  auto* inner = e2daudio::platform::SimpleAudioEngine::sharedEngine();
  inner->setBackgroundMusicVolume(1.5f);
  EXPECT_FLOAT_EQ(inner->backgroundMusicVolume(), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Values, VolumeClamp,
    ::testing::Values(ClampCase{"Above", 1.5f, 1.0f}, ClampCase{"Below", -0.2f, 0.0f},
                      ClampCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 1.0f},
                      ClampCase{"Inside", 0.6f, 0.6f}, ClampCase{"Zero", 0.0f, 0.0f},
                      ClampCase{"One", 1.0f, 1.0f},
                      ClampCase{"MinusInfinity", -std::numeric_limits<float>::infinity(), 0.0f}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

// Each of three attempts on the same missing .wav gets the same return value. A looping request
// for a missing .mp3 gets kCDPlayRefused.
TEST_F(AudioTest, MissingFileIsRefusedEveryTime) {
  SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(engine->playEffect("no-such-file.wav"), 267312043u);
  EXPECT_EQ(engine->playEffect("no-such-file.mp3", true), e2daudio::kCDPlayRefused);
  // A failed path is not remembered: the file appearing later plays.
  addWav("no-such-file.wav");
  // Once addWav has created the file, the same path yields a real id, neither refused nor
  // unavailable.
  uint32_t id = engine->playEffect("no-such-file.wav");
  EXPECT_NE(id, e2daudio::kCDPlayRefused);
  EXPECT_NE(id, e2daudio::kCDSourceUnavailable);
}

TEST_F(AudioTest, EndThenPlayRebuildsTheEngine) {
  addWav("hit.wav");
  SimpleAudioEngine::end();  // nothing made yet: harmless
  SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
  // The interface object alone makes no sound engine.
  EXPECT_EQ(e2daudio::platform::SimpleAudioEngine::existingEngine(), nullptr);

  int initialised = 0;
  // The counter's address is the observer key, so removeObserver at the end takes away exactly
  // this observer. The count shows the manager is made by the first play, not by sharedEngine.
  host::NotificationCenter::defaultCenter().addObserver(
      &initialised, e2daudio::kCDN_AudioManagerInitialised, [&](const void*) { ++initialised; });
  uint32_t first = engine->playEffect("hit.wav");
  EXPECT_EQ(initialised, 1);
  ASSERT_NE(first, e2daudio::kCDPlayRefused);
  e2daudio::CDAudioManager* manager = e2daudio::CDAudioManager::existingManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->soundEngine()->functioning());

  // end() drops both the audio manager and the platform engine. The next play must therefore build
  // them again, which posts the initialised notification a second time.
  SimpleAudioEngine::end();
  EXPECT_EQ(e2daudio::CDAudioManager::existingManager(), nullptr);
  EXPECT_EQ(e2daudio::platform::SimpleAudioEngine::existingEngine(), nullptr);

  engine = SimpleAudioEngine::sharedEngine();
  uint32_t again = engine->playEffect("hit.wav");
  EXPECT_NE(again, e2daudio::kCDPlayRefused);
  EXPECT_NE(again, e2daudio::kCDSourceUnavailable);
  EXPECT_EQ(initialised, 2);
  EXPECT_TRUE(e2daudio::CDAudioManager::existingManager()->soundEngine()->functioning());
  host::NotificationCenter::defaultCenter().removeObserver(&initialised);
}

// Preloading twice leaves one loaded buffer, at id 0. After unloading, the lookup returns -1 and
// the sound engine no longer accepts id 0.
TEST_F(AudioTest, PreloadAndUnloadGoThroughTheBufferManager) {
  addWav("a.wav");
  SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
  engine->unloadEffect("never-loaded.wav");  // nothing happens
  engine->preloadEffect("a.wav");
  engine->preloadEffect("a.wav");  // already loaded: loads nothing more
  auto* inner = e2daudio::platform::SimpleAudioEngine::sharedEngine();
  EXPECT_EQ(inner->bufferManager()->loadedCount(), 1u);
  EXPECT_EQ(inner->bufferManager()->bufferForFile("a.wav", false), 0);
  engine->unloadEffect("a.wav");
  EXPECT_EQ(inner->bufferManager()->bufferForFile("a.wav", false), -1);
  EXPECT_FALSE(inner->soundEngine()->validateBufferId(0));
}

// Music that is started looping and then stopped ends up stopped with either value of the flag.
TEST_F(AudioTest, StopFlagChangesNothing) {
  addWav("m.wav", {1, 16, 22050, 22050 * 4});
  SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
  for (bool flag : {true, false}) {
    engine->playBackgroundMusic("m.wav", true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->stopBackgroundMusic(flag);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
  }
}

}  // namespace
