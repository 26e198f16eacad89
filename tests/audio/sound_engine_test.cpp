// The OpenAL sound engine: source choice, groups, what reaches the OpenAL
// source, gain and mute, sound sources, teardown.
#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "audio/CDAudioManager.h"
#include "audio/CDConstants.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDSoundSource.h"
#include "audio/SimpleAudioEngine.h"
#include "host/notification_center.h"
#include "host/paths.h"
#include "tests/audio/audio_test_support.h"

namespace {

using e2daudio::CDSoundEngine;
using e2daudio::kCDPlayRefused;
using e2daudio::kCDSourceUnavailable;

// A sine of amplitude 8000 at 0.05 radians per sample, about 126 samples per cycle, so the buffers
// are not silent.
std::vector<int16_t> tone(int frames) {
  std::vector<int16_t> pcm(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) pcm[static_cast<size_t>(i)] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
  return pcm;
}

class SoundEngineTest : public audiotest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (HasFatalFailure()) return;
    auto pcm = tone(22050);
    // Ids 0 to 2 get the same tone: 22050 samples, 44100 bytes at 22050 Hz, so one second each.
    for (int id = 0; id < 3; ++id)
      ASSERT_TRUE(engine_->loadBufferFromData(id, pcm.data(), AL_FORMAT_MONO16,
                                              static_cast<int32_t>(pcm.size() * 2), 22050));
  }
  ALint state(ALuint source) {
    ALint s = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &s);
    return s;
  }
  ALint attached(ALuint source) {
    ALint b = 0;
    alGetSourcei(source, AL_BUFFER, &b);
    return b;
  }
  ALuint sourceName(int index) { return engine_->sourceInfo(index)->alSource; }
};

TEST_F(SoundEngineTest, StartsWithThirtyTwoSourcesInOneGroup) {
  EXPECT_EQ(engine_->sourceTotal(), 32);
  EXPECT_EQ(engine_->sourceGroupTotal(), 1u);
  EXPECT_EQ(engine_->sourceGroup(0)->sourceCount, 32);
  EXPECT_TRUE(engine_->getGainWorks());
  EXPECT_EQ(engine_->openALContext(), alcGetCurrentContext());
  // The group flag starts false. The enabled-flag test shows that true is the state that blocks
  // the group.
  EXPECT_FALSE(engine_->sourceGroupEnabled(0));
}

TEST_F(SoundEngineTest, ThirtyThirdPlayStopsTheFirstAndIdsCycle) {
  std::vector<uint32_t> ids;
  for (int i = 0; i < 32; ++i) ids.push_back(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, true));
  // Free sources are handed out in index order, and the ids returned are the OpenAL source names
  // themselves.
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(ids[static_cast<size_t>(i)], sourceName(i)) << i;
    EXPECT_EQ(state(ids[static_cast<size_t>(i)]), AL_PLAYING);
  }
  EXPECT_EQ(std::set<uint32_t>(ids.begin(), ids.end()).size(), 32u);
  // With all 32 busy, the next play takes the first source again: it stops that source, attaches
  // buffer 1 and restarts it. The play after that takes the second source.
  uint32_t thirtyThird = engine_->playSound(1, 0, 1.0f, 0.0f, 1.0f, true);
  EXPECT_EQ(thirtyThird, ids[0]);
  EXPECT_EQ(state(thirtyThird), AL_PLAYING);
  EXPECT_EQ(attached(thirtyThird), static_cast<ALint>(engine_->bufferInfo(1)->alBuffer));
  EXPECT_EQ(engine_->sourceInfo(0)->attachedBuffer, engine_->bufferInfo(1)->alBuffer);
  EXPECT_EQ(engine_->playSound(1, 0, 1.0f, 0.0f, 1.0f, true), ids[1]);
}

TEST_F(SoundEngineTest, FullNonInterruptibleGroupRefusesAndKeepsPlaying) {
  ASSERT_TRUE(engine_->defineSourceGroups(std::vector<int32_t>{4, 28}));
  engine_->setSourceGroupNonInterruptible(0, true);
  std::vector<uint32_t> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, true));
  // A fifth play into the full non-interruptible group gets the code the test spells out, and none
  // of the four sources is replaced.
  EXPECT_EQ(engine_->playSound(1, 0, 1.0f, 0.0f, 1.0f, true), 267313068u);
  for (uint32_t id : ids) {
    EXPECT_EQ(state(id), AL_PLAYING);
    EXPECT_EQ(attached(id), static_cast<ALint>(engine_->bufferInfo(0)->alBuffer));
  }
  // Once one stops, its source is handed out again.
  engine_->stopSound(ids[2]);
  // The stopped source is the only free one in the group, so the next play gets exactly it.
  EXPECT_EQ(engine_->playSound(1, 0, 1.0f, 0.0f, 1.0f, true), ids[2]);
  // The other group is unaffected.
  EXPECT_EQ(engine_->playSound(0, 1, 1.0f, 0.0f, 1.0f, false), sourceName(4));
}

TEST_F(SoundEngineTest, PitchPanGainAndLoopingReachTheSource) {
  uint32_t id = engine_->playSound(0, 0, 1.5f, -0.5f, 0.25f, true);
  ASSERT_NE(id, kCDPlayRefused);
  ALfloat pitch = 0, gain = 0, pos[3] = {9, 9, 9};
  ALint loop = 0;
  alGetSourcef(id, AL_PITCH, &pitch);
  alGetSourcef(id, AL_GAIN, &gain);
  // Pan becomes the x position, with y and z held at 0. Pitch and gain pass straight through.
  alGetSourcefv(id, AL_POSITION, pos);
  alGetSourcei(id, AL_LOOPING, &loop);
  EXPECT_FLOAT_EQ(pitch, 1.5f);
  EXPECT_FLOAT_EQ(gain, 0.25f);
  EXPECT_FLOAT_EQ(pos[0], -0.5f);
  EXPECT_FLOAT_EQ(pos[1], 0.0f);
  EXPECT_FLOAT_EQ(pos[2], 0.0f);
  EXPECT_EQ(loop, AL_TRUE);
  uint32_t other = engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
  alGetSourcei(other, AL_LOOPING, &loop);
  EXPECT_EQ(loop, AL_FALSE);

  engine_->pauseSound(id);
  EXPECT_EQ(state(id), AL_PAUSED);
  engine_->resumeSound(id);
  EXPECT_EQ(state(id), AL_PLAYING);
  engine_->pauseAllSounds();
  EXPECT_EQ(state(id), AL_PAUSED);
  engine_->resumeAllSounds();
  EXPECT_EQ(state(id), AL_PLAYING);
  engine_->stopAllSounds();
  EXPECT_EQ(state(id), AL_STOPPED);
  engine_->resumeSound(id);  // only a paused source resumes
  EXPECT_EQ(state(id), AL_STOPPED);
}

TEST_F(SoundEngineTest, MasterGainAndMute) {
  ALfloat listener = -1;
  engine_->setMasterGain(0.5f);
  engine_->setMute(true);
  // The master gain is kept apart from the listener gain. Mute writes 0 to the listener, and
  // unmute writes back the latest master gain, even one set while muted.
  alGetListenerf(AL_GAIN, &listener);
  EXPECT_FLOAT_EQ(listener, 0.0f);
  EXPECT_FLOAT_EQ(engine_->masterGain(), 0.5f);
  engine_->setMute(false);
  alGetListenerf(AL_GAIN, &listener);
  EXPECT_FLOAT_EQ(listener, 0.5f);

  engine_->setMute(true);
  engine_->setMasterGain(0.3f);
  alGetListenerf(AL_GAIN, &listener);
  EXPECT_FLOAT_EQ(listener, 0.0f);
  EXPECT_FLOAT_EQ(engine_->masterGain(), 0.3f);
  engine_->setMute(false);
  alGetListenerf(AL_GAIN, &listener);
  EXPECT_FLOAT_EQ(listener, 0.3f);
}

TEST_F(SoundEngineTest, EnabledFlagOfAGroupBlocksItUntilCleared) {
  uint32_t id = engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
  ASSERT_EQ(state(id), AL_PLAYING);
  // Setting the flag stops the group, and while it is set the group refuses.
  engine_->setSourceGroupEnabled(0, true);
  EXPECT_TRUE(engine_->sourceGroupEnabled(0));
  EXPECT_EQ(state(id), AL_STOPPED);
  EXPECT_EQ(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDPlayRefused);
  engine_->setSourceGroupEnabled(0, false);
  EXPECT_FALSE(engine_->sourceGroupEnabled(0));
  EXPECT_NE(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDPlayRefused);
  // Group 7 does not exist: it reads false and setting it is ignored.
  EXPECT_FALSE(engine_->sourceGroupEnabled(7));
  engine_->setSourceGroupEnabled(7, true);  // out of range: nothing
}

TEST_F(SoundEngineTest, RefusedPlays) {
  auto pcm = tone(100);
  // Null data with size 0 fails the load and marks id 3 as failed, while id 4 was never loaded.
  EXPECT_FALSE(engine_->loadBufferFromData(3, nullptr, AL_FORMAT_MONO16, 0, 22050));  // marks it failed
  struct Case {
    const char* what;
    int soundId;
    int group;
  } cases[] = {{"empty", 4, 0}, {"failed", 3, 0}, {"negative id", -1, 0}, {"id past table", 99, 0},
               {"group past table", 0, 1}, {"negative group", 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(engine_->playSound(c.soundId, c.group, 1.0f, 0.0f, 1.0f, false), 267312043u) << c.what;
  engine_->setEnabled(false);
  // Disabling the whole engine refuses plays until it is enabled again.
  EXPECT_EQ(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDPlayRefused);
  engine_->setEnabled(true);
  EXPECT_NE(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDPlayRefused);
}

TEST_F(SoundEngineTest, DefiningGroupsSplitsTheSourcesInOrder) {
  uint32_t playing = engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
  auto held = engine_->soundSourceForSound(0, 0);
  ASSERT_NE(held, nullptr);
  ASSERT_TRUE(engine_->defineSourceGroups(std::vector<int32_t>{8, 24}));
  // Redefining groups stops what was playing and drops the held source's lock.
  EXPECT_EQ(state(playing), AL_STOPPED);
  EXPECT_EQ(engine_->sourceGroupTotal(), 2u);
  // Locks were dropped with the old groups.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(engine_->sourceGroup(0)->slots[static_cast<size_t>(i)], i * 2);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(engine_->sourceGroup(1)->slots[static_cast<size_t>(i)], (8 + i) * 2);
  std::set<uint32_t> group0, group1;
  // 16 plays cycle over group 0's 8 sources and 30 plays over group 1's 24. Each set of ids
  // therefore equals exactly its group's sources.
  for (int i = 0; i < 16; ++i) group0.insert(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, true));
  for (int i = 0; i < 30; ++i) group1.insert(engine_->playSound(0, 1, 1.0f, 0.0f, 1.0f, true));
  std::set<uint32_t> want0, want1;
  for (int i = 0; i < 8; ++i) want0.insert(sourceName(i));
  for (int i = 8; i < 32; ++i) want1.insert(sourceName(i));
  EXPECT_EQ(group0, want0);
  EXPECT_EQ(group1, want1);
}

TEST_F(SoundEngineTest, GroupsAskingForMoreSourcesThanExistAreRefused) {
  struct Case {
    std::vector<int32_t> counts;
    bool accepted;
  } cases[] = {{{20, 20}, false}, {{33}, false}, {{-1, 8}, false}, {{32, 1}, false},
               {{16, 16}, true},  {{0, 32}, true}, {{}, true}};
  for (const Case& c : cases) {
    ASSERT_TRUE(engine_->defineSourceGroups(std::vector<int32_t>{32}));
    uint32_t playing = engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
    // Each case starts from one 32-source group with a sound playing, so a refusal can be seen to
    // leave both in place.
    EXPECT_EQ(engine_->defineSourceGroups(c.counts), c.accepted) << c.counts.size();
    if (!c.accepted) {
      // The groups in force stay, and so does what they play.
      EXPECT_EQ(engine_->sourceGroupTotal(), 1u);
      EXPECT_EQ(engine_->sourceGroup(0)->sourceCount, 32);
      EXPECT_EQ(state(playing), AL_PLAYING);
    } else {
      EXPECT_EQ(engine_->sourceGroupTotal(), c.counts.size());
    }
  }
  // With no groups every play is refused, nothing is indexed.
  ASSERT_TRUE(engine_->defineSourceGroups(std::vector<int32_t>{}));
  EXPECT_EQ(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDPlayRefused);
  EXPECT_EQ(engine_->soundSourceForSound(0, 0), nullptr);
  // An empty group has no source to give.
  ASSERT_TRUE(engine_->defineSourceGroups(std::vector<int32_t>{0, 32}));
  EXPECT_EQ(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDSourceUnavailable);
}

TEST_F(SoundEngineTest, SoundSourceHoldsItsSourceUntilReleased) {
  ASSERT_TRUE(engine_->defineSourceGroups(std::vector<int32_t>{2, 30}));
  // Takes the first source of group 0 and locks it, so the slot reads 0 × 2 + 1 = 1.
  auto source = engine_->soundSourceForSound(1, 0);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->sourceId(), sourceName(0));
  EXPECT_EQ(engine_->sourceGroup(0)->slots[0], 1);  // locked
  EXPECT_EQ(source->soundId(), 1);
  EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
  EXPECT_FLOAT_EQ(source->gain(), 1.0f);
  EXPECT_FLOAT_EQ(source->pan(), 0.0f);
  EXPECT_FALSE(source->looping());
  // With source 0 locked, every play in the two-source group falls on source 1, even while source
  // 1 is still playing.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, true), sourceName(1));
  EXPECT_TRUE(source->play());
  EXPECT_TRUE(source->isPlaying());
  source.reset();
  // Dropping the last reference unlocks the slot.
  EXPECT_EQ(engine_->sourceGroup(0)->slots[0], 0);
  // A buffer id out of range gives no source, and the slot is not left locked.
  EXPECT_EQ(engine_->soundSourceForSound(99, 0), nullptr);
  EXPECT_EQ(engine_->sourceGroup(0)->slots[0] & 1, 0);
  EXPECT_EQ(engine_->sourceGroup(0)->slots[1] & 1, 0);
}

TEST_F(SoundEngineTest, SoundSourceOutlivingItsEngineIsHarmless) {
  auto source = engine_->soundSourceForSound(0, 0);
  ASSERT_NE(source, nullptr);
  // Destroying the engine destroys its context and leaves none current.
  engine_.reset();
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  // Nothing reaches the freed engine or a newer engine's sources.
  auto newer = std::make_shared<CDSoundEngine>();
  uint32_t id = newer->playSound(-1, 0, 1.0f, 0.0f, 1.0f, false);
  EXPECT_EQ(id, kCDPlayRefused);
  EXPECT_FALSE(source->play());
  EXPECT_FALSE(source->isPlaying());
  source->setGain(0.1f);
  ALfloat gain = 0;
  // The new engine's source 0 must not pick up a gain set through the stale source, even if OpenAL
  // reuses the same names. The stale duration reads -1.
  alGetSourcef(newer->sourceInfo(0)->alSource, AL_GAIN, &gain);
  EXPECT_NE(gain, 0.1f);
  EXPECT_FLOAT_EQ(source->durationInSeconds(), -1.0f);
  source.reset();  // would unlock a slot of the freed engine
  engine_ = newer;
}

// Teardown destroys the engine's own context and device but leaves whatever is current alone, and
// the other context still works afterwards.
TEST(SoundEngineTeardown, DestroysItsOwnContextNotTheCurrentOne) {
  ALCdevice* otherDevice = alcOpenDevice(nullptr);
  ASSERT_NE(otherDevice, nullptr);
  ALCcontext* other = alcCreateContext(otherDevice, nullptr);
  ASSERT_NE(other, nullptr);
  {
    auto engine = std::make_unique<CDSoundEngine>();
    ASSERT_TRUE(engine->functioning());
    // Someone else's context is current when the engine goes.
    alcMakeContextCurrent(other);
  }
  EXPECT_EQ(alcGetCurrentContext(), other);
  ALuint probe = 0;
  alGenSources(1, &probe);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  alDeleteSources(1, &probe);
  {
    // After an interruption no context is current: teardown still frees the
    // engine's own context and device and leaves none current.
    auto engine = std::make_unique<CDSoundEngine>();
    alcMakeContextCurrent(nullptr);
  }
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  alcDestroyContext(other);
  alcCloseDevice(otherDevice);
}

TEST_F(SoundEngineTest, FailedPlayWithoutContextAsksForItBack) {
  int posted = 0;
  host::NotificationCenter::defaultCenter().addObserver(&posted, e2daudio::kCDN_BadAlContext,
                                                        [&](const void*) { ++posted; });
  alcMakeContextCurrent(nullptr);
  // With no context current, play fails with source-unavailable and posts kCDN_BadAlContext once.
  // After the engine's context is restored, plays succeed and nothing more is posted.
  EXPECT_EQ(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDSourceUnavailable);
  EXPECT_EQ(posted, 1);
  alcMakeContextCurrent(engine_->openALContext());
  EXPECT_NE(engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDSourceUnavailable);
  EXPECT_EQ(posted, 1);
  host::NotificationCenter::defaultCenter().removeObserver(&posted);
}

// Run in a process of its own whose OpenAL finds no output driver.
TEST(NoAudioDevice, DISABLED_EverythingKeepsWorkingSilently) {
  // Without a working device, every engine call and every call of the shared engine refuses or
  // does nothing, and none of them crashes. Both effect plays are refused, not only the first.
  auto engine = std::make_shared<CDSoundEngine>();
  ASSERT_FALSE(engine->functioning());
  auto pcm = tone(100);
  EXPECT_FALSE(engine->loadBufferFromData(0, pcm.data(), AL_FORMAT_MONO16, 200, 22050));
  EXPECT_EQ(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kCDPlayRefused);
  EXPECT_EQ(engine->soundSourceForSound(0, 0), nullptr);
  engine->stopAllSounds();
  engine->setMute(true);
  engine->setMute(false);
  engine.reset();

  zarntest::TempDir dir;
  ASSERT_TRUE(dir.write("hit.wav", zarntest::wavBytes({})));
  ASSERT_TRUE(dir.write("song.wav", zarntest::wavBytes({1, 16, 22050, 22050})));
  host::setResourceRoot(dir.path());
  auto* audio = e2daudio::SimpleAudioEngine::sharedEngine();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(audio->playEffect("hit.wav"), kCDPlayRefused);
  audio->preloadEffect("hit.wav");
  audio->unloadEffect("hit.wav");
  audio->setEffectsVolume(0.5f);
  audio->playBackgroundMusic("song.wav", true);
  audio->pauseBackgroundMusic();
  audio->resumeBackgroundMusic();
  audio->stopBackgroundMusic();
  (void)audio->isBackgroundMusicPlaying();
  e2daudio::SimpleAudioEngine::end();
}

TEST(NoAudioDevice, EngineRunsSilentlyWithoutADevice) {
  // The driver name points OpenAL at no output and the empty config adds no settings. The child
  // scenario must then exit with status 0.
  EXPECT_EQ(audiotest::runScenarioInChild("NoAudioDevice.DISABLED_EverythingKeepsWorkingSilently",
                                          {{"ALSOFT_DRIVERS", "no-such-driver"}, {"ALSOFT_CONF", ""}}),
            0);
}

}  // namespace
