// The host's SDL events reach the engine's dispatchers through the platform
// view and the GL view: mouse and finger touches as touch sets in design
// units, Escape and the Android-style back key as the back key.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCSet.h"
#include "engine/director/CCEGLView.h"
#include "engine/input/CCKeypadDelegate.h"
#include "engine/input/CCKeypadDispatcher.h"
#include "engine/input/CCTouch.h"
#include "engine/input/CCTouchDispatcher.h"
#include "engine/platform/EAGLView.h"
#include "tests/engine/input/bound_platform_view.h"

namespace {

// Writes each touch-set callback as the phase name followed by " id@x,y" for each touch, using the
// view location. It also counts back-key presses. The fixture registers one instance with both the
// touch dispatcher and the keypad dispatcher.
class Layer : public e2d::CCObject, public e2d::CCTouchDelegate, public e2d::CCKeypadDelegate {
 public:
  std::vector<std::string> log;
  int backKeys = 0;
  void backKeyPressed() override { ++backKeys; }
  void touchSetBegan(e2d::CCSet* s, e2d::CCEvent*) override { note("began", s); }
  void touchSetMoved(e2d::CCSet* s, e2d::CCEvent*) override { note("moved", s); }
  void touchSetEnded(e2d::CCSet* s, e2d::CCEvent*) override { note("ended", s); }
  void touchSetCancelled(e2d::CCSet* s, e2d::CCEvent*) override { note("cancelled", s); }

 private:
  void note(const char* phase, e2d::CCSet* s) {
    std::string text = phase;
    // Touches are listed in whatever order the set yields them, so a test that puts two touches in
    // one set matches each touch by substring rather than by the whole line.
    for (e2d::CCObject* o : *s) {
      auto* t = static_cast<e2d::CCTouch*>(o);
      char buf[64];
      std::snprintf(buf, sizeof buf, " %d@%g,%g", t->getId(), t->getViewLocation().x, t->getViewLocation().y);
      text += buf;
    }
    log.push_back(text);
  }
};

class HostInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // If binding fails, the ASSERT ends SetUp here. TearDown still runs, and unbind and the null
    // checks there cope with the members that were never set.
    ASSERT_TRUE(bound.bind(568, 320, 284, 160));  // 2 pixels per design unit
    platform = bound.platform;
    touches = bound.touches;
    keys = new e2d::CCKeypadDispatcher();
    // The keypad receiver is attached here and detached first in TearDown, before the dispatcher
    // it points to is released.
    e2d::CCEGLView::shared().attachKeypadReceiver(keys);
    layer = new Layer();
    touches->registerStandardDelegate(layer, 0);
    keys->registerDelegate(layer);
  }
  void TearDown() override {
    e2d::CCEGLView::shared().attachKeypadReceiver(nullptr);
    bound.unbind();
    if (keys) keys->releaseRef();
    if (layer) layer->releaseRef();
  }

  // Hands the event straight to the platform view's context instead of going through SDL's queue,
  // so each event is handled before the next line of the test runs.
  void feed(const SDL_Event& e) { platform->context()->handleEvent(e); }
  void key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    // The state is set to match the type, so a key-down is never marked as released.
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    feed(e);
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events fill different members of the SDL_Event union, so the coordinates
    // go where the given type's reader looks for them.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = 0;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      e.button.which = 0;
    }
    feed(e);
  }
  // Finger coordinates are fractions of the view. For example, 0.5, 0.5 on the 568 x 320 frame is
  // pixel 284,160, which halves to design 142,80.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    feed(e);
  }

  inputtest::BoundPlatformView bound;
  e2d::EAGLView* platform = nullptr;
  e2d::CCTouchDispatcher* touches = nullptr;
  e2d::CCKeypadDispatcher* keys = nullptr;
  Layer* layer = nullptr;
};

TEST_F(HostInputTest, EscapeReachesTheBackKeyHandlerOncePerPress) {
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYDOWN, SDLK_ESCAPE, 1);  // held: repeats do not count
  key(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_EQ(layer->backKeys, 1);
  // The Android back keycode counts as a back press just like Escape.
  key(SDL_KEYDOWN, SDLK_AC_BACK);
  key(SDL_KEYUP, SDLK_AC_BACK);
  EXPECT_EQ(layer->backKeys, 2);
  // Ordinary keys such as a letter or Return never reach the back-key handler.
  key(SDL_KEYDOWN, SDLK_a);
  key(SDL_KEYDOWN, SDLK_RETURN);
  EXPECT_EQ(layer->backKeys, 2);
  // Unregistered, the layer hears no more keys.
  keys->unregisterDelegate(layer);
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  EXPECT_EQ(layer->backKeys, 2);
}

TEST_F(HostInputTest, MouseTouchArrivesInDesignUnits) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
  mouse(SDL_MOUSEMOTION, 110, 80);
  mouse(SDL_MOUSEBUTTONUP, 120, 90);
  // Pixel coordinates halve into design units: 100,60 becomes 50,30, then 55,40 and 60,45. The
  // mouse always appears as touch 0.
  EXPECT_EQ(layer->log, (std::vector<std::string>{"began 0@50,30", "moved 0@55,40", "ended 0@60,45"}));
}

TEST_F(HostInputTest, FingersGetSlotsAndACancelledTouchEndsAsAnEnd) {
  // SDL finger ids 77 and 78 take slots 0 and 1, and the slot is what the touch reports as its id.
  // Finger 78 at 0.25 is pixel 142,80, which is design 71,40.
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 78, 0.25f, 0.25f);
  // Focus lost: the platform cancels the touches; the engine sees them end.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  feed(e);
  ASSERT_EQ(layer->log.size(), 3u);
  EXPECT_EQ(layer->log[0], "began 0@142,80");
  EXPECT_EQ(layer->log[1], "began 1@71,40");
  // rfind with position 0 only matches at the start, so this checks that the line begins with
  // "ended ".
  EXPECT_EQ(layer->log[2].rfind("ended ", 0), 0u) << layer->log[2];
  EXPECT_NE(layer->log[2].find("0@142,80"), std::string::npos);
  EXPECT_NE(layer->log[2].find("1@71,40"), std::string::npos);
  // Both slots are free again.
  finger(SDL_FINGERDOWN, 79, 0, 0);
  // The new finger 79 gets slot 0 again, which shows the cancelled touches released their slots.
  EXPECT_EQ(layer->log.back(), "began 0@0,0");
  // Lifting the finger leaves no touch open going into TearDown.
  finger(SDL_FINGERUP, 79, 0, 0);
}

}  // namespace

namespace {

TEST_F(HostInputTest, ViewWorksThroughThePlatformView) {
  e2d::CCEGLView& view = e2d::CCEGLView::shared();
  EXPECT_TRUE(view.isReady());
  int frames = 0;
  // The handler captures a local by reference, so it is cleared before the test returns and frames
  // goes out of scope.
  platform->setFrameHandler([&frames] { ++frames; });
  // A pixel scale of 3 lays the view out again, giving scales of 3 on both axes and one drawn
  // frame.
  EXPECT_TRUE(view.setPixelScale(3));
  EXPECT_FLOAT_EQ(view.getXScale(), 3);
  EXPECT_FLOAT_EQ(view.getYScale(), 3);
  EXPECT_EQ(frames, 1);  // laid out again: one frame drawn
  view.presentFrame();
  platform->setFrameHandler(nullptr);
  // Closed, the view takes no more touches or keys from the platform view.
  view.closeView();
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  mouse(SDL_MOUSEBUTTONUP, 10, 10);
  // Escape and the mouse press after closeView reach nobody, so the counters stay at their
  // starting values.
  EXPECT_EQ(layer->backKeys, 0);
  EXPECT_TRUE(layer->log.empty());
}

}  // namespace
