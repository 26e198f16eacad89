// The controller's alerts, waiting indicator and orientation answers, on
// the modal overlay of a running scene.
#include <gtest/gtest.h>

#include "engine/actions/CCScheduler.h"
#include "engine/base/CCArray.h"
#include "engine/scene/CCLabelTTF.h"
#include "game/app/BaseSence.h"
#include "game/app/GameViewConTronller.h"
#include "tests/support/recording_controller.h"
#include "tests/game/shell/shell_scene.h"

namespace {

using zarntest::ShellSceneTest;

class AlertsTest : public ShellSceneTest {
 protected:
  // The modal overlay under the running scene, found by its tag; null while no alert or indicator
  // shows.
  e2d::CCNode* overlay() { return scene_->findChildByTag(AlertOverlay::kOverlayTag); }
  // The texts of the overlay's labels, in the order shown.
  std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    // The labels sit in the overlay's child tagged 2; children that are not CCLabelTTF are skipped
    // by the dynamic_cast.
    e2d::CCNode* group = overlay() != nullptr ? overlay()->findChildByTag(2) : nullptr;
    if (group == nullptr) return texts;
    e2d::CCArray* children = group->getChildren();
    for (uint32_t i = 0; i < children->itemCount(); ++i) {
      if (auto* label = dynamic_cast<e2d::CCLabelTTF*>(children->itemAt(i))) texts.emplace_back(label->getText());
    }
    return texts;
  }
  e2d::CCPos2 buttonCentre() {
    const e2d::CCArea& a = controller_.alerts().buttonArea();
    // Origin plus half the size: an area at (100, 40) sized 80 × 30 gives (140, 55).
    return e2d::CCPos2(a.origin.x + a.size.width / 2, a.origin.y + a.size.height / 2);
  }

  // A controller built from default settings, shared by the fixture's tests.
  GameViewConTronller controller_{ControllerSettings()};
};

// One alert to check: show is the controller member that raises it, and controllerDelegate says
// whether pressing its button goes through the controller, seen as eventCode back at 0, the
// director resumed and touches released.
struct AlertCase {
  void (GameViewConTronller::*show)();
  const char* title;
  const char* message;
  const char* button;
  bool controllerDelegate;
};

TEST_F(AlertsTest, EveryAlertShowsItsTextsAndDismissesByItsDelegate) {
  const AlertCase cases[] = {
      {&GameViewConTronller::showNetworkAlert, "", "No available network.Please check your network.", "OK", true},
      {&GameViewConTronller::showBuySuccess, "purchase success", "purchase success!", "ok", false},
      {&GameViewConTronller::showRestoreSuccess, "restore success", "restore success !", "ok", true},
      {&GameViewConTronller::showRestoreFailed, "nothing can restored", "nothing can restroed", "ok", true},
      {&GameViewConTronller::showRestoreCanccel, "restore failed\xEF\xBC\x81", "nothing to restore or user cancelled.",
       "ok", true},
      {&GameViewConTronller::showRewardSuccess, "watch video success\xEF\xBC\x81",
       "watch video success\xEF\xBC\x81", "close", true},
      {&GameViewConTronller::showRewardSuccessDiamond, "watch video success\xEF\xBC\x81", "diamond + 2!", "close",
       true},
      {&GameViewConTronller::showNoRewards, "No reward video", "please try later!", "close", true},
  };
  e2d::CCDirector* director = e2d::CCDirector::shared();
  for (const AlertCase& c : cases) {
    SCOPED_TRACE(c.message);
    (controller_.*c.show)();
    ASSERT_NE(controller_.alerts().current(), nullptr);
    EXPECT_EQ(controller_.alerts().current()->title, c.title);
    EXPECT_EQ(controller_.alerts().current()->message, c.message);
    EXPECT_EQ(controller_.alerts().current()->button, c.button);
    std::vector<std::string> expected;
    // An empty title adds no label, so the network alert shows only its message and button.
    if (*c.title != '\0') expected.push_back(c.title);
    expected.push_back(c.message);
    expected.push_back(c.button);
    EXPECT_EQ(shownTexts(), expected);
    ASSERT_NE(overlay(), nullptr);
    // The overlay lies above z 11.
    EXPECT_GT(overlay()->getZOrder(), 11);

    // Three marks the dismissal may undo: eventCode 1, held touches and a paused director. Only an
    // alert with the controller as delegate clears all three; the purchase-success alert leaves
    // them.
    eventCode = 1;
    holdTouches();
    director->pauseRunning();
    controller_.alerts().press(0);
    EXPECT_FALSE(controller_.alerts().isShowing());
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(eventCode, c.controllerDelegate ? 0 : 1);
    EXPECT_EQ(director->isPaused(), !c.controllerDelegate);
    EXPECT_EQ(touchesHeld(), !c.controllerDelegate);
    // Resumed so the next case starts from a running director whatever this one left.
    director->resumeRunning();
  }
}

TEST_F(AlertsTest, TheAlertIsDrawnOverTheScene) {
  e2d::CCDirector* director = e2d::CCDirector::shared();
  director->applyProjection(e2d::kProjection2D);
  director->renderFrame();
  // A pixel of the scene before any alert, the reference for "nothing drawn over it".
  const zarntest::Rgba empty = pixel(284, 160);
  controller_.showNetworkAlert();
  director->renderFrame();
  // The panel's middle (its grey over the dimmed screen), the button's
  // middle (blue) and a dimmed corner.
  const zarntest::Rgba panel = pixel(284, 100);
  const e2d::CCPos2 button = buttonCentre();
  // The pixel read counts y from the other edge than the button area, hence 320 - y; the spot is
  // 40 left of the button's centre.
  const zarntest::Rgba blue = pixel(int(button.x) - 40, 320 - int(button.y));
  EXPECT_NE(panel, empty);
  // The panel's middle is within 12 of (37, 37, 44) per channel; alpha is taken from the pixel
  // itself, so it is not compared.
  EXPECT_TRUE(panel.near(zarntest::Rgba{37, 37, 44, panel.a}, 12)) << panel;
  // Blue must exceed red by more than 60 at the button.
  EXPECT_GT(blue.b, blue.r + 60) << blue;
  controller_.alerts().press(0);
  director->renderFrame();
  // Once dismissed, the panel's spot matches the frame from before the alert.
  EXPECT_EQ(pixel(284, 100), empty);
}

TEST_F(AlertsTest, AnAlertWithoutDelegateLeavesTheGameAsItIs) {
  // The last argument false gives the alert no delegate, so pressing it leaves eventCode and held
  // touches alone.
  controller_.showAlert("Alert", "The request failed.", "Close", false);
  eventCode = 1;
  holdTouches();
  controller_.alerts().press(0);
  EXPECT_EQ(eventCode, 1);
  EXPECT_TRUE(touchesHeld());
}

TEST_F(AlertsTest, DismissalKeepsAnUnansweredPurchase) {
  controller_.showNetworkAlert();
  eventCode = 3;
  // Pressing with eventCode 3 leaves 3, where 1 is reset to 0 by the same dismissal.
  controller_.alerts().press(0);
  EXPECT_EQ(eventCode, 3);
}

TEST_F(AlertsTest, TouchesAndTheBackKeyUnderAnAlertReachNoGameCode) {
  controller_.showRestoreSuccess();
  // While the alert shows, a tap off its button and the back key never reach the layer; back
  // answers as button 0 and dismisses.
  view_.tap(20, 20);  // off the button
  EXPECT_EQ(layer_->touches, 0);
  EXPECT_TRUE(controller_.alerts().isShowing());

  eventCode = 1;
  view_.back();  // answers button 0
  EXPECT_EQ(layer_->backKeys, 0);
  EXPECT_FALSE(controller_.alerts().isShowing());
  EXPECT_EQ(eventCode, 0);

  view_.tap(20, 20);
  view_.back();
  // With no alert both reach the layer; the one tap counts 2 on its touch count, as in the
  // indicator case.
  EXPECT_EQ(layer_->touches, 2);
  EXPECT_EQ(layer_->backKeys, 1);
}

TEST_F(AlertsTest, ATapOnTheButtonDismisses) {
  controller_.showNoRewards();
  const e2d::CCPos2 centre = buttonCentre();
  EXPECT_GT(centre.x, 0);
  eventCode = 1;
  view_.tap(centre.x, centre.y);
  EXPECT_FALSE(controller_.alerts().isShowing());
  EXPECT_EQ(eventCode, 0);
  EXPECT_EQ(layer_->touches, 0);
}

TEST_F(AlertsTest, ASecondAlertWaitsForTheFirst) {
  controller_.showBuySuccess();
  controller_.showRestoreFailed();
  EXPECT_EQ(controller_.alerts().current()->title, "purchase success");
  // The second alert waits in a queue of one behind the first, which stays current.
  EXPECT_EQ(controller_.alerts().waitingCount(), 1u);
  controller_.alerts().press(0);
  ASSERT_TRUE(controller_.alerts().isShowing());
  EXPECT_EQ(controller_.alerts().current()->title, "nothing can restored");
  EXPECT_EQ(shownTexts().front(), "nothing can restored");
  view_.tap(20, 20);
  // The next alert from the queue blocks touches just as the first did.
  EXPECT_EQ(layer_->touches, 0);
  controller_.alerts().press(0);
  EXPECT_FALSE(controller_.alerts().isShowing());
}

TEST_F(AlertsTest, WaitingIndicatorTurnsAndWritesItsEvents) {
  // setSubView(nullptr) comes first; startWaiting writes eventCode 1 and centres the spinner at
  // (284, 160).
  controller_.setSubView(nullptr);
  controller_.startWaiting();
  EXPECT_EQ(eventCode, 1);
  EXPECT_TRUE(controller_.alerts().isSpinning());
  EXPECT_EQ(controller_.alerts().spinnerCentre().x, 284);
  EXPECT_EQ(controller_.alerts().spinnerCentre().y, 160);
  ASSERT_NE(overlay(), nullptr);
  e2d::CCNode* spinner = overlay()->findChildByTag(1);
  ASSERT_NE(spinner, nullptr);
  // The node's y is 320 - 160, which is 160 too, since the centre is the same from either edge.
  EXPECT_EQ(spinner->getPositionY(), 320 - 160);
  const float before = spinner->getRotation();
  // A quarter second on the scheduler must turn the spinner.
  e2d::CCDirector::shared()->getScheduler()->onUpdate(0.25f);
  EXPECT_NE(spinner->getRotation(), before);

  // The indicator takes no touches.
  view_.tap(20, 20);
  // Unlike an alert, the indicator lets the tap through to the layer.
  EXPECT_EQ(layer_->touches, 2);

  controller_.stopWaiting();
  // stopWaiting writes eventCode 2 and removes the overlay.
  EXPECT_EQ(eventCode, 2);
  EXPECT_FALSE(controller_.alerts().isSpinning());
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(AlertsTest, SecondIndicatorIsRedInPlaceAndLeavesEventsAlone) {
  controller_.setSubView(nullptr);
  // With nCanvasWidth set to 400 the second indicator's centre x is 240, not half of that width.
  canvas_->nCanvasWidth = 400;
  eventCode = 0;
  controller_.startWaiting1();
  EXPECT_TRUE(controller_.alerts().isSpinning());
  EXPECT_EQ(controller_.alerts().spinnerCentre().x, 240);
  // Green 0 in its colour marks it red; starting and stopping it never writes eventCode.
  EXPECT_EQ(controller_.alerts().spinnerColour().g, 0);
  controller_.stopWaiting1();
  EXPECT_FALSE(controller_.alerts().isSpinning());
  EXPECT_EQ(eventCode, 0);
}

TEST_F(AlertsTest, StopWaitingKeepsAPendingPurchase) {
  eventCode = 3;
  controller_.stopWaiting();
  // A stop with eventCode 3 leaves the 3 in place.
  EXPECT_EQ(eventCode, 3);
}

TEST_F(AlertsTest, StopWaitingWithNoPurchaseIsAnsweredAtTheNextFrame) {
  // Installed for this scope so BaseSence::answerEvent reaches this controller.
  zarntest::ControllerInstalled installed(&controller_);
  controller_.startWaiting();
  controller_.stopWaiting();
  EXPECT_EQ(eventCode, 2);
  holdTouches();
  // The next frame's answer turns the stop's 2 into 0 and releases held touches, with no alert or
  // spinner left.
  BaseSence::answerEvent(canvas_.get());  // the frame's answer
  EXPECT_EQ(eventCode, 0);
  EXPECT_FALSE(touchesHeld());
  EXPECT_FALSE(controller_.alerts().isSpinning());
  EXPECT_FALSE(controller_.alerts().isShowing());
}

TEST_F(AlertsTest, APendingPurchaseSurvivesAStopAndADismissalAndIsAnswered) {
  zarntest::ControllerInstalled installed(&controller_);
  controller_.showNetworkAlert();
  eventCode = 3;
  controller_.stopWaiting();
  controller_.alerts().press(0);
  // Neither the stop nor the dismissal touched the 3.
  EXPECT_EQ(eventCode, 3);
  BaseSence::answerEvent(canvas_.get());
  // Answering the 3 sets 0 and raises the purchase-success alert, pressed at the end so nothing
  // stays showing.
  EXPECT_EQ(eventCode, 0);
  ASSERT_TRUE(controller_.alerts().isShowing());
  EXPECT_EQ(controller_.alerts().current()->title, "purchase success");
  controller_.alerts().press(0);
}

TEST(ControllerAnswersTest, OrientationsAndStatusBar) {
  GameViewConTronller controller{ControllerSettings()};
  for (int o = 0; o <= 5; ++o) {
    // Of orientations 0 to 5, only 3 and 4 autorotate.
    EXPECT_EQ(controller.shouldAutorotateToInterfaceOrientation(o), o == 3 || o == 4) << o;
  }
  // 26 is the mask 2 + 8 + 16, bits 1, 3 and 4.
  EXPECT_EQ(controller.supportedInterfaceOrientations(), 26u);
  EXPECT_TRUE(controller.shouldAutorotate());
  EXPECT_TRUE(controller.prefersStatusBarHidden());
}

TEST(ControllerAnswersTest, NoticesAndEmptyEntriesChangeNothing) {
  GameViewConTronller controller{ControllerSettings()};
  eventCode = 0;
  // None of these calls shows an alert or writes eventCode.
  controller.showAlertWithTitle("Game not Support purchase!", "message");
  controller.showVideo();
  controller.initializeBanner();
  controller.GetTime();
  EXPECT_FALSE(controller.alerts().isShowing());
  EXPECT_EQ(eventCode, 0);
}

}  // namespace
