// The music and effect player on the real sound engine, with OpenAL's null
// device (the tests run with ALSOFT_DRIVERS=null).
#include <gtest/gtest.h>

#include <string>

#include "audio/CDAudioManager.h"
#include "audio/CDConstants.h"
#include "audio/SimpleAudioEngine.h"
#include "game/runtime/BaseMusic.h"
#include "host/audio_session.h"
#include "host/main_queue.h"
#include "host/paths.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

class BaseMusicDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::setResourceRoot(dir_.path());
    host::AudioSession::shared().reset();
  }
  void TearDown() override {
    BaseMusic::Destroy();
    e2daudio::CDAudioManager::end();
    host::MainQueue::shared().drain();
    host::AudioSession::shared().reset();
    host::resetPaths();
  }
  // A 2 s tone as MP3 (WAV when no MP3 encoder is there, under the MP3 name:
  // the decoder goes by content).
  void addTrack(const std::string& name) {
    zarntest::Tone tone;
    tone.frames = tone.sampleRate * 2;
    if (!zarntest::writeMp3(dir_.file(name), tone)) {
      ASSERT_TRUE(dir_.write(name, zarntest::wavBytes(tone)));
    }
  }

  zarntest::TempDir dir_;
};

TEST_F(BaseMusicDeviceTest, MusicPlaysStopsAndSwitchesTracks) {
  addTrack("0.mp3");
  addTrack("1.mp3");
  BaseMusic* m = BaseMusic::Shared();
  e2daudio::SimpleAudioEngine* engine = e2daudio::SimpleAudioEngine::sharedEngine();
  m->MusicLoad("0.mp3");
  m->MusicSetVolume(0.4f);
  m->MusicPlay(true);
  EXPECT_TRUE(m->MusicIsPlaying());
  EXPECT_FLOAT_EQ(engine->backgroundMusicVolume(), 0.6f);
  m->MusicStop();
  EXPECT_FALSE(m->MusicIsPlaying());

  m->MusicLoad("1.mp3");
  m->MusicPlay(true);
  EXPECT_TRUE(m->MusicIsPlaying());
  m->MusicStop();
  // The remembered track plays again after a stop.
  m->MusicPlay(false);
  EXPECT_TRUE(m->MusicIsPlaying());
  EXPECT_STREQ(m->musicFile, "1.mp3");
}

TEST_F(BaseMusicDeviceTest, TheEmptyNameIsLoadedAndPlayedAndRefusedWithoutHarm) {
  ASSERT_TRUE(dir_.write("attack.wav", zarntest::wavBytes({})));
  BaseMusic* m = BaseMusic::Shared();
  m->SoundLoad("");
  m->SoundLoad("attack.wav");
  ASSERT_NE(m->effectFiles[0], nullptr);
  EXPECT_STREQ(m->effectFiles[0], "");
  m->SoundPlay("");
  EXPECT_EQ(static_cast<uint32_t>(m->effectPlayIds[0]), e2daudio::kCDPlayRefused);
  m->SoundPlay("attack.wav");
  const uint32_t id = static_cast<uint32_t>(m->effectPlayIds[1]);
  EXPECT_NE(id, e2daudio::kCDPlayRefused);
  EXPECT_NE(id, e2daudio::kCDSourceUnavailable);
  m->SoundUnload("");
  EXPECT_EQ(m->effectFiles[0], nullptr);
}

}  // namespace
