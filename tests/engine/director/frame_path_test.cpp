// The whole path a game sees, end to end: an application launches with a
// headless platform view and a letter-boxed design resolution, the frame
// driver runs the director's frames, and SDL mouse and key events fed to the
// host surface reach a layer of the running scene in design units.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director_test_support.h"
#include "engine/actions/CCScheduler.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCSet.h"
#include "engine/director/CCApplication.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCDirectorCaller.h"
#include "engine/director/CCEGLView.h"
#include "engine/input/CCTouch.h"
#include "engine/platform/EAGLView.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCScene.h"

using directortest::DirectorTest;
using directortest::ManualClock;
using e2d::CCDirector;
using e2d::CCDirectorCaller;

namespace {

struct SeenTouch {
  std::string phase;
  float x, y;  // view location, design units, origin top-left
  float glX, glY;
};

class InputLayer : public e2d::CCLayer {
 public:
  std::vector<SeenTouch> seen;
  int backKeys = 0;
  void touchSetBegan(e2d::CCSet* s, e2d::CCEvent*) override { note("began", s); }
  void touchSetMoved(e2d::CCSet* s, e2d::CCEvent*) override { note("moved", s); }
  void touchSetEnded(e2d::CCSet* s, e2d::CCEvent*) override { note("ended", s); }
  void touchSetCancelled(e2d::CCSet* s, e2d::CCEvent*) override { note("cancelled", s); }
  void backKeyPressed() override { ++backKeys; }

 private:
  void note(const char* phase, e2d::CCSet* s) {
    for (e2d::CCObject* o : *s) {
      const e2d::CCPos2 p = static_cast<e2d::CCTouch*>(o)->getViewLocation();
      const e2d::CCPos2 gl = CCDirector::shared()->viewPointToGL(p);
      seen.push_back({phase, p.x, p.y, gl.x, gl.y});
    }
  }
};

// Launch makes the platform view, fits a 480 x 320 design area into the
// 568 x 320 surface (bars of 44 pixels left and right) and starts a scene
// whose layer takes touches and keys.
class GameApplication : public e2d::CCApplication {
 public:
  bool launchFinished() override {
    platform = e2d::EAGLView::viewWithFrame(e2d::CCArea(0, 0, 568, 320));
    if (platform == nullptr) return false;
    platform->retainRef();
    e2d::CCEGLView& view = e2d::CCEGLView::shared();
    view.bindPlatformView(platform);
    view.resizeFrame(float(platform->getWidth()), float(platform->getHeight()));
    view.applyDesignResolution(480, 320, e2d::kPolicyFit);
    CCDirector::shared()->attachGLView(&view);

    e2d::CCScene* scene = e2d::CCScene::createScene();
    layer = new InputLayer();
    layer->initialise();
    layer->setTouchInputEnabled(true);
    layer->setKeypadInputEnabled(true);
    scene->addChild(layer);
    CCDirector::shared()->startWithScene(scene);
    return true;
  }
  void enteredBackground() override {}
  void willEnterForeground() override {}
  void restoreAudioLevels() override {}
  void muteAudioLevels() override {}

  e2d::EAGLView* platform = nullptr;
  InputLayer* layer = nullptr;  // owned by the scene
};

class FramePathTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Offscreen);
    CCDirectorCaller::destroy();
    CCDirectorCaller::useClock(&ManualClock::shared());
  }
  void TearDown() override {
    e2d::CCEGLView::shared().closeView();  // also ends the frame driver
    CCDirectorCaller::useClock(nullptr);
    DirectorTest::TearDown();
    if (app.platform != nullptr) app.platform->releaseRef();
    e2d::CCAutoreleasePoolStack::shared()->current()->drain();
    e2d::EAGLView::setSurfaceKind(host::GLSurfaceOptions::Kind::Automatic);
  }

  // One refresh period later, the driver runs a frame.
  bool frame() {
    clock().advance(1.0 / 60);
    return CCDirectorCaller::shared()->driver().tick();
  }
  void feed(const SDL_Event& e) { app.platform->context()->handleEvent(e); }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    feed(e);
  }
  void key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    feed(e);
  }

  GameApplication app;
};

}  // namespace

TEST_F(FramePathTest, MouseAndEscapeReachTheRunningLayerInDesignUnits) {
  ASSERT_EQ(app.launch(), 0);
  ASSERT_NE(app.platform, nullptr) << host::GLSurface::lastError();
  ASSERT_NE(app.layer, nullptr);
  EXPECT_FLOAT_EQ(CCDirector::shared()->getWindowSize().width, 480);
  EXPECT_FLOAT_EQ(CCDirector::shared()->getWindowSize().height, 320);

  // Before the first frame the scene is not running: the layer hears nothing.
  mouse(SDL_MOUSEBUTTONDOWN, 144, 100);
  mouse(SDL_MOUSEBUTTONUP, 144, 100);
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_TRUE(app.layer->seen.empty());
  EXPECT_EQ(app.layer->backKeys, 0);

  // The driver runs the director's frame: the scene starts and the layer
  // registers with the dispatchers the view feeds.
  ASSERT_TRUE(frame());
  EXPECT_EQ(CCDirector::shared()->getActiveScene(), app.layer->getParent());
  EXPECT_TRUE(app.layer->isRunning());

  // Pixel (144, 100) is 100 design units right of the left bar.
  mouse(SDL_MOUSEBUTTONDOWN, 144, 100);
  mouse(SDL_MOUSEBUTTONUP, 164, 300);
  ASSERT_EQ(app.layer->seen.size(), 2u);
  const struct {
    const char* phase;
    float x, y, glX, glY;
  } want[] = {{"began", 100, 100, 100, 220}, {"ended", 120, 300, 120, 20}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(want[i].phase);
    EXPECT_EQ(app.layer->seen[i].phase, want[i].phase);
    EXPECT_NEAR(app.layer->seen[i].x, want[i].x, 1e-3);
    EXPECT_NEAR(app.layer->seen[i].y, want[i].y, 1e-3);
    // Un-projecting through the default perspective in floats is good to a
    // fraction of a unit.
    EXPECT_NEAR(app.layer->seen[i].glX, want[i].glX, 0.5);
    EXPECT_NEAR(app.layer->seen[i].glY, want[i].glY, 0.5);
  }

  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_EQ(app.layer->backKeys, 1);

  // Frames keep coming at the driver's pace.
  EXPECT_TRUE(frame());
}

namespace {
// Closes the GL view from inside the frame it runs in.
struct ClosingTarget : e2d::CCObject {
  void onUpdate(float) override {
    ++frames;
    e2d::CCEGLView::shared().closeView();
  }
  int frames = 0;
};
}  // namespace

// Closing the view stops the driver; doing so from inside one of its own
// frames must finish that frame cleanly and run no more.
TEST_F(FramePathTest, ClosingTheViewDuringAFrameEndsTheLoopCleanly) {
  ASSERT_EQ(app.launch(), 0);
  ASSERT_NE(app.platform, nullptr) << host::GLSurface::lastError();
  ASSERT_TRUE(frame());
  auto* closing = new ClosingTarget();
  CCDirector::shared()->getScheduler()->addFrameUpdate(closing, 0, false);
  host::FrameDriver& driver = CCDirectorCaller::shared()->driver();
  clock().advance(1.0 / 60);
  EXPECT_TRUE(driver.tick());
  EXPECT_EQ(closing->frames, 1);
  // A new caller has no link until the loop is started again.
  EXPECT_FALSE(frame());
  EXPECT_EQ(closing->frames, 1);
  CCDirector::shared()->getScheduler()->removeFrameUpdate(closing);
  closing->releaseRef();
}
