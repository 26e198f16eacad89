// The application object and the frame driver binding: launch, the main
// loop's pacing on a hand-stepped clock (60 frames a second running, four
// while paused), one link however often it is started, the language number.
#include <gtest/gtest.h>

#include "director_test_support.h"
#include "engine/director/CCApplication.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCDirectorCaller.h"
#include "engine/director/CCEGLView.h"
#include "host/main_queue.h"

using directortest::DirectorTest;
using directortest::ManualClock;
using e2d::CCDirector;
using e2d::CCDirectorCaller;

namespace {

class TestApplication : public e2d::CCApplication {
 public:
  explicit TestApplication(bool start) : start_(start) {}
  bool launchFinished() override {
    ++launches;
    if (start_) CCDirector::shared()->startWithScene(e2d::CCScene::createScene());
    return start_;
  }
  void enteredBackground() override {}
  void willEnterForeground() override {}
  void restoreAudioLevels() override {}
  void muteAudioLevels() override {}

  int launches = 0;

 private:
  bool start_;
};

// Each test gets a fresh driver paced by the manual clock.
class ApplicationTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    CCDirectorCaller::destroy();
    CCDirectorCaller::useClock(&ManualClock::shared());
  }
  void TearDown() override {
    CCDirectorCaller::destroy();
    CCDirectorCaller::useClock(nullptr);
    DirectorTest::TearDown();
  }

  // Steps the clock through `seconds` in small steps, ticking the driver;
  // answers how many frames ran.
  int runFor(double seconds) {
    int frames = 0;
    const int steps = static_cast<int>(seconds * 240 + 0.5);
    for (int i = 0; i < steps; ++i) {
      clock().advance(1.0 / 240);
      if (CCDirectorCaller::shared()->driver().tick()) ++frames;
    }
    return frames;
  }
};

}  // namespace

TEST_F(ApplicationTest, RegistersItselfWhileItLives) {
  EXPECT_EQ(e2d::CCApplication::shared(), nullptr);
  {
    TestApplication app(false);
    EXPECT_EQ(e2d::CCApplication::shared(), &app);
    EXPECT_EQ(app.targetPlatform(), 4);
  }
  EXPECT_EQ(e2d::CCApplication::shared(), nullptr);
}

TEST_F(ApplicationTest, LaunchThatDeclinesStartsNoLoopAndStillReturnsZero) {
  TestApplication app(false);
  EXPECT_EQ(app.launch(), 0);
  EXPECT_EQ(app.launches, 1);
  EXPECT_FALSE(CCDirectorCaller::shared()->driver().isScheduled());
  EXPECT_EQ(runFor(0.5), 0);
}

TEST_F(ApplicationTest, MainLoopRunsSixtyFramesASecondAndFourWhilePaused) {
  TestApplication app(true);
  EXPECT_EQ(app.launch(), 0);
  CCDirector* director = CCDirector::shared();
  EXPECT_EQ(CCDirectorCaller::shared()->interval(), 1);

  const uint32_t before = director->getFrameCount();
  EXPECT_EQ(runFor(1.0), 60);
  EXPECT_EQ(director->getFrameCount(), before + 60);

  director->pauseRunning();
  EXPECT_EQ(CCDirectorCaller::shared()->interval(), 15);
  EXPECT_EQ(runFor(1.0), 4);

  director->resumeRunning();
  EXPECT_EQ(CCDirectorCaller::shared()->interval(), 1);
  EXPECT_EQ(runFor(0.5), 30);

  // "e2d.fps" 30 in effect: every second refresh.
  director->setFrameInterval(1.0 / 30);
  EXPECT_EQ(CCDirectorCaller::shared()->interval(), 2);
  EXPECT_EQ(runFor(1.0), 30);
  director->setFrameInterval(1.0 / 60);
}

TEST_F(ApplicationTest, TwoMainLoopStartsLeaveOneRunningDriver) {
  TestApplication app(true);
  app.launch();
  CCDirectorCaller::shared()->startMainLoop();
  CCDirectorCaller::shared()->startMainLoop();
  EXPECT_EQ(runFor(1.0), 60) << "one link: one frame per refresh, not two";
}

TEST_F(ApplicationTest, IntervalsBelowOneRefreshStillDrawEveryRefresh) {
  TestApplication app(true);
  app.launch();
  CCDirector::shared()->setFrameInterval(0.01);
  EXPECT_EQ(CCDirectorCaller::shared()->interval(), 1);
  EXPECT_EQ(runFor(1.0), 60);
  CCDirector::shared()->setFrameInterval(1.0 / 60);
}

TEST_F(ApplicationTest, StoppedFrameTimerOnlyStoresTheInterval) {
  TestApplication app(true);
  app.launch();
  CCDirector* director = CCDirector::shared();
  director->stopFrameTimer();
  const uint32_t before = director->getFrameCount();
  director->setFrameInterval(1.0 / 30);
  EXPECT_EQ(CCDirectorCaller::shared()->interval(), 1) << "the link is not rebuilt";
  EXPECT_EQ(runFor(0.5), 30) << "the link keeps firing";
  EXPECT_EQ(director->getFrameCount(), before) << "but the director skips the frames";
  director->startFrameTimer();
  EXPECT_EQ(CCDirectorCaller::shared()->interval(), 2);
  director->setFrameInterval(1.0 / 60);
}

TEST_F(ApplicationTest, EachFrameRunsTheTasksPostedForTheMainThread) {
  TestApplication app(true);
  app.launch();
  int ran = 0;
  host::MainQueue::shared().post([&ran] { ++ran; });
  host::MainQueue::shared().post([&ran] { ++ran; });
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(runFor(1.0 / 60), 1);
  EXPECT_EQ(ran, 2);
}

TEST_F(ApplicationTest, ClosingTheViewStopsTheFrameDriver) {
  TestApplication app(true);
  app.launch();
  ASSERT_TRUE(CCDirectorCaller::shared()->driver().isScheduled());
  e2d::CCEGLView::shared().closeView();
  EXPECT_FALSE(CCDirectorCaller::shared()->driver().isScheduled()) << "a new, idle driver";
  EXPECT_EQ(runFor(0.5), 0);
}

TEST(Application, LanguageNumberOfALocaleIdentifier) {
  struct Case {
    const char* identifier;
    int32_t number;
  };
  const Case cases[] = {{"zh-Hans-CN", 0}, {"zh-Hant-CN", 1}, {"zh-Hans", 2},
                        {"en-US", 2},      {"", 2},           {nullptr, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(e2d::CCApplication::languageNumberFor(c.identifier), c.number)
        << (c.identifier ? c.identifier : "(null)");
  }
}
