// The music player that stands in for the platform's audio player.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>

#include "audio/CDSoundEngine.h"
#include "audio/MusicPlayer.h"
#include "host/audio_session.h"
#include "host/main_queue.h"
#include "tests/audio/audio_test_support.h"

namespace {

using e2daudio::MusicPlayer;

// Counts callbacks. A successful finish adds 1 and a failed one adds 100, so one total shows both
// how many finishes there were and how they ended. Ending an interruption plays the player again,
// which the interruption test relies on.
class RecordingDelegate : public e2daudio::MusicPlayerDelegate {
 public:
  void audioPlayerDidFinishPlaying(MusicPlayer*, bool ok) override { finished += ok ? 1 : 100; }
  void audioPlayerBeginInterruption(MusicPlayer*) override { ++begins; }
  void audioPlayerEndInterruption(MusicPlayer* p) override {
    ++ends;
    p->play();
  }
  int finished = 0, begins = 0, ends = 0;
};

class MusicPlayerTest : public audiotest::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    engine_ = std::make_unique<e2daudio::CDSoundEngine>();  // gives the player a context
    // Two channels, 16 bits, 8000 Hz and 8000 frames: the load test expects a duration of 1.0 s.
    addWav("one-second.wav", {2, 16, 8000, 8000});
  }
  void TearDown() override {
    engine_.reset();
    AudioTest::TearDown();
  }
  std::unique_ptr<MusicPlayer> make(const std::string& name) {
    // Seeded with a non-empty value, so a successful load must clear the error string and not just
    // leave it alone.
    std::string error = "unset";
    auto p = MusicPlayer::createWithContentsOfFile(dir_.file(name), &error);
    EXPECT_TRUE(error.empty());
    return p;
  }
  std::unique_ptr<e2daudio::CDSoundEngine> engine_;
};

TEST_F(MusicPlayerTest, LoadReportsAnError) {
  std::string error;
  EXPECT_EQ(MusicPlayer::createWithContentsOfFile(dir_.file("none.mp3"), &error), nullptr);
  EXPECT_NE(error.find("none.mp3"), std::string::npos);
  ASSERT_TRUE(dir_.write("bad.mp3", "not a sound"));
  EXPECT_EQ(MusicPlayer::createWithContentsOfFile(dir_.file("bad.mp3"), &error), nullptr);
  EXPECT_FALSE(error.empty());
  auto p = make("one-second.wav");
  ASSERT_NE(p, nullptr);
  EXPECT_DOUBLE_EQ(p->duration(), 1.0);
}

TEST_F(MusicPlayerTest, PlaysThroughItsOwnSourceAndKeepsPositionOnStop) {
  auto p = make("one-second.wav");
  RecordingDelegate d;
  p->setDelegate(&d);
  EXPECT_FALSE(p->isPlaying());
  ASSERT_TRUE(p->play());
  ASSERT_NE(p->alSource(), 0u);
  // The player's OpenAL source is none of the engine's 32, so engine plays cannot take it over.
  for (int i = 0; i < engine_->sourceTotal(); ++i) EXPECT_NE(engine_->sourceInfo(i)->alSource, p->alSource());
  ALint state = 0;
  alGetSourcei(p->alSource(), AL_SOURCE_STATE, &state);
  EXPECT_EQ(state, AL_PLAYING);
  clock_.advance(0.25);
  p->stop();
  alGetSourcei(p->alSource(), AL_SOURCE_STATE, &state);
  EXPECT_NE(state, AL_PLAYING);
  clock_.advance(3);
  // Stopping freezes the position: 3 s pass on the clock but currentTime stays 0.25, and playing
  // resumes from there.
  EXPECT_NEAR(p->currentTime(), 0.25, 1e-9);
  p->play();
  clock_.advance(0.5);
  EXPECT_NEAR(p->currentTime(), 0.75, 1e-9);
  p->setVolume(0.4f);
  ALfloat gain = 0;
  alGetSourcef(p->alSource(), AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.4f);
  clock_.advance(0.5);
  // The 0.75 s position plus 0.5 s passes the 1 s end. update notices this, stops, and rewinds to
  // 0. The finish callback is queued on the main queue and only reaches the delegate when drained:
  // one task, counted as one successful finish.
  p->update();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_DOUBLE_EQ(p->currentTime(), 0.0);
  EXPECT_EQ(host::MainQueue::shared().drain(), 1u);
  EXPECT_EQ(d.finished, 1);
}

TEST_F(MusicPlayerTest, LoopCounts) {
  struct Case {
    int64_t loops;
    double playingAt;  // still playing after this long
    double endedAt;    // finished after this long (0: never)
  } cases[] = {{0, 0.9, 1.01}, {2, 2.9, 3.01}, {-1, 50.0, 0}};
  for (const Case& c : cases) {
    auto p = make("one-second.wav");
    p->setNumberOfLoops(c.loops);
    EXPECT_EQ(p->numberOfLoops(), c.loops);
    const double start = clock_.now();
    p->play();
    clock_.advance(c.playingAt);
    EXPECT_TRUE(p->isPlaying()) << c.loops;
    // currentTime is the position inside the current pass: with 2 loops, 2.9 s into play reads
    // 0.9.
    EXPECT_NEAR(p->currentTime(), c.playingAt - static_cast<int>(c.playingAt), 1e-6);
    if (c.endedAt > 0) {
      // Advances to start + endedAt, taking away the time already advanced.
      clock_.advance(start + c.endedAt - clock_.now());
      EXPECT_FALSE(p->isPlaying()) << c.loops;
    }
    ALint looping = -1;
    alGetSourcei(p->alSource(), AL_LOOPING, &looping);
    EXPECT_EQ(looping, c.loops < 0 ? AL_TRUE : AL_FALSE);
  }
  // Drains the finish callbacks that the ending cases queued.
  host::MainQueue::shared().drain();
}

TEST_F(MusicPlayerTest, InterruptionPausesAndEndIsReported) {
  auto p = make("one-second.wav");
  RecordingDelegate d;
  p->setDelegate(&d);
  auto idle = make("one-second.wav");  // not playing: not told
  RecordingDelegate idleDelegate;
  idle->setDelegate(&idleDelegate);
  p->play();
  clock_.advance(0.2);
  host::AudioSession::shared().beginInterruption();
  // Only a playing player is paused and told. The 5 s spent interrupted do not move its position,
  // so it resumes at 0.2.
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(d.begins, 1);
  clock_.advance(5);
  host::AudioSession::shared().endInterruption();
  EXPECT_EQ(d.ends, 1);
  EXPECT_TRUE(p->isPlaying());  // the delegate played it again
  EXPECT_NEAR(p->currentTime(), 0.2, 1e-9);
  EXPECT_EQ(idleDelegate.begins + idleDelegate.ends, 0);
}

TEST_F(MusicPlayerTest, WithoutAContextItRunsSilentlyOnTheClock) {
  ALCcontext* context = alcGetCurrentContext();
  alcMakeContextCurrent(nullptr);
  auto p = make("one-second.wav");
  // With no current context, preparing fails, yet play still succeeds without a source and time
  // runs on the clock alone.
  EXPECT_FALSE(p->prepareToPlay());
  EXPECT_TRUE(p->play());
  EXPECT_EQ(p->alSource(), 0u);
  clock_.advance(0.5);
  EXPECT_TRUE(p->isPlaying());
  p->pause();
  alcMakeContextCurrent(context);
  EXPECT_TRUE(p->play());  // the source is made once a context is there
  EXPECT_NE(p->alSource(), 0u);
  EXPECT_NEAR(p->currentTime(), 0.5, 1e-9);
}

}  // namespace
