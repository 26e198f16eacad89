#include <gtest/gtest.h>

#include "engine/base/CCSet.h"
#include "engine/director/CCDirector.h"
#include "engine/input/CCTouch.h"
#include "engine/input/CCTouchDispatcher.h"
#include "engine/scene/CCScene.h"
#include "game/app/AlertOverlay.h"
#include "tests/support/engine_gl.h"

namespace {

// An alert with three buttons on a running scene, as the rating prompt
// shows it.
class AlertButtonsTest : public zarntest::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    if (HasFatalFailure()) return;
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->setWindowSize(e2d::CCExtent(568, 320));
    director->pushSceneOnStack(e2d::CCScene::createScene());
    director->switchToNextScene();
  }
  void TearDown() override {
    e2d::CCDirector* director = e2d::CCDirector::shared();
    director->pushSceneOnStack(e2d::CCScene::createScene());
    director->switchToNextScene();
    director->setWindowSize(e2d::CCExtent(0, 0));
    EngineGLTest::TearDown();
  }
  // A tap at a point of the view (design units, origin top left).
  static void tap(const e2d::CCPos2& p) {
    auto* touch = new e2d::CCTouch();
    touch->updatePosition(7, p.x, p.y);
    auto* set = new e2d::CCSet();
    set->insert(touch);
    touch->releaseRef();
    e2d::CCTouchDispatcher* dispatcher = e2d::CCDirector::shared()->getTouchDispatcher();
    dispatcher->deliverBegan(set, nullptr);
    dispatcher->deliverEnded(set, nullptr);
    set->releaseRef();
  }
  static e2d::CCPos2 centre(const e2d::CCArea& a) {
    return e2d::CCPos2(a.origin.x + a.size.width / 2, a.origin.y + a.size.height / 2);
  }
};

TEST_F(AlertButtonsTest, EachButtonAnswersWithItsIndex) {
  for (int wanted : {0, 1, 2}) {
    SCOPED_TRACE(wanted);
    AlertOverlay overlay;
    int pressed = -1;
    AlertView alert;
    alert.title = "t";
    alert.button = "No";
    alert.otherButtons = {"Yes", "Later"};
    alert.delegate = [&pressed](int index) { pressed = index; };
    overlay.show(alert);
    // Side by side, left to right, not overlapping.
    for (int i = 0; i < 3; ++i) EXPECT_GT(overlay.buttonArea(i).size.width, 0.0f);
    EXPECT_LT(overlay.buttonArea(0).origin.x + overlay.buttonArea(0).size.width,
              overlay.buttonArea(1).origin.x);
    EXPECT_LT(overlay.buttonArea(1).origin.x + overlay.buttonArea(1).size.width,
              overlay.buttonArea(2).origin.x);
    EXPECT_EQ(overlay.buttonArea(3).size.width, 0.0f);
    tap(centre(overlay.buttonArea(wanted)));
    EXPECT_EQ(pressed, wanted);
    EXPECT_FALSE(overlay.isShowing());
  }
}

TEST_F(AlertButtonsTest, AOneButtonAlertKeepsItsCentredButton) {
  AlertOverlay overlay;
  overlay.show(AlertView{"t", "m", "OK", nullptr});
  const e2d::CCArea& a = overlay.buttonArea();
  EXPECT_FLOAT_EQ(a.origin.x + a.size.width / 2, 284.0f);
  EXPECT_EQ(overlay.buttonArea(1).size.width, 0.0f);
}

}  // namespace
