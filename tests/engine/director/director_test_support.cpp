#include "director_test_support.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "tests/support/headless_gl.h"

namespace directortest {

namespace {
void readManualClock(e2d::CCTimeValue* now) {
  const double t = ManualClock::shared().seconds;
  now->seconds = static_cast<int64_t>(t);
  now->microseconds = static_cast<int32_t>((t - static_cast<double>(now->seconds)) * 1e6 + 0.5);
}
}  // namespace

ManualClock& ManualClock::shared() {
  static ManualClock clock;
  return clock;
}

void ManualClock::install() { e2d::setTimeOfDaySource(&readManualClock); }

void ManualClock::uninstall() { e2d::setTimeOfDaySource(nullptr); }

RecordingScene* RecordingScene::create(const std::string& name, EventLog* log) {
  auto* scene = new RecordingScene(name, log);
  scene->initialise();
  scene->releaseLater();
  return scene;
}

void RecordingScene::enterRunningScene() {
  record("enter");
  CCScene::enterRunningScene();
}
void RecordingScene::enterTransitionFinished() {
  record("entered");
  CCScene::enterTransitionFinished();
}
void RecordingScene::exitTransitionStarted() {
  record("exiting");
  CCScene::exitTransitionStarted();
}
void RecordingScene::exitRunningScene() {
  record("exit");
  CCScene::exitRunningScene();
}
void RecordingScene::drawSelf() { record("visit"); }

void DirectorTest::SetUp() {
  // Frames issue GL calls: a current context for every test.
  ASSERT_NE(zarntest::headlessSurface(480, 320), nullptr) << host::GLSurface::lastError();
  clock().install();
  e2d::CCDirector::shared();
}

void DirectorTest::TearDown() {
  e2d::CCDirector* director = e2d::CCDirector::shared();
  director->resumeRunning();
  director->setStatisticsShown(false);
  // Let the test's scene leave the running tree for a plain one.
  director->pushSceneOnStack(e2d::CCScene::createScene());
  director->switchToNextScene();
  director->attachGLView(nullptr);
  director->stopFrameTimer();
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
  ManualClock::uninstall();
}

}  // namespace directortest
