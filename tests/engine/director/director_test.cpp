// The director: the shared instance and its settings, the frame step on a
// hand-stepped clock, pause and resume, the scene switch order, the
// statistics overlay and the view-to-GL conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "director_test_support.h"
#include "engine/actions/CCScheduler.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCString.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCDisplayLinkDirector.h"
#include "engine/input/CCTouchDispatcher.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "engine/render/QuadBatcher.h"
#include "engine/scene/CCLabelAtlas.h"
#include "engine/scene/CCLabelTTF.h"
#include "engine/scene/CCLabelTextCache.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "tests/support/headless_gl.h"

using directortest::DirectorTest;
using directortest::EventLog;
using directortest::RecordingScene;
using directortest::RecordingView;
using directortest::TickTarget;
using e2d::CCDirector;

namespace {

// An object that notes its end.
class Marker : public e2d::CCObject {
 public:
  explicit Marker(bool* freed) : freed_(freed) {}
  ~Marker() override { *freed_ = true; }

 private:
  bool* freed_;
};

// Pixels of the current surface whose red channel is lit.
int litPixels() {
  int lit = 0;
  std::vector<uint8_t> rgba = zarntest::readAllPixels();
  for (size_t i = 0; i < rgba.size(); i += 4) {
    if (rgba[i] > 128) ++lit;
  }
  return lit;
}

// With a view of 480 x 320 attached and a per-frame target that logs ticks.
class DirectorFrames : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    CCDirector::shared()->attachGLView(&view);
    target = new TickTarget(&log);
    CCDirector::shared()->getScheduler()->addFrameUpdate(target, 0, false);
  }
  void TearDown() override {
    CCDirector::shared()->getScheduler()->removeFrameUpdate(target);
    target->releaseRef();
    DirectorTest::TearDown();
  }
  RecordingView view{480, 320, &log};
  TickTarget* target = nullptr;
};

}  // namespace

TEST(Director, SharedInstanceIsMadeOnceWithItsServices) {
  CCDirector* director = CCDirector::shared();
  EXPECT_EQ(CCDirector::shared(), director);
  EXPECT_NE(dynamic_cast<e2d::CCDisplayLinkDirector*>(director), nullptr);
  EXPECT_NE(director->getScheduler(), nullptr);
  EXPECT_NE(director->getActionManager(), nullptr);
  EXPECT_NE(director->getTouchDispatcher(), nullptr);
  EXPECT_NE(director->getKeypadDispatcher(), nullptr);
  EXPECT_NE(director->getAccelerometer(), nullptr);
  EXPECT_FLOAT_EQ(director->getPixelScale(), 1.0f);
  EXPECT_EQ(director->classTypeId(), e2d::hashClassName(typeid(CCDirector).name()));
}

class DirectorTextures : public zarntest::GLTest {};

TEST_F(DirectorTextures, TexturesMeasurePointsInTheSharedDirectorsPixelScale) {
  const unsigned char texels[4 * 4 * 4] = {};
  e2d::CCConfiguration::shared()->probeGLCapabilities();
  auto* texture = new e2d::CCTexture2D();
  ASSERT_TRUE(texture->initFromPixels(texels, e2d::kCCPixelFormatRGBA8888, 4, 4, e2d::CCExtent(4, 2)));
  CCDirector::shared()->setPixelScale(2.0f);
  EXPECT_FLOAT_EQ(texture->pointSize().width, 2.0f);
  EXPECT_FLOAT_EQ(texture->pointSize().height, 1.0f);
  // Another director's scale is its own.
  auto* other = new e2d::CCDisplayLinkDirector();
  ASSERT_TRUE(other->initialise());
  other->setPixelScale(4.0f);
  EXPECT_FLOAT_EQ(texture->pointSize().width, 2.0f);
  other->releaseRef();
  e2d::CCAutoreleasePoolStack::shared()->pop();
  CCDirector::shared()->setPixelScale(1.0f);
  EXPECT_FLOAT_EQ(texture->pointSize().width, 4.0f);
  texture->releaseRef();
}

TEST(Director, ReadsItsConfigurationKeysOnceWhenInitialised) {
  struct Case {
    const char* key;
    e2d::CCObject* value;  // null: the key is absent
    double interval;
    int32_t projection;
    bool statistics;
  };
  const Case cases[] = {
      {"e2d.fps", nullptr, 1.0 / 60, e2d::kProjection3D, false},
      {"e2d.fps", new e2d::CCDouble(30), 1.0 / 30, e2d::kProjection3D, false},
      {"e2d.gl.projection", new e2d::CCString("2d"), 1.0 / 60, e2d::kProjection2D, false},
      {"e2d.gl.projection", new e2d::CCString("custom"), 1.0 / 60, e2d::kProjectionCustom, false},
      // Upper case matches nothing and leaves the zero mode.
      {"e2d.gl.projection", new e2d::CCString("2D"), 1.0 / 60, e2d::kProjection2D, false},
      {"e2d.display_fps", new e2d::CCBool(true), 1.0 / 60, e2d::kProjection3D, true},
  };
  e2d::CCDictionary* values = e2d::CCConfiguration::shared()->values();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    if (c.value != nullptr) {
      values->putByString(c.value, c.key);
      c.value->releaseRef();
    }
    auto* director = new e2d::CCDisplayLinkDirector();
    ASSERT_TRUE(director->initialise());
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), c.interval);
    EXPECT_EQ(director->getProjectionMode(), c.projection);
    EXPECT_EQ(director->isStatisticsShown(), c.statistics);
    director->releaseRef();
    e2d::CCAutoreleasePoolStack::shared()->pop();
    values->eraseByString(c.key);
  }
}

TEST(Director, PixelFormatForPngSetsTheDefaultTextureFormat) {
  struct Case {
    const char* text;
    e2d::CCPixelFormat expected;
  };
  const Case cases[] = {{"rgba4444", e2d::kCCPixelFormatRGBA4444},
                        {"rgba5551", e2d::kCCPixelFormatRGB5A1},
                        {"unknown", e2d::kCCPixelFormatRGB5A1},  // unchanged
                        {"rgba8888", e2d::kCCPixelFormatRGBA8888}};
  e2d::CCDictionary* values = e2d::CCConfiguration::shared()->values();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto* text = new e2d::CCString(c.text);
    values->putByString(text, "e2d.texture.pixel_format_for_png");
    text->releaseRef();
    CCDirector::shared()->loadDefaultSettings();
    EXPECT_EQ(e2d::CCTexture2D::defaultPixelFormat(), c.expected);
  }
  values->eraseByString("e2d.texture.pixel_format_for_png");
  CCDirector::shared()->loadDefaultSettings();
}

TEST_F(DirectorTest, FrameDeltaFollowsTheClockAndNeverGoesBelowZero) {
  CCDirector* director = CCDirector::shared();
  director->startFrameTimer();
  struct Step {
    double advance;
    float delta;
  };
  const Step steps[] = {
      {1.0 / 60, 1.0f / 60},
      {0.25, 0.25f},
      {-0.5, 0.0f},  // time runs backwards: 0, and the frame clock moves back too
      {0.1, 0.1f},
      {100.0, 100.0f},  // a stall is one long delta
  };
  for (const Step& step : steps) {
    clock().advance(step.advance);
    director->mainLoopStep();
    EXPECT_NEAR(director->getFrameDelta(), step.delta, 1e-4) << "after " << step.advance;
  }
}

TEST_F(DirectorTest, FirstFrameAfterResumeMeasuresFromTheResume) {
  CCDirector* director = CCDirector::shared();
  director->startFrameTimer();
  clock().advance(0.02);
  director->mainLoopStep();
  director->pauseRunning();
  clock().advance(30.0);
  director->resumeRunning();
  EXPECT_EQ(director->getFrameDelta(), 0.0f);
  clock().advance(0.01);
  director->mainLoopStep();
  EXPECT_NEAR(director->getFrameDelta(), 0.01f, 1e-4);
}

TEST_F(DirectorFrames, EachFrameTicksSwitchesVisitsPresentsAndDrains) {
  CCDirector* director = CCDirector::shared();

  director->startWithScene(RecordingScene::create("A", &log));
  bool freed = false;
  (new Marker(&freed))->releaseLater();
  const uint32_t frames = director->getFrameCount();
  clock().advance(1.0 / 60);
  director->mainLoopStep();

  EXPECT_EQ(log, (EventLog{"tick", "A:enter", "A:entered", "A:visit", "present"}));
  EXPECT_NEAR(target->lastDelta, 1.0f / 60, 1e-4);
  EXPECT_EQ(director->getFrameCount(), frames + 1);
  EXPECT_TRUE(freed) << "the autorelease pool is drained after the frame";

  log.clear();
  clock().advance(1.0 / 60);
  director->mainLoopStep();
  EXPECT_EQ(log, (EventLog{"tick", "A:visit", "present"}));
}

TEST_F(DirectorFrames, StoppedTimerSkipsFramesAndPauseStopsOnlyTheScheduler) {
  CCDirector* director = CCDirector::shared();
  director->startWithScene(RecordingScene::create("A", &log));
  director->mainLoopStep();
  log.clear();

  director->stopFrameTimer();
  director->mainLoopStep();
  EXPECT_TRUE(log.empty());

  director->startFrameTimer();
  director->pauseRunning();
  EXPECT_DOUBLE_EQ(director->getFrameInterval(), 0.25);
  clock().advance(0.25);
  director->mainLoopStep();
  EXPECT_EQ(log, (EventLog{"A:visit", "present"})) << "drawn, but nothing ticks";

  log.clear();
  director->pauseRunning();  // a second pause changes nothing
  director->resumeRunning();
  EXPECT_DOUBLE_EQ(director->getFrameInterval(), 1.0 / 60);
  director->mainLoopStep();
  EXPECT_EQ(log, (EventLog{"tick", "A:visit", "present"}));
}

TEST_F(DirectorTest, PushingAndReplacingScenesExitsAndEntersInOrder) {
  CCDirector* director = CCDirector::shared();
  auto* a = RecordingScene::create("A", &log);
  auto* b = RecordingScene::create("B", &log);
  director->pushSceneOnStack(a);
  director->switchToNextScene();
  log.clear();

  // The running scene pushed again leaves and comes back; the stack holds
  // it twice.
  const uint32_t stacked = director->getSceneStack()->itemCount();
  director->pushSceneOnStack(a);
  EXPECT_EQ(director->getSceneStack()->itemCount(), stacked + 1);
  director->switchToNextScene();
  EXPECT_EQ(log, (EventLog{"A:exiting", "A:exit", "A:enter", "A:entered"}));
  EXPECT_EQ(director->getActiveScene(), a);

  log.clear();
  director->pushSceneOnStack(b);
  EXPECT_EQ(director->getActiveScene(), a) << "the switch waits for the next frame";
  director->switchToNextScene();
  EXPECT_EQ(log, (EventLog{"A:exiting", "A:exit", "B:enter", "B:entered"}));
  EXPECT_EQ(director->getActiveScene(), b);
  EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorFrames, StatisticsOverlayDrawsItsNumbersWhenShown) {
  CCDirector* director = CCDirector::shared();
  ASSERT_NE(director->frameRateLabel(), nullptr) << "the digits image decodes";
  // The digits are uploaded as RGBA4444 without changing the default format.
  e2d::CCTexture2D* digits = e2d::CCTextureCache::shared()->findTexture("cc_fps_images");
  ASSERT_NE(digits, nullptr);
  EXPECT_EQ(digits->pixelFormat(), e2d::kCCPixelFormatRGBA4444);
  EXPECT_EQ(digits->pixelWidth(), 256u);
  EXPECT_EQ(e2d::CCTexture2D::defaultPixelFormat(), e2d::kCCPixelFormatRGBA8888);
  EXPECT_EQ(e2d::fpsDigitsImageLength(), 6953u);
  director->applyProjection(e2d::kProjection2D);
  director->startWithScene(e2d::CCScene::createScene());

  // Off: nothing lit.
  for (int i = 0; i < 3; ++i) {
    clock().advance(1.0 / 60);
    director->mainLoopStep();
  }
  EXPECT_EQ(litPixels(), 0);

  director->setStatisticsShown(true);
  for (int i = 0; i < 40; ++i) {
    clock().advance(1.0 / 60);
    director->mainLoopStep();
  }
  // The texts changed once more than half a second had gathered.
  EXPECT_NEAR(director->getFrameRate(), 60.0f, 0.5f);
  EXPECT_EQ(std::string(director->frameRateLabel()->getText()).substr(0, 2), "60");
  EXPECT_STREQ(director->secondsPerFrameLabel()->getText(), "0.000");
  // The counter the overlay shows is reset every frame.
  EXPECT_EQ(e2d::drawCallCount, 0u);

  // The three labels sit at the bottom left, frame rate lowest.
  const int lit = litPixels();
  EXPECT_GT(lit, 100);
  bool lowLeftLit = false;
  for (int y = 0; y < 32 && !lowLeftLit; ++y) {
    for (int x = 0; x < 48 && !lowLeftLit; ++x) lowLeftLit = zarntest::readPixel(x, y).r > 128;
  }
  EXPECT_TRUE(lowLeftLit);
  EXPECT_EQ(zarntest::readPixel(400, 300).r, 0);
}

namespace {
// Stalls the frame it runs in for days (once), and inflates the draw count.
struct StallingTarget : e2d::CCObject {
  void onUpdate(float) override {
    if (stall) directortest::ManualClock::shared().advance(400000.0);
    stall = false;
    e2d::drawCallCount = 4000000000u;
  }
  bool stall = true;
};
}  // namespace

TEST_F(DirectorFrames, StatisticsTextsStayInsideTheirBuffer) {
  CCDirector* director = CCDirector::shared();
  director->applyProjection(e2d::kProjection2D);
  director->setStatisticsShown(true);
  director->startWithScene(e2d::CCScene::createScene());
  auto* stalling = new StallingTarget();
  director->getScheduler()->addFrameUpdate(stalling, 0, false);

  // Frame 1 stalls; frame 2 shows its time, and a ten-digit draw count.
  for (int frame = 0; frame < 2; ++frame) {
    clock().advance(0.6);
    director->mainLoopStep();
  }
  director->getScheduler()->removeFrameUpdate(stalling);
  stalling->releaseRef();

  const std::string spf = director->secondsPerFrameLabel()->getText();
  const std::string draws = director->drawCountLabel()->getText();
  EXPECT_EQ(spf, "400000.00") << "cut to the buffer";
  EXPECT_EQ(draws, "400000000");
  EXPECT_LE(std::strlen(director->frameRateLabel()->getText()), 9u);
}

TEST_F(DirectorFrames, ViewSetsTheWindowSizeAndConvertsViewPoints) {
  CCDirector* director = CCDirector::shared();
  EXPECT_EQ(director->getGLView(), &view);
  EXPECT_FLOAT_EQ(director->getWindowSize().width, 480);
  EXPECT_EQ(view.touchReceiver(), director->getTouchDispatcher());
  EXPECT_TRUE(director->getTouchDispatcher()->isDispatching());

  director->applyProjection(e2d::kProjection2D);
  struct Case {
    e2d::CCPos2 view, gl;
  };
  const Case cases[] = {{{0, 0}, {0, 320}}, {{480, 320}, {480, 0}}, {{240, 80}, {240, 240}}};
  for (const Case& c : cases) {
    const e2d::CCPos2 p = director->viewPointToGL(c.view);
    EXPECT_NEAR(p.x, c.gl.x, 1e-3);
    EXPECT_NEAR(p.y, c.gl.y, 1e-3);
  }

  // A new design resolution reaches the director through the view.
  view.applyDesignResolution(240, 160, e2d::kPolicyFit);
  EXPECT_FLOAT_EQ(director->getWindowSize().width, 240);
  EXPECT_FLOAT_EQ(director->getWindowSize().height, 160);
  EXPECT_FLOAT_EQ(director->getViewSizeInPixels().height, 160);
}

TEST_F(DirectorFrames, ThreeDimensionalProjectionLooksAtTheMiddleOfTheWindow) {
  CCDirector* director = CCDirector::shared();
  director->applyProjection(e2d::kProjection3D);
  EXPECT_EQ(director->getProjectionMode(), e2d::kProjection3D);
  EXPECT_FLOAT_EQ(director->eyeDistance(), 320 / 1.1566f);
  // The eye looks straight at the middle of the window.
  const e2d::CCPos2 middle = director->viewPointToGL(e2d::CCPos2(240, 160));
  EXPECT_NEAR(middle.x, 240, 0.05);
  EXPECT_NEAR(middle.y, 160, 0.05);
  director->applyProjection(e2d::kProjection2D);
}

TEST_F(DirectorFrames, DroppingCachedDataFreesWhatOnlyTheCachesHold) {
  const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                             255, 255, 255, 255, 255, 255, 255, 255};
  auto* image = new e2d::CCImage();
  ASSERT_TRUE(image->initFromRawBytes(white, sizeof white, 2, 2, 8, false));
  e2d::CCTextureCache* textures = e2d::CCTextureCache::shared();
  textures->textureForImage(image, "director-test-unused");
  e2d::CCTexture2D* held = textures->textureForImage(image, "director-test-held");
  held->retainRef();
  image->releaseRef();
  auto* frame = new e2d::CCObject();
  e2d::CCSpriteFrameCache::shared()->frames()->putByString(frame, "director-test-frame");
  frame->releaseRef();
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();

  // Without a view only the path cache goes.
  CCDirector::shared()->attachGLView(nullptr);
  CCDirector::shared()->dropCachedData();
  EXPECT_NE(textures->findTexture("director-test-unused"), nullptr);

  // Rendered label texts and the batcher's atlas page go too.
  e2d::CCLabelTTF::createFromText("dropped", "DejaVu Sans", 12);
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
  EXPECT_GT(e2d::CCLabelTextCache::shared()->entryCount(), 0u);
  e2d::QuadBatcher* batcher = e2d::QuadBatcher::shared();
  e2d::CCTexture2D* small = textures->findTexture("director-test-held");
  e2d::CCTexturedQuad quad{};
  batcher->addQuad(quad, small, GL_ONE, GL_ZERO);
  EXPECT_NE(batcher->atlas().pageName(), 0u);

  CCDirector::shared()->attachGLView(&view);
  CCDirector::shared()->dropCachedData();
  EXPECT_EQ(e2d::CCLabelTextCache::shared()->entryCount(), 0u);
  EXPECT_EQ(e2d::QuadBatcher::shared()->atlas().pageName(), 0u);
  EXPECT_EQ(textures->findTexture("director-test-unused"), nullptr);
  EXPECT_EQ(textures->findTexture("director-test-held"), held);
  EXPECT_EQ(e2d::CCSpriteFrameCache::shared()->frames()->findByString("director-test-frame"), nullptr);
  textures->dropTexture("director-test-held");
  held->releaseRef();
}
