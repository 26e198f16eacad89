// The canvas's sound choices against a recording sound seam, and on the real
// sound engine with OpenAL's null device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/CDAudioManager.h"
#include "audio/CDConstants.h"
#include "game/runtime/BaseMusic.h"
#include "game/runtime/GameCanvas.h"
#include "host/audio_session.h"
#include "host/main_queue.h"
#include "host/paths.h"
#include "tests/support/recording_sound.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test gets a fresh canvas built with no packs. sound_ is declared before canvas_, so the
// recorder outlives the canvas and still sees the calls the canvas makes while it is destroyed.
class CanvasSoundTest : public ::testing::Test {
 protected:
  void SetUp() override { canvas_ = std::make_unique<GameCanvas>(GameCanvas::NoPacks{}); }
  // Destroying the canvas here, while the recorder still exists, keeps the canvas's shutdown calls
  // on the recorder.
  void TearDown() override { canvas_.reset(); }

  // Slot names in slot order, skipping null entries; an empty-string name is kept, so the blank
  // slot in the preload table shows up as "".
  std::vector<std::string> slots() const {
    std::vector<std::string> names;
    for (char* f : canvas_->pBaseMusic->effectFiles)
      if (f) names.push_back(f);
    return names;
  }

  zarntest::RecordingSound sound_;
  std::unique_ptr<GameCanvas> canvas_;
};

// The canvas uses the process-wide BaseMusic rather than its own player. Clearing the recorder
// after the load leaves only the shutdown calls for the final expectation.
TEST_F(CanvasSoundTest, ANewCanvasHasThePlayerAndSoundOn) {
  EXPECT_EQ(canvas_->pBaseMusic, BaseMusic::Shared());
  EXPECT_TRUE(canvas_->bSoundOn);
  EXPECT_EQ(canvas_->nSoundCooldown, 0);
  canvas_->pBaseMusic->SoundLoad("a.wav");
  sound_.clear();
  canvas_.reset();
  // Every effect unloaded, then the engine ended.
  EXPECT_THAT(sound_.calls(), ElementsAre("unloadEffect a.wav", "end"));
}

TEST_F(CanvasSoundTest, PreloadingFillsThirtyNineSlotsInTableOrder) {
  canvas_->preloadSounds();
  std::vector<std::string> want = {"attack.wav", "0.wav",       "1.wav",        "2.wav",     "4.wav",
                                   "5.wav",      "6.wav",       "8.wav",        "9.wav",     "10.wav",
                                   "11.mp3",     "death.mp3",   "levelup.mp3",  "opening.wav",
                                   "pointer2.mp3", "sword.mp3", "stun.mp3",     ""};
  // m0 through m20 inclusive is 21 names; with the 18 entries above that makes the 39 checked
  // below.
  for (int i = 0; i <= 20; ++i) want.push_back("m" + std::to_string(i) + ".mp3");
  EXPECT_EQ(slots(), want);
  EXPECT_EQ(want.size(), 39u);
  // "10.wav" and the empty name were each loaded again, freeing their slot.
  EXPECT_EQ(sound_.callsOf("preloadEffect").size(), 42u + 21u);
  EXPECT_EQ(sound_.callsOf("unloadEffect").size(), 2u + 22u);
}

// 30, 32 and 33 all land on the 10.wav slot, 21 on attack.wav and 39 on stun.mp3.
TEST_F(CanvasSoundTest, SoundIdsPlayTheirRowsAndThreeIdsShareOneFile) {
  canvas_->preloadSounds();
  sound_.clear();
  for (int id : {30, 32, 33, 21, 39}) canvas_->playSound(id);
  EXPECT_THAT(sound_.effectsPlayed(), ElementsAre("10.wav", "10.wav", "10.wav", "attack.wav", "stun.mp3"));
  sound_.clear();
  // Ids outside the table play nothing.
  for (int id : {20, 63, -1, 1000}) canvas_->playSound(id);
  EXPECT_THAT(sound_.effectsPlayed(), IsEmpty());
}

// With sound off, playSound still sets the effects volume to 1 and then plays nothing, while
// playMSound makes no call at all.
TEST_F(CanvasSoundTest, WithSoundOffEffectsAreSilentButTheVolumeIsSet) {
  canvas_->preloadSounds();
  canvas_->bSoundOn = false;
  sound_.clear();
  canvas_->playSound(37);
  EXPECT_THAT(sound_.calls(), ElementsAre("setEffectsVolume 1"));
  sound_.clear();
  canvas_->playMSound(3);
  EXPECT_THAT(sound_.calls(), IsEmpty());
}

// Cue n plays slot m<n>.mp3; 21 and -1 fall outside m0..m20 and produce nothing.
TEST_F(CanvasSoundTest, MusicCuesPlayAsEffects) {
  canvas_->preloadSounds();
  sound_.clear();
  canvas_->playMSound(3);
  canvas_->playMSound(20);
  canvas_->playMSound(21);
  canvas_->playMSound(-1);
  EXPECT_THAT(sound_.effectsPlayed(), ElementsAre("m3.mp3", "m20.mp3"));
}

// The first call plays and sets the cool-down to 20, and the immediate second call is dropped.
// Nineteen decrements leave 1, so the loop stays silent; the twentieth reaches 0 and the next call
// plays again.
TEST_F(CanvasSoundTest, TheSwordSoundWaitsTwentyTicks) {
  canvas_->preloadSounds();
  sound_.clear();
  canvas_->playSwordSound();
  canvas_->playSwordSound();
  EXPECT_THAT(sound_.effectsPlayed(), ElementsAre("sword.mp3"));
  EXPECT_EQ(canvas_->nSoundCooldown, 20);
  // The canvas tick counts the cool-down down by one while it is above 0.
  for (int tick = 0; tick < 19; ++tick) {
    --canvas_->nSoundCooldown;
    canvas_->playSwordSound();
  }
  EXPECT_EQ(sound_.effectsPlayed().size(), 1u);
  --canvas_->nSoundCooldown;
  canvas_->playSwordSound();
  EXPECT_THAT(sound_.effectsPlayed(), ElementsAre("sword.mp3", "sword.mp3"));
}

// Track 7 preloads 7.mp3 and becomes the music file; 8, 9 and -1 change nothing, so each stop,
// select, volume, play round replays 7.mp3 without another preload.
TEST_F(CanvasSoundTest, TracksOutsideTheTableKeepThePreviousMusic) {
  BaseMusic* music = canvas_->pBaseMusic;
  canvas_->selectMusicTrack(7);
  EXPECT_THAT(sound_.calls(), ElementsAre("preloadBackgroundMusic 7.mp3"));
  ASSERT_NE(music->musicFile, nullptr);
  EXPECT_STREQ(music->musicFile, "7.mp3");
  sound_.clear();
  // The canvas's music switch: stop, select, volume, play.
  for (int track : {8, 9, -1}) {
    music->MusicStop();
    canvas_->selectMusicTrack(track);
    music->MusicSetVolume(0.4f);
    music->MusicPlay(true);
    EXPECT_EQ(sound_.music, "7.mp3") << track;
    EXPECT_FLOAT_EQ(sound_.musicVolume, 0.6f) << track;
  }
  EXPECT_THAT(sound_.callsOf("preloadBackgroundMusic"), IsEmpty());
}

// The real engine behind the player.
class CanvasSoundDeviceTest : public ::testing::Test {
 protected:
  // Resources resolve against an empty temp dir that holds only what the test writes, and the
  // shared audio session starts fresh.
  void SetUp() override {
    host::setResourceRoot(dir_.path());
    host::AudioSession::shared().reset();
  }
  // Teardown order: the canvas goes first, then the audio manager ends, then the main queue is
  // drained so posted work runs before the session is reset and the paths are restored.
  void TearDown() override {
    canvas_.reset();
    e2daudio::CDAudioManager::end();
    host::MainQueue::shared().drain();
    host::AudioSession::shared().reset();
    host::resetPaths();
  }
  zarntest::TempDir dir_;
  std::unique_ptr<GameCanvas> canvas_;
};

// Only sword.mp3 exists on disk, as a WAV with no samples. The blank-named slot 17 is played and
// refused each time. Slot 15 (sword.mp3) gets a real play id.
TEST_F(CanvasSoundDeviceTest, EmptyNamedSoundsArePlayedAndRefusedWithoutHarm) {
  ASSERT_TRUE(dir_.write("sword.mp3", zarntest::wavBytes({})));
  canvas_ = std::make_unique<GameCanvas>(GameCanvas::NoPacks{});
  canvas_->preloadSounds();
  BaseMusic* music = canvas_->pBaseMusic;
  const int empty = 17;  // the empty name's slot
  ASSERT_STREQ(music->effectFiles[empty], "");
  // Steps of 11 try ids 40, 51 and 62; each one maps to the blank slot.
  for (int id = 40; id <= 62; id += 11) {
    canvas_->playSound(id);
    EXPECT_EQ(static_cast<uint32_t>(music->effectPlayIds[empty]), e2daudio::kCDPlayRefused) << id;
  }
  canvas_->playSwordSound();
  const uint32_t sword = static_cast<uint32_t>(music->effectPlayIds[15]);
  EXPECT_NE(sword, e2daudio::kCDPlayRefused);
  EXPECT_NE(sword, e2daudio::kCDSourceUnavailable);
}

}  // namespace
