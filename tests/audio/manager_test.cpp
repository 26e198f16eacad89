// The audio manager and background music: session modes, music channel
// behaviour, mute, interruptions, resigning active, completion.
#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <thread>

#include "audio/CDAudioManager.h"
#include "audio/CDBufferManager.h"
#include "audio/CDConstants.h"
#include "audio/CDLongAudioSource.h"
#include "audio/CDUtilities.h"
#include "audio/SimpleAudioEngine.h"
#include "audio/platform/SimpleAudioEngine.h"
#include "host/audio_session.h"
#include "host/main_queue.h"
#include "host/notification_center.h"
#include "tests/audio/audio_test_support.h"
#include "tests/support/busy_machine.h"

namespace {

using e2daudio::CDAudioManager;
using e2daudio::CDLongAudioSource;
using host::AudioSession;

// Each test gets three fixture files at 8 kHz: song.wav lasts four seconds, and short.wav lasts
// one second, which the completion test relies on. The manager is reached through sharedManager,
// which makes it on first call.
class ManagerTest : public audiotest::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // Four seconds of music at 8 kHz keeps the fixtures small.
    addWav("song.wav", {1, 16, 8000, 32000});
    addWav("other.wav", {2, 16, 8000, 16000});
    addWav("short.wav", {1, 16, 8000, 8000});
  }
  CDAudioManager* manager() { return CDAudioManager::sharedManager(); }
  // The background music source; ModesTable checks that this is what audioSourceForChannel(0)
  // returns.
  CDLongAudioSource* music() { return manager()->backgroundMusic(); }
};

// Music that cannot be opened or decoded is named in the log the first time
// it is asked for, however often it is asked for again.
TEST_F(ManagerTest, UnreadableMusicIsLoggedOnceByName) {
  // Three hundred 'x' bytes make a file that exists but cannot be decoded, beside gone.mp3, which
  // does not exist. Both must fail the same way.
  ASSERT_TRUE(dir_.write("noise.mp3", std::string(300, 'x')));
  for (const char* name : {"gone.mp3", "noise.mp3"}) {
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) {
      manager()->playBackgroundMusic(name, true);
      EXPECT_EQ(music()->state(), 0) << name;
    }
    const std::string log = testing::internal::GetCapturedStdout();
    const std::string line = "sound file " + e2daudio::CDUtilities::fullPathFromRelativePath(name) + " cannot be opened or decoded\n";
    // Searching again from one past the first match finds any second copy of the line. Finding
    // none proves that repeated requests do not log again.
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
  }
}

// With no mode set, the category follows other audio. Without it, the category is SoloAmbient and
// the music plays. With it, the category is Ambient and the music loads (state 1) but stays
// silent, even through pause and resume. end() between cases makes the next case build a fresh
// manager that reads the new setting.
TEST_F(ManagerTest, DefaultModeFollowsOtherAudio) {
  struct Case {
    bool otherAudio;
    const char* category;
    bool plays;
  } cases[] = {{false, "SoloAmbient", true}, {true, "Ambient", false}};
  for (const Case& c : cases) {
    AudioSession::shared().setOtherAudioPlaying(c.otherAudio);
    EXPECT_EQ(manager()->audioSessionCategory(), c.category);
    EXPECT_EQ(AudioSession::shared().category(), c.category);
    EXPECT_EQ(manager()->willPlayBackgroundMusic(), c.plays);
    manager()->playBackgroundMusic("song.wav", true);
    EXPECT_EQ(music()->state(), 1);  // loaded either way
    EXPECT_EQ(manager()->isBackgroundMusicPlaying(), c.plays);
    manager()->pauseBackgroundMusic();
    manager()->resumeBackgroundMusic();
    EXPECT_EQ(manager()->isBackgroundMusicPlaying(), c.plays);
    CDAudioManager::end();
  }
}

// With other audio playing, only modes 1, 3 and 4 let music play; 0, 2 and 7 fall back to Ambient.
// After the other audio stops, mode 7 gives SoloAmbient and music, as the default mode does.
TEST_F(ManagerTest, ModesTable) {
  AudioSession::shared().setOtherAudioPlaying(true);
  struct Case {
    int mode;
    const char* category;
    bool plays;
  } cases[] = {{0, "Ambient", false},       {1, "SoloAmbient", true}, {2, "Ambient", false},
               {3, "Playback", true},       {4, "PlayAndRecord", true}, {7, "Ambient", false}};
  for (const Case& c : cases) {
    manager()->setMode(c.mode);
    EXPECT_EQ(AudioSession::shared().category(), c.category) << c.mode;
    EXPECT_EQ(manager()->willPlayBackgroundMusic(), c.plays) << c.mode;
  }
  AudioSession::shared().setOtherAudioPlaying(false);
  manager()->setMode(7);
  EXPECT_EQ(AudioSession::shared().category(), "SoloAmbient");
  EXPECT_TRUE(manager()->willPlayBackgroundMusic());
  // Only channels 0 and 1 have sources. Channels 2 and -1 give null, and a load onto channel 2 is
  // refused. Channel 0 is the background music source and channel 1 is not.
  EXPECT_EQ(manager()->audioSourceForChannel(2), nullptr);
  EXPECT_EQ(manager()->audioSourceForChannel(-1), nullptr);
  EXPECT_EQ(manager()->audioSourceLoad("song.wav", 2), nullptr);
  EXPECT_EQ(manager()->audioSourceForChannel(0), music());
  EXPECT_TRUE(music()->backgroundMusic());
  EXPECT_FALSE(manager()->audioSourceForChannel(1)->backgroundMusic());
}

// clock_ drives playback time. Asking for the file that is already loaded rewinds the same player
// to 0 instead of loading it again. A looping request sets numberOfLoops to -1.
TEST_F(ManagerTest, SameMusicRestartsFromTheBeginning) {
  manager()->playBackgroundMusic("song.wav", true);
  e2daudio::MusicPlayer* player = music()->audioSourcePlayer();
  ASSERT_NE(player, nullptr);
  clock_.advance(1.5);
  EXPECT_NEAR(player->currentTime(), 1.5, 1e-9);
  manager()->playBackgroundMusic("song.wav", true);
  EXPECT_EQ(music()->audioSourcePlayer(), player);  // not loaded again
  EXPECT_NEAR(player->currentTime(), 0.0, 1e-9);
  EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
  EXPECT_EQ(player->numberOfLoops(), -1);

  // A different file replaces the player. audioSourceFilePath keeps the name as given, while the
  // player's path only contains it. A non-looping request gives zero loops.
  manager()->playBackgroundMusic("other.wav", false);
  ASSERT_NE(music()->audioSourcePlayer(), nullptr);
  EXPECT_NE(music()->audioSourcePlayer()->path().find("other.wav"), std::string::npos);
  EXPECT_EQ(music()->audioSourceFilePath(), "other.wav");
  EXPECT_EQ(music()->audioSourcePlayer()->numberOfLoops(), 0);
  EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

// While paused, the position holds at 1.0 through five seconds of clock time. Resume continues
// from there.
TEST_F(ManagerTest, ResumeAfterPauseButNotAfterStop) {
  manager()->playBackgroundMusic("song.wav", true);
  clock_.advance(1.0);
  manager()->pauseBackgroundMusic();
  EXPECT_TRUE(music()->paused());
  clock_.advance(5.0);
  manager()->resumeBackgroundMusic();
  EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
  EXPECT_NEAR(music()->audioSourcePlayer()->currentTime(), 1.0, 1e-9);

  clock_.advance(0.5);
  manager()->stopBackgroundMusic();
  EXPECT_FALSE(music()->paused());
  // Stop clears the paused flag, and resume acts only on paused music, so here it leaves the music
  // stopped.
  manager()->resumeBackgroundMusic();
  EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
  // Stop keeps the position: playing again goes on from there.
  EXPECT_NEAR(music()->audioSourcePlayer()->currentTime(), 1.5, 1e-9);
  music()->play();
  EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
  EXPECT_NEAR(music()->audioSourcePlayer()->currentTime(), 1.5, 1e-9);
}

// Mute forces the player's volume to zero while the source keeps the requested value. Unmuting
// applies the last stored value, 0.3, not the 0.6 set before muting.
TEST_F(ManagerTest, MuteSilencesMusicAndEffects) {
  manager()->playBackgroundMusic("song.wav", true);
  e2daudio::MusicPlayer* player = music()->audioSourcePlayer();
  music()->setVolume(0.6f);
  EXPECT_FLOAT_EQ(player->volume(), 0.6f);
  manager()->setMute(true);
  EXPECT_FLOAT_EQ(player->volume(), 0.0f);
  EXPECT_TRUE(manager()->soundEngine()->mute());
  music()->setVolume(0.3f);  // kept, not applied
  EXPECT_FLOAT_EQ(player->volume(), 0.0f);
  EXPECT_FLOAT_EQ(music()->volume(), 0.3f);
  // While muted, play does not start the music.
  manager()->stopBackgroundMusic();
  manager()->playBackgroundMusic("song.wav", true);
  EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
  manager()->setMute(false);
  EXPECT_FLOAT_EQ(player->volume(), 0.3f);
  EXPECT_FALSE(manager()->soundEngine()->mute());
  // The volume reaches the player's OpenAL source.
  ALfloat gain = 0;
  alGetSourcef(player->alSource(), AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.3f);
}

// A play of a missing file leaves no player and state 0, so pause and stop have nothing to act on.
// The failure is not kept: after the file appears, the same name loads (state 1) and plays.
TEST_F(ManagerTest, MusicThatFailedToLoadIsLoadedAgainLater) {
  manager()->playBackgroundMusic("late.wav", true);
  EXPECT_EQ(music()->audioSourcePlayer(), nullptr);
  EXPECT_EQ(music()->state(), 0);
  EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
  manager()->pauseBackgroundMusic();  // nothing to act on: harmless
  manager()->stopBackgroundMusic();
  addWav("late.wav", {1, 16, 8000, 8000});
  manager()->playBackgroundMusic("late.wav", true);
  ASSERT_NE(music()->audioSourcePlayer(), nullptr);
  EXPECT_EQ(music()->state(), 1);
  EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

// Beginning an interruption pauses the music, clears the current OpenAL context and deactivates
// the session. Ending it brings back the same context and session. The OpenAL source itself must
// report AL_PLAYING, not just the manager's flag.
TEST_F(ManagerTest, InterruptionPausesAndItsEndRestoresContextAndMusic) {
  manager()->playBackgroundMusic("song.wav", true);
  ALCcontext* context = manager()->soundEngine()->openALContext();
  ASSERT_EQ(alcGetCurrentContext(), context);
  AudioSession::shared().beginInterruption();
  EXPECT_TRUE(manager()->interrupted());
  EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  EXPECT_FALSE(AudioSession::shared().isActive());
  AudioSession::shared().beginInterruption();  // a second begin changes nothing

  AudioSession::shared().endInterruption();
  EXPECT_FALSE(manager()->interrupted());
  EXPECT_EQ(alcGetCurrentContext(), context);
  EXPECT_TRUE(AudioSession::shared().isActive());
  EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
  ALint state = 0;
  alGetSourcei(music()->audioSourcePlayer()->alSource(), AL_SOURCE_STATE, &state);
  EXPECT_EQ(state, AL_PLAYING);
}

// The mode changes to effects-only while interrupted. The end of the interruption must then check
// whether music may play now, instead of resuming what it paused.
TEST_F(ManagerTest, InterruptedMusicStaysPausedWhenMusicMayNotPlay) {
  manager()->playBackgroundMusic("song.wav", true);
  AudioSession::shared().beginInterruption();
  manager()->setMode(e2daudio::kAMM_FxOnly);
  AudioSession::shared().endInterruption();
  EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

// The end of an interruption tries once and leaves the retries to a thread
// of their own. Timed with an interval far longer than a busy machine's
// stall, so an end that waited for the first retry could not pass for a slow
// one.
TEST_F(ManagerTest, InterruptionEndRetriesActivationWithoutBlocking) {
  CDAudioManager::setActivationRetryInterval(zarntest::kCheckedBoundSeconds);
  manager();
  AudioSession::shared().beginInterruption();
  // Only the attempt made inside endInterruption fails. The session therefore stays inactive,
  // while the OpenAL context is already back.
  AudioSession::shared().failNextActivations(1);
  auto start = std::chrono::steady_clock::now();
  AudioSession::shared().endInterruption();
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(took, zarntest::kStallSeconds);  // the first retry is not even due yet
  EXPECT_FALSE(AudioSession::shared().isActive());
  EXPECT_EQ(alcGetCurrentContext(), manager()->soundEngine()->openALContext());
  // A new interruption drops the waiting retries; at the real interval they
  // bring the session back.
  AudioSession::shared().beginInterruption();
  // Three failures and then a success make four attempts: the one inside endInterruption plus
  // three retries at 0.5 s. A retry left over from the first round would push the count past four.
  CDAudioManager::setActivationRetryInterval(0.5);
  AudioSession::shared().failNextActivations(3);
  int before = AudioSession::shared().activationAttempts();
  AudioSession::shared().endInterruption();
  EXPECT_EQ(alcGetCurrentContext(), manager()->soundEngine()->openALContext());
  EXPECT_TRUE(zarntest::eventually([] { return AudioSession::shared().isActive(); }));
  EXPECT_EQ(AudioSession::shared().activationAttempts() - before, 4);
}

// With every activation failing, the attempts must stop at eleven. The 100 ms sleep after reaching
// eleven gives a twelfth attempt time to show up. The context is restored even though the session
// never becomes active.
TEST_F(ManagerTest, InterruptionEndGivesUpAfterElevenAttempts) {
  manager();
  AudioSession::shared().beginInterruption();
  AudioSession::shared().failNextActivations(100);
  int before = AudioSession::shared().activationAttempts();
  AudioSession::shared().endInterruption();
  EXPECT_EQ(alcGetCurrentContext(), manager()->soundEngine()->openALContext());
  EXPECT_TRUE(zarntest::eventually([&] { return AudioSession::shared().activationAttempts() - before >= 11; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(AudioSession::shared().activationAttempts() - before, 11);
  EXPECT_FALSE(AudioSession::shared().isActive());
}

TEST_F(ManagerTest, FailedPlayDuringUnendedInterruptionRestoresTheContext) {
  addWav("hit.wav");
  auto* audio = e2daudio::SimpleAudioEngine::sharedEngine();
  // This first play makes the manager and its context before the interruption takes the context
  // away.
  ASSERT_NE(audio->playEffect("hit.wav"), e2daudio::kCDPlayRefused);
  AudioSession::shared().beginInterruption();
  ASSERT_EQ(alcGetCurrentContext(), nullptr);
  // The end is never signalled: the failed play brings the context back.
  EXPECT_EQ(audio->playEffect("hit.wav"), e2daudio::kCDSourceUnavailable);
  EXPECT_FALSE(manager()->interrupted());
  EXPECT_EQ(alcGetCurrentContext(), manager()->soundEngine()->openALContext());
  uint32_t id = audio->playEffect("hit.wav");
  EXPECT_NE(id, e2daudio::kCDSourceUnavailable);
  EXPECT_NE(id, e2daudio::kCDPlayRefused);
}

// Ending while interrupted does not make the engine's context current again. A manager made
// afterwards builds a working engine and plays music.
TEST_F(ManagerTest, EndingDuringAnInterruptionFreesOnlyTheEngineContext) {
  manager()->playBackgroundMusic("song.wav", true);
  AudioSession::shared().beginInterruption();
  CDAudioManager::end();
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  // A new manager starts cleanly.
  EXPECT_TRUE(manager()->soundEngine()->functioning());
  manager()->playBackgroundMusic("song.wav", true);
  EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
}

// With kAMRBStopPlay, resigning switches to Ambient and system-pauses only the music, keeping its
// position of 2.0; channel 1 is untouched. Becoming active restores SoloAmbient and plays on from
// 2.0. With kAMRBStop, the music stays stopped after becoming active, and resume cannot start it.
// Termination stops music that is playing.
TEST_F(ManagerTest, ResignBehaviours) {
  auto& center = host::NotificationCenter::defaultCenter();
  manager()->setResignBehavior(e2daudio::kAMRBStopPlay, true);
  manager()->playBackgroundMusic("song.wav", true);
  clock_.advance(2.0);
  center.postNotification("UIApplicationWillResignActiveNotification");
  EXPECT_TRUE(manager()->resigned());
  EXPECT_EQ(AudioSession::shared().category(), "Ambient");
  EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
  EXPECT_TRUE(music()->systemPaused());
  EXPECT_NEAR(music()->systemPauseLocation(), 2.0, 1e-9);
  EXPECT_FALSE(manager()->audioSourceForChannel(1)->systemPaused());
  center.postNotification("UIApplicationDidBecomeActiveNotification");
  EXPECT_FALSE(manager()->resigned());
  EXPECT_EQ(AudioSession::shared().category(), "SoloAmbient");
  EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
  EXPECT_FALSE(music()->systemPaused());
  EXPECT_NEAR(music()->audioSourcePlayer()->currentTime(), 2.0, 1e-9);

  manager()->setResignBehavior(e2daudio::kAMRBStop, true);
  center.postNotification("UIApplicationWillResignActiveNotification");
  center.postNotification("UIApplicationDidBecomeActiveNotification");
  EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
  manager()->resumeBackgroundMusic();
  EXPECT_FALSE(manager()->isBackgroundMusicPlaying());

  music()->play();
  center.postNotification("UIApplicationWillTerminateNotification");
  EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

// short.wav lasts one second: it is still playing at 0.5 s and finished at 1.1 s. The listener
// runs only when the main queue is drained, and the player is rewound to 0.
TEST_F(ManagerTest, CompletionListenerHearsTheEndOfTheMusic) {
  int finished = 0;
  manager()->setBackgroundMusicCompletionListener(this, [&] { ++finished; });
  manager()->playBackgroundMusic("short.wav", false);
  clock_.advance(0.5);
  EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
  clock_.advance(0.6);
  EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
  EXPECT_EQ(finished, 0);  // delivered on the main thread's queue
  host::MainQueue::shared().drain();
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(music()->audioSourcePlayer()->currentTime(), 0.0, 1e-9);
}

// Earlier tests may already have initialised the shared state, so the notification count is
// checked only when starting uninitialised. After end() the state stays initialised, so a second
// initAsynchronously makes no manager. The closing configure call sets
// kAMM_FxPlusMusicIfNoOtherAudio for whatever uses the manager next.
TEST_F(ManagerTest, AsynchronousInitialisationMakesTheManagerOnce) {
  int initialised = 0;
  host::NotificationCenter::defaultCenter().addObserver(
      &initialised, e2daudio::kCDN_AudioManagerInitialised, [&](const void*) { ++initialised; });
  bool fresh = CDAudioManager::sharedManagerState() == e2daudio::kAMStateUninitialised;
  CDAudioManager::initAsynchronously(e2daudio::kAMM_FxPlusMusic);
  CDAudioManager::waitForAsynchronousInitialisation();
  EXPECT_EQ(CDAudioManager::sharedManagerState(), e2daudio::kAMStateInitialised);
  if (fresh) {
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(manager()->willPlayBackgroundMusic());
  }
  CDAudioManager::end();
  EXPECT_EQ(CDAudioManager::sharedManagerState(), e2daudio::kAMStateInitialised);
  CDAudioManager::initAsynchronously(e2daudio::kAMM_FxOnly);  // does nothing now
  CDAudioManager::waitForAsynchronousInitialisation();
  EXPECT_EQ(CDAudioManager::existingManager(), nullptr);
  host::NotificationCenter::defaultCenter().removeObserver(&initialised);
  CDAudioManager::configure(e2daudio::kAMM_FxPlusMusicIfNoOtherAudio);
}

}  // namespace
